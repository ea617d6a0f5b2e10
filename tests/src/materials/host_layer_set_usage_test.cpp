/*
 * Checks what a host element's product is related to: a layer set usage, the layer set itself, a
 * single material or nothing. A test makes a product for an element, passes it to the assignment
 * and then searches the association maps for it. The file version, the product's entity, the
 * direction and the general body flag decide the outcome. The maps, the usage keys and the level
 * registry are reached through free functions, not through the run, and the tests count on a new
 * run starting with them empty.
 */
#include <gtest/gtest.h>

#include <functional>

#include "ifc/creators_elements.h"
#include "ifc/creators_relationships.h"
#include "ifc/global_id.h"
#include "materials/host_layer_set_usage.h"
#include "materials/material_caches.h"
#include "materials/material_definitions.h"
#include "run/export_state.h"
#include "selection/level_instance_registry.h"
#include "src/materials/materials_run.h"

using namespace WQ_IFCEXPORT;
using namespace WQ_IFCEXPORT::testing;

namespace {

// Tolerance for lengths in export units, which may carry a rounding error from their conversion.
constexpr double kMillimetre = 1e-6;

const char* const kHosts = R"(,
  {"id": 1004, "class": "wall", "type": 101, "level": 30, "name": "Flipped Wall", "flipped": true,
   "locationLine": {"start": [0, 0, 0], "end": [0, 5, 0]}},
  {"id": 1005, "class": "footing", "type": 111, "level": 30, "name": "Footing"})";
constexpr VkHvHandle kFlippedWall = 1004;
constexpr VkHvHandle kFooting = 1005;

using ProductMaker = std::function<VkDAIObjectId(VkDAI::Model*, const VkHvElement*)>;

class HostRun : public MaterialsRun {
 public:
  explicit HostRun(int fileVersion) : MaterialsRun(fileVersion, kHosts) {}

  // The maker takes a plain pointer, so the element is held in a local until the call returns.
  VkDAIObjectId make(VkHvHandle handle, const ProductMaker& maker) {
    const VkHvElementPtr e = element(handle);
    return maker(model(), e.get());
  }
  // The type is null by default; a test passes it only where the type object is to receive a
  // material as well.
  bool assign(VkHvHandle handle, const VkDAIObjectId& product, int direction, bool generalBody = false,
              const VkDAIObjectId* type = nullptr) {
    return assignMaterialLayerSetUsage(model(), element(handle).get(), product, nullptr, nullptr,
                                       VkHvObjectId(), direction, generalBody, type);
  }
  // The material definition the product is related to; null when none or more than one.
  VkDAIObjectId relatedMaterial(const VkDAIObjectId& product) {
    VkDAIObjectId found;
    int count = 0;
    // Layer sets and single materials are found in the first map, usages in the second, so both
    // must be searched.
    for (const MaterialAssociationMap* map :
         {&getMaterialAssociations(), &getMaterialUsageKeyCache().usages()}) {
      for (const auto& [material, related] : *map) {
        if (related.contains(product)) {
          found = material;
          ++count;
        }
      }
    }
    // A product related twice gives null, so a comparison with an expected material fails then
    // too.
    return count == 1 ? found : VkDAIObjectId();
  }
};

// Receives a usage in file version 10 and so serves where the entity is not the point of a test. A
// new GUID for each call keeps two products of one element apart.
VkDAIObjectId proxy(VkDAI::Model* model, const VkHvElement* e) {
  return createIfcBuildingElementProxy(model, e, generateGuid(), getOwnerHistory(), VkDAIObjectId(), {}, "");
}
VkDAIObjectId wall(VkDAI::Model* model, const VkHvElement* e) {
  return createIfcWall(model, e, generateGuid(), getOwnerHistory(), VkDAIObjectId(), {}, L"");
}
VkDAIObjectId standardWall(VkDAI::Model* model, const VkHvElement* e) {
  return createIfcWallStandardCase(model, e, generateGuid(), getOwnerHistory(), VkDAIObjectId(), {}, L"");
}
VkDAIObjectId roof(VkDAI::Model* model, const VkHvElement* e) {
  return createIfcRoof(model, e, generateGuid(), getOwnerHistory(), VkDAIObjectId(), {}, "");
}

}  // namespace

// Across a wall the offset is half the thickness: 10 + 200 + 10 = 220 gives 110, with a sign
// opposite to the sense. Along the third axis the layers start at the reference, so the offset is
// zero.
TEST(HostLayerSetUsage, DirectionSenseAndOffsetByElementKind) {
  struct Case {
    VkHvHandle element;
    int direction;
    const char* sense;
    double offset;
    // The text tells apart what the number does not: -0.0 equals 0.0 as a double but prints with
    // its minus sign, so the footing's usage has a key of its own.
    const char* key;  // the offset as its usage key prints it
  } const cases[] = {
      {kWall, kLayerAxis2, "NEGATIVE", 110.0, "110.000000"},
      {kFlippedWall, kLayerAxis2, "POSITIVE", -110.0, "-110.000000"},
      {kGlassWall, kLayerAxis2, "NEGATIVE", 125.0, "125.000000"},  // flipped, but without an axis
      {kFloor, kLayerAxis3, "POSITIVE", 0.0, "0.000000"},
      {kCeiling, kLayerAxis3, "NEGATIVE", 0.0, "0.000000"},
      {kFooting, kLayerAxis3, "NEGATIVE", -0.0, "-0.000000"},
  };
  for (const Case& c : cases) {
    HostRun run(10);
    const VkDAIObjectId product = run.make(c.element, proxy);
    EXPECT_TRUE(run.assign(c.element, product, c.direction));
    const VkDAIObjectId usage = run.relatedMaterial(product);
    ASSERT_EQ(run.entityName(usage), "IfcMaterialLayerSetUsage") << c.element;
    EXPECT_EQ(run.text(usage, "DirectionSense"), c.sense) << c.element;
    EXPECT_NEAR(run.real(usage, "OffsetFromReferenceLine"), c.offset, kMillimetre) << c.element;
    EXPECT_NE(run.text(run.ref(usage, "ForLayerSet"), "LayerSetName"), "");
    // The key names the layer set by its name and instance.
    const VkDAIObjectId layerSet = run.ref(usage, "ForLayerSet");
    // The instance handle is part of the key so that two layer sets of equal name do not share a
    // usage.
    const std::string name = run.text(layerSet, "LayerSetName") + "#" + std::to_string(layerSet.getHandle());
    const char* axis = c.direction == kLayerAxis2 ? "Axis2" : "Axis3";
    // The key spells the sense in mixed case, the attribute in capitals. For a layer set named
    // Wall with the handle 57, the first case looks for Wall#57:Axis2:Negative:110.000000.
    const std::string sense = std::string(c.sense) == "POSITIVE" ? "Positive" : "Negative";
    EXPECT_EQ(getMaterialUsageKeyCache().findByKey(
                  VkString::fromUtf8(name + ":" + axis + ":" + sense + ":" + c.key)),
              usage)
        << c.element;
    // Registered for its level.
    EXPECT_EQ(findElementInstanceForLevel(run.id(c.element), VkHvObjectId()), product);
  }
}

// Both walls have the same layer set, axis, sense and offset, hence the same key, so the second
// product joins the usage made for the first.
TEST(HostLayerSetUsage, TwoWallsOfOneTypeShareTheUsage) {
  HostRun run(10);
  const VkDAIObjectId first = run.make(kWall, proxy), second = run.make(kSecondWall, proxy);
  run.assign(kWall, first, kLayerAxis2);
  run.assign(kSecondWall, second, kLayerAxis2);
  ASSERT_EQ(getMaterialUsageKeyCache().usages().size(), 1u);
  EXPECT_EQ(getMaterialUsageKeyCache().usages().begin()->second,
            (std::pmr::set<VkDAIObjectId>{first, second}));
}

// The element and the direction are the same in each row, so only the file version and the
// product's entity can change the result.
TEST(HostLayerSetUsage, WhatEachProductReceivesByEntityAndSchema) {
  struct Case {
    int fileVersion;
    ProductMaker maker;
    const char* received;
  } const cases[] = {
      {3, wall, "IfcMaterialLayerSet"},
      {11, wall, "IfcMaterialLayerSet"},
      {10, wall, "IfcMaterialLayerSetUsage"},
      {3, standardWall, "IfcMaterialLayerSetUsage"},
      {10, standardWall, "IfcMaterialLayerSetUsage"},
      {10, roof, "IfcMaterialLayerSet"},
      {11, roof, "IfcMaterialLayerSet"},
  };
  for (const Case& c : cases) {
    HostRun run(c.fileVersion);
    const VkDAIObjectId product = run.make(kWall, c.maker);
    run.assign(kWall, product, kLayerAxis2);
    const VkDAIObjectId material = run.relatedMaterial(product);
    ASSERT_FALSE(material.isNull()) << c.fileVersion << " " << run.entityName(product);
    EXPECT_EQ(run.entityName(material), c.received) << c.fileVersion << " " << run.entityName(product);
  }
}

TEST(HostLayerSetUsage, TheTypeObjectAndTheAggregatedPartsTakeTheLayerSet) {
  HostRun run(10);
  const VkDAIObjectId type = run.make(kWall, proxy);  // stands for a type object
  const VkDAIObjectId plain = run.make(kWall, proxy);
  run.assign(kWall, plain, kLayerAxis2, false, &type);
  // The layer set is kept under the id of the wall's type, not of the wall.
  const VkDAIObjectId layerSet = getMaterialLayerSetCache().findByObjectId(run.id(kPlasterBrickPlaster));
  EXPECT_EQ(run.relatedMaterial(type), layerSet);
  EXPECT_EQ(run.entityName(run.relatedMaterial(plain)), "IfcMaterialLayerSetUsage");

  const VkDAIObjectId whole = run.make(kSecondWall, roof), part = run.make(kSecondWall, proxy);
  // The aggregation must exist before the assignment, which finds the parts through it.
  createIfcRelAggregates(run.model(), generateGuid(), getOwnerHistory(), L"", L"", whole, {part});
  run.assign(kSecondWall, whole, kLayerAxis2);
  // The part is a proxy, which would receive a usage by itself as the plain product did above; as
  // a part it takes the layer set, and the whole is left without a material.
  EXPECT_EQ(run.relatedMaterial(part), layerSet);
  EXPECT_TRUE(run.relatedMaterial(whole).isNull());
}

TEST(HostLayerSetUsage, TheReferenceViewGivesOneLayerAsAMaterialWithoutRegistration) {
  HostRun run(9);
  const VkDAIObjectId type = run.make(kFloor, proxy), product = run.make(kFloor, proxy);
  run.assign(kFloor, product, kLayerAxis3, false, &type);
  // The comparisons rest on a material being exported once: asking for it again gives the same
  // instance.
  const VkDAIObjectId concrete = exportMaterial(run.model(), run.id(kConcrete));
  EXPECT_EQ(run.relatedMaterial(product), concrete);
  EXPECT_EQ(run.relatedMaterial(type), concrete);
  EXPECT_TRUE(getMaterialUsageKeyCache().usages().empty());
  EXPECT_TRUE(findElementInstanceForLevel(run.id(kFloor), VkHvObjectId()).isNull());
}

// With a general body no usage is made. The floor is related to the material of its layer directly
// and the wall to nothing, yet the wall is still registered for its level.
TEST(HostLayerSetUsage, AGeneralBodyRegistersAndAFloorTakesItsLayerMaterials) {
  HostRun run(10);
  const VkDAIObjectId floor = run.make(kFloor, proxy), wall = run.make(kWall, proxy);
  run.assign(kFloor, floor, kLayerAxis3, true);
  run.assign(kWall, wall, kLayerAxis2, true);
  EXPECT_EQ(run.relatedMaterial(floor), exportMaterial(run.model(), run.id(kConcrete)));
  EXPECT_TRUE(run.relatedMaterial(wall).isNull());
  EXPECT_TRUE(getMaterialUsageKeyCache().usages().empty());
  EXPECT_EQ(findElementInstanceForLevel(run.id(kWall), VkHvObjectId()), wall);
}

TEST(HostLayerSetUsage, HostMaterialAndFinishMaterialsOfTheType) {
  HostRun run(10);
  // The host material is not that of the thickest layer: the wall's brick is 200 thick, its
  // plaster 10.
  EXPECT_EQ(getHostObjectMaterialId(*run.element(kWall)), run.id(kPlaster));
  EXPECT_EQ(getHostObjectMaterialId(*run.element(kFloor)), run.id(kConcrete));
  EXPECT_TRUE(getHostObjectMaterialId(*run.element(kShape)).isNull());
  // The wall has two finish layers of plaster, but the set names the material once.
  EXPECT_EQ(getFinishLayerMaterialIds(*run.element(kWall)), (std::set<VkHvObjectId>{run.id(kPlaster)}));
  EXPECT_TRUE(getFinishLayerMaterialIds(*run.element(kThirdWall)).empty());
  // Where the host material lookup answers null for an element without layers, this one throws, so
  // a caller must know that it has a host object.
  EXPECT_THROW(getFinishLayerMaterialIds(*run.element(kShape)), VkError);
  EXPECT_THROW(getFinishLayerMaterialIds(*run.element(kDesk)), VkError_NotThatKindOfClass);
}
