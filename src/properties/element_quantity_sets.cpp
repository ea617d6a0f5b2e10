#include "properties/element_quantity_sets.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "ifc/creators_properties.h"
#include "ifc/instance_checks.h"
#include "ifc/instance_readers.h"
#include "ifc/instance_utilities.h"
#include "run/export_state.h"

namespace WQ_IFCEXPORT {

namespace {

// The names of the quantity sets each object carries (export-wide state):
// an object carries a few, searched in turn.
struct QuantitySetNames {
  std::unordered_map<VkDAIObjectId, std::vector<VkString>> byObject;
};

bool contains(const std::vector<VkString>& names, const VkString& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

bool isQuantitySetNameFree(const VkDAIObjectId& object, const VkString& name) {
  const auto& byObject = exportStateItem<QuantitySetNames>().byObject;
  const auto found = byObject.find(object);
  return found == byObject.end() || !contains(found->second, name);
}

VkArray<VkDAIObjectId> firstQuantityOfEachName(const VkArray<VkDAIObjectId>& quantities) {
  VkArray<VkDAIObjectId> kept;
  // A set holds a few quantities: their names are searched in turn.
  std::vector<VkString> names;
  for (const VkDAIObjectId& quantity : quantities) {
    const VkIfcInstancePtr opened = openInstance(quantity);
    if (!opened) continue;
    VkString name = readTextAttribute(*opened, VkIfc::kName);
    if (contains(names, name)) continue;
    names.push_back(std::move(name));
    kept.append(quantity);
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
  // Free until now (asked above), so never listed twice.
  exportStateItem<QuantitySetNames>().byObject[object].push_back(content.name);
  return set;
}

}  // namespace WQ_IFCEXPORT
