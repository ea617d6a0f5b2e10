#include "dai/vk_ifc_ids.h"

#include <algorithm>

#include "dai/vk_dai_text.h"

namespace VkIfc {
namespace detail {
extern const char* const kEntityNames[kEntityIdCount];
extern const char* const kAttributeNames[kAttributeIdCount];
}  // namespace detail

namespace {

// The name tables are sorted by their lower-case spelling, so a binary search
// with an ASCII case-insensitive order finds any spelling.
template <class Id, std::size_t N>
bool findSorted(const char* const (&names)[N], std::string_view name, Id& id) {
  const auto less = [](const char* a, std::string_view b) { return VkDAI::asciiICompare(a, b) < 0; };
  const auto it = std::lower_bound(std::begin(names), std::end(names), name, less);
  if (it == std::end(names) || VkDAI::asciiICompare(*it, name) != 0) return false;
  id = static_cast<Id>(it - std::begin(names));
  return true;
}

}  // namespace

const char* entityName(EntityId id) {
  return id < kEntityIdCount ? detail::kEntityNames[id] : "";
}
const char* attributeName(AttributeId id) {
  return id < kAttributeIdCount ? detail::kAttributeNames[id] : "";
}
bool findEntityId(std::string_view name, EntityId& id) {
  return findSorted(detail::kEntityNames, name, id);
}
bool findAttributeId(std::string_view name, AttributeId& id) {
  return findSorted(detail::kAttributeNames, name, id);
}

}  // namespace VkIfc
