// Bounding boxes, the shape representation factories, the swept-body test,
// product definition shapes, shape aspects and the view of a representation.

#include <gtest/gtest.h>

#include "geometry/extrusion_creation_data.h"
#include "hv/vk_hv_category_elem.h"
#include "hv/vk_hv_gstyle.h"
#include "ifc/creators_representation.h"
#include "kernel/vk_error.h"
#include "representation/body_representations.h"
#include "representation/bounding_box_representation.h"
#include "representation/product_definition_shapes.h"
#include "representation/shape_representation.h"
#include "representation/swept_solid_body.h"
#include "run/export_state.h"
#include "selection/category_class_table.h"
#include "src/geometry/extrusion_shapes.h"
#include "src/representation/body_test_run.h"
#include "src/representation/solid_shapes.h"

namespace WQ_IFCEXPORT::testing {
namespace {

using Names = std::vector<std::string>;

VkDAIObjectId bodyOf(BodyTestRun& run, VkHvGNode* node) {
  return createBodyRepresentation(run.model(), nullptr, VkHvObjectId(), {placed(node)},
                                  BodyExportOptions(true, 0), nullptr, nullptr, VkString())
      .getRepresentationId();
}

VkDAIObjectId itemOf(BodyTestRun& run, const VkDAIObjectId& representation) {
  return run.ifc().refs(representation, VkIfc::kItems)[0];
}

TEST(BoundingBox, MadeOnlyWhenTheRunAsksForIt) {
  struct Case {
    int fileVersion;
    bool option, made;
  };
  for (const Case& c : {Case{8, false, false}, Case{8, true, true}, Case{7, false, true}}) {
    BodyTestRun run(c.fileVersion);
    run.setExportBoundBox(c.option);
    const VkHvGeometryPtr box = boxSolid(VkGePoint3d(), 1, 2, 3);
    const unsigned before = run.ifc().instanceCount();
    const VkDAIObjectId representation = createBoundingBoxRepresentation(run.model(), box, VkGeMatrix3d());
    EXPECT_EQ(!representation.isNull(), c.made) << c.fileVersion;
    if (!c.made) {
      EXPECT_EQ(run.ifc().instanceCount(), before);
      continue;
    }
    EXPECT_EQ(run.identifier(representation), "Box");
    EXPECT_EQ(run.type(representation), "BoundingBox");
    EXPECT_EQ(run.itemEntities(representation), Names{"IfcBoundingBox"});
  }
}

// The node's transform acts first, then the caller's, then the frame of the
// transform stack; the result is the box of the moved boxes.
TEST(BoundingBox, MeasuresAfterTheNodeTransformThenTheExtraTransform) {
  BodyTestRun run(8);
  run.setExportBoundBox(true);
  const VkHvGeometryPtr box = boxSolid(VkGePoint3d(), 1, 1, 1);
  VkGeMatrix3d quarterTurn;
  quarterTurn.setToRotation(M_PI / 2, VkGeVector3d::kZAxis);
  const VkDAIObjectId representation = createBoundingBoxRepresentationForList(
      run.model(), {placed(box.get(), translation(10, 0, 0))}, quarterTurn);
  const VkDAIObjectId boundingBox = itemOf(run, representation);
  const VkArray<double> corner = run.coordinates(run.ifc().ref(boundingBox, VkIfc::kCorner));
  EXPECT_NEAR(corner[0], -1, 1e-9);
  EXPECT_NEAR(corner[1], 10, 1e-9);
  EXPECT_NEAR(run.ifc().real(boundingBox, VkIfc::kXDim), 1, 1e-9);
}

// Geometry flat along an axis, or without solids and meshes, has no box:
// an IfcBoundingBox has positive sizes only.
TEST(BoundingBox, NoBoxForFlatOrUnmeasurableGeometry) {
  BodyTestRun run(8);
  run.setExportBoundBox(true);
  const auto flat = triangleMesh();
  EXPECT_TRUE(
      createBoundingBoxRepresentationForList(run.model(), {placed(flat.get())}, VkGeMatrix3d()).isNull());
  const auto line = lineNode(VkGePoint3d(), VkGePoint3d(1, 1, 1));
  EXPECT_TRUE(
      createBoundingBoxRepresentationForList(run.model(), {placed(line.get())}, VkGeMatrix3d()).isNull());
  EXPECT_TRUE(createBoundingBoxRepresentation(run.model(), nullptr, VkGeMatrix3d()).isNull());
}

// A representation that receives items of its own kind keeps its type, even
// when the caller names another; items of another kind give it the type
// that describes them all, as the schema of the file has it.
TEST(ShapeRepresentationFactories, ExtendingARepresentationGivesItATypeOfAllItsItems) {
  struct Case {
    const char* name;
    int fileVersion;
    bool heldIsMesh, addedIsMesh;  // else a box, an extrusion
    const wchar_t* addedType;
    const char* heldEntity;
    const char* addedEntity;
    const char* type;
  };
  const Case cases[] = {
      {"extrusions named otherwise", 8, false, false, L"Tessellation", "IfcExtrudedAreaSolid",
       "IfcExtrudedAreaSolid", "SweptSolid"},
      {"solid and face set", 8, false, true, L"Tessellation", "IfcExtrudedAreaSolid", "IfcPolygonalFaceSet",
       "SurfaceOrSolidModel"},
      {"face set and solid", 8, true, false, L"SweptSolid", "IfcPolygonalFaceSet", "IfcExtrudedAreaSolid",
       "SurfaceOrSolidModel"},
      {"extrusion and faceted brep", 4, false, true, L"Brep", "IfcExtrudedAreaSolid", "IfcFacetedBrep",
       "SolidModel"},
      {"faceted brep and extrusion", 4, true, false, L"SweptSolid", "IfcFacetedBrep", "IfcExtrudedAreaSolid",
       "SolidModel"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BodyTestRun run(c.fileVersion);
    const auto body = [&](bool mesh, double x) {
      return mesh ? bodyOf(run, tetrahedronSolid().get())
                  : bodyOf(run, boxSolid(VkGePoint3d(x, 0, 0), 1, 1, 1).get());
    };
    const VkDAIObjectId held = body(c.heldIsMesh, 0);
    const VkDAIObjectId added = itemOf(run, body(c.addedIsMesh, 2));
    const std::string heldType = run.type(held);
    EXPECT_EQ(makeOrExtendShapeRepresentation(run.model(), nullptr, {}, run.ifc().context(), L"Body",
                                              c.addedType, {added}, held),
              held);
    EXPECT_EQ(run.itemEntities(held), (Names{c.heldEntity, c.addedEntity})) << "held as " << heldType;
    EXPECT_EQ(run.type(held), c.type);
    EXPECT_EQ(run.identifier(held), "Body");
  }
}

TEST(ShapeRepresentationFactories, SurfaceModelIdentifierBySchema) {
  struct Case {
    int fileVersion;
    bool alternative;
    const char* identifier;
  };
  for (const Case& c :
       {Case{4, true, "Facetation"}, Case{5, true, "Mesh"}, Case{4, false, "Body"}, Case{8, true, "Body"}}) {
    BodyTestRun run(c.fileVersion);
    const VkDAIObjectId item = itemOf(run, bodyOf(run, boxSolid(VkGePoint3d(), 1, 1, 1).get()));
    const VkDAIObjectId representation = createSurfaceModelRepresentation(
        run.model(), nullptr, {}, run.ifc().context(), {item}, c.alternative);
    EXPECT_EQ(run.identifier(representation), c.identifier) << c.fileVersion << " " << c.alternative;
    EXPECT_EQ(run.type(representation), "SurfaceModel");
  }
}

// The first "Body" representation of a kind that is not swept decides
// false; one holding any item that is no standard sweep lets the next one
// decide.
TEST(SweptSolidBody, TheBodyRepresentationsDecideInOrder) {
  BodyTestRun run(8);
  const VkDAIObjectId extrusion = itemOf(run, bodyOf(run, boxSolid(VkGePoint3d(), 1, 1, 1).get()));
  const VkDAIObjectId faceted = itemOf(run, bodyOf(run, tetrahedronSolid().get()));
  const VkDAIObjectId context = run.ifc().context();
  const auto representation = [&](const wchar_t* identifier, const wchar_t* type, const ItemList& items) {
    return makeShapeRepresentation(run.model(), nullptr, {}, context, identifier, type, items);
  };
  const VkDAI::Entity* wall = run.model()->getEntityDefinition("IfcWall");
  struct Case {
    const char* name;
    VkArray<VkDAIObjectId> representations;
    bool swept;
  };
  const Case cases[] = {
      {"none", {}, false},
      {"swept", {representation(L"Body", L"SweptSolid", {extrusion})}, true},
      {"brep first",
       {representation(L"Body", L"Brep", {faceted}), representation(L"Body", L"SweptSolid", {extrusion})},
       false},
      {"mixed then swept",
       {representation(L"Body", L"SweptSolid", {extrusion, faceted}),
        representation(L"body", L"SweptSolid", {extrusion})},
       true},
      {"axis only", {representation(L"Axis", L"SweptSolid", {extrusion})}, false},
      {"tessellation outside the reference view",
       {representation(L"Body", L"Tessellation", {extrusion})},
       false},
  };
  for (const Case& c : cases) EXPECT_EQ(hasSweptSolidBody(wall, c.representations), c.swept) << c.name;
  EXPECT_THROW(hasSweptSolidBody(wall, {extrusion}), VkError);
}

// An instance of the entity with the instance references given, written
// as the item kinds of other subsystems would be.
VkDAIObjectId rawItem(BodyTestRun& run, const char* entity,
                      std::initializer_list<std::pair<VkIfc::AttributeId, VkDAIObjectId>> references = {}) {
  const VkDAIObjectId id = run.model()->appendEntityInstance(run.model()->createEntityInstance(entity));
  const VkIfcInstancePtr instance = run.ifc().open(id);
  for (const auto& [attribute, reference] : references) instance->putAttr(attribute, VkRxValue(reference));
  return id;
}

// Which items count as standard sweeps depends on the element's entity and
// on the view: clipped extrusions (at any depth) but not for openings,
// revolutions for columns only, tessellated sets in the Reference View only.
TEST(SweptSolidBody, StandardItemsByEntityAndView) {
  struct Case {
    const char* name;
    int fileVersion;
    const char* entity;
    const char* item;  // "clip", "clip2", or an entity written as it is
    const wchar_t* type;
    bool swept;
  };
  const Case cases[] = {
      {"clipped extrusion", 8, "IfcWall", "clip", L"Clipping", true},
      {"clip of a clip", 8, "IfcWall", "clip2", L"SweptSolid", true},
      {"clipped opening", 8, "IfcOpeningElement", "clip", L"SweptSolid", false},
      {"plain opening", 8, "IfcOpeningElement", "IfcExtrudedAreaSolid", L"SweptSolid", true},
      {"revolved column", 8, "IfcColumn", "IfcRevolvedAreaSolid", L"SweptSolid", true},
      {"revolved wall", 8, "IfcWall", "IfcRevolvedAreaSolid", L"SweptSolid", false},
      {"faces in the reference view", 9, "IfcWall", "IfcPolygonalFaceSet", L"Tessellation", true},
      {"faces elsewhere", 8, "IfcWall", "IfcPolygonalFaceSet", L"Tessellation", false},
  };
  for (const Case& c : cases) {
    BodyTestRun run(c.fileVersion);
    const std::string item = c.item;
    VkDAIObjectId id;
    if (item == "clip" || item == "clip2") {
      id = rawItem(run, "IfcBooleanClippingResult",
                   {{VkIfc::kFirstOperand, rawItem(run, "IfcExtrudedAreaSolid")}});
      if (item == "clip2") id = rawItem(run, "IfcBooleanClippingResult", {{VkIfc::kFirstOperand, id}});
    } else {
      id = rawItem(run, c.item);
    }
    const VkDAIObjectId representation =
        makeShapeRepresentation(run.model(), nullptr, {}, run.ifc().context(), L"Body", c.type, {id});
    EXPECT_EQ(hasSweptSolidBody(run.model()->getEntityDefinition(c.entity), {representation}), c.swept)
        << c.name;
  }
}

// Without a body the product shape lists the exporter's representation and
// the extrusion record forgets its openings.
TEST(ProductDefinitionShape, ListsTheExtraRepresentationsWhenNoBodyIsMade) {
  BodyTestRun run(2);
  const auto curves = group({lineNode(VkGePoint3d(), VkGePoint3d(1, 0, 0)).get()});
  const VkDAIObjectId extra = bodyOf(run, boxSolid(VkGePoint3d(), 1, 1, 1).get());
  const ExtrusionDataPtr extrusion = makeExtrusionCreationData();
  extrusion->addOpening(ExtrusionProfileData());
  BodyExportOptions options(false, 0);
  ElementExportRecord record;
  const VkDAIObjectId shape = createHostProductDefinitionShape(run.model(), nullptr, {}, placed(curves.get()),
                                                               options, {extra}, extrusion, record);
  EXPECT_TRUE(record.getRepresentationId().isNull());
  EXPECT_EQ(run.ifc().refs(shape, VkIfc::kRepresentations), VkArray<VkDAIObjectId>{extra});
  EXPECT_TRUE(extrusion->getOpenings().isEmpty());
  EXPECT_FALSE(options.tryExtrusion());
}

// Draws nodes with a sub-category that the category mapping does not
// export, for as long as it lives.
class NotExportedStyle {
 public:
  explicit NotExportedStyle(BodyTestRun& run) {
    auto category = run.hv().add<VkHvCategoryElem>(L"hidden lines");
    m_style = run.hv().add<VkHvGStyleElem>(L"hidden lines style");
    m_style->setStyle(category->objectId(), VkHvCmColor(), VkHvObjectId());
    m_category = category->objectId().getHandle();
    getCategoryClassTable()[m_category] = "Not Exported";
  }
  ~NotExportedStyle() {
    getCategoryClassTable().erase(m_category);
    getCategoryClassCache().clear();
  }
  void draw(VkHvGNode& node) const { node.info().setGStyleElemId(m_style->objectId()); }

 private:
  VkSmartPtr<VkHvGStyleElem> m_style;
  VkHvHandle m_category;
};

// Solids drawn only in a sub-category the mapping does not export give no
// body and no box, but the exporter's own representations (an axis, say)
// still make the product shape; without them there is none.
TEST(ProductDefinitionShape, KeepsTheExtraRepresentationsWhenTheFilterDropsEverySolid) {
  BodyTestRun run(8);
  run.setExportBoundBox(true);
  const NotExportedStyle hiddenStyle(run);
  const VkHvGeometryPtr hidden = boxSolid(VkGePoint3d(), 1, 1, 1);
  hiddenStyle.draw(*hidden);
  const auto geometry = group({hidden.get()});
  const VkDAIObjectId axis = bodyOf(run, boxSolid(VkGePoint3d(), 2, 1, 1).get());
  const ExtrusionDataPtr extrusion = makeExtrusionCreationData();
  extrusion->addOpening(ExtrusionProfileData());
  for (const bool withAxis : {true, false}) {
    BodyExportOptions options(false, 0);
    ElementExportRecord record;
    const VkArray<VkDAIObjectId> extra = withAxis ? VkArray<VkDAIObjectId>{axis} : VkArray<VkDAIObjectId>{};
    const VkDAIObjectId shape = createHostProductDefinitionShape(
        run.model(), nullptr, {}, placed(geometry.get()), options, extra, extrusion, record);
    EXPECT_TRUE(record.getRepresentationId().isNull());
    if (!withAxis) {
      EXPECT_TRUE(shape.isNull());
      continue;
    }
    ASSERT_FALSE(shape.isNull()) << "the axis is lost with the body";
    EXPECT_EQ(run.ifc().refs(shape, VkIfc::kRepresentations), extra);
  }
  EXPECT_TRUE(extrusion->getOpenings().isEmpty());
}

// A group of a solid and a mesh gives a body of both, in a schema whose
// bodies are faces as in one whose bodies are face sets, and the mesh drawn
// in a sub-category the mapping does not export is left out like a solid.
TEST(ProductDefinitionShape, BuildsTheSolidsBesideTheMeshesOfAGroupAndFiltersBoth) {
  struct Case {
    int fileVersion;
    bool meshHidden;
    const char* entity;
    std::size_t count;  // faces: 6 of the box, 1 of the triangle when kept; or one face set each
  };
  // IFC2X2 has no filter: the group is built as a whole, its solids too.
  for (const Case& c :
       {Case{2, false, "IfcFace", 7}, Case{4, false, "IfcFace", 7}, Case{4, true, "IfcFace", 6},
        Case{8, false, "IfcPolygonalFaceSet", 2}, Case{8, true, "IfcPolygonalFaceSet", 1}}) {
    BodyTestRun run(c.fileVersion);
    const NotExportedStyle hiddenStyle(run);
    const VkHvGeometryPtr box = boxSolid(VkGePoint3d(), 1, 1, 1);
    const auto mesh = triangleMesh();
    if (c.meshHidden) hiddenStyle.draw(*mesh);
    const auto geometry = group({box.get(), mesh.get()});
    BodyExportOptions options(false, 0);
    ElementExportRecord record;
    createHostProductDefinitionShape(run.model(), nullptr, {}, placed(geometry.get()), options, {}, nullptr,
                                     record);
    EXPECT_FALSE(options.tryExtrusion()) << c.fileVersion;
    EXPECT_EQ(instancesOf(*run.model(), c.entity).size(), c.count)
        << "FileVersion " << c.fileVersion << (c.meshHidden ? ", mesh hidden" : "");
  }
}

// The body by style of a stair part or railing: the same group of a solid
// and a hidden mesh gives the solid's faces alone, not the mesh's.
TEST(BodyByStyle, BuildsTheSolidsBesideTheMeshesOfAGroupAndFiltersBoth) {
  BodyTestRun run(4);
  const NotExportedStyle hiddenStyle(run);
  const VkHvGeometryPtr box = boxSolid(VkGePoint3d(), 1, 1, 1);
  const auto mesh = triangleMesh();
  hiddenStyle.draw(*mesh);
  const auto geometry = group({box.get(), mesh.get()});
  const ElementExportRecord record = createBodyRepresentationByStyle(
      run.model(), nullptr, VkHvObjectId(), placed(geometry.get()), BodyExportOptions(false, 0), nullptr);
  EXPECT_EQ(run.itemEntities(record.getRepresentationId()), Names{"IfcFacetedBrep"});
  EXPECT_EQ(instancesOf(*run.model(), "IfcFace").size(), 6u);
}

// The solids of a group are built as the body, extrusions tried whatever
// the caller chose; the bounding box follows the body.
TEST(ProductDefinitionShape, BuildsTheBodyOfTheGroupsSolidsWithItsBox) {
  BodyTestRun run(8);
  run.setExportBoundBox(true);
  const auto geometry = group({boxSolid(VkGePoint3d(), 1, 1, 1).get()});
  BodyExportOptions options(false, 0);
  ElementExportRecord record;
  const VkDAIObjectId shape = createHostProductDefinitionShape(
      run.model(), nullptr, {}, placed(geometry.get()), options, {}, nullptr, record);
  EXPECT_TRUE(options.tryExtrusion());
  EXPECT_EQ(record.getKindCode(), kSweptSolidKind);
  const VkArray<VkDAIObjectId> representations = run.ifc().refs(shape, VkIfc::kRepresentations);
  ASSERT_EQ(representations.size(), 2u);
  EXPECT_EQ(representations[0], record.getRepresentationId());
  EXPECT_EQ(run.type(representations[1]), "BoundingBox");
}

TEST(ProductDefinitionShape, AnExtrudedShapeOfLoops) {
  BodyTestRun run(8);
  const VkDAIObjectId shape =
      createExtrudedProductShape(run.model(), nullptr, {}, {curveLoop(rectangleLoop(0, 0, 1, 1))},
                                 VkGeMatrix3d(), VkGeVector3d::kZAxis, 2.0);
  const VkArray<VkDAIObjectId> representations = run.ifc().refs(shape, VkIfc::kRepresentations);
  ASSERT_EQ(representations.size(), 1u);
  EXPECT_EQ(run.type(representations[0]), "SweptSolid");
  EXPECT_TRUE(
      createExtrudedProductShape(run.model(), nullptr, {}, {}, VkGeMatrix3d(), VkGeVector3d::kZAxis, 2.0)
          .isNull());
}

// The aspect of a representation map takes the type of the map's mapped
// representation, whatever type is asked for.
TEST(ShapeAspect, OfARepresentationMapTakesTheMappedType) {
  BodyTestRun run(8);
  const VkDAIObjectId item = itemOf(run, bodyOf(run, tetrahedronSolid().get()));
  const VkDAIObjectId mapped =
      makeShapeRepresentation(run.model(), nullptr, {}, run.ifc().context(), L"Body", L"Brep", {item});
  const VkDAIObjectId map = createIfcRepresentationMap(run.model(), run.ifc().placement3D(), mapped);
  createBodyShapeAspect(run.model(), nullptr, map, L"SweptSolid", L"Part", {item});
  const VkArray<VkDAIObjectId> aspects = instancesOf(*run.model(), "IfcShapeAspect");
  ASSERT_EQ(aspects.size(), 1u);
  const VkDAIObjectId representation = run.ifc().refs(aspects[0], VkIfc::kShapeRepresentations)[0];
  EXPECT_EQ(run.type(representation), "Brep");
  EXPECT_EQ(run.identifier(representation), "Body");

  createBodyShapeAspect(run.model(), nullptr, run.ifc().point(0, 0, 0), L"Brep", L"Part", {item});
  EXPECT_EQ(instancesOf(*run.model(), "IfcShapeAspect").size(), 1u);
}

TEST(RepresentationViewDimension, ByTheTargetViewOfTheSubContext) {
  BodyTestRun run(8);
  const VkDAIObjectId item = itemOf(run, bodyOf(run, tetrahedronSolid().get()));
  const auto inView = [&](const wchar_t* targetView) {
    const VkDAIObjectId context = createIfcGeometricRepresentationSubContext(
        run.model(), L"Body", L"Model", run.ifc().context(), nullptr, targetView, VkString());
    return makeShapeRepresentation(run.model(), nullptr, {}, context, L"Body", L"Brep", {item});
  };
  EXPECT_EQ(getRepresentationViewDimension(inView(L"MODEL_VIEW")), 3);
  EXPECT_EQ(getRepresentationViewDimension(inView(L"PLAN_VIEW")), 2);
  EXPECT_EQ(getRepresentationViewDimension(inView(L"GRAPH_VIEW")), 1);
  EXPECT_EQ(getRepresentationViewDimension(inView(L"USERDEFINED")), 0);
  const VkDAIObjectId inRoot =
      makeShapeRepresentation(run.model(), nullptr, {}, run.ifc().context(), L"Body", L"Brep", {item});
  EXPECT_EQ(getRepresentationViewDimension(inRoot), 0);
  const VkDAIObjectId map =
      createIfcRepresentationMap(run.model(), run.ifc().placement3D(), inView(L"PLAN_VIEW"));
  EXPECT_EQ(getRepresentationViewDimension(map), 2);

  try {
    getRepresentationViewDimension(VkDAIObjectId());
    ADD_FAILURE() << "a null id was accepted";
  } catch (const VkError& error) {
    EXPECT_EQ(error.code(), eInvalidObjectId);
  }
  try {
    getRepresentationViewDimension(item);
    ADD_FAILURE() << "an item was taken for a representation";
  } catch (const VkError& error) {
    EXPECT_EQ(error.code(), eInvalidArgument);
  }
}

}  // namespace
}  // namespace WQ_IFCEXPORT::testing
