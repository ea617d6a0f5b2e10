/*
 * Holds what one export run accumulates in a single object and gives access to it through free
 * functions. Values are read and written by copy, while containers are handed out by reference, so
 * callers change the shared state directly. A run resets the state, stores its database, file and
 * model, and then lets the phases fill the containers and read what earlier phases left there.
 * Nothing is locked, so simultaneous use from two threads would race. The reset also empties some
 * caches that live outside this object.
 */
#include "module/export_state.h"

#include <exception>
#include <functional>
#include <initializer_list>

#include "dai/vk_ifc_file.h"
#include "exporters/connector_registries.h"
#include "exporters/exporter_registries.h"
#include "hv/vk_hv_database.h"
#include "ifc/assembly_group_registries.h"
#include "ifc/creators_geometry.h"
#include "ifc/element_instance_registry.h"
#include "ifc/global_id_registry.h"
#include "ifc/parameter_cache.h"
#include "ifc/type_object_cache.h"
#include "ifc/unit_registry.h"
#include "materials/material_caches.h"
#include "properties/property_registries.h"
#include "selection/category_state.h"
#include "structure/level_registry.h"

namespace WQ_IFCEXPORT {

namespace {

// Every item of the export-wide state, constructed empty when the module
// loads and destroyed when it unloads.
struct ExportState {
  // No member is cleared automatically. A new one needs its own step in resetExportState, or its
  // contents carry over into the next run.
  AssemblyRegistry assemblies;
  // Instance ids such as this one refer to objects of the current model, so they must be cleared
  // together with it and never kept for the next run.
  VkDAIObjectId facility;
  CategoryClassCache categoryClasses;
  CategoryPredefinedTypes categoryPredefinedTypes;
  ContainmentRegistry containment;
  PlanViewLevels planViewLevels;
  // These three smart pointers hold references, so the database, file and model are not released
  // by this state until they are replaced or reset.
  VkSmartPtr<VkHvDatabase> database;
  VkIfcFilePtr file;
  VkDAI::ModelPtr model;
  DeferredOpeningRegistry deferredOpenings;
  ElementInstanceRegistry exportedElements;
  TypeObjectCache typeObjects;
  // Ids that agree in their first 22 characters count as the same entry: a 22-character id and
  // that id with _1 appended cannot both be stored.
  UsedTypeGuids usedTypeGuids;
  InstanceElementMap instanceElements;
  VkString languageWhenSaved;
  LevelRegistry levels;
  // This has the same type as exportedElements, surfaceStyles and annotationStyles but is a
  // separate object, so an entry made in one is not found through the others.
  ElementInstanceRegistry materials;
  MaterialNameCache materialNames;
  MaterialInstanceCache materialInstances;
  MaterialUsageKeyCache materialUsageKeys;
  MaterialLayerSetCache materialLayerSets;
  PortRegistry ports;
  MaterialAssociations materialAssociations;
  VkDAIObjectId ownerHistory;
  VkDAIObjectId project;
  // An array keeps the order in which ids were appended and does not itself drop repeats, whereas
  // the sets used for trusses and beam systems hold an id once and iterate in id order.
  ElementIdList railings;
  ElementIdList railingParts;
  VkDAIObjectId site;
  ConnectionRegistry connections;
  ElementIdSet trusses;
  AreaSchemeSpaces areaSchemeSpaces;
  ElementIdSet beamSystems;
  GroupRegistry groups;
  ElementIdList zones;
  TypeAssociations typeAssociations;
  FamilyTypeDataCache familyTypeData;
  UnitRegistry units;
  ParameterPropertySetMap parameterPropertySets;
  ElementInstanceRegistry surfaceStyles;
  InstanceIdSet aggregatedParts;
  VkDAIObjectId identityTransformOperator;
  StairRampPartRegistry stairRampParts;
  ElementOrderMap elementOrder;
  CoveringArrays coveringArrays;
  ElementInstanceSets elementInstanceSets;
  PropertySetDescriptions propertySetDescriptions;
  QuantitySetDescriptions quantitySetDescriptions;
  PresentationStyleCache presentationStyles;
  SchedulePropertySetMembers scheduleMembers;
  ClassificationManager classification;
  ClassificationCodeCache classificationCodes;
  AnnotationCurveRegistry annotationCurves;
  ElementInstanceRegistry annotationStyles;
  InstanceIdSet removedInstances;
  PropertyValueCache propertyValues;
  ElementIdList grids;
  // The map holds plain pointers, so destroying or clearing it does not delete the calculators.
  PropertyCalculatorRegistry calculators;
};

// The object is built on the first call, which makes it usable from other static initialisers
// whatever their order. Later calls return the same object.
ExportState& state() {
  static ExportState s;
  return s;
}

}  // namespace

VkSmartPtr<VkHvDatabase> getDatabase() {
  return state().database;
}
void setDatabase(VkSmartPtr<VkHvDatabase> database) {
  state().database = std::move(database);
}
VkIfcFilePtr getIfcFile() {
  return state().file;
}
void setIfcFile(const VkIfcFilePtr& file) {
  state().file = file;
}
VkDAI::ModelPtr getIfcModel() {
  return state().model;
}
void setIfcModel(const VkDAI::ModelPtr& model) {
  state().model = model;
}
bool isFamilyDocument() {
  // A missing database also gives false, so false alone does not prove that a project model is
  // loaded.
  return state().database && !state().database->isModel();
}
VkString getLanguageWhenSaved() {
  return state().languageWhenSaved;
}
void setLanguageWhenSaved(const VkString& language) {
  state().languageWhenSaved = language;
}

VkDAIObjectId getOwnerHistory() {
  return state().ownerHistory;
}
void setOwnerHistory(const VkDAIObjectId& id) {
  state().ownerHistory = id;
}
VkDAIObjectId getProjectInstance() {
  return state().project;
}
void setProjectInstance(const VkDAIObjectId& id) {
  state().project = id;
}
// The spatial phase reads a null id as "no site written yet" and then makes one from the project
// information. An id left from an earlier run would suppress that.
VkDAIObjectId getSiteInstance() {
  return state().site;
}
void setSiteInstance(const VkDAIObjectId& id) {
  state().site = id;
}
// Tested for null in the same way: the spatial phase creates a facility only when none has been
// stored.
VkDAIObjectId getFacilityInstance() {
  return state().facility;
}
void setFacilityInstance(const VkDAIObjectId& id) {
  state().facility = id;
}

// The reference stays valid across a reset because the registry itself is kept and only its
// contents go. References or iterators to entries inside a container do not survive its clearing.
AssemblyRegistry& getAssemblyRegistry() {
  return state().assemblies;
}
GroupRegistry& getGroupRegistry() {
  return state().groups;
}
ContainmentRegistry& getContainmentRegistry() {
  return state().containment;
}
ElementInstanceRegistry& getExportedElementRegistry() {
  return state().exportedElements;
}
ElementInstanceRegistry& getMaterialRegistry() {
  return state().materials;
}
ElementInstanceRegistry& getSurfaceStyleRegistry() {
  return state().surfaceStyles;
}
ElementInstanceRegistry& getAnnotationStyleRegistry() {
  return state().annotationStyles;
}
TypeObjectCache& getTypeObjectCache() {
  return state().typeObjects;
}
InstanceElementMap& getInstanceElementMap() {
  return state().instanceElements;
}
UnitRegistry& getUnitRegistry() {
  return state().units;
}
InstanceIdSet& getRemovedInstances() {
  return state().removedInstances;
}
VkDAIObjectId getIdentityTransformOperator(VkDAI::Model& model) {
  // A reference, not a copy, so that the assignment below stores the new id in the shared state.
  VkDAIObjectId& identity = state().identityTransformOperator;
  if (identity.isNull()) {
    // Made only on demand, with the global origin and a scale of 1.0. Once the id is stored, the
    // model argument is ignored, so callers must pass the run's own model.
    identity = createIfcCartesianTransformationOperator3D(&model, {}, {}, getGlobalOrigin(), 1.0, {});
  }
  return identity;
}

CategoryClassCache& getCategoryClassCache() {
  return state().categoryClasses;
}
CategoryPredefinedTypes& getCategoryPredefinedTypes() {
  return state().categoryPredefinedTypes;
}
UsedTypeGuids& getUsedTypeGuids() {
  return state().usedTypeGuids;
}

LevelRegistry& getLevelRegistry() {
  return state().levels;
}
PlanViewLevels& getPlanViewLevels() {
  return state().planViewLevels;
}
// The keys of this map also serve as the list of area schemes to export: the cached-groups phase
// collects them before it exports the schemes.
AreaSchemeSpaces& getAreaSchemeSpaces() {
  return state().areaSchemeSpaces;
}
TypeAssociations& getTypeAssociations() {
  return state().typeAssociations;
}
InstanceIdSet& getAggregatedPartSet() {
  return state().aggregatedParts;
}

MaterialNameCache& getMaterialNameCache() {
  return state().materialNames;
}
MaterialInstanceCache& getMaterialInstanceCache() {
  return state().materialInstances;
}
MaterialUsageKeyCache& getMaterialUsageKeyCache() {
  return state().materialUsageKeys;
}
MaterialLayerSetCache& getMaterialLayerSetCache() {
  return state().materialLayerSets;
}
MaterialAssociations& getMaterialAssociations() {
  return state().materialAssociations;
}
PresentationStyleCache& getPresentationStyleCache() {
  return state().presentationStyles;
}

// Exporting an element can change this list, so code that exports while walking it should walk a
// copy, as the cached-groups phase does.
ElementIdList& getRailingIds() {
  return state().railings;
}
ElementIdList& getRailingPartIds() {
  return state().railingParts;
}
ElementIdSet& getTrussIds() {
  return state().trusses;
}
ElementIdSet& getBeamSystemIds() {
  return state().beamSystems;
}
ElementIdList& getZoneIds() {
  return state().zones;
}
ElementIdList& getGridIds() {
  return state().grids;
}

DeferredOpeningRegistry& getDeferredOpenings() {
  return state().deferredOpenings;
}
FamilyTypeDataCache& getFamilyTypeDataCache() {
  return state().familyTypeData;
}
ElementOrderMap& getElementOrderMap() {
  return state().elementOrder;
}
CoveringArrays& getCoveringArrays() {
  return state().coveringArrays;
}
ElementInstanceSets& getElementInstanceSets() {
  return state().elementInstanceSets;
}
StairRampPartRegistry& getStairRampPartRegistry() {
  return state().stairRampParts;
}
PortRegistry& getPortRegistry() {
  return state().ports;
}
ConnectionRegistry& getConnectionRegistry() {
  return state().connections;
}
AnnotationCurveRegistry& getAnnotationCurveRegistry() {
  return state().annotationCurves;
}

PropertySetDescriptions& getPropertySetDescriptions() {
  return state().propertySetDescriptions;
}
QuantitySetDescriptions& getQuantitySetDescriptions() {
  return state().quantitySetDescriptions;
}
SchedulePropertySetMembers& getSchedulePropertySetMembers() {
  return state().scheduleMembers;
}
ParameterPropertySetMap& getParameterPropertySetMap() {
  return state().parameterPropertySets;
}
PropertyValueCache& getPropertyValueCache() {
  return state().propertyValues;
}
ClassificationManager& getClassificationManager() {
  return state().classification;
}
ClassificationCodeCache& getClassificationCodeCache() {
  return state().classificationCodes;
}
PropertyCalculatorRegistry& getPropertyCalculatorRegistry() {
  return state().calculators;
}

// Safe to repeat on a state that is already empty. Afterwards the database, file and model are
// null and must be set again before code that dereferences them runs.
void resetExportState() {
  ExportState& s = state();
  // In this order; arrays shared with another holder are let go rather than
  // copied, so no step needs memory.
  const std::initializer_list<std::function<void()>> steps = {
      [] { clearParameterCaches(); },
      [&] { s.assemblies.clear(); },
      [&] { s.facility.setNull(); },
      [&] { s.categoryClasses.clear(); },
      [&] { s.categoryPredefinedTypes.clear(); },
      [&] { s.containment.clear(); },
      [&] { s.planViewLevels.clear(); },
      [&] { s.database = nullptr; },
      [&] { s.file = nullptr; },
      [&] { s.model = nullptr; },
      [&] { s.deferredOpenings.clear(); },
      [&] { s.exportedElements.clear(); },
      [&] { s.typeObjects.clear(); },
      [&] { s.usedTypeGuids.clear(); },
      [] { getGlobalIdRegistry().clear(); },
      [&] { s.instanceElements.clear(); },
      [&] { s.languageWhenSaved.empty(); },
      [&] { s.levels.clear(); },
      [&] { s.materials.clear(); },
      [&] { s.materialNames.clear(); },
      [&] { s.materialInstances.clear(); },
      [&] { s.materialUsageKeys.clear(); },
      [&] { s.materialLayerSets.clear(); },
      [&] { s.ports.clear(); },
      [&] { s.materialAssociations.clear(); },
      [&] { s.ownerHistory.setNull(); },
      [&] { s.project.setNull(); },
      [&] { s.railings.clear(); },
      [&] { s.railingParts.clear(); },
      [&] { s.site.setNull(); },
      [&] { s.connections.clear(); },
      [&] { s.trusses.clear(); },
      [&] { s.areaSchemeSpaces.clear(); },
      [&] { s.beamSystems.clear(); },
      [&] { s.groups.clear(); },
      [&] { s.zones.clear(); },
      [&] { s.typeAssociations.clear(); },
      [&] { s.familyTypeData.clear(); },
      [&] { s.units.clear(); },
      [&] { s.parameterPropertySets.clear(); },
      [&] { s.surfaceStyles.clear(); },
      [&] { s.aggregatedParts.clear(); },
      [&] { s.identityTransformOperator.setNull(); },
      [&] { s.stairRampParts.clear(); },
      [&] { s.elementOrder.clear(); },
      [&] { s.coveringArrays.clear(); },
      [&] { s.elementInstanceSets.clear(); },
      [&] { s.propertySetDescriptions.clear(); },
      [&] { s.quantitySetDescriptions.clear(); },
      [&] { s.presentationStyles.clear(); },
      [&] { s.scheduleMembers.clear(); },
      [&] { s.classification.clear(); },
      [&] { s.classificationCodes.clear(); },
      [&] { s.annotationCurves.clear(); },
      [&] { s.annotationStyles.clear(); },
      [&] { s.removedInstances.clear(); },
      [] { releaseExportContextRunData(); },
      [&] { s.propertyValues.clear(); },
      [&] { s.grids.clear(); },
  };
  // Stays null while the steps succeed, and so doubles as the flag for whether anything failed.
  std::exception_ptr firstFailure;
  for (const auto& step : steps) {
    // The try block sits inside the loop so that a throwing step ends only itself and the
    // remaining items are still released.
    try {
      step();
    } catch (...) {
      // Later failures are dropped. If the third and ninth steps throw, the others still run and
      // the caller receives the third step's exception.
      if (!firstFailure) firstFailure = std::current_exception();
    }
  }
  // Rethrows the original exception with its type intact, so callers can still catch it by type.
  if (firstFailure) std::rethrow_exception(firstFailure);
}

}  // namespace WQ_IFCEXPORT
