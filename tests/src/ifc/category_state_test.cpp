/*
 * Checks what an export run remembers between calls: the classes of categories, the instances per
 * level, the named instances, the placement and context ids, the shared curve font and the
 * deferred element. The tests write through the setters or the table itself and read back through
 * the getters, with the fixture's run supplying the model and elements. One test fills the
 * registers together and then calls resetExportState, after which they must read as empty.
 */
#include <gtest/gtest.h>

#include "dai/vk_dai_instance.h"
#include "ifc/category_state.h"
#include "ifc/transform_stack.h"
#include "run/export_state.h"
#include "selection/category_class_table.h"
#include "selection/per_level_instance_registry.h"
#include "src/selection/selection_test_run.h"

using namespace WQ_IFCEXPORT;
using WQ_IFCEXPORT::testing::SelectionTestRun;

namespace {

constexpr VkHvHandle kWalls = -2000011;
// Has no entry in the table until the first test adds one near its end, so it stands for an
// ancestor that gives no answer.
constexpr VkHvHandle kFloors = -2000032;

// GoogleTest builds a new fixture for each test, so each one starts with its own run and model.
class CategoryStateTest : public ::testing::Test {
 protected:
  CategoryClassTable& table() { return getCategoryClassTable(); }
  // Makes an id from the model and a number without creating an instance. That is enough here,
  // because the tests only store and compare these ids.
  VkDAIObjectId instance(std::uint32_t n) { return VkDAIObjectId(&m_run.model(), n); }

  SelectionTestRun m_run;
};

// The lookup climbs parent by parent until a category has an entry: Glazed, then Partitions, then
// kWalls, which answers IfcWall. The answer is stored for Glazed alone.
TEST_F(CategoryStateTest, ASubCategoryTakesTheClassOfItsNearestAncestorWithAnEntry) {
  table()[kWalls] = "IfcWall";
  const VkHvObjectId partitions = m_run.addSubCategory(kWalls, L"Partitions");
  const VkHvObjectId glazed = m_run.addSubCategory(partitions.getHandle(), L"Glazed");
  EXPECT_EQ(findCategoryIfcClass(glazed), VkAnsiString("IfcWall"));
  EXPECT_EQ(table().at(glazed.getHandle()), VkAnsiString("IfcWall")) << "the answer is kept for the category";
  EXPECT_EQ(table().count(partitions.getHandle()), 0u) << "only the category asked about is stored";

  // The nearest entry wins, even an empty one.
  table()[partitions.getHandle()] = "";
  // Acoustic's parent now has an empty entry, which ends the climb before kWalls is reached. The
  // empty answer counts as found and is stored, unlike the miss below.
  const VkHvObjectId acoustic = m_run.addSubCategory(partitions.getHandle(), L"Acoustic");
  EXPECT_EQ(findCategoryIfcClass(acoustic), VkAnsiString());
  EXPECT_EQ(table().count(acoustic.getHandle()), 1u);

  // No ancestor with an entry: no class and nothing stored.
  const VkHvObjectId free = m_run.addSubCategory(kFloors, L"Free");
  EXPECT_EQ(findCategoryIfcClass(free), VkAnsiString());
  EXPECT_EQ(table().count(free.getHandle()), 0u);

  // A built-in category without an entry is not walked.
  EXPECT_EQ(findCategoryIfcClass(m_run.id(kFloors)), VkAnsiString());
  EXPECT_EQ(findCategoryIfcClass(VkHvObjectId()), VkAnsiString());
  auto slab = m_run.add(free.getHandle());
  // Free was looked up above without success. As that miss was not stored, an entry added to its
  // parent afterwards still takes effect.
  table()[kFloors] = "IfcSlab";
  EXPECT_EQ(getElementCategoryIfcClass(*slab), VkAnsiString("IfcSlab"));
  EXPECT_TRUE(getCategoryDefaultPredefinedType(*slab).isEmpty());
}

TEST_F(CategoryStateTest, ACategoryThatIsNoCategoryElementIsAnErrorAndALoopOfParentsEndsTheWalk) {
  // An ordinary element whose category is kWalls; its own id names no category, so the lookup
  // throws instead of giving an empty class.
  auto notACategory = m_run.add(kWalls);
  EXPECT_THROW(findCategoryIfcClass(notACategory->objectId()), VkError_NotThatKindOfClass);
  const VkHvObjectId a = m_run.addSubCategory(kWalls, L"A");
  const VkHvObjectId b = m_run.addSubCategory(a.getHandle(), L"B");
  // Closes the loop: B's parent is A and A's parent is now B. This also cuts A off from kWalls, so
  // the climb can meet no entry and has to notice the loop to end.
  a.openAs<VkHvCategoryElem>()->setParentCategoryId(b);
  EXPECT_EQ(findCategoryIfcClass(b), VkAnsiString());
}

// Levels and instance maps run in parallel by index. l2 comes first and takes index 0, l1 index 1,
// and the null level is kept as a level of its own at index 2. instance(3) is dropped because e1
// already has instance(1) on l2, while the same element on l1 gets a separate entry.
TEST_F(CategoryStateTest, LevelsKeepTheIndexOfTheirFirstRegistrationAndElementsTheirFirstInstance) {
  const VkHvObjectId l1 = m_run.add()->objectId(), l2 = m_run.add()->objectId();
  const VkHvObjectId e1 = m_run.add()->objectId(), e2 = m_run.add()->objectId();
  PerLevelInstanceRegistry& registry = getPerLevelInstanceRegistry();
  registry.add(instance(1), e1, l2);
  registry.add(instance(2), e1, l1);
  registry.add(instance(3), e1, l2);
  registry.add(instance(4), e2, VkHvObjectId());
  registry.add(instance(5), e2, l2);
  EXPECT_EQ(registry.levels(), (VkArray<VkHvObjectId>{l2, l1, VkHvObjectId()}));
  EXPECT_EQ(registry.instanceMaps()[0],
            (PerLevelInstanceRegistry::InstanceMap{{e1, instance(1)}, {e2, instance(5)}}));
  EXPECT_EQ(registry.instanceMaps()[1].at(e1), instance(2));
  EXPECT_EQ(registry.instanceMaps()[2].at(e2), instance(4));
}

// Names are compared with case, and the empty name is a key like any other. The second Body does
// not replace the first.
TEST_F(CategoryStateTest, NamedInstancesMatchExactlyAndTheFirstRegistrationWins) {
  registerNamedInstance(instance(7), L"Body");
  registerNamedInstance(instance(8), L"Body");
  registerNamedInstance(instance(9), L"");
  EXPECT_EQ(findNamedInstance(L"Body"), instance(7));
  EXPECT_TRUE(findNamedInstance(L"body").isNull());
  EXPECT_EQ(findNamedInstance(L""), instance(9));
}

TEST_F(CategoryStateTest, TheResetEmptiesEveryRegister) {
  table()[kWalls] = "IfcWall";
  setGlobalOrigin(instance(1));
  setGlobalOrigin2D(instance(2));
  setAxisDirections3D(true, {instance(5), instance(4), instance(3)});
  setAxisDirections3D(true, {instance(3), instance(4), instance(5)});
  EXPECT_EQ(getAxisDirections3D(true), (VkArray<VkDAIObjectId>{instance(3), instance(4), instance(5)}))
      << "a second call replaces the list";
  setAxisDirections2D(false, {instance(6), instance(7)});
  setAnnotationContext(instance(8));
  registerNamedInstance(instance(9), L"Axis");
  setLastMaterialId(m_run.add()->objectId());
  getPerLevelInstanceRegistry().add(instance(10), m_run.add()->objectId(), VkHvObjectId());
  TransformStack::push(VkGeMatrix3d());
  // Fetched before the reset so that the id can be compared with the one handed out afterwards.
  const VkDAIObjectId font = getContinuousCurveFont(m_run.model());
  auto deferred = m_run.add();
  setDeferredElement(deferred.get(), true);

  resetExportState();
  EXPECT_TRUE(table().empty());
  EXPECT_TRUE(getGlobalOrigin().isNull());
  EXPECT_TRUE(getGlobalOrigin2D().isNull());
  EXPECT_TRUE(getAxisDirections3D(true).isEmpty());
  EXPECT_TRUE(getAxisDirections2D(false).isEmpty());
  EXPECT_TRUE(getAnnotationContext().isNull());
  EXPECT_TRUE(findNamedInstance(L"Axis").isNull());
  EXPECT_TRUE(getLastMaterialId().isNull());
  EXPECT_TRUE(getPerLevelInstanceRegistry().levels().isEmpty());
  EXPECT_TRUE(getPerLevelInstanceRegistry().instanceMaps().isEmpty());
  EXPECT_TRUE(TransformStack::isEmpty());
  EXPECT_FALSE(isDeferredElement(deferred.get())) << "nothing of the run's database is held after it";
  // The model is the same as before, so a different id shows that the reset dropped the remembered
  // font and a second one was made.
  EXPECT_NE(getContinuousCurveFont(m_run.model()), font) << "a new run makes its own curve font";
}

TEST_F(CategoryStateTest, TheCurveFontIsMadeOncePerRun) {
  const unsigned before = m_run.model().instanceCount();
  const VkDAIObjectId font = getContinuousCurveFont(m_run.model());
  EXPECT_EQ(getContinuousCurveFont(m_run.model()), font);
  // Two calls add one instance in total, so the font brings no helper instances with it.
  EXPECT_EQ(m_run.model().instanceCount(), before + 1);
}

TEST_F(CategoryStateTest, TheDeferredElementIsTheVeryObjectHeld) {
  auto a = m_run.add();
  auto b = m_run.add();
  setDeferredElement(a.get(), true);
  EXPECT_TRUE(isDeferredElement(a.get()));
  EXPECT_FALSE(isDeferredElement(b.get()));
  // Two references exist without the register, as the count at the end shows; the register adds
  // the third.
  EXPECT_EQ(a->numRefs(), 3) << "the register holds a reference";
  // Passing false clears the register even though b is not the element held, and gives back the
  // reference to a.
  setDeferredElement(b.get(), false);
  EXPECT_FALSE(isDeferredElement(a.get()));
  // The register is empty here, so a plain comparison of pointers would take null for the deferred
  // element.
  EXPECT_FALSE(isDeferredElement(nullptr));
  EXPECT_EQ(a->numRefs(), 2);
}

}  // namespace
