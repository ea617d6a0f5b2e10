#include "properties/external_element.h"

#include <set>

#include "hv/vk_hv_family.h"
#include "hv/vk_hv_family_instance.h"
#include "ifc/parameter_getters.h"

namespace WQ_IFCEXPORT {

namespace {

// Roofs and exterior walls stand outside; interior walls do not.
constexpr long long kExternalCategories[] = {-2000035, -2003413};
constexpr long long kInternalCategory = -2003412;

bool isExternalVisiting(const VkHvElement& element, std::set<VkHvObjectId>& visited) {
  // Hosts that host each other back decide nothing.
  if (!visited.insert(element.objectId()).second) return false;
  if (const VkSmartPtr<VkHvSymbol> type = openElementType<VkHvSymbol>(element)) {
    int function = 0;
    if (type->getParam(VkHv::BuiltInParameter::kFunctionParam, function) == eOk) return function != 0;
  }
  const long long category = element.getHeaderCategoryId().getHandle();
  for (long long external : kExternalCategories)
    if (category == external) return true;
  if (category == kInternalCategory) return false;
  if (element.isA() != VkHvFamilyInstance::desc()) return false;
  const VkHvElementPtr host =
      static_cast<const VkHvFamilyInstance&>(element).getHostId().openAs<VkHvElement>();
  return host && isExternalVisiting(*host, visited);
}

}  // namespace

bool isExternalElement(const VkHvElement& element) {
  std::set<VkHvObjectId> visited;
  return isExternalVisiting(element, visited);
}

}  // namespace WQ_IFCEXPORT
