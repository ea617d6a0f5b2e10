#pragma once
// Description property sets gathered before they are written: every
// description of one name that applies to one object (a user-defined set
// named like a common one) adds its properties to one set, a property name
// taken from the first description that gives it, so that no object carries
// two sets of one name and no set two properties of one name.

#include <span>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "dai/vk_dai_model.h"
#include "hv/vk_hv_element.h"
#include "kernel/vk_array.h"
#include "properties/property_set_description.h"

namespace WQ_IFCEXPORT {

// The set a description gives for: its element, the element's type, its
// name and, for sets whose values are calculated per instance, the instance.
// The name is the description's own, not a copy: the descriptions outlive
// the sets gathered from them.
using GatheredSetKey = std::tuple<VkHvObjectId, VkHvObjectId, std::wstring_view, VkDAIObjectId>;

class GatheredPropertySets {
 public:
  // The properties of the description joined to the set of the key, unless
  // that description gave them already; the object joins the objects the
  // set is for. The set's GlobalId follows its name and the instance of its
  // first gathering.
  void gather(VkDAI::Model& model, const GatheredSetKey& key, const PropertySetDescription& description,
              const IFCExtrusionCreationData* extrusion, const VkHvElement& element, const VkHvElement* type,
              const VkDAIObjectId& guidInstance, const VkDAIObjectId& object);
  // Writes each set that has properties, in the order of their first
  // gathering, and calls written with it and its objects (ascending, each
  // once).
  template <class Written>
  void write(VkDAI::Model& model, Written&& written) {
    for (const Set& set : m_sets) {
      const VkDAIObjectId propertySet = writeSet(model, set);
      if (!propertySet.isNull()) written(propertySet, std::span<const VkDAIObjectId>(set.objects));
    }
  }

 private:
  // An element gathers a few sets of a few descriptions and objects each:
  // lists, walked, rather than trees.
  struct Set {
    GatheredSetKey key;
    // The description of the set's first gathering, whose name and
    // description the set takes.
    const PropertySetDescription* first = nullptr;
    VkDAIObjectId guidInstance;
    NamedProperties properties;
    // The descriptions gathered after the first.
    std::vector<const PropertySetDescription*> later;
    // Ascending, each once.
    std::vector<VkDAIObjectId> objects;
  };
  Set& setOf(const GatheredSetKey& key);
  VkDAIObjectId writeSet(VkDAI::Model& model, const Set& set);

  // In the order of their first gathering.
  std::vector<Set> m_sets;
  // The properties of the set written: one list for all the sets.
  VkArray<VkDAIObjectId> m_written;
};

// One of the descriptions named like the one given (itself included)
// calculates a value: the set of that name then belongs to one instance.
// Asked for every description of every element: the few descriptions of an
// element are compared, not their names gathered.
bool calculatesUnderItsName(const std::vector<const PropertySetDescription*>& descriptions,
                            const PropertySetDescription& description);

}  // namespace WQ_IFCEXPORT
