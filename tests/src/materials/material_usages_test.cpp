/*
 * Checks when layer-set usages, profile sets and profile-set usages are shared and when new ones
 * are made. Each test gets an instance in a fresh run, asks again with the same or changed
 * arguments, and compares the returned ids: equal ids mean the earlier instance was reused. Sets
 * made directly by the creators under a name already in use show that a usage belongs to the set
 * itself, not to its name.
 */
#include <gtest/gtest.h>

#include "ifc/creators_geometry.h"
#include "ifc/creators_materials.h"
#include "ifc/creators_profiles.h"
#include "ifc/entity_factory.h"
#include "materials/material_caches.h"
#include "materials/material_definitions.h"
#include "materials/material_layer_sets.h"
#include "materials/material_usages.h"
#include "run/export_state.h"
#include "src/materials/materials_run.h"

using namespace WQ_IFCEXPORT;
using namespace WQ_IFCEXPORT::testing;

namespace {

class UsageRun : public MaterialsRun {
 public:
  explicit UsageRun(int fileVersion) : MaterialsRun(fileVersion) {}
  VkDAIObjectId layerSet(VkHvHandle handle) {
    MaterialLayerSetBuilder builder(model(), element(handle).get(), nullptr, nullptr);
    return builder.getLayerSet();
  }
  VkDAIObjectId profile() {
    // The enumeration value is tied to its type first and given its text second. The numbers at
    // the end are the rectangle's two side lengths.
    VkDAI::Enum area = createEnumValue(model(), "IfcProfileTypeEnum");
    area.setTextValue("AREA");
    const VkDAIObjectId position =
        createIfcAxis2Placement2D(model(), createIfcCartesianPoint(model(), {0.0, 0.0}), VkDAIObjectId());
    return createIfcRectangleProfileDef(model(), area, L"", position, 0.1, 0.2);
  }
};

}  // namespace

TEST(MaterialLayerSetUsages, SharedByLayerSetDirectionSenseAndOffsetToSixDecimals) {
  UsageRun run(10);
  const VkDAIObjectId set = run.layerSet(kWall);
  // The usage the cases are compared with. Its direction 1 and sense 1 read back below as AXIS2
  // and NEGATIVE.
  const VkDAIObjectId usage = getOrCreateMaterialLayerSetUsage(run.model(), set, 1, 1, 0.0);
  struct Case {
    int direction;
    int sense;
    double offset;
    bool shared;
  } const cases[] = {
      {1, 1, 0.0, true},  {1, 1, 0.0000001, true},
      {1, 1, 0.1, false}, {1, 1, -0.0, false},  // negative zero prints with its minus sign
      {2, 1, 0.0, false}, {1, 0, 0.0, false},
  };
  // Offsets are compared as printed text: 0.0000001 becomes 0.000000, the same as 0.0, and shares
  // the usage, while 0.1 becomes 0.100000 and does not. -0.0 equals 0.0 as a number but prints as
  // -0.000000, so it gets its own.
  for (const Case& c : cases) {
    const VkDAIObjectId other =
        getOrCreateMaterialLayerSetUsage(run.model(), set, c.direction, c.sense, c.offset);
    EXPECT_EQ(other == usage, c.shared) << c.direction << " " << c.sense << " " << c.offset;
  }
  EXPECT_EQ(run.ref(usage, "ForLayerSet"), set);
  EXPECT_EQ(run.text(usage, "LayerSetDirection"), "AXIS2");
  EXPECT_EQ(run.text(usage, "DirectionSense"), "NEGATIVE");
  // A set of the same name with other layers has a usage of its own.
  const VkArray<VkDAIObjectId> layers = run.refs(set, "MaterialLayers");
  // One layer taken from the wall's set is enough to make a different set under the same name.
  const VkDAIObjectId namesake = createIfcMaterialLayerSet(run.model(), {layers[0]}, L"Wall", L"");
  const VkDAIObjectId namesakeUsage = getOrCreateMaterialLayerSetUsage(run.model(), namesake, 1, 1, 0.0);
  EXPECT_NE(namesakeUsage, usage);
  EXPECT_EQ(run.ref(namesakeUsage, "ForLayerSet"), namesake);
  // A usage must refer to a layer set, so a null set raises an error. An empty profile list, in
  // the next test, quietly gives a null id instead.
  EXPECT_THROW(getOrCreateMaterialLayerSetUsage(run.model(), VkDAIObjectId(), 1, 1, 0.0), VkError);
}

TEST(MaterialProfileSets, OnePerSymbolFromIfc4OnWithItsMaterialsInEverySchema) {
  struct Case {
    int fileVersion;
    bool made;
  } const cases[] = {{3, false}, {9, false}, {10, true}, {11, true}};
  for (const Case& c : cases) {
    UsageRun run(c.fileVersion);
    const VkHvElementPtr desk = run.element(kDeskType);
    // No profiles, no set. The empty result must not be remembered for the symbol either, because
    // the same symbol is expected to get a real set further down in versions 10 and 11.
    EXPECT_TRUE(getOrCreateMaterialProfileSet(run.model(), *desk, MaterialProfileInfo()).isNull());
    MaterialProfileInfo profiles;
    const VkDAIObjectId rectangle = run.profile();
    profiles.addProfile(run.id(kPlaster), rectangle);
    profiles.addProfile(run.id(kBrick), rectangle);
    const VkDAIObjectId set = getOrCreateMaterialProfileSet(run.model(), *desk, profiles);
    // Plaster and Brick are exported by the call above even in versions 3 and 9, where the set
    // itself stays null. The count has to come before the exportMaterial call below, which could
    // itself create a missing material.
    EXPECT_EQ(run.instances("IfcMaterial").size(), 2u) << c.fileVersion;
    EXPECT_EQ(!set.isNull(), c.made) << c.fileVersion;
    if (!c.made) continue;
    EXPECT_EQ(run.text(set, "Name"), "Desk 1600");
    const VkArray<VkDAIObjectId> parts = run.refs(set, "MaterialProfiles");
    ASSERT_EQ(parts.size(), 2u);
    // Brick was added second but is expected first, so the parts do not follow the order of the
    // addProfile calls.
    EXPECT_EQ(run.ref(parts[0], "Material"), exportMaterial(run.model(), run.id(kBrick)));
    EXPECT_EQ(run.ref(parts[1], "Profile"), rectangle);
    // Later calls get the first set, whatever profiles they bring.
    MaterialProfileInfo other;
    other.addProfile(run.id(kConcrete), run.profile());
    EXPECT_EQ(getOrCreateMaterialProfileSet(run.model(), *desk, other), set);
  }
}

TEST(MaterialProfileSetUsages, SharedByProfileSetAndCardinalPoint) {
  UsageRun run(10);
  MaterialProfileInfo profiles;
  profiles.addProfile(run.id(kBrick), run.profile());
  const VkDAIObjectId set = getOrCreateMaterialProfileSet(run.model(), *run.element(kDeskType), profiles);
  // The cardinal point is passed by pointer, so that null can mean "none given" and stay distinct
  // from every number.
  const int five = 5, eight = 8;
  const VkDAIObjectId atFive = getOrCreateMaterialProfileSetUsage(run.model(), set, &five);
  EXPECT_EQ(getOrCreateMaterialProfileSetUsage(run.model(), set, &five), atFive);
  EXPECT_NE(getOrCreateMaterialProfileSetUsage(run.model(), set, &eight), atFive);
  const VkDAIObjectId without = getOrCreateMaterialProfileSetUsage(run.model(), set, nullptr);
  EXPECT_NE(without, atFive);
  // With a null pointer the attribute is left unset rather than filled with a default number, and
  // such usages are shared among themselves.
  EXPECT_FALSE(run.isSet(without, "CardinalPoint"));
  EXPECT_EQ(getOrCreateMaterialProfileSetUsage(run.model(), set, nullptr), without);
  // A set of the same name with other profiles has usages of its own.
  const VkDAIObjectId namesake = createIfcMaterialProfileSet(run.model(), run.refs(set, "MaterialProfiles"),
                                                             L"Desk 1600", L"", VkDAIObjectId());
  // Name, material profiles and cardinal point all match those of the first usage, so only the id
  // of the set can keep the two apart.
  const VkDAIObjectId namesakeAtFive = getOrCreateMaterialProfileSetUsage(run.model(), namesake, &five);
  EXPECT_NE(namesakeAtFive, atFive);
  EXPECT_EQ(run.ref(namesakeAtFive, "ForProfileSet"), namesake);
}
