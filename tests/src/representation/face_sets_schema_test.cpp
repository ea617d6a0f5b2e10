// The faces, face sets, colour maps and styles of one element's body, written
// to a file of each schema, pass the schema validator: every entity and
// attribute is one the file's schema knows, of the right type and size.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "dai/vk_ifc_file.h"
#include "ifc/creators_presentation.h"
#include "ifc/creators_topology.h"
#include "representation/faceted_face_lists.h"
#include "representation/styled_items.h"
#include "representation/tessellated_representation.h"
#include "src/geometry/extrusion_shapes.h"
#include "src/geometry/geometry_run.h"
#include "src/representation/tessellation_fixtures.h"

namespace WQ_IFCEXPORT::testing {
namespace {

PlacedNode placed(VkHvGNode* node) {
  return {VkSmartPtr<VkHvGNode>(node), VkGeMatrix3d()};
}

// Everything this folder writes for a body, as the schema of the file allows.
void writeBodies(GeometryRun& run, bool tessellated) {
  VkDAI::Model* model = run.model();
  const VkHvObjectId concrete = addMaterial(run.hv(), L"Concrete", {120, 120, 120}, 30);
  const auto element = run.hv().add<VkHvElement>(L"element");
  const auto mesh = polyMesh(tetrahedronPoints(), tetrahedronFacets(), concrete);
  // The tetrahedron covers a poly mesh, the plate a planar solid with a hole and the cylinder a
  // curved solid, so the loop below reaches the different ways faces are made.
  const VkHvGeometryPtr plate =
      extrudedSolid({rectangleLoop(0, 0, 4, 4), rectangleLoop(1, 1, 2, 2)}, {0, 0, 1}, 1);
  const VkHvGeometryPtr cylinder = extrudedSolid({circleLoop({0, 0, 0}, 1.0)}, {0, 0, 1}, 2.0);
  for (VkHvGNode* node : {static_cast<VkHvGNode*>(mesh.get()), static_cast<VkHvGNode*>(plate.get()),
                          static_cast<VkHvGNode*>(cylinder.get())}) {
    FaceLists faces;
    // meshBrepFaces takes solids and returns false for a poly mesh, which then goes through
    // createFaceSets. Each of the three nodes gives one list, so faces[0] is the whole body.
    if (!meshBrepFaces(model, faces, placed(node))) faces = createFaceSets(model, placed(node));
    const VkDAIObjectId brep = createIfcFacetedBrep(model, createIfcClosedShell(model, faces[0]));
    assignStyledItem(model, false, brep, concrete);
    // The second material meets an item that already carries a style, so the file also holds a
    // styled item with more than one style.
    assignStyledItem(model, false, brep, addMaterial(run.hv(), L"Paint", {200, 0, 0}));
    const VkDAIObjectId surface =
        createIfcFaceBasedSurfaceModel(model, {createIfcConnectedFaceSet(model, faces[0])});
    assignStyledItem(model, false, surface, concrete);
    // The tessellated face sets came with IFC4; a file of an earlier schema has no entity for
    // them, so only the brep and the surface model are written there.
    if (!tessellated) continue;
    for (const bool keepTriangles : {false, true}) {
      run.options().m_KeepTesGeomAsTriangl = keepTriangles;
      // A changed option reaches the writers only once the context is resolved again.
      run.resolve();
      for (const VkDAIObjectId& set :
           createTessellatedBody(model, element.get(), BodyExportOptions(false, 1), placed(node), nullptr))
        assignStyledItem(model, false, set, concrete);
    }
  }
  // A curve style with a width and a colour, which no body above writes.
  assignCurveStyle(model, run.ifc().point(0, 0, 0), 0.5, createIfcColourRgb(model, VkString(), 0, 0, 1));
}

class FaceSetsSchemaTest : public ::testing::TestWithParam<int> {};

TEST_P(FaceSetsSchemaTest, BodiesWrittenInTheFilesSchemaPassTheValidator) {
  const std::string tools = IFC_TOOLS_DIR;
  const std::string validator = tools + "/ifc-validate/ifc_validate.py";
  // Without the validator script there is nothing to measure against, so the test counts as
  // skipped instead of failed.
  if (!std::filesystem::exists(validator)) GTEST_SKIP() << "no schema validator at " << validator;
  GeometryRun run(GetParam());
  writeBodies(run, GetParam() >= 8);
  // The schema version and the process id in the name keep parallel runs from writing to or
  // deleting each other's files.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() /
      ("wq-face-sets-" + std::to_string(GetParam()) + "-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const std::string path = (folder / "bodies.ifc").string();
  const auto file = VkIfcFile::createObject(VkDAI::ModelPtr(run.model()));
  ASSERT_EQ(file->writeFile(VkString::fromUtf8(path)), eOk);
  const std::string log = path + ".txt";
  // Both output streams go to the log, so that a failure can print what the validator complained
  // about. A python3 that cannot be started also ends in a non-zero status and fails the test.
  const int rc = std::system(("python3 '" + validator + "' '" + path + "' >'" + log + "' 2>&1").c_str());
  std::ifstream in(log);
  const std::string report((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The value of system() is a wait status: the exit code may be read only after WIFEXITED says
  // the shell ended normally.
  EXPECT_TRUE(WIFEXITED(rc) && WEXITSTATUS(rc) == 0) << report;
  std::filesystem::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(FileVersions, FaceSetsSchemaTest, ::testing::Values(4, 9, 10, 11));

}  // namespace
}  // namespace WQ_IFCEXPORT::testing
