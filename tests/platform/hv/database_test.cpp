// The database: ids and handles, the element table and its iterators, the
// built-in categories and parameters, the tracking managers, collectors and
// transactions.

#include <gtest/gtest.h>

#include "hv/vk_hv_built_in_category.h"
#include "hv/vk_hv_category_elem.h"
#include "hv/vk_hv_database.h"
#include "hv/vk_hv_family.h"
#include "hv/vk_hv_filtered_element_collector.h"
#include "hv/vk_hv_host_obj.h"
#include "hv/vk_hv_param.h"
#include "hv/vk_hv_transaction.h"
#include "hv/vk_hv_view.h"
#include "kernel/vk_rx_object_impl.h"

namespace {

// Makes a T, gives it its category if one is named, and enters it under handle. The default
// category is zero and leaves the element without one. The table holds a reference of its own, so
// callers may drop the returned pointer and still find the element.
template <class T>
VkSmartPtr<T> add(VkHvDatabase& db, VkHvHandle handle, VkHv::BuiltInCategory::Enum category = {}) {
  auto element = VkRxObjectImpl<T>::createObject();
  // Built-in categories have their entries from the start, so the id is looked up with false and
  // no entry is made for it.
  if (category) element->setCategoryId(db.getObjectId(category, false));
  db.addElement(handle, element.get());
  return element;
}

TEST(HvDatabase, IdsNameEntriesByHandleAndOpenWithResultCodes) {
  const auto db = VkHvDatabase::createObject();
  EXPECT_TRUE(db->getObjectId(7, false).isNull());
  // With true an entry is made for a handle that has no element yet, which lets a link be written
  // before its target exists. The element added later under 7 takes this same id.
  const VkHvObjectId forward = db->getObjectId(7, true);
  EXPECT_FALSE(forward.isNull());
  VkRxObjectPtr object;
  // Two failures are told apart: an entry with no element behind it gives eInvalidObjectId, the
  // null id gives eNullObjectPointer.
  EXPECT_EQ(forward.openObject(object), eInvalidObjectId);
  EXPECT_EQ(VkHvObjectId::kNull.openObject(object), eNullObjectPointer);
  const auto wall = add<VkHvVWall>(*db, 7);
  EXPECT_EQ(wall->objectId(), forward);
  EXPECT_EQ(forward.openObject(object), eOk);
  EXPECT_EQ(object.get(), wall.get());
  EXPECT_EQ(forward.getHandle(), 7);
  EXPECT_TRUE(forward.isRegular());
  EXPECT_EQ(wall->getDatabase(), db.get());
  // A handle names one element, so a second one under 7 is refused instead of replacing the first.
  EXPECT_THROW(add<VkHvVWall>(*db, 7), VkError);
  EXPECT_THROW(forward.openAs<VkHvFloor>(), VkError_NotThatKindOfClass);
  // An element of no family names the invalid id, which opens to nothing.
  EXPECT_EQ(wall->getFamId().getHandle(), VkHvDatabase::kInvalidHandle);
  EXPECT_EQ(wall->getFamId().openObject(object), eInvalidObjectId);
  EXPECT_THROW(add<VkHvVWall>(*db, VkHvDatabase::kInvalidHandle), VkError);
}

TEST(HvDatabase, BuiltInsHaveNegativeHandlesAndAreNotRegular) {
  const auto db = VkHvDatabase::createObject();
  const VkHvObjectId walls = db->getObjectId(VkHv::BuiltInCategory::kWalls, false);
  ASSERT_FALSE(walls.isNull());
  EXPECT_EQ(walls.getHandle(), -2000011);
  EXPECT_FALSE(walls.isRegular());
  EXPECT_EQ(walls.openAs<VkHvCategoryElem>()->getElementName(), VkString(L"Walls"));
  const VkHvObjectId fire = db->getObjectId(VkHv::BuiltInParameter::kFireRating, false);
  const auto param = fire.openAs<VkHvParamElem>();
  ASSERT_TRUE(param);
  EXPECT_EQ(param->getParamDef()->getCaption(), VkString(L"Fire Rating"));
  EXPECT_EQ(param->getParamDef()->getStorageType(), VkHv::StorageType::kString);
  // The built-ins can be opened by id but are left out of the count, which covers added elements
  // only.
  EXPECT_EQ(db->elementCount(), 0u);
  EXPECT_TRUE(VkHv::BuiltInCategory::contains(-2000011));
  // Being negative is not enough: contains() answers for the categories themselves, not for a
  // range of numbers.
  EXPECT_FALSE(VkHv::BuiltInCategory::contains(-1001206));
}

TEST(HvDatabase, TableIteratorKeepsAddedOrderAndClonesItsPosition) {
  const auto db = VkHvDatabase::createObject();
  add<VkHvVWall>(*db, 30);
  add<VkHvFloor>(*db, 10);
  add<VkHvVWall>(*db, 20);
  auto it = db->newElemTableIterator(false);
  std::vector<VkHvHandle> seen;
  std::unique_ptr<VkHvDatabase::ElementIterator> clone;
  for (; !it->done(); it->step()) {
    seen.push_back(it->current()->objectId().getHandle());
    // Taken while the iterator stands on the second element, handle 10. The original then steps on
    // to 20 and the end, while the clone must still answer 10.
    if (seen.size() == 2) clone = it->clone();
  }
  EXPECT_EQ(seen, (std::vector<VkHvHandle>{30, 10, 20}));
  ASSERT_TRUE(clone);
  EXPECT_EQ(clone->current()->objectId().getHandle(), 10);
  const VkHvFilterIterator<VkHvElementPtr> walls(
      *db->newElemTableIterator(false),
      [](const VkHvElementPtr& e) { return e->isKindOf(VkHvVWall::desc()); });
  // The filter iterator stands on its first match as soon as it is made, so no step is needed
  // before current().
  EXPECT_EQ(walls.current()->objectId().getHandle(), 30);
  std::size_t withBuiltIns = 0;
  for (auto all = db->newElemTableIterator(true); !all->done(); all->step()) ++withBuiltIns;
  EXPECT_GT(withBuiltIns, 3u);
  // The new handle is one above the highest in use, 30, not above the last one added, 20.
  EXPECT_EQ(db->newHandle(), 31);
}

// Walks pass every element of the table and keep few: a filter is lent each
// element without a counted reference, while what it copies, what a walk
// yields and what a collector keeps hold references of their own, and
// nothing is left counted once they let go.
TEST(HvDatabase, FiltersLookAtLentElementsAndWhatIsKeptIsCounted) {
  const auto db = VkHvDatabase::createObject();
  const auto wall = add<VkHvVWall>(*db, 1);
  const auto floor = add<VkHvFloor>(*db, 2);
  // The counts at rest, with the table and the local pointers holding on; the later checks are
  // written as differences from these.
  const long wallRefs = wall->numRefs(), floorRefs = floor->numRefs();
  std::vector<long> seenRefs;
  // Declared outside the block so that the copy outlives the iterator and its reference can be
  // counted alone.
  VkHvElementPtr copied;
  {
    VkHvFilterIterator<VkHvElementPtr> walls(*db->newElemTableIterator(false), [&](const VkHvElementPtr& e) {
      seenRefs.push_back(e->numRefs());
      if (e == wall.get()) copied = e;
      return e->isKindOf(VkHvVWall::desc());
    });
    EXPECT_EQ(walls.current()->numRefs(), wallRefs + 2);  // the copy and the one yielded
    // The step passes the floor, which the filter turns down, and reaches the end. The filter has
    // then seen each element once, which seenRefs confirms below.
    EXPECT_FALSE(walls.step());
  }
  EXPECT_EQ(seenRefs, (std::vector<long>{wallRefs, floorRefs}));
  EXPECT_EQ(wall->numRefs(), wallRefs + 1);
  copied = nullptr;
  EXPECT_EQ(wall->numRefs(), wallRefs);
  const VkArray<VkHvElementPtr> collected =
      VkHvFilteredElementCollector(db.get()).ofClass(VkHvVWall::desc()).collect();
  ASSERT_EQ(collected.size(), 1u);
  // The collector was a temporary and is gone by now, so the one extra reference is the array's;
  // the floor that was passed over has none.
  EXPECT_EQ(wall->numRefs(), wallRefs + 1);
  EXPECT_EQ(floor->numRefs(), floorRefs);
}

TEST(HvDatabase, ElementTrackingListsInstancesAndTypesByCategory) {
  const auto db = VkHvDatabase::createObject();
  add<VkHvVWall>(*db, 1, VkHv::BuiltInCategory::kWalls);
  add<VkHvWallType>(*db, 2, VkHv::BuiltInCategory::kWalls);
  add<VkHvVWall>(*db, 3, VkHv::BuiltInCategory::kWalls);
  const auto tracking =
      VkHvElementTracking::cast(db->getAppInfo(VkHv::ManagerType::kElementTracking, false).get());
  ASSERT_TRUE(tracking);
  // Walls 1 and 3 are instances and the wall type 2 is listed apart, though all three share one
  // category.
  EXPECT_EQ(
      tracking->getElementsByType(VkHv::BuiltInCategory::kWalls, VkHvElementTracking::kInstances).size(), 2u);
  EXPECT_EQ(tracking->getElementsByType(VkHv::BuiltInCategory::kWalls, VkHvElementTracking::kTypes).size(),
            1u);
  EXPECT_TRUE(tracking->getElementsByType(VkHv::BuiltInCategory::kDoors, 1).isEmpty());
  // With false a manager that does not exist is answered with null and not made. An unknown
  // manager type is an error even when making one is allowed.
  EXPECT_FALSE(db->getAppInfo(VkHv::ManagerType::kUnitsTracking, false));
  EXPECT_THROW(db->getAppInfo(9999, true), VkError);
}

TEST(HvDatabase, CollectorFiltersByClassCategoryAndView) {
  const auto db = VkHvDatabase::createObject();
  add<VkHvVWall>(*db, 1, VkHv::BuiltInCategory::kWalls);
  add<VkHvFloor>(*db, 2, VkHv::BuiltInCategory::kFloors);
  add<VkHvCeiling>(*db, 3, VkHv::BuiltInCategory::kCeilings);
  auto view = add<VkHvDBView3d>(*db, 4);
  view->hideCategory(VkHv::BuiltInCategory::kCeilings);
  EXPECT_EQ(VkHvFilteredElementCollector(db.get()).ofClass(VkHvCeilingAndFloor::desc()).collect().size(), 2u);
  EXPECT_EQ(
      VkHvFilteredElementCollector(db.get()).ofCategory(VkHv::BuiltInCategory::kWalls).collectIds().size(),
      1u);
  // Given a view, the collector also leaves out what that view hides: of floor 2 and ceiling 3
  // only the floor remains, because ceilings were hidden above.
  const auto shown = VkHvFilteredElementCollector(db.get(), view->objectId())
                         .ofClass(VkHvCeilingAndFloor::desc())
                         .collectIds();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].getHandle(), 2);
}

TEST(HvDatabase, TransactionUndoesWhatItWrapsUnlessCommitted) {
  const auto db = VkHvDatabase::createObject();
  auto view = add<VkHvDBView>(*db, 1);
  // Changes the view and registers how to take it back. The old value is read before the change
  // and copied into the undo step; the view is captured by reference and must outlive the
  // transaction, as it does here.
  auto change = [&](VkHvTransaction& t) {
    t.start();
    const bool before = view->getPreviewVisibility();
    view->setPreviewVisibility(true);
    t.addUndo([&view, before] { view->setPreviewVisibility(before); });
  };
  {
    VkHvTransaction t(db.get());
    change(t);
  }
  // The transaction left its block without a commit, so its destructor ran the undo step and the
  // old value is back.
  EXPECT_FALSE(view->getPreviewVisibility());
  VkHvTransaction t(db.get());
  change(t);
  t.commit();
  EXPECT_TRUE(view->getPreviewVisibility());
  // Once committed, the transaction takes no more undo steps, since nothing would run them.
  EXPECT_THROW(t.addUndo([] {}), VkError);
}

}  // namespace
