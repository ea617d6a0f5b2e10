/*
 * Derives a type object's GlobalId from its symbol or element, then checks it against those the
 * run's type objects took and claims it in the registry before writing it.
 */
#include "selection/type_object_guid.h"

#include "hv/vk_hv_family.h"
#include "hv/vk_hv_family_instance.h"
#include "ifc/creator_table.h"
#include "ifc/global_id.h"
#include "ifc/global_id_registry.h"
#include "ifc/instance_checks.h"
#include "ifc/instance_readers.h"
#include "run/export_state.h"

namespace WQ_IFCEXPORT {

VkDAI::CompressedGUID getTypeObjectGuid(const VkHvFamilyInstance* familyInstance, const VkHvElement* element,
                                        const EntityTypeInfo& info) {
  // A null symbol id and a symbol that does not open both fall through to the element.
  if (familyInstance && !familyInstance->getFamilySymbolId().isNull()) {
    if (const VkSmartPtr<VkHvSymbol> symbol = familyInstance->getFamilySymbolId().openAs<VkHvSymbol>()) {
      return getTypeGuid(symbol.get(), info);
    }
  }
  return getTypeGuid(element, info);
}

void setUniqueGlobalId(const VkDAIObjectId& instance, VkDAI::CompressedGUID& guid) {
  const VkIfcInstancePtr opened = openInstance(instance);
  if (!opened) return;
  // Validity is tested first, so an invalid guid never enters the set. The insertion doubles as
  // the test for a GlobalId taken earlier.
  if (!guid.isValid() || !getUsedTypeGuids().insert(guid.toString()).second) guid = generateGuid();
  // The instance may hold this GlobalId already (its creator claimed it);
  // any other instance of the file must not.
  if (getGlobalIdString(instance).view() == guid.view()) return;
  // The caller's guid takes what the claim returns, so it matches the GlobalId written.
  guid = getGlobalIdRegistry().claim(guid);
  creator::put(*opened, VkIfc::kGlobalId, guid);
}

}  // namespace WQ_IFCEXPORT
