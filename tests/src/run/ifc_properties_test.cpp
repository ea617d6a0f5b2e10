/*
 * Checks the options object as a dictionary whose entries are also plain C++ fields. Values go in
 * and out as variant objects through getAt() and putAt(), by key or by id, and a write shows up in
 * the matching m_ field; Database is the exception, being passed as the object itself. The helper
 * describe() turns a value into text with its kind, and codeOf() turns a thrown VkError into its
 * code, so that both can be compared in one line. The number of options, 109, is stated in several
 * tests and has to change together with the table of defaults.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "hv/vk_hv_database.h"
#include "kernel/vk_error.h"
#include "run/ifc_properties.h"

using namespace WQ_IFCEXPORT;

namespace {

// A value object as "Type:value" text, so that one table can state the kind
// and the default of every option.
std::string describe(const VkRxObjectPtr& value) {
  if (value.isNull()) return "null";
  // The cast gives null for an object that is not a variant, and such a value is reported as
  // "object" without looking inside it.
  const VkSmartPtr<VkRxVariant> v = VkRxVariant::cast(value.get());
  if (v.isNull()) return "object";
  // With the kind in front, a value of the right size but the wrong type fails too: "Int8:4" is
  // not "UInt8:4".
  std::string text = VkString(VkVariant::typeName(v->varType())).toUtf8() + ":";
  switch (v->varType()) {
    case VkVariant::kBool:
      return text + (v->getBool() ? "true" : "false");
    case VkVariant::kInt8:
      return text + std::to_string(v->getInt8());
    case VkVariant::kUInt16:
      return text + std::to_string(v->getUInt16());
    case VkVariant::kUInt32:
      return text + std::to_string(v->getUInt32());
    case VkVariant::kInt64:
      return text + std::to_string(v->getInt64());
    case VkVariant::kUInt64:
      return text + std::to_string(v->getUInt64());
    // std::to_string writes six decimals, so 360.0 becomes "360.000000". A default too small for
    // six decimals would read as zero here.
    case VkVariant::kDouble:
      return text + std::to_string(v->getDouble());
    case VkVariant::kString:
      return text + v->getString().toUtf8();
    // Arrays are described by their length alone; a test that cares about the elements has to
    // compare the arrays themselves.
    case VkVariant::kUInt64Array:
      return text + std::to_string(v->getUInt64Array().size());
    case VkVariant::kStringArray:
      return text + std::to_string(v->getStringArray().size());
    // A kind not listed above ends in "?", which matches no row of the table, so an option of a
    // new kind needs a case here first.
    default:
      return text + "?";
  }
}

// Wraps a plain variant in the object form that putAt() takes. The cast limits the assignment to
// the VkVariant base, leaving the rest of the new object as it was created.
VkRxObjectPtr variant(const VkVariant& value) {
  VkSmartPtr<VkRxVariant> v = VkRxVariant::createObject();
  static_cast<VkVariant&>(*v) = value;
  return v;
}

// The value is written in the form that describe() returns, kind first.
struct OptionDefault {
  const char* key;
  const char* value;
};

// Every option with the kind and default a new options object must report.
constexpr OptionDefault kDefaults[] = {
    {"Database", "null"},
    {"IfcFilePath", "String:"},
    {"FileVersion", "Int8:4"},
    {"FileType", "Int8:1"},
    {"Phase", "UInt64:0"},
    {"SpaceBound", "Int8:1"},
    {"ProjOrigin", "Int8:1"},
    {"Split", "Bool:false"},
    {"Steel", "Bool:false"},
    {"FhFileDesc", "String:"},
    {"FhFileName", "String:"},
    {"FhAuthName", "String:User"},
    {"FhAuthEmail", "String:user@example.com"},
    {"FhOrganiz", "String:Zorv"},
    {"FhAuthoriz", "String:AuthorizationTest"},
    {"FhAppName", "String:"},
    {"FhVersion", "String:20181217_1515(x64)"},
    {"FhFSchema", "String:"},
    {"FhExchange", "Int8:1"},
    {"PaPurpose", "Int8:1"},
    {"PaProjDesc", "String:"},
    {"PaUserDefPurpose", "String:"},
    {"PaAddrLine1", "String:"},
    {"PaAddrLine2", "String:"},
    {"PaPOBox", "String:"},
    {"PaCity", "String:"},
    {"PaPostCode", "String:"},
    {"PaState", "String:"},
    {"PaCountry", "String:"},
    {"PaIntLoc", "String:"},
    {"PaOverrideAddress", "Bool:false"},
    {"PaAddrToBuild", "Bool:true"},
    {"PaAddrToSite", "Bool:false"},
    {"2DPlanViewEl", "Bool:false"},
    {"LinkedAsSeparate", "Bool:false"},
    {"VisibleOnly", "Bool:false"},
    {"FilterViewId", "UInt64:18446744073709551615"},
    {"RoomsIn3D", "Bool:false"},
    {"HalvoPropSets", "Bool:false"},
    {"IgnoreIfcPg", "Bool:true"},
    {"IfcCommonPropSets", "Bool:false"},
    {"BaseQuantities", "Bool:false"},
    {"Schedules", "Bool:false"},
    {"SchedFilter", "Bool:false"},
    {"MaterialPropSets", "Bool:false"},
    {"UserDefPSets", "Bool:false"},
    {"UDefPSetsFileName", "String:"},
    {"ParamMapTable", "Bool:false"},
    {"ParamMapFileName", "String:"},
    {"ClName", "String:"},
    {"ClSource", "String:"},
    {"ClEdition", "String:"},
    {"ClDocLocation", "String:"},
    {"ClFieldName", "String:"},
    {"ClEditTime", "Int64:0"},
    {"LevelOfDetail", "Int8:2"},
    {"CLOD_MaxNumGridLines", "UInt32:10000"},
    {"CLOD_MaxFacetEdgeLength", "Double:100000.000000"},
    {"CLOD_NormalTolerance", "Double:360.000000"},
    {"CLOD_SurfaceTolerance", "Double:0.000000"},
    {"CLOD_GridAspectRatio", "Double:0.000000"},
    {"CLOD_BetweenKnots", "UInt16:0"},
    {"CLOD_PointsPerEdge", "UInt32:0"},
    {"CLOD_RecalculateSurfaceTolerance", "Bool:true"},
    {"CLOD_FastMode", "Bool:false"},
    {"CLOD_UseTesselation", "Bool:true"},
    {"CLOD_Curve3dPointsEpsilon", "Double:0.000000"},
    {"PartsAsBuildElem", "Bool:false"},
    {"SolidModel", "Bool:false"},
    {"UseActiveView", "Bool:false"},
    {"2DRoomBound", "Bool:false"},
    {"IncSiteElev", "Bool:false"},
    {"StoreGuidAsParam", "Bool:false"},
    {"ExportBoundBox", "Bool:false"},
    {"KeepTesGeomAsTriangl", "Bool:false"},
    {"CoplanarFacesToExtrusion", "Bool:true"},
    {"UseFamTypeRef", "Bool:false"},
    {"UseVisibleNameAsEntityName", "Bool:false"},
    {"UseTypeNameOnlyForIfcType", "Bool:false"},
    {"CompanyType", "String:"},
    {"CompanyName", "String:"},
    {"StreetAddr", "String:"},
    {"City", "String:"},
    {"State", "String:"},
    {"PostCode", "String:"},
    {"Country", "String:"},
    {"CompanyPhone", "String:"},
    {"CompanyEmail", "String:"},
    {"BuildName", "String:"},
    {"BuildType", "String:"},
    {"BuildDesc", "String:"},
    {"ProjName", "String:"},
    {"ProjDesc", "String:"},
    {"ProjPhase", "String:"},
    {"SiteLoc", "String:"},
    {"SiteDesc", "String:"},
    {"FacilityType", "Int8:2"},
    {"FacilityPredefinedType", "String:"},
    {"ElementsToExport", "UInt64Array:0"},
    {"ElementsToExclude", "UInt64Array:0"},
    {"GeoRefCRSName", "String:"},
    {"GeoRefCRSDesc", "String:"},
    {"GeoRefEPSGCode", "String:"},
    {"GeoRefGeodeticDatum", "String:"},
    {"GeoRefMapUnit", "String:"},
    {"PSDFolder", "String:..\\..\\Ifc\\Data\\QUBRAX\\PSDQTO\\IFC4\\psd"},
    {"QTOFolder", "String:..\\..\\Ifc\\Data\\QUBRAX\\PSDQTO\\IFC4\\qto"},
    {"ExcludeList", "StringArray:0"},
    {"CategoryMappingFile", "String:"},
};

// Gives eOk when the action throws nothing, so a missing refusal shows up as a wrong code.
// Exceptions other than VkError pass through and fail the test.
VkResult codeOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const VkError& e) {
    return e.code();
  }
  return eOk;
}

TEST(IfcProperties, ANewObjectHoldsTheDefaultOfEveryOptionAndNoOtherKey) {
  const IfcPropertiesPtr options = IfcProperties::createObject();
  // Checks the table itself first: with a row missing, the loop below would pass without having
  // looked at that option.
  ASSERT_EQ(std::size(kDefaults), 109u);
  EXPECT_EQ(options->numEntries(), 109u);
  std::set<std::string> expectedKeys;
  for (const auto& d : kDefaults) {
    expectedKeys.insert(d.key);
    EXPECT_EQ(describe(options->getAt(VkString::fromUtf8(d.key))), d.value) << d.key;
  }
  std::set<std::string> walked;
  for (VkRxDictionaryIteratorPtr it = options->newIterator(); !it->done(); it->next()) {
    // The iterator and getAt() are two ways to the same value and must agree for each key.
    EXPECT_EQ(describe(it->object()), describe(options->getAt(it->getKey()))) << it->getKey().toUtf8();
    walked.insert(it->getKey().toUtf8());
  }
  // Comparing the sets works in both directions: a key missing from the walk fails, and so does
  // one that the table does not list.
  EXPECT_EQ(walked, expectedKeys);
}

TEST(IfcProperties, WritesByKeyOrIdReturnThePreviousValue) {
  const IfcPropertiesPtr options = IfcProperties::createObject();
  // The value goes in as an unsigned byte, while the old one comes back in the option's own kind,
  // Int8.
  EXPECT_EQ(describe(options->putAt(L"FileVersion", variant(VkVariant().setUInt8(11)).get())), "Int8:4");
  EXPECT_EQ(options->m_FileVersion, 11);
  EXPECT_EQ(describe(options->putAt(L"FhAuthName", variant(VkVariant().setString(L"Ann")).get())),
            "String:User");
  // The id is asked for by key instead of being written as a number, so the test does not depend
  // on the order of the options.
  const unsigned id = options->idAt(L"CLOD_NormalTolerance");
  EXPECT_EQ(describe(options->putAt(id, variant(VkVariant().setDouble(5.0)).get())), "Double:360.000000");
  EXPECT_EQ(options->m_CLOD_NormalTolerance, 5.0);
  EXPECT_EQ(describe(options->getAt(id)), "Double:5.000000");
}

TEST(IfcProperties, SmallEnumerationsPassAsOneByte) {
  const IfcPropertiesPtr options = IfcProperties::createObject();
  // 200 does not fit a signed byte, but it is not refused: the bits 0xC8 are kept and the field
  // reads 200 - 256 = -56. Read back as unsigned, the same bits give 200 again, so callers that
  // think in unsigned values lose nothing.
  options->putAt(L"LevelOfDetail", variant(VkVariant().setUInt8(200)).get());
  EXPECT_EQ(options->m_LevelOfDetail, -56);
  const VkSmartPtr<VkRxVariant> back = VkRxVariant::cast(options->getAt(L"LevelOfDetail").get());
  EXPECT_EQ(back->varType(), VkVariant::kInt8);
  EXPECT_EQ(back->getUInt8(), 0xC8);
  // A field set directly beyond one byte reads back as its low byte only.
  options->m_FacilityType = 0x1FF;
  // 0x1FF keeps its low byte 0xFF, which is -1 as a signed byte.
  EXPECT_EQ(describe(options->getAt(L"FacilityType")), "Int8:-1");
}

TEST(IfcProperties, UnknownKeysAndIdsAndFixedKeysAreRefused) {
  const IfcPropertiesPtr options = IfcProperties::createObject();
  const VkRxObjectPtr one = variant(VkVariant().setUInt8(1));
  // Reading or writing an unknown key or id gives eInvalidArgument, while the calls that would
  // change the set of keys give eInvalidInput.
  EXPECT_EQ(codeOf([&] { options->getAt(L"NoSuchOption"); }), eInvalidArgument);
  EXPECT_EQ(codeOf([&] { options->getAt(L"fileversion"); }), eInvalidArgument);  // keys are case-sensitive
  // As a number, 109 equals the count of entries and is not a valid id, for reading or for
  // writing.
  EXPECT_EQ(codeOf([&] { options->getAt(109u); }), eInvalidArgument);
  EXPECT_EQ(codeOf([&] { options->putAt(109u, one.get()); }), eInvalidArgument);
  // The id is an out parameter that is filled even though the call throws, so a caller can't take
  // a changed value as a sign of success.
  unsigned outId = 0;
  EXPECT_EQ(codeOf([&] { options->putAt(L"NoSuchOption", one.get(), &outId); }), eInvalidArgument);
  EXPECT_EQ(outId, options->idAt(L"NoSuchOption"));  // the id the map reports, given before the refusal
  EXPECT_EQ(codeOf([&] { options->resetKey(0, L"Other"); }), eInvalidInput);
  // Removal is refused for a known key, an unknown key and an id alike, so the set of options
  // stays fixed; the count at the end confirms it.
  EXPECT_EQ(codeOf([&] { options->remove(L"FileVersion"); }), eInvalidInput);
  EXPECT_EQ(codeOf([&] { options->remove(L"NoSuchOption"); }), eInvalidInput);
  EXPECT_EQ(codeOf([&] { options->remove(3u); }), eInvalidInput);
  EXPECT_EQ(options->numEntries(), 109u);
}

// Three kinds of bad value give three codes: no value, an object that is not a variant, and a
// variant that can't be turned into the field's type.
TEST(IfcProperties, BadValuesLeaveTheFieldUnchanged) {
  const IfcPropertiesPtr options = IfcProperties::createObject();
  // Only Database may be written with no value.
  EXPECT_EQ(codeOf([&] { options->putAt(L"FileType", nullptr); }), eInvalidArgument);
  EXPECT_EQ(options->m_FileType, 1);
  EXPECT_EQ(codeOf([&] { options->putAt(L"FileType", VkHvDatabase::createObject().get()); }),
            eNotThatKindOfClass);
  // The text "2" is not parsed into a number, although the field would accept 2.
  EXPECT_EQ(codeOf([&] { options->putAt(L"FileType", variant(VkVariant().setString(L"2")).get()); }),
            eNotApplicable);
  EXPECT_EQ(options->m_FileType, 1);
  // The reverse case: Database takes a database object, so a variant is the wrong class here.
  EXPECT_EQ(codeOf([&] { options->putAt(L"Database", variant(VkVariant().setUInt8(1)).get()); }),
            eNotThatKindOfClass);
  // The field was null before the refused write and must still be null.
  EXPECT_TRUE(options->m_Database.isNull());
}

TEST(IfcProperties, DatabaseIsTheObjectItselfAndNullClearsIt) {
  const IfcPropertiesPtr options = IfcProperties::createObject();
  const VkSmartPtr<VkHvDatabase> db = VkHvDatabase::createObject();
  // The returned previous value is null because a new options object has no database.
  EXPECT_TRUE(options->putAt(L"Database", db.get()).isNull());
  EXPECT_EQ(options->m_Database.get(), db.get());
  EXPECT_EQ(options->getAt(L"Database").get(), db.get());
  // The call hands back the old database while clearing the field, so the caller can still use it.
  EXPECT_EQ(options->putAt(L"Database", nullptr).get(), db.get());
  EXPECT_TRUE(options->m_Database.isNull());
}

TEST(IfcProperties, ArraysAreSharedCopyOnWrite) {
  const IfcPropertiesPtr options = IfcProperties::createObject();
  VkSmartPtr<VkRxVariant> handles = VkRxVariant::createObject();
  handles->setUInt64Array(VkArray<std::uint64_t>{12, 13, 14});
  options->putAt(L"ElementsToExport", handles.get());
  // The write takes over the buffer instead of copying three handles. The next step then checks
  // that this sharing can't be noticed from outside.
  EXPECT_TRUE(options->m_ElementsToExport.sharesBufferWith(handles->getUInt64Array()));
  // Giving the source variant another array must leave the option at 12, 13, 14.
  handles->setUInt64Array(VkArray<std::uint64_t>{1});
  const VkSmartPtr<VkRxVariant> back = VkRxVariant::cast(options->getAt(L"ElementsToExport").get());
  EXPECT_EQ(back->getUInt64Array(), (VkArray<std::uint64_t>{12, 13, 14}));
}

TEST(IfcProperties, TheMapHoldsOneEntryPerKey) {
  const VkRxDictionaryPtr& map = IfcProperties::getPropertyMap();
  EXPECT_EQ(map->numEntries(), 109u);
  unsigned useFamTypeRef = 0;
  for (VkRxDictionaryIteratorPtr it = map->newIterator(); !it->done(); it->next()) {
    if (it->getKey() == L"UseFamTypeRef") ++useFamTypeRef;
    // A descriptor filed under a key other than its own name would make lookup by key reach the
    // wrong option.
    EXPECT_EQ(VkRxPropDescPtr(it->object().get())->name(), it->getKey());
  }
  EXPECT_EQ(useFamTypeRef, 1u);
  // Every options object shares the one map.
  EXPECT_EQ(IfcProperties::createObject()->idAt(L"PSDFolder"), map->idAt(L"PSDFolder"));
}

}  // namespace
