#pragma once
// A ProductCollector gathers what one step of the export creates for one
// element (or one group of instances) and finishes the step when it closes.
// Every product an exporter makes is added to it: the collector keeps the
// instance, passes it up to all its ancestors, puts it into its level (or
// among the products without a level) for the spatial containment, keeps
// its extrusion record, and registers the element-to-instance link
// export-wide. Type objects are registered with their occurrences. Closing
// writes the property sets of every registered element and type object.
//
// Close the collector explicitly (close()) at the end of the step: property
// sets are written there, and their errors reach the caller. A collector that
// is destroyed without close() closes itself unless an error is unwinding
// the step; it never lets an error escape its destructor.
//
// With containInLevel false nothing added to the collector is contained in a
// level or listed among the products without a level: such parts are placed
// under their host, which is contained for them.

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <utility>

#include "dai/vk_dai_object_id.h"
#include "hv/vk_hv_element.h"
#include "ifc/ascending_id_list.h"
#include "ifc/entity_type_info.h"
#include "ifc/level_registry.h"
#include "kernel/vk_array.h"

class VkHvSymbol;
namespace VkDAI {
class Model;
}

namespace WQ_IFCEXPORT {

class IFCExtrusionCreationData;

// What a collector calls when it closes to write the property sets of what
// it registered. The property-set export sits above this folder and
// registers its writers at the start of every run; a collector without them
// writes no property set.
struct PropertySetWriters {
  // The sets of an element's parameters, related to its instances.
  void (*element)(VkDAI::Model* model, const VkHvElement* element,
                  const std::set<VkDAIObjectId>& instances) = nullptr;
  // The sets of a type object and its occurrences.
  void (*type)(VkDAI::Model* model, const VkHvSymbol* typeElement, const std::set<VkDAIObjectId>& occurrences,
               const VkDAIObjectId& typeObject) = nullptr;
};
void setPropertySetWriters(const PropertySetWriters& writers);

// The level of an element: its level id (may be null) and its record (may be
// empty). An element placement starts with it.
struct ElementLevelReference {
  VkHvObjectId levelId;
  VkLevelInfoPtr levelInfo;
};
using ExtrusionDataPtr = std::shared_ptr<IFCExtrusionCreationData>;
using InstanceSet = std::set<VkDAIObjectId>;

class ProductCollector {
 public:
  // Names the parent of a child collector: ProductCollector parts(ChildOf{collector}).
  struct ChildOf {
    ProductCollector& parent;
  };

  // A top-level collector.
  explicit ProductCollector(bool containInLevel);
  // A child that copies its parent's containInLevel.
  explicit ProductCollector(ChildOf child);
  // A child with its own containInLevel.
  ProductCollector(ChildOf child, bool containInLevel);
  ProductCollector(const ProductCollector&) = delete;
  ProductCollector& operator=(const ProductCollector&) = delete;
  ~ProductCollector();

  // Writes the property sets of the registered elements and type objects;
  // later calls do nothing.
  void close();

  // A product on the level record given (may be empty). With contain true it
  // is contained in that level, or, without a level, listed among the
  // products without a level.
  void addProduct(const VkHvObjectId& element, const VkDAIObjectId& instance, const VkLevelInfoPtr& level,
                  const ExtrusionDataPtr& extrusion, bool contain, const EntityTypeInfo* entityType);
  // The same, contained through the level registry by the level id of the
  // placement's level (nothing when the registry does not hold the level).
  void addProductOnLevel(const VkHvObjectId& element, const VkDAIObjectId& instance,
                         const ElementLevelReference& level, const ExtrusionDataPtr& extrusion, bool contain,
                         const EntityTypeInfo* entityType);
  // As addProduct, but a space is aggregated under its level's storey
  // (the record's secondary elements); without a level it is listed among
  // the spaces without a level.
  void addSpace(const VkHvObjectId& element, const VkDAIObjectId& instance, const VkLevelInfoPtr& level,
                const ExtrusionDataPtr& extrusion, bool contain, const EntityTypeInfo* entityType);
  // An instance that stands for no element.
  void addAnnotation(const VkDAIObjectId& instance, const VkLevelInfoPtr& level, bool contain);
  // Registration only: no containment, not passed to the ancestors.
  void addElementInstance(const VkHvObjectId& element, const VkDAIObjectId& instance,
                          const EntityTypeInfo* entityType);
  void setMainInstance(const VkHvObjectId& element, const VkDAIObjectId& instance);
  void setSiteInstance(const VkHvObjectId& element, const VkDAIObjectId& instance);
  void registerElementIfAny(const VkHvElement* element, const VkDAIObjectId& instance);

  // The type object of a type element with its occurrences. The first type
  // object registered for (type element, entity) stays; it is entered into
  // the run's type-object cache too.
  void addTypeObject(const VkHvObjectId& typeElement, const EntityTypeInfo& entityType,
                     const VkDAIObjectId& typeObject, const InstanceSet& occurrences);
  void addTypeOccurrences(const VkHvObjectId& typeElement, const EntityTypeInfo& entityType,
                          const VkDAIObjectId& typeObject, const VkArray<VkDAIObjectId>& occurrences);

  // The extrusion record of an instance; empty when none.
  ExtrusionDataPtr findExtrusionData(const VkDAIObjectId& instance) const;
  // This collector's instances, then those of its descendants, then the
  // site and the main instance when set. Each writer of the step asks for
  // it, so it is made once and kept until the next addition here or below;
  // the reference holds until then too.
  const VkArray<VkDAIObjectId>& getAllInstances() const;
  // The first of this collector's own instances; null when it has none.
  VkDAIObjectId getFirstInstance() const;
  bool isEmpty() const;

  // The material instances of the element's layer set (filled and emptied
  // by the material export).
  VkArray<VkDAIObjectId>& layerMaterials() { return m_layerMaterials; }
  bool containsInLevel() const { return m_containInLevel; }

 private:
  enum class NoLevelSet { kElements, kSpaces };
  void addContained(const VkHvObjectId& element, const VkDAIObjectId& instance, bool hasLevel,
                    const ExtrusionDataPtr& extrusion, bool contain, NoLevelSet noLevel,
                    const EntityTypeInfo* entityType);
  void addCreated(const VkDAIObjectId& instance);
  void forgetAllInstances() { m_allInstances.reset(); }
  void registerExportedElement(const VkHvObjectId& element, const VkDAIObjectId& instance,
                               const EntityTypeInfo* entityType);
  void writePropertySets();

  using TypeObjectKey = std::pair<VkHvObjectId, EntityTypeInfo>;
  struct TypeObjectEntry {
    VkDAIObjectId typeObject;
    InstanceSet occurrences;
  };

  bool m_containInLevel;
  bool m_closed = false;
  // Errors in flight when the collector was opened: more at destruction
  // means the step is unwinding.
  int m_uncaughtAtStart;
  AscendingIdList m_created;
  AscendingIdList m_children;
  VkDAIObjectId m_siteInstance;
  VkDAIObjectId m_mainInstance;
  mutable std::optional<VkArray<VkDAIObjectId>> m_allInstances;
  std::map<VkHvObjectId, InstanceSet> m_elementInstances;
  std::map<TypeObjectKey, TypeObjectEntry> m_typeObjects;
  std::map<VkDAIObjectId, ExtrusionDataPtr> m_extrusionData;
  VkArray<VkDAIObjectId> m_layerMaterials;
  ProductCollector* m_parent;
};

}  // namespace WQ_IFCEXPORT
