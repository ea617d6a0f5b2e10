// Element naming: descriptive names and the Name, LongName and ObjectType
// overrides taken from parameters.

#include <gtest/gtest.h>

#include <map>

#include "hv/vk_hv_family.h"
#include "hv/vk_hv_family_instance.h"
#include "ifc/element_naming.h"
#include "ifc/parameter_cache.h"
#include "src/ifc/hv_test_model.h"
#include "src/ifc/test_printers.h"

namespace WQ_IFCEXPORT {
namespace {

using testing::HvTestModel;

class ElementNamingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    clearParameterCaches();
    auto family = hv.add<VkHvFamily>(L"Basic Wall");
    type = hv.add<VkHvFamilySymbol>(L"Generic 200");
    type->setFamilyId(family->objectId());
    wall = hv.add(L"Wall A");
    wall->setTypeId(type->objectId());
  }
  void TearDown() override { clearParameterCaches(); }

  // Sets the text of the parameter of that caption (one definition per caption).
  void setText(VkHvElement& element, const VkString& caption, const VkString& text) {
    auto [it, added] = parameters.try_emplace(caption);
    if (added) it->second = hv.addParameter(caption, VkHv::StorageType::kString, VkHvGroupTypeId::kIfc);
    element.setParam(it->second.getHandle(), text);
    dropElementParameterCache(&element);
  }
  VkString handle(const VkHvElement& e) { return VkString::formatted(L"%lld", e.objectId().getHandle()); }

  HvTestModel hv;
  std::map<VkString, VkHvObjectId> parameters;
  VkSmartPtr<VkHvFamilySymbol> type;
  VkSmartPtr<VkHvElement> wall;
};

TEST_F(ElementNamingTest, DescriptiveNames) {
  EXPECT_EQ(getElementDescriptiveName(wall.get()), L"Basic Wall:Wall A:" + handle(*wall));
  EXPECT_EQ(getFamilyTypeName(wall.get()), VkString(L"Basic Wall:Generic 200"));
  EXPECT_EQ(getTypeNameWithHandle(wall.get()), L"Basic Wall:Generic 200:" + handle(*type));
  // A type is named without handle; a family type never by its family.
  EXPECT_EQ(getElementDescriptiveName(type.get()), VkString(L"Generic 200"));
  type->setElementName(L"");
  EXPECT_EQ(getElementDescriptiveName(type.get()), VkString());
  // The placeholder name counts as none.
  auto unnamed = hv.add(L"???");
  unnamed->setTypeId(type->objectId());
  EXPECT_EQ(getElementDescriptiveName(unnamed.get()), L"Basic Wall:" + handle(*unnamed));
  auto bare = hv.add(L"");
  EXPECT_EQ(getElementDescriptiveName(bare.get()), handle(*bare));
  EXPECT_EQ(getTypeNameWithHandle(bare.get()), VkString());
}

TEST_F(ElementNamingTest, NullElements) {
  EXPECT_EQ(getElementHandleText(nullptr), VkString(L"NULL"));
  EXPECT_EQ(getElementDescriptiveNameWithIndex(nullptr, 2), VkString(L":2"));
  EXPECT_EQ(getElementDescriptiveNameWithIndex(nullptr, -1), VkString());
  EXPECT_EQ(getIfcName(nullptr, L"default"), VkString(L"default"));
}

TEST_F(ElementNamingTest, HandlesAreWrittenWhole) {
  auto far = hv.add(L"Far", 5000000000LL);
  EXPECT_EQ(getElementHandleText(far.get()), VkString(L"5000000000"));
}

TEST_F(ElementNamingTest, NameOverridesInOrder) {
  const VkString fallback = L"Basic Wall:Wall A:" + handle(*wall);
  EXPECT_EQ(getIfcName(wall.get(), fallback), fallback);
  setText(*wall, L"NameOverride", L"Override");
  EXPECT_EQ(getIfcName(wall.get(), fallback), VkString(L"Override"));
  // An IfcName equal to the default but for letter case is not set: NameOverride decides.
  setText(*wall, L"IfcName", VkString(L"basic wall:wall a:") + handle(*wall));
  EXPECT_EQ(getIfcName(wall.get(), fallback), VkString(L"Override"));
  setText(*wall, L"IfcName", L"Exterior Wall");
  EXPECT_EQ(getIfcName(wall.get(), fallback), VkString(L"Exterior Wall"));
}

TEST_F(ElementNamingTest, TypeVariantsAreReadWhereTheyBelong) {
  // "IfcName[Type]" names a plain family type, never an instance.
  setText(*type, L"IfcName[Type]", L"WT-1");
  setText(*wall, L"IfcName[Type]", L"ignored");
  EXPECT_EQ(getIfcName(type.get(), L"T"), VkString(L"WT-1"));
  EXPECT_EQ(getIfcName(wall.get(), L"W"), VkString(L"W"));
  // "IfcObjectType[Type]" comes from the instance's type.
  setText(*type, L"IfcObjectType[Type]", L"Load-bearing");
  EXPECT_EQ(getIfcObjectType(wall.get(), L"Basic Wall:Generic 200"), VkString(L"Load-bearing"));
  setText(*wall, L"ObjectTypeOverride", L"Partition");
  EXPECT_EQ(getIfcObjectType(wall.get(), L"Basic Wall:Generic 200"), VkString(L"Partition"));
  setText(*wall, L"IfcLongName", L"North facade");
  EXPECT_EQ(getIfcLongName(wall.get(), L""), VkString(L"North facade"));
}

// The ObjectType overrides in their order, each on an element of its own:
// an override equal to the default but for case is not set, yet it is what
// an element without a type to ask keeps.
TEST_F(ElementNamingTest, ObjectTypeOverridesInOrder) {
  const VkString fallback = L"Beam:Standard";
  const struct {
    const wchar_t* ifcObjectType;  // nullptr: not given
    const wchar_t* objectTypeOverride;
    bool typed;  // of the type that sets "IfcObjectType[Type]"
    const wchar_t* expected;
  } cases[] = {
      {nullptr, nullptr, false, L"Beam:Standard"},
      {nullptr, nullptr, true, L"Load-bearing"},
      {L"Custom", L"Other", true, L"Custom"},
      {L"", L"Other", false, L"Other"},
      {L"beam:standard", nullptr, false, L"Beam:Standard"},
      {L"beam:standard", L"Other", false, L"Other"},
      {L"beam:standard", L"BEAM:STANDARD", false, L"BEAM:STANDARD"},
      {nullptr, L"BEAM:STANDARD", true, L"Load-bearing"},
  };
  setText(*type, L"IfcObjectType[Type]", L"Load-bearing");
  for (const auto& c : cases) {
    auto beam = hv.add(L"Beam");
    if (c.typed) beam->setTypeId(type->objectId());
    if (c.ifcObjectType) setText(*beam, L"IfcObjectType", c.ifcObjectType);
    if (c.objectTypeOverride) setText(*beam, L"ObjectTypeOverride", c.objectTypeOverride);
    EXPECT_EQ(getIfcObjectType(beam.get(), fallback), VkString(c.expected))
        << (c.ifcObjectType ? c.ifcObjectType : L"-") << " / "
        << (c.objectTypeOverride ? c.objectTypeOverride : L"-") << (c.typed ? " typed" : "");
  }
}

TEST_F(ElementNamingTest, FamilyInstancesNameTheirFamilyType) {
  auto door = hv.add<VkHvFamilyInstance>(L"Door 1");
  door->setTypeId(type->objectId());
  EXPECT_EQ(getTypeNameWithHandle(door.get()), VkString(L"Generic 200"));
  EXPECT_EQ(getSymbolNameOrDefault(*door, L"none"), VkString(L"Generic 200"));
  EXPECT_THROW(getSymbolNameOrDefault(*wall, L"none"), VkError_NotThatKindOfClass);
}

TEST_F(ElementNamingTest, EnumerationTextsLoseSpacesAndUnderscores) {
  VkString text = L"Double Swing_Left";
  EXPECT_EQ(removeSpacesAndUnderscores(text), VkString(L"DoubleSwingLeft"));
  VkAnsiString narrow = "SINGLE_SWING LEFT";
  EXPECT_EQ(removeSpacesAndUnderscoresA(narrow), VkAnsiString("SINGLESWINGLEFT"));
  EXPECT_EQ(compareNoCase(L"Wall", L"WALL"), 0);
}

}  // namespace
}  // namespace WQ_IFCEXPORT
