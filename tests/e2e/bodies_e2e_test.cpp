// vkhost exports of the bodies sample (closed meshes, sweeps along arcs, a
// box, a cylinder, an oblique prism and blocks turned by small and odd
// angles) in every schema: each body in the form its schema has for it, the
// origin and the axes written once, directions as turned as the model says,
// no geometry that nothing refers to, and the same boxes in every schema;
// the sample house's bodies in every schema; a terrain that holds a solid
// beside its mesh.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "e2e/e2e_folder.h"
#include "e2e/house_exports.h"
#include "e2e/ifc_checkers.h"
#include "e2e/step_instances.h"
#include "support/run_process.h"

namespace {

const char* const kFileVersions[] = {"4", "9", "10", "11"};

std::string exportModel(const E2eFolder& folder, const std::string& model, const std::string& fileVersion,
                        const std::string& name) {
  const std::string target = folder / name;
  const ProcessResult r =
      runProgram("vkhost", {"export", model, "--option", "FileVersion=" + fileVersion, "--output", target});
  EXPECT_EQ(r.exitCode, 0) << model << " FileVersion " << fileVersion << "\n" << r.out << r.err;
  return target + ".ifc";
}

// The RepresentationType of the body of the product named name.
std::string bodyType(const std::string& step, const std::string& name) {
  const StepInstances instances(step);
  std::smatch product;
  if (!std::regex_search(
          step, product,
          std::regex("\\n#\\d+=IFC[A-Z]+\\('[^']*',#\\d+,'" + name + "',[^;]*?,#\\d+,#(\\d+),")))
    return "(no product " + name + ")";
  const StepInstance* shape = instances.find(std::stoi(product[1]));
  if (!shape) return "(no shape)";
  static const std::regex reference("#(\\d+)");
  static const std::regex body("^#\\d+,'Body','([A-Za-z]+)'");
  const std::string& attributes = shape->attributes;
  for (auto r = std::sregex_iterator(attributes.begin(), attributes.end(), reference);
       r != std::sregex_iterator(); ++r) {
    const StepInstance* rep = instances.find(std::stoi((*r)[1]));
    std::smatch m;
    if (rep && std::regex_search(rep->attributes, m, body)) return m[1];
  }
  return "(no body)";
}

// Whether a direction (x, y, 0) is written, within 1e-9.
bool hasDirection(const StepInstances& instances, double x, double y) {
  for (const std::string& text : instances.attributesOf("IFCDIRECTION")) {
    double rx = 0.0, ry = 0.0, rz = 0.0;
    if (std::sscanf(text.c_str(), "(%lf,%lf,%lf)", &rx, &ry, &rz) == 3 && std::fabs(rx - x) < 1e-9 &&
        std::fabs(ry - y) < 1e-9 && std::fabs(rz) < 1e-9) {
      return true;
    }
  }
  return false;
}

// Whether a direction (x, y, z) of unit length is written whose angle with
// the XY plane is degrees, within 1e-9 (an extrusion's direction in the
// frame of its profile).
bool hasDirectionAtAngle(const StepInstances& instances, double degrees) {
  const double rise = std::sin(degrees * M_PI / 180.0);
  for (const std::string& text : instances.attributesOf("IFCDIRECTION")) {
    double x = 0.0, y = 0.0, z = 0.0;
    if (std::sscanf(text.c_str(), "(%lf,%lf,%lf)", &x, &y, &z) == 3 && std::fabs(z - rise) < 1e-9 &&
        std::fabs(x * x + y * y + z * z - 1.0) < 1e-9) {
      return true;
    }
  }
  return false;
}

TEST(BodiesE2e, EachBodyTakesItsSchemasFormAndAgreesAcrossSchemas) {
  const E2eFolder folder;
  std::map<std::string, std::string> files;
  for (const char* fileVersion : kFileVersions) {
    const std::string what = std::string("FileVersion ") + fileVersion;
    const std::string file =
        exportModel(folder, samplePath("bodies.json"), fileVersion, std::string("bodies-") + fileVersion);
    files[fileVersion] = file;
    const std::string step = readFile(file);
    const bool referenceView = std::string(fileVersion) == "9";
    // Closed, consistently oriented triangle meshes are solids.
    const std::string meshForm = referenceView ? "Tessellation" : "Brep";
    EXPECT_EQ(bodyType(step, "Tetrahedron:7100"), meshForm) << what;
    EXPECT_EQ(bodyType(step, "Cube:7101"), meshForm) << what;
    EXPECT_EQ(step.find("IFCFACEBASEDSURFACEMODEL"), std::string::npos) << what;
    // The oblique prism is an extrusion along its slanted direction.
    EXPECT_EQ(bodyType(step, "Oblique Prism:7105"), "SweptSolid") << what;
    EXPECT_TRUE(hasDirectionAtAngle(StepInstances(step), 60.0))
        << what << ": the prism's direction, 60 degrees from its profile";
    // The box and the cylinder stay extrusions; the Reference View writes
    // their outlines as indexed poly curves.
    EXPECT_EQ(bodyType(step, "Box:7103"), "SweptSolid") << what;
    EXPECT_EQ(bodyType(step, "Cylinder:7104"), "SweptSolid") << what;
    if (referenceView) {
      EXPECT_EQ(step.find("IFCPOLYLINE("), std::string::npos) << what;
      EXPECT_TRUE(
          std::regex_search(step, std::regex("IFCARBITRARYCLOSEDPROFILEDEF\\(\\.AREA\\.,[^;]*,#\\d+\\);")))
          << what;
    }
    // Turns of 0.05, 179.99 and 2.5 degrees keep their directions.
    const StepInstances instances(step);
    for (const double degrees : {0.05, 179.99, 2.5}) {
      const double a = degrees * M_PI / 180.0;
      EXPECT_TRUE(hasDirection(instances, std::cos(a), std::sin(a)))
          << what << ": no direction of a turn of " << degrees << " degrees";
    }
    // The origins and the axes exist once at most (none where no element
    // uses them: the clean-up removes them then).
    EXPECT_EQ(instances.withAttributes("IFCCARTESIANPOINT", "(0.,0.,0.)").size(), 1u) << what;
    EXPECT_LE(instances.withAttributes("IFCCARTESIANPOINT", "(0.,0.)").size(), 1u) << what;
    for (const char* axis : {"(1.,0.,0.)", "(0.,1.,0.)", "(0.,0.,1.)", "(-1.,0.,0.)", "(0.,0.,-1.)"})
      EXPECT_LE(instances.withAttributes("IFCDIRECTION", axis).size(), 1u) << what << axis;
    // No body or face set nothing refers to.
    for (const char* entity : {"IFCFACE", "IFCPOLYGONALFACESET", "IFCTRIANGULATEDFACESET", "IFCFACETEDBREP",
                               "IFCEXTRUDEDAREASOLID", "IFCSHAPEREPRESENTATION", "IFCADVANCEDBREP"})
      EXPECT_TRUE(instances.unreferenced(entity).empty())
          << what << ": " << entity << " that nothing refers to";

    nlohmann::json report;
    std::string why;
    if (!readIfcGeometry(file, report, why)) SKIP_OR_FAIL_IN_CI(why);
    EXPECT_TRUE(report["problems"].empty()) << what << ": " << report["problems"].dump(1);
    for (const auto& p : report["products"]) {
      if (p["class"] == "IfcBuildingElementProxy") {
        EXPECT_GT(p["triangles"].get<int>(), 0) << what << p.dump();
      }
    }
    expectCheckersFindNothing(file);
  }
  for (const char* other : {"9", "10", "11"}) {
    nlohmann::json report;
    std::string why;
    if (!compareIfcGeometry(files["4"], files[other], report, why)) SKIP_OR_FAIL_IN_CI(why);
    EXPECT_TRUE(report["differences"].empty())
        << "FileVersion 4 and " << other << ": " << report["differences"].dump(1);
  }
}

TEST(BodiesE2e, TheHousesBodiesStandWhereTheyBelongAndAgreeAcrossSchemas) {
  std::map<std::string, std::string> files;
  for (const char* fileVersion : kFileVersions) {
    const std::string what = std::string("FileVersion ") + fileVersion;
    const std::string file = houseExport(fileVersion).path;
    files[fileVersion] = file;
    const StepInstances instances(readFile(file));
    for (const char* entity :
         {"IFCFACE", "IFCPOLYGONALFACESET", "IFCTRIANGULATEDFACESET", "IFCEXTRUDEDAREASOLID"})
      EXPECT_TRUE(instances.unreferenced(entity).empty())
          << what << ": " << entity << " that nothing refers to";
    EXPECT_LE(instances.withAttributes("IFCCARTESIANPOINT", "(0.,0.)").size(), 1u) << what;
    nlohmann::json report;
    std::string why;
    if (!readIfcGeometry(file, report, why)) SKIP_OR_FAIL_IN_CI(why);
    EXPECT_TRUE(report["problems"].empty()) << what << ": " << report["problems"].dump(1);
  }
  for (const char* a : kFileVersions) {
    for (const char* b : kFileVersions) {
      if (std::string(a) >= std::string(b)) continue;
      nlohmann::json report;
      std::string why;
      if (!compareIfcGeometry(files[a], files[b], report, why)) SKIP_OR_FAIL_IN_CI(why);
      for (const auto& difference : report["differences"])
        EXPECT_NE(difference["kind"], "bbox-differs")
            << "FileVersion " << a << " and " << b << ": " << difference.dump();
    }
  }
}

// A terrain of a mesh beside a solid: in IFC2X3, where the site's body is one
// face-based surface model, both are face sets of it, the solid's first.
TEST(BodiesE2e, ASiteSurfaceKeepsTheSolidBesideItsMesh) {
  const E2eFolder folder;
  const std::string model = folder / "terrain.json";
  std::ofstream(model) << R"({"version": 1, "units": {"length": "m"},
    "levels": [{"id": 30, "name": "Ground", "elevation": 0}],
    "elements": [{"id": 10, "class": "siteSurface", "name": "Terrain", "geometry": [
      {"kind": "mesh", "points": [[0, 0, 0], [9, 0, 0], [9, 9, 0]], "facets": [[0, 1, 2]]},
      {"kind": "extrusion", "loops": [[[2, 2], [3, 2], [3, 3], [2, 3], [2, 2]]], "depth": 1}]}]})";
  const std::string path = exportModel(folder, model, "4", "terrain");
  const WrittenModel written(path);
  const VkArray<VkDAIObjectId> sites = written.all("IfcSite");
  ASSERT_EQ(sites.size(), 1u);
  const VkArray<VkDAIObjectId> representations =
      written.refs(written.ref(sites[0], "Representation"), "Representations");
  ASSERT_FALSE(representations.isEmpty());
  const VkArray<VkDAIObjectId> items = written.refs(representations[0], "Items");
  ASSERT_EQ(items.size(), 1u);
  ASSERT_EQ(written.entity(items[0]), "IfcFaceBasedSurfaceModel");
  std::vector<std::size_t> faceCounts;
  for (const VkDAIObjectId& faceSet : written.refs(items[0], "FbsmFaces"))
    faceCounts.push_back(written.refs(faceSet, "CfsFaces").size());
  EXPECT_EQ(faceCounts, (std::vector<std::size_t>{6, 1}));
  expectCheckersFindNothing(path);
  expectGeometryFindsNothing(path);
}

}  // namespace
