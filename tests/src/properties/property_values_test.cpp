// Properties made from values in hand: the kinds each maker makes, the
// rules of the measure types, the shared instances of the property value
// cache and their keys.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "dai/vk_dai_values.h"
#include "kernel/vk_error.h"
#include "properties/measure_properties.h"
#include "properties/property_by_kind.h"
#include "properties/property_value_cache.h"
#include "properties/simple_value_properties.h"
#include "src/properties/property_export.h"

namespace WQ_IFCEXPORT::testing {
namespace {

using namespace PropertyValueTypes;
using namespace PropertyKinds;

PropertyExport emptyExport(int fileVersion) {
  return PropertyExport("", [fileVersion](IfcProperties& o) { o.m_FileVersion = fileVersion; });
}

// The same typed value goes through each kind. Enumerated and list values wrap it in a list of
// one, and a bounded value puts it in the last attribute, the set point, leaving both bounds and
// the unit unset.
TEST(PropertyByKind, OneValueBecomesTheEntityOfItsKind) {
  PropertyExport run = emptyExport(9);
  const VkRxValue value = VkDAI::TypedValue("IfcAreaMeasure", 2.0);
  EXPECT_EQ(run.record(createPropertyByKind(run.model(), L"A", value, kSingleValue, "")),
            "IFCPROPERTYSINGLEVALUE('A','',IFCAREAMEASURE(2.),$)");
  EXPECT_EQ(run.record(createPropertyByKind(run.model(), L"A", value, kEnumeratedValue, "")),
            "IFCPROPERTYENUMERATEDVALUE('A','',(IFCAREAMEASURE(2.)),$)");
  EXPECT_EQ(run.record(createPropertyByKind(run.model(), L"A", value, kListValue, "")),
            "IFCPROPERTYLISTVALUE('A','',(IFCAREAMEASURE(2.)),$)");
  EXPECT_EQ(run.record(createPropertyByKind(run.model(), L"A", value, kBoundedValue, "")),
            "IFCPROPERTYBOUNDEDVALUE('A','',$,$,$,IFCAREAMEASURE(2.))");
  // A refused kind throws before anything is added to the model, which the unchanged instance
  // count shows. A caller that catches the error finds no half-made property left behind.
  for (PropertyKind refused : {kReferenceValue, kTableValue, PropertyKind{6}}) {
    const unsigned before = run.model().instanceCount();
    EXPECT_THROW(createPropertyByKind(run.model(), L"A", value, refused, ""), VkError) << refused;
    EXPECT_EQ(run.model().instanceCount(), before);
  }
}

TEST(PropertyByKind, BoundsAndUnitsFollowTheSchemaAndView) {
  // Before IFC4 a value without bounds is a single value without unit.
  PropertyExport ifc2x3 = emptyExport(4);
  const VkRxValue value = VkDAI::TypedValue("IfcReal", 5000.0);
  EXPECT_EQ(ifc2x3.record(createBoundedPropertyFromValues(ifc2x3.model(), L"T", {value}, "COLORTEMPERATURE")),
            "IFCPROPERTYSINGLEVALUE('T','',IFCREAL(5000.),$)");
  // The values are given as set point, upper bound and lower bound. Here the upper bound is empty,
  // so the record has $ first and then 5000 as the lower bound.
  const std::string withLower =
      ifc2x3.record(createBoundedPropertyFromValues(ifc2x3.model(), L"T", {value, {}, value}, ""));
  // rfind with position 0 only tries the start of the record, so this is a test for a prefix.
  EXPECT_EQ(withLower.rfind("IFCPROPERTYBOUNDEDVALUE('T','',$,IFCREAL(5000.)", 0), 0u) << withLower;
  EXPECT_THROW(createBoundedPropertyFromValues(ifc2x3.model(), L"T", {}, ""), VkError);

  PropertyExport ifc4 = emptyExport(10);
  const std::string withUnit =
      ifc4.record(createPropertyByKind(ifc4.model(), L"T", value, kSingleValue, "COLORTEMPERATURE"));
  // The unit is the last attribute of a single value, so a record that does not end in $ has one.
  EXPECT_EQ(withUnit.find(",$)"), std::string::npos) << withUnit;
  // The Reference View carries no units on properties.
  PropertyExport referenceView = emptyExport(9);
  EXPECT_EQ(referenceView.record(
                createPropertyByKind(referenceView.model(), L"T", value, kSingleValue, "COLORTEMPERATURE")),
            "IFCPROPERTYSINGLEVALUE('T','',IFCREAL(5000.),$)");
}

TEST(SimpleValueProperties, EveryMakerMakesSingleEnumeratedAndListValues) {
  PropertyExport run = emptyExport(9);
  VkDAI::Model& model = run.model();
  EXPECT_EQ(run.record(createLabelValueProperty(model, L"L", L"x", kEnumeratedValue)),
            "IFCPROPERTYENUMERATEDVALUE('L','',(IFCLABEL('x')),$)");
  EXPECT_EQ(run.record(createMeasureProperty(model, kLengthMeasure, L"D", 2.5, kListValue)),
            "IFCPROPERTYLISTVALUE('D','',(IFCLENGTHMEASURE(2.5)),$)");
  EXPECT_EQ(run.record(createMeasureProperty(model, kElectricCurrentMeasure, L"I", 16.0, kListValue)),
            "IFCPROPERTYLISTVALUE('I','',(IFCELECTRICCURRENTMEASURE(16.)),$)");
  EXPECT_EQ(run.record(createLabelListProperty(model, L"Z", {L"a", L"b"}, kListValue)),
            "IFCPROPERTYLISTVALUE('Z','',(IFCLABEL('a'),IFCLABEL('b')),$)");
  // A list cannot be a single value, nor a label a bounded one: refused
  // aloud rather than dropped.
  EXPECT_THROW(createLabelListProperty(model, L"Z", {L"a"}, kSingleValue), VkError);
  EXPECT_THROW(createLabelValueProperty(model, L"L", L"x", kBoundedValue), VkError);
  // An empty list is not an error: both the plain and the cached maker return a null id, where a
  // kind that does not fit throws.
  EXPECT_TRUE(createLabelListProperty(model, L"Z", {}, kListValue).isNull());
  EXPECT_TRUE(createCachedLabelListProperty(model, VkHvObjectId(), L"Z", {}, kListValue).isNull());
}

// Zero is false and one is true; other numbers, here 2 and -1, are written as unknown.
TEST(SimpleValueProperties, LogicalsAreTypedAndSharedByTheirLetter) {
  PropertyExport run = emptyExport(9);
  VkDAI::Model& model = run.model();
  struct Case {
    int value;
    const char* written;
  };
  for (const Case& c : {Case{0, ".F."}, Case{1, ".T."}, Case{2, ".U."}, Case{-1, ".U."}}) {
    EXPECT_EQ(run.record(createLogicalValueProperty(model, L"G", c.value, kSingleValue)),
              std::string("IFCPROPERTYSINGLEVALUE('G','',IFCLOGICAL(") + c.written + "),$)");
  }
  // 256 has the low byte of false, but is unknown: never the false instance.
  const VkDAIObjectId falseValue = createCachedLogicalProperty(model, L"Flag", 0, kSingleValue);
  const VkDAIObjectId unknown = createCachedLogicalProperty(model, L"Flag", 256, kSingleValue);
  EXPECT_NE(falseValue, unknown);
  // 256 and 2 are both written as .U., so they share one instance: the cache goes by the letter,
  // not the number.
  EXPECT_EQ(unknown, createCachedLogicalProperty(model, L"Flag", 2, kSingleValue));
  EXPECT_EQ(falseValue, createCachedLogicalProperty(model, L"Flag", 0, kSingleValue));
}

TEST(PropertyValueCache, SharesOnlyTheSameNameValueAndKind) {
  PropertyExport run = emptyExport(9);
  VkDAI::Model& model = run.model();
  const VkDAIObjectId single = createCachedMeasureProperty(model, kReal, L"R", 2.5, kSingleValue);
  // This value is 1e-11 away from 2.5, snaps to it and so finds the first instance.
  EXPECT_EQ(single, createCachedMeasureProperty(model, kReal, L"R", 2.50000000001, kSingleValue));
  // A later list or enumerated request is a property of its own kind.
  const VkDAIObjectId list = createCachedMeasureProperty(model, kReal, L"R", 2.5, kListValue);
  EXPECT_NE(list, single);
  EXPECT_EQ(run.record(list), "IFCPROPERTYLISTVALUE('R','',(IFCREAL(2.5)),$)");
  EXPECT_NE(createCachedLabelProperty(model, VkHvObjectId(), L"L", L"x", kEnumeratedValue),
            createCachedLabelProperty(model, VkHvObjectId(), L"L", L"x", kSingleValue));
  EXPECT_NE(createCachedBooleanProperty(model, L"B", true, kListValue),
            createCachedBooleanProperty(model, L"B", true, kSingleValue));
  // A flag is found by its name's text, whoever holds it, and only by the
  // whole name and value.
  const VkDAIObjectId flag = createCachedBooleanProperty(model, L"Flag", true, kSingleValue);
  EXPECT_EQ(flag, createCachedBooleanProperty(model, VkString(L"Flag"), true, kSingleValue));
  EXPECT_NE(flag, createCachedBooleanProperty(model, L"Flags", true, kSingleValue));
  EXPECT_NE(flag, createCachedBooleanProperty(model, L"Fla", true, kSingleValue));
  EXPECT_NE(flag, createCachedBooleanProperty(model, L"Flag", false, kSingleValue));
  // 2.25 lies between the halves 2.0 and 2.5 and is not snapped, so it is not cached and two equal
  // requests make two instances.
  EXPECT_NE(createCachedMeasureProperty(model, kReal, L"R", 2.25, kSingleValue),
            createCachedMeasureProperty(model, kReal, L"R", 2.25, kSingleValue));
  EXPECT_NE(createCachedMeasureProperty(model, kReal, L"r", 2.5, kSingleValue), single);
  EXPECT_EQ(createCachedIntegerProperty(model, L"N", 10, kSingleValue),
            createCachedIntegerProperty(model, L"N", 10, kSingleValue));
  // Unlike 10, the value 11 is not kept, so each request makes a new property.
  EXPECT_NE(createCachedIntegerProperty(model, L"N", 11, kSingleValue),
            createCachedIntegerProperty(model, L"N", 11, kSingleValue));
  EXPECT_NE(createCachedTextProperty(model, L"T", L"", kSingleValue),
            createCachedTextProperty(model, L"T", L"", kSingleValue));
}

// A text is shared only under its whole key: the parameter it was read
// from, the property name and the text (split between the two nowhere
// else), and the kind; a text by name alone is none read from a parameter.
TEST(PropertyValueCache, TextsAreSharedOnlyUnderTheirWholeKey) {
  PropertyExport run = emptyExport(9);
  VkDAI::Model& model = run.model();
  const VkHvObjectId parameter = run.run().database().getObjectId(900001, true);
  const VkHvObjectId other = run.run().database().getObjectId(900002, true);
  // The cases below are compared with this property; the first repeats its key and the others
  // depart from it in a single way.
  const VkDAIObjectId first = createCachedLabelProperty(model, parameter, L"Ab", L"c", kSingleValue);
  // Ab with c and A with bc both run together as Abc, so a key without the point of division would
  // take one for the other.
  const struct {
    const char* what;
    VkHvObjectId parameter;
    const wchar_t* name;
    const wchar_t* text;
    PropertyKind kind;
    bool shared;
  } cases[] = {
      {"the same key", parameter, L"Ab", L"c", kSingleValue, true},
      {"another parameter", other, L"Ab", L"c", kSingleValue, false},
      {"no parameter", VkHvObjectId(), L"Ab", L"c", kSingleValue, false},
      {"name and text split elsewhere", parameter, L"A", L"bc", kSingleValue, false},
      {"another letter case", parameter, L"ab", L"c", kSingleValue, false},
      {"another text", parameter, L"Ab", L"C", kSingleValue, false},
      {"another kind", parameter, L"Ab", L"c", kEnumeratedValue, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(createCachedLabelProperty(model, c.parameter, c.name, c.text, c.kind) == first, c.shared)
        << c.what;
  }
  const VkDAIObjectId named = createCachedLabelProperty(model, VkHvObjectId(), L"Ab", L"c", kSingleValue);
  EXPECT_NE(named, first);
  // Texts made by name alone are cached as well: the second call returns the first one's instance.
  EXPECT_EQ(createCachedTextProperty(model, L"Ab", L"c", kSingleValue),
            createCachedTextProperty(model, L"Ab", L"c", kSingleValue));
}

// Many texts under one name and parameter, as the marks of a type's
// elements are: each makes a property of its own, which is found again for
// it after the cache has grown over and over.
TEST(PropertyValueCache, EachOfManyTextsOfOneNameStaysItsOwn) {
  PropertyExport run = emptyExport(9);
  VkDAI::Model& model = run.model();
  const VkHvObjectId parameter = run.run().database().getObjectId(900001, true);
  // The index makes each text different, Mark-0 to Mark-1999, while name, parameter and kind stay
  // the same, so the text alone tells the keys apart.
  const auto textOf = [](int i) { return VkString::formatted(L"Mark-%d", i); };
  const unsigned before = model.instanceCount();
  std::vector<VkDAIObjectId> made;
  for (int i = 0; i < 2000; ++i)
    made.push_back(createCachedLabelProperty(model, parameter, L"Mark", textOf(i), kSingleValue));
  // One new instance per text: fewer would mean that two texts shared a property, more that
  // something besides the property was made.
  EXPECT_EQ(model.instanceCount(), before + 2000);
  for (int i = 0; i < 2000; ++i) {
    ASSERT_EQ(createCachedLabelProperty(model, parameter, L"Mark", textOf(i), kSingleValue), made[i]) << i;
  }
  // The second pass was answered wholly from the cache and added nothing.
  EXPECT_EQ(model.instanceCount(), before + 2000);
}

// Each rule returns the nearest step when the value is within a small distance of it and inside
// the rule's range, and no value otherwise. A value that does not snap gets a fresh property each
// time, as 2.25 does in the sharing test above.
TEST(PropertyValueCache, SnappingRulesOfTheCachedTypes) {
  struct Case {
    const char* rule;
    std::optional<double> snapped;
    std::optional<double> expected;
  };
  // The refusals have two reasons. 2.25, 50 and 20.3 miss the step: 50 lies between 45 and 60. The
  // others are on a step but out of range: -1 is below zero, 10.5 is above ten, 305 is 61 times 5
  // but above 300, and 6.05 is 121 twentieths but above six.
  const Case cases[] = {
      {"half up to ten 2.5", snapToHalfUpToTen(2.5), 2.5},
      {"half up to ten 2.25", snapToHalfUpToTen(2.25), std::nullopt},
      {"half up to ten 10.5", snapToHalfUpToTen(10.5), std::nullopt},
      {"half up to ten -1", snapToHalfUpToTen(-1.0), std::nullopt},
      {"half up to ten near 0", snapToHalfUpToTen(5e-11), 0.0},
      {"current 9.99999999999", snapToMultiple(9.99999999999, 5.0), 10.0},
      {"angle 45", snapToMultiple(45.0, 15.0), 45.0},
      {"angle 50", snapToMultiple(50.0, 15.0), std::nullopt},
      {"power 305", snapToFiveUpTo300(305.0), std::nullopt},
      {"power 300", snapToFiveUpTo300(300.0), 300.0},
      {"transmittance 6.05", snapToTwentiethUpToSix(6.05), std::nullopt},
      {"transmittance 0.35", snapToTwentiethUpToSix(0.35), 0.35},
      {"temperature 20.5", snapToHalf(20.5), 20.5},
      {"temperature 20.3", snapToHalf(20.3), std::nullopt},
  };
  for (const Case& c : cases) {
    // Checked first with ASSERT, so neither optional is read when only one holds a value.
    ASSERT_EQ(c.snapped.has_value(), c.expected.has_value()) << c.rule;
    if (c.expected) {
      // The tolerance is finer than the offsets of 1e-11 and 5e-11 in the table, so returning the
      // input unchanged would fail.
      EXPECT_NEAR(*c.snapped, *c.expected, 1e-12) << c.rule;
    }
  }
}

// createMeasureProperty checks the value against its type and returns a null id, not an exception,
// when it does not fit. The positive types refuse zero or a negative value, infinity and NaN are
// refused, and a plain ratio may be negative.
TEST(MeasureProperties, EachTypeAdmitsOnlyItsValues) {
  PropertyExport run = emptyExport(9);
  VkDAI::Model& model = run.model();
  const double infinite = std::numeric_limits<double>::infinity();
  struct Case {
    PropertyValueType type;
    double value;
    const char* written;  // null: refused
  };
  // Normalised ratios allow for rounding at both ends: 1.0000000001 is 1e-10 too high and is
  // written as 1, and -5e-11 is written as 0, while 1.000001 and -0.001 are too far out and are
  // refused.
  const Case cases[] = {
      {kPositiveRatioMeasure, 0.0, nullptr},
      {kPositiveRatioMeasure, 0.25, "IFCPOSITIVERATIOMEASURE(0.25)"},
      {kPositivePlaneAngleMeasure, 0.0, nullptr},
      {kPositiveLengthMeasure, -1.0, nullptr},
      {kNormalisedRatioMeasure, 1.0000000001, "IFCNORMALISEDRATIOMEASURE(1.)"},
      {kNormalisedRatioMeasure, -5e-11, "IFCNORMALISEDRATIOMEASURE(0.)"},
      {kNormalisedRatioMeasure, 1.000001, nullptr},
      {kNormalisedRatioMeasure, -0.001, nullptr},
      {kAreaMeasure, infinite, nullptr},
      {kLengthMeasure, std::nan(""), nullptr},
      {kRatioMeasure, -3.0, "IFCRATIOMEASURE(-3.)"},
  };
  for (const Case& c : cases) {
    const VkDAIObjectId made = createMeasureProperty(model, c.type, L"V", c.value, kSingleValue);
    // There is no record to read for a refused value, so the loop moves on after checking the id.
    if (!c.written) {
      EXPECT_TRUE(made.isNull()) << c.type << " " << c.value;
      continue;
    }
    EXPECT_EQ(run.record(made), std::string("IFCPROPERTYSINGLEVALUE('V','',") + c.written + ",$)")
        << c.type << " " << c.value;
  }
  // Infinity is refused by the cached maker and the color temperature maker as well, so their
  // callers must expect a null id too.
  EXPECT_TRUE(createCachedMeasureProperty(model, kReal, L"V", infinite, kSingleValue).isNull());
  EXPECT_TRUE(createColorTemperatureProperty(model, L"V", infinite).isNull());
}

}  // namespace
}  // namespace WQ_IFCEXPORT::testing
