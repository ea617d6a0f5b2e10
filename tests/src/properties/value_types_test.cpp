// The codes of value types and kinds by the names definition files use, and
// values made from texts: numbers typed by their own type and never
// converted, texts that are no number refused rather than read as 0, labels
// cut at 255 bytes on a character boundary.

#include <gtest/gtest.h>

#include "dai/vk_dai_values.h"
#include "properties/value_from_text.h"
#include "properties/value_type_names.h"
#include "src/properties/properties_run.h"

namespace WQ_IFCEXPORT::testing {
namespace {

using namespace PropertyValueTypes;

TEST(ValueTypeNames, NamesGiveTheirCodesAndOtherTextsTheDefault) {
  struct Case {
    const char* name;
    PropertyValueType type;
  };
  const Case cases[] = {
      {"IfcAreaMeasure", 5},    {"IfcPHMeasure", 78},          {"IfcParameterValue", 79},
      {"IfcYearNumber", 130},   {"IfcAbsorbedDoseMeasure", 0}, {"IfcMomentOfInertiaMeasure", 72},
      {"ifcareameasure", 48},   {" IfcAreaMeasure", 48},       {"", 48},
      {"IfcUnknownMeasure", 48}};
  for (const Case& c : cases) EXPECT_EQ(ifcValueTypeFromName(c.name), c.type) << c.name;
  EXPECT_EQ(ifcValueTypeName(kLengthMeasure), "IfcLengthMeasure");
  EXPECT_EQ(ifcValueTypeName(kMomentOfInertiaMeasure), "IfcMomentOfInertiaMeasure");
  EXPECT_EQ(ifcValueTypeName(kCurrency), "");
}

TEST(ValueTypeNames, PropertyAndQuantityKindsByDefinitionName) {
  EXPECT_EQ(psdPropertyKindFromName("typepropertyboundedvalue"), PropertyKinds::kBoundedValue);
  EXPECT_EQ(psdPropertyKindFromName("typepropertytablevalue"), PropertyKinds::kTableValue);
  EXPECT_EQ(psdPropertyKindFromName("TypePropertyBoundedValue"), PropertyKinds::kSingleValue);
  EXPECT_EQ(psdPropertyKindFromName(""), PropertyKinds::kSingleValue);
  EXPECT_EQ(qtoQuantityKindFromName("Q_WEIGHT"), QuantityKinds::kWeight);
  EXPECT_EQ(qtoQuantityKindFromName("Q_AREA"), QuantityKinds::kArea);
  EXPECT_EQ(qtoQuantityKindFromName("Q_REAL"), QuantityKinds::kNone);
  EXPECT_EQ(qtoQuantityKindFromName("Q_COUNT"), QuantityKinds::kNone);
}

std::string typeOf(const VkRxValue& value) {
  const auto* typed = value.as<VkDAI::TypedValue>();
  return typed ? typed->typeName().str() : "(empty)";
}

TEST(ValueFromText, TextsBecomeValuesOfTheirTypeOrNothing) {
  const PropertiesRun run(PropertyOptions{9});
  struct Case {
    const char* text;
    PropertyValueType type;
    const char* typeName;
  };
  const Case cases[] = {
      {"12.5", kLengthMeasure, "IfcLengthMeasure"},
      {"3600", kTimeMeasure, "IfcTimeMeasure"},
      {" 7 apples", kInteger, "IfcInteger"},
      {"-3", kBoolean, "IfcBoolean"},
      {"2", kLogical, "IfcLogical"},
      {"x", kLabel, "IfcLabel"},
      {"1.5", kColorTemperature, "IfcReal"},
      {"12", kTime, "(empty)"},
      {"A-1", kClassificationReference, "(empty)"},
      {"", kLengthMeasure, "(empty)"},
      // A text that is no number gives no value at all: never a 0.
      {"tall", kLengthMeasure, "(empty)"},
      {"yes", kBoolean, "(empty)"},
      {"many", kInteger, "(empty)"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(typeOf(makeValueFromText(VkString::fromUtf8(c.text), c.type)), c.typeName) << c.text;
  }
  const auto length = makeValueFromText(L"12.5", kLengthMeasure).as<VkDAI::TypedValue>();
  EXPECT_EQ(*length->value().as<double>(), 12.5);
  const auto logical = makeValueFromText(L"2", kLogical).as<VkDAI::TypedValue>();
  EXPECT_EQ(*logical->value().as<VkDAI::Logical>(), VkDAI::Logical::kUnknown);
  EXPECT_FALSE(*makeValueFromText(L"0", kBoolean).as<VkDAI::TypedValue>()->value().as<bool>());
}

TEST(ValueFromText, LabelsAreCutAt255BytesWithoutSplittingACharacter) {
  const PropertiesRun run(PropertyOptions{9});
  const auto label = [](const VkString& text) {
    return makeValueFromText(text, kLabel).as<VkDAI::TypedValue>()->value().as<VkAnsiString>()->str();
  };
  EXPECT_EQ(label(VkString(std::wstring(255, L'a'))).size(), 255u);
  EXPECT_EQ(label(VkString(std::wstring(300, L'a'))).size(), 255u);
  // 254 ASCII characters and a two-byte one: the whole of the last does not fit.
  const std::string cut = label(VkString(std::wstring(254, L'a') + L"\u00e9x"));
  EXPECT_EQ(cut, std::string(254, 'a'));
  EXPECT_EQ(makeValueFromText(VkString(std::wstring(300, L'b')), kText)
                .as<VkDAI::TypedValue>()
                ->value()
                .as<VkAnsiString>()
                ->length(),
            300u);
}

TEST(ValueFromText, CurrencyIsMonetaryOnlyWithTheRunsCurrencyUnit) {
  // IFC2X3 Coordination View 2.0 makes no monetary unit; IFC4 makes the euro.
  {
    const PropertiesRun run(PropertyOptions{4});
    EXPECT_EQ(typeOf(makeValueFromText(L"99.95", kCurrency)), "IfcReal");
  }
  const PropertiesRun run(PropertyOptions{9});
  EXPECT_EQ(typeOf(makeValueFromText(L"99.95", kCurrency)), "IfcMonetaryMeasure");
}

}  // namespace
}  // namespace WQ_IFCEXPORT::testing
