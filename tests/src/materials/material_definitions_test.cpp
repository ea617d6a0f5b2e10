/*
 * Checks how materials, material lists, constituents and constituent sets are created once and
 * then reused. Exporting a material returns its instance and records it in a registry, and the
 * lists and constituents are built from such instances. Each kind has its own rule of equality:
 * lists go by the sequence of their materials, constituents by name and material id, and sets by
 * their constituents in whatever order. The lookups also have to cope with instances that were
 * deleted from the model after being cached.
 */
#include <gtest/gtest.h>

#include "ifc/element_instance_registry.h"
#include "materials/material_caches.h"
#include "materials/material_definitions.h"
#include "run/export_state.h"
#include "src/materials/materials_run.h"

using namespace WQ_IFCEXPORT;
using namespace WQ_IFCEXPORT::testing;

TEST(ExportMaterial, OneMaterialPerElementWithItsStyleAsTheSchemaWritesIt) {
  // One row per file version: whether the material has a style representation, which entity its
  // styled item refers to and which category is written.
  struct Case {
    int fileVersion;
    bool represented;
    const char* styleEntity;  // what the styled item holds
    const char* category;
  } const cases[] = {
      {3, true, "IfcPresentationStyleAssignment", ""},
      {10, true, "IfcSurfaceStyle", "Masonry"},
      {9, false, "", "Masonry"},  // the Reference View: the style exists, the representation does not
      {11, true, "IfcSurfaceStyle", ""},
  };
  for (const Case& c : cases) {
    MaterialsRun run(c.fileVersion);
    const VkDAIObjectId brick = exportMaterial(run.model(), run.id(kBrick));
    // A second export must find the first instance, which the count of one below confirms.
    EXPECT_EQ(exportMaterial(run.model(), run.id(kBrick)), brick);
    ASSERT_EQ(run.instances("IfcMaterial").size(), 1u);
    EXPECT_EQ(run.materialName(brick), "Brick");
    // IfcMaterial has no Category attribute in IFC2x3, so version 3 is left out of this check.
    if (c.fileVersion != 3) {
      EXPECT_EQ(run.text(brick, "Category"), c.category) << c.fileVersion;
    }
    EXPECT_EQ(run.instances("IfcSurfaceStyle").size(), 1u) << c.fileVersion;
    const VkArray<VkDAIObjectId> definitions = run.instances("IfcMaterialDefinitionRepresentation");
    ASSERT_EQ(definitions.size(), c.represented ? 1u : 0u) << c.fileVersion;
    // Version 9 ends here, as there is no representation to follow.
    if (!c.represented) continue;
    EXPECT_EQ(run.ref(definitions[0], "RepresentedMaterial"), brick);
    // From here the test follows the chain from the definition representation to the styled
    // representation, its styled item and the style. At version 3 that last step leads to an
    // IfcPresentationStyleAssignment, not directly to the surface style.
    const VkDAIObjectId styled = run.refs(definitions[0], "Representations")[0];
    EXPECT_EQ(run.text(styled, "RepresentationIdentifier"), "Style");
    EXPECT_EQ(run.text(styled, "RepresentationType"), "Material");
    EXPECT_FALSE(run.ref(styled, "ContextOfItems").isNull());
    const VkDAIObjectId item = run.refs(styled, "Items")[0];
    EXPECT_EQ(run.entityName(run.refs(item, "Styles")[0]), c.styleEntity) << c.fileVersion;
  }
}

TEST(ExportMaterial, NullIdsShareOneUnnamedMaterialWithoutRepresentation) {
  MaterialsRun run(10);
  const VkDAIObjectId unnamed = exportMaterial(run.model(), VkHvObjectId());
  EXPECT_EQ(exportMaterial(run.model(), VkHvObjectId()), unnamed);
  // The leading blank is part of the expected name. The constituent for a null id, tested further
  // down, has the same text without it.
  EXPECT_EQ(run.materialName(unnamed), " <Unnamed>");
  EXPECT_TRUE(run.instances("IfcMaterialDefinitionRepresentation").isEmpty());
}

TEST(ExportMaterial, AMaterialOfNoNameIsWrittenUnnamedWithItsRepresentation) {
  MaterialsRun run(10);
  // The name has to be cleared before the first export, since later exports return the instance
  // already made.
  run.element(kBrick)->setElementName(VkString());
  const VkDAIObjectId brick = exportMaterial(run.model(), run.id(kBrick));
  ASSERT_TRUE(brick.isValid());
  EXPECT_EQ(run.materialName(brick), " <Unnamed>");
  // Unlike a null id, this is a real material that merely has no name, so its style is still
  // represented.
  EXPECT_EQ(run.instances("IfcMaterialDefinitionRepresentation").size(), 1u);
}

TEST(ExportMaterial, AMaterialDeletedFromTheModelIsMadeAgainAndOtherElementsAreRefused) {
  MaterialsRun run(10);
  const VkDAIObjectId first = exportMaterial(run.model(), run.id(kBrick));
  // The registry still has an entry for the deleted instance, and the next export must not hand
  // that one out.
  run.model()->deleteInstance(first);
  const VkDAIObjectId second = exportMaterial(run.model(), run.id(kBrick));
  EXPECT_TRUE(second.isValid());
  // The entry is replaced as well, so later lookups get the new instance.
  EXPECT_EQ(getMaterialRegistry().find(run.id(kBrick)), second);
  // The wall exists in the model but is not a material, which raises an error and does not fall
  // back to the unnamed material.
  EXPECT_THROW(exportMaterial(run.model(), run.id(kWall)), VkError_NotThatKindOfClass);
}

TEST(MaterialLists, OneListPerSequenceOfMaterialsNotOfTheirNames) {
  MaterialsRun run(3);
  // Repeated calls give the same instance for a handle, so the lists below really are compared by
  // their materials.
  const auto material = [&](VkHvHandle handle) { return exportMaterial(run.model(), run.id(handle)); };
  const VkDAIObjectId ab = getOrCreateMaterialList(run.model(), {material(kNamedA), material(kNamedB)});
  const VkDAIObjectId ba = getOrCreateMaterialList(run.model(), {material(kNamedB), material(kNamedA)});
  // The sequence counts: A, B and B, A are two lists, while asking for A, B again returns the
  // first.
  EXPECT_NE(ab, ba);
  EXPECT_EQ(getOrCreateMaterialList(run.model(), {material(kNamedA), material(kNamedB)}), ab);
  // Other materials of the same names get a list of their own.
  const VkDAIObjectId others = getOrCreateMaterialList(run.model(), {material(kOtherA), material(kOtherB)});
  EXPECT_NE(others, ab);
  EXPECT_EQ(run.refs(others, "Materials"), (VkArray<VkDAIObjectId>{material(kOtherA), material(kOtherB)}));
  EXPECT_EQ(run.refs(ab, "Materials").size(), 2u);
}

TEST(MaterialConstituents, TheNameCacheMatchesNamesWithoutCaseAndDropsDeletedEntries) {
  MaterialsRun run(10);
  const VkDAIObjectId brick = getOrCreateMaterialConstituentById(run.model(), run.id(kBrick));
  EXPECT_EQ(run.text(brick, "Name"), "Brick");
  EXPECT_EQ(run.text(brick, "Category"), "Masonry");
  EXPECT_EQ(run.materialName(run.ref(brick, "Material")), "Brick");
  // The key is made of the name without regard to case and the material id. "BRICK" with the Brick
  // id finds the constituent, while "Brick" with the Plaster id on the next line gets another one.
  EXPECT_EQ(getOrCreateMaterialConstituent(run.model(), MaterialKey{L"BRICK", run.id(kBrick)}), brick);
  EXPECT_NE(getOrCreateMaterialConstituent(run.model(), MaterialKey{L"Brick", run.id(kPlaster)}), brick);
  run.model()->deleteInstance(brick);
  // Looking up a deleted constituent gives null and not the stale id.
  EXPECT_TRUE(getMaterialNameCache().find(MaterialKey{L"Brick", run.id(kBrick)}).isNull());
  const VkDAIObjectId unnamed = getOrCreateMaterialConstituentById(run.model(), VkHvObjectId());
  EXPECT_EQ(run.text(unnamed, "Name"), "<Unnamed>");
}

TEST(MaterialConstituentSets, OneSetPerConstituentsWhateverTheirOrderLinkedToEachProduct) {
  MaterialsRun run(10);
  const VkDAIObjectId wall = run.product(kWall), floor = run.product(kFloor);
  const VkDAIObjectId brick = getOrCreateMaterialConstituentById(run.model(), run.id(kBrick));
  const VkDAIObjectId plaster = getOrCreateMaterialConstituentById(run.model(), run.id(kPlaster));
  const VkDAIObjectId first =
      getOrCreateMaterialConstituentSet(run.model(), wall, {brick, plaster}, L"", L"");
  // Plaster, Brick, Plaster must lead to the set made from Brick, Plaster: neither order nor
  // repetition counts.
  const VkDAIObjectId second =
      getOrCreateMaterialConstituentSet(run.model(), floor, {plaster, brick, plaster}, L"", L"");
  EXPECT_EQ(second, first);
  // The set still holds its two constituents in the order of the first call, so reusing it for the
  // floor did not change it.
  EXPECT_EQ(run.refs(first, "MaterialConstituents"), (VkArray<VkDAIObjectId>{brick, plaster}));
  const MaterialInstanceCache& cache = getMaterialInstanceCache();
  // Reuse adds the floor beside the wall, so one set serves both products.
  EXPECT_EQ(getMaterialInstanceCache().entries().at(first), (std::pmr::set<VkDAIObjectId>{wall, floor}));
  EXPECT_EQ(cache.findElementMaterialSet(run.id(kWall)), first);
  // A second set for the wall leaves the first one recorded for it.
  const VkDAIObjectId other = getOrCreateMaterialConstituentSet(run.model(), wall, {brick}, L"", L"");
  EXPECT_NE(other, first);
  EXPECT_EQ(cache.findElementMaterialSet(run.id(kWall)), first);
}
