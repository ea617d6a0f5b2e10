#pragma once
// The export-wide state: everything one export run accumulates, emptied by
// resetExportState. The reset runs at the start of every run and at the end
// of every export call, so the objects of a finished run are released at
// once and the next run starts empty. Used from the caller's thread only,
// one run at a time.
//
// The state is a store of items, one per C++ type: an item is created empty
// on its first access after a reset and destroyed by the reset, the items in
// the reverse order of their creation (what a run made first, its database
// and model, goes last). Each folder declares the accessors of its own items
// next to their types (getLevelRegistry() beside LevelRegistry) and defines
// them with exportStateItem; this header holds the items that belong to no
// folder: the run's database, IFC file and model, the instances every writer
// needs, and the element lists and maps that several folders fill and read.
//
// Not part of the store: the export context's settings (they keep the last
// run's values until the next resolution; the reset releases only its run
// data, see export_context.h) and the process-wide registry of property
// calculators (filled once per process).

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <memory_resource>
#include <set>
#include <utility>
#include <vector>

#include "dai/vk_dai_object_id.h"
#include "hv/vk_hv_object_id.h"
#include "kernel/vk_array.h"
#include "kernel/vk_smart_ptr.h"
#include "kernel/vk_string.h"
#include "run/instance_element_map.h"

class VkHvDatabase;
class VkIfcFile;
namespace VkDAI {
class Model;
}

namespace WQ_IFCEXPORT {

namespace state_store {

// One item of the store: the store knows it only as something to destroy.
struct Slot {
  virtual ~Slot() = default;
};
template <class Item>
struct SlotOf final : Slot {
  Item item{};
};

// A new slot index, once per item type.
std::size_t newSlotIndex();
// The slots by index; null where the item has not been created since the
// last reset. Only the store changes it. Inline and constant-initialized,
// since some items are reached for every parameter read: a call and a
// guard per access would cost more than the access itself.
inline constinit std::vector<Slot*> slotsByIndex;
// The item's slot; null when it has not been created since the last reset.
inline Slot* findSlot(std::size_t index) noexcept {
  return index < slotsByIndex.size() ? slotsByIndex[index] : nullptr;
}
// Stores the new slot as the latest created and returns it.
Slot& addSlot(std::size_t index, std::unique_ptr<Slot> slot);

}  // namespace state_store

// The run's item of type Item, created empty on first access. Item is a type
// of its own: a class of the folder, or a struct that wraps one use of a
// common type (a std::map named by a struct of the accessor's file), since
// every access with the same type reaches the same item. The cost of an
// access is an index into a vector.
template <class Item>
Item& exportStateItem() {
  static const std::size_t index = state_store::newSlotIndex();
  state_store::Slot* slot = state_store::findSlot(index);
  if (!slot) slot = &state_store::addSlot(index, std::make_unique<state_store::SlotOf<Item>>());
  return static_cast<state_store::SlotOf<Item>*>(slot)->item;
}

// Destroys every item of the store, the latest created first, and releases
// the export context's run data.
void resetExportState() noexcept;

// Plan view id to level id.
using PlanViewLevels = std::map<VkHvObjectId, VkHvObjectId>;
// (category id, sub-code), ordered by category id, then sub-code.
using CategoryKey = std::pair<VkHvObjectId, std::int32_t>;
using CategoryClassCache = std::map<CategoryKey, VkAnsiString>;
using CategoryPredefinedTypes = std::map<CategoryKey, VkAnsiString>;
// GlobalIds compared over their first 22 characters, byte by byte.
struct GlobalIdPrefixLess {
  bool operator()(const VkAnsiString& a, const VkAnsiString& b) const {
    return a.view().substr(0, 22) < b.view().substr(0, 22);
  }
};
using UsedTypeGuids = std::set<VkAnsiString, GlobalIdPrefixLess>;
// An instance to a set of instances, both in id order. A map of this kind
// gains an entry per product, so its owner gives it a pool for its nodes:
// the final relations walk sets whose nodes lie together rather than spread
// over the heap, and the reset frees them in a few pieces.
using InstanceSetMap = std::pmr::map<VkDAIObjectId, std::pmr::set<VkDAIObjectId>>;
// Material instance to the element instances it is associated with.
using MaterialAssociations = InstanceSetMap;
// Type object to its occurrences (written as IfcRelDefinesByType).
using TypeAssociations = InstanceSetMap;
// Area-scheme element id to the space instances registered under it.
using AreaSchemeSpaces = std::map<VkHvObjectId, std::set<VkDAIObjectId>>;
using ElementIdList = VkArray<VkHvObjectId>;
using ElementIdSet = std::set<VkHvObjectId>;
using InstanceIdSet = std::set<VkDAIObjectId>;
// Level id (null for elements without one) to the order of its first registration.
using ElementOrderMap = std::map<VkHvObjectId, int>;
// (sketch plane, style instance) to the annotation instance drawn with them.
using AnnotationCurveRegistry = std::map<std::pair<VkHvObjectId, VkDAIObjectId>, VkDAIObjectId>;
// Schedule id to the ids of the elements it lists.
using SchedulePropertySetMembers = std::map<VkHvObjectId, std::set<VkHvObjectId>>;
// Classification name to its documentation location.
using ClassificationCodeCache = std::map<VkString, VkString>;

// The run's database, IFC file and model, held here only. setDatabase takes
// its pointer by value; the others add a reference to the new object and
// release the old.
VkSmartPtr<VkHvDatabase> getDatabase();
// The same without a reference of the caller's own, for one that only reads
// the database while the run holds it: the run's sequence of GlobalIds asks
// for it hundreds of thousands of times, and the counted copy cost as much
// as the rest of the step.
const VkHvDatabase* peekDatabase();
void setDatabase(VkSmartPtr<VkHvDatabase> database);
VkSmartPtr<VkIfcFile> getIfcFile();
void setIfcFile(const VkSmartPtr<VkIfcFile>& file);
VkSmartPtr<VkDAI::Model> getIfcModel();
void setIfcModel(const VkSmartPtr<VkDAI::Model>& model);
// True when the run's database is a family document rather than a project model.
bool isFamilyDocument();
VkString getLanguageWhenSaved();
void setLanguageWhenSaved(const VkString& language);

// Instances every writer needs; null ids until set.
VkDAIObjectId getOwnerHistory();
void setOwnerHistory(const VkDAIObjectId& id);
VkDAIObjectId getProjectInstance();
void setProjectInstance(const VkDAIObjectId& id);
VkDAIObjectId getSiteInstance();
void setSiteInstance(const VkDAIObjectId& id);
// The IfcBuilding, or the IFC4X3 facility.
VkDAIObjectId getFacilityInstance();
void setFacilityInstance(const VkDAIObjectId& id);

// Instances and their elements.
InstanceElementMap& getInstanceElementMap();
InstanceIdSet& getRemovedInstances();

// Category mapping and type GlobalIds.
CategoryClassCache& getCategoryClassCache();
CategoryPredefinedTypes& getCategoryPredefinedTypes();
UsedTypeGuids& getUsedTypeGuids();

// Project structure.
PlanViewLevels& getPlanViewLevels();
AreaSchemeSpaces& getAreaSchemeSpaces();
TypeAssociations& getTypeAssociations();
InstanceIdSet& getAggregatedPartSet();

// Materials.
MaterialAssociations& getMaterialAssociations();

// Elements met during dispatch, exported by later phases.
ElementIdList& getRailingIds();
ElementIdList& getRailingPartIds();
ElementIdSet& getTrussIds();
ElementIdSet& getBeamSystemIds();
ElementIdList& getZoneIds();
ElementIdList& getGridIds();

// Exporter bookkeeping.
ElementOrderMap& getElementOrderMap();
AnnotationCurveRegistry& getAnnotationCurveRegistry();

// Property sets and classification.
SchedulePropertySetMembers& getSchedulePropertySetMembers();
ClassificationCodeCache& getClassificationCodeCache();

}  // namespace WQ_IFCEXPORT
