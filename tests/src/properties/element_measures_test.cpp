// The measures of an element's geometry that the net quantities read: taken
// from one geometry build per element and run (none when the exporter lent
// the geometry it built), told apart by element, forgotten by the run's
// reset, and never kept for a geometry that cannot be built.

#include <gtest/gtest.h>

#include <functional>

#include "geometry/geometry_options.h"
#include "hv/vk_hv_family_instance.h"
#include "hv/vk_hv_geometry_source.h"
#include "kernel/vk_error.h"
#include "kernel/vk_rx_object_impl.h"
#include "properties/element_measures.h"
#include "run/export_state.h"
#include "src/geometry/geometry_run.h"

namespace WQ_IFCEXPORT::testing {
namespace {

// A box item [0, sx] x [0, sy] x [0, sz] that counts how often the element's
// geometry is built, and fails to build while told to.
class CountedBox : public VkHvGeometrySource {
 public:
  CountedBox(double sx, double sy, double sz) : m_sx(sx), m_sy(sy), m_sz(sz) {}
  void build(VkHvGElement& root) const override {
    // Counted before the throw below, so an attempt that fails is a build too.
    ++builds;
    if (fails) throw VkError(eInvalidInput);
    root.addNode(boxSolid(VkGePoint3d(), m_sx, m_sy, m_sz).get());
  }

  // Mutable because build() is const; the tests read it through the pointer they keep to the box.
  mutable int builds = 0;
  bool fails = false;

 private:
  double m_sx, m_sy, m_sz;
};

// Keeps the box beside the element that draws it, so that a test can read the build count or
// switch the failure on after the element has been made.
struct Measured {
  VkHvElementPtr element;
  VkSmartPtr<CountedBox> box;
};

// An element of the database (or without id) whose geometry is the box.
Measured boxElement(GeometryRun& run, double sx, double sy, double sz, bool inDatabase = true) {
  // Only an element added to the run's database gets an id of its own; one created directly stays
  // without, which is what the test of elements without id needs.
  Measured m{inDatabase ? run.hv().add<VkHvElement>(L"box") : VkRxObjectImpl<VkHvElement>::createObject(),
             VkRxObjectImpl<CountedBox>::createObject(sx, sy, sz)};
  m.element->addGeometry(m.box);
  return m;
}

// The expected figures follow from the sides: the 1 by 2 by 3 box has area 2 * (2 + 3 + 6) = 22
// and volume 6, the cube of 2 has 6 * 4 = 24 and 8.
void expectBoxMeasures(const Measured& m, double area, double volume, const char* what) {
  const ElementMeasures measures = getElementMeasures(*m.element);
  EXPECT_NEAR(measures.surfaceArea, area, 1e-9) << what;
  EXPECT_NEAR(measures.volume, volume, 1e-9) << what;
}

TEST(ElementMeasures, EachElementIsBuiltOncePerRunAndKeepsItsOwnMeasures) {
  GeometryRun run;
  const Measured small = boxElement(run, 1, 2, 3);
  const Measured cube = boxElement(run, 2, 2, 2);
  expectBoxMeasures(small, 22, 6, "the 1 by 2 by 3 box");
  expectBoxMeasures(cube, 24, 8, "the cube of 2");
  // Asked again after the cube: a store that held one result without telling elements apart would
  // answer 24 and 8 here.
  expectBoxMeasures(small, 22, 6, "the 1 by 2 by 3 box again");
  EXPECT_EQ(small.box->builds, 1);
  EXPECT_EQ(cube.box->builds, 1);
  // The next run measures afresh.
  resetExportState();
  // The element and its box are unchanged, so only the reset can account for the second build
  // counted below.
  expectBoxMeasures(small, 22, 6, "after the reset");
  EXPECT_EQ(small.box->builds, 2);
}

// Both elements have the same null id, so measures stored under it would give the cube the box's
// 22 and 6. That is why such elements are built at each request: the box is asked for twice and
// built twice.
TEST(ElementMeasures, ElementsWithoutIdAreMeasuredEachTimeNotTakenForOneAnother) {
  GeometryRun run;
  const Measured small = boxElement(run, 1, 2, 3, false);
  const Measured cube = boxElement(run, 2, 2, 2, false);
  expectBoxMeasures(small, 22, 6, "the 1 by 2 by 3 box");
  expectBoxMeasures(cube, 24, 8, "the cube of 2");
  expectBoxMeasures(small, 22, 6, "the 1 by 2 by 3 box again");
  EXPECT_EQ(small.box->builds, 2);
}

TEST(ElementMeasures, LentGeometryServesItsOwnElementOnly) {
  GeometryRun run;
  const Measured small = boxElement(run, 1, 2, 3);
  const Measured cube = boxElement(run, 2, 2, 2);
  // This call to getGeometry is the single build the box is allowed below; measuring the lent
  // geometry must add none.
  lendElementGeometry(*small.element, small.element->getGeometry(makeGeometryOptions()));
  // The cube is asked for first, while another element's geometry is on loan: it has to be built
  // itself and must not be given 22 and 6.
  expectBoxMeasures(cube, 24, 8, "the cube, while the box's geometry is lent");
  expectBoxMeasures(small, 22, 6, "the box from its lent geometry");
  EXPECT_EQ(small.box->builds, 1);
  EXPECT_EQ(cube.box->builds, 1);
}

TEST(ElementMeasures, AGeometryThatCannotBeBuiltFailsEveryRequestUntilItCan) {
  GeometryRun run;
  const Measured failing = boxElement(run, 1, 2, 3);
  failing.box->fails = true;
  EXPECT_THROW(getElementMeasures(*failing.element), VkError);
  // The second request must throw as well: a failure remembered as empty measures would return
  // zeros here without any error.
  EXPECT_THROW(getElementMeasures(*failing.element), VkError);
  failing.box->fails = false;
  // Succeeds without a reset in between, so the failed requests have left nothing behind that
  // blocks a later one.
  expectBoxMeasures(failing, 22, 6, "once the box builds");
}

// An instance of the symbol, placed somewhere, with its own items besides
// when given.
VkSmartPtr<VkHvFamilyInstance> instanceOf(GeometryRun& run, const Measured& symbol, double x,
                                          const VkSmartPtr<CountedBox>& own = nullptr) {
  const auto instance = run.hv().add<VkHvFamilyInstance>(L"instance");
  // The instance has no geometry of its own unless one is given; it draws the symbol's through
  // this type id.
  instance->setTypeId(symbol.element->objectId());
  // A translation changes neither area nor volume, so instances at different places may share the
  // measures of their symbol.
  instance->setTransform(VkGeMatrix3d().setToTranslation({x, 0, 0}));
  if (own) instance->addGeometry(own);
  return instance;
}

// An instance that shows nothing but its symbol can take the symbol's measures; one with items of
// its own cannot. With the cube added to the box the sums are 22 + 24 = 46 and 6 + 8 = 14. The
// last case, a bare instance again, shows that these sums were not stored as the symbol's.
TEST(ElementMeasures, InstancesOfOneSymbolShareItsMeasuresAndNoOtherSymbolsOrItems) {
  GeometryRun run;
  const Measured small = boxElement(run, 1, 2, 3);
  const Measured cube = boxElement(run, 2, 2, 2);
  const struct {
    const char* what;
    VkSmartPtr<VkHvFamilyInstance> instance;
    double area, volume;
  } cases[] = {
      {"a first instance of the box", instanceOf(run, small, 0), 22, 6},
      {"a second instance of the box, elsewhere", instanceOf(run, small, 10), 22, 6},
      {"an instance of the cube", instanceOf(run, cube, 20), 24, 8},
      {"an instance of the box with a cube of its own",
       instanceOf(run, small, 30, VkRxObjectImpl<CountedBox>::createObject(2, 2, 2)), 46, 14},
      {"a third instance of the box", instanceOf(run, small, 40), 22, 6},
  };
  for (const auto& c : cases) {
    const ElementMeasures measures = getElementMeasures(*c.instance);
    EXPECT_NEAR(measures.surfaceArea, c.area, 1e-9) << c.what;
    EXPECT_NEAR(measures.volume, c.volume, 1e-9) << c.what;
  }
  EXPECT_EQ(small.box->builds, 2) << "once for the bare instances, once for the one with its own cube";
  EXPECT_EQ(cube.box->builds, 1);
  // The next run measures the symbols afresh.
  resetExportState();
  // Only one instance is measured after the reset, so the box's count goes from 2 to 3.
  getElementMeasures(*cases[0].instance);
  EXPECT_EQ(small.box->builds, 3);
}

// Geometry made by a function of the test, to stand instances in filters.
class BuiltBy : public VkHvGeometrySource {
 public:
  // The functions given here capture locals of the test by reference, so an element built this way
  // may be measured only while those locals live.
  explicit BuiltBy(std::function<void(VkHvGElement&)> build) : m_build(std::move(build)) {}
  void build(VkHvGElement& root) const override { m_build(root); }

 private:
  std::function<void(VkHvGElement&)> m_build;
};

// Filters can be nested, and an empty list gives a filter without nodes, which the cases below use
// as a neighbour that must not count.
VkHvGNodePtr filterOf(std::initializer_list<VkHvGNodePtr> nodes) {
  auto filter = VkRxObjectImpl<VkHvGFilter>::createObject();
  for (const VkHvGNodePtr& node : nodes) filter->addNode(node.get());
  return VkHvGNodePtr(filter.get());
}

TEST(ElementMeasures, FiltersAreLookedThroughToTellASoleInstance) {
  GeometryRun run;
  const Measured symbol = boxElement(run, 1, 2, 3);
  // Makes a new node at each call, so the case with two instances holds two separate nodes of the
  // same symbol.
  const auto instance = [&] {
    return VkHvGNodePtr(VkRxObjectImpl<VkHvGInstance>::createObject(
                            VkHvInstInfoBase(symbol.element->objectId(), VkGeMatrix3d()))
                            .get());
  };
  const auto cube = [] { return VkHvGNodePtr(boxSolid(VkGePoint3d(), 2, 2, 2).get()); };
  const struct {
    const char* what;
    std::function<void(VkHvGElement&)> build;
    double area, volume;
    // True when the instance is all there is to see, so that the symbol's stored measures can
    // serve and the symbol is not built again.
    bool shared;
  } cases[] = {
      {"the instance alone", [&](VkHvGElement& root) { root.addNode(instance().get()); }, 22, 6, true},
      {"the instance in filters in a filter",
       [&](VkHvGElement& root) {
         // The empty filter stands before the one with the instance: it adds no geometry, so the
         // instance still counts as the only one.
         root.addNode(filterOf({filterOf({}), filterOf({instance()})}).get());
       },
       22, 6, true},
      {"the instance in a filter, a cube beside it",
       [&](VkHvGElement& root) {
         root.addNode(filterOf({instance()}).get());
         root.addNode(cube().get());
       },
       46, 14, false},
      {"a cube in a filter after the instance",
       [&](VkHvGElement& root) {
         // The instance comes first and the cube is hidden in a filter after it, so a search that
         // stopped at the first instance found would miss the cube and answer 22 and 6.
         root.addNode(instance().get());
         root.addNode(filterOf({cube()}).get());
       },
       46, 14, false},
      {"two instances in one filter",
       [&](VkHvGElement& root) {
         // Two instances of one symbol are not a sole instance: the measures are twice the box's,
         // 44 and 12, not the shared 22 and 6.
         root.addNode(filterOf({instance(), instance()}).get());
       },
       44, 12, false},
  };
  for (const auto& c : cases) {
    // Each case gets a new element, so measures stored for the element of an earlier case cannot
    // answer for it.
    const auto element = run.hv().add<VkHvElement>(L"filtered");
    element->addGeometry(VkRxObjectImpl<BuiltBy>::createObject(c.build));
    // The count is compared with its value just before the request, since it grows from case to
    // case.
    const int builds = symbol.box->builds;
    const ElementMeasures measures = getElementMeasures(*element);
    EXPECT_NEAR(measures.surfaceArea, c.area, 1e-9) << c.what;
    EXPECT_NEAR(measures.volume, c.volume, 1e-9) << c.what;
    // The first case measures the symbol for the later ones that share it.
    const bool builtAgain = symbol.box->builds > builds;
    if (&c != &cases[0]) {
      // A shared case must leave the count as it was, and a case with more than the instance must
      // raise it, because its whole geometry is built.
      EXPECT_EQ(builtAgain, !c.shared) << c.what;
    }
  }
}

// The failure lies in the symbol, so it has to reach both instances, and the first one's failure
// must not be stored as a result for the second.
TEST(ElementMeasures, ASymbolThatCannotBeBuiltFailsEveryInstanceUntilItCan) {
  GeometryRun run;
  const Measured symbol = boxElement(run, 1, 2, 3);
  const auto first = instanceOf(run, symbol, 0);
  const auto second = instanceOf(run, symbol, 5);
  symbol.box->fails = true;
  EXPECT_THROW(getElementMeasures(*first), VkError);
  EXPECT_THROW(getElementMeasures(*second), VkError);
  symbol.box->fails = false;
  // Asked in the reverse order of the failures: either instance can be the first to measure the
  // symbol once it builds.
  EXPECT_NEAR(getElementMeasures(*second).volume, 6, 1e-9);
  EXPECT_NEAR(getElementMeasures(*first).volume, 6, 1e-9);
}

}  // namespace
}  // namespace WQ_IFCEXPORT::testing
