/*
 * Checks which elements of a database the spatial and non-spatial filters accept, and how the
 * element iterators built on such filters behave. Most tests add elements to a SelectionTestRun,
 * set export options, call resolve() and then ask a filter about single elements. Acceptance
 * depends on the element's class, category, owner view, design option and phases, and on the
 * export view with its section box. Rejected elements are mostly built to differ from an accepted
 * one in a single property, so that a failure points to one rule. The last tests cover iterator
 * positions and the cache of category visibility.
 */
#include <gtest/gtest.h>

#include "hv/vk_hv_annotation.h"
#include "hv/vk_hv_auxiliary_elements.h"
#include "hv/vk_hv_datum.h"
#include "hv/vk_hv_family.h"
#include "hv/vk_hv_family_instance.h"
#include "hv/vk_hv_geometry_source.h"
#include "hv/vk_hv_host_obj.h"
#include "hv/vk_hv_level.h"
#include "hv/vk_hv_phase.h"
#include "hv/vk_hv_spatial.h"
#include "hv/vk_hv_view.h"
#include "selection/element_filters.h"
#include "src/selection/selection_test_run.h"

using namespace WQ_IFCEXPORT;
using WQ_IFCEXPORT::testing::SelectionTestRun;

namespace {

constexpr VkHvHandle kWalls = -2000011;
constexpr VkHvHandle kFurniture = -2000080;
constexpr VkHvHandle kViews = -2000279;  // one of the categories the non-spatial filter leaves out

// Classes derived from the exact classes the filters look for.
class DerivedFamilyInstance : public VkHvFamilyInstance {
  // Gives the class a runtime type of its own. A filter that tests for the exact class rejects it,
  // while a test that also admits derived classes would let it through.
  VK_RX_DECLARE_MEMBERS(DerivedFamilyInstance);
};
class DerivedRoom : public VkHvRoomElem {
  VK_RX_DECLARE_MEMBERS(DerivedRoom);
};
class Derived3dView : public VkHvDBView3d {
  VK_RX_DECLARE_MEMBERS(Derived3dView);
};
VK_RX_DEFINE_MEMBERS(DerivedFamilyInstance, VkHvFamilyInstance)
VK_RX_DEFINE_MEMBERS(DerivedRoom, VkHvRoomElem)
VK_RX_DEFINE_MEMBERS(Derived3dView, VkHvDBView3d)

VkGeExtents3d box(double x0, double y0, double z0, double x1, double y1, double z1) {
  // The corners are passed on in the order given. The inverted case of the section box test relies
  // on this to get a minimum above the maximum.
  return VkGeExtents3d(VkGePoint3d(x0, y0, z0), VkGePoint3d(x1, y1, z1));
}

// Gives the element geometry whose box is exactly the given one.
void giveBox(VkHvElement& element, const VkGeExtents3d& extents) {
  const VkGePoint3d& a = extents.minPoint();
  const VkGePoint3d& b = extents.maxPoint();
  // One triangle is enough: two of its vertices are opposite corners of the box and the third lies
  // on the box too. For the box from (1, 1, 1) to (2, 2, 2) the vertices are (1, 1, 1), (2, 2, 2)
  // and (1, 2, 1).
  auto mesh = VkRxObjectImpl<VkHvMeshSource>::createObject(
      VkArray<VkGePoint3d>{a, b, VkGePoint3d(a.x, b.y, a.z)}, VkArray<VkArray<std::int32_t>>{{0, 1, 2}});
  element.addGeometry(mesh);
}

// One element box tried against the section box; the text names the case when it fails.
struct SectionBoxCase {
  const char* what;
  VkGeExtents3d element;
  bool within;
};

TEST(SectionBox, ElementsWithinTheToleranceOfAFacePassAndOnesBeyondItDoNot) {
  const VkGeExtents3d sectionBox = box(0, 0, 0, 10, 10, 10);
  // The tolerance is 0.01 on each side and the limit itself still passes. With the upper face at
  // 10, an element starting at 10.01 is accepted and one starting at 10.0101 is not. Each axis and
  // each direction has its own failing case, so a mixed-up coordinate shows. Boxes that only touch
  // or overlap the widened section box count as within. The inverted box encloses nothing and is
  // accepted wherever it lies.
  const SectionBoxCase cases[] = {
      {"inside", box(1, 1, 1, 2, 2, 2), true},
      {"0.01 beyond the x maximum", box(10.01, 1, 1, 11, 2, 2), true},
      {"0.0101 beyond the x maximum", box(10.0101, 1, 1, 11, 2, 2), false},
      {"0.0101 beyond the y maximum", box(1, 10.0101, 1, 2, 11, 2), false},
      {"0.0101 beyond the z maximum", box(1, 1, 10.0101, 2, 2, 11), false},
      {"0.01 before the x minimum", box(-1, 1, 1, -0.01, 2, 2), true},
      {"0.0101 before the x minimum", box(-1, 1, 1, -0.0101, 2, 2), false},
      {"0.0101 before the y minimum", box(1, -1, 1, 2, -0.0101, 2), false},
      {"0.0101 before the z minimum", box(1, 1, -1, 2, 2, -0.0101), false},
      {"reaching 0.01 beyond every face", box(-0.01, -0.01, -0.01, 10.01, 10.01, 10.01), true},
      {"an inverted (empty) box far away", box(50, 50, 50, 40, 40, 40), true},
  };
  for (const SectionBoxCase& c : cases) {
    EXPECT_EQ(isWithinSectionBox(sectionBox, c.element), c.within) << c.what;
  }
}

// Wraps the two filters under test and owns the run they work on. The test framework creates a new
// fixture for each test, so elements and options do not carry over.
class ElementFilterTest : public ::testing::Test {
 protected:
  bool nonSpatial(const VkHvElementPtr& element) const { return c_elemNonSpat(element); }
  bool spatial(const VkHvElementPtr& element) const { return c_elemSpat(element); }
  // Makes the view the run's export view.
  void exportView(const VkHvElementPtr& view) {
    // The view id has an effect here together with the visible-only option, so both are set before
    // resolve() is called.
    m_run.options().m_VisibleOnly = true;
    m_run.options().m_FilterViewId = static_cast<std::uint64_t>(view->objectId().getHandle());
    m_run.resolve();
  }

  SelectionTestRun m_run;
};

TEST_F(ElementFilterTest, TheSectionBoxOfAnExact3dViewLimitsTheNonSpatialElements) {
  auto inside = m_run.add(kWalls);
  giveBox(*inside, box(1, 1, 1, 2, 2, 2));
  auto beyond = m_run.add(kWalls);
  // Starts 0.0101 past the x face at 10, just outside the tolerance.
  giveBox(*beyond, box(10.0101, 1, 1, 11, 2, 2));
  // Has no box to compare, and so the section box cannot reject it.
  auto noGeometry = m_run.add(kWalls);
  auto view = m_run.add<VkHvDBView3d>(kViews);
  // The last argument switches the box on; the same box is passed again below with false.
  view->setSectionBox(box(0, 0, 0, 10, 10, 10), true);
  exportView(view);
  EXPECT_TRUE(nonSpatial(inside));
  EXPECT_FALSE(nonSpatial(beyond));
  EXPECT_TRUE(nonSpatial(noGeometry));

  // No resolve() follows, so this also shows that the filter reads the section box from the view
  // at the time of the call.
  view->setSectionBox(box(0, 0, 0, 10, 10, 10), false);
  EXPECT_TRUE(nonSpatial(beyond)) << "an inactive section box limits nothing";

  auto derived = m_run.add<Derived3dView>(kViews);
  derived->setSectionBox(box(0, 0, 0, 10, 10, 10), true);
  exportView(derived);
  EXPECT_TRUE(nonSpatial(beyond)) << "a view derived from the 3D view applies only the visibility test";
  // Hiding the element proves that the derived view is in use as the export view and that only its
  // section box is ignored.
  derived->hideElement(beyond->objectId());
  EXPECT_FALSE(nonSpatial(beyond));
}

TEST_F(ElementFilterTest, ViewVisibilityLimitsBothFiltersButTheSectionBoxOnlyTheNonSpatialOne) {
  auto room = m_run.add<VkHvRoomElem>(-2000160);
  // Lies far outside the section box set below, yet the spatial filter accepts the room until its
  // category is hidden.
  giveBox(*room, box(20, 20, 20, 21, 21, 21));
  // Has no geometry, so the section box cannot be what rejects it later; only hideElement can.
  auto wall = m_run.add(kWalls);
  auto view = m_run.add<VkHvDBView3d>(kViews);
  view->setSectionBox(box(0, 0, 0, 10, 10, 10), true);
  exportView(view);
  EXPECT_TRUE(spatial(room));
  // The room has already been accepted once. The filter must ask the view again to reject it now,
  // unlike getCategoryVisibilityState, which keeps its first answer.
  view->hideCategory(-2000160);
  view->hideElement(wall->objectId());
  EXPECT_FALSE(spatial(room));
  EXPECT_FALSE(nonSpatial(wall));
}

// Walls and furniture serve as the accepted baseline. The other elements depart from it in class,
// category, owner view or header.
TEST_F(ElementFilterTest, ClassCategoryAndOwnerViewDecideWhichElementsAreModelElements) {
  auto view = m_run.add<VkHvDBView>(kViews);
  auto wall = m_run.add(kWalls);
  auto noCategory = m_run.add();
  auto excludedCategory = m_run.add(-2000510);
  auto ownedWall = m_run.add(kWalls);
  ownedWall->setOwnerViewId(view->objectId());
  auto instance = m_run.add<VkHvFamilyInstance>(kFurniture);
  auto instanceWithoutCategory = m_run.add<VkHvFamilyInstance>();
  auto ownedInstance = m_run.add<VkHvFamilyInstance>(kFurniture);
  ownedInstance->setOwnerViewId(view->objectId());
  auto derivedInstance = m_run.add<DerivedFamilyInstance>(kFurniture);
  // This element and the next four have a category, so it is their class that rejects them.
  auto level = m_run.add<VkHvLevel>(-2000240);
  auto symbol = m_run.add<VkHvSymbol>(kFurniture);
  auto opening = m_run.add<VkHvOpeningBase>(kWalls);
  auto sketchPlane = m_run.add<VkHvSketchPlane>(kWalls);
  auto analytical = m_run.add<VkHvAnalyticalModel>(kWalls);
  auto partOfFamily = m_run.add(kWalls);
  // The second id of the header is the family the element belongs to. Being part of a family
  // definition drops the wall although its category is accepted.
  partOfFamily->setHeader(VkHvObjectId(), m_run.add<VkHvFamily>()->objectId(), VkHvObjectId());
  auto unplaced = m_run.add(kWalls);
  // Only the third id is set here, and that alone is enough to reject the wall.
  unplaced->setHeader(VkHvObjectId(), VkHvObjectId(), wall->objectId());

  EXPECT_TRUE(nonSpatial(wall));
  EXPECT_FALSE(nonSpatial(noCategory));
  EXPECT_FALSE(nonSpatial(excludedCategory));
  EXPECT_FALSE(nonSpatial(ownedWall));
  EXPECT_TRUE(nonSpatial(instance));
  EXPECT_TRUE(nonSpatial(instanceWithoutCategory)) << "an exact family instance needs no category";
  EXPECT_FALSE(nonSpatial(ownedInstance));
  EXPECT_FALSE(nonSpatial(derivedInstance));
  for (const VkHvElementPtr& e : {VkHvElementPtr(level), VkHvElementPtr(symbol), VkHvElementPtr(opening),
                                  VkHvElementPtr(sketchPlane), VkHvElementPtr(analytical)}) {
    EXPECT_FALSE(nonSpatial(e)) << e->isA()->name().toUtf8();
  }
  EXPECT_FALSE(nonSpatial(partOfFamily));
  EXPECT_FALSE(nonSpatial(unplaced));
}

// The four elements are rejected first with the option off and then judged again with it on. An
// owner view, which drops a wall, does not drop text notes and filled regions, whereas a curve
// passes only without one.
TEST_F(ElementFilterTest, TwoDimensionalElementsPassOnlyWhenAnnotationsAreExported) {
  auto view = m_run.add<VkHvDBView>(kViews);
  auto modelCurve = m_run.add<VkHvCurveElem>(kWalls);
  auto detailCurve = m_run.add<VkHvCurveElem>(kWalls);
  detailCurve->setOwnerViewId(view->objectId());
  // The text note and the region have no category, so passing later shows that they do not need
  // one.
  auto textNote = m_run.add<VkHvTextNote>();
  textNote->setOwnerViewId(view->objectId());
  auto region = m_run.add<VkHvFilledRegion>();
  region->setOwnerViewId(view->objectId());
  for (const VkHvElementPtr& e : {VkHvElementPtr(modelCurve), VkHvElementPtr(detailCurve),
                                  VkHvElementPtr(textNote), VkHvElementPtr(region)}) {
    EXPECT_FALSE(nonSpatial(e)) << e->isA()->name().toUtf8();
  }
  // The same elements are reused, so the option is the only thing that changes between the two
  // rounds.
  m_run.options().m_2DPlanViewEl = true;
  m_run.resolve();
  EXPECT_TRUE(nonSpatial(modelCurve));
  EXPECT_FALSE(nonSpatial(detailCurve));
  EXPECT_TRUE(nonSpatial(textNote));
  EXPECT_TRUE(nonSpatial(region));
}

TEST_F(ElementFilterTest, OnlyElementsWithoutAnOptionOrInAMainOptionPass) {
  auto noOption = m_run.add(kWalls);
  auto inOption = m_run.add(kWalls);
  auto option = m_run.add<VkHvDesignOption>();
  // The first id of the header is the design option; the other two stay null so that they cannot
  // cause the rejection.
  inOption->setHeader(option->objectId(), VkHvObjectId(), VkHvObjectId());
  EXPECT_TRUE(nonSpatial(noOption));
  EXPECT_FALSE(nonSpatial(inOption)) << "a database without design option sets has no main option";

  // Creates two options with the one at index 1 as the main one. Elements in options[1] pass and
  // those in options[0] do not.
  const VkArray<VkHvObjectId> options = m_run.addDesignOptionSet(2, 1);
  auto inMain = m_run.add(kWalls);
  inMain->setHeader(options[1], VkHvObjectId(), VkHvObjectId());
  auto inSecondary = m_run.add(kWalls);
  inSecondary->setHeader(options[0], VkHvObjectId(), VkHvObjectId());
  auto roomInSecondary = m_run.add<VkHvRoomElem>(-2000160);
  // The same header on a room checks that the spatial filter applies the option rule as well.
  roomInSecondary->setHeader(options[0], VkHvObjectId(), VkHvObjectId());
  EXPECT_TRUE(nonSpatial(inMain));
  EXPECT_FALSE(nonSpatial(inSecondary));
  EXPECT_FALSE(spatial(roomInSecondary));
}

// When an element is created and demolished, and whether it passes with P2 as the export phase.
struct PhaseCase {
  int created;     // index into P1, P2, P3; -1 none
  int demolished;  // the same
  bool passes;
};

TEST_F(ElementFilterTest, PhasesAgainstTheExportPhase) {
  const VkArray<VkHvObjectId> phases = m_run.addPhases(3);
  m_run.options().m_Phase = static_cast<std::uint64_t>(phases[1].getHandle());  // P2
  m_run.resolve();
  // An element passes if it was created no later than P2 and is not demolished by then. Created in
  // P1 and demolished in P3 (0, 2) passes, demolished in P2 itself (0, 1) does not, and created in
  // P3 (2, -1) does not. A missing phase on either side sets no limit.
  const PhaseCase cases[] = {
      {-1, -1, true}, {0, -1, true}, {1, -1, true}, {2, -1, false}, {-1, 0, false}, {-1, 1, false},
      {-1, 2, true},  {0, 0, false}, {0, 1, false}, {0, 2, true},   {1, 2, true},   {2, 2, false},
  };
  // Turns the index -1 into a null id, which stands for no phase.
  const auto phase = [&](int i) { return i < 0 ? VkHvObjectId() : phases[i]; };
  for (const PhaseCase& c : cases) {
    auto wall = m_run.add(kWalls);
    wall->setPhases(phase(c.created), phase(c.demolished));
    EXPECT_EQ(nonSpatial(wall), c.passes) << "created " << c.created << ", demolished " << c.demolished;
  }

  // An export phase that is not a project phase rejects nothing for its phases.
  m_run.options().m_Phase = static_cast<std::uint64_t>(m_run.add<VkHvPhase>()->objectId().getHandle());
  m_run.resolve();
  auto demolished = m_run.add(kWalls);
  // Created in P3 and demolished in P1, so against P2 it would fail on both counts.
  demolished->setPhases(phases[2], phases[0]);
  EXPECT_TRUE(nonSpatial(demolished));
}

TEST_F(ElementFilterTest, TheSpatialFilterTakesExactRoomsOnly) {
  EXPECT_TRUE(spatial(m_run.add<VkHvRoomElem>(-2000160)));
  EXPECT_FALSE(spatial(m_run.add<DerivedRoom>(-2000160)));
  // An area element is rejected too, although it is a spatial element of another class.
  EXPECT_FALSE(spatial(m_run.add<VkHvAreaMeasureElem>()));
  EXPECT_FALSE(spatial(m_run.add(kWalls)));
}

TEST_F(ElementFilterTest, ARoomOfAnotherPhaseIsSkippedAndOneWithoutAPhaseIsNot) {
  const VkArray<VkHvObjectId> phases = m_run.addPhases(2);
  m_run.options().m_Phase = static_cast<std::uint64_t>(phases[1].getHandle());
  m_run.resolve();
  auto noPhase = m_run.add<VkHvRoomElem>(-2000160);
  auto samePhase = m_run.add<VkHvRoomElem>(-2000160);
  // The room's phase comes from this parameter, not from setPhases, which the phase test above
  // uses for walls.
  samePhase->setParam(VkHv::BuiltInParameter::kRoomPhaseId, VkHvParamValue(phases[1]));
  auto otherPhase = m_run.add<VkHvRoomElem>(-2000160);
  otherPhase->setParam(VkHv::BuiltInParameter::kRoomPhaseId, VkHvParamValue(phases[0]));
  auto derived = m_run.add<DerivedRoom>(-2000160);
  // Has the same phase as the room that is reported, but the check looks only at exact rooms and
  // answers false.
  derived->setParam(VkHv::BuiltInParameter::kRoomPhaseId, VkHvParamValue(phases[0]));
  EXPECT_FALSE(isRoomInOtherPhase(*noPhase));
  EXPECT_FALSE(isRoomInOtherPhase(*samePhase));
  EXPECT_TRUE(isRoomInOtherPhase(*otherPhase));
  EXPECT_FALSE(isRoomInOtherPhase(*derived));
}

TEST_F(ElementFilterTest, IteratorsKeepTableOrderAndStartAtTheFirstAcceptedElement) {
  // Placed first so that the non-spatial iterator has something to skip before it reaches wallA.
  const VkHvHandle first = m_run.add<VkHvLevel>(-2000240)->objectId().getHandle();
  const VkHvHandle wallA = m_run.add(kWalls)->objectId().getHandle();
  const VkHvHandle room = m_run.add<VkHvRoomElem>(-2000160)->objectId().getHandle();
  const VkHvHandle wallB = m_run.add(kWalls)->objectId().getHandle();
  auto host = m_run.add(kWalls);
  auto opening = m_run.add<VkHvOpeningBase>();
  opening->setHostId(host->objectId());
  auto otherOpening = m_run.add<VkHvOpeningBase>();
  // Hosted by another wall, so the iterator for the openings of host must leave it out.
  otherOpening->setHostId(m_run.id(wallA));

  // Reduces elements to their handles, so that both selection and order can be compared at once.
  const auto handles = [](const VkArray<VkHvElementPtr>& elements) {
    std::vector<VkHvHandle> out;
    for (const VkHvElementPtr& e : elements) out.push_back(e->objectId().getHandle());
    return out;
  };
  const auto all = m_run.db().newElemTableIterator(false);
  // The new iterator moves to its first accepted element on its own position. That leaves the
  // source at the level, and the later iterators can be made from it again.
  auto nonSpatialElements = makeNonSpatialElementIterator(*all);
  EXPECT_EQ(nonSpatialElements->current()->objectId().getHandle(), wallA);
  EXPECT_EQ(all->current()->objectId().getHandle(), first) << "the given iterator stays where it was";
  // Taken before the collecting below runs the iterator to its end; the clone keeps its place at
  // wallA.
  const auto clone = nonSpatialElements->clone();
  // The level, the room and both openings are left out, and the rest keeps the order in which it
  // was added.
  EXPECT_EQ(handles(collectElementsFromIterator(*nonSpatialElements)),
            (std::vector<VkHvHandle>{wallA, wallB, host->objectId().getHandle()}));
  EXPECT_TRUE(nonSpatialElements->done());
  EXPECT_EQ(clone->current()->objectId().getHandle(), wallA);
  EXPECT_EQ(handles(collectElementsFromIterator(*makeSpatialElementIterator(*all))),
            std::vector<VkHvHandle>{room});
  EXPECT_EQ(handles(collectElementsFromIterator(*makeHostedOpeningIterator(*all, host->objectId()))),
            std::vector<VkHvHandle>{opening->objectId().getHandle()});
  EXPECT_EQ(collectElementsFromIterator(*makeAcceptAllElementIterator(*all)).size(),
            m_run.db().elementCount());
}

TEST_F(ElementFilterTest, CategoryVisibilityIsAnsweredPerCategoryAndView) {
  auto plan = m_run.add<VkHvDBView>(kViews);
  auto other = m_run.add<VkHvDBView>(kViews);
  plan->hideCategory(kFurniture);
  const VkHvObjectId furniture = m_run.id(kFurniture);
  // Its parent is hidden in the plan, but the subcategory is still reported visible, even after it
  // is hidden itself.
  const VkHvObjectId chairs = m_run.addSubCategory(kFurniture, L"Chairs");
  EXPECT_FALSE(getCategoryVisibilityState(furniture, plan));
  EXPECT_TRUE(getCategoryVisibilityState(furniture, other)) << "a second view gets its own answer";
  plan->hideCategory(chairs.getHandle());
  EXPECT_TRUE(getCategoryVisibilityState(chairs, plan)) << "only built-in categories can be hidden";
  // Without a category or without a view there is nothing that could hide it, and the answer is
  // visible.
  EXPECT_TRUE(getCategoryVisibilityState(VkHvObjectId(), plan));
  EXPECT_TRUE(getCategoryVisibilityState(furniture, nullptr));
  // The first answer stays for the run; the cache is emptied at the next set-up.
  other->hideCategory(kFurniture);
  // This pair was already answered above with true, and hiding the category afterwards does not
  // change the stored answer.
  EXPECT_TRUE(getCategoryVisibilityState(furniture, other));
  clearCategoryVisibilityCache();
  EXPECT_FALSE(getCategoryVisibilityState(furniture, other));
}

}  // namespace
