#include "properties/external_element.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "hv/vk_hv_family.h"
#include "hv/vk_hv_family_instance.h"
#include "ifc/parameter_getters.h"

namespace WQ_IFCEXPORT {

namespace {

// Roofs and exterior walls stand outside; interior walls do not.
constexpr long long kExternalCategories[] = {-2000035, -2003413};
constexpr long long kInternalCategory = -2003412;

// What the element says of itself; nothing for a family instance, whose
// host decides.
std::optional<bool> ownAnswer(const VkHvElement& element) {
  if (const VkSmartPtr<VkHvSymbol> type = openElementType<VkHvSymbol>(element)) {
    int function = 0;
    if (type->getParam(VkHv::BuiltInParameter::kFunctionParam, function) == eOk) return function != 0;
  }
  const long long category = element.getHeaderCategoryId().getHandle();
  for (long long external : kExternalCategories)
    if (category == external) return true;
  if (category == kInternalCategory) return false;
  if (element.isA() != VkHvFamilyInstance::desc()) return false;
  return std::nullopt;
}

}  // namespace

bool isExternalElement(const VkHvElement& element) {
  // The hosts asked so far: most elements answer for themselves, so the
  // list is only made for a hosted one.
  std::vector<VkHvObjectId> asked;
  VkHvElementPtr host;
  const VkHvElement* at = &element;
  for (;;) {
    // Hosts that host each other back decide nothing.
    if (std::find(asked.begin(), asked.end(), at->objectId()) != asked.end()) return false;
    if (const std::optional<bool> answer = ownAnswer(*at)) return *answer;
    asked.push_back(at->objectId());
    host = static_cast<const VkHvFamilyInstance&>(*at).getHostId().openAs<VkHvElement>();
    if (!host) return false;
    at = host.get();
  }
}

}  // namespace WQ_IFCEXPORT
