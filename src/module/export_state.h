#pragma once
// The export-wide state: everything one export run accumulates, each item
// reached through one accessor, all of it emptied by resetExportState. The
// reset runs at the start of every run and at the end of every export call,
// so the objects of a finished run are released at once and the next run
// starts empty. Container accessors return the one module-wide container by
// reference; value accessors return copies. Used from the caller's thread
// only, one run at a time.
//
// Not cleared by the reset: the property calculator registry (filled once per
// process), the export context's settings (they keep the last run's values
// until the next resolution; only its run data is released) and the category
// table of the category mapping (cleared by the category-state reset).

#include <cstdint>
#include <map>
#include <set>
#include <utility>

#include "hv/vk_hv_object_id.h"
#include "kernel/vk_array.h"
#include "kernel/vk_smart_ptr.h"
#include "kernel/vk_string.h"
#include "module/export_context.h"

class VkHvDatabase;
class VkIfcFile;
class VkDAIObjectId;

namespace WQ_IFCEXPORT {

// Registries of the IFC instance layer.
class AssemblyRegistry;
class GroupRegistry;
class ContainmentRegistry;
class ElementInstanceRegistry;
class TypeObjectCache;
class UnitRegistry;
// Registries and caches of the structure, material, exporter and property
// subsystems.
class LevelRegistry;
class MaterialNameCache;
class MaterialInstanceCache;
class MaterialUsageKeyCache;
class MaterialLayerSetCache;
class PresentationStyleCache;
class PortRegistry;
class ConnectionRegistry;
class ElementInstanceSets;
class DeferredOpeningRegistry;
class FamilyTypeDataCache;
class CoveringArrays;
class StairRampPartRegistry;
class ParameterPropertySetMap;
class ClassificationManager;
class PropertyValueCache;
class PropertySetDescription;
class QuantitySetDescription;
class PropertyCalculator;

// (category id, sub-code), ordered by category id, then sub-code.
using CategoryKey = std::pair<VkHvObjectId, std::int32_t>;
using CategoryClassCache = std::map<CategoryKey, VkAnsiString>;
using CategoryPredefinedTypes = std::map<CategoryKey, VkAnsiString>;
// Plan view id to level id.
using PlanViewLevels = std::map<VkHvObjectId, VkHvObjectId>;
// GlobalIds compared over their first 22 characters, byte by byte.
struct GlobalIdPrefixLess {
  bool operator()(const VkAnsiString& a, const VkAnsiString& b) const {
    return a.view().substr(0, 22) < b.view().substr(0, 22);
  }
};
using UsedTypeGuids = std::set<VkAnsiString, GlobalIdPrefixLess>;
// IFC instance to the element it was exported from.
using InstanceElementMap = std::map<VkDAIObjectId, VkHvObjectId>;
// Material instance to the element instances it is associated with.
using MaterialAssociations = std::map<VkDAIObjectId, std::set<VkDAIObjectId>>;
// Type object to its occurrences (written as IfcRelDefinesByType).
using TypeAssociations = std::map<VkDAIObjectId, std::set<VkDAIObjectId>>;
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
using PropertySetDescriptions = VkArray<VkArray<PropertySetDescription>>;
using QuantitySetDescriptions = VkArray<VkArray<QuantitySetDescription>>;
using PropertyCalculatorRegistry = std::map<VkAnsiString, PropertyCalculator*>;

// The run's database, IFC file and model. setDatabase takes its pointer by
// value; the others add a reference to the new object and release the old.
VkSmartPtr<VkHvDatabase> getDatabase();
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
// The run's shared identity IfcCartesianTransformationOperator3D, created in
// the model on the first call after a reset.
VkDAIObjectId getIdentityTransformOperator(VkDAI::Model& model);

// Registries of the instance layer.
AssemblyRegistry& getAssemblyRegistry();
GroupRegistry& getGroupRegistry();
ContainmentRegistry& getContainmentRegistry();
ElementInstanceRegistry& getExportedElementRegistry();
ElementInstanceRegistry& getMaterialRegistry();
ElementInstanceRegistry& getSurfaceStyleRegistry();
ElementInstanceRegistry& getAnnotationStyleRegistry();
TypeObjectCache& getTypeObjectCache();
InstanceElementMap& getInstanceElementMap();
UnitRegistry& getUnitRegistry();
InstanceIdSet& getRemovedInstances();

// Category mapping and type GlobalIds.
CategoryClassCache& getCategoryClassCache();
CategoryPredefinedTypes& getCategoryPredefinedTypes();
UsedTypeGuids& getUsedTypeGuids();

// Project structure.
LevelRegistry& getLevelRegistry();
PlanViewLevels& getPlanViewLevels();
AreaSchemeSpaces& getAreaSchemeSpaces();
TypeAssociations& getTypeAssociations();
InstanceIdSet& getAggregatedPartSet();

// Materials and styles.
MaterialNameCache& getMaterialNameCache();
MaterialInstanceCache& getMaterialInstanceCache();
MaterialUsageKeyCache& getMaterialUsageKeyCache();
MaterialLayerSetCache& getMaterialLayerSetCache();
MaterialAssociations& getMaterialAssociations();
PresentationStyleCache& getPresentationStyleCache();

// Elements met during dispatch, exported by later phases.
ElementIdList& getRailingIds();
ElementIdList& getRailingPartIds();
ElementIdSet& getTrussIds();
ElementIdSet& getBeamSystemIds();
ElementIdList& getZoneIds();
ElementIdList& getGridIds();

// Exporter bookkeeping.
DeferredOpeningRegistry& getDeferredOpenings();
FamilyTypeDataCache& getFamilyTypeDataCache();
ElementOrderMap& getElementOrderMap();
CoveringArrays& getCoveringArrays();
ElementInstanceSets& getElementInstanceSets();
StairRampPartRegistry& getStairRampPartRegistry();
PortRegistry& getPortRegistry();
ConnectionRegistry& getConnectionRegistry();
AnnotationCurveRegistry& getAnnotationCurveRegistry();

// Property sets and classification.
PropertySetDescriptions& getPropertySetDescriptions();
QuantitySetDescriptions& getQuantitySetDescriptions();
SchedulePropertySetMembers& getSchedulePropertySetMembers();
ParameterPropertySetMap& getParameterPropertySetMap();
PropertyValueCache& getPropertyValueCache();
ClassificationManager& getClassificationManager();
ClassificationCodeCache& getClassificationCodeCache();
// Filled once per process; the reset leaves it alone.
PropertyCalculatorRegistry& getPropertyCalculatorRegistry();

// Empties every item above (except the calculator registry) and releases the
// export context's run data. Every step runs even if an earlier one fails;
// the first failure is thrown once all steps have run.
void resetExportState();

}  // namespace WQ_IFCEXPORT
