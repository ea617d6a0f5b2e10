#include "dai/vk_ifc_ids.h"

#include <cstddef>
#include <string_view>
#include <unordered_map>

#include "dai/vk_dai_text.h"

namespace VkIfc {
namespace detail {
extern const char* const kEntityNames[kEntityIdCount];
extern const char* const kAttributeNames[kAttributeIdCount];
}  // namespace detail

namespace {

// Names to identifiers without regard to ASCII case, made on the first
// look-up. A binary search over the sorted table compared a dozen names
// letter by letter per look-up, and every instance written or read by
// attribute name makes one.
template <class Id, std::size_t N>
class NameIndex {
 public:
  explicit NameIndex(const char* const (&names)[N]) {
    m_ids.reserve(N);
    for (std::size_t i = 0; i < N; ++i) m_ids.emplace(names[i], static_cast<Id>(i));
  }

  bool find(std::string_view name, Id& id) const {
    const auto it = m_ids.find(name);
    if (it == m_ids.end()) return false;
    id = it->second;
    return true;
  }

 private:
  std::unordered_map<std::string_view, Id, VkDAI::AsciiIHash, VkDAI::AsciiIEqual> m_ids;
};

}  // namespace

const char* entityName(EntityId id) {
  return id < kEntityIdCount ? detail::kEntityNames[id] : "";
}
const char* attributeName(AttributeId id) {
  return id < kAttributeIdCount ? detail::kAttributeNames[id] : "";
}
bool findEntityId(std::string_view name, EntityId& id) {
  static const NameIndex<EntityId, kEntityIdCount> index(detail::kEntityNames);
  return index.find(name, id);
}
bool findAttributeId(std::string_view name, AttributeId& id) {
  static const NameIndex<AttributeId, kAttributeIdCount> index(detail::kAttributeNames);
  return index.find(name, id);
}

}  // namespace VkIfc
