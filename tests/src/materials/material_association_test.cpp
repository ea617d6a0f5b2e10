/*
 * Checks how products are tied to materials, from the association calls through the caches they
 * fill to the relations written at the end. A product with one material is recorded in the
 * association map. One with several goes to the usage key cache as an IfcMaterialList at version
 * 3, or to the instance cache as an IfcMaterialConstituentSet at versions 10 and 11. The caches
 * are reached through free functions and not through the run, so a run has to exist before they
 * are filled, and the exact counts rely on a new run starting with them empty.
 * IfcRelAssociatesMaterial instances are looked at after createFinalRelations() has turned the
 * caches into relations.
 */
#include <gtest/gtest.h>

#include "exporters/element_materials.h"
#include "ifc/category_state.h"
#include "ifc/creators_elements.h"
#include "ifc/creators_geometry.h"
#include "ifc/creators_representation.h"
#include "ifc/creators_types.h"
#include "ifc/element_instance_registry.h"
#include "ifc/global_id.h"
#include "materials/material_association.h"
#include "materials/material_caches.h"
#include "materials/material_definitions.h"
#include "representation/representation_materials.h"
#include "run/export_state.h"
#include "src/materials/materials_run.h"

using namespace WQ_IFCEXPORT;
using namespace WQ_IFCEXPORT::testing;

namespace {

// Adds to MaterialsRun the products, representation maps and styled items that association by
// geometry needs.
class AssociationRun : public MaterialsRun {
 public:
  explicit AssociationRun(int fileVersion) : MaterialsRun(fileVersion) {}

  // Exporting the same id again returns the same instance, so tests can call this for an expected
  // value after the code under test has exported the material.
  VkDAIObjectId material(VkHvHandle handle) { return exportMaterial(model(), id(handle)); }
  // A point stands in for real geometry. Each call has to give an item of its own, because the
  // tests count items.
  VkDAIObjectId item() { return createIfcCartesianPoint(model(), {0.0, 0.0, 0.0}); }
  // A proxy of the element whose one representation has that identifier and type.
  VkDAIObjectId productWithBody(VkHvHandle handle, const VkString& identifier, const VkString& type) {
    // The context is looked up as "Body" whatever the identifier argument is, so a test can vary
    // the identifier's spelling and nothing else.
    const VkDAIObjectId representation =
        createIfcShapeRepresentation(model(), findNamedInstance(L"Body"), identifier, type, {item()});
    const VkDAIObjectId shape = createIfcProductDefinitionShape(model(), L"", L"", {representation});
    const VkHvElementPtr e = element(handle);
    const VkDAIObjectId product = createIfcBuildingElementProxy(
        model(), e.get(), getElementGuid(e.get()), getOwnerHistory(), VkDAIObjectId(), shape, "");
    // Records the product under the id of its element, as an exported element would be.
    // productWithMappedBody() leaves this step out.
    getExportedElementRegistry().set(e->objectId(), product, nullptr);
    return product;
  }
  // A representation map of a "Body" representation of that identifier and type.
  VkDAIObjectId bodyMap(const VkString& identifier, const VkString& type) {
    const VkDAIObjectId mapped =
        createIfcShapeRepresentation(model(), findNamedInstance(L"Body"), identifier, type, {item()});
    const VkDAIObjectId origin =
        createIfcAxis2Placement3D(model(), createIfcCartesianPoint(model(), {0.0, 0.0, 0.0}), {}, {});
    return createIfcRepresentationMap(model(), origin, mapped);
  }
  // A proxy whose body maps a representation of that type.
  VkDAIObjectId productWithMappedBody(VkHvHandle handle, const VkString& mappedType) {
    // Two representations are nested here: the outer one has the type "MappedRepresentation", and
    // the inner one, reached through the map, has the type passed in. A test can thus tell which
    // of the two was read.
    const VkDAIObjectId mappedItem =
        createIfcMappedItem(model(), bodyMap(L"Body", mappedType), getIdentityTransformOperator(*model()));
    const VkDAIObjectId representation = createIfcShapeRepresentation(
        model(), findNamedInstance(L"Body"), L"Body", L"MappedRepresentation", {mappedItem});
    const VkDAIObjectId shape = createIfcProductDefinitionShape(model(), L"", L"", {representation});
    const VkHvElementPtr e = element(handle);
    return createIfcBuildingElementProxy(model(), e.get(), getElementGuid(e.get()), getOwnerHistory(),
                                         VkDAIObjectId(), shape, "");
  }
  // Every entry gets a fresh item, so two entries with equal name and material stay two elements
  // of the set: {Brick, Brick} gives two triples, not one.
  std::set<StyledItemEntry> items(std::initializer_list<std::pair<const wchar_t*, VkHvHandle>> entries) {
    std::set<StyledItemEntry> triples;
    for (const auto& [name, handle] : entries) triples.emplace(VkString(name), id(handle), item());
    return triples;
  }
};

// Gives null when the material has no entry. Otherwise the pointer leads into the map itself and
// holds no longer than that entry does.
const std::pmr::set<VkDAIObjectId>* relatedTo(const MaterialAssociationMap& map,
                                              const VkDAIObjectId& material) {
  const auto found = map.find(material);
  return found == map.end() ? nullptr : &found->second;
}

}  // namespace

TEST(MaterialAssociation, OneEntryPerMaterialWithEveryProductOnce) {
  AssociationRun run(10);
  const VkDAIObjectId wall = run.product(kWall), floor = run.product(kFloor);
  associateMaterialById(run.model(), wall, run.id(kBrick));
  // Repeating the call must not list the wall twice, since the products of a material form a set.
  associateMaterialById(run.model(), wall, run.id(kBrick));
  associateMaterialById(run.model(), floor, run.id(kBrick));
  // A null material id is accepted and adds nothing to the floor.
  associateMaterialById(run.model(), floor, VkHvObjectId());
  // With either side null the call reports false and records nothing.
  EXPECT_FALSE(associateMaterialInstance(floor, VkDAIObjectId()));
  EXPECT_FALSE(associateMaterialInstance(VkDAIObjectId(), run.material(kPlaster)));
  // Brick is the one entry. Plaster was exported for the refused call above, which shows that
  // exporting a material does not associate it.
  ASSERT_EQ(getMaterialAssociations().size(), 1u);
  EXPECT_EQ(*relatedTo(getMaterialAssociations(), run.material(kBrick)),
            (std::pmr::set<VkDAIObjectId>{wall, floor}));
}

TEST(MaterialAssociation, OneMaterialItselfSeveralAListBeforeIfc4AndAConstituentSetAfter) {
  for (const int fileVersion : {3, 10, 11}) {
    AssociationRun run(fileVersion);
    const VkDAIObjectId wall = run.product(kWall), floor = run.product(kFloor), shape = run.product(kShape);
    associateMaterials(run.model(), wall, {run.id(kBrick)});
    // Plaster is given twice, so three ids come down to two distinct materials and the floor gets
    // a list or set of two.
    associateDistinctMaterials(run.model(), floor, {run.id(kPlaster), run.id(kBrick), run.id(kPlaster)});
    // One distinct material is associated as itself too; none gives nothing.
    associateDistinctMaterials(run.model(), shape, {run.id(kBrick)});
    associateDistinctMaterials(run.model(), shape, {});
    EXPECT_EQ(*relatedTo(getMaterialAssociations(), run.material(kBrick)),
              (std::pmr::set<VkDAIObjectId>{wall, shape}));
    // The floor's materials must not show up here one by one; the Brick entry shared by the wall
    // and the shape is the whole map.
    EXPECT_EQ(getMaterialAssociations().size(), 1u) << fileVersion;
    if (fileVersion == 3) {
      ASSERT_EQ(getMaterialUsageKeyCache().usages().size(), 1u);
      const auto& [list, related] = *getMaterialUsageKeyCache().usages().begin();
      EXPECT_EQ(run.entityName(list), "IfcMaterialList");
      // The list holds Brick before Plaster although Plaster was passed first, so the order of the
      // arguments is not kept.
      EXPECT_EQ(run.refs(list, "Materials"),
                (VkArray<VkDAIObjectId>{run.material(kBrick), run.material(kPlaster)}));
      EXPECT_EQ(related, (std::pmr::set<VkDAIObjectId>{floor}));
      // The usage key cache and the instance cache exclude each other: a version fills one and
      // leaves the other empty.
      EXPECT_TRUE(getMaterialInstanceCache().entries().empty());
    } else {
      ASSERT_EQ(getMaterialInstanceCache().entries().size(), 1u) << fileVersion;
      const auto& [set, related] = *getMaterialInstanceCache().entries().begin();
      EXPECT_EQ(run.entityName(set), "IfcMaterialConstituentSet");
      EXPECT_EQ(run.refs(set, "MaterialConstituents").size(), 2u);
      EXPECT_EQ(related, (std::pmr::set<VkDAIObjectId>{floor}));
      EXPECT_TRUE(getMaterialUsageKeyCache().usages().empty());
      // The set can also be looked up by the id of the element, not just by the product that was
      // passed in.
      EXPECT_EQ(getMaterialInstanceCache().findElementMaterialSet(run.id(kFloor)), set);
    }
  }
}

TEST(MaterialAssociation, ItemsOfOneMaterialListItTwiceBeforeIfc4AndLinkItAfter) {
  {
    // The block ends this run before the second one is made, as both work on the same shared
    // caches.
    AssociationRun run(3);
    const VkDAIObjectId wall = run.product(kWall);
    associateRepresentationMaterials(run.model(), run.element(kWall).get(), wall,
                                     run.items({{L"Brick", kBrick}, {L"Brick", kBrick}}));
    ASSERT_EQ(getMaterialUsageKeyCache().usages().size(), 1u);
    const VkDAIObjectId list = getMaterialUsageKeyCache().usages().begin()->first;
    // One list entry per item, so two Brick items give Brick twice. associateDistinctMaterials()
    // would have reduced them to a single material.
    EXPECT_EQ(run.refs(list, "Materials"),
              (VkArray<VkDAIObjectId>{run.material(kBrick), run.material(kBrick)}));
  }
  AssociationRun run(10);
  const VkDAIObjectId wall = run.product(kWall);
  associateRepresentationMaterials(run.model(), run.element(kWall).get(), wall,
                                   run.items({{L"Brick", kBrick}, {L"Brick", kBrick}}));
  // From IFC4 on the two items come down to one material, which is linked directly. With nothing
  // to tell apart there is no constituent set and no shape aspect.
  EXPECT_EQ(*relatedTo(getMaterialAssociations(), run.material(kBrick)),
            (std::pmr::set<VkDAIObjectId>{wall}));
  EXPECT_TRUE(run.instances("IfcShapeAspect").isEmpty());
}

TEST(MaterialAssociation, ItemsOfTwoMaterialsBecomeConstituentsWithShapeAspectsOfTheirItems) {
  for (const int fileVersion : {10, 11}) {
    AssociationRun run(fileVersion);
    const VkDAIObjectId wall = run.productWithBody(kWall, L"Body", L"SweptSolid");
    // Three items of two materials: one Plaster and two Brick. They should give two constituents
    // and two aspects, the Brick aspect holding two items.
    associateRepresentationMaterials(
        run.model(), run.element(kWall).get(), wall,
        run.items({{L"Plaster", kPlaster}, {L"Brick", kBrick}, {L"Brick", kBrick}}));
    // A product with several materials is recorded with its constituent set, so the map for single
    // materials stays empty.
    EXPECT_TRUE(getMaterialAssociations().empty());
    ASSERT_EQ(getMaterialInstanceCache().entries().size(), 1u);
    const VkDAIObjectId set = getMaterialInstanceCache().entries().begin()->first;
    const VkArray<VkDAIObjectId> constituents = run.refs(set, "MaterialConstituents");
    ASSERT_EQ(constituents.size(), 2u);
    // Brick comes first although Plaster was listed first, because the entries pass through an
    // ordered set. The indexes used below depend on that order.
    EXPECT_EQ(run.text(constituents[0], "Name"), "Brick");
    EXPECT_EQ(run.text(constituents[1], "Name"), "Plaster");
    const VkArray<VkDAIObjectId> aspects = run.instances("IfcShapeAspect");
    ASSERT_EQ(aspects.size(), 2u) << fileVersion;
    EXPECT_EQ(run.text(aspects[0], "Name"), "Brick");
    // The aspect refers to the product's own definition shape, which is why the wall needed a real
    // body in this test.
    EXPECT_EQ(run.ref(aspects[0], "PartOfProductDefinitionShape"), run.ref(wall, "Representation"));
    const VkDAIObjectId representation = run.refs(aspects[0], "ShapeRepresentations")[0];
    EXPECT_EQ(run.text(representation, "RepresentationIdentifier"), "Body");
    // The type is taken over from the body of the product, not derived from the point items.
    EXPECT_EQ(run.text(representation, "RepresentationType"), "SweptSolid");
    EXPECT_EQ(run.refs(representation, "Items").size(), 2u);
  }
}

TEST(MaterialAssociation, AProductBodyIsFoundOnlyUnderItsExactIdentifier) {
  AssociationRun run(10);
  // The lower-case identifier is the one thing that differs from a body that would be found.
  const VkDAIObjectId wall = run.productWithBody(kWall, L"body", L"SweptSolid");
  associateRepresentationMaterials(run.model(), run.element(kWall).get(), wall,
                                   run.items({{L"Plaster", kPlaster}, {L"Brick", kBrick}}));
  // Without a body there is no representation type, and a shape representation needs one.
  EXPECT_TRUE(run.instances("IfcShapeAspect").isEmpty());
  // The constituent set does not depend on the body, so it is still made when the aspects are not.
  EXPECT_EQ(getMaterialInstanceCache().entries().size(), 1u);
}

TEST(MaterialAssociation, AMappedBodyTakesItsMappedTypeAndATypeFindsItsBodyMapInAnyCase) {
  AssociationRun run(10);
  const VkDAIObjectId mapped = run.productWithMappedBody(kWall, L"Brep");
  // A type has no product definition shape, only representation maps. Its map is given a
  // lower-case "body" here, which a type accepts and a product does not.
  const VkDAIObjectId type = createIfcWallType(run.model(), run.element(kPlasterBrickPlaster).get(), {},
                                               {run.bodyMap(L"body", L"SweptSolid")}, L"");
  // The order fixes the indexes below: two materials for each of two targets make four aspects, 0
  // and 1 for the mapped product, 2 and 3 for the type.
  for (const VkDAIObjectId& related : {mapped, type}) {
    associateRepresentationMaterials(run.model(), run.element(kWall).get(), related,
                                     run.items({{L"Plaster", kPlaster}, {L"Brick", kBrick}}));
  }
  const VkArray<VkDAIObjectId> aspects = run.instances("IfcShapeAspect");
  ASSERT_EQ(aspects.size(), 4u);
  const auto typeOf = [&](const VkDAIObjectId& aspect) {
    return run.text(run.refs(aspect, "ShapeRepresentations")[0], "RepresentationType");
  };
  EXPECT_EQ(run.ref(aspects[0], "PartOfProductDefinitionShape"), run.ref(mapped, "Representation"));
  // "Brep" belongs to the inner representation; reading the outer one would give
  // "MappedRepresentation".
  EXPECT_EQ(typeOf(aspects[0]), "Brep");
  // For a type the aspect refers to the representation map in place of a definition shape.
  EXPECT_EQ(run.ref(aspects[2], "PartOfProductDefinitionShape"), run.refs(type, "RepresentationMaps")[0]);
  EXPECT_EQ(typeOf(aspects[2]), "SweptSolid");
}

TEST(MaterialAssociation, ElementMaterialsOfItemsElseOfGeometryElseOfTheTypeRecord) {
  AssociationRun run(10);
  const VkHvElementPtr shape = run.element(kShape), wall = run.element(kWall);
  const PlacedNode shapeNode{VkHvGNodePtr(shape->getGeometry(VkHvGeometryOptions()).get()), VkGeMatrix3d()};
  const PlacedNode wallNode{VkHvGNodePtr(wall->getGeometry(VkHvGeometryOptions()).get()), VkGeMatrix3d()};
  // One record is passed to all three calls below, so their order matters: the first fills it, the
  // second reads from it, and the third must leave it unchanged.
  TypeObjectRecord type;
  const VkDAIObjectId first = run.product(kShape), second = run.product(kWall);
  // The export record is empty, so the materials come from the geometry of the shape, which has
  // Brick, and are stored in the type record.
  exportElementMaterials(run.model(), ElementExportRecord(), shape.get(), shape.get(), shapeNode, first,
                         type);
  EXPECT_EQ(type.getIds(), (VkArray<VkHvObjectId>{run.id(kBrick)}));
  // A geometry without material takes what the type's first instance had.
  exportElementMaterials(run.model(), ElementExportRecord(), wall.get(), wall.get(), wallNode, second, type);
  EXPECT_EQ(*relatedTo(getMaterialAssociations(), run.material(kBrick)),
            (std::pmr::set<VkDAIObjectId>{first, second}));
  // Items of the body take precedence, and the type keeps its first materials.
  ElementExportRecord record;
  // Plaster on the styled items competes with Brick in the geometry of the same shape. The third
  // product must get Plaster alone.
  record.styledItems() = run.items({{L"Plaster", kPlaster}});
  const VkDAIObjectId third = run.product(kFloor);
  exportElementMaterials(run.model(), record, shape.get(), shape.get(), shapeNode, third, type);
  EXPECT_EQ(*relatedTo(getMaterialAssociations(), run.material(kPlaster)),
            (std::pmr::set<VkDAIObjectId>{third}));
  EXPECT_EQ(type.getIds(), (VkArray<VkHvObjectId>{run.id(kBrick)}));
}

TEST(MaterialAssociation, TheFinalRelationsWriteOneRelationPerMaterialDefinition) {
  AssociationRun run(3);
  run.exportSpatialElements();
  const VkDAIObjectId wall = run.product(kWall), floor = run.product(kFloor), shape = run.product(kShape);
  associateMaterialById(run.model(), wall, run.id(kBrick));
  associateMaterialById(run.model(), floor, run.id(kBrick));
  // Two materials at version 3 make a list, a definition of its own beside the plain Brick that
  // the wall and floor share.
  associateMaterials(run.model(), shape, {run.id(kBrick), run.id(kPlaster)});
  // Up to here the associations exist in the caches; this call writes them as relations.
  run.createFinalRelations();
  const VkArray<VkDAIObjectId> relations = run.instances("IfcRelAssociatesMaterial");
  // Three products but two material definitions, hence two relations.
  ASSERT_EQ(relations.size(), 2u);
  std::map<std::string, std::set<VkDAIObjectId>> byMaterial;
  for (const VkDAIObjectId& relation : relations) {
    const VkArray<VkDAIObjectId> related = run.refs(relation, "RelatedObjects");
    // Grouping by entity name is enough to tell the relations apart, since one points to a
    // material and the other to a list. It also keeps the test independent of the order in which
    // they were written.
    byMaterial[run.entityName(run.ref(relation, "RelatingMaterial"))].insert(related.begin(), related.end());
  }
  EXPECT_EQ(byMaterial["IfcMaterial"], (std::set<VkDAIObjectId>{wall, floor}));
  EXPECT_EQ(byMaterial["IfcMaterialList"], (std::set<VkDAIObjectId>{shape}));
}
