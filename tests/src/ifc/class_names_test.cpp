/*
 * Checks how class names and category ids are turned into entities of a schema. A name is resolved
 * to an occurrence entity, a type entity and a predefined type, with renames between schemas, a
 * climb to supertypes and a proxy as the last resort. The tests cover the full resolution, the
 * single steps beneath it and the category table that yields the same kind of result. Since the
 * answers depend on the schema, each test makes a run for the schema it needs and compares
 * entities by name.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "dai/vk_dai_entity.h"
#include "ifc/class_names.h"
#include "selection/category_entity_types.h"
#include "selection/default_category_table.h"
#include "src/selection/selection_test_run.h"

using namespace WQ_IFCEXPORT;
using WQ_IFCEXPORT::testing::SelectionTestRun;

namespace {

// Gives "none" for a null entity, so that the tables can state a missing entity as text and a
// failure prints something readable.
std::string nameOf(const VkDAI::Entity* entity) {
  return entity ? entity->name().str() : "none";
}

// The class name is the input; entity and typeEntity are the expected names, with "none" where
// nothing must be found.
struct Resolution {
  VkDAI::SchemaId schema;
  const char* className;
  const char* entity;
  const char* typeEntity;
};

// Renames work in both directions: IfcBurner leads to the gas terminal type in IFC2X3, and
// IfcGasTerminal leads to IfcBurner in IFC4. A name with or without the Type ending gives the same
// pair, and case does not matter. The two halves are resolved separately, so an entity can be
// found while its type is "none", as for the distribution board in IFC2X3.
TEST(ClassNames, RenamesBetweenIfc2x3AndIfc4AndTheFallbackToAProxy) {
  const Resolution cases[] = {
      // IFC2X3 has a gas terminal type, written with the generic flow terminal.
      {VkDAI::kIfc2x3, "IfcBurner", "IfcFlowTerminal", "IfcGasTerminalType"},
      {VkDAI::kIfc2x3, "IfcBurnerType", "IfcFlowTerminal", "IfcGasTerminalType"},
      {VkDAI::kIfc2x3, "IfcGasTerminal", "IfcFlowTerminal", "IfcGasTerminalType"},
      {VkDAI::kIfc2x3, "IfcElectricDistributionBoard", "IfcElectricDistributionPoint", "none"},
      {VkDAI::kIfc2x3, "IfcElectricHeater", "IfcFlowTerminal", "IfcElectricHeaterType"},
      {VkDAI::kIfc4, "IfcGasTerminal", "IfcBurner", "IfcBurnerType"},
      {VkDAI::kIfc4, "ifcgasterminaltype", "IfcBurner", "IfcBurnerType"},
      {VkDAI::kIfc4, "IfcBurner", "IfcBurner", "IfcBurnerType"},
      {VkDAI::kIfc4, "IfcElectricDistributionPoint", "IfcElectricDistributionBoard",
       "IfcElectricDistributionBoardType"},
      {VkDAI::kIfc4, "IfcElectricDistributionBoard", "IfcElectricDistributionBoard",
       "IfcElectricDistributionBoardType"},
      {VkDAI::kIfc4, "IfcElectricHeater", "IfcSpaceHeater", "IfcSpaceHeaterType"},
      {VkDAI::kIfc4x3, "IfcElectricHeater", "IfcSpaceHeater", "IfcSpaceHeaterType"},
      // Unknown and misspelt names become proxies; a name without the prefix names nothing.
      {VkDAI::kIfc4, "IfcWal", "IfcBuildingElementProxy", "IfcBuildingElementProxyType"},
      {VkDAI::kIfc4, "IfcAssembly", "IfcBuildingElementProxy", "IfcBuildingElementProxyType"},
      {VkDAI::kIfc4, "Not Exported", "none", "none"},
      {VkDAI::kIfc4, "Wall", "none", "none"},
      {VkDAI::kIfc4, "IfcWallType", "IfcWall", "IfcWallType"},
      {VkDAI::kIfc2x3, "IfcDoor", "IfcDoor", "IfcDoorStyle"},
      {VkDAI::kIfc4, "IfcDoor", "IfcDoor", "IfcDoorType"},
      // An abstract entity climbs to an instantiable supertype, never beyond IfcProduct.
      {VkDAI::kIfc2x3, "IfcBuildingElement", "IfcBuildingElementProxy", "IfcBuildingElementProxyType"},
  };
  for (const Resolution& c : cases) {
    // The schema is fixed when the run is made, so each row needs its own.
    SelectionTestRun run(c.schema);
    const EntityTypeInfo info = entityTypeInfoFromClassName(&run.model(), c.className);
    EXPECT_EQ(nameOf(info.getEntity()), c.entity) << c.className << " in schema " << c.schema;
    EXPECT_EQ(nameOf(info.getTypeEntity()), c.typeEntity) << c.className << " in schema " << c.schema;
    // Holds for the rows without an entity too: the predefined type reads NOTDEFINED, not empty.
    EXPECT_EQ(info.getPredefinedType(), VkAnsiString("NOTDEFINED")) << c.className;
  }
}

// Pins down exactly which default texts fall back to a proxy in each schema. The sets are compared
// whole, so the test fails both when a default text newly falls back and when one listed here
// starts to resolve. Either change has to be entered in the expected sets.
TEST(ClassNames, TheBuiltInTextsThatNameNoEntityOfTheSchemaBecomeProxies) {
  CategoryClassTable defaults;
  setDefaultCategoryClasses(defaults);
  const std::set<std::string> everywhere = {"IfcAssembly", "IfcOpening", "IfcReinforcementMesh"};
  std::set<std::string> ifc2x3 = everywhere;
  // Names that IFC4 and IFC4X3 resolve but IFC2X3 does not, so they fall back there only.
  ifc2x3.insert({"IfcAudioVisualAppliance", "IfcGeographicElement", "IfcMedicalDevice"});
  const std::pair<VkDAI::SchemaId, std::set<std::string>> cases[] = {
      {VkDAI::kIfc2x3, ifc2x3}, {VkDAI::kIfc4, everywhere}, {VkDAI::kIfc4x3, everywhere}};
  for (const auto& [schema, expected] : cases) {
    SelectionTestRun run(schema);
    std::set<std::string> proxies;
    for (const auto& [category, text] : defaults) {
      const EntityTypeInfo info = entityTypeInfoFromClassName(&run.model(), text);
      // A text that asks for the proxy itself resolves properly and is no fallback, so it is left
      // out.
      if (text != "IfcBuildingElementProxy" && nameOf(info.getEntity()) == "IfcBuildingElementProxy")
        proxies.insert(text.str());
    }
    EXPECT_EQ(proxies, expected) << "schema " << schema;
  }
}

// This step alone has no proxy fallback. IfcBuildingElement is abstract in IFC4, as are IfcElement
// and IfcProduct above it, so the climb ends with null; the proxy seen in the first test is added
// by the full resolution. An unknown name and a null model also give null.
TEST(ClassNames, AnInstantiableSupertypeIsFoundAndTheClimbStopsAtTheProductLevel) {
  SelectionTestRun run(VkDAI::kIfc4);
  EXPECT_EQ(nameOf(resolveInstantiableEntity(&run.model(), "IfcWall")), "IfcWall");
  EXPECT_EQ(nameOf(resolveInstantiableEntity(&run.model(), "IfcBuildingElement")), "none");
  EXPECT_EQ(nameOf(resolveInstantiableEntity(&run.model(), "IfcNoSuchEntity")), "none");
  EXPECT_EQ(nameOf(resolveInstantiableEntity(nullptr, "IfcWall")), "none");
}

// The name test answers what a lookup of the name would: the whole name,
// in any case, and never a name the entity only begins or ends with.
TEST(ClassNames, AnEntityIsNamedByItsWholeNameInAnyCase) {
  SelectionTestRun run(VkDAI::kIfc4);
  const VkDAI::Entity* wall = run.model().getEntityDefinition("IfcWall");
  // IfcWallStandardCase is a subtype of IfcWall, yet the wall entity does not answer to its name:
  // kinship does not count.
  const struct {
    const VkDAI::Entity* entity;
    const char* name;
    bool named;
  } cases[] = {
      {wall, "IfcWall", true},
      {wall, "IFCWALL", true},
      {wall, "IfcWallType", false},
      {wall, "IfcWal", false},
      {wall, "", false},
      {nullptr, "IfcWall", false},
      {wall, "IfcWallStandardCase", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(isEntityNamed(c.entity, c.name), c.named) << nameOf(c.entity) << " / " << c.name;
    // Holds the name test to the lookup it stands in for. The leading check of the entity keeps a
    // null one from matching, whatever the lookup yields.
    EXPECT_EQ(isEntityNamed(c.entity, c.name),
              c.entity && c.entity == run.model().getEntityDefinition(c.name))
        << nameOf(c.entity) << " / " << c.name;
  }
}

// The ending Type or Style is dropped to find the occurrence, while the type entity keeps the name
// as given. The same object is filled twice, so the second call must replace the first one's
// values.
TEST(EntityTypeInfo, FromAClassNameWithItsPredefinedTypeAsGiven) {
  SelectionTestRun run(VkDAI::kIfc4);
  EntityTypeInfo info;
  info.setFromClassName(&run.model(), "IfcWallType", "STANDARD");
  EXPECT_EQ(nameOf(info.getEntity()), "IfcWall");
  EXPECT_EQ(nameOf(info.getTypeEntity()), "IfcWallType");
  EXPECT_EQ(info.getPredefinedType(), VkAnsiString("STANDARD"));
  EXPECT_EQ(info.getModel(), &run.model());

  info.setFromClassName(&run.model(), "IfcWindowStyle", "");
  EXPECT_EQ(nameOf(info.getEntity()), "IfcWindow");
  EXPECT_EQ(nameOf(info.getTypeEntity()), "IfcWindowStyle");
  EXPECT_TRUE(info.getPredefinedType().isEmpty()) << "the class name's predefined type is kept as given";
  // Here an empty text turns into NOTDEFINED, whereas setFromClassName above kept it empty.
  info.setPredefinedType("");
  EXPECT_EQ(info.getPredefinedType(), VkAnsiString("NOTDEFINED"));

  EntityTypeInfo untouched;
  // Without a model the call changes nothing: STANDARD is not taken over and the initial
  // NOTDEFINED remains.
  untouched.setFromClassName(nullptr, "IfcWall", "STANDARD");
  EXPECT_TRUE(untouched.isNull());
  EXPECT_EQ(untouched.getPredefinedType(), VkAnsiString("NOTDEFINED"));
}

// IFC2X3 has IfcSpaceHeaterType but no IfcSpaceHeater. The type's supertype,
// IfcEnergyConversionDeviceType, leads to the occurrence IfcEnergyConversionDevice, while the type
// entity stays the exact one.
TEST(EntityTypeInfo, AnOccurrenceTheSchemaLacksIsFoundThroughItsTypesSupertypes) {
  SelectionTestRun run(VkDAI::kIfc2x3);
  EntityTypeInfo info;
  info.setFromClassName(&run.model(), "IfcSpaceHeater", "");
  EXPECT_EQ(nameOf(info.getEntity()), "IfcEnergyConversionDevice");
  EXPECT_EQ(nameOf(info.getTypeEntity()), "IfcSpaceHeaterType");
}

// A category with the entity name and predefined type expected for it; "none" marks a category
// without a row.
struct CategoryEntity {
  VkHvHandle category;
  const char* entity;
  const char* predefinedType;
};

TEST(CategoryEntityTypes, CurtainPanelsAndMullionsAndCategoriesWithoutARow) {
  SelectionTestRun run(VkDAI::kIfc4);
  const CategoryEntity cases[] = {
      {-2000170, "IfcPlate", "CURTAIN_PANEL"}, {-2000171, "IfcMember", "MULLION"},
      {-2000032, "IfcSlab", "FLOOR"},          {-2000011, "IfcWall", "NOTDEFINED"},
      {-2000095, "IfcGroup", "NOTDEFINED"},    {-2000023, "none", "NOTDEFINED"},
      {-2000151, "none", "NOTDEFINED"},
  };
  for (const CategoryEntity& c : cases) {
    const EntityTypeInfo info = getCategoryEntityTypeInfo(&run.model(), run.id(c.category));
    EXPECT_EQ(nameOf(info.getEntity()), c.entity) << c.category;
    EXPECT_EQ(info.getPredefinedType(), VkAnsiString(c.predefinedType)) << c.category;
  }
  // A null category id gives a null result, like a category without a row.
  EXPECT_TRUE(getCategoryEntityTypeInfo(&run.model(), VkHvObjectId()).isNull());
}

// The first run has already resolved the table and is still alive when the second is made.
// Entities kept from the first would show up here as belonging to the wrong model.
TEST(CategoryEntityTypes, EachRunResolvesTheTableInItsOwnModel) {
  SelectionTestRun first(VkDAI::kIfc4);
  EXPECT_EQ(getCategoryEntityTypeInfo(&first.model(), first.id(-2000170)).getModel(), &first.model());
  SelectionTestRun second(VkDAI::kIfc2x3);
  const EntityTypeInfo panel = getCategoryEntityTypeInfo(&second.model(), second.id(-2000170));
  EXPECT_EQ(panel.getModel(), &second.model());
  EXPECT_EQ(nameOf(panel.getEntity()), "IfcPlate");
}

}  // namespace
