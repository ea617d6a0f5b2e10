#include "properties/element_quantity_sets.h"

#include <map>
#include <set>

#include "ifc/creators_properties.h"
#include "ifc/instance_checks.h"
#include "ifc/instance_readers.h"
#include "ifc/instance_utilities.h"
#include "run/export_state.h"

namespace WQ_IFCEXPORT {

namespace {

// The names of the quantity sets each object carries (export-wide state).
struct QuantitySetNames {
  std::map<VkDAIObjectId, std::set<VkString>> byObject;
};

}  // namespace

bool isQuantitySetNameFree(const VkDAIObjectId& object, const VkString& name) {
  const auto& byObject = exportStateItem<QuantitySetNames>().byObject;
  const auto found = byObject.find(object);
  return found == byObject.end() || !found->second.contains(name);
}

VkArray<VkDAIObjectId> firstQuantityOfEachName(const VkArray<VkDAIObjectId>& quantities) {
  VkArray<VkDAIObjectId> kept;
  std::set<VkString> names;
  for (const VkDAIObjectId& quantity : quantities) {
    const VkIfcInstancePtr opened = openInstance(quantity);
    if (opened && names.insert(readTextAttribute(*opened, VkIfc::kName)).second) kept.append(quantity);
  }
  return kept;
}

VkDAIObjectId writeElementQuantitySet(VkDAI::Model& model, const QuantitySetContent& content,
                                      const VkDAIObjectId& object, const VkDAI::CompressedGUID& setGuid,
                                      const VkDAI::CompressedGUID& relationGuid) {
  if (object.isNull() || !isQuantitySetNameFree(object, content.name)) return VkDAIObjectId();
  const VkArray<VkDAIObjectId> quantities = firstQuantityOfEachName(content.quantities);
  if (quantities.isEmpty()) return VkDAIObjectId();
  const VkDAIObjectId ownerHistory = getOwnerHistory();
  const VkDAIObjectId set =
      createIfcElementQuantity(&model, setGuid, ownerHistory, content.name, content.description,
                               content.methodOfMeasurement, quantities);
  if (set.isNull()) return set;
  createPropertyRelationIfAny(&model, relationGuid, ownerHistory, VkString(), VkString(),
                              VkArray<VkDAIObjectId>{object}, set);
  exportStateItem<QuantitySetNames>().byObject[object].insert(content.name);
  return set;
}

}  // namespace WQ_IFCEXPORT
