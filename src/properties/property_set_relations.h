#pragma once
// The objects each written property set is to be related to, gathered while
// an element's sets are written and related once at the end, one
// IfcRelDefinesByProperties per set.

#include <utility>
#include <vector>

#include "dai/vk_dai_model.h"
#include "kernel/vk_array.h"

namespace WQ_IFCEXPORT {

// Property sets and the objects to relate to them. An element relates a few
// sets, most of them to one object: the pairs are kept as they come and put
// in order once, when the sets are visited, rather than each set's objects
// in a tree of their own.
class PropertySetRelations {
 public:
  void relate(const VkDAIObjectId& propertySet, const VkDAIObjectId& object) {
    m_pairs.emplace_back(propertySet, object);
  }
  bool empty() const { return m_pairs.empty(); }
  // Calls visit(propertySet, objects) for each set once, in ascending id
  // order, with its objects in ascending id order, each once. The list is
  // the visit's for the call only.
  template <class Visit>
  void forEachSet(Visit&& visit) {
    putInOrder();
    for (auto at = m_pairs.begin(); at != m_pairs.end();) {
      const VkDAIObjectId propertySet = at->first;
      m_objects.clear();
      for (; at != m_pairs.end() && at->first == propertySet; ++at) m_objects.append(at->second);
      visit(propertySet, m_objects);
    }
  }
  // Keeps the room of the lists, for the next element's relations.
  void clear() {
    m_pairs.clear();
    m_objects.clear();
  }

 private:
  // Sorts the pairs and drops repeats.
  void putInOrder();

  std::vector<std::pair<VkDAIObjectId, VkDAIObjectId>> m_pairs;
  // The objects of the set visited: one list for all the sets.
  VkArray<VkDAIObjectId> m_objects;
};

// One relation per set, in set order; empties the relations.
void writePropertySetRelations(VkDAI::Model& model, PropertySetRelations& relations);

}  // namespace WQ_IFCEXPORT
