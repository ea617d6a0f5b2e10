/*
 * Implements the store of per-type items and the accessors built on it. A getter asks
 * exportStateItem for a struct private to this file; the item is found by its index or created and
 * passed to addSlot, which enters it in the owning list and in the index table. resetExportState
 * empties both from the latest item back, and the next access creates a fresh item. References
 * from the getters are therefore good only until the next reset.
 */
#include "run/export_state.h"

#include <vector>

#include "dai/vk_ifc_file.h"
#include "hv/vk_hv_database.h"
#include "run/export_context.h"

namespace WQ_IFCEXPORT {

namespace state_store {

namespace {

// Owns the slots, in creation order, with their indexes (slotsByIndex
// points at them). Destroyed at exit before slotsByIndex, which is
// initialized before anything else: an item's destructor still finds it.
struct Store {
  // The vector holds pointers, so its growth moves those and not the slots, and references to
  // items stay valid while others are created.
  std::vector<std::pair<std::size_t, std::unique_ptr<Slot>>> created;
};

Store& store() {
  static Store s;
  return s;
}

}  // namespace

std::size_t newSlotIndex() {
  // The counter is not set back by a reset: an item type keeps its index for the life of the
  // process and returns to the same place in the table.
  static std::size_t next = 0;
  return next++;
}

Slot& addSlot(std::size_t index, std::unique_ptr<Slot> slot) {
  Store& s = store();
  // A type takes its index before its item is stored, so the table may be too short: index 5 with
  // a size of 3 grows it to 6, with null at 3 and 4.
  if (index >= slotsByIndex.size()) slotsByIndex.resize(index + 1, nullptr);
  s.created.emplace_back(index, std::move(slot));
  Slot& added = *s.created.back().second;
  slotsByIndex[index] = &added;
  return added;
}

}  // namespace state_store

void resetExportState() noexcept {
  state_store::Store& s = state_store::store();
  // The latest first: an item may hold what an earlier one owns, never the
  // reverse. A destructor may reach the store again; it finds what is left.
  while (!s.created.empty()) {
    // The item leaves both the list and the table before it is destroyed, so its destructor cannot
    // reach it half destroyed through the store. An item that a destructor creates meanwhile is
    // added to the list, and the loop destroys it too.
    auto [index, last] = std::move(s.created.back());
    s.created.pop_back();
    state_store::slotsByIndex[index] = nullptr;
    last.reset();
  }
  // The context is not an item of the store, so the loop above does not reach it.
  releaseExportContextRunData();
}

namespace {

// The items of this header; a struct per use where a type serves several.
struct RunObjects {
  // Members are destroyed in reverse order of declaration, so a reset lets go of the model first,
  // then the file, then the database.
  VkSmartPtr<VkHvDatabase> database;
  VkIfcFilePtr file;
  VkDAI::ModelPtr model;
  VkString languageWhenSaved;
};
struct RunInstances {
  VkDAIObjectId ownerHistory;
  VkDAIObjectId project;
  VkDAIObjectId site;
  VkDAIObjectId facility;
};
struct RemovedInstances {
  InstanceIdSet ids;
};
// Same content as RemovedInstances but a separate type, because the store tells items apart by
// type; with a bare InstanceIdSet both getters would return one set.
struct AggregatedParts {
  InstanceIdSet ids;
};
struct CategoryClasses {
  CategoryClassCache classes;
};
struct CategoryPredefined {
  CategoryPredefinedTypes types;
};
// The lists keep the order in which elements were met, while the sets hold each id once, in id
// order.
struct DeferredElementLists {
  ElementIdList railings;
  ElementIdList railingParts;
  ElementIdSet trusses;
  ElementIdSet beamSystems;
  ElementIdList zones;
  ElementIdList grids;
};
struct MaterialLinks {
  // The pool must be declared before the map: it is then built first and destroyed last, after the
  // nodes that lie in it. The map hands it on to its inner sets, so their nodes come from it too.
  // Erasing an entry gives no memory back before the pool is destroyed.
  std::pmr::monotonic_buffer_resource nodes;
  MaterialAssociations associations{&nodes};
};
struct TypeLinks {
  std::pmr::monotonic_buffer_resource nodes;
  TypeAssociations associations{&nodes};
};
// About an entry per element: reserved for them when the run first asks, so
// that the table does not grow and move its entries many times over.
struct InstanceElements {
  InstanceElements() {
    // This runs once per run, so the database must be set before the first access, or the map
    // starts without the reservation. The call also makes RunObjects the earlier item, which the
    // reset destroys after this one.
    if (const VkHvDatabase* database = peekDatabase()) map.reserve(database->elementCount());
  }
  InstanceElementMap map;
};
// A string whose first 22 characters match those of one in the set counts as already present,
// whatever follows them.
struct TypeGuids {
  UsedTypeGuids guids;
};
struct PlanViews {
  PlanViewLevels levels;
};
struct AreaSchemes {
  AreaSchemeSpaces spaces;
};
struct ElementOrder {
  ElementOrderMap order;
};
struct AnnotationCurves {
  AnnotationCurveRegistry curves;
};
struct ScheduleMembers {
  SchedulePropertySetMembers members;
};
struct ClassificationCodes {
  ClassificationCodeCache codes;
};

RunObjects& runObjects() {
  return exportStateItem<RunObjects>();
}
RunInstances& runInstances() {
  return exportStateItem<RunInstances>();
}
DeferredElementLists& deferredLists() {
  return exportStateItem<DeferredElementLists>();
}

}  // namespace

VkSmartPtr<VkHvDatabase> getDatabase() {
  return runObjects().database;
}
const VkHvDatabase* peekDatabase() {
  // Null until setDatabase has been called in this run; the caller must not keep the pointer past
  // the reset.
  return runObjects().database.get();
}
void setDatabase(VkSmartPtr<VkHvDatabase> database) {
  runObjects().database = std::move(database);
}
VkIfcFilePtr getIfcFile() {
  return runObjects().file;
}
void setIfcFile(const VkIfcFilePtr& file) {
  runObjects().file = file;
}
VkDAI::ModelPtr getIfcModel() {
  return runObjects().model;
}
void setIfcModel(const VkDAI::ModelPtr& model) {
  runObjects().model = model;
}
bool isFamilyDocument() {
  // Bound by reference to avoid a counted copy. Without a database the answer is false.
  const VkSmartPtr<VkHvDatabase>& database = runObjects().database;
  return database && !database->isModel();
}
VkString getLanguageWhenSaved() {
  return runObjects().languageWhenSaved;
}
void setLanguageWhenSaved(const VkString& language) {
  runObjects().languageWhenSaved = language;
}

VkDAIObjectId getOwnerHistory() {
  return runInstances().ownerHistory;
}
void setOwnerHistory(const VkDAIObjectId& id) {
  runInstances().ownerHistory = id;
}
VkDAIObjectId getProjectInstance() {
  return runInstances().project;
}
void setProjectInstance(const VkDAIObjectId& id) {
  runInstances().project = id;
}
VkDAIObjectId getSiteInstance() {
  return runInstances().site;
}
void setSiteInstance(const VkDAIObjectId& id) {
  runInstances().site = id;
}
VkDAIObjectId getFacilityInstance() {
  return runInstances().facility;
}
void setFacilityInstance(const VkDAIObjectId& id) {
  runInstances().facility = id;
}

InstanceElementMap& getInstanceElementMap() {
  return exportStateItem<InstanceElements>().map;
}
InstanceIdSet& getRemovedInstances() {
  return exportStateItem<RemovedInstances>().ids;
}

CategoryClassCache& getCategoryClassCache() {
  return exportStateItem<CategoryClasses>().classes;
}
CategoryPredefinedTypes& getCategoryPredefinedTypes() {
  return exportStateItem<CategoryPredefined>().types;
}
UsedTypeGuids& getUsedTypeGuids() {
  return exportStateItem<TypeGuids>().guids;
}

PlanViewLevels& getPlanViewLevels() {
  return exportStateItem<PlanViews>().levels;
}
AreaSchemeSpaces& getAreaSchemeSpaces() {
  return exportStateItem<AreaSchemes>().spaces;
}
TypeAssociations& getTypeAssociations() {
  return exportStateItem<TypeLinks>().associations;
}
InstanceIdSet& getAggregatedPartSet() {
  return exportStateItem<AggregatedParts>().ids;
}

MaterialAssociations& getMaterialAssociations() {
  return exportStateItem<MaterialLinks>().associations;
}

ElementIdList& getRailingIds() {
  return deferredLists().railings;
}
ElementIdList& getRailingPartIds() {
  return deferredLists().railingParts;
}
ElementIdSet& getTrussIds() {
  return deferredLists().trusses;
}
ElementIdSet& getBeamSystemIds() {
  return deferredLists().beamSystems;
}
ElementIdList& getZoneIds() {
  return deferredLists().zones;
}
ElementIdList& getGridIds() {
  return deferredLists().grids;
}

ElementOrderMap& getElementOrderMap() {
  return exportStateItem<ElementOrder>().order;
}
AnnotationCurveRegistry& getAnnotationCurveRegistry() {
  return exportStateItem<AnnotationCurves>().curves;
}

SchedulePropertySetMembers& getSchedulePropertySetMembers() {
  return exportStateItem<ScheduleMembers>().members;
}
// The cache lasts one run: the reset destroys it, so entries made in one run are not seen in the
// next.
ClassificationCodeCache& getClassificationCodeCache() {
  return exportStateItem<ClassificationCodes>().codes;
}

}  // namespace WQ_IFCEXPORT
