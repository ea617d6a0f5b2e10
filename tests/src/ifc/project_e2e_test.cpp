// A small project built by hand through the creators in each schema: owner
// history, units, contexts, site, building, storey, two walls with placements
// and bodies, their wall type, a property set and the containment. The file
// must pass the independent IFC checkers, its GlobalIds must be unique, and a
// second run must give the same GlobalIds.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "dai/vk_dai_values.h"
#include "dai/vk_ifc_file.h"
#include "e2e/e2e_folder.h"
#include "e2e/ifc_checkers.h"
#include "hv/vk_hv_family.h"
#include "ifc/category_state.h"
#include "ifc/creators_elements.h"
#include "ifc/creators_geometry.h"
#include "ifc/creators_profiles.h"
#include "ifc/creators_properties.h"
#include "ifc/creators_relationships.h"
#include "ifc/creators_representation.h"
#include "ifc/creators_resources.h"
#include "ifc/creators_spatial.h"
#include "ifc/entity_factory.h"
#include "ifc/global_id.h"
#include "ifc/instance_readers.h"
#include "ifc/instance_utilities.h"
#include "ifc/level_registry.h"
#include "ifc/product_collector.h"
#include "ifc/snapped_geometry.h"
#include "ifc/transform_stack.h"
#include "ifc/unit_registry.h"
#include "run/export_state.h"
#include "src/ifc/hv_test_model.h"

namespace WQ_IFCEXPORT::testing {
namespace {

using namespace VkIfc;

// Feet, the database's length unit, in millimetres, the export's.
constexpr double kFootInMillimetres = 304.8;

// The building as the database holds it: a level and two walls of one type.
struct SampleBuilding {
  // Both walls point at the same symbol, and the symbol at its family, so the export can relate
  // the two walls to a single wall type.
  SampleBuilding() {
    hv.addProjectInfo(L"Sample House");
    auto family = hv.add<VkHvFamily>(L"Basic Wall");
    type = hv.add<VkHvFamilySymbol>(L"Exterior - 200");
    type->setFamilyId(family->objectId());
    level = hv.add(L"Ground Floor");
    for (const wchar_t* name : {L"South Wall", L"East Wall"}) {
      auto wall = hv.add(name);
      wall->setTypeId(type->objectId());
      walls.push_back(wall);
    }
  }
  // Declared first so that the test model is built before the pointers into it and destroyed after
  // them.
  HvTestModel hv;
  VkSmartPtr<VkHvFamilySymbol> type;
  VkSmartPtr<VkHvElement> level;
  std::vector<VkSmartPtr<VkHvElement>> walls;
};

// Writes the building into a new IFC model of the given schema. Besides its own members it works
// through the shared export state (database, model, owner history, units, levels), which both
// constructor and destructor reset. Two builders must therefore not be alive at once, and the
// building must outlive the builder, which keeps only a reference to it.
class ProjectBuilder {
 public:
  ProjectBuilder(const SampleBuilding& building, VkDAI::SchemaId schema)
      : m_building(building),
        m_file(VkIfcFile::createObject(VkDAI::Schema::get(schema))),
        m_model(m_file->getModel()) {
    // The reset comes before the two setters, so that a run starts from its own database and model
    // and not from what an earlier one left.
    resetExportState();
    setDatabase(VkSmartPtr<VkHvDatabase>(building.hv.db()));
    setIfcModel(m_model);
  }
  // The body of a destructor runs before the members are released, so the shared state is reset
  // while the file and model still exist.
  ~ProjectBuilder() { resetExportState(); }

  VkIfcFile& file() { return *m_file; }

  // The order matters: the owner history must be set before the first rooted instance asks for it,
  // and the units and the context must exist before the project that refers to them.
  void build() {
    makeSharedOriginAndAxes();
    makeOwnerHistory();
    const VkDAIObjectId units = makeUnits();
    makeContexts();
    const VkDAIObjectId project =
        createIfcProject(model(), nullptr, getProjectInfoGuid(db(), kProjectGuid), getOwnerHistory(),
                         L"Sample House", L"", L"Sample", L"Design", {m_context}, units);
    setProjectInstance(project);

    // The placements form a chain: the site has no parent, the building is placed relative to the
    // site, the storey to the building and the walls to the storey.
    const VkDAIObjectId sitePlacement = createLocalPlacement(model(), {}, {});
    // Latitude and longitude are given as degrees, minutes and seconds, here 47° 22' 0" and 8° 32'
    // 0".
    const VkDAIObjectId site =
        createIfcSite(model(), nullptr, getSiteGuid(db(), nullptr), getOwnerHistory(), L"Site", L"", L"",
                      sitePlacement, {}, L"", L"ELEMENT", {47, 22, 0}, {8, 32, 0}, nullptr, L"", {});
    const VkDAIObjectId buildingPlacement = createLocalPlacement(model(), sitePlacement, {});
    const VkDAIObjectId facility =
        createIfcBuilding(model(), getProjectInfoGuid(db(), kBuildingGuid), getOwnerHistory(), L"House", L"",
                          L"", buildingPlacement, {}, L"", L"ELEMENT", nullptr, nullptr, {});
    const VkDAIObjectId storeyPlacement = createLocalPlacement(model(), buildingPlacement, {});
    const VkDAIObjectId storey = createIfcBuildingStorey(model(), *m_building.level, getOwnerHistory(), L"",
                                                         storeyPlacement, L"ELEMENT", 0.0);
    // Each call links a parent to one child, giving project, site, building, storey; these are the
    // three aggregations in the test's count of GlobalIds.
    aggregateInstance(model(), project, site);
    aggregateInstance(model(), site, facility);
    aggregateInstance(model(), facility, storey);

    // The level info starts out empty and is handed to the collectors in makeWalls. Since
    // contain() reads the elements gathered there, it has to come after the walls.
    const auto level = std::make_shared<VkLevelInfo>();
    getLevelRegistry().addLevel(m_building.level->objectId(), level);
    makeWalls(storeyPlacement, level);
    contain(storey, *level);
  }

 private:
  VkDAI::Model* model() { return m_model.get(); }
  VkHvDatabase* db() const { return m_building.hv.db(); }

  void makeSharedOriginAndAxes() {
    setGlobalOrigin(createIfcCartesianPoint(model(), {0, 0, 0}));
    setGlobalOrigin2D(createIfcCartesianPoint(model(), {0, 0}));
    // Two passes: s = 1 gives the positive axes, s = -1 the opposite ones such as (-1, 0, 0), so
    // six directions in 3D and four in 2D.
    for (const bool positive : {true, false}) {
      const double s = positive ? 1.0 : -1.0;
      setAxisDirections3D(positive,
                          {createIfcDirection(model(), {s, 0, 0}), createIfcDirection(model(), {0, s, 0}),
                           createIfcDirection(model(), {0, 0, s})});
      setAxisDirections2D(positive,
                          {createIfcDirection(model(), {s, 0}), createIfcDirection(model(), {0, s})});
    }
  }

  void makeOwnerHistory() {
    const VkDAIObjectId organization = createIfcOrganization(model(), L"WQ", L"WQ Ingenieure", L"", {}, {});
    const VkDAIObjectId person = createIfcPerson(model(), L"jd", L"Doe", L"Jane", {}, {}, {}, {}, {});
    const VkDAIObjectId user = createIfcPersonAndOrganization(model(), person, organization, {});
    const VkDAIObjectId application =
        createIfcApplication(model(), organization, L"1.0", L"WQ IfcExport", L"WQ_IfcExport");
    // The creation time is a constant and not the clock, so it is the same in every run.
    setOwnerHistory(
        createIfcOwnerHistory(model(), user, application, L"", L"NOCHANGE", nullptr, {}, {}, 1700000000));
  }

  VkDAIObjectId makeUnits() {
    // This factor turns feet into the millimetres declared just below, so the two must agree. It
    // has to be registered before body() scales its sizes: a length of 20 becomes 6096.
    getUnitRegistry().addUnit(VkHvSpecTypeId::kLength, {}, kFootInMillimetres, 0.0);
    return createIfcUnitAssignment(model(), {createIfcSIUnit(model(), L"LENGTHUNIT", L"MILLI", L"METRE"),
                                             createIfcSIUnit(model(), L"AREAUNIT", L"", L"SQUARE_METRE"),
                                             createIfcSIUnit(model(), L"VOLUMEUNIT", L"", L"CUBIC_METRE"),
                                             createIfcSIUnit(model(), L"PLANEANGLEUNIT", L"", L"RADIAN")});
  }

  void makeContexts() {
    // The project refers to this context only; the shapes use the "Body" subcontext made from it,
    // so the parent must be created first. The direction (0, 1) sets true north along +Y.
    m_context = createIfcGeometricRepresentationContext(model(), L"", L"Model", 3, 1e-5,
                                                        createOriginPlacement3D(model()),
                                                        getOrCreateDirection(model(), {0, 1}));
    m_body = createIfcGeometricRepresentationSubContext(model(), L"Body", L"Model", m_context, nullptr,
                                                        L"MODEL_VIEW", L"");
  }

  // The body of a wall along its local X axis, sizes in feet.
  VkDAIObjectId body(double length, double thickness, double height) {
    const UnitRegistry& units = getUnitRegistry();
    // The enumeration is created from the model, so that its value belongs to the schema being
    // written.
    VkDAI::Enum area = createEnumValue(model(), "IfcProfileTypeEnum");
    area.setTextValue("AREA");
    // A rectangle profile is centred on its position, so it is moved by half the length to make
    // the wall start at its local origin. For a length of 20 feet the centre lies at x = 3048 and
    // the profile runs from 0 to 6096; across the thickness it stays centred on the axis.
    const VkGePoint2d centre(units.scaleByUnit(VkHvSpecTypeId::kLength, length / 2), 0.0);
    const VkDAIObjectId profile = createIfcRectangleProfileDef(
        model(), area, L"", createIfcAxis2Placement2D(model(), getOrCreatePoint2D(model(), centre), {}),
        units.scaleByUnit(VkHvSpecTypeId::kLength, length),
        units.scaleByUnit(VkHvSpecTypeId::kLength, thickness));
    const VkDAIObjectId solid = createIfcExtrudedAreaSolid(
        model(), profile, createOriginPlacement3D(model()), getOrCreateDirection(model(), {0, 0, 1}),
        units.scaleByUnit(VkHvSpecTypeId::kLength, height));
    const VkDAIObjectId representation =
        createIfcShapeRepresentation(model(), m_body, L"Body", L"SweptSolid", {solid});
    return createIfcProductDefinitionShape(model(), L"", L"", {representation});
  }

  void makeWalls(const VkDAIObjectId& storeyPlacement, const VkLevelInfoPtr& level) {
    // The entity definitions are looked up by name in the model's own schema, which lets the same
    // code serve each schema tested.
    const EntityTypeInfo choice(model()->getEntityDefinition("IfcWall"),
                                model()->getEntityDefinition("IfcWallType"), "STANDARD", model());
    // In feet, one entry per wall, read by the wall's index: a further wall in the building needs
    // an entry in both arrays. The first wall runs 20 feet along X and ends at (20, 0, 0), where
    // the second starts along Y, so they meet in a corner.
    const VkGePoint3d starts[] = {{0, 0, 0}, {20, 0, 0}};
    const VkGeVector3d axes[] = {{1, 0, 0}, {0, 1, 0}};
    VkArray<VkDAIObjectId> instances;
    VkDAIObjectId type;
    for (std::size_t i = 0; i < m_building.walls.size(); ++i) {
      const VkHvElement& wall = *m_building.walls[i];
      // Each wall has a collector of its own, closed only after the product has been added and the
      // type asked for with it.
      ProductCollector collector(true);
      const VkGePoint3d origin = TransformStack::transformPoint(starts[i]);
      const VkGeVector3d z(0, 0, 1);
      const VkGeVector3d x = TransformStack::transformVector(axes[i]);
      // The wall's direction is carried by the X axis of its placement, so both walls can use the
      // same body along local X.
      const VkDAIObjectId placement = createLocalPlacementAt(model(), storeyPlacement, &origin, &z, &x);
      const VkDAIObjectId instance = createIfcWall(model(), &wall, getElementGuid(&wall), getOwnerHistory(),
                                                   placement, body(20.0, 0.66, 10.0), L"STANDARD");
      collector.addProduct(wall.objectId(), instance, level, nullptr, true, &choice);
      // Both walls have the same symbol and are expected to get the same type instance, so keeping
      // the last result is enough for the one relation after the loop.
      type = getOrCreateElementType(wall, choice, model(), collector);
      instances.append(instance);
      collector.close();
    }
    // The GlobalId is derived from a label and the related instance, not drawn at random, which
    // lets a second run arrive at the same one. The label keeps it apart from other ids derived
    // from that instance.
    createIfcRelDefinesByType(model(), resolveGuidSource(makeNamedInstanceGuidSource("DefinesByType", type)),
                              getOwnerHistory(), L"", L"", instances, type);

    // Properties are not rooted entities and carry no GlobalId, so these two do not add to the
    // number of ids the test expects.
    const VkDAIObjectId isExternal = createIfcPropertySingleValue(
        model(), L"IsExternal", L"", VkRxValue(VkDAI::TypedValue("IfcBoolean", true)), {});
    const VkDAIObjectId reference = createIfcPropertySingleValue(
        model(), L"Reference", L"",
        VkRxValue(VkDAI::TypedValue("IfcIdentifier", VkAnsiString("Exterior - 200"))), {});
    // One set serves both walls through a single relation. Its id is derived from the first wall,
    // so there must be at least one, and the relation's id in turn from the set.
    const VkDAIObjectId pset = createIfcPropertySet(
        model(), resolveGuidSource(makeNamedInstanceGuidSource("Pset_WallCommon", instances[0])),
        getOwnerHistory(), L"Pset_WallCommon", L"", {isExternal, reference});
    createIfcRelDefinesByProperties(
        model(), resolveGuidSource(makeNamedInstanceGuidSource("DefinesByProperties", pset)),
        getOwnerHistory(), L"", L"", instances, pset);
  }

  void contain(const VkDAIObjectId& storey, const VkLevelInfo& level) {
    const StoreyMemberSet& contained = level.containedElements();
    // The members are copied from the level's set into the array the creator takes, so one
    // relation holds both walls.
    createIfcRelContainedInSpatialStructure(
        model(), resolveGuidSource(makeNamedInstanceGuidSource("ContainedInSpatialStructure", storey)),
        getOwnerHistory(), L"", L"",
        VkArray<VkDAIObjectId>(std::vector<VkDAIObjectId>(contained.begin(), contained.end())), storey);
  }

  const SampleBuilding& m_building;
  // The file must stay declared before the model: members are initialised in this order, and
  // m_model is taken from m_file.
  VkIfcFilePtr m_file;
  VkSmartPtr<VkDAI::Model> m_model;
  VkDAIObjectId m_context, m_body;
};

// The GlobalIds of the model's rooted instances, in model order.
std::vector<std::string> globalIdsOf(VkDAI::Model& model) {
  // Instances without a GlobalId, such as points and units, give an empty text and are skipped.
  // Duplicates are kept, since the test finds them by comparing the list's size with that of a
  // set.
  std::vector<std::string> ids;
  for (const VkDAIObjectId& id : model.instanceIds()) {
    const VkAnsiString guid = getGlobalIdString(id);
    if (!guid.isEmpty()) ids.push_back(guid.str());
  }
  return ids;
}

class ProjectEndToEnd : public ::testing::TestWithParam<VkDAI::SchemaId> {
 protected:
  // Built on the first call and shared by both runs and by the tests of each schema, so the ids
  // are derived from the same database elements each time.
  static SampleBuilding& building() {
    static SampleBuilding b;
    return b;
  }
};

TEST_P(ProjectEndToEnd, WritesAValidFileWithUniqueStableGlobalIds) {
  const E2eFolder folder;
  std::vector<std::string> firstRun;
  std::string path;
  // The builder lives inside the loop body, so its destructor resets the export state before the
  // second run begins.
  for (int run = 0; run < 2; ++run) {
    ProjectBuilder builder(building(), GetParam());
    builder.build();
    const std::vector<std::string> ids = globalIdsOf(*builder.file().getModel());
    EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), ids.size()) << "duplicate GlobalIds";
    // Project, site, building, storey, three aggregations, two walls, the wall type and its relation,
    // the property set and its relation, the containment.
    EXPECT_EQ(ids.size(), 14u);
    // Only the first run writes a file, named after its schema. If writing fails, ASSERT_EQ leaves
    // the test, so the checkers are not started on a file that was not written.
    if (run == 0) {
      firstRun = ids;
      path = folder / ("project-" + builder.file().getModel()->underlyingSchemaName().str() + ".ifc");
      ASSERT_EQ(builder.file().writeFile(VkString::fromUtf8(path)), eOk)
          << builder.file().lastError().toUtf8();
    } else {
      // The lists are compared in model order, so the same ids in another order would fail as
      // well.
      EXPECT_EQ(ids, firstRun) << "a second run gives other GlobalIds";
    }
  }

  // The checkers read the file from its path after the builders are gone; the folder object is
  // declared outside the loop and still exists here.
  expectCheckersFindNothing(path);
}

INSTANTIATE_TEST_SUITE_P(AllSchemas, ProjectEndToEnd,
                         ::testing::Values(VkDAI::kIfc2x3, VkDAI::kIfc4, VkDAI::kIfc4x3),
                         [](const auto& info) {
                           // The schema's name becomes the suffix of the test's name, with
                           // IFC4X3_ADD2 shortened to IFC4X3. GoogleTest needs these suffixes to
                           // be unique and free of characters such as spaces or dashes.
                           return std::string(VkDAI::Schema::get(info.param)->name().str()) == "IFC4X3_ADD2"
                                      ? std::string("IFC4X3")
                                      : VkDAI::Schema::get(info.param)->name().str();
                         });

}  // namespace
}  // namespace WQ_IFCEXPORT::testing
