// Parameter lookup by caption: the key rule, which parameter wins among
// several of one key, value conversions, the type fallback and the caches.

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "hv/vk_hv_family.h"
#include "ifc/parameter_by_id.h"
#include "ifc/parameter_cache.h"
#include "ifc/parameter_getters.h"
#include "ifc/parameter_name_list.h"
#include "kernel/vk_error.h"
#include "src/ifc/hv_test_model.h"
#include "src/ifc/test_printers.h"

namespace WQ_IFCEXPORT {
namespace {

using testing::HvTestModel;
namespace S = VkHv::StorageType;

class ParameterLookupTest : public ::testing::Test {
 protected:
  void SetUp() override { clearParameterCaches(); }
  void TearDown() override { clearParameterCaches(); }

  // A text parameter with that caption on the element, holding the text.
  VkHvObjectId addText(VkHvElement& element, const VkString& caption, const VkString& text,
                       const VkHvTypeId& group = VkHvGroupTypeId::kIdentityData, VkHvHandle handle = 0) {
    const VkHvObjectId id = model.addParameter(caption, S::kString, group, handle);
    element.setParam(id.getHandle(), text);
    return id;
  }

  HvTestModel model;
};

TEST_F(ParameterLookupTest, CaptionKeyIgnoresSpacesButNotCaseOrOtherCharacters) {
  auto wall = model.add(L"Wall");
  addText(*wall, L"Fire Rating Class", L"EI60");
  // A caption too long for the key to be put together on the stack.
  VkString longCaption;
  for (int word = 0; word < 60; ++word) longCaption += L"Word ";
  addText(*wall, longCaption, L"long");
  VkString longName = longCaption;
  longName.remove(L' ');
  struct Case {
    VkString name;
    const wchar_t* value;  // null when nothing is found
  } cases[] = {{L"FireRatingClass", L"EI60"},
               {L"Fire Rating Class", L"EI60"},
               {L" Fire  Rating Class ", L"EI60"},
               {L"fireratingclass", nullptr},
               {L"Fire_Rating_Class", nullptr},
               {L"Fire\tRating Class", nullptr},
               {L"", nullptr},
               {longCaption, L"long"},
               {longName, L"long"},
               {L" " + longCaption + L"  ", L"long"},
               {longCaption + L"x", nullptr}};
  for (const Case& c : cases) {
    const bool found = c.value != nullptr;
    VkString value;
    EXPECT_EQ(bool(getParameterString(wall.get(), c.name, value)), found) << c.name.toUtf8();
    if (found) {
      EXPECT_EQ(value, VkString(c.value));
    }
    // A key made once finds what the name finds.
    EXPECT_EQ(bool(findParameter(wall.get(), ParameterKey(c.name))), found) << c.name.toUtf8();
  }
}

TEST_F(ParameterLookupTest, WinnerAmongParametersOfOneKey) {
  auto wall = model.add(L"Wall");
  // Same group: the smaller user handle wins, whatever the order of addition.
  addText(*wall, L"Mark", L"second", VkHvGroupTypeId::kIdentityData, 900);
  addText(*wall, L"Mark", L"first", VkHvGroupTypeId::kIdentityData, 800);
  // A user parameter beats a built-in one of the same caption and group
  // ("Description" is a built-in of the identity group).
  wall->setParam(VkHv::BuiltInParameter::kAllModelDescription, VkString(L"built-in"));
  addText(*wall, L"Description", L"user");
  // The IFC group beats every other group.
  addText(*wall, L"Code", L"data group", VkHvGroupTypeId::kData);
  addText(*wall, L"Code", L"ifc group", VkHvGroupTypeId::kIfc);
  // Among other groups the smaller group type id wins.
  const bool constructionFirst = VkHvGroupTypeId::kConstruction < VkHvGroupTypeId::kPhasing;
  addText(*wall, L"Stage", L"phasing", VkHvGroupTypeId::kPhasing);
  addText(*wall, L"Stage", L"construction", VkHvGroupTypeId::kConstruction);

  const struct {
    const wchar_t* name;
    const wchar_t* expected;
  } cases[] = {{L"Mark", L"first"},
               {L"Description", L"user"},
               {L"Code", L"ifc group"},
               {L"Stage", constructionFirst ? L"construction" : L"phasing"}};
  for (const auto& c : cases) {
    VkString value;
    ASSERT_TRUE(getParameterString(wall.get(), c.name, value));
    EXPECT_EQ(value, VkString(c.expected));
  }
}

TEST_F(ParameterLookupTest, HiddenUncaptionedAndExcludedParametersAreNeverFound) {
  auto wall = model.add(L"Wall");
  const VkHvObjectId hidden = model.addParameter(L"Secret", S::kString, VkHvGroupTypeId::kData, 0, false);
  wall->setParam(hidden.getHandle(), VkString(L"x"));
  const VkHvObjectId blank = model.addParameter(L" ", S::kString);
  wall->setParam(blank.getHandle(), VkString(L"y"));
  // The built-in "Type IfcGUID" is excluded from lookups by caption.
  wall->setParam(VkHv::BuiltInParameter::kIfcTypeGuid, VkString(L"z"));
  VkString value;
  EXPECT_FALSE(getParameterString(wall.get(), L"Secret", value));
  EXPECT_FALSE(getParameterString(wall.get(), L"", value));
  EXPECT_FALSE(getParameterString(wall.get(), L"Type IfcGUID", value));
  // The built-in of the IFC group is found by its caption.
  wall->setParam(VkHv::BuiltInParameter::kIfcGuid, VkString(L"g"));
  dropElementParameterCache(wall.get());
  EXPECT_TRUE(getParameterString(wall.get(), L"IfcGUID", value));
}

TEST_F(ParameterLookupTest, NumbersConvertByStorageType) {
  auto wall = model.add(L"Wall");
  const struct {
    VkHvParamValue stored;
    S::Enum storage;
    int asInt;
    double asDouble;
  } cases[] = {
      {VkString(L"12.5"), S::kString, 12, 12.5},
      {2.9, S::kDouble, 2, 2.9},
      {-2.9, S::kDouble, -2, -2.9},
      {7, S::kInteger, 7, 7.0},
      {VkString(L"abc"), S::kString, 0, 0.0},
  };
  int index = 0;
  for (const auto& c : cases) {
    const VkString caption = VkString::formatted(L"Value%d", index++);
    const VkHvObjectId id = model.addParameter(caption, c.storage);
    wall->setParam(id.getHandle(), c.stored);
    dropElementParameterCache(wall.get());
    int i = -1;
    double d = -1.0;
    EXPECT_TRUE(getParameterAsInt(wall.get(), caption, i));
    EXPECT_TRUE(getParameterAsDouble(wall.get(), caption, d));
    EXPECT_EQ(i, c.asInt);
    EXPECT_DOUBLE_EQ(d, c.asDouble);
  }
  // A number beyond the range of an int has no int value; as a real it reads.
  for (const auto& [stored, storage] :
       {std::pair<VkHvParamValue, S::Enum>{1e12, S::kDouble},
        std::pair<VkHvParamValue, S::Enum>{-3e9, S::kDouble},
        std::pair<VkHvParamValue, S::Enum>{VkString(L"99999999999"), S::kString}}) {
    const VkString caption = VkString::formatted(L"Value%d", index++);
    wall->setParam(model.addParameter(caption, storage).getHandle(), stored);
    dropElementParameterCache(wall.get());
    int i = -1;
    double d = 0.0;
    EXPECT_FALSE(getParameterAsInt(wall.get(), caption, i)) << caption.toUtf8();
    EXPECT_EQ(i, 0);
    EXPECT_TRUE(getParameterAsDouble(wall.get(), caption, d)) << caption.toUtf8();
    EXPECT_GT(std::fabs(d), 2e9);
  }
  // An element-id parameter is no number; a missing value is no read.
  const VkHvObjectId ref = model.addParameter(L"Host", S::kElementId);
  wall->setParam(ref.getHandle(), wall->objectId());
  model.addParameter(L"Unset", S::kDouble);
  dropElementParameterCache(wall.get());
  double d = 5.0;
  EXPECT_FALSE(getParameterAsDouble(wall.get(), L"Host", d));
  EXPECT_FALSE(getParameterAsDouble(wall.get(), L"Unset", d));
  EXPECT_EQ(d, 0.0);
}

class TypeFallbackTest : public ParameterLookupTest {
 protected:
  void SetUp() override {
    ParameterLookupTest::SetUp();
    type = model.add<VkHvSymbol>(L"Type A");
    wall = model.add(L"Wall");
    wall->setTypeId(type->objectId());
    width = model.addParameter(L"Width", S::kDouble);
    widthType = model.addParameter(L"Width[Type]", S::kDouble);
  }
  VkSmartPtr<VkHvSymbol> type;
  VkSmartPtr<VkHvElement> wall;
  VkHvObjectId width, widthType;
};

TEST_F(TypeFallbackTest, DoubleTriesElementThenTypeThenTypeVariant) {
  double value = 0.0;
  type->setParam(widthType.getHandle(), 3.0);
  EXPECT_EQ(getParameterAsDoubleOrType(wall.get(), L"Width", value), widthType.openAs<VkHvParamElem>());
  EXPECT_EQ(value, 3.0);
  type->setParam(width.getHandle(), 4.0);
  dropElementParameterCache(type.get());
  EXPECT_TRUE(getParameterAsDoubleOrType(wall.get(), L"Width", value));
  EXPECT_EQ(value, 4.0);
  wall->setParam(width.getHandle(), 0.0);
  dropElementParameterCache(wall.get());
  EXPECT_TRUE(getParameterAsDoubleOrType(wall.get(), L"Width", value));
  EXPECT_EQ(value, 0.0);
  // The element's own zero hides the type's positive value.
  EXPECT_FALSE(getPositiveParameterOrType(wall.get(), L"Width", value));
}

TEST_F(TypeFallbackTest, IntOnAPlainTypeReadsItsOwnTypeVariant) {
  const VkHvObjectId count = model.addParameter(L"Count[Type]", S::kInteger);
  type->setParam(count.getHandle(), 6);
  int value = 0;
  EXPECT_TRUE(getParameterAsIntOrType(type.get(), L"Count", value));
  EXPECT_EQ(value, 6);
  EXPECT_TRUE(getParameterAsIntOrType(wall.get(), L"Count", value));
  EXPECT_EQ(value, 6);
}

TEST_F(TypeFallbackTest, StringAcceptsTheTypesEmptyText) {
  const VkHvObjectId mark = addText(*wall, L"Mark", L"");
  type->setParam(mark.getHandle(), VkString());
  VkString value = L"stale";
  const auto found = getParameterStringOrType(wall.get(), L"Mark", value);
  ASSERT_TRUE(found);
  EXPECT_EQ(found->objectId(), mark);
  EXPECT_TRUE(value.isEmpty());
}

TEST_F(TypeFallbackTest, ListsOfNamesTakeTheFirstNameFound) {
  wall->setParam(width.getHandle(), 1.0);
  const VkHvObjectId depth = model.addParameter(L"Depth", S::kDouble);
  wall->setParam(depth.getHandle(), 9.0);
  double value = 0.0;
  EXPECT_FALSE(getParameterAsDoubleFromNames(wall.get(), VkArray<VkString>(), value));
  EXPECT_TRUE(getParameterAsDoubleFromNames(wall.get(), {L"Missing", L"Width", L"Depth"}, value));
  EXPECT_EQ(value, 1.0);
  // Texts: a later name's non-empty text on the element beats the type.
  addText(*wall, L"Label", L"");
  addText(*wall, L"Tag", L"T1");
  dropElementParameterCache(wall.get());
  VkString text;
  EXPECT_TRUE(getParameterStringFromNames(wall.get(), {L"Label", L"Tag"}, text));
  EXPECT_EQ(text, VkString(L"T1"));
}

// A name made once as a ParameterName, read through an ElementWithType,
// finds the same parameter and value as its text does, for every form of
// name: spaces, letter case, a built-in caption, the empty name (whose
// "[Type]" variant is still asked of the type) and the type fallbacks.
TEST_F(TypeFallbackTest, PreparedNamesFindWhatTheirTextsFind) {
  addText(*wall, L"Fire Rating", L"EI60");
  addText(*wall, L"Note", L"");
  addText(*type, L"Note", L"from type");
  addText(*type, L"Label[Type]", L"type label");
  addText(*type, L"[Type]", L"unnamed");
  addText(*type, L"Mark", L"");
  wall->setParam(width.getHandle(), 0.0);
  type->setParam(width.getHandle(), 4.0);
  type->setParam(model.addParameter(L"Depth", S::kDouble).getHandle(), 2.5);
  type->setParam(model.addParameter(L"Count[Type]", S::kInteger).getHandle(), 6);
  wall->setParam(VkHv::BuiltInParameter::kAllModelDescription, VkString(L"built-in"));
  const wchar_t* names[] = {L"Fire Rating", L"FireRating", L" Fire Rating ", L"fire rating",
                            L"Note",        L"Label",      L"Mark",          L"",
                            L" ",           L"Width",      L"Depth",         L"Count",
                            L"Description", L"Missing"};
  for (const VkHvElement* element :
       {static_cast<const VkHvElement*>(wall.get()), static_cast<const VkHvElement*>(type.get())}) {
    const ElementWithType withType(*element);
    for (const wchar_t* text : names) {
      const VkString name(text);
      const ParameterName prepared(name);
      const std::string what = name.toUtf8() + " on " + element->getElementName().toUtf8();
      VkString byText, byName;
      EXPECT_EQ(getParameterStringOrType(element, name, byText),
                getParameterStringOrType(withType, prepared, byName))
          << what;
      EXPECT_EQ(byText, byName) << what;
      EXPECT_EQ(getParameterString(element, name, byText), getParameterString(element, prepared, byName))
          << what;
      EXPECT_EQ(byText, byName) << what;
      double realByText = -1.0, realByName = -2.0;
      EXPECT_EQ(getParameterAsDoubleOrType(element, name, realByText),
                getParameterAsDoubleOrType(withType, prepared, realByName))
          << what;
      EXPECT_EQ(realByText, realByName) << what;
      int intByText = -1, intByName = -2;
      EXPECT_EQ(getParameterAsIntOrType(element, name, intByText),
                getParameterAsIntOrType(withType, prepared, intByName))
          << what;
      EXPECT_EQ(intByText, intByName) << what;
    }
  }
  // The cases above reach every fallback.
  VkString value;
  const ElementWithType withType(*wall);
  ASSERT_TRUE(getParameterStringOrType(withType, ParameterName(L"Note"), value));
  EXPECT_EQ(value, VkString(L"from type"));
  ASSERT_TRUE(getParameterStringOrType(withType, ParameterName(L"Label"), value));
  EXPECT_EQ(value, VkString(L"type label"));
  ASSERT_TRUE(getParameterStringOrType(withType, ParameterName(L""), value));
  EXPECT_EQ(value, VkString(L"unnamed"));
  int count = 0;
  ASSERT_TRUE(getParameterAsIntOrType(ElementWithType(*type), ParameterName(L"Count"), count));
  EXPECT_EQ(count, 6);
}

// The type is opened only when a read falls back to it, and a type of the
// wrong class fails as it does for a name given as text: a plain element
// will do for reals, integers need a VkHvSymbol.
TEST_F(ParameterLookupTest, ElementWithTypeOpensTheTypeOnlyWhenAReadNeedsIt) {
  auto wall = model.add(L"Wall");
  auto plainType = model.add(L"Plain type");
  wall->setTypeId(plainType->objectId());
  const VkHvObjectId count = model.addParameter(L"Count", S::kInteger);
  plainType->setParam(count.getHandle(), 3);
  const ElementWithType withType(*wall);
  int value = 0;
  EXPECT_THROW(getParameterAsIntOrType(withType, ParameterName(L"Count"), value), VkError_NotThatKindOfClass);
  EXPECT_THROW(getParameterAsIntOrType(wall.get(), L"Count", value), VkError_NotThatKindOfClass);
  double real = 0.0;
  EXPECT_TRUE(getParameterAsDoubleOrType(withType, ParameterName(L"Count"), real));
  EXPECT_EQ(real, 3.0);
  wall->setParam(count.getHandle(), 5);
  dropElementParameterCache(wall.get());
  EXPECT_TRUE(getParameterAsIntOrType(withType, ParameterName(L"Count"), value));
  EXPECT_EQ(value, 5);
}

// A parameter by id is the element's only when the element carries it:
// built-in by number, user by its id in the element's own database.
TEST_F(ParameterLookupTest, ParameterElementByIdIsFoundOnlyOnTheElementThatCarriesIt) {
  auto wall = model.add(L"Wall");
  const VkHvObjectId mark = addText(*wall, L"Mark", L"M");
  const VkHvObjectId unset = model.addParameter(L"Unset", S::kString);
  const VkHvObjectId carriedUnset = model.addParameter(L"Carried", S::kString);
  wall->setParam(carriedUnset.getHandle(), VkHvParamValue());
  wall->setParam(VkHv::BuiltInParameter::kIfcGuid, VkString(L"g"));
  HvTestModel other;
  const VkHvObjectId elsewhere = other.db()->getObjectId(mark.getHandle(), true);
  VkHvDatabase* db = model.db();
  const struct {
    VkHvObjectId id;
    bool found;
    const char* what;
  } cases[] = {
      {mark, true, "a user parameter with a value"},
      {carriedUnset, true, "a user parameter without a value"},
      {unset, false, "a user parameter of another element"},
      {db->getObjectId(VkHv::BuiltInParameter::kIfcGuid, false), true, "a built-in parameter"},
      {db->getObjectId(VkHv::BuiltInParameter::kIfcTypeGuid, false), false, "a built-in the wall lacks"},
      {elsewhere, false, "the handle of a user parameter in another database"},
      {VkHvObjectId(), false, "no id"},
  };
  for (const auto& c : cases) {
    const auto found = findParameterElementById(*wall, c.id);
    EXPECT_EQ(bool(found), c.found) << c.what;
    if (found) {
      EXPECT_EQ(found->objectId(), c.id) << c.what;
    }
  }
}

// Lookups that move between elements, with indexes dropped on the way: each
// element answers from its own index, a dropped one is indexed afresh, and
// dropping one element leaves the others' indexes as they were.
TEST_F(ParameterLookupTest, EachElementAnswersFromItsOwnIndexAcrossDrops) {
  auto first = model.add(L"First");
  auto second = model.add(L"Second");
  addText(*first, L"Mark", L"F");
  addText(*second, L"Mark", L"S");
  const auto mark = [](const VkSmartPtr<VkHvElement>& element) {
    VkString value;
    return getParameterString(element.get(), L"Mark", value) ? value : VkString(L"(none)");
  };
  EXPECT_EQ(mark(first), VkString(L"F"));
  EXPECT_EQ(mark(second), VkString(L"S"));
  EXPECT_EQ(mark(first), VkString(L"F"));

  // Parameters added after indexing stay unseen until the element is dropped.
  addText(*first, L"Tag", L"new on first");
  addText(*second, L"Tag", L"new on second");
  VkString tag;
  EXPECT_FALSE(getParameterString(first.get(), L"Tag", tag));
  dropElementParameterCache(second.get());
  EXPECT_FALSE(getParameterString(first.get(), L"Tag", tag));  // asked last, not dropped
  EXPECT_TRUE(getParameterString(second.get(), L"Tag", tag));
  EXPECT_EQ(tag, VkString(L"new on second"));
  EXPECT_FALSE(getParameterString(first.get(), L"Tag", tag));
  dropElementParameterCache(first.get());  // the element asked last
  EXPECT_TRUE(getParameterString(first.get(), L"Tag", tag));
  EXPECT_EQ(tag, VkString(L"new on first"));

  addText(*second, L"Note", L"n");
  VkString note;
  EXPECT_FALSE(getParameterString(second.get(), L"Note", note));
  clearParameterCaches();
  EXPECT_TRUE(getParameterString(second.get(), L"Note", note));
  EXPECT_EQ(mark(first), VkString(L"F"));
}

// An element's index held by the caller finds what the lookups by element
// find, for names given as texts and as keys made once. The element carries
// enough captions that most bits of the index's filter of hashes are set:
// a caption is never missed for sharing a filter bit with another name.
TEST_F(ParameterLookupTest, HeldElementIndexFindsWhatTheLookupsFind) {
  auto wall = model.add(L"Wall");
  const int carried = 300;
  for (int i = 0; i < carried; ++i) {
    addText(*wall, VkString(L"Caption ") + VkString(std::to_wstring(i).c_str()), L"v");
  }
  const ElementParameters held(wall.get());
  for (int i = 0; i < 2 * carried; ++i) {
    const VkString name = VkString(L"Caption ") + VkString(std::to_wstring(i).c_str());
    const VkHvParamElemPtr byElement = findParameter(wall.get(), name);
    EXPECT_EQ(bool(byElement), i < carried) << i;
    EXPECT_EQ(held.find(name).get(), byElement.get()) << i;
    EXPECT_EQ(held.find(ParameterKey(name)).get(), byElement.get()) << i;
  }
  for (const ElementParameters& none : {ElementParameters(), ElementParameters(nullptr)}) {
    EXPECT_FALSE(none.find(VkString(L"Caption 1")));
    EXPECT_FALSE(none.find(ParameterKey(L"Caption 1")));
  }
  // Once the index is dropped, the handle held since sees the element
  // afresh, as the lookups by element do; so it does after every index is
  // cleared.
  addText(*wall, L"Late", L"l");
  EXPECT_FALSE(held.find(VkString(L"Late")));
  dropElementParameterCache(wall.get());
  EXPECT_TRUE(held.find(VkString(L"Late")));
  addText(*wall, L"Later", L"l");
  clearParameterCaches();
  EXPECT_TRUE(held.find(ParameterKey(L"Later")));
}

// A list of names answers for each element what looking each name up on it
// answers, though it works the answer out once per set of captions: for
// elements of the same captions added in another order or with other
// values, of other captions, of none, after an element's index is made
// afresh, and after every index is cleared (when the sets of captions are
// numbered anew).
TEST_F(ParameterLookupTest, AListOfNamesAnswersWhatEachLookupAnswers) {
  const ParameterKeyList list(
      {ParameterKey(L"Fire Rating"), ParameterKey(L"Mark"), ParameterKey(L"Width"), ParameterKey(L"Absent")});
  const wchar_t* const names[] = {L"FireRating", L"Mark", L"Width", L"Absent"};
  const auto expectSameAsLookups = [&](const VkSmartPtr<VkHvElement>& element, const char* what) {
    const ElementParameters held(element.get());
    const std::vector<bool>& present = list.presentOn(held);
    ASSERT_EQ(present.size(), std::size(names)) << what;
    std::vector<std::size_t> found;
    for (std::size_t i = 0; i < present.size(); ++i) {
      const bool isFound = bool(findParameter(element.get(), VkString(names[i])));
      EXPECT_EQ(present[i], isFound) << what << " " << i;
      if (isFound) found.push_back(i);
    }
    EXPECT_EQ(list.presenceOn(held).positions, found) << what;
  };
  auto first = model.add(L"First");
  addText(*first, L"Mark", L"A");
  addText(*first, L"Fire Rating", L"EI60");
  auto sameCaptions = model.add(L"Same captions");
  addText(*sameCaptions, L"FireRating", L"REI90");
  addText(*sameCaptions, L"Mark", L"B");
  auto otherCaptions = model.add(L"Other captions");
  addText(*otherCaptions, L"Width", L"1");
  auto noCaptions = model.add(L"No captions");
  for (const auto& [element, what] : {std::pair{first, "first"}, std::pair{sameCaptions, "same captions"},
                                      std::pair{otherCaptions, "other captions"},
                                      std::pair{noCaptions, "none"}, std::pair{first, "first again"}}) {
    expectSameAsLookups(element, what);
  }
  EXPECT_EQ(list.presentOn(ElementParameters()), std::vector<bool>(std::size(names), false));
  EXPECT_TRUE(list.presenceOn(ElementParameters()).positions.empty());

  addText(*first, L"Width", L"2");
  dropElementParameterCache(first.get());
  expectSameAsLookups(first, "first indexed afresh");
  expectSameAsLookups(sameCaptions, "same captions after first changed");

  // The first set of captions met after the clear takes the number the
  // first one met before it had.
  clearParameterCaches();
  expectSameAsLookups(otherCaptions, "other captions after the clear");
  expectSameAsLookups(sameCaptions, "same captions after the clear");
}

// A list of names read through the type fallback may find a name exactly
// where the getters find it: on the element, on its type or as the type's
// "[Type]" variant.
TEST_F(TypeFallbackTest, ANameListMayFindWhatTheFallbackReadsFind) {
  const ParameterNameList list({ParameterName(L"Width"), ParameterName(L"Mark"), ParameterName(L"Absent")});
  const VkHvObjectId mark = model.addParameter(L"Mark", S::kString);
  auto untyped = model.add(L"Untyped");
  auto sameCaptions = model.add(L"Same captions");
  sameCaptions->setTypeId(type->objectId());
  const auto expectSameAsReads = [&](const VkSmartPtr<VkHvElement>& element, const char* what) {
    const ElementWithType withType(*element);
    const ParameterNameList::Presence presence = list.presenceOn(withType);
    for (std::size_t i = 0; i < list.names().size(); ++i) {
      VkString text;
      double real = 0.0;
      const bool asText = getParameterStringOrType(withType, list.names()[i], text) != nullptr;
      const bool asReal = getParameterAsDoubleOrType(withType, list.names()[i], real) != nullptr;
      EXPECT_EQ(presence.mayFind(i), asText || asReal) << what << " " << i;
    }
  };
  const auto expectAll = [&](const char* when) {
    for (const auto& [element, what] :
         {std::pair{wall, "wall"}, std::pair{untyped, "untyped"}, std::pair{sameCaptions, "same captions"}})
      expectSameAsReads(element, (std::string(what) + " " + when).c_str());
  };
  expectAll("with nothing");
  type->setParam(widthType.getHandle(), 3.0);
  dropElementParameterCache(type.get());
  expectAll("with the type variant");
  wall->setParam(mark.getHandle(), VkString(L"M1"));
  untyped->setParam(width.getHandle(), 2.0);
  dropElementParameterCache(wall.get());
  dropElementParameterCache(untyped.get());
  expectAll("with the element's own");
  type->setParam(mark.getHandle(), VkString(L"T"));
  dropElementParameterCache(type.get());
  clearParameterCaches();
  expectAll("on the type after the clear");
}

// A request's reads go through the element with its type the caller holds
// only when it is the request's element: another element's never answers.
TEST_F(ParameterLookupTest, AHeldElementWithTypeServesOnlyItsOwnElement) {
  auto first = model.add(L"First");
  auto second = model.add(L"Second");
  addText(*first, L"Mark", L"F");
  addText(*second, L"Mark", L"S");
  const ElementWithType heldFirst(*first);
  const struct {
    const VkHvElement* element;
    const ElementWithType* held;
    const wchar_t* expected;
  } cases[] = {
      {first.get(), &heldFirst, L"F"}, {second.get(), &heldFirst, L"S"}, {second.get(), nullptr, L"S"}};
  for (const auto& c : cases) {
    VkString mark;
    EXPECT_TRUE(
        getParameterStringOrType(*ElementWithTypeInUse(*c.element, c.held), ParameterName(L"Mark"), mark));
    EXPECT_EQ(mark, VkString(c.expected));
  }
}

TEST_F(ParameterLookupTest, AnIdThatOpensToNothingFindsNothingUntilDropped) {
  const VkHvObjectId empty = model.db()->getObjectId(5000, true);
  EXPECT_FALSE(lookupParameter(empty, L"Mark"));
  auto element = VkRxObjectImpl<VkHvElement>::createObject();
  model.db()->addElement(5000, element.get());
  addText(*element, L"Mark", L"M");
  EXPECT_FALSE(lookupParameter(empty, L"Mark"));  // the empty index stays
  dropElementParameterCache(element.get());
  EXPECT_TRUE(lookupParameter(empty, L"Mark"));
}

TEST_F(ParameterLookupTest, ValuesAreReadAtCallTimeThroughTheIndex) {
  auto wall = model.add(L"Wall");
  const VkHvObjectId mark = addText(*wall, L"Mark", L"A");
  VkString value;
  getParameterString(wall.get(), L"Mark", value);
  wall->setParam(mark.getHandle(), VkString(L"B"));
  getParameterString(wall.get(), L"Mark", value);
  EXPECT_EQ(value, VkString(L"B"));
}

TEST_F(ParameterLookupTest, ByIdGettersReportTheirResultCodes) {
  auto type = model.add<VkHvSymbol>(L"Type");
  auto wall = model.add(L"Wall");
  const VkHvObjectId mark = addText(*wall, L"Mark", L"");
  VkString text;
  EXPECT_EQ(getParameterTextOrType(nullptr, mark, text), eNullElement);
  EXPECT_EQ(getParameterTextOrType(wall.get(), mark, text), eInvalidInput);
  wall->setTypeId(type->objectId());
  type->setParam(mark.getHandle(), VkString(L"from type"));
  EXPECT_EQ(getParameterTextOrType(wall.get(), mark, text), eOk);
  EXPECT_EQ(text, VkString(L"from type"));

  double d = 1.0;
  EXPECT_EQ(getParameterDoubleByIdOrType(nullptr, mark, d), eInvalidObjectId);
  VkHvObjectId id;
  auto untyped = model.add(L"Untyped");
  EXPECT_EQ(getElementIdParameterOrType(*untyped, VkHv::BuiltInParameter::kViewPhase, id), eMissingValue);
}

TEST_F(ParameterLookupTest, ThicknessTakesTheFamilyParameterElseTheLargestCaption) {
  auto bare = model.add(L"Bare");
  EXPECT_EQ(getElementThickness(*bare), 0.0);

  auto layered = model.add(L"Layered");
  for (const auto& [caption, v] : {std::pair{L"Thickness", 0.1}, std::pair{L"thickness", 0.3}}) {
    layered->setParam(model.addParameter(caption, S::kDouble).getHandle(), v);
  }
  EXPECT_DOUBLE_EQ(getElementThickness(*layered), 0.3);

  auto negative = model.add(L"Negative");
  negative->setParam(model.addParameter(L"Thickness", S::kDouble).getHandle(), -1.0);
  EXPECT_EQ(getElementThickness(*negative), 0.0);

  auto family = model.add(L"Family");
  family->setParam(model.addParameter(L"Thickness", S::kDouble).getHandle(), 5.0);
  family->setParam(VkHv::BuiltInParameter::kFamilyThickness, 0.25);
  EXPECT_DOUBLE_EQ(getElementThickness(*family), 0.25);
}

}  // namespace
}  // namespace WQ_IFCEXPORT
