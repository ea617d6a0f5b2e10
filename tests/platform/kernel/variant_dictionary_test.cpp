/*
 * Checks the kernel's variant, dictionary and typed value holder, mostly on what happens at the
 * edges: mismatched types, replaced or removed entries, and missing keys. The dictionary cases
 * wrap ints with one helper, pass putAt the raw pointer, and take what comes back into smart
 * pointers before reading it. Each case builds its own objects, so their order does not matter.
 */
#include <gtest/gtest.h>

#include "kernel/vk_error.h"
#include "kernel/vk_rx_dictionary.h"
#include "kernel/vk_rx_value.h"
#include "kernel/vk_variant.h"

namespace {

VkRxVariantPtr intVariant(int v) {
  auto var = VkRxVariant::createObject();
  var->setInt32(v);
  return var;
}

TEST(VkVariant, NumericGettersConvertLikeACast) {
  VkVariant v;
  v.setInt8(-1);
  // The getters follow C++ casts: -1 wraps to 255, 200 becomes 200 - 256 = -56, and 2.9 loses its
  // fraction.
  EXPECT_EQ(v.getUInt8(), 255);
  v.setUInt8(200);
  EXPECT_EQ(v.getInt8(), -56);
  v.setDouble(2.9);
  EXPECT_EQ(v.getInt32(), 2);
  v.setBool(true);
  EXPECT_EQ(v.getUInt64(), 1u);
}

TEST(VkVariant, NonNumericMismatchThrowsNotApplicable) {
  VkVariant v;
  v.setString(L"x");
  EXPECT_THROW(v.getInt32(), VkError);
  v.setInt32(1);
  EXPECT_THROW(v.getString(), VkError);
  EXPECT_THROW(v.getStringArray(), VkError);
}

TEST(VkVariant, ArraysAreSharedCopyOnWrite) {
  VkArray<std::uint64_t> ids{1, 2, 3};
  VkVariant v;
  v.setUInt64Array(ids);
  EXPECT_TRUE(v.getUInt64Array().sharesBufferWith(ids));
  // Appending detaches ids from the shared buffer, so the variant still sees three elements.
  ids.append(4);
  EXPECT_EQ(v.getUInt64Array().size(), 3u);
}

TEST(VkRxDictionary, PutReturnsThePreviousValueAndKeepsTheId) {
  const VkRxDictionaryPtr d = vkrxCreateRxDictionary();
  unsigned id = 0;
  EXPECT_TRUE(d->putAt(L"a", intVariant(1).get(), &id).isNull());
  EXPECT_EQ(id, 0u);
  d->putAt(L"b", intVariant(2).get());
  const VkRxVariantPtr previous(d->putAt(L"a", intVariant(3).get(), &id));
  ASSERT_FALSE(previous.isNull());
  EXPECT_EQ(previous->getInt32(), 1);
  EXPECT_EQ(id, 0u);
  EXPECT_EQ(d->numEntries(), 2u);
  EXPECT_EQ(VkRxVariantPtr(d->getAt(0u))->getInt32(), 3);
  EXPECT_EQ(d->idAt(L"missing"), VkRxDictionary::kNoId);
  EXPECT_TRUE(d->getAt(L"missing").isNull());
}

TEST(VkRxDictionary, RemovalLeavesOtherIdsAndIterationInOrder) {
  const VkRxDictionaryPtr d = vkrxCreateRxDictionary();
  for (int i = 0; i < 4; ++i) d->putAt(VkString::formatted(L"k%d", i), intVariant(i).get());
  d->remove(L"k1");
  // Ids are not compacted: k2 keeps 2, and 1 stays a hole that iteration skips.
  EXPECT_EQ(d->idAt(L"k2"), 2u);
  EXPECT_FALSE(d->has(1u));
  std::vector<VkString> keys;
  for (auto it = d->newIterator(); !it->done(); it->next()) keys.push_back(it->getKey());
  EXPECT_EQ(keys, (std::vector<VkString>{L"k0", L"k2", L"k3"}));
  EXPECT_TRUE(d->resetKey(0, L"first"));
  EXPECT_EQ(d->idAt(L"first"), 0u);
  EXPECT_FALSE(d->resetKey(2, L"k3"));  // taken
}

TEST(VkRxValue, ReadsDirectlyOrThroughARegisteredConversion) {
  struct Meters {
    double value;
  };
  VkRxValue::registerConversion(typeid(Meters), typeid(double), [](const std::any& from, std::any& to) {
    to = std::any_cast<Meters>(from).value;
    return true;
  });
  const VkRxValue v(Meters{2.5});
  double d = 0;
  EXPECT_TRUE(v.getValue(d));
  EXPECT_EQ(d, 2.5);
  // No conversion from Meters to int is registered, so the read fails and leaves the target at 7.
  int i = 7;
  EXPECT_FALSE(v.getValue(i));
  EXPECT_EQ(i, 7);
  EXPECT_TRUE(VkRxValue().isEmpty());
}

}  // namespace
