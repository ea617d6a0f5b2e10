/*
 * Checks the identity property sets written for exported materials in three file versions, and the
 * texts that stand for enumeration numbers. The first test exports materials into a fresh run for
 * each version, has their sets written in one call, then reads the instances back by attribute
 * name. The second calls the text functions directly and needs no model.
 */
#include <gtest/gtest.h>

#include "dai/vk_dai_values.h"
#include "materials/material_definitions.h"
#include "materials/material_property_sets.h"
#include "src/materials/materials_run.h"

using namespace WQ_IFCEXPORT;
using namespace WQ_IFCEXPORT::testing;

namespace {

// NominalValue holds a typed value with the text inside, so it is unwrapped before reading. A
// value of another kind leaves the text empty, which reads the same as an empty label.
std::string label(const MaterialsRun& run, const VkDAIObjectId& property) {
  const VkRxValue value = run.open(property)->getAttr("NominalValue");
  VkAnsiString text;
  if (const auto* typed = value.as<VkDAI::TypedValue>()) typed->value().getValue(text);
  return text.str();
}

}  // namespace

TEST(MaterialPropertySets, EveryExportedMaterialGetsItsIdentityInTheSchemasEntity) {
  struct Case {
    int fileVersion;
    const char* entity;
    const char* propertiesAttribute;
  } const cases[] = {{3, "IfcExtendedMaterialProperties", "ExtendedProperties"},
                     {10, "IfcMaterialProperties", "Properties"},
                     {11, "IfcMaterialProperties", "Properties"}};
  for (const Case& c : cases) {
    MaterialsRun run(c.fileVersion);
    const VkDAIObjectId brick = exportMaterial(run.model(), run.id(kBrick));
    exportMaterial(run.model(), run.id(kPlaster));
    exportMaterial(run.model(), VkHvObjectId());  // the unnamed material has no element to describe
    exportMaterialPropertySets(*run.model());
    const VkArray<VkDAIObjectId> sets = run.instances(c.entity);
    ASSERT_EQ(sets.size(), 2u) << c.fileVersion;
    EXPECT_EQ(run.ref(sets[0], "Material"), brick);
    EXPECT_EQ(run.text(sets[0], "Name"), "Identity");
    const VkArray<VkDAIObjectId> properties = run.refs(sets[0], c.propertiesAttribute);
    ASSERT_EQ(properties.size(), 2u);
    // Keyed by name, so the order of the properties within the set does not matter.
    std::map<std::string, std::string> values;
    for (const VkDAIObjectId& property : properties)
      values[run.text(property, "Name")] = label(run, property);
    // Written even when empty.
    EXPECT_EQ(values, (std::map<std::string, std::string>{{"Category", "Masonry"}, {"Class", ""}}));
  }
}

TEST(MaterialPropertySets, EnumerationTexts) {
  // The numbers without a text, 9, -1 and 5, give an empty string and do not fall back to the text
  // of 0.
  EXPECT_EQ(structuralAssetClassText(0), L"Undefined");
  EXPECT_EQ(structuralAssetClassText(8), L"Plastic");
  EXPECT_EQ(structuralAssetClassText(9), L"");
  EXPECT_EQ(structuralBehaviorText(2), L"TransverseIsotropic");
  EXPECT_EQ(structuralBehaviorText(-1), L"");
  EXPECT_EQ(thermalMaterialTypeText(3), L"Solid");
  EXPECT_EQ(woodConstructionText(2), L"Glued KertoS");
  EXPECT_EQ(woodConstructionText(5), L"");
}
