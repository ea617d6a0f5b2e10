/*
 * Exercises createFinalRelations(), the step that turns what the registries gathered during a run
 * into IFC relations. Each test builds a RelationsRun, which sets the project up and exports the
 * spatial elements, then makes proxies by hand and fills the assembly, group, material or type
 * registries it needs. Only then does it call createFinalRelations() and read the relations back
 * from the model. The registries are global, so entries must be made after the run is constructed
 * and before that call.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "ifc/assembly_group_registries.h"
#include "ifc/creators_elements.h"
#include "ifc/creators_materials.h"
#include "ifc/creators_properties.h"
#include "ifc/creators_relationships.h"
#include "ifc/creators_resources.h"
#include "ifc/creators_types.h"
#include "ifc/global_id.h"
#include "ifc/level_registry.h"
#include "ifc/product_collector.h"
#include "ifc/snapped_geometry.h"
#include "materials/material_caches.h"
#include "placement/element_placement.h"
#include "placement/placement_matrices.h"
#include "properties/property_registries.h"
#include "run/export_state.h"
#include "src/structure/structure_run.h"

using namespace WQ_IFCEXPORT;
using WQ_IFCEXPORT::testing::modelText;
using WQ_IFCEXPORT::testing::StructureRun;

namespace {

// Two storeys (levels 1 at 0 m and 2 at 3 m), a plain level 3 between them,
// a level 4 that is no storey below them, and boxes of 1 m to export by hand
// (more elements given as JSON array members after them).
class RelationsRun : public StructureRun {
 public:
  // With storeys false, levels 1 and 2 become plain too, leaving no storey at all. moreElements
  // must start with a comma, as it is spliced in behind element 21.
  explicit RelationsRun(const std::string& moreElements = "", bool storeys = true)
      : StructureRun(modelText(std::string(R"(, "project": {"displayUnits": {"length": "meters"}},
          "parameters": [{"id": 90, "name": "OverrideElementContainer", "storage": "text"}],
          "levels": [{"id": 1, "name": "Ground", "elevation": 0, "buildingStorey": )") +
                               (storeys ? "true" : "false") + R"(},
                     {"id": 2, "name": "Upper", "elevation": 3, "buildingStorey": )" +
                               (storeys ? "true" : "false") + R"(},
                     {"id": 3, "name": "Half", "elevation": 1.5, "buildingStorey": false},
                     {"id": 4, "name": "Deep", "elevation": -6, "buildingStorey": false}],
          "views": [{"id": 50, "name": "G", "kind": "floorPlan", "level": 1},
                    {"id": 51, "name": "U", "kind": "floorPlan", "level": 2}],
          "elements": [{"id": 10, "class": "directShape", "level": 1},
                       {"id": 11, "class": "directShape", "level": 3},
                       {"id": 12, "class": "directShape", "level": 4},
                       {"id": 13, "class": "directShape", "level": 4,
                        "parameters": {"OverrideElementContainer": "Upper"}},
                       {"id": 20, "class": "assembly", "members": [10, 11]},
                       {"id": 21, "class": "group", "members": [12]})" +
                               moreElements + "]")) {
    options().m_FileVersion = 10;
    setUp();
    // Needed before products exist: the final relations fall back on the facility, which without
    // storeys is made by this phase.
    exportSpatialElements();
  }

  VkHvElementPtr element(VkHvHandle id) { return database().getObjectId(id, false).openAs<VkHvElement>(); }
  // A proxy of the element on its level (or on none), registered like an exporter does.
  VkDAIObjectId proxy(VkHvHandle id) {
    const VkHvElementPtr e = element(id);
    const ElementPlacement placement = ElementPlacement::fromElement(model(), *e);
    const VkDAIObjectId instance = createIfcBuildingElementProxy(
        model(), e.get(), getElementGuid(e.get()), getOwnerHistory(), placement.placement, {}, "");
    ProductCollector collector(true);
    collector.addProduct(e->objectId(), instance, placement.levelInfo, nullptr, true, nullptr);
    collector.close();
    return instance;
  }
  // The relations of the entity that relate the instance, through the attribute.
  VkArray<VkDAIObjectId> relating(const char* entity, const char* attribute, const VkDAIObjectId& instance) {
    VkArray<VkDAIObjectId> found;
    for (const VkDAIObjectId& relation : instances(entity)) {
      if (refs(relation, attribute).contains(instance)) found.append(relation);
    }
    return found;
  }
  // Null both when no relation holds the product and when several do, so a match with an expected
  // storey also proves that it is contained just once.
  VkDAIObjectId containerOf(const VkDAIObjectId& product) {
    const VkArray<VkDAIObjectId> found =
        relating("IfcRelContainedInSpatialStructure", "RelatedElements", product);
    return found.size() == 1 ? ref(found[0], "RelatingStructure") : VkDAIObjectId();
  }
};

// Level 3 at 1.5 m has no storey of its own and falls to the one below it, level 1 at 0 m.
// Comparing both products with level 1's storey shows this.
TEST(FinalRelations, ContainEachProductInTheStoreyOfItsLevelOnce) {
  RelationsRun run;
  const VkDAIObjectId ground = run.proxy(10), half = run.proxy(11);
  run.createFinalRelations();
  const VkLevelInfoPtr record = getLevelRegistry().findLevelInfo(run.database().getObjectId(1, false));
  EXPECT_EQ(run.containerOf(ground), record->getStoreyId());
  // The plain level's record repeats the ground storey: its own relation, the same storey.
  EXPECT_EQ(run.containerOf(half), record->getStoreyId());
  // One relation for level 1 and one for level 3; level 2 holds no product and gets none.
  EXPECT_EQ(run.instances("IfcRelContainedInSpatialStructure").size(), 2u);
  EXPECT_EQ(getLevelRegistry().getStoreyCount(), 2);
}

// Levels 1, 2 and 3 get three, two and one products, so a product filed under the wrong level
// changes at least one set.
TEST(FinalRelations, EachLevelsRelationContainsExactlyTheProductsOfThatLevel) {
  RelationsRun run(R"(, {"id": 14, "class": "directShape", "level": 1},
                       {"id": 15, "class": "directShape", "level": 1},
                       {"id": 16, "class": "directShape", "level": 2},
                       {"id": 17, "class": "directShape", "level": 2})");
  using Products = std::set<VkDAIObjectId>;
  const Products ground = {run.proxy(10), run.proxy(14), run.proxy(15)};
  const Products upper = {run.proxy(16), run.proxy(17)};
  const Products half = {run.proxy(11)};
  run.createFinalRelations();
  const auto storeyOf = [&](VkHvHandle level) {
    return getLevelRegistry().findLevelInfo(run.database().getObjectId(level, false))->getStoreyId();
  };
  // The plain level between the storeys keeps a relation of its own into the ground storey.
  std::map<Products, VkDAIObjectId> written;
  // Keyed by the set of products, so neither the order of the relations nor that of their elements
  // matters.
  for (const VkDAIObjectId& relation : run.instances("IfcRelContainedInSpatialStructure")) {
    const VkArray<VkDAIObjectId> elements = run.refs(relation, "RelatedElements");
    written[Products(elements.begin(), elements.end())] = run.ref(relation, "RelatingStructure");
  }
  const std::map<Products, VkDAIObjectId> expected = {
      {ground, storeyOf(1)}, {half, storeyOf(1)}, {upper, storeyOf(2)}};
  EXPECT_EQ(written, expected);
  // Two relations with equal products would share one key in the map, so the count is checked on
  // its own.
  EXPECT_EQ(run.instances("IfcRelContainedInSpatialStructure").size(), 3u);
}

// Elements 12 and 13 lie on level 4 at -6 m, below the first storey, so no storey takes them. Both
// end up in the facility, but their placements differ: 12 hangs from the facility, 13 stays on the
// storey its parameter names.
TEST(FinalRelations, ProductsWithoutStoreyGoToTheFacilityAndKeepTheirPlacement) {
  RelationsRun run;
  const VkDAIObjectId deep = run.proxy(12), overridden = run.proxy(13);
  const VkDAIObjectId deepPlacement = run.ref(deep, "ObjectPlacement");
  // Remembered before the call, to show that the offset object is kept when the placement's parent
  // is set.
  const VkDAIObjectId relative = run.ref(deepPlacement, "RelativePlacement");
  run.createFinalRelations();
  EXPECT_EQ(run.containerOf(deep), getFacilityInstance());
  EXPECT_EQ(run.ref(deepPlacement, "PlacementRelTo"), run.ref(getFacilityInstance(), "ObjectPlacement"));
  EXPECT_EQ(run.ref(deepPlacement, "RelativePlacement"), relative);
  // Named into a storey but exported without one, it is still contained.
  EXPECT_EQ(run.containerOf(overridden), getFacilityInstance());
  const VkLevelInfoPtr upper = getLevelRegistry().findLevelInfo(run.database().getObjectId(2, false));
  EXPECT_EQ(run.ref(run.ref(overridden, "ObjectPlacement"), "PlacementRelTo"), upper->getStoreyPlacement());
}

// Level 1 is plain here, so element 10, which lies in a storey in the other tests, has only the
// facility to go to.
TEST(FinalRelations, WithoutSiteOrFacilityAFacilityTakesTheProducts) {
  RelationsRun run("", false);
  EXPECT_FALSE(getFacilityInstance().isNull());  // made by the spatial phase, without storeys
  const VkDAIObjectId product = run.proxy(10);
  run.createFinalRelations();
  EXPECT_EQ(run.containerOf(product), getFacilityInstance());
  EXPECT_EQ(getLevelRegistry().getStoreyCount(), 0);
  EXPECT_TRUE(run.instances("IfcBuildingStorey").isEmpty());
}

// Parts move from their storeys to the assembly: one aggregation lists them, and no containment
// relation may name them as well, since the assembly already gives them their place in the tree.
TEST(FinalRelations, AssemblyPartsAreAggregatedAndReplacedNotContained) {
  RelationsRun run;
  const VkDAIObjectId first = run.proxy(10), second = run.proxy(11);
  const VkDAIObjectId assembly = run.proxy(20);
  getAssemblyRegistry().setAssemblyInstance(run.database().getObjectId(20, false), assembly);
  // The assembly stands among its own parts here; the aggregation checked below lists only the
  // other two, as an object cannot be part of itself.
  getAssemblyRegistry().addPartInstances(run.database().getObjectId(20, false), {first, second, assembly});
  // Taken before the placement gets a new parent. The product must not move in space, so its
  // offset has to make up for the difference between the storey and the assembly.
  const VkGeMatrix3d before = getComputedPlacementMatrix(run.ref(second, "ObjectPlacement"));
  run.createFinalRelations();
  const VkArray<VkDAIObjectId> aggregations = run.relating("IfcRelAggregates", "RelatedObjects", first);
  ASSERT_EQ(aggregations.size(), 1u);
  EXPECT_EQ(run.ref(aggregations[0], "RelatingObject"), assembly);
  EXPECT_EQ(run.refs(aggregations[0], "RelatedObjects"), VkArray<VkDAIObjectId>({first, second}));
  EXPECT_TRUE(run.containerOf(first).isNull());
  EXPECT_EQ(run.ref(run.ref(second, "ObjectPlacement"), "PlacementRelTo"),
            run.ref(assembly, "ObjectPlacement"));
  EXPECT_TRUE(getComputedPlacementMatrix(run.ref(second, "ObjectPlacement")).isEqualTo(before));
}

// A group whose only member is itself counts as empty. Removing it must leave no reference behind,
// so the test sets up relations that could still name it: properties for it alone, properties
// shared with a product, and a classification.
TEST(FinalRelations, AGroupWithoutMembersIsRemovedWithTheRelationsThatNamedIt) {
  RelationsRun run;
  const VkDAIObjectId group =
      createIfcGroup(run.model(), generateGuid(), getOwnerHistory(), L"G", VkString(), VkString());
  const VkDAIObjectId other = run.proxy(10);
  const VkHvObjectId groupId = run.database().getObjectId(21, false);
  getGroupRegistry().setGroupInstance(groupId, group);
  getGroupRegistry().addMemberInstances(groupId, {group});
  EntityTypeInfo groupType;
  groupType.setFromClassName(run.model(), "IfcGroup", "");
  getGroupRegistry().setGroupEntityType(groupId, groupType);
  const VkDAIObjectId properties =
      createIfcPropertySet(run.model(), generateGuid(), getOwnerHistory(), L"P", VkString(),
                           {createIfcPropertySingleValue(run.model(), L"A", L"", VkRxValue(), {})});
  const VkDAIObjectId alone = createIfcRelDefinesByProperties(run.model(), generateGuid(), getOwnerHistory(),
                                                              VkString(), VkString(), {group}, properties);
  const VkDAIObjectId shared = createIfcRelDefinesByProperties(
      run.model(), generateGuid(), getOwnerHistory(), VkString(), VkString(), {group, other}, properties);
  const VkDAIObjectId reference =
      createIfcClassificationReference(run.model(), L"", L"X1", L"X", L"", VkDAIObjectId());
  // Left pending, so the final step has to drop it once its only object is gone.
  getClassificationManager().getPendingAssociations()[reference] = {{group}, L"X", generateGuid()};
  run.createFinalRelations();
  EXPECT_TRUE(run.instances("IfcGroup").isEmpty());
  EXPECT_TRUE(run.open(alone) == nullptr);
  EXPECT_EQ(run.refs(shared, "RelatedObjects"), VkArray<VkDAIObjectId>({other}));
  EXPECT_TRUE(run.instances("IfcRelAssociatesClassification").isEmpty());
  EXPECT_TRUE(getGroupRegistry().find(groupId)->getInstance().isNull());
}

// Both relations name the same product, so an id derived from the product alone would occur twice,
// while a GlobalId must be unique within the file.
TEST(FinalRelations, OneElementOfTwoMaterialsGetsTwoAssociationsOfTwoGlobalIds) {
  RelationsRun run;
  const VkDAIObjectId product = run.proxy(10);
  const VkDAIObjectId brick = createIfcMaterial(run.model(), L"Brick", L"", L"");
  const VkDAIObjectId plaster = createIfcMaterial(run.model(), L"Plaster", L"", L"");
  getMaterialAssociations()[brick].insert(product);
  getMaterialAssociations()[plaster].insert(product);
  run.createFinalRelations();
  const VkArray<VkDAIObjectId> associations = run.instances("IfcRelAssociatesMaterial");
  ASSERT_EQ(associations.size(), 2u);
  EXPECT_NE(run.text(associations[0], "GlobalId"), run.text(associations[1], "GlobalId"));
}

// The map goes from the type to its occurrences. The first entry uses a product as the type and
// fails; the second is valid and must still be written.
TEST(FinalRelations, AFailingTypeRelationIsReportedForEachOccurrenceAndTheOthersAreWritten) {
  RelationsRun run;
  const VkDAIObjectId first = run.proxy(10), second = run.proxy(11);
  const VkDAIObjectId type = createIfcWallType(run.model(), nullptr, {}, {}, L"");
  getTypeAssociations()[first].insert(second);  // a product is no type object
  getTypeAssociations()[type].insert(first);
  run.createFinalRelations();
  EXPECT_NE(run.printed().find(L"\nWQ_IfcExport Error type relating ifcbuildingelementproxy with "
                               L"ifcbuildingelementproxy : "),
            std::wstring::npos)
      << VkString(run.printed()).toUtf8();
  ASSERT_EQ(run.instances("IfcRelDefinesByType").size(), 1u);
  EXPECT_EQ(run.ref(run.instances("IfcRelDefinesByType")[0], "RelatingType"), type);
}

// Compares the GlobalIds of two identical runs: ids drawn at random would differ, so these must
// follow from the content.
TEST(FinalRelations, TheSpatialAggregationIsStableFromRunToRun) {
  std::string first, second;
  for (std::string* ids : {&first, &second}) {
    RelationsRun run;
    run.proxy(10);
    run.createFinalRelations();
    for (const VkDAIObjectId& relation : run.instances("IfcRelAggregates"))
      *ids += run.text(relation, "GlobalId");
    for (const VkDAIObjectId& relation : run.instances("IfcRelContainedInSpatialStructure"))
      *ids += run.text(relation, "GlobalId");
  }
  EXPECT_EQ(first, second);
  // Two empty texts would be equal as well, so this shows that relations were found.
  EXPECT_FALSE(first.empty());
}

}  // namespace
