/*
 * Prepares the run's settings and writes the model from the application down to the storeys.
 * setUpProject fixes the order: mapping and export context first, then the application, the shared
 * origins and directions, the project, the facility, and at the end the storeys. StoreyWalk goes
 * through the sorted levels once, remembers the storey it last made, and enters a record for
 * levels into the registry. Much of the data passes through export-wide state instead of
 * arguments, so moving a step can leave a later one without its input.
 */
#include "structure/project_setup.h"

#include "hv/vk_hv_app_info.h"
#include "hv/vk_hv_database.h"
#include "hv/vk_hv_view.h"
#include "ifc/category_state.h"
#include "ifc/element_naming.h"
#include "ifc/snapped_geometry.h"
#include "ifc/unit_registry.h"
#include "placement/level_lookup.h"
#include "properties/classification_references.h"
#include "properties/property_set_setup.h"
#include "run/export_context.h"
#include "run/export_options_summary.h"
#include "run/export_state.h"
#include "run/ifc_properties.h"
#include "run/messages.h"
#include "selection/category_entity_types.h"
#include "selection/category_mapping.h"
#include "selection/element_filters.h"
#include "structure/facility.h"
#include "structure/project.h"
#include "structure/representation_contexts.h"

namespace WQ_IFCEXPORT {

namespace {

// Building storeys whose elevations differ by no more than this are at one elevation.
constexpr double kSameElevation = 1e-7;

// Enters the level's floor plans into the run's plan-view map; a view of
// two levels keeps the first. A view that cannot be opened is skipped.
void recordPlanViews(const VkHvDatabase& database, const VkHvLevel& level) {
  const auto tracking = VkSmartPtr<VkHvLevelPlanViewTracking>(
      database.getAppInfo(VkHv::ManagerType::kLevelPlanViewTracking, false).get());
  // Without the tracking object there are no plan views to record, and the storey is still
  // written.
  if (!tracking) return;
  PlanViewLevels& planViews = getPlanViewLevels();
  for (const VkHvObjectId& viewId : tracking->getViewPlans(level.objectId())) {
    VkRxObjectPtr object;
    if (viewId.openObject(object) != eOk) {
      printMessage(L"The view %lld cannot be opened; it is not used to find levels.\n",
                   static_cast<long long>(viewId.getHandle()));
      continue;
    }
    if (VkSmartPtr<VkHvDBView>(object.get())->getViewType() == VkHv::ViewType::kFloorPlan) {
      planViews.try_emplace(viewId, level.objectId());
    }
  }
}

// Walks the levels in elevation order: each building storey becomes a storey
// (building storeys at one elevation become one under option Split), and
// every level from the first storey up gets the record of its storey.
class StoreyWalk {
 public:
  // The length scale, the Split option and the registry are read once here, so the export context
  // and the units must be set up before a walk is constructed. The levels are held by reference
  // and must outlive it.
  StoreyWalk(const VkHvDatabase& database, VkDAI::Model* model, const VkDAIObjectId& originPlacement,
             const VkArray<VkSmartPtr<VkHvLevel>>& levels)
      : m_database(database),
        m_model(model),
        m_originPlacement(originPlacement),
        m_levels(levels),
        m_lengthScale(getUnitRegistry().scaleByUnit(VkHvSpecTypeId::kLength, 1.0)),
        m_split(exportContext()->getSplit()),
        m_registry(getLevelRegistry()) {}

  void run() {
    for (std::size_t i = 0; i < m_levels.size(); ++i) {
      const VkSmartPtr<VkHvLevel>& level = m_levels[i];
      // A level may already have a record because addStorey merged it into an earlier storey;
      // skipping it keeps a second storey from being made.
      if (!level || m_registry.findLevelInfo(level->objectId())) continue;
      if (level->getIsBuildingStory()) {
        addStorey(i);
      } else if (!m_storey.isNull()) {
        m_registry.registerLevel(level->objectId(), record(), false);
      }
    }
  }

 private:
  // Builds the record from the current storey's members, so these must be complete before it is
  // called. Elevation and height go in unscaled, together with the factor to export units.
  VkLevelInfoPtr record() const {
    return createLevelInfo(m_storey, m_storeyPlacement, m_height, m_elevation, m_lengthScale);
  }

  // Makes the storey of the level at this position and registers it, along with the levels merged
  // into it. The height is the distance to the next building storey at another elevation. For
  // building storeys at 0, 0 and 10 it is 10; under Split the second level shares the first one's
  // storey, otherwise it gets its own when the walk reaches it.
  void addStorey(std::size_t position) {
    const VkHvLevel& level = *m_levels[position];
    recordPlanViews(m_database, level);
    m_elevation = level.getElevation();
    // The reset matters for the topmost storey: no higher one is found, and without it the height
    // of the storey before would remain.
    m_height = 0.0;
    VkArray<VkHvObjectId> merged;
    for (std::size_t j = position + 1; j < m_levels.size(); ++j) {
      const VkSmartPtr<VkHvLevel>& next = m_levels[j];
      if (!next || !next->getIsBuildingStory()) continue;
      const double difference = next->getElevation() - m_elevation;
      if (difference > kSameElevation || difference < -kSameElevation) {
        m_height = difference;
        break;
      }
      if (m_split) merged.append(next->objectId());
    }
    const double elevation = getUnitRegistry().scaleByUnit(VkHvSpecTypeId::kLength, m_elevation);
    const VkGePoint3d location(0.0, 0.0, elevation);
    // The placement hangs under the origin placement, not under the storey below, so its z is the
    // full scaled elevation.
    m_storeyPlacement = createLocalPlacementAt(m_model, m_originPlacement, &location, nullptr, nullptr);
    m_storey = createStoreyOrFacilityPart(m_model, level, getIfcObjectType(&level, VkString()),
                                          m_storeyPlacement, L"ELEMENT", elevation, VkString());
    exportClassifications(m_model, level, m_storey);
    m_registry.registerLevel(level.objectId(), record(), true);
    // Registering the merged levels now is what makes run pass over them later.
    for (const VkHvObjectId& id : merged) m_registry.registerLevel(id, record(), true);
  }

  const VkHvDatabase& m_database;
  VkDAI::Model* m_model;
  VkDAIObjectId m_originPlacement;
  const VkArray<VkSmartPtr<VkHvLevel>>& m_levels;
  double m_lengthScale;
  bool m_split;
  LevelRegistry& m_registry;
  VkDAIObjectId m_storey;
  VkDAIObjectId m_storeyPlacement;
  double m_elevation = 0.0;
  double m_height = 0.0;
};

}  // namespace

void setUpProject(const IfcProperties& options, const VkSharedPtr<PSDQTO>& definitions) {
  const VkSmartPtr<VkHvDatabase> databasePtr = getDatabase();
  const VkDAI::ModelPtr modelPtr = getIfcModel();
  const VkHvDatabase& database = *databasePtr;
  VkDAI::Model* model = modelPtr.get();
  // The database and the model must already be in the export-wide state, since both are fetched
  // from there and dereferenced. The two smart pointers above keep them alive until the function
  // returns.
  loadCategoryMapping(database, options.m_CategoryMappingFile);
  setExportContext(resolveExportContext(*model, options, definitions));
  setLanguageWhenSaved(database.getBasicFileInfo().getLanguageWhenSaved());
  setUpPropertySets();
  readUserDefinedPropertySets(options.m_UDefPSetsFileName);
  printExportOptions(*model);

  printMessage(L"Filling application information...\n");
  const VkDAIObjectId application = createApplication(database, model);
  printMessage(L"Creating global origin and directions...\n");
  // The origins have to exist before createProject, because the representation contexts of a
  // georeferenced model use the global origin.
  createGlobalOrigins(model);
  createAxisDirections3D(model);
  createAxisDirections2D(model);
  const VkDAIObjectId originPlacement = createOriginLocalPlacement(model);
  printMessage(L"Filling project information...\n");
  createProject(database, model, application);

  VkArray<VkSmartPtr<VkHvLevel>> levels;
  collectSortedLevels(&database, levels);
  bool anyStorey = false;
  for (const VkSmartPtr<VkHvLevel>& level : levels) anyStorey = anyStorey || level->getIsBuildingStory();
  // Without a facility instance the set-up ends here and no storeys are written.
  if (createFacility(database, model, originPlacement, anyStorey).isNull()) return;
  printMessage(L"Creating building and building storeys...\n");
  StoreyWalk(database, model, originPlacement, levels).run();
}

}  // namespace WQ_IFCEXPORT
