// Entry registration through the built-in parameter overrides, and the
// creation of a description's properties for one element.

#include <gtest/gtest.h>

#include "hv/vk_hv_database.h"
#include "kernel/vk_error.h"
#include "properties/parameter_overrides.h"
#include "properties/property_calculator.h"
#include "run/export_state.h"
#include "src/properties/properties_run.h"

namespace WQ_IFCEXPORT::testing {
namespace {

// Looks in the current database, so the tests call it only after their PropertiesRun has been
// made.
VkHvObjectId builtIn(long long number) {
  return getDatabase()->getObjectId(number, false);
}

PropertySetDescription named(const wchar_t* name) {
  PropertySetDescription description;
  description.setName(name);
  return description;
}

// The cases show two kinds of match. FireRating gets its parameter in any set, even one the tables
// do not know, while TotalArea gets one in Pset_RoofCommon and none in Pset_SlabCommon.
TEST(EntryRegistration, GivesTheFirstSourceTheBuiltInParameterOfTheTables) {
  PropertiesRun run;
  const struct {
    const wchar_t* set;
    const wchar_t* property;
    long long builtIn;  // 0: none
  } cases[] = {
      {L"Pset_WallCommon", L"FireRating", -1001206},
      {L"MyOwnSet", L"FireRating", -1001206},  // by property name, whatever the set
      {L"Pset_RoofCommon", L"TotalArea", -1012805},
      {L"Pset_SlabCommon", L"TotalArea", 0},
      {L"Pset_ManufacturerTypeInformation", L"Manufacturer", -1010108},
      {L"Pset_WallCommon", L"firerating", 0},  // names compare case-sensitively
      {L"Pset_SpaceCommon", L"FloorCovering", -1006903},
  };
  for (const auto& c : cases) {
    // A new description for each case, so the entry just added is the one at index 0.
    PropertySetDescription description = named(c.set);
    addEntry(description, PropertySetEntry(VkString(c.property)));
    // Asserted rather than expected, because the next line reads the first entry.
    ASSERT_EQ(description.getEntries().size(), 1u);
    const PropertySource& source = description.getEntries()[0].getSources()[0];
    // A case with 0 expects the null id, which a source without a built-in parameter reports.
    const VkHvObjectId expected = c.builtIn ? builtIn(c.builtIn) : VkHvObjectId();
    EXPECT_EQ(source.getBuiltInParameter(), expected) << VkAnsiString(VkString(c.property)).c_str();
    // Holds for the cases with 0 too: a source that has only a name can still be used.
    EXPECT_TRUE(source.isUsable());
  }
}

TEST(EntryRegistration, KeepsTheParameterOfAnEntryTheTablesDoNotNameAndItsCalculator) {
  PropertiesRun run;
  // Declared before the description, which keeps its address: the calculator has to outlive the
  // entries that point to it.
  class Calculator final : public PropertyCalculator {
   public:
    VkArray<VkAnsiString> getCalculatorNames() const override { return {}; }
  } calculator;
  PropertySetDescription description = named(L"Schedule");
  addEntry(description, PropertySetEntry(PropertyValueTypes::kLabel, L"Mark", builtIn(-1001206)));
  addEntry(description, PropertySetEntry(PropertyValueTypes::kLabel, L"", PropertySource(&calculator)));
  // A schedule's column names its parameter: found by it, not by a caption
  // another parameter may share.
  const PropertySource& kept = description.getEntries()[0].getSources()[0];
  EXPECT_EQ(kept.getBuiltInParameter(), builtIn(-1001206));
  EXPECT_TRUE(kept.isUsable());
  const PropertySource& calculated = description.getEntries()[1].getSources()[0];
  // A source with only a calculator does not count as usable, so code that asks isUsable() has to
  // look at getCalculator() as well.
  EXPECT_FALSE(calculated.isUsable());
  // Compares addresses: registration must keep the very calculator it was given.
  EXPECT_EQ(calculated.getCalculator(), &calculator);
}

TEST(EntryRegistration, ResolvesQuantityOverridesBySetAndName) {
  PropertiesRun run;
  EXPECT_EQ(resolveQuantityParameterOverride(L"Qto_DoorBaseQuantities", L"Width"), builtIn(-1001301));
  // Guards the line above, which would also pass if both the override and the database lookup gave
  // a null id.
  EXPECT_FALSE(resolveQuantityParameterOverride(L"Qto_DoorBaseQuantities", L"Width").isNull());
  // The set is known but this quantity is not in it, so the answer is the null id and not an
  // error.
  EXPECT_TRUE(resolveQuantityParameterOverride(L"Qto_DoorBaseQuantities", L"Depth").isNull());
  EXPECT_EQ(resolveQuantityParameterOverride(L"Qto_SlabBaseQuantities", L"NetArea"), builtIn(-1012805));
}

// A calculator that hands out prepared properties, or fails, and remembers
// the override parameter it was asked with.
class ScriptedCalculator final : public PropertyCalculator {
 public:
  explicit ScriptedCalculator(VkDAIObjectId result, bool fails = false) : m_result(result), m_fails(fails) {}
  VkArray<VkAnsiString> getCalculatorNames() const override { return {}; }
  VkDAIObjectId calculateProperty(const CalculationRequest& request) const override {
    // Noted before the throw, so a test can see that a failing calculator was asked, and with
    // which name.
    m_asked = request.overrideParameterName;
    if (m_fails) throw VkError(VkString(L"cannot calculate"));
    return m_result;
  }
  const VkString& asked() const { return m_asked; }

 private:
  VkDAIObjectId m_result;
  bool m_fails;
  mutable VkString m_asked;
};

// The entry holds the calculator's address, so the calculator must live as long as any description
// the entry is added to.
PropertySetEntry calculatedEntry(const wchar_t* name, const PropertyCalculator& calculator) {
  return PropertySetEntry(PropertyValueTypes::kLabel, name, PropertySource(&calculator));
}

// An entry without a calculator, whose property is already made; createProperties can take it as
// it is.
PropertySetEntry presetEntry(const wchar_t* name, const VkDAIObjectId& property) {
  PropertySetEntry entry{VkString(name)};
  entry.setPresetProperty(property);
  return entry;
}

TEST(CreateProperties, SortsByNameAndKeepsTheLaterOfTwoEqualNames) {
  PropertiesRun run;
  const VkDAIObjectId b = run.property("B");
  const VkDAIObjectId a1 = run.property("A");
  const VkDAIObjectId c = run.property("C");
  const VkDAIObjectId a2 = run.property("A");
  PropertySetDescription description = named(L"Pset_Test");
  // The entries are added out of order as b, a, c, a2. The properties behind a and a2 are both
  // named A, so the later a2 replaces a1 and three of the four remain.
  for (const auto& [name, property] : {std::pair{L"b", b}, {L"a", a1}, {L"c", c}, {L"a2", a2}})
    addEntry(description, presetEntry(name, property));
  const NamedProperties made = description.createProperties(run.model(), nullptr, nullptr, nullptr);
  // By the names the properties were made with, not their entries' names.
  EXPECT_EQ(made, (NamedProperties{{L"A", a2}, {L"B", b}, {L"C", c}}));
}

TEST(CreateProperties, LeavesOutFailingEmptyAndNamelessEntries) {
  PropertiesRun run;
  // The three ways to yield nothing: this one throws, the next returns a null id, and the third
  // returns a property that exists but has no name.
  const ScriptedCalculator failing(VkDAIObjectId(), true);
  const ScriptedCalculator nothing{VkDAIObjectId()};
  const ScriptedCalculator nameless(run.property(""));
  const VkDAIObjectId isExternal = run.property("IsExternal");
  const ScriptedCalculator working(isExternal);
  PropertySetDescription description = named(L"Pset_WallCommon");
  addEntry(description, calculatedEntry(L"Failing", failing));
  addEntry(description, calculatedEntry(L"Nothing", nothing));
  addEntry(description, calculatedEntry(L"Nameless", nameless));
  // Added last, so it is reached only if the exception and the empty results before it do not end
  // the loop over the entries.
  addEntry(description, calculatedEntry(L"IsExternal", working));
  const NamedProperties made = description.createProperties(run.model(), nullptr, nullptr, nullptr);
  EXPECT_EQ(made, (NamedProperties{{L"IsExternal", isExternal}}));
  // The override name is the set's name, a dot and the entry's name, joined for each entry.
  EXPECT_EQ(working.asked(), VkString(L"Pset_WallCommon.IsExternal"));
  EXPECT_EQ(failing.asked(), VkString(L"Pset_WallCommon.Failing"));
}

TEST(CreateProperties, FallsBackToThePresetPropertyWhenNoSourceYieldsOne) {
  PropertiesRun run;
  const ScriptedCalculator nothing{VkDAIObjectId()};
  const VkDAIObjectId preset = run.property("Preset");
  PropertySetEntry entry = calculatedEntry(L"Preset", nothing);
  // The entry now has both a calculator and a preset property, so the result shows which is used
  // when the calculator returns a null id.
  entry.setPresetProperty(preset);
  PropertySetDescription description = named(L"Pset_Test");
  addEntry(description, entry);
  EXPECT_EQ(description.createProperties(run.model(), nullptr, nullptr, nullptr),
            (NamedProperties{{L"Preset", preset}}));
  // The calculator was asked first: the preset is a fallback and does not spare the calculation.
  EXPECT_EQ(nothing.asked(), VkString(L"Pset_Test.Preset"));
}

}  // namespace
}  // namespace WQ_IFCEXPORT::testing
