#include <gtest/gtest.h>

#include <string>

#include "dai/vk_dai_entity.h"
#include "dai/vk_dai_model.h"
#include "dai/vk_dai_schema.h"
#include "ifc/entity_type_info.h"
#include "src/selection/selection_test_run.h"

using namespace WQ_IFCEXPORT;
using WQ_IFCEXPORT::testing::SelectionTestRun;

namespace {

std::string nameOf(const VkDAI::Entity* entity) {
  return entity ? entity->name().str() : "none";
}

struct ClassNameCase {
  VkDAI::SchemaId schema;
  const char* className;
  const char* entity;
  const char* typeEntity;
};

TEST(EntityTypeInfoSchemas, EachSchemaResolvesAClassNameToItsOwnEntityAndTypeEntity) {
  const ClassNameCase cases[] = {
      // Doors and windows are typed by styles before IFC4, by types after;
      // IFC4X3 has no styles left.
      {VkDAI::kIfc2x3, "IfcDoor", "IfcDoor", "IfcDoorStyle"},
      {VkDAI::kIfc2x3, "IfcDoorType", "IfcDoor", "none"},
      {VkDAI::kIfc4, "IfcDoor", "IfcDoor", "IfcDoorType"},
      {VkDAI::kIfc4, "IfcWindowStyle", "IfcWindow", "IfcWindowStyle"},
      {VkDAI::kIfc4x3, "IfcDoor", "IfcDoor", "IfcDoorType"},
      {VkDAI::kIfc4x3, "IfcWindowStyle", "IfcWindow", "none"},
      // An occurrence the schema lacks is the instantiable occurrence of a
      // supertype of its type.
      {VkDAI::kIfc2x3, "IfcSpaceHeaterType", "IfcEnergyConversionDevice", "IfcSpaceHeaterType"},
      {VkDAI::kIfc2x3, "IfcSystemFurnitureElement", "IfcFurnishingElement", "IfcSystemFurnitureElementType"},
      {VkDAI::kIfc4, "IfcSpaceHeater", "IfcSpaceHeater", "IfcSpaceHeaterType"},
      // An abstract type climbs to an instantiable supertype.
      {VkDAI::kIfc2x3, "IfcFlowTerminalType", "IfcFlowTerminal", "IfcDistributionElementType"},
      {VkDAI::kIfc4, "IfcFlowTerminal", "IfcFlowTerminal", "IfcDistributionElementType"},
      // Types the schema does not have.
      {VkDAI::kIfc2x3, "IfcFooting", "IfcFooting", "none"},
      {VkDAI::kIfc2x3, "IfcGroup", "IfcGroup", "none"},
      {VkDAI::kIfc4, "IfcFooting", "IfcFooting", "IfcFootingType"},
      // Entities of one schema only.
      {VkDAI::kIfc4, "IfcBearing", "none", "none"},
      {VkDAI::kIfc4x3, "IfcBearing", "IfcBearing", "IfcBearingType"},
      {VkDAI::kIfc4x3, "IfcCourseType", "IfcCourse", "IfcCourseType"},
      // Abstract entities whose supertypes lead nowhere instantiable.
      {VkDAI::kIfc2x3, "IfcBuildingElement", "none", "none"},
      {VkDAI::kIfc4x3, "IfcBuildingElement", "none", "none"},
      // Letter case does not matter.
      {VkDAI::kIfc4, "ifcwalltype", "IfcWall", "IfcWallType"},
  };
  for (const ClassNameCase& c : cases) {
    SelectionTestRun run(c.schema);
    EntityTypeInfo info;
    info.setFromClassName(&run.model(), c.className, "X");
    EXPECT_EQ(nameOf(info.getEntity()), c.entity) << c.className << " in schema " << c.schema;
    EXPECT_EQ(nameOf(info.getTypeEntity()), c.typeEntity) << c.className << " in schema " << c.schema;
    EXPECT_EQ(info.getPredefinedType(), VkAnsiString("X"));
  }
}

// Every product and product type the schema holds, named as a class, gives
// definitions the model can instantiate: an occurrence that is an object and
// a type that is a type object. Type names are told by their suffix, so the
// two product types named otherwise (IfcTypeProduct itself and the styles)
// are left to the cases above.
TEST(EntityTypeInfoSchemas, EveryProductNameResolvesToInstantiableDefinitionsOnly) {
  for (VkDAI::SchemaId schema : {VkDAI::kIfc2x3, VkDAI::kIfc4, VkDAI::kIfc4x3}) {
    SelectionTestRun run(schema);
    const VkDAI::Model& model = run.model();
    const VkDAI::Entity* product = model.getEntityDefinition("IfcProduct");
    const VkDAI::Entity* typeProduct = model.getEntityDefinition("IfcTypeProduct");
    const VkDAI::Entity* object = model.getEntityDefinition("IfcObject");
    const VkDAI::Entity* typeObject = model.getEntityDefinition("IfcTypeObject");
    const VkDAI::Schema& dictionary = *VkDAI::Schema::get(schema);
    int resolved = 0;
    for (unsigned i = 0; i < dictionary.entityCount(); ++i) {
      const VkDAI::Entity* named = dictionary.entityAt(i);
      const bool suffixed = named->name().view().ends_with("Type") || named->name().view().ends_with("Style");
      if (!product->isSupertypeOf(named) && !(typeProduct->isSupertypeOf(named) && suffixed)) continue;
      EntityTypeInfo info;
      info.setFromClassName(&model, named->name(), "");
      const std::string where = named->name().str() + " in schema " + std::to_string(schema);
      if (const VkDAI::Entity* entity = info.getEntity()) {
        EXPECT_TRUE(entity->isInstantiable()) << where << ": " << nameOf(entity);
        EXPECT_TRUE(object->isSupertypeOf(entity)) << where << ": " << nameOf(entity);
        ++resolved;
      }
      if (const VkDAI::Entity* type = info.getTypeEntity()) {
        EXPECT_TRUE(type->isInstantiable()) << where << ": " << nameOf(type);
        EXPECT_TRUE(typeObject->isSupertypeOf(type)) << where << ": " << nameOf(type);
      }
    }
    EXPECT_GT(resolved, 100) << "schema " << schema;
  }
}

// A run resolves each class name once and keeps the answer; the answer
// still follows the model's schema and the run's schema generation when
// either changes within the run, and each spelling of a name gets the same.
TEST(EntityTypeInfoSchemas, AnswersKeptForTheRunFollowTheSchemaAndTheGeneration) {
  SelectionTestRun run(VkDAI::kIfc2x3);
  run.resolve();
  const VkSmartPtr<VkDAI::Model> ifc4 = VkDAI::Model::createObject(VkDAI::Schema::get(VkDAI::kIfc4));
  const auto typeOf = [](const VkDAI::Model& model, const char* className) {
    EntityTypeInfo info;
    info.setFromClassName(&model, className, "");
    return info.getTypeEntity();
  };
  const struct {
    const VkDAI::Model* model;
    int fileVersion;
    const char* className;
    const char* typeEntity;  // in the model's schema; null for none
  } askedInTurn[] = {
      {&run.model(), 4, "IfcDoor", "IfcDoorStyle"}, {ifc4.get(), 4, "IfcDoor", "IfcDoorStyle"},
      {ifc4.get(), 9, "IfcDoor", "IfcDoorType"},    {ifc4.get(), 9, "ifcDOOR", "IfcDoorType"},
      {&run.model(), 9, "IfcDoor", nullptr},        {&run.model(), 4, "IfcDoor", "IfcDoorStyle"},
  };
  for (const auto& asked : askedInTurn) {
    run.options().m_FileVersion = asked.fileVersion;
    run.resolve();
    const VkDAI::Entity* expected =
        asked.typeEntity ? asked.model->getEntityDefinition(asked.typeEntity) : nullptr;
    EXPECT_EQ(typeOf(*asked.model, asked.className), expected)
        << asked.className << " in " << asked.model->underlyingSchemaName().str() << ", FileVersion "
        << asked.fileVersion;
  }
}

TEST(EntityTypeInfoSchemas, ATypeNameWithoutOccurrenceDoesNotKeepTheEntityOfAnEarlierName) {
  SelectionTestRun run(VkDAI::kIfc2x3);
  EntityTypeInfo info;
  info.setFromClassName(&run.model(), "IfcWall", "");
  info.setFromClassName(&run.model(), "IfcGasTerminalType", "");
  EXPECT_EQ(nameOf(info.getEntity()), "IfcFlowTerminal") << "never an IfcWall typed by a gas terminal type";
  EXPECT_EQ(nameOf(info.getTypeEntity()), "IfcGasTerminalType");
}

TEST(EntityTypeInfoSchemas, FromNamesLooksBothNamesUpExactly) {
  SelectionTestRun run(VkDAI::kIfc2x3);
  const EntityTypeInfo footing =
      EntityTypeInfo::fromNames(&run.model(), L"IfcFooting", L"IfcTypeProduct", "");
  EXPECT_EQ(nameOf(footing.getEntity()), "IfcFooting");
  EXPECT_EQ(nameOf(footing.getTypeEntity()), "IfcTypeProduct");
  EXPECT_TRUE(footing.getPredefinedType().isEmpty());
  EXPECT_EQ(footing.getModel(), &run.model());

  // No climb and no replacement: an abstract name is taken as it is, an
  // unknown one is none, an unknown type the schema's "Any" (none here).
  const EntityTypeInfo exact =
      EntityTypeInfo::fromNames(&run.model(), L"ifcbuildingelement", L"IfcNoSuchType", "PAD_FOOTING");
  EXPECT_EQ(nameOf(exact.getEntity()), "IfcBuildingElement");
  EXPECT_EQ(nameOf(exact.getTypeEntity()), "none");
  EXPECT_EQ(exact.getPredefinedType(), VkAnsiString("PAD_FOOTING"));
  EXPECT_TRUE(EntityTypeInfo::fromNames(&run.model(), L"IfcHeater", L"", "").isNull());
  EXPECT_TRUE(EntityTypeInfo::fromNames(nullptr, L"IfcWall", L"IfcWallType", "").isNull());
}

TEST(EntityTypeInfoSchemas, WithoutModelAClassNameChangesNothing) {
  SelectionTestRun run(VkDAI::kIfc4);
  EntityTypeInfo info;
  info.setFromClassName(&run.model(), "IfcWall", "STANDARD");
  info.setFromClassName(nullptr, "IfcSlab", "FLOOR");
  EXPECT_EQ(nameOf(info.getEntity()), "IfcWall");
  EXPECT_EQ(nameOf(info.getTypeEntity()), "IfcWallType");
  EXPECT_EQ(info.getPredefinedType(), VkAnsiString("STANDARD"));
  EXPECT_EQ(info.getModel(), &run.model());
}

TEST(EntityTypeInfoSchemas, APredefinedTypeIsUndefinedWhenEmptyOrNotDefined) {
  SelectionTestRun run(VkDAI::kIfc4);
  EntityTypeInfo info;
  EXPECT_EQ(info.getPredefinedType(), VkAnsiString("NOTDEFINED"));
  EXPECT_TRUE(info.isPredefinedTypeUndefined());
  info.setFromClassName(&run.model(), "IfcSlab", "");
  EXPECT_TRUE(info.getPredefinedType().isEmpty());
  EXPECT_TRUE(info.isPredefinedTypeUndefined());
  info.setPredefinedType("notdefined");
  EXPECT_TRUE(info.isPredefinedTypeUndefined());
  info.setPredefinedType("FLOOR");
  EXPECT_FALSE(info.isPredefinedTypeUndefined());
  info.setPredefinedType("");
  EXPECT_EQ(info.getPredefinedType(), VkAnsiString("NOTDEFINED"));
}

TEST(EntityTypeInfoSchemas, RecordsOrderByTheirEntityAlone) {
  SelectionTestRun run(VkDAI::kIfc4);
  EntityTypeInfo wall, wallOtherType, slab, none, otherNone;
  wall.setFromClassName(&run.model(), "IfcWall", "STANDARD");
  wallOtherType = EntityTypeInfo::fromNames(&run.model(), L"IfcWall", L"IfcBuildingElementProxyType", "");
  slab.setFromClassName(&run.model(), "IfcSlab", "FLOOR");
  otherNone.setPredefinedType("ROOF");
  EXPECT_FALSE(wall < wallOtherType);
  EXPECT_FALSE(wallOtherType < wall);
  EXPECT_TRUE(none < wall);
  EXPECT_FALSE(wall < none);
  EXPECT_FALSE(none < otherNone);
  EXPECT_FALSE(otherNone < none);
  EXPECT_NE(wall < slab, slab < wall);
}

}  // namespace
