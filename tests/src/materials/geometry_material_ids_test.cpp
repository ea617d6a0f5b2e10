/*
 * Checks how one material is chosen for a piece of geometry, for an element and for the two in
 * turn, and how the material ids of an element are collected. Each test builds a run, which holds
 * a small model with the extra shapes it needs, finds elements by handle and compares the answer
 * with the run's id of an expected material. Parameters and styles are written to the run's
 * elements before the lookup that depends on them. A null id is the expected answer where no
 * single material can be named.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "geometry/geometry_walk.h"
#include "hv/vk_hv_database.h"
#include "hv/vk_hv_gstyle.h"
#include "materials/geometry_material_ids.h"
#include "src/materials/materials_run.h"

using namespace WQ_IFCEXPORT;
using namespace WQ_IFCEXPORT::testing;

namespace {

// Refers to the element whose material a plumbing fixture takes over. An integer does not convert
// to the enum by itself, hence the cast.
constexpr auto kMaterialSource = static_cast<VkHv::BuiltInParameter::Enum>(-1140334);

// The text starts with a comma and ends without one because it continues a list of elements
// already begun. Materials 1, 2 and 3 are those the cases call kBrick, kPlaster and kConcrete.
// Each profile loop repeats its first point to close.
const char* const kShapes = R"(,
  {"id": 1050, "class": "directShape", "name": "Mesh without material on concrete",
   "geometry": [{"kind": "mesh", "points": [[0, 0, 0], [1, 0, 0], [0, 1, 0]], "facets": [[0, 1, 2]]},
                {"kind": "extrusion", "loops": [[[0, 0], [1, 0], [1, 1], [0, 1], [0, 0]]], "depth": 1,
                 "material": 3}]},
  {"id": 1051, "class": "directShape", "name": "Plaster mesh on brick",
   "geometry": [{"kind": "mesh", "points": [[0, 0, 0], [1, 0, 0], [0, 1, 0]], "facets": [[0, 1, 2]],
                 "material": 2},
                {"kind": "extrusion", "loops": [[[0, 0], [1, 0], [1, 1], [0, 1], [0, 0]]], "depth": 1,
                 "material": 1}]},
  {"id": 1052, "class": "directShape", "name": "Solid without material", "category": "FURNITURE",
   "geometry": [{"kind": "extrusion", "loops": [[[0, 0], [1, 0], [1, 1], [0, 1], [0, 0]]], "depth": 1}]},
  {"id": 1053, "class": "directShape", "name": "Brick with a brick finish",
   "parameters": {"MATERIAL_ID_PARAM": 1},
   "geometry": [{"kind": "extrusion", "loops": [[[0, 0], [1, 0], [1, 1], [0, 1], [0, 0]]], "depth": 1,
                 "material": 1}]},
  {"id": 1054, "class": "directShape", "name": "Brick with a plaster finish",
   "parameters": {"MATERIAL_ID_PARAM": 2},
   "geometry": [{"kind": "extrusion", "loops": [[[0, 0], [1, 0], [1, 1], [0, 1], [0, 0]]], "depth": 1,
                 "material": 1}]})";

class GeometryMaterialRun : public MaterialsRun {
 public:
  GeometryMaterialRun() : MaterialsRun(10, kShapes) {}
  SolidsAndMeshes shapes(VkHvHandle handle) const { return getElementSolidsAndMeshes(element(handle)); }
  // Wraps the whole geometry of the element as a node, so a lookup starts from the group and not
  // from one of its solids.
  PlacedNode root(VkHvHandle handle) const {
    return PlacedNode{VkHvGNodePtr(element(handle)->getGeometry(VkHvGeometryOptions()).get()),
                      VkGeMatrix3d()};
  }
  // The parameter holds an object id, not a number, so the handle is first turned into the id it
  // has in this run.
  void setParameter(VkHvHandle handle, VkHv::BuiltInParameter::Enum parameter, VkHvHandle value) {
    element(handle)->setParam(parameter, VkHvParamValue(id(value)));
  }
};

}  // namespace

// The same answer is asked for twice, from the separate lists of solids and meshes and from the
// group node. One run serves the whole table because no case changes the model.
TEST(GeometryMaterialIds, CommonMaterialOfSolidsAndMeshes) {
  GeometryMaterialRun run;
  struct Case {
    VkHvHandle element;
    VkHvHandle material;  // 0 for none
  } const cases[] = {
      {kShape, kBrick},   // one solid
      {kDesk, 0},         // solids of brick and plaster
      {1050, kConcrete},  // a mesh without material does not spoil the solid's material
      {1051, 0},          // a plaster mesh and a brick solid
  };
  for (const Case& c : cases) {
    const SolidsAndMeshes found = run.shapes(c.element);
    // The handle 0 is not looked up in the run; it becomes a null id here.
    const VkHvObjectId expected = c.material ? run.id(c.material) : VkHvObjectId();
    EXPECT_EQ(getCommonMaterialId(found.solids(), found.meshes()), expected) << c.element;
    // A group node answers with the common material of what it holds.
    EXPECT_EQ(getGeometryNodeMaterialId(run.root(c.element)), expected) << c.element;
  }
}

// A box of 1 x 1 x height whose faces (bottom, top, front, right, back, left)
// are drawn in the given materials.
std::string box(VkHvHandle id, double height, const std::string& faceMaterials) {
  // std::to_string prints six decimals, so 2.0 goes into the text as 2.000000.
  const std::string h = std::to_string(height);
  // Points 0 to 3 are the bottom corners and 4 to 7 the top ones. The material list is pasted in
  // as it stands and may be shorter than the six faces; the faces past its end are then unstyled.
  return R"(, {"id": )" + std::to_string(id) + R"(, "class": "directShape", "name": "Box", "geometry": [
    {"kind": "brep", "points": [[0, 0, 0], [1, 0, 0], [1, 1, 0], [0, 1, 0],
                                [0, 0, )" +
         h + "], [1, 0, " + h + "], [1, 1, " + h + "], [0, 1, " + h + R"(]],
     "faces": [[[0, 3, 2, 1]], [[4, 5, 6, 7]], [[0, 1, 5, 4]], [[1, 2, 6, 5]], [[2, 3, 7, 6]], [[3, 0, 4, 7]]],
     "faceMaterials": )" +
         faceMaterials + "}]}";
}

// The areas are compared by material. At height 1 each face has an area of 1, so three faces
// against three is a tie; at height 2 the two ends have 1 each and the four sides 2 each, which
// gives 2 against 8.
TEST(GeometryMaterialIds, TheFacesOfTheLargestAreaWinAndEqualAreasGoToTheSmallerId) {
  struct Case {
    double height;
    const char* faceMaterials;
    VkHvHandle expected;
  } const cases[] = {
      {1.0, "[2, 2, 2, 1, 1, 1]", kBrick},  // 3 against 3: the smaller id, whichever comes first
      {1.0, "[1, 1, 1, 2, 2, 2]", kBrick},
      {2.0, "[1, 1, 2, 2, 2, 2]", kPlaster},  // the sides of 8 against the ends of 2
      {2.0, "[2, 2, 1, 1, 1, 1]", kBrick},
      {2.0, "[2, 2]", kPlaster},  // the unstyled sides do not count
  };
  for (const Case& c : cases) {
    // Each case has a box of the same handle, so each needs a model of its own.
    MaterialsRun run(10, box(1060, c.height, c.faceMaterials));
    const SolidsAndMeshes found = getElementSolidsAndMeshes(run.element(1060));
    // The first solid is indexed next, so the test must stop here if there is none.
    ASSERT_EQ(found.solidCount(), 1u);
    EXPECT_EQ(getGeometryNodeMaterialId(found.solids()[0].asNode()), run.id(c.expected))
        << c.height << " " << c.faceMaterials;
  }
}

TEST(GeometryMaterialIds, ASolidWithoutStyledFacesTakesItsGraphicsStyleMaterial) {
  GeometryMaterialRun run;
  const auto tracking = run.database().appInfo<VkHvCategoryTracking>(VkHv::ManagerType::kCategoryTracking);
  const VkHvElementPtr shape = run.element(1052);
  // The style is the one for the projection lines of the shape's own category. Opening it as a
  // style element can give null, which the assertion below catches before it is used.
  const VkSmartPtr<VkHvGStyleElem> style =
      tracking->getGStyleId(shape->getHeaderCategoryId().getHandle(), VkHvGStyleElem::kProjection)
          .openAs<VkHvGStyleElem>();
  ASSERT_TRUE(style);
  // The category, colour and material are set together, so the present category is passed back in
  // to keep it.
  style->setStyle(style->getGStyleCategoryId(), VkHvCmColor(), run.id(kGlass));
  const SolidsAndMeshes found = run.shapes(1052);
  ASSERT_EQ(found.solidCount(), 1u);
  EXPECT_EQ(getGeometryNodeMaterialId(found.solids()[0].asNode()), run.id(kGlass));
  // Faces drawn in a material win over the style.
  const SolidsAndMeshes brick = run.shapes(kShape);
  EXPECT_EQ(getGeometryNodeMaterialId(brick.solids()[0].asNode()), run.id(kBrick));
}

TEST(GeometryMaterialIds, ElementMaterialByOverrideCategoryParameterAndReferencedElement) {
  // Each case sets its parameters on a fresh run before the first lookup.
  struct Case {
    const char* what;
    // Takes the run as an argument because the table is built before the run of its case exists.
    std::function<void(GeometryMaterialRun&)> setUp;
    VkHvHandle element;
    VkHvHandle material;  // 0 for none
  } const cases[] = {
      {"walls keep it in the structural material parameter, here of their type",
       [](GeometryMaterialRun& run) {
         run.setParameter(kPlasterBrickPlaster, VkHv::BuiltInParameter::kStructuralMaterialParam, kConcrete);
       },
       kWall, kConcrete},
      {"the override comes first",
       [](GeometryMaterialRun& run) {
         run.setParameter(kPlasterBrickPlaster, VkHv::BuiltInParameter::kStructuralMaterialParam, kConcrete);
         // The override is a material name in text. The lower-case spelling still finds the
         // plaster, and it wins over the concrete set on the type.
         run.element(kWall)->setParam(22, VkHvParamValue(VkString(L"plaster")));
       },
       kWall, kPlaster},
      {"a plumbing fixture takes the material of the element it names",
       [](GeometryMaterialRun& run) {
         // Only the other pipe is given the brick, so the answer can come only through the
         // reference.
         run.setParameter(kPipe, kMaterialSource, kOtherPipe);
         run.element(kOtherPipe)->setParam(22, VkHvParamValue(VkString(L"Brick")));
       },
       kPipe, kBrick},
      {"a chain back to an element already asked ends without a material",
       [](GeometryMaterialRun& run) {
         // The search goes from the pipe to the other pipe and back; it has to remember which
         // elements it has asked in order to end.
         run.setParameter(kPipe, kMaterialSource, kOtherPipe);
         run.setParameter(kOtherPipe, kMaterialSource, kPipe);
       },
       kPipe, 0},
      {"so does a chain back to an element after the first",
       [](GeometryMaterialRun& run) {
         run.setParameter(kPipe, kMaterialSource, kOtherPipe);
         // This loop does not contain the starting pipe, so a comparison with the first element
         // alone would not stop the search.
         run.setParameter(kOtherPipe, kMaterialSource, kOtherPipe);
       },
       kPipe, 0},
      {"a category of no rule", [](GeometryMaterialRun&) {}, kShape, 0},
  };
  for (const Case& c : cases) {
    GeometryMaterialRun run;
    c.setUp(run);
    const VkHvObjectId expected = c.material ? run.id(c.material) : VkHvObjectId();
    EXPECT_EQ(getElementMaterialId(*run.element(c.element)), expected) << c.what;
  }
}

TEST(GeometryMaterialIds, GeometryFirstThenTheElementsInTurn) {
  GeometryMaterialRun run;
  // Of the two elements passed below, only this pipe can name a material, so glass in a result
  // shows that the search reached it.
  run.element(kOtherPipe)->setParam(22, VkHvParamValue(VkString(L"Glass")));
  const VkHvElementPtr wall = run.element(kWall), pipe = run.element(kOtherPipe);
  // The wall's geometry names no material; the element does.
  EXPECT_EQ(getGeometryMaterialId(run.root(kWall), run.model(), pipe.get()), run.id(kGlass));
  // A null element is allowed and leaves the geometry as the only source.
  EXPECT_TRUE(getGeometryMaterialId(run.root(kWall), run.model(), nullptr).isNull());
  EXPECT_EQ(getGeometryMaterialIdWithFallbacks(run.root(kWall), wall.get(), pipe.get()), run.id(kGlass));
  // The brick of the shape's geometry is found first, so the glass of the pipe is not used.
  EXPECT_EQ(getGeometryMaterialIdWithFallbacks(run.root(kShape), pipe.get(), wall.get()), run.id(kBrick));
  const SolidsAndMeshes desk = run.shapes(kDesk);
  // The desk's solids are of brick and plaster and have no common material, so the element
  // decides.
  EXPECT_EQ(getSolidsAndMeshesMaterialId(desk.solids(), desk.meshes(), pipe.get()), run.id(kGlass));
}

// In the third case the preferred element 1054 gives plaster from its parameter, and the geometry
// of 1053 then adds brick. A material already in the list is not added again, which is why 1053
// alone gives one entry.
TEST(GeometryMaterialIds, CollectedIdsListParametersThenTheGeometryMaterialOnce) {
  GeometryMaterialRun run;
  struct Case {
    VkHvHandle element;
    VkHvHandle preferred;
    std::vector<VkHvHandle> expected;
  } const cases[] = {
      {1053, 1053, {kBrick}},  // the parameter names the geometry's material already
      {1054, 1054, {kPlaster, kBrick}},
      {1053, 1054, {kPlaster, kBrick}},  // the preferred element's parameters come first
      {kShape, kShape, {kBrick}},
      {kWall, kWall, {}},
  };
  for (const Case& c : cases) {
    const VkArray<VkHvObjectId> ids = collectElementMaterialIds(
        run.root(c.element), run.element(c.element).get(), run.element(c.preferred).get());
    // The loop below indexes both lists by one counter, so their sizes must agree first.
    ASSERT_EQ(ids.size(), c.expected.size()) << c.element;
    for (unsigned i = 0; i < ids.size(); ++i) EXPECT_EQ(ids[i], run.id(c.expected[i])) << c.element;
  }
}
