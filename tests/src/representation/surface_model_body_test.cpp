// Surface-model bodies: one connected face set per poly mesh of the node in
// one face-based surface model, filed under a "SurfaceModel" representation
// of the "Body" context, or added to the representation already held.

#include <gtest/gtest.h>

#include "ifc/category_state.h"
#include "kernel/vk_rx_object_impl.h"
#include "representation/surface_model_body.h"
#include "src/geometry/geometry_run.h"

namespace WQ_IFCEXPORT::testing {
namespace {

using namespace VkIfc;

// A tetrahedron of triangles moved by x.
VkSmartPtr<VkHvGPolyMesh> tetrahedron(double x) {
  // The topology is handed to the mesh before this function gives up its own reference, so the
  // release has to stay after createObject.
  auto* topology = new VkRxObjectImpl<VkHvFacetedTopology1>();
  topology->setPoints({{x, 0, 0}, {x + 1, 0, 0}, {x, 1, 0}, {x, 0, 1}});
  // Neighbouring triangles run along their shared edge in opposite directions: the first goes from
  // 1 to 0, the second from 0 to 1. A facet turned round would break this and point its face
  // inward.
  topology->setFacets(VkArray<VkArray<std::int32_t>>{{0, 2, 1}, {0, 1, 3}, {1, 2, 3}, {0, 3, 2}});
  auto mesh = VkRxObjectImpl<VkHvGPolyMesh>::createObject(topology, VkHvObjectId());
  topology->release();
  return mesh;
}

class SurfaceModelBody : public ::testing::Test {
 protected:
  // The build call is given no context, so the root context has to be registered under "Body"
  // before a test builds anything.
  SurfaceModelBody() { registerNamedInstance(m_run.ifc().context(), L"Body"); }

  // The representation goes in as well as out: a null id gets a new representation, a held one is
  // extended.
  bool build(const VkSmartPtr<VkHvGElement>& geometry, VkDAIObjectId& representation) {
    return buildSurfaceModelBody(m_run.model(), nullptr, PlacedNode{VkHvGNodePtr(geometry.get()), {}}, false,
                                 representation);
  }
  IfcTestModel& ifc() { return m_run.ifc(); }

  // A run made with 3 writes face-based surface models, while the tests made with 9 further down
  // expect tessellated face sets.
  GeometryRun m_run{3};
};

TEST_F(SurfaceModelBody, TwoMeshesAreTwoConnectedFaceSetsOfOneSurfaceModel) {
  // Moved by 5, the second tetrahedron spans x from 5 to 6 and the first from 0 to 1, so they
  // share no point.
  const auto first = tetrahedron(0), second = tetrahedron(5);
  VkDAIObjectId representation;
  ASSERT_TRUE(build(group({first.get(), second.get()}), representation));
  EXPECT_EQ(ifc().text(representation, kRepresentationIdentifier), "Body");
  EXPECT_EQ(ifc().text(representation, kRepresentationType), "SurfaceModel");
  EXPECT_EQ(ifc().ref(representation, kContextOfItems), ifc().context());
  const VkArray<VkDAIObjectId> items = ifc().refs(representation, kItems);
  // The two meshes share one item and are told apart one level down, by its two face sets of four
  // faces each.
  ASSERT_EQ(items.size(), 1u);
  ASSERT_EQ(m_run.entity(items[0]), "IfcFaceBasedSurfaceModel");
  const VkArray<VkDAIObjectId> faceSets = ifc().refs(items[0], kFbsmFaces);
  ASSERT_EQ(faceSets.size(), 2u);
  for (const VkDAIObjectId& faceSet : faceSets) {
    EXPECT_EQ(m_run.entity(faceSet), "IfcConnectedFaceSet");
    EXPECT_EQ(ifc().count(faceSet, kCfsFaces), 4);
  }
}

// The solids of a group are as much the body as its meshes: the site's or
// element's surface keeps the box beside the mesh.
TEST_F(SurfaceModelBody, TheSolidsBesideTheMeshesOfAGroupAreFaceSetsToo) {
  const auto mesh = tetrahedron(0);
  const auto box = boxSolid({5, 0, 0}, 1, 1, 1);
  VkDAIObjectId representation;
  ASSERT_TRUE(build(group({mesh.get(), box.get()}), representation));
  const VkArray<VkDAIObjectId> items = ifc().refs(representation, kItems);
  ASSERT_EQ(items.size(), 1u);
  std::vector<int> faceCounts;
  for (const VkDAIObjectId& faceSet : ifc().refs(items[0], kFbsmFaces))
    faceCounts.push_back(ifc().count(faceSet, kCfsFaces));
  // The order counts in this comparison: the box's 6 faces come first although the mesh was put
  // into the group first.
  EXPECT_EQ(faceCounts, (std::vector<int>{6, 4})) << "the box's faces, then the mesh's";
}

TEST_F(SurfaceModelBody, ARepresentationHeldAlreadyReceivesTheItems) {
  const auto mesh = tetrahedron(0);
  VkDAIObjectId representation;
  ASSERT_TRUE(build(group({mesh.get()}), representation));
  // The id is copied because the second call may write to the same variable.
  const VkDAIObjectId held = representation;
  ASSERT_TRUE(build(group({mesh.get()}), representation));
  EXPECT_EQ(representation, held);
  // Each call adds a surface model of its own, 1 + 1 = 2, even though the mesh is the same one.
  EXPECT_EQ(ifc().count(representation, kItems), 2);
}

TEST_F(SurfaceModelBody, NoNodeOrNoFacesWritesNothing) {
  VkDAIObjectId representation;
  // Counted after the fixture has set up its context, so a difference could only come from the two
  // failing builds.
  const unsigned before = ifc().instanceCount();
  EXPECT_FALSE(buildSurfaceModelBody(m_run.model(), nullptr, PlacedNode{}, false, representation));
  EXPECT_FALSE(build(group({}), representation));
  EXPECT_TRUE(representation.isNull());
  EXPECT_EQ(ifc().instanceCount(), before);
}

TEST(SurfaceModelBodyInTheReferenceView, IsMadeOfTheTessellatedItemsOfTheNode) {
  // This run differs from the fixture's, so the test registers the "Body" context itself.
  GeometryRun run(9);
  registerNamedInstance(run.ifc().context(), L"Body");
  const auto first = tetrahedron(0), second = tetrahedron(5);
  const auto geometry = group({first.get(), second.get()});
  VkDAIObjectId representation;
  ASSERT_TRUE(buildSurfaceModelBody(run.model(), nullptr, PlacedNode{VkHvGNodePtr(geometry.get()), {}}, false,
                                    representation));
  const VkArray<VkDAIObjectId> items = run.ifc().refs(representation, kItems);
  // Without this check the loop below would pass on an empty list.
  ASSERT_FALSE(items.isEmpty());
  for (const VkDAIObjectId& item : items) EXPECT_TRUE(isInstanceKindOf(item, kIfcTessellatedFaceSet));
  // The type stays "SurfaceModel" although the items are tessellated face sets.
  EXPECT_EQ(run.ifc().text(representation, kRepresentationType), "SurfaceModel");
}

TEST(SurfaceModelBodyInTheReferenceView, KeepsTheSolidsBesideTheMeshesOfAGroup) {
  GeometryRun run(9);
  registerNamedInstance(run.ifc().context(), L"Body");
  const auto mesh = tetrahedron(0);
  const auto box = boxSolid({5, 0, 0}, 1, 1, 1);
  const auto geometry = group({mesh.get(), box.get()});
  VkDAIObjectId representation;
  ASSERT_TRUE(buildSurfaceModelBody(run.model(), nullptr, PlacedNode{VkHvGNodePtr(geometry.get()), {}}, false,
                                    representation));
  // Mesh and box are an item each here, whereas the fixture's run puts both into one surface
  // model.
  EXPECT_EQ(run.ifc().count(representation, kItems), 2);
}

}  // namespace
}  // namespace WQ_IFCEXPORT::testing
