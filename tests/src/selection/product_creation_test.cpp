/*
 * Checks how products and their type objects are made, which predefined type and GlobalId they are
 * written with, and how a material named on an element is found or created. ProductTestRun gives
 * the model for one file version; a test resolves an entity record in it, creates the product or
 * type object from that record and reads the attributes back. Creating a type object and
 * setUniqueGlobalId can both change the caller's GlobalId, so the tests compare that variable with
 * the written text.
 */
#include <gtest/gtest.h>

#include <string>

#include "hv/vk_hv_family.h"
#include "hv/vk_hv_family_instance.h"
#include "hv/vk_hv_material.h"
#include "hv/vk_hv_param.h"
#include "ifc/element_instance_registry.h"
#include "ifc/element_naming.h"
#include "ifc/global_id.h"
#include "ifc/instance_readers.h"
#include "kernel/vk_error.h"
#include "run/export_state.h"
#include "selection/material_override.h"
#include "selection/product_creation.h"
#include "selection/type_object_guid.h"
#include "src/module/message_capture.h"
#include "src/selection/product_test_run.h"

using namespace WQ_IFCEXPORT;
using WQ_IFCEXPORT::testing::ProductTestRun;

namespace {

// The class and the predefined type go in, and the text read from attribute must equal written. An
// empty written covers an attribute left unset as well as one the entity lacks in that schema,
// such as PredefinedType on IfcBeam in IFC2X3.
struct CreationCase {
  int fileVersion;
  const char* className;
  const char* predefinedType;  // the record's
  const char* attribute;       // where the entity keeps its predefined type
  const char* written;         // "": not written
};

TEST(ProductCreation, EachEntityIsWrittenWithThePredefinedTypeItsSchemaTakes) {
  const CreationCase cases[] = {
      // Dedicated creators: their defaults replace only an empty text.
      {9, "IfcBeam", "NOTDEFINED", "PredefinedType", "NOTDEFINED"},
      {9, "IfcBeam", "", "PredefinedType", "BEAM"},
      {9, "IfcColumn", "", "PredefinedType", "COLUMN"},
      {10, "IfcMember", "", "PredefinedType", "BRACE"},
      {9, "IfcPlate", "CURTAIN_PANEL", "PredefinedType", "CURTAIN_PANEL"},
      {9, "IfcRailing", "", "PredefinedType", "NOTDEFINED"},
      {4, "IfcRailing", "HANDRAIL", "PredefinedType", "HANDRAIL"},
      {9, "IfcCurtainWall", "", "PredefinedType", ""},
      {4, "IfcBeam", "", "PredefinedType", ""},
      // IFC4X3 has the attribute too, and keeps the record's value.
      {11, "IfcBeam", "JOIST", "PredefinedType", "JOIST"},
      {11, "IfcColumn", "", "PredefinedType", "COLUMN"},
      {11, "IfcMember", "", "PredefinedType", "BRACE"},
      {11, "IfcPlate", "CURTAIN_PANEL", "PredefinedType", "CURTAIN_PANEL"},
      {11, "IfcRailing", "HANDRAIL", "PredefinedType", "HANDRAIL"},
      {11, "IfcCurtainWall", "", "PredefinedType", ""},
      // Every other entity writes the record's predefined type in every schema.
      {9, "IfcSlab", "FLOOR", "PredefinedType", "FLOOR"},
      {4, "IfcSlab", "FLOOR", "PredefinedType", "FLOOR"},
      {11, "IfcWall", "PARAPET", "PredefinedType", "PARAPET"},
      {10, "IfcSanitaryTerminal", "WASHHANDBASIN", "PredefinedType", "WASHHANDBASIN"},
      {11, "IfcSanitaryTerminal", "WASHHANDBASIN", "PredefinedType", "WASHHANDBASIN"},
      {8, "IfcCovering", "CEILING", "PredefinedType", "CEILING"},
      {9, "IfcFlowTerminal", "NOTDEFINED", "PredefinedType", ""},
      {4, "IfcRoof", "FLAT_ROOF", "ShapeType", "FLAT_ROOF"},
      {9, "IfcBuildingElementProxy", "NOTDEFINED", "PredefinedType", "NOTDEFINED"},
      // A predefined type the schema lacks: a required attribute gets
      // NOTDEFINED, an optional one is left out.
      {4, "IfcRamp", "SPIRAL_RAMP_OF_DOOM", "ShapeType", "NOTDEFINED"},
      {9, "IfcWall", "FANCY", "PredefinedType", ""},
      {11, "IfcSlab", "floor", "PredefinedType", "FLOOR"},
  };
  for (const CreationCase& c : cases) {
    const std::string what = std::string(c.className) + " " + c.predefinedType + " in FileVersion " +
                             std::to_string(c.fileVersion);
    // The file version is fixed when the run is made, so each row needs a run of its own.
    ProductTestRun run(c.fileVersion);
    const VkDAIObjectId product =
        run.createProduct(run.entityType(c.className, c.predefinedType), *run.add());
    // An assertion, not an expectation: the reads below need a product, so the first row without
    // one ends the whole test.
    ASSERT_TRUE(product.isValid()) << what;
    EXPECT_EQ(run.entityName(product), c.className) << what;
    EXPECT_EQ(run.text(product, c.attribute), c.written) << what;
  }
}

TEST(ProductCreation, PartsOfAnAssemblyAndPlatesPlacedByTheirHostAreNotContainedInTheLevel) {
  ProductTestRun run(10);
  // The plain wall is the control case: a product of this run is contained in the level unless
  // something prevents it.
  const VkDAIObjectId wall = run.createProduct(run.entityType("IfcWall", ""), *run.add());
  EXPECT_TRUE(run.isContainedInLevel(wall));

  auto part = run.add();
  // The assembly has to be set before the product is made, because the containment is decided
  // during creation.
  part->setAssemblyInstanceId(run.add()->objectId());
  const VkDAIObjectId assembled = run.createProduct(run.entityType("IfcWall", ""), *part);
  EXPECT_FALSE(run.isContainedInLevel(assembled));
  EXPECT_EQ(getExportedElementRegistry().find(part->objectId()), assembled) << "registered all the same";

  const VkDAIObjectId host = run.createProduct(run.entityType("IfcCurtainWall", ""), *run.add());
  const VkDAIObjectId hostPlacement = getObjectPlacement(host);
  // The plate keeps the very placement instance of its host and stays out of the level. The same
  // call with a null placement gives the plate a placement of its own, and it is contained again.
  const VkDAIObjectId panel = run.createProduct(run.entityType("IfcPlate", ""), *run.add(), hostPlacement);
  EXPECT_EQ(getObjectPlacement(panel), hostPlacement);
  EXPECT_FALSE(run.isContainedInLevel(panel));
  const VkDAIObjectId freePlate =
      run.createProduct(run.entityType("IfcPlate", ""), *run.add(), VkDAIObjectId());
  EXPECT_TRUE(run.isContainedInLevel(freePlate));
  EXPECT_NE(getObjectPlacement(freePlate), hostPlacement);
}

TEST(ProductCreation, MembersAreRegisteredWithTheirRecordAndTheNullRecordMakesNothing) {
  ProductTestRun run(9);
  auto brace = run.add();
  const VkDAIObjectId member = run.createProduct(run.entityType("IfcMember", "STUD"), *brace);
  const EntityTypeInfo* recorded = getExportedElementRegistry().findEntityType(brace->objectId());
  ASSERT_NE(recorded, nullptr);
  // The table above shows BRACE as the default for a member without predefined type, so STUD here
  // proves that the caller's record was registered and not a default.
  EXPECT_EQ(recorded->getPredefinedType(), VkAnsiString("STUD"));
  EXPECT_EQ(getExportedElementRegistry().find(brace->objectId()), member);

  auto nothing = run.add();
  // Counts anew at each call. Comparing the count before and after shows that the null record
  // leaves no stray instance in the model, which the null id alone would not prove.
  const auto elements = [&] {
    return run.model()->getEntityExtent_("IfcElement", true)->getInstanceSet().size();
  };
  const unsigned before = elements();
  EXPECT_TRUE(run.createProduct(EntityTypeInfo(), *nothing).isNull());
  EXPECT_EQ(elements(), before);
  EXPECT_TRUE(getExportedElementRegistry().find(nothing->objectId()).isNull());
}

// typeEntity may be empty. The entity then decides: a slab gets no type object, while a footing
// gets one that fits the schema.
struct TypeObjectCase {
  int fileVersion;
  const wchar_t* entity;
  const wchar_t* typeEntity;
  const char* made;  // "": none
};

TEST(TypeObjectCreation, TheTypeEntityOfTheRecordIsMadeExceptForSpatialAndGroupEntities) {
  const TypeObjectCase cases[] = {
      {9, L"IfcWall", L"IfcWallType", "IfcWallType"},
      {9, L"IfcSite", L"IfcWallType", ""},
      {9, L"IfcBuildingStorey", L"IfcWallType", ""},
      {9, L"IfcSystem", L"IfcWallType", ""},
      {9, L"IfcZone", L"IfcWallType", ""},
      {9, L"IfcGroup", L"IfcWallType", ""},
      {9, L"IfcGrid", L"IfcWallType", ""},
      {9, L"IfcSlab", L"", ""},
      // A footing without type entity is typed by what each schema has.
      {4, L"IfcFooting", L"", "IfcTypeProduct"},
      {9, L"IfcFooting", L"", "IfcFootingType"},
      {11, L"IfcFooting", L"", "IfcFootingType"},
  };
  for (const TypeObjectCase& c : cases) {
    ProductTestRun run(c.fileVersion);
    // Every record is given PAD_FOOTING, even those of sites and walls, but only the rows that
    // make an IfcFootingType read it back.
    const EntityTypeInfo info = EntityTypeInfo::fromNames(run.model(), c.entity, c.typeEntity, "PAD_FOOTING");
    auto type = run.add<VkHvFamilySymbol>();
    VkDAI::CompressedGUID guid = getElementGuid(type.get());
    const VkDAIObjectId made = createTypeObjectForEntity(*run.model(), info, "PAD_FOOTING", {}, {},
                                                         run.add().get(), type.get(), guid);
    const std::string what = VkString(c.entity).toUtf8() + " in FileVersion " + std::to_string(c.fileVersion);
    // A null id becomes the empty text first, so the rows that expect no type object never ask for
    // the entity name of a null id.
    EXPECT_EQ(made.isNull() ? "" : run.entityName(made), c.made) << what;
    // The IFC2X3 row makes an IfcTypeProduct, which has no predefined type to compare.
    if (std::string(c.made) == "IfcFootingType") {
      EXPECT_EQ(run.text(made, "PredefinedType"), "PAD_FOOTING") << what;
    }
  }
}

TEST(TypeObjectCreation, FurnitureMemberAndPlateTypesCarryTheHandleOfTheirElement) {
  ProductTestRun run(9);
  auto type = run.add<VkHvFamilySymbol>();
  // IfcWall is the counterexample: its type object must not carry the element's handle, which
  // shows that the choice of Tag depends on the entity.
  for (const char* className : {"IfcMember", "IfcPlate", "IfcFurniture", "IfcWall"}) {
    auto element = run.add();
    VkDAI::CompressedGUID guid = generateGuid();
    const VkDAIObjectId made = createTypeObjectForEntity(*run.model(), run.entityType(className, ""), "", {},
                                                         {}, element.get(), type.get(), guid);
    ASSERT_FALSE(made.isNull()) << className;
    const bool tagged = run.text(made, "Tag") == getElementHandleText(element.get()).toUtf8();
    EXPECT_EQ(tagged, std::string(className) != "IfcWall") << className;
  }
  VkDAI::CompressedGUID guid = generateGuid();
  const VkDAIObjectId withoutElement = createTypeObjectForEntity(
      *run.model(), run.entityType("IfcMember", ""), "", {}, {}, nullptr, type.get(), guid);
  ASSERT_FALSE(withoutElement.isNull());
  EXPECT_EQ(run.text(withoutElement, "Tag"), getElementHandleText(type.get()).toUtf8())
      << "without element the type keeps its own Tag instead of the text NULL";
}

TEST(TypeObjectCreation, AnInvalidGlobalIdIsReplacedByTheTypeElementsAndTheCallerSeesIt) {
  ProductTestRun run(9);
  auto type = run.add<VkHvFamilySymbol>();
  VkDAI::CompressedGUID guid("not a GlobalId");
  const VkDAIObjectId made = createTypeObjectForEntity(*run.model(), run.entityType("IfcWall", ""), "", {},
                                                       {}, run.add().get(), type.get(), guid);
  // The call found the text invalid and overwrote guid, which it takes by reference. Whatever the
  // caller does with guid afterwards therefore agrees with the written GlobalId.
  EXPECT_EQ(guid, getElementGuid(type.get()));
  EXPECT_EQ(getGlobalIdString(made).view(), guid.view());
}

TEST(TypeObjectCreation, AFailureGivesNoTypeObjectInsteadOfAnError) {
  ProductTestRun run(9);
  ProductTestRun other(4);
  // A record resolved in another run's model names definitions the model
  // cannot make.
  const EntityTypeInfo foreign = other.entityType("IfcWall", "");
  VkDAI::CompressedGUID guid = generateGuid();
  VkDAIObjectId made;
  // Both checks are needed: a throw would leave made at its initial null id, and the check below
  // would pass on its own.
  EXPECT_NO_THROW(made =
                      createTypeObjectForEntity(*run.model(), foreign, "", {}, {}, nullptr, nullptr, guid));
  EXPECT_TRUE(made.isNull());
}

// A refused type costs the element nothing, but it is said, naming the type.
TEST(TypeObjectCreation, ARefusedTypeObjectIsReportedWithItsTypeElement) {
  ProductTestRun run(9);
  // A wall type's property sets cannot be the model's owner history.
  const VkDAIObjectId notASet = getOwnerHistory();
  ASSERT_FALSE(notASet.isNull());
  auto type = run.add<VkHvFamilySymbol>();
  VkDAI::CompressedGUID guid = generateGuid();
  VkDAIObjectId made;
  // The capture has to exist before the call whose message is searched for below.
  const MessageCapture messages;
  EXPECT_NO_THROW(made = createTypeObjectForEntity(*run.model(), run.entityType("IfcWall", ""), "", {notASet},
                                                   {}, nullptr, type.get(), guid));
  EXPECT_TRUE(made.isNull());
  const std::wstring id = std::to_wstring(type->objectId().getHandle());
  // Only this part of the message is fixed; the words around it may change without breaking the
  // test.
  EXPECT_NE(MessageCapture::text().find(L"type object of element ID " + id), std::wstring::npos)
      << VkString(MessageCapture::text().c_str()).toUtf8();
}

// Two type objects of one type element for occurrences of different
// entities derive the same GlobalId.
std::pair<VkDAI::CompressedGUID, VkDAI::CompressedGUID> twoTypeObjectsOfOneType(ProductTestRun& run,
                                                                                VkDAIObjectId made[2]) {
  auto type = run.add<VkHvFamilySymbol>();
  VkDAI::CompressedGUID guids[2];
  const char* classes[] = {"IfcWall", "IfcColumn"};
  for (int i = 0; i < 2; ++i) {
    const EntityTypeInfo info = run.entityType(classes[i], "");
    guids[i] = getTypeObjectGuid(nullptr, type.get(), info);
    made[i] = createTypeObjectForEntity(*run.model(), info, "", {}, {}, nullptr, type.get(), guids[i]);
    // This must happen inside the loop: the wall type has to take the GlobalId before the column
    // type asks for the same one and is given another. guids[i] then holds what was really
    // written.
    setUniqueGlobalId(made[i], guids[i]);
  }
  return {guids[0], guids[1]};
}

TEST(TypeObjectGuids, ASecondTypeObjectOfTheSameGlobalIdGetsANewOneThatIsTheSameInEveryRun) {
  VkDAI::CompressedGUID firstRun;
  // Each pass is an export of its own with a fresh run. A replacement GlobalId drawn at random
  // would pass the first time and fail the second, so it has to be derived from data that repeats.
  for (int pass = 0; pass < 2; ++pass) {
    ProductTestRun run(9);
    VkDAIObjectId made[2];
    const auto [first, second] = twoTypeObjectsOfOneType(run, made);
    EXPECT_NE(first, second);
    EXPECT_TRUE(second.isValid());
    EXPECT_EQ(getGlobalIdString(made[0]).view(), first.view());
    EXPECT_EQ(getGlobalIdString(made[1]).view(), second.view()) << "the caller sees what was written";
    EXPECT_EQ(getUsedTypeGuids().count(first.toString()), 1u);
    if (pass == 0) {
      firstRun = second;
    } else {
      EXPECT_EQ(second, firstRun) << "stable from export to export";
    }
  }
}

TEST(TypeObjectGuids, AGlobalIdTakenByAnotherInstanceIsNotWrittenTwice) {
  ProductTestRun run(9);
  auto type = run.add<VkHvFamilySymbol>();
  VkDAI::CompressedGUID guid = generateGuid();
  const VkDAIObjectId made = createTypeObjectForEntity(*run.model(), run.entityType("IfcWall", ""), "", {},
                                                       {}, nullptr, type.get(), guid);
  // The GlobalId of a product, asked for a type object that no other type
  // object took.
  const VkDAIObjectId product = run.createProduct(run.entityType("IfcWall", ""), *run.add());
  VkDAI::CompressedGUID taken(getGlobalIdString(product).view());
  // The clash is with a product, so looking only through the GlobalIds of type objects would miss
  // it.
  setUniqueGlobalId(made, taken);
  EXPECT_NE(getGlobalIdString(made), getGlobalIdString(product));
  EXPECT_EQ(getGlobalIdString(made).view(), taken.view());
  EXPECT_TRUE(taken.isValid());

  VkDAI::CompressedGUID invalid;
  // A second call on the same type object overwrites the GlobalId that the first call wrote.
  setUniqueGlobalId(made, invalid);
  EXPECT_TRUE(invalid.isValid()) << "an invalid GlobalId is never written";
  EXPECT_EQ(getGlobalIdString(made).view(), invalid.view());
}

TEST(TypeObjectGuids, TheGlobalIdOfAnInstancesTypeObjectComesFromItsSymbol) {
  ProductTestRun run(9);
  auto symbol = run.add<VkHvFamilySymbol>();
  auto instance = run.add<VkHvFamilyInstance>();
  instance->setTypeId(symbol->objectId());
  auto element = run.add();
  const EntityTypeInfo wall = run.entityType("IfcWall", "");
  const EntityTypeInfo door = run.entityType("IfcDoor", "");
  // With an instance the GlobalId comes from its symbol, and the element passed along is ignored.
  // Only without an instance does the element's own GlobalId serve, as the next line shows.
  EXPECT_EQ(getTypeObjectGuid(instance.get(), element.get(), wall), getElementGuid(symbol.get()));
  EXPECT_EQ(getTypeObjectGuid(nullptr, element.get(), wall), getElementGuid(element.get()));
  const VkDAI::CompressedGUID doorType = getTypeObjectGuid(instance.get(), element.get(), door);
  EXPECT_NE(doorType, getElementGuid(symbol.get())) << "a door type is not its type element";
  // Leaving out the element changes nothing, since the instance already leads to the symbol.
  EXPECT_EQ(getTypeObjectGuid(instance.get(), nullptr, door), doorType);

  auto wrongSymbol = run.add<VkHvFamilyInstance>();
  // The type id points to a plain element, not to a family symbol. This must raise an error and
  // not fall back quietly to the GlobalId of the element.
  wrongSymbol->setTypeId(run.add()->objectId());
  EXPECT_THROW(getTypeObjectGuid(wrongSymbol.get(), element.get(), wall), VkError_NotThatKindOfClass);
}

// Provides a text parameter that names an override material, and three materials of which two
// differ only in case. m_materials keeps them in order of creation: 0 is Oak, 1 is Concrete, 2 is
// concrete.
class MaterialOverrideTest : public ::testing::Test {
 protected:
  MaterialOverrideTest() {
    auto parameter = VkRxObjectImpl<VkHvParamElem>::createObject(
        VkHvParamDef(L"IfcSingleMaterialOverride", VkHv::StorageType::kString, VkHvSpecTypeId::kString,
                     VkHvGroupTypeId::kIdentityData, VkHvTypeId(), true));
    // The handle the database gives the parameter is kept, because setParam takes it to store a
    // value on an element or a type.
    m_parameter = m_run.database().addElement(m_run.database().newHandle(), parameter.get()).getHandle();
    for (const wchar_t* name : {L"Oak", L"Concrete", L"concrete"}) {
      auto material = m_run.add<VkHvMaterialElem>();
      material->setElementName(name);
      m_materials.append(material->objectId());
    }
  }
  // The value is a material's name, not its id, so it can name a material that does not exist. The
  // tests use this with Steel and Glass.
  VkHvElementPtr withOverride(const wchar_t* name) {
    auto element = m_run.add();
    element->setParam(m_parameter, VkString(name));
    return element;
  }

  ProductTestRun m_run{9};
  VkHvHandle m_parameter = 0;
  VkArray<VkHvObjectId> m_materials;
};

TEST_F(MaterialOverrideTest, TheFirstMaterialOfTheNameInAnyCase) {
  // CONCRETE fits materials 1 and 2 equally well and is spelled like neither; the one created
  // first wins.
  EXPECT_EQ(getMaterialOverride(*withOverride(L"CONCRETE")), m_materials[1]);
  EXPECT_EQ(getMaterialOverride(*withOverride(L"oak")), m_materials[0]);
  EXPECT_TRUE(getMaterialOverride(*withOverride(L"Steel")).isNull());
  EXPECT_TRUE(getMaterialOverride(*m_run.add()).isNull());

  auto type = m_run.add<VkHvFamilySymbol>();
  type->setParam(m_parameter, VkString(L"Oak"));
  // This element has no value of its own, which is what sends the lookup on to its type.
  auto typed = m_run.add();
  typed->setTypeId(type->objectId());
  EXPECT_EQ(getMaterialOverride(*typed), m_materials[0]) << "the type's override serves its elements";
}

TEST_F(MaterialOverrideTest, AMaterialIsMadeForTheOverrideAndRegisteredUnderTheElement) {
  // The set-up makes no material called Glass, so the name alone must be enough to create one.
  auto element = withOverride(L"Glass");
  const VkDAIObjectId made = createMaterialOverride(*m_run.model(), *element, element->objectId());
  ASSERT_TRUE(made.isValid());
  EXPECT_EQ(m_run.entityName(made), "IfcMaterial");
  EXPECT_EQ(m_run.text(made, "Name"), "Glass");
  EXPECT_EQ(getMaterialRegistry().find(element->objectId()), made);
  // A second call makes another instance and does not return the registered one. A caller that
  // wants to reuse the material has to look in the registry first.
  const VkDAIObjectId again = createMaterialOverride(*m_run.model(), *element, element->objectId());
  EXPECT_NE(again, made);
  EXPECT_EQ(getMaterialRegistry().find(element->objectId()), made) << "the first registration stays";
  // The id passed for registration already has a material, yet the result is null: the override is
  // read from the element, which has none here, and not from the registry.
  EXPECT_TRUE(createMaterialOverride(*m_run.model(), *m_run.add(), element->objectId()).isNull());
}

}  // namespace
