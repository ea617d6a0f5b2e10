// Geometry nodes as tessellated bodies: which pass runs by schema and
// option, what each node class gives, the graphics-style filter, colours
// per record or per call, and closedness.

#include <gtest/gtest.h>

#include "hv/vk_hv_category_elem.h"
#include "hv/vk_hv_family.h"
#include "hv/vk_hv_geometry_source.h"
#include "hv/vk_hv_gstyle.h"
#include "ifc/transform_stack.h"
#include "kernel/vk_rx_object_impl.h"
#include "representation/tessellated_representation.h"
#include "run/export_state.h"
#include "selection/category_class_table.h"
#include "src/geometry/extrusion_shapes.h"
#include "src/geometry/geometry_run.h"
#include "src/representation/tessellation_fixtures.h"

namespace WQ_IFCEXPORT::testing {
namespace {

using namespace VkIfc;

// Callers may pass the pointer of a temporary node: the temporary lives until the end of the full
// expression, which includes the call that uses the placed node.
PlacedNode placed(VkHvGNode* node, const VkGeMatrix3d& transform = VkGeMatrix3d()) {
  return {VkSmartPtr<VkHvGNode>(node), transform};
}

// Sets up a run with one element and calls the tessellation for it. It also keeps track of the
// changes made to the shared category tables, so that they can be undone.
class TessellatedBodyRun {
 public:
  explicit TessellatedBodyRun(int fileVersion, bool keepTriangles = false) : m_run(fileVersion) {
    // Set before resolve(), so that whatever is resolved from the options already takes this one
    // into account.
    m_run.options().m_KeepTesGeomAsTriangl = keepTriangles;
    m_run.resolve();
    m_element = m_run.hv().add<VkHvElement>(L"element");
  }
  ~TessellatedBodyRun() {
    // The category table is shared and outlives this object. Entries left behind could drop
    // geometry in a later run that has the same handles, and the cache could still hold answers
    // made from them.
    for (const VkHvHandle category : m_mapped) getCategoryClassTable().erase(category);
    getCategoryClassCache().clear();
  }

  GeometryRun& run() { return m_run; }
  IfcTestModel& ifc() { return m_run.ifc(); }
  VkArray<VkDAIObjectId> body(const PlacedNode& node) {
    return createTessellatedBody(m_run.model(), m_element.get(), BodyExportOptions(false, 1), node, nullptr);
  }
  // Draws the node with a sub-category that the category mapping does not export.
  void drawNotExported(VkHvGNode& node) {
    // The filter has to follow a chain: the node names a style, the style names its category, and
    // the category's handle is the key under which the table says that it is not exported.
    auto category = m_run.hv().add<VkHvCategoryElem>(L"hidden lines");
    auto style = m_run.hv().add<VkHvGStyleElem>(L"hidden lines style");
    style->setStyle(category->objectId(), VkHvCmColor(), VkHvObjectId());
    // Remembered for the destructor, which takes this entry out of the table again.
    m_mapped.append(category->objectId().getHandle());
    getCategoryClassTable()[m_mapped.last()] = "Not Exported";
    node.info().setGStyleElemId(style->objectId());
  }
  // The one colour of the set's colour map; empty without a map.
  VkArray<double> colourOf(const VkDAIObjectId& set) {
    for (const VkDAIObjectId& map : ifc().refs(set, kHasColours)) {
      VkArray<VkArray<double>> colours;
      ifc().attr(ifc().ref(map, kColours), kColourList).getValue(colours);
      // Returns at the first map and takes its first colour, which suffices for sets painted in a
      // single colour.
      return colours.first();
    }
    return {};
  }
  bool closed(const VkDAIObjectId& set) {
    bool value = false;
    ifc().attr(set, kClosed).getValue(value);
    return value;
  }

 private:
  // Declared first so that it is destroyed last: the element below is released while the run that
  // holds its database still exists.
  GeometryRun m_run;
  VkSmartPtr<VkHvElement> m_element;
  VkArray<VkHvHandle> m_mapped;
};

// File version 4 gives no set whatever the option says. From version 9 on, the option alone
// decides between polygons and triangles in these cases.
TEST(TessellatedBodyTest, TheSchemaAndTheOptionChooseThePass) {
  struct Case {
    int fileVersion;
    bool keepTriangles;
    const char* entity;  // null: no face set
  };
  const Case cases[] = {{9, false, "IfcPolygonalFaceSet"},
                        {10, false, "IfcPolygonalFaceSet"},
                        {11, false, "IfcPolygonalFaceSet"},
                        {9, true, "IfcTriangulatedFaceSet"},
                        {11, true, "IfcTriangulatedFaceSet"},
                        {4, false, nullptr},
                        {4, true, nullptr}};
  for (const Case& c : cases) {
    TessellatedBodyRun run(c.fileVersion, c.keepTriangles);
    const VkArray<VkDAIObjectId> sets = run.body(placed(boxSolid({0, 0, 0}, 1, 1, 1).get()));
    if (!c.entity) {
      EXPECT_TRUE(sets.isEmpty()) << c.fileVersion << " has no tessellated items";
      continue;
    }
    ASSERT_EQ(sets.size(), 1u) << c.fileVersion;
    EXPECT_EQ(run.ifc().entityName(sets[0]), c.entity) << c.fileVersion << " " << c.keepTriangles;
  }
}

TEST(TessellatedBodyTest, ABoxGivesItsSixQuadrilateralFaces) {
  TessellatedBodyRun run(10);
  const VkArray<VkDAIObjectId> sets =
      run.body(placed(boxSolid({0, 0, 0}, 2, 1, 1).get(), translation(1, 0, 0)));
  ASSERT_EQ(sets.size(), 1u);
  const VkArray<VkDAIObjectId> faces = run.ifc().refs(sets[0], kFaces);
  ASSERT_EQ(faces.size(), 6u);
  for (const VkDAIObjectId& face : faces) EXPECT_EQ(intList(run.ifc(), face, kCoordIndex).size(), 4u);
  // The node was placed with a move, so this shows that the transform was taken off the stack
  // again.
  EXPECT_TRUE(TransformStack::isEmpty());
}

TEST(TessellatedBodyTest, MeshedSolidsAreClosedAndPolyMeshesAsTheirEdgesSay) {
  TessellatedBodyRun run(10);
  const VkHvGeometryPtr cylinder = extrudedSolid({circleLoop({0, 0, 0}, 1.0)}, {0, 0, 1}, 2.0);
  // Without its last facet the tetrahedron has three edges that belong to one facet each, so the
  // mesh must be reported as open.
  VkArray<VkArray<std::int32_t>> open = tetrahedronFacets();
  open.removeLast();
  struct Case {
    const char* name;
    VkSmartPtr<VkHvGNode> node;
    bool closed;
  };
  // The cylinder's curved side cannot be written as planar faces of the solid, so this case goes
  // through meshing and must still come out closed and polygonal.
  const Case cases[] = {
      {"meshed cylinder", VkSmartPtr<VkHvGNode>(cylinder.get()), true},
      {"closed mesh", VkSmartPtr<VkHvGNode>(polyMesh(tetrahedronPoints(), tetrahedronFacets()).get()), true},
      {"open mesh", VkSmartPtr<VkHvGNode>(polyMesh(tetrahedronPoints(), open).get()), false},
  };
  for (const Case& c : cases) {
    const VkArray<VkDAIObjectId> sets = run.body(placed(c.node.get()));
    ASSERT_EQ(sets.size(), 1u) << c.name;
    EXPECT_EQ(run.ifc().entityName(sets[0]), "IfcPolygonalFaceSet") << c.name;
    EXPECT_EQ(run.closed(sets[0]), c.closed) << c.name;
  }
}

// Every corner of a facet of more than three points is kept: the cube's
// quadrilaterals come back whole.
TEST(TessellatedBodyTest, APolyMeshOfQuadrilateralsKeepsItsFacesWhole) {
  TessellatedBodyRun run(10);
  const auto cube = polyMesh(cubePoints(), cubeQuadFacets());
  const VkArray<VkDAIObjectId> sets = run.body(placed(cube.get()));
  ASSERT_EQ(sets.size(), 1u);
  EXPECT_TRUE(run.closed(sets[0]));
  // The quadrilaterals share the cube's corners, so the set has 8 points and not the 24 that six
  // separate faces would need.
  EXPECT_EQ(run.run().coordList(run.ifc().ref(sets[0], kCoordinates)).size(), 8u);
  const VkArray<VkDAIObjectId> faces = run.ifc().refs(sets[0], kFaces);
  // Splitting the facets without merging them again would give 12 triangles here.
  ASSERT_EQ(faces.size(), 6u);
  for (const VkDAIObjectId& face : faces) EXPECT_EQ(intList(run.ifc(), face, kCoordIndex).size(), 4u);
}

TEST(TessellatedBodyTest, NodesWithoutFacesGiveNothingFromEitherPass) {
  TessellatedBodyRun run(10);
  // Counted after the run has been set up, so that any instance added later comes from the two
  // calls below.
  const unsigned before = run.ifc().instanceCount();
  EXPECT_TRUE(run.body(placed(lineNode({0, 0, 0}, {1, 0, 0}).get())).isEmpty());
  EXPECT_TRUE(run.body(placed(unreadablePolyMesh().get())).isEmpty());
  EXPECT_EQ(run.ifc().instanceCount(), before);
}

TEST(TessellatedBodyTest, AGroupWhoseGeometryTheFilterDropsGivesNothingAndNoTriangles) {
  TessellatedBodyRun run(10);
  const auto mesh = polyMesh(tetrahedronPoints(), tetrahedronFacets());
  const VkHvGeometryPtr box = boxSolid({0, 0, 0}, 1, 1, 1);
  run.drawNotExported(*mesh);
  run.drawNotExported(*box);
  // The group itself has no style that excludes it. It ends up empty because both of its children
  // are dropped.
  const auto root = group({mesh.get(), box.get()});
  EXPECT_TRUE(run.body(placed(root.get())).isEmpty());
  // An empty result from the polygonal pass must not be made up for by triangles, which would
  // bring the dropped geometry back.
  EXPECT_EQ(instancesOf(*run.ifc().model(), "IfcTriangulatedFaceSet").size(), 0u);

  const auto kept = polyMesh(tetrahedronPoints(), tetrahedronFacets());
  // The dropped mesh from above is used again beside one without a style, so the single set shows
  // that the filter works on each child and not on the group as a whole.
  const auto mixed = group({mesh.get(), kept.get()});
  EXPECT_EQ(run.body(placed(mixed.get())).size(), 1u);
}

// The polygonal pass colours every record of a group by its own material,
// the triangulated pass every set of the call by the group's material.
TEST(TessellatedBodyTest, ColoursComePerRecordInThePolygonalPassAndPerCallInTheTriangulatedPass) {
  for (const bool keepTriangles : {false, true}) {
    TessellatedBodyRun run(10, keepTriangles);
    // Colour parts from 0 to 255 are written as fractions from 0 to 1, so this red is expected as
    // 1, 0, 0.
    const VkHvObjectId red = addMaterial(run.run().hv(), L"Red", {255, 0, 0});
    const auto painted = polyMesh(tetrahedronPoints(), tetrahedronFacets(), red);
    const auto bare = polyMesh(tetrahedronPoints(), tetrahedronFacets());
    const auto root = group({painted.get(), bare.get()});
    const VkArray<VkDAIObjectId> sets = run.body(placed(root.get()));
    ASSERT_EQ(sets.size(), 2u) << keepTriangles;
    EXPECT_EQ(run.colourOf(sets[0]), (VkArray<double>{1, 0, 0})) << keepTriangles;
    // The second set belongs to the mesh without a material. It has no colour map in the polygonal
    // pass, but takes on the red of the call in the triangulated pass.
    EXPECT_EQ(run.colourOf(sets[1]), keepTriangles ? (VkArray<double>{1, 0, 0}) : VkArray<double>())
        << keepTriangles;
  }
}

TEST(TessellatedBodyTest, AnInstanceGivesTheFaceSetsOfItsSymbolGeometryPlacedByTheInstance) {
  TessellatedBodyRun run(10);
  auto symbol = run.run().hv().add<VkHvFamilySymbol>(L"symbol");
  // The geometry is added to the symbol alone. The instance refers to the symbol by its id and
  // adds the move by 10 along X.
  symbol->addGeometry(VkRxObjectImpl<VkHvMeshSource>::createObject(tetrahedronPoints(), tetrahedronFacets()));
  const auto instance = instanceOf(symbol->objectId(), translation(10, 0, 0));
  const VkArray<VkDAIObjectId> sets = run.body(placed(instance.get()));
  ASSERT_EQ(sets.size(), 1u);
  // One point at 10 or beyond is enough: this checks that the instance's transform was applied,
  // not the exact coordinates.
  bool moved = false;
  for (const VkArray<double>& p : run.run().coordList(run.ifc().ref(sets[0], kCoordinates)))
    moved |= p[0] >= 10;
  EXPECT_TRUE(moved);
}

}  // namespace
}  // namespace WQ_IFCEXPORT::testing
