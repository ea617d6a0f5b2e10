#include "properties/element_quantity_sets.h"

#include <algorithm>
#include <cstddef>
#include <memory_resource>
#include <unordered_map>
#include <vector>

#include "ifc/creators_properties.h"
#include "ifc/instance_checks.h"
#include "ifc/instance_readers.h"
#include "ifc/instance_utilities.h"
#include "run/export_state.h"

namespace WQ_IFCEXPORT {

namespace {

// The names of the quantity sets each object carries (export-wide state).
// Objects are many and names few: each name is kept once, and an object
// holds the numbers of its names, a few searched in turn. The objects'
// entries come from one pool, released as a whole with the run rather
// than entry by entry.
class QuantitySetNames {
 public:
  bool has(const VkDAIObjectId& object, const VkString& name) const {
    const auto names = m_byObject.find(object);
    if (names == m_byObject.end()) return false;
    const auto number = m_numbers.find(name);
    return number != m_numbers.end() &&
           std::find(names->second.begin(), names->second.end(), number->second) != names->second.end();
  }
  void add(const VkDAIObjectId& object, const VkString& name) {
    const unsigned number =
        m_numbers.try_emplace(name, static_cast<unsigned>(m_numbers.size())).first->second;
    m_byObject[object].push_back(number);
  }

 private:
  std::unordered_map<VkString, unsigned> m_numbers;
  std::pmr::monotonic_buffer_resource m_pool;
  std::pmr::unordered_map<VkDAIObjectId, std::pmr::vector<unsigned>> m_byObject{&m_pool};
};

}  // namespace

bool isQuantitySetNameFree(const VkDAIObjectId& object, const VkString& name) {
  return !exportStateItem<QuantitySetNames>().has(object, name);
}

VkArray<VkDAIObjectId> firstQuantityOfEachName(const VkArray<VkDAIObjectId>& quantities) {
  // A set holds a few quantities: their names are searched in turn. Their
  // names rarely repeat, and then the list is kept as it is.
  std::vector<VkString> names;
  names.reserve(quantities.size());
  std::vector<VkDAIObjectId> kept;
  bool allKept = true;
  for (const VkDAIObjectId& quantity : quantities) {
    const VkIfcInstancePtr opened = openInstance(quantity);
    VkString name = opened ? readTextAttribute(*opened, VkIfc::kName) : VkString();
    if (!opened || std::find(names.begin(), names.end(), name) != names.end()) {
      if (allKept)
        kept.assign(quantities.begin(), quantities.begin() + static_cast<std::ptrdiff_t>(names.size()));
      allKept = false;
      continue;
    }
    names.push_back(std::move(name));
    if (!allKept) kept.push_back(quantity);
  }
  return allKept ? quantities : VkArray<VkDAIObjectId>(std::move(kept));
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
  exportStateItem<QuantitySetNames>().add(object, content.name);
  return set;
}

}  // namespace WQ_IFCEXPORT
