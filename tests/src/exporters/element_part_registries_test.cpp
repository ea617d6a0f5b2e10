// The part registry of stairs, ramps and railings, and the parameter
// property-set map.

#include <gtest/gtest.h>

#include "hv/vk_hv_database.h"
#include "kernel/vk_error.h"
#include "kernel/vk_rx_object_impl.h"
#include "run/element_part_registries.h"

using namespace WQ_IFCEXPORT;

namespace {

// Handles without a model: they are told apart by number alone, which is enough because the
// registries just store and compare them.
VkDAIObjectId id(unsigned n) {
  return VkDAIObjectId(nullptr, n);
}

// Members are initialised in the order they are declared, so db has to stay above the two handles
// taken from it.
class ElementPartRegistries : public ::testing::Test {
 protected:
  VkHvDatabasePtr db = VkRxObjectImpl<VkHvDatabase>::createObject(true);
  VkHvObjectId stair = db->getObjectId(10, true);
  VkHvObjectId other = db->getObjectId(11, true);
};

// The containers, part lists and placements run in parallel: index 0 holds 1, {2, 3} and 4, index
// 1 holds 5, {6} and 7. The second record says false, yet the merged one stays true.
TEST_F(ElementPartRegistries, AddAppendsContainersInOrderAndKeepsTheFirstFlag) {
  StairRampPartRegistry registry;
  registry.add(stair, ElementPartsRecord(id(1), {id(2), id(3)}, id(4), true));
  registry.add(stair, ElementPartsRecord(id(5), {id(6)}, id(7), false));
  const ElementPartsRecord* record = registry.find(stair);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->containers(), (VkArray<VkDAIObjectId>{id(1), id(5)}));
  ASSERT_EQ(record->partsPerContainer().size(), 2u);
  EXPECT_EQ(record->partsPerContainer()[0], (VkArray<VkDAIObjectId>{id(2), id(3)}));
  EXPECT_EQ(record->partsPerContainer()[1], (VkArray<VkDAIObjectId>{id(6)}));
  EXPECT_EQ(record->placements(), (VkArray<VkDAIObjectId>{id(4), id(7)}));
  EXPECT_TRUE(record->isSingleLevel());
  EXPECT_FALSE(registry.contains(other));
  EXPECT_EQ(registry.find(other), nullptr);
}

// Two adds leave two containers and a true flag. After set one container is left and the flag is
// false, so here the new record's flag wins, unlike with add.
TEST_F(ElementPartRegistries, SetReplacesAMergedRecordWhole) {
  StairRampPartRegistry registry;
  registry.add(stair, ElementPartsRecord(id(1), {id(2)}, id(3), true));
  registry.add(stair, ElementPartsRecord(id(4), {}, id(5), true));
  registry.set(stair, ElementPartsRecord(id(6), {id(7)}, id(8), false));
  const ElementPartsRecord* record = registry.find(stair);
  EXPECT_EQ(record->containers(), VkArray<VkDAIObjectId>{id(6)});
  EXPECT_EQ(record->placements(), VkArray<VkDAIObjectId>{id(8)});
  EXPECT_FALSE(record->isSingleLevel());
}

TEST_F(ElementPartRegistries, APartGoesToAnExistingContainerOnly) {
  StairRampPartRegistry registry;
  registry.set(stair, ElementPartsRecord(id(1), {id(2)}, id(3), false));
  // A copy of the record taken before shares nothing with the stored one.
  const ElementPartsRecord before = *registry.find(stair);
  // find gives access to the stored record itself, so the next find sees the new part. The result
  // 1 is the index of the part: id(2) stands at 0 and id(9) after it.
  EXPECT_EQ(registry.find(stair)->addPart(0, id(9)), 1u);
  EXPECT_EQ(registry.find(stair)->partsPerContainer()[0], (VkArray<VkDAIObjectId>{id(2), id(9)}));
  EXPECT_EQ(before.partsPerContainer()[0], VkArray<VkDAIObjectId>{id(2)});
  // With one container the only valid index is 0; 1 is the first past the end, and addPart does
  // not make a container for it.
  EXPECT_THROW(registry.find(stair)->addPart(1, id(9)), VkError);
  EXPECT_THROW(registry.find(stair)->addPart(-1, id(9)), VkError);
}

// The second registration is ignored whole, so 3 and 4 appear nowhere. Adding {2, 5} to the second
// set {2} gives {2, 5}, the duplicate counting once. An element that was never registered gets no
// entry by adding to it.
TEST_F(ElementPartRegistries, AParameterSetEntryIsMadeOnceAndGrowsOnlyItsSecondSet) {
  ParameterPropertySetMap map;
  map.registerElement(stair, {id(1)}, {id(2)});
  map.registerElement(stair, {id(3)}, {id(4)});
  map.addToSecondSet(stair, {id(2), id(5)});
  map.addToSecondSet(other, {id(6)});
  ASSERT_TRUE(map.contains(stair));
  EXPECT_FALSE(map.contains(other));
  const FlaggedIdSets& sets = map.entries().at(stair);
  EXPECT_FALSE(sets.flag());
  EXPECT_EQ(sets.firstSet(), InstanceIdSet{id(1)});
  EXPECT_EQ(sets.secondSet(), (InstanceIdSet{id(2), id(5)}));
}

}  // namespace
