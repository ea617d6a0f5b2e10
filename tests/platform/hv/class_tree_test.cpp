// The class tree: exact-class tests tell a class from its derived classes,
// kind-of tests accept them, and the classes the element dispatcher tests in
// turn do not shadow one another.

#include <gtest/gtest.h>

#include "hv/vk_hv_annotation.h"
#include "hv/vk_hv_datum.h"
#include "hv/vk_hv_family.h"
#include "hv/vk_hv_family_instance.h"
#include "hv/vk_hv_group.h"
#include "hv/vk_hv_host_obj.h"
#include "hv/vk_hv_mep.h"
#include "hv/vk_hv_spatial.h"
#include "hv/vk_hv_stairs.h"
#include "hv/vk_hv_view.h"
#include "kernel/vk_rx_object_impl.h"

namespace {

// Builds a T through VkRxObjectImpl and hands it back as a VkHvElementPtr, so that elements of
// unrelated classes fit one table. The static type is lost on the way, and isA() and isKindOf()
// have to find T again at run time. The element is put into no database.
template <class T>
VkHvElementPtr make() {
  return VkRxObjectImpl<T, VkHvElement>::createObject();
}

// A row asks element about cls twice: exactly is the answer expected when only its own class
// counts, kindOf when base classes count too. A row with exactly true needs kindOf true as well,
// since a class is a kind of itself.
struct KindCase {
  const char* what;
  VkHvElementPtr element;
  const VkRxClass* cls;
  bool exactly;
  bool kindOf;
};

TEST(HvClassTree, ExactClassAndKindOf) {
  const KindCase cases[] = {
      {"floor is kind of ceiling-and-floor", make<VkHvFloor>(), VkHvCeilingAndFloor::desc(), false, true},
      {"ceiling is kind of ceiling-and-floor", make<VkHvCeiling>(), VkHvCeilingAndFloor::desc(), false, true},
      {"floor is no ceiling", make<VkHvFloor>(), VkHvCeiling::desc(), false, false},
      {"roof is kind of roof base", make<VkHvRoof>(), VkHvRoofBase::desc(), false, true},
      {"roof is exactly roof", make<VkHvRoof>(), VkHvRoof::desc(), true, true},
      {"wall is a host object", make<VkHvVWall>(), VkHvHostObj::desc(), false, true},
      {"face wall is no VWall", make<VkHvFaceWall>(), VkHvVWall::desc(), false, false},
      {"family instance is an instance", make<VkHvFamilyInstance>(), VkHvInstance::desc(), false, true},
      {"family symbol is kind of symbol", make<VkHvFamilySymbol>(), VkHvSymbol::desc(), false, true},
      {"wall type is kind of symbol", make<VkHvWallType>(), VkHvSymbol::desc(), false, true},
      {"duct is an MEP curve", make<VkHvRbsDuctCurve>(), VkHvRbsCurve::desc(), false, true},
      {"duct insulation is insulation-or-lining", make<VkHvRbsDuctInsulation>(),
       VkHvRbsInsulationLiningBase::desc(), false, true},
      {"electrical system is an MEP system", make<VkHvRbsElectricalSystem>(), VkHvRbsSystem::desc(), false,
       true},
      {"truss is no element group", make<VkHvTrussElement>(), VkHvElementGroup::desc(), false, false},
      {"assembly is no element group", make<VkHvAssemblyInstance>(), VkHvElementGroup::desc(), false, false},
      {"beam system is no element group", make<VkHvJoistSystem>(), VkHvElementGroup::desc(), false, false},
      {"wall sweep is no sweep host", make<VkHvWallSweep>(), VkHvSweepHost::desc(), false, false},
      {"stairs run is a run or landing", make<VkHvStairsRun>(), VkHvStairsRunAndLanding::desc(), false, true},
      {"text note is a text element", make<VkHvTextNote>(), VkHvTextElement::desc(), false, true},
      {"3d view is kind of view", make<VkHvDBView3d>(), VkHvDBView::desc(), false, true},
      {"plan view is no 3d view", make<VkHvDBViewPlan>(), VkHvDBView3d::desc(), false, false},
      {"grid is a datum plane", make<VkHvGrid>(), VkHvDatumPlane::desc(), false, true},
      {"site surface is a host object", make<VkHvSiteSurface>(), VkHvHostObj::desc(), false, true},
  };
  for (const KindCase& c : cases) {
    // Descriptors are compared by address, so this is true only for the element's own class. For
    // the floor against VkHvCeilingAndFloor, isA() gives the floor's descriptor, the comparison is
    // false as the row expects, and the kind-of check below is true.
    EXPECT_EQ(c.element->isA() == c.cls, c.exactly) << c.what;
    EXPECT_EQ(c.element->isKindOf(c.cls), c.kindOf) << c.what;
  }
}

// Rows of the dispatcher that test by kind: an element of each row's class
// must not be caught by an earlier kind-of row.
TEST(HvClassTree, DispatcherKindRowsDoNotShadowLaterRows) {
  // The order matters: a class derived from another in the list has to stand before it.
  // VkHvCeiling comes ahead of VkHvCeilingAndFloor for that reason; swapped, a ceiling would be
  // caught by the broader row and its own would not be reached.
  const VkRxClass* kindRows[] = {
      VkHvCeiling::desc(),        VkHvCeilingAndFloor::desc(), VkHvContFooting::desc(),
      VkHvFamilyInstance::desc(), VkHvElementGroup::desc(),    VkHvSweepHost::desc(),
      VkHvRoofBase::desc(),       VkHvRoomElem::desc(),        VkHvSiteSurface::desc(),
      VkHvVWall::desc(),          VkHvWallSweep::desc()};
  // An element added here is checked against the whole of kindRows, whatever its place in this
  // list.
  const std::pair<const char*, VkHvElementPtr> exactRows[] = {
      {"area scheme", make<VkHvAreaMeasureElem>()},
      {"assembly", make<VkHvAssemblyInstance>()},
      {"beam system", make<VkHvJoistSystem>()},
      {"curve", make<VkHvCurveElem>()},
      {"curtain system", make<VkHvCurtaSystem>()},
      {"duct insulation", make<VkHvRbsDuctInsulation>()},
      {"duct lining", make<VkHvRbsDuctLining>()},
      {"electrical system", make<VkHvRbsElectricalSystem>()},
      {"face wall", make<VkHvFaceWall>()},
      {"filled region", make<VkHvFilledRegion>()},
      {"grid", make<VkHvGrid>()},
      {"pipe insulation", make<VkHvRbsPipeInsulation>()},
      {"railing", make<VkHvBaseRailing>()},
      {"text note", make<VkHvTextNote>()},
      {"truss", make<VkHvTrussElement>()},
      {"zone", make<VkHvZoneElement>()}};
  for (const auto& [what, element] : exactRows) {
    for (const VkRxClass* row : kindRows)
      EXPECT_FALSE(element->isKindOf(row)) << what << " caught by " << row->name().toUtf8();
  }
  // j starts past i, so a row is not measured against itself and each pair is asked in one
  // direction: the later row must not derive from the earlier one. The reverse is allowed, as with
  // ceiling (i = 0) before ceiling-and-floor (j = 1).
  for (std::size_t i = 0; i < std::size(kindRows); ++i) {
    for (std::size_t j = i + 1; j < std::size(kindRows); ++j) {
      EXPECT_FALSE(kindRows[j]->isDerivedFrom(kindRows[i]))
          << kindRows[j]->name().toUtf8() << " shadowed by " << kindRows[i]->name().toUtf8();
    }
  }
}

TEST(HvClassTree, CastAnswersNullForOtherKindsAndOpenAsThrows) {
  const VkHvElementPtr wall = make<VkHvVWall>();
  EXPECT_TRUE(VkHvHostObj::cast(wall.get()));
  EXPECT_FALSE(VkHvFloor::cast(wall.get()));
  // The cast to a plain VkRxObject pointer hides the wall's class from the compiler, so the smart
  // pointer has to check it at run time. Where cast() answers null for the same mismatch, this
  // constructor throws.
  EXPECT_THROW(VkSmartPtr<VkHvFloor>(static_cast<const VkRxObject*>(wall.get())), VkError_NotThatKindOfClass);
}

}  // namespace
