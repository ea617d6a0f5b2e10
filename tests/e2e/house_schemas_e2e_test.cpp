// vkhost exports of the sample house in every schema: what a user sees when
// the same model is written as IFC2X3, as either IFC4 view or as IFC4X3 (the
// same boxes per product, the same colours), and what the files must not hold.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "e2e/e2e_folder.h"
#include "e2e/house_exports.h"
#include "e2e/ifc_checkers.h"
#include "e2e/step_instances.h"
#include "support/run_process.h"

namespace {

constexpr const char* kFileVersions[] = {"4", "9", "10", "11"};

// The items of the product's "Body" representations, mapped items followed
// to the items of the representations they map.
std::set<int> bodyItems(const StepInstances& file, int product) {
  std::set<int> items;
  std::vector<int> pending;
  for (const int shape : file.referencesOf(product)) {
    if (file.find(shape)->entity != "IFCPRODUCTDEFINITIONSHAPE") continue;
    for (const int representation : file.referencesOf(shape)) {
      const StepInstance* r = file.find(representation);
      if (r->entity == "IFCSHAPEREPRESENTATION" && r->attributes.find("'Body'") != std::string::npos)
        pending.push_back(representation);
    }
  }
  while (!pending.empty()) {
    const int representation = pending.back();
    pending.pop_back();
    const std::vector<int> refs = file.referencesOf(representation);
    for (std::size_t i = 1; i < refs.size(); ++i) {
      const StepInstance* item = file.find(refs[i]);
      if (item->entity != "IFCMAPPEDITEM") {
        items.insert(refs[i]);
        continue;
      }
      const int map = file.referencesOf(refs[i]).front();
      pending.push_back(file.referencesOf(map).back());
    }
  }
  return items;
}

// The items some IfcStyledItem styles.
std::set<int> styledItems(const StepInstances& file) {
  std::set<int> styled;
  for (const int id : file.idsOf("IFCSTYLEDITEM")) {
    const std::vector<int> refs = file.referencesOf(id);
    if (!refs.empty() && file.find(id)->attributes.rfind('#', 0) == 0) styled.insert(refs.front());
  }
  return styled;
}

// The numbers of a STEP list text such as "(1.,2.,3.)" or "#4,1.5,2.,3.".
std::vector<double> numbersIn(const std::string& text) {
  std::vector<double> numbers;
  static const std::regex number(R"((^|[(,])(-?[0-9.]+(E-?[0-9]+)?))");
  for (auto m = std::sregex_iterator(text.begin(), text.end(), number); m != std::sregex_iterator(); ++m)
    numbers.push_back(std::stod((*m)[2]));
  return numbers;
}

// A placement as its axes and origin, in the file's length unit.
struct Frame {
  std::array<std::array<double, 3>, 3> axes{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};  // x, y, z
  std::array<double, 3> origin{0, 0, 0};
  std::array<double, 3> apply(const std::array<double, 3>& p) const {
    std::array<double, 3> q = origin;
    for (int i = 0; i < 3; ++i)
      for (int k = 0; k < 3; ++k) q[i] += axes[k][i] * p[k];
    return q;
  }
  Frame after(const Frame& inner) const {
    Frame out;
    out.origin = apply(inner.origin);
    for (int k = 0; k < 3; ++k)
      for (int i = 0; i < 3; ++i) {
        out.axes[k][i] = 0;
        for (int j = 0; j < 3; ++j) out.axes[k][i] += axes[j][i] * inner.axes[k][j];
      }
    return out;
  }
};

std::array<double, 3> unit(std::array<double, 3> v) {
  const double length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
  for (double& c : v) c /= length;
  return v;
}

std::array<double, 3> cross(const std::array<double, 3>& a, const std::array<double, 3>& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

std::array<double, 3> triple(const std::vector<double>& n) {
  return {n.size() > 0 ? n[0] : 0.0, n.size() > 1 ? n[1] : 0.0, n.size() > 2 ? n[2] : 0.0};
}

// The frame of an IfcAxis2Placement3D.
Frame axisFrame(const StepInstances& file, int placement) {
  Frame frame;
  const StepInstance* axes = file.find(placement);
  const std::vector<int> refs = file.referencesOf(placement);
  frame.origin = triple(numbersIn(file.find(refs.at(0))->attributes));
  std::array<double, 3> z{0, 0, 1}, x{1, 0, 0};
  if (refs.size() == 3) {
    z = unit(triple(numbersIn(file.find(refs[1])->attributes)));
    x = unit(triple(numbersIn(file.find(refs[2])->attributes)));
  } else if (refs.size() == 2) {
    // One direction given: the axis when the reference direction is unset.
    const bool axisGiven = axes->attributes.find(",$,") == std::string::npos;
    (axisGiven ? z : x) = unit(triple(numbersIn(file.find(refs[1])->attributes)));
  }
  const std::array<double, 3> y = unit(cross(z, x));
  frame.axes = {unit(cross(y, z)), y, z};
  return frame;
}

// The world frame of an IfcLocalPlacement, its chain followed outward.
Frame placementFrame(const StepInstances& file, int placement) {
  const StepInstance* local = file.find(placement);
  const std::vector<int> refs = file.referencesOf(placement);
  const bool relative = local->attributes.rfind('#', 0) == 0;
  const Frame own = axisFrame(file, refs.back());
  return relative ? placementFrame(file, refs.front()).after(own) : own;
}

TEST(HouseSchemasE2e, CheckersAndGeometryFindNothingAndEverySchemaGivesTheSameBoxes) {
  std::map<std::string, std::string> paths;
  for (const char* fileVersion : kFileVersions) {
    paths[fileVersion] = houseExport(fileVersion).path;
    expectHouseCheckersFindNothing(fileVersion);
    expectGeometryFindsNothing(paths[fileVersion]);
  }
  for (auto a = paths.begin(); a != paths.end(); ++a) {
    for (auto b = std::next(a); b != paths.end(); ++b) {
      nlohmann::json report;
      std::string why;
      if (!compareIfcGeometry(a->second, b->second, report, why)) SKIP_OR_FAIL_IN_CI(why);
      for (const nlohmann::json& difference : report["differences"])
        EXPECT_NE(difference["kind"], "bbox-differs")
            << "FileVersion " << a->first << " and " << b->first << ": " << difference.dump();
    }
  }
}

// The floor slabs and roofs name no material in their bodies: they show
// their types' first layer material, as the walls do, also in the Reference
// View, whose materials carry no styled representation of their own.
TEST(HouseSchemasE2e, EverySlabAndRoofBodyIsColouredInEverySchema) {
  for (const char* fileVersion : kFileVersions) {
    const StepInstances file(readFile(houseExport(fileVersion).path));
    const std::set<int> styled = styledItems(file);
    std::set<int> products = file.idsOf("IFCSLAB");
    products.merge(file.idsOf("IFCROOF"));
    std::size_t bodies = 0;
    for (const int product : products) {
      for (const int item : bodyItems(file, product)) {
        ++bodies;
        EXPECT_TRUE(styled.contains(item)) << "FileVersion " << fileVersion << ": #" << item << " of "
                                           << file.find(product)->attributes.substr(0, 60);
      }
    }
    EXPECT_GE(bodies, 4u) << "FileVersion " << fileVersion;
  }
}

// A product whose placement moves to its body measures its box where the
// body is: the "Box" representation, placed like the product, holds the
// body that ifc-geometry meshes (it was placed kilometres away); so do the
// curtain wall's panels and mullions, placed relative to the curtain wall
// but built in their types' own coordinates (their boxes lay a storey below
// them). A wall rebuilt from its axis reaches its joins, a little beyond the
// geometry its box measures: hence the quarter metre.
TEST(HouseSchemasE2e, BoundingBoxesHoldTheirBodies) {
  const E2eFolder folder;
  for (const char* fileVersion : {"4", "9"}) {
    const std::string what = std::string("FileVersion ") + fileVersion;
    const std::string target = folder / ("boxes-" + std::string(fileVersion));
    const ProcessResult r = runProgram(
        "vkhost", {"export", samplePath("house.json"), "--option", std::string("FileVersion=") + fileVersion,
                   "--option", "ExportBoundBox=true", "--output", target});
    ASSERT_EQ(r.exitCode, 0) << what << "\n" << r.out << r.err;
    nlohmann::json report;
    std::string why;
    if (!readIfcGeometry(target + ".ifc", report, why)) SKIP_OR_FAIL_IN_CI(why);
    const double metres = report["lengthUnit"].get<double>();
    const std::string text = readFile(target + ".ifc");
    const StepInstances file(text);
    std::map<std::string, int> products;
    static const std::regex rooted(R"(#(\d+)=IFC[A-Z]+\('([0-9A-Za-z_$]{22})',#)");
    for (auto m = std::sregex_iterator(text.begin(), text.end(), rooted); m != std::sregex_iterator(); ++m)
      products[(*m)[2]] = std::stoi((*m)[1]);
    std::size_t checked = 0;
    for (const nlohmann::json& product : report["products"]) {
      if (!product.contains("bbox") || !products.contains(product["globalId"])) continue;
      const int id = products[product["globalId"]];
      int placement = 0, box = 0;
      for (const int ref : file.referencesOf(id)) {
        if (file.find(ref)->entity == "IFCLOCALPLACEMENT") placement = ref;
        if (file.find(ref)->entity != "IFCPRODUCTDEFINITIONSHAPE") continue;
        for (const int representation : file.referencesOf(ref))
          for (const int item : file.referencesOf(representation))
            if (file.find(item)->entity == "IFCBOUNDINGBOX") box = item;
      }
      if (!placement || !box) continue;
      ++checked;
      const Frame frame = placementFrame(file, placement);
      const std::array<double, 3> corner =
          triple(numbersIn(file.find(file.referencesOf(box)[0])->attributes));
      const std::vector<double> size = numbersIn(file.find(box)->attributes);
      std::array<double, 3> low{1e300, 1e300, 1e300}, high{-1e300, -1e300, -1e300};
      for (int k = 0; k < 8; ++k) {
        std::array<double, 3> p = corner;
        for (int i = 0; i < 3; ++i)
          if (k & (1 << i)) p[i] += size.at(size.size() - 3 + i);
        const std::array<double, 3> q = frame.apply(p);
        for (int i = 0; i < 3; ++i) {
          low[i] = std::min(low[i], q[i] * metres);
          high[i] = std::max(high[i], q[i] * metres);
        }
      }
      for (int i = 0; i < 3; ++i) {
        EXPECT_GE(product["bbox"]["min"][i].get<double>(), low[i] - 0.25) << what << " " << product.dump();
        EXPECT_LE(product["bbox"]["max"][i].get<double>(), high[i] + 0.25) << what << " " << product.dump();
      }
    }
    EXPECT_GE(checked, 50u) << what;
  }
}

// The stair opening drawn into the first floor slab voids it in every
// schema, where it lies, beside the service shaft that cuts the slab (the
// slab's own openings were never exported), and each opening is named after
// its own element.
TEST(HouseSchemasE2e, TheStairOpeningVoidsTheFirstFloorSlab) {
  for (const char* fileVersion : kFileVersions) {
    const std::string what = std::string("FileVersion ") + fileVersion;
    const std::string path = houseExport(fileVersion).path;
    const StepInstances file(readFile(path));
    std::set<int> slab;
    for (const int id : file.idsOf("IFCSLAB"))
      if (file.find(id)->attributes.find("'Floor:First Floor Slab:1012'") != std::string::npos)
        slab.insert(id);
    ASSERT_EQ(slab.size(), 1u) << what;
    std::set<std::string> voiding;
    std::multiset<std::string> namesAndTags;
    static const std::regex nameAndTag(R"(^'[^']*',#\d+,('[^']*'),.*,('[^']*')(,\.[A-Z]+\.)?$)");
    for (const int relation : file.idsOf("IFCRELVOIDSELEMENT")) {
      const std::vector<int> refs = file.referencesOf(relation);
      if (refs.size() != 3 || !slab.contains(refs[1])) continue;
      const std::string& opening = file.find(refs[2])->attributes;
      voiding.insert(opening.substr(1, 22));
      std::smatch m;
      if (std::regex_match(opening, m, nameAndTag)) namesAndTags.insert(m[1].str() + " " + m[2].str());
    }
    EXPECT_EQ(voiding.size(), 2u) << what;
    // Each opening carries its own element's Name and Tag, not the slab's.
    EXPECT_EQ(namesAndTags,
              (std::multiset<std::string>{"'Service Shaft:6240' '6240'", "'Stair Opening:1013' '1013'"}))
        << what;
    nlohmann::json report;
    std::string why;
    if (!readIfcGeometry(path, report, why)) SKIP_OR_FAIL_IN_CI(why);
    std::vector<std::vector<double>> corners;
    for (const nlohmann::json& product : report["products"])
      if (voiding.contains(product["globalId"].get<std::string>()) && product.contains("bbox"))
        corners.push_back({product["bbox"]["min"][0], product["bbox"]["min"][1], product["bbox"]["max"][0],
                           product["bbox"]["max"][1]});
    std::sort(corners.begin(), corners.end());
    ASSERT_EQ(corners.size(), 2u) << what;
    const std::vector<double> stair{0.2, 2.0, 1.45, 4.8}, shaft{10.9, 6.9, 11.5, 7.5};
    for (std::size_t i = 0; i < 4; ++i) {
      EXPECT_NEAR(corners[0][i], stair[i], 0.01) << what;
      EXPECT_NEAR(corners[1][i], shaft[i], 0.01) << what;
    }
  }
}

// The classes of the products ifc-geometry finds in the file, proxies left
// out when asked.
std::multiset<std::string> productClasses(const nlohmann::json& report, bool withProxies) {
  std::multiset<std::string> classes;
  for (const nlohmann::json& product : report["products"]) {
    const std::string cls = product["class"].get<std::string>();
    if (withProxies || cls != "IfcBuildingElementProxy") classes.insert(cls);
  }
  return classes;
}

// Excluding IfcBuildingElementProxy removes the proxies only: the beams,
// which their structural role makes beams, stay (they were lost with the
// proxies).
TEST(HouseSchemasE2e, ExcludingProxiesKeepsEveryOtherElement) {
  const E2eFolder folder;
  for (const char* fileVersion : {"4", "9"}) {
    const std::string what = std::string("FileVersion ") + fileVersion;
    const std::string all = houseExport(fileVersion).path;
    const std::string target = folder / ("no-proxies-" + std::string(fileVersion));
    const ProcessResult r = runProgram(
        "vkhost", {"export", samplePath("house.json"), "--option", std::string("FileVersion=") + fileVersion,
                   "--option", "ExcludeList=IfcBuildingElementProxy", "--output", target});
    ASSERT_EQ(r.exitCode, 0) << what << "\n" << r.out << r.err;
    nlohmann::json withProxies, withoutProxies;
    std::string why;
    if (!readIfcGeometry(all, withProxies, why) || !readIfcGeometry(target + ".ifc", withoutProxies, why))
      SKIP_OR_FAIL_IN_CI(why);
    EXPECT_TRUE(productClasses(withProxies, true).contains("IfcBuildingElementProxy")) << what;
    EXPECT_TRUE(productClasses(withProxies, true).contains("IfcBeam")) << what;
    EXPECT_EQ(productClasses(withoutProxies, true), productClasses(withProxies, false)) << what;
  }
}

}  // namespace
