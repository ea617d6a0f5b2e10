// Parameter values: reads answer with the storage type given and a result
// code for a missing parameter or a read of another kind; the parameter set
// lists built-in and user parameters; values print as text.

#include <gtest/gtest.h>

#include "hv/vk_hv_database.h"
#include "hv/vk_hv_param.h"
#include "kernel/vk_rx_object_impl.h"

namespace {
namespace P = VkHv::BuiltInParameter;

// Fills a small database in memory before each test, then reads one element's parameters back
// through the typed getters, the text getters and the parameter set. The element under test holds
// a text, a real, an integer and an element id under built-in parameters, and one integer under a
// user parameter. The database is built anew for each test, so a value replaced in one is not seen
// in the next. The tests at the end use no fixture: they check the table of built-in parameters
// and its lookups by number and by key.
class HvParameters : public ::testing::Test {
 protected:
  void SetUp() override {
    db = VkHvDatabase::createObject();
    // The user parameter has to exist first, because its handle, 50, is the key of the last value
    // set on the element below.
    loadBearing = addParameter(L"Load Bearing", VkHv::StorageType::kInteger, 50);
    host = VkRxObjectImpl<VkHvElement>::createObject();
    host->setElementName(L"Host");
    // The host goes into the database before its object id is stored as the value of kFamilyLevel;
    // its name is what that value later prints as.
    db->addElement(60, host.get());
    element = VkRxObjectImpl<VkHvElement>::createObject();
    element->setParam(P::kFireRating, VkString(L"EI 60"));
    element->setParam(P::kFamilyHeight, 7.0);
    element->setParam(P::kIfcExportElement, 1);
    element->setParam(P::kFamilyLevel, host->objectId());
    element->setParam(loadBearing.getHandle(), 1);
    db->addElement(61, element.get());
  }
  VkHvObjectId addParameter(const VkString& caption, VkHv::StorageType::Enum storage, VkHvHandle handle) {
    auto p = VkRxObjectImpl<VkHvParamElem>::createObject(
        VkHvParamDef(caption, storage, VkHvSpecTypeId::kBoolean, VkHvGroupTypeId::kStructural));
    // The returned id is how the tests ask for the parameter, while the fixture stores the value
    // under the handle of the same id.
    return db->addElement(handle, p.get());
  }
  VkHvDatabasePtr db;
  VkHvObjectId loadBearing;
  VkHvElementPtr host, element;
};

TEST_F(HvParameters, ReadsByStorageTypeWithResultCodes) {
  VkString text;
  double real = 0.0;
  int integer = 0;
  VkHvObjectId id;
  EXPECT_EQ(element->getParam(P::kFireRating, text), eOk);
  EXPECT_EQ(text, VkString(L"EI 60"));
  EXPECT_EQ(element->getParam(P::kFamilyHeight, real), eOk);
  EXPECT_EQ(real, 7.0);
  EXPECT_EQ(element->getParam(P::kIfcExportElement, integer), eOk);
  EXPECT_EQ(integer, 1);
  EXPECT_EQ(element->getParam(P::kFamilyLevel, id), eOk);
  EXPECT_EQ(id, host->objectId());
  EXPECT_EQ(element->getParam(loadBearing, integer), eOk);
  // Another kind than the one stored, a parameter the element lacks, no parameter.
  real = 5.0;
  EXPECT_EQ(element->getParam(P::kFireRating, real), eNotApplicable);
  // A read of the wrong kind leaves the caller's variable as it was.
  EXPECT_EQ(real, 5.0);
  EXPECT_EQ(element->getParam(P::kFamilyWidth, real), eKeyNotFound);
  EXPECT_EQ(element->getParam(VkHvObjectId::kNull, real), eKeyNotFound);
  // A built-in parameter can also be asked for by object id, with its number used as the handle.
  EXPECT_EQ(element->getParam(db->getObjectId(P::kFireRating, false), text), eOk);
}

TEST_F(HvParameters, TextsReadInPlaceAreEmptyForAnythingButAText) {
  const struct {
    P::Enum param;
    const char* stored;
    const wchar_t* text;
  } cases[] = {
      {P::kFireRating, "a text", L"EI 60"},      {P::kFamilyHeight, "a real", L""},
      {P::kIfcExportElement, "an integer", L""}, {P::kFamilyLevel, "an element id", L""},
      {P::kRoomNumber, "nothing", L""},
  };
  // This getter has no result code, so a missing parameter and a value of another kind look the
  // same to the caller. It does not format: the real 7.0 gives an empty text here, not "7".
  for (const auto& c : cases) EXPECT_EQ(element->getParamText(c.param), VkString(c.text)) << c.stored;
  // Replacing the text is seen through the next read.
  element->setParam(P::kFireRating, VkString(L"EI 90"));
  EXPECT_EQ(element->getParamText(P::kFireRating), VkString(L"EI 90"));
}

TEST_F(HvParameters, ValuesAsText) {
  // A whole real prints without decimals, and an element id prints as the name of the element it
  // points to, not as its handle 60.
  const struct {
    VkHvObjectId param;
    const wchar_t* text;
  } cases[] = {{db->getObjectId(P::kFireRating, false), L"EI 60"},
               {db->getObjectId(P::kFamilyHeight, false), L"7"},
               {db->getObjectId(P::kIfcExportElement, false), L"1"},
               {db->getObjectId(P::kFamilyLevel, false), L"Host"}};
  for (const auto& c : cases) {
    VkString text;
    EXPECT_EQ(element->getParamValueAsString(c.param, text), eOk);
    EXPECT_EQ(text, VkString(c.text));
  }
  // The old text shows that a failed call empties the result instead of leaving it.
  VkString text = L"old";
  EXPECT_EQ(element->getParamValueAsString(db->getObjectId(P::kFamilyWidth, false), text), eKeyNotFound);
  EXPECT_TRUE(text.isEmpty());
}

TEST_F(HvParameters, ParameterSetListsBothKindsAndReplacingKeepsOneValue) {
  // The height already holds 7.0. If this call added a second entry instead of replacing the
  // first, the set below would list five built-in parameters, not four.
  element->setParam(P::kFamilyHeight, 8.0);
  VkHvParameterSet set;
  element->getParameterSet(set);
  EXPECT_EQ(set.getBuiltInParamsIterator().size(), 4u);
  ASSERT_EQ(set.getUserParamsIterator().size(), 1u);
  EXPECT_EQ(set.getUserParamsIterator()[0], loadBearing);
  const auto def = set.getUserParamsIterator()[0].openAs<VkHvParamElem>()->getParamDef();
  EXPECT_EQ(def->getCaption(), VkString(L"Load Bearing"));
  EXPECT_EQ(def->getGroupTypeId(), VkHvGroupTypeId::kStructural);
  double height = 0.0;
  element->getParam(P::kFamilyHeight, height);
  EXPECT_EQ(height, 8.0);
}

TEST(HvBuiltInParameters, TableIsSortedAndFindsByNumberAndKey) {
  const auto& table = vkhvBuiltInParameters();
  // The strict comparison rules out repeated numbers as well as a wrong order.
  for (std::size_t i = 1; i < table.size(); ++i) EXPECT_LT(table[i - 1].id, table[i].id);
  EXPECT_EQ(vkhvFindBuiltInParameter(-1001206)->key, std::string("FIRE_RATING"));
  EXPECT_EQ(vkhvFindBuiltInParameter("ROOM_NUMBER")->id, P::kRoomNumber);
  EXPECT_EQ(vkhvFindBuiltInParameter(-1), nullptr);
  EXPECT_EQ(vkhvFindBuiltInParameter(P::kFamilyThickness)->parameterTypeId,
            VkHvParameterTypeId::kFamilyThicknessParam);
}

// The model reader finds every parameter by its key through an index of its
// own: each key finds its entry (the lowest number where keys repeat), and
// near misses find none.
TEST(HvBuiltInParameters, EveryKeyFindsItsEntryAndNearMissesFindNone) {
  const auto& table = vkhvBuiltInParameters();
  for (const auto& entry : table) {
    const VkHvBuiltInParameterInfo* found = vkhvFindBuiltInParameter(std::string_view(entry.key));
    ASSERT_NE(found, nullptr) << entry.key;
    EXPECT_EQ(found->key, std::string_view(entry.key));
    EXPECT_LE(found->id, entry.id) << entry.key;
  }
  // The lookup is exact: a key one letter short or long, in lower case or with a leading space
  // finds nothing, and so does the empty key.
  for (const char* miss : {"", "FIRE_RATIN", "FIRE_RATINGS", "fire_rating", "ZZZ", " ROOM_NUMBER"})
    EXPECT_EQ(vkhvFindBuiltInParameter(std::string_view(miss)), nullptr) << miss;
}

}  // namespace
