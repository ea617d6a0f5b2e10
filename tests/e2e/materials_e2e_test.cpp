// Small models exported by vkhost to show that each element carries its own
// materials: walls of same-named types their own layer-set usages, family
// types one constituent set each whose constituents match their shape
// aspects, mirrored doors a type of their own hand, every beam its profile
// set usage at its cardinal point, direct shapes their material, and a
// material without colour no invented colour; the files pass the
// independent checkers.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "e2e/e2e_folder.h"
#include "e2e/house_exports.h"
#include "e2e/ifc_checkers.h"
#include "e2e/written_file.h"
#include "support/run_process.h"

namespace {

const char* const kHead = R"({"version": 1, "units": {"length": "m"},
  "materials": [{"id": 1, "name": "Brick", "color": [180, 80, 60]}, {"id": 2, "name": "Insulation", "color": [240, 240, 120]},
                {"id": 3, "name": "Oak", "color": [150, 110, 60]}, {"id": 4, "name": "Steel", "color": [120, 120, 130]},
                {"id": 5, "name": "Unpainted"}],
  "levels": [{"id": 30, "name": "Ground", "elevation": 0}],
)";

// The model of the head, the families and the elements, written to the
// folder; the path of the export in the FileVersion.
std::string exportModel(const E2eFolder& folder, const std::string& name, const std::string& families,
                        const std::string& elements, const char* fileVersion) {
  const std::string model = folder / (name + ".json");
  std::ofstream(model) << kHead << R"("families": [)" << families << R"(], "elements": [)" << elements
                       << "]}";
  const std::string target = folder / (name + "-" + fileVersion);
  const ProcessResult r = runProgram(
      "vkhost", {"export", model, "--option", std::string("FileVersion=") + fileVersion, "--output", target});
  EXPECT_EQ(r.exitCode, 0) << name << " in FileVersion " << fileVersion << "\n" << r.out << r.err;
  return target + ".ifc";
}

void expectCheckersPass(const std::string& path) {
  expectCheckersFindNothing(path);
  expectGeometryFindsNothing(path);
}

// The material definitions associated with the object.
VkArray<VkDAIObjectId> materialsOf(const WrittenFile& file, const VkDAIObjectId& object) {
  VkArray<VkDAIObjectId> materials;
  for (const VkDAIObjectId& relation : file.all("IfcRelAssociatesMaterial"))
    for (const VkDAIObjectId& related : file.refs(relation, "RelatedObjects"))
      if (related == object) materials.append(file.ref(relation, "RelatingMaterial"));
  return materials;
}

// The one material definition associated with the object; null (and a
// failure) when it has none or several.
VkDAIObjectId materialOf(const WrittenFile& file, const VkDAIObjectId& object, const std::string& what) {
  const VkArray<VkDAIObjectId> materials = materialsOf(file, object);
  EXPECT_EQ(materials.size(), 1u) << what << ": " << file.text(object, "Name");
  return materials.size() == 1 ? materials[0] : VkDAIObjectId();
}

// The products of the entity by the names their elements have in the model
// (the Name is "name:id", a family instance's "family:name:id").
std::map<std::string, VkDAIObjectId> byName(const WrittenFile& file, const char* entity) {
  std::map<std::string, VkDAIObjectId> products;
  for (const VkDAIObjectId& product : file.all(entity)) {
    std::string name = file.text(product, "Name");
    name = name.substr(0, name.rfind(':'));
    products[name.substr(name.find(':') + 1)] = product;
  }
  return products;
}

// The type object related to the occurrence; null when none.
VkDAIObjectId typeOf(const WrittenFile& file, const VkDAIObjectId& occurrence) {
  for (const VkDAIObjectId& relation : file.all("IfcRelDefinesByType"))
    for (const VkDAIObjectId& related : file.refs(relation, "RelatedObjects"))
      if (related == occurrence) return file.ref(relation, "RelatingType");
  return VkDAIObjectId();
}

// "Name thickness" of each layer of the layer set, in order.
std::vector<std::string> layersOf(const WrittenFile& file, const VkDAIObjectId& layerSet) {
  std::vector<std::string> layers;
  for (const VkDAIObjectId& layer : file.refs(layerSet, "MaterialLayers")) {
    const double millimetres = file.real(layer, "LayerThickness");
    layers.push_back(file.text(file.ref(layer, "Material"), "Name") + " " +
                     std::to_string(static_cast<int>(millimetres + 0.5)));
  }
  return layers;
}

// An extruded box of the material from (x, y, z), of the size given.
std::string box(const std::string& material, double x, double y, double z, double width, double depth,
                double height) {
  const auto n = [](double value) { return std::to_string(value); };
  return R"({"kind": "extrusion", "material": )" + material + R"(, "origin": [0, 0, )" + n(z) +
         R"(], "loops": [[[)" + n(x) + ", " + n(y) + "], [" + n(x + width) + ", " + n(y) + "], [" +
         n(x + width) + ", " + n(y + depth) + "], [" + n(x) + ", " + n(y + depth) + "], [" + n(x) + ", " +
         n(y) + R"(]]], "depth": )" + n(height) + "}";
}

TEST(MaterialsE2e, WallsOfSameNamedTypesKeepTheirOwnLayers) {
  // Two wall families each with a type "Generic" 300 mm thick, one of brick
  // alone, one of brick and insulation, and a wall "Generic" of each: their
  // layer sets share their name, and their usages direction, sense and
  // offset.
  const std::string families =
      R"({"id": 100, "name": "Basic Wall", "kind": "system", "category": "WALLS", "types": [
           {"id": 101, "name": "Generic", "layers": [{"function": "structure", "width": 0.3, "material": 1}]}]},
         {"id": 110, "name": "Insulated Wall", "kind": "system", "category": "WALLS", "types": [
           {"id": 111, "name": "Generic", "layers": [{"function": "structure", "width": 0.2, "material": 1},
                                                     {"function": "insulation", "width": 0.1, "material": 2}]}]})";
  const std::string elements =
      R"({"id": 1000, "class": "wall", "name": "Generic", "type": 101, "level": 30,
          "locationLine": {"start": [0, 0, 0], "end": [4, 0, 0]}, "geometry": [)" +
      box("1", 0, -0.15, 0, 4, 0.3, 3) +
      R"(]}, {"id": 1001, "class": "wall", "name": "Generic", "type": 111, "level": 30,
          "locationLine": {"start": [0, 3, 0], "end": [4, 3, 0]}, "geometry": [)" +
      box("1", 0, 2.85, 0, 4, 0.3, 3) + "]}";
  const std::multiset<std::vector<std::string>> expected = {{"Brick 300"}, {"Brick 200", "Insulation 100"}};
  const E2eFolder folder;
  for (const char* fileVersion : {"4", "10", "11"}) {
    const std::string what = std::string("FileVersion ") + fileVersion;
    const std::string path = exportModel(folder, "walls", families, elements, fileVersion);
    const WrittenFile file(path);
    VkArray<VkDAIObjectId> walls = file.all("IfcWall");
    walls.append(file.all("IfcWallStandardCase"));
    ASSERT_EQ(walls.size(), 2u) << what;
    std::multiset<std::vector<std::string>> layers;
    for (const VkDAIObjectId& wall : walls) {
      const VkDAIObjectId usage = materialOf(file, wall, what);
      ASSERT_FALSE(usage.isNull()) << what;
      // IFC4X3 relates a plain wall to its layer set itself.
      const bool isUsage = file.entity(usage) == "IfcMaterialLayerSetUsage";
      layers.insert(layersOf(file, isUsage ? file.ref(usage, "ForLayerSet") : usage));
    }
    EXPECT_EQ(layers, expected) << what;
    expectCheckersPass(path);
  }
}

TEST(MaterialsE2e, AFamilyTypeOfTwoMaterialsHasOneConstituentSetMatchingItsShapeAspects) {
  // A table of an oak top on a steel frame, placed three times.
  const std::string families =
      R"({"id": 120, "name": "Table", "category": "FURNITURE", "types": [{"id": 121, "name": "Oak Top", "geometry": [)" +
      box("4", 0, 0, 0, 1.6, 0.8, 0.65) + ", " + box("3", 0, 0, 0.65, 1.6, 0.8, 0.05) + "]}]}";
  std::string elements;
  for (int i = 0; i < 3; ++i) {
    if (i) elements += ", ";
    elements += R"({"id": )" + std::to_string(1100 + i) +
                R"(, "class": "familyInstance", "type": 121, "level": 30, "origin": [)" +
                std::to_string(2.0 * i) + ", 0, 0]}";
  }
  const E2eFolder folder;
  for (const char* fileVersion : {"9", "10", "11"}) {
    const std::string what = std::string("FileVersion ") + fileVersion;
    const std::string path = exportModel(folder, "tables", families, elements, fileVersion);
    const WrittenFile file(path);
    const VkArray<VkDAIObjectId> sets = file.all("IfcMaterialConstituentSet");
    ASSERT_EQ(sets.size(), 1u) << what;
    const VkArray<VkDAIObjectId> types = file.all("IfcFurnitureType");
    ASSERT_EQ(types.size(), 1u) << what;
    EXPECT_EQ(materialOf(file, types[0], what), sets[0]) << what;
    // The occurrences take the type's set, or leave their material to it.
    for (const VkDAIObjectId& table : file.all("IfcFurniture")) {
      for (const VkDAIObjectId& material : materialsOf(file, table))
        EXPECT_EQ(material, sets[0]) << what << " " << file.text(table, "Name");
    }
    // Each constituent is named so that one shape aspect of the type's body
    // matches it, and that aspect shows items of the constituent's material.
    std::map<std::string, std::string> constituents;  // name to material name
    for (const VkDAIObjectId& constituent : file.refs(sets[0], "MaterialConstituents"))
      constituents[file.text(constituent, "Name")] = file.text(file.ref(constituent, "Material"), "Name");
    EXPECT_EQ(constituents, (std::map<std::string, std::string>{{"Oak", "Oak"}, {"Steel", "Steel"}})) << what;
    std::set<std::string> aspects;
    for (const VkDAIObjectId& aspect : file.all("IfcShapeAspect")) {
      EXPECT_TRUE(aspects.insert(file.text(aspect, "Name")).second)
          << what << " " << file.text(aspect, "Name");
      EXPECT_EQ(file.entity(file.ref(aspect, "PartOfProductDefinitionShape")), "IfcRepresentationMap")
          << what;
    }
    EXPECT_EQ(aspects, (std::set<std::string>{"Oak", "Steel"})) << what;
    expectCheckersPass(path);
  }
}

TEST(MaterialsE2e, MirroredDoorsHaveATypeOfTheirOwnHandWithStableGlobalIds) {
  // One left-hand door type placed four times, the second and the fourth
  // mirrored.
  const std::string families =
      R"({"id": 140, "name": "Single Flush", "category": "DOORS", "types": [{"id": 141, "name": "900 x 2100",
           "parameters": {"TYPE_CONSTRUCTION_TYPE": "Single Swing Left"}, "geometry": [)" +
      box("3", 0, 0, 0, 0.9, 0.05, 2.1) + "]}]}";
  std::string elements;
  for (int i = 0; i < 4; ++i) {
    if (i) elements += ", ";
    elements += R"({"id": )" + std::to_string(1200 + i) + R"(, "class": "familyInstance", "name": "Door )" +
                std::to_string(i) + R"(", "type": 141, "level": 30, "origin": [)" + std::to_string(1.5 * i) +
                R"(, 0, 0], "handFlipped": )" + (i % 2 ? "true" : "false") + "}";
  }
  struct Case {
    const char* fileVersion;
    const char* typeEntity;
  } const cases[] = {{"4", "IfcDoorStyle"}, {"10", "IfcDoorType"}, {"11", "IfcDoorType"}};
  const E2eFolder folder;
  for (const Case& c : cases) {
    const std::string what = std::string("FileVersion ") + c.fileVersion;
    std::map<std::string, std::string> handGlobalIds;  // operation type to GlobalId, of the first run
    for (const char* run : {"first", "second"}) {
      const std::string path =
          exportModel(folder, std::string("doors-") + run, families, elements, c.fileVersion);
      const WrittenFile file(path);
      EXPECT_EQ(file.all(c.typeEntity).size(), 2u) << what;
      std::map<std::string, std::string> globalIds;
      for (const auto& [name, door] : byName(file, "IfcDoor")) {
        const VkDAIObjectId type = typeOf(file, door);
        ASSERT_FALSE(type.isNull()) << what << " " << name;
        const bool mirrored = name == "Door 1" || name == "Door 3";
        const std::string hand = file.text(type, "OperationType");
        EXPECT_EQ(hand, mirrored ? "SINGLE_SWING_RIGHT" : "SINGLE_SWING_LEFT") << what << " " << name;
        globalIds[hand] = file.text(type, "GlobalId");
      }
      if (handGlobalIds.empty())
        handGlobalIds = globalIds;
      else
        EXPECT_EQ(globalIds, handGlobalIds) << what << ": the types' GlobalIds differ between two runs";
      expectCheckersPass(path);
    }
  }
}

TEST(MaterialsE2e, EveryBeamOfATypeHasItsProfileSetUsageAtItsCardinalPoint) {
  // A steel beam type, a 0.1 x 0.2 profile along X, placed three times: on
  // its bottom centre, its top centre and without justification.
  const std::string families =
      R"({"id": 160, "name": "Steel Beam", "category": "STRUCTURAL_FRAMING", "types": [{"id": 161, "name": "100 x 200",
           "geometry": [{"kind": "extrusion", "material": 4, "origin": [0, 0, 0], "xAxis": [0, 1, 0], "yAxis": [0, 0, 1],
                         "loops": [[[-0.05, 0], [0.05, 0], [0.05, 0.2], [-0.05, 0.2], [-0.05, 0]]], "depth": 4}]}]})";
  const auto beam = [](int id, const char* name, double y, const std::string& parameters) {
    const std::string at = std::to_string(y);
    return R"({"id": )" + std::to_string(id) + R"(, "class": "familyInstance", "name": ")" + name +
           R"(", "type": 161, "level": 30, "structuralType": "beam", "origin": [0, )" + at +
           R"(, 2.8], "locationCurve": {"start": [0, )" + at + R"(, 3], "end": [4, )" + at + R"(, 3]})" +
           (parameters.empty() ? "" : R"(, "parameters": )" + parameters) + "}";
  };
  const std::string elements =
      beam(1300, "Bottom", 0, R"({"YZ_JUSTIFICATION": 0, "Y_JUSTIFICATION": 2, "Z_JUSTIFICATION": 3})") +
      ", " + beam(1301, "Top", 2, R"({"YZ_JUSTIFICATION": 0, "Y_JUSTIFICATION": 2, "Z_JUSTIFICATION": 0})") +
      ", " + beam(1302, "Free", 4, "");
  const std::map<std::string, std::string> cardinalPoints = {{"Bottom", "2"}, {"Top", "8"}, {"Free", ""}};
  const E2eFolder folder;
  for (const char* fileVersion : {"10", "11"}) {
    const std::string what = std::string("FileVersion ") + fileVersion;
    const std::string path = exportModel(folder, "beams", families, elements, fileVersion);
    const WrittenFile file(path);
    const VkArray<VkDAIObjectId> types = file.all("IfcBeamType");
    ASSERT_EQ(types.size(), 1u) << what;
    EXPECT_EQ(file.text(types[0], "PredefinedType"), "BEAM") << what;
    const VkDAIObjectId profileSet = materialOf(file, types[0], what);
    ASSERT_FALSE(profileSet.isNull()) << what;
    EXPECT_EQ(file.entity(profileSet), "IfcMaterialProfileSet") << what;
    const std::map<std::string, VkDAIObjectId> beams = byName(file, "IfcBeam");
    ASSERT_EQ(beams.size(), 3u) << what;
    for (const auto& [name, product] : beams) {
      const VkDAIObjectId usage = materialOf(file, product, what);
      ASSERT_FALSE(usage.isNull()) << what << " " << name;
      ASSERT_EQ(file.entity(usage), "IfcMaterialProfileSetUsage") << what << " " << name;
      EXPECT_EQ(file.ref(usage, "ForProfileSet"), profileSet) << what << " " << name;
      const std::string cardinal = file.isSet(usage, "CardinalPoint")
                                       ? std::to_string(static_cast<int>(file.real(usage, "CardinalPoint")))
                                       : std::string();
      EXPECT_EQ(cardinal, cardinalPoints.at(name)) << what << " " << name;
    }
    expectCheckersPass(path);
  }
}

TEST(MaterialsE2e, TheHousesBeamsHangFromTheirAxisAtMidDepth) {
  for (const char* fileVersion : {"10", "11"}) {
    const std::string what = std::string("FileVersion ") + fileVersion;
    const WrittenFile file(houseExport(fileVersion).path);
    const VkArray<VkDAIObjectId> beams = file.all("IfcBeam");
    ASSERT_EQ(beams.size(), 2u) << what;
    for (const VkDAIObjectId& beam : beams) {
      const VkDAIObjectId usage = materialOf(file, beam, what);
      ASSERT_FALSE(usage.isNull()) << what;
      ASSERT_EQ(file.entity(usage), "IfcMaterialProfileSetUsage") << what;
      EXPECT_EQ(file.real(usage, "CardinalPoint"), 5.0) << what << " " << file.text(beam, "Name");
    }
  }
}

TEST(MaterialsE2e, DirectShapesCarryTheirMaterialAndAColourlessMaterialNoInventedColour) {
  // A brick plinth and a block of a material without colour, each a direct
  // shape of one material.
  const std::string elements =
      R"({"id": 1400, "class": "directShape", "name": "Plinth", "level": 30, "material": 1, "geometry": [)" +
      box("1", 0, 0, 0, 1, 1, 0.5) +
      R"(]}, {"id": 1401, "class": "directShape", "name": "Block", "level": 30, "material": 5, "geometry": [)" +
      box("5", 2, 0, 0, 1, 1, 0.5) + "]}";
  const std::map<std::string, std::string> materials = {{"Plinth", "Brick"}, {"Block", "Unpainted"}};
  const E2eFolder folder;
  for (const char* fileVersion : {"4", "10"}) {
    const std::string what = std::string("FileVersion ") + fileVersion;
    const std::string path = exportModel(folder, "shapes", "", elements, fileVersion);
    const WrittenFile file(path);
    const std::map<std::string, VkDAIObjectId> shapes = byName(file, "IfcBuildingElementProxy");
    ASSERT_EQ(shapes.size(), 2u) << what;
    for (const auto& [name, material] : materials) {
      const VkDAIObjectId associated = materialOf(file, shapes.at(name), what);
      ASSERT_FALSE(associated.isNull()) << what << " " << name;
      EXPECT_EQ(file.entity(associated), "IfcMaterial") << what << " " << name;
      EXPECT_EQ(file.text(associated, "Name"), material) << what << " " << name;
    }
    // The brick is styled in its colour; nothing is black.
    std::set<std::string> styles;
    for (const VkDAIObjectId& style : file.all("IfcSurfaceStyle")) styles.insert(file.text(style, "Name"));
    EXPECT_EQ(styles, (std::set<std::string>{"Brick"})) << what;
    for (const VkDAIObjectId& colour : file.all("IfcColourRgb")) {
      const double sum = file.real(colour, "Red") + file.real(colour, "Green") + file.real(colour, "Blue");
      EXPECT_GT(sum, 0.0) << what << ": a black colour";
    }
    expectCheckersPass(path);
  }
}

}  // namespace
