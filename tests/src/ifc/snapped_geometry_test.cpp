// Snapped points and directions with the shared origin and axes, axis
// placements and their default directions, mapped items and the instance
// utilities.

#include <gtest/gtest.h>

#include <cmath>

#include "hv/vk_hv_family.h"
#include "hv/vk_hv_type_id.h"
#include "ifc/category_state.h"
#include "ifc/creators_elements.h"
#include "ifc/creators_geometry.h"
#include "ifc/creators_representation.h"
#include "ifc/instance_utilities.h"
#include "ifc/product_collector.h"
#include "ifc/snapped_geometry.h"
#include "ifc/type_object_cache.h"
#include "ifc/unit_registry.h"
#include "representation/product_definition_shapes.h"
#include "run/export_state.h"
#include "src/ifc/hv_test_model.h"
#include "src/ifc/ifc_test_model.h"

namespace WQ_IFCEXPORT::testing {
namespace {

using namespace VkIfc;

// Checks that geometry is written through shared instances wherever a value is close enough to a
// standard one, and exactly as given elsewhere. Points and directions come first, then the
// placements and mapped items built from them, then utilities for class texts, deleted instances,
// shape copies and type objects. An equal id means that an existing instance was reused; otherwise
// the numbers are read back from the written attribute. The snapping distance for points depends
// on the length unit in the unit registry, so a test that registers one does so before it writes
// any point.
class SnappedGeometryTest : public ::testing::Test {
 protected:
  // Reads back any attribute that is a list of reals; the tests use it for point coordinates and
  // for direction ratios alike.
  VkArray<double> coordinates(const VkDAIObjectId& id, AttributeId attribute) {
    VkArray<double> values;
    m.attr(id, attribute).getValue(values);
    return values;
  }
  IfcTestModel m{VkDAI::kIfc4};
  VkDAI::Model* model() { return m.model(); }
};

TEST_F(SnappedGeometryTest, PointsSnapAndReuseTheSharedOrigins) {
  // An unchanged count shows that the calls below wrote nothing, so the shared origins must exist
  // before they are asked for.
  const unsigned before = m.instanceCount();
  EXPECT_EQ(getOrCreatePoint3D(model(), {0.0004, -0.0003, 0}), getGlobalOrigin());
  EXPECT_EQ(getOrCreateCartesianPoint(model(), {0, 0}), getGlobalOrigin2D());
  EXPECT_EQ(m.instanceCount(), before);

  // With no unit registered, 2.9995 is 0.0005 from 3 and snaps, while 1.0011 is 0.0011 from 1 and
  // stays. Two zero coordinates out of three do not make a point the origin.
  const struct {
    VkArray<double> given, written;
  } cases[] = {{{2.9995, 5, 0.5}, {3, 5, 0.5}}, {{1.0011, 0, 0}, {1.0011, 0, 0}}, {{0, 0, 5}, {0, 0, 5}}};
  for (const auto& c : cases) {
    const VkDAIObjectId point = getOrCreateCartesianPoint(model(), c.given);
    EXPECT_NE(point, getGlobalOrigin());
    EXPECT_EQ(coordinates(point, kCoordinates), c.written);
  }
  // A point needs at least two coordinates. A single one throws even if it would snap to 0, since
  // there is no shared origin for one dimension.
  EXPECT_THROW(getOrCreateCartesianPoint(model(), {}), VkError_InvalidIndex);
  EXPECT_THROW(getOrCreateCartesianPoint(model(), {0.0001}), VkError_InvalidIndex);
}

// A point in the plane is written as its list of coordinates would be:
// snapped, and the shared 2D origin where it snaps to (0, 0).
TEST_F(SnappedGeometryTest, PlanePointsSnapAsTheirCoordinateListsDo) {
  EXPECT_EQ(getOrCreatePoint2D(model(), {0.0004, -0.0003}), getGlobalOrigin2D());
  // One coordinate is 0 in two of the cases, yet the point is not the origin: both have to snap to
  // 0 for that.
  const struct {
    VkGePoint2d given;
    VkArray<double> written;
  } cases[] = {{{2.9995, 5}, {3, 5}}, {{0, 5.0002}, {0, 5}}, {{1.0011, 0}, {1.0011, 0}}};
  for (const auto& c : cases) {
    const VkDAIObjectId point = getOrCreatePoint2D(model(), c.given);
    EXPECT_NE(point, getGlobalOrigin2D());
    EXPECT_EQ(coordinates(point, kCoordinates), c.written);
    // The same values given as a list must read back alike, so callers may choose either function.
    EXPECT_EQ(coordinates(getOrCreateCartesianPoint(model(), {c.given.x, c.given.y}), kCoordinates),
              c.written);
  }
}

// The snapping distance is a micrometre whatever the length unit: a metre
// file keeps a millimetre that a per-unit 0.001 would snap away.
TEST_F(SnappedGeometryTest, PointsSnapByAMicrometreInTheExportUnit) {
  // The unit changes the snapping distance for the calls that follow: 2.9995 is kept here, though
  // without the unit it becomes 3.
  getUnitRegistry().addUnit(VkHvSpecTypeId::kLength, VkDAIObjectId(), 0.3048, 0.0);
  // Only 2.0000004 is within a micrometre of a round value, being 4e-7 away; 0.0005 and 0.001 are
  // far outside.
  const struct {
    VkArray<double> given, written;
  } cases[] = {{{2.9995, 5, 0.5}, {2.9995, 5, 0.5}},
               {{2.0000004, 5, 0.5}, {2, 5, 0.5}},
               {{0.001, 0, 0}, {0.001, 0, 0}}};
  for (const auto& c : cases)
    EXPECT_EQ(coordinates(getOrCreateCartesianPoint(model(), c.given), kCoordinates), c.written);
  EXPECT_EQ(getOrCreatePoint3D(model(), {4e-7, -3e-7, 0}), getGlobalOrigin());
  // The same offset gives the shared origin when no unit is registered.
  EXPECT_NE(getOrCreatePoint3D(model(), {0.0004, 0, 0}), getGlobalOrigin());
}

// A writer of many points writes each as getOrCreatePoint3D would, with the
// snapping distance it looked up once: a point written before keeps its own
// coordinates.
TEST_F(SnappedGeometryTest, APointWriterWritesEachPointAsGiven) {
  // The unit has to be registered before the writer is made, because the writer does not look up
  // the distance again.
  getUnitRegistry().addUnit(VkHvSpecTypeId::kLength, VkDAIObjectId(), 0.3048, 0.0);
  SnappedPointWriter writer(model());
  const struct {
    VkGePoint3d given;
    VkArray<double> written;
  } cases[] = {{{2.0000004, 5, 0.5}, {2, 5, 0.5}}, {{0.001, -7, 0}, {0.001, -7, 0}}, {{1, 2, 3}, {1, 2, 3}}};
  VkArray<VkDAIObjectId> points;
  for (const auto& c : cases) {
    points.append(writer.point3D(c.given));
    // Asking for the origin between two points shows that the writer shares it too and that this
    // does not disturb the points around it.
    EXPECT_EQ(writer.point3D({4e-7, -3e-7, 0}), getGlobalOrigin());
  }
  // The coordinates are read only after the last point is written. If the points shared storage in
  // the writer, the earlier ones would now show later values.
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(coordinates(points[static_cast<unsigned>(i)], kCoordinates), cases[i].written) << i;
    EXPECT_EQ(coordinates(getOrCreatePoint3D(model(), cases[i].given), kCoordinates), cases[i].written) << i;
  }
}

TEST_F(SnappedGeometryTest, DirectionsAlongAnAxisAreShared) {
  // The flag picks the positive or negative axes and the index the axis, so [2] of the positive
  // ones is +Z. A length of 0.9995 does not matter here, nor does a stray 2e-7 in the third case.
  EXPECT_EQ(getOrCreateDirection3D(model(), {0, 0, 0.9995}), getAxisDirections3D(true)[2]);
  EXPECT_EQ(getOrCreateDirection(model(), {0, -1}), getAxisDirections2D(false)[1]);
  EXPECT_EQ(getOrCreateDirection3D(model(), {-1, 2e-7, 0}), getAxisDirections3D(false)[0]);
  // A direction off the axes is neither shared nor normalised; its ratios are written as they
  // come.
  const VkDAIObjectId unnormalised = getOrCreateDirection3D(model(), {0.5, 1, 0});
  EXPECT_EQ(coordinates(unnormalised, kDirectionRatios), VkArray<double>({0.5, 1, 0}));
}

// A direction is snapped as a whole or not at all: turns of 0.05, 179.99 and
// 2.5 degrees keep their angles exactly, and a ratio near 0 or 1 in a
// direction off the axes stays as it is.
TEST_F(SnappedGeometryTest, DirectionsOffTheAxesKeepTheirRatios) {
  // Snapping each ratio by 0.001 would turn 0.05 degrees, with a sine of about 0.00087, into +X.
  // The tightest case is 90.0001 degrees, whose cosine is about -1.7e-6 and must still survive.
  for (const double degrees : {0.05, 179.99, 2.5, 90.0001}) {
    const double a = degrees * M_PI / 180.0;
    const VkArray<double> ratios{std::cos(a), std::sin(a), 0};
    const VkDAIObjectId id = getOrCreateDirection(model(), ratios);
    // The comparison is exact on purpose: even a rounding in the last digit would change the
    // angle.
    EXPECT_EQ(coordinates(id, kDirectionRatios), ratios) << degrees;
    EXPECT_EQ(coordinates(getOrCreateDirection(model(), {ratios[0], ratios[1]}), kDirectionRatios),
              VkArray<double>({ratios[0], ratios[1]}))
        << degrees;
  }
  // Taken alone, 0.0006 is near 0, but the other two ratios keep this direction off the axes, so
  // nothing is altered.
  const VkDAIObjectId tilted = getOrCreateDirection3D(model(), {0.0006, 0.7071, 0.7071});
  EXPECT_EQ(coordinates(tilted, kDirectionRatios), VkArray<double>({0.0006, 0.7071, 0.7071}));
}

TEST_F(SnappedGeometryTest, PlacementsOmitOnlyTheDefaultDirections) {
  const VkGeVector3d z(0, 0, 1), x(1, 0, 0);
  // A null origin stands for the shared one, and +Z with +X are the defaults, so neither direction
  // is written.
  const VkDAIObjectId plain = createPlacement3D(model(), nullptr, &z, &x);
  EXPECT_FALSE(m.isSet(plain, kAxis));
  EXPECT_EQ(m.ref(plain, kLocation), getGlobalOrigin());
  // Turns of 2.5 and of 0.05 degrees about Z keep their directions.
  for (const double degrees : {2.5, 0.05}) {
    const double a = degrees * M_PI / 180.0;
    const VkGeVector3d turned(std::cos(a), std::sin(a), 0);
    const VkDAIObjectId rotated = createPlacement3D(model(), nullptr, &z, &turned);
    // Stops here if the direction is missing, because the next line follows the reference.
    ASSERT_TRUE(m.isSet(rotated, kRefDirection)) << degrees;
    EXPECT_EQ(coordinates(m.ref(rotated, kRefDirection), kDirectionRatios)[1], std::sin(a)) << degrees;
    // The axis is the default +Z but is written all the same: the two directions go together, so a
    // turned reference direction brings the axis with it.
    EXPECT_EQ(m.ref(rotated, kAxis), getAxisDirections3D(true)[2]) << degrees;
  }
  // An axis tilted by far less than a second of arc is +Z; one tilted by
  // 0.03 degrees is not.
  const VkGeVector3d nearlyZ(5e-7, 0, 1);
  EXPECT_FALSE(m.isSet(createPlacement3D(model(), nullptr, &nearlyZ, &x), kAxis));
  const VkGeVector3d tiltedZ(0.0005, 0, 0.9999999);
  EXPECT_TRUE(m.isSet(createPlacement3D(model(), nullptr, &tiltedZ, &x), kAxis));
  // Without a reference direction no direction is written.
  const VkGeVector3d y(0, 1, 0);
  // The axis is not the default here, yet it is dropped, since it is not written without its
  // partner. A caller that needs a tilted axis has to pass both.
  EXPECT_FALSE(m.isSet(createPlacement3D(model(), nullptr, &y, nullptr), kAxis));
  // The strict placement writes them, as the shared axes.
  const VkGeVector3d almostZ(0, 0, 0.99999999);
  // Default directions are not left out here, and an axis 1e-8 short of unit length still finds
  // the shared +Z.
  const VkDAIObjectId strict = createPlacement3DStrict(model(), nullptr, &almostZ, &x);
  EXPECT_EQ(m.ref(strict, kAxis), getAxisDirections3D(true)[2]);
  EXPECT_EQ(m.ref(strict, kRefDirection), getAxisDirections3D(true)[0]);
  const VkGePoint3d atOrigin(0, 0, 0);
  EXPECT_EQ(m.ref(createPlacement3DAt(model(), &atOrigin), kLocation), getGlobalOrigin());
}

TEST_F(SnappedGeometryTest, LocalPlacementsAndClones) {
  // With an empty parent the placement is a root, and the attribute is left unset.
  const VkDAIObjectId parent = createLocalPlacement(model(), {}, {});
  EXPECT_FALSE(m.isSet(parent, kPlacementRelTo));
  const VkGePoint3d at(1, 2, 3);
  const VkDAIObjectId child = createLocalPlacementAt(model(), parent, &at, nullptr, nullptr);
  // The clone is shallow: a new local placement that refers to the same parent and the same axis
  // placement. A change made to that axis placement would show in both.
  const VkDAIObjectId clone = cloneLocalPlacement(model(), child);
  EXPECT_NE(clone, child);
  EXPECT_EQ(m.ref(clone, kPlacementRelTo), parent);
  EXPECT_EQ(m.ref(clone, kRelativePlacement), m.ref(child, kRelativePlacement));
}

TEST_F(SnappedGeometryTest, MappedItemsUseTheSharedIdentityNearZero) {
  const VkDAIObjectId curve = createIfcCircle(model(), m.placement2D(), 1.0);
  const VkDAIObjectId rep = createIfcShapeRepresentation(model(), m.context(), L"Body", L"Curve2D", {curve});
  // A mapped item needs a map, the map a representation and the representation an item, so a
  // circle serves as the smallest content.
  const VkDAIObjectId map = createIfcRepresentationMap(model(), m.placement3D(), rep);
  const VkDAIObjectId identity = getIdentityTransformOperator(*model());
  // An offset of 1e-11 counts as no movement, so no operator of its own is written.
  EXPECT_EQ(m.ref(createMappedItemAt(model(), map, {1e-11, 0, 0}), kMappingTarget), identity);
  // The test for no movement is finer than point snapping. An offset of 0.0005 gets its own
  // operator, although the local origin in it then snaps to the shared point.
  const VkDAIObjectId moved = createMappedItemAt(model(), map, {0.0005, 0, 0});
  EXPECT_NE(m.ref(moved, kMappingTarget), identity);
  EXPECT_EQ(m.ref(m.ref(moved, kMappingTarget), kLocalOrigin), getGlobalOrigin());
}

TEST_F(SnappedGeometryTest, ClassTextsSplitIntoClassAndPredefinedType) {
  // The text is split at the dot and blanks around the parts are removed. A dot with nothing after
  // it does not split, so it stays in the class name, and a third part is dropped.
  const struct {
    const char* text;
    const char* className;
    const char* predefined;
  } cases[] = {{"IfcWall.SOLIDWALL", "IfcWall", "SOLIDWALL"},
               {"IfcSlab . FLOOR", "IfcSlab", "FLOOR"},
               {"IfcBeam", "IfcBeam", ""},
               {"IfcBeam.", "IfcBeam.", ""},
               {"A.B.C", "A", "B"},
               {"", "", ""}};
  for (const auto& c : cases) {
    // The old contents show that both results are overwritten in each case, also with an empty
    // text or no predefined type.
    VkAnsiString className = "stale", predefined = "stale";
    splitClassAndPredefinedType(c.text, className, predefined);
    EXPECT_EQ(className.str(), c.className) << c.text;
    EXPECT_EQ(predefined.str(), c.predefined) << c.text;
  }
}

TEST_F(SnappedGeometryTest, ErasedInstancesAreFilteredAndRemembered) {
  const VkDAIObjectId a = m.point(1, 0, 0);
  const VkDAIObjectId b = m.point(2, 0, 0);
  model()->deleteInstance(b);
  // Deleted ids may be passed in; they are left out of the result without an exception.
  EXPECT_EQ(filterLiveInstances({a, b}), std::set<VkDAIObjectId>({a}));
  EXPECT_TRUE(getRemovedInstances().contains(b));
  // If nothing is left alive, the result is an empty set.
  EXPECT_TRUE(filterLiveInstances({b}).empty());
}

TEST_F(SnappedGeometryTest, ACopiedShapeHasNewShapeRepresentationsOnly) {
  // One curve is used by both representations, so that the test can tell a copied representation
  // from copied geometry.
  const VkDAIObjectId curve = createIfcCircle(model(), m.placement2D(), 1.0);
  const VkDAIObjectId shapeRep =
      createIfcShapeRepresentation(model(), m.context(), L"Body", L"Curve2D", {curve});
  const VkDAIObjectId otherRep =
      createIfcShapeRepresentation(model(), m.context(), L"Axis", L"Curve2D", {curve});
  const VkDAIObjectId shape = createIfcProductDefinitionShape(model(), L"n", L"d", {shapeRep, otherRep});
  const VkDAIObjectId copy = copyProductDefinitionShape(model(), shape);
  const VkArray<VkDAIObjectId> reps = m.refs(copy, kRepresentations);
  ASSERT_EQ(reps.size(), 2u);
  // The representation is new but its items are the old ones: a change to the curve would affect
  // the original and the copy.
  EXPECT_NE(reps[0], shapeRep);
  EXPECT_EQ(m.refs(reps[0], kItems), VkArray<VkDAIObjectId>({curve}));
  // The representations keep their order, with Axis still second.
  EXPECT_EQ(m.text(reps[1], kRepresentationIdentifier), "Axis");
  EXPECT_EQ(m.text(copy, kName), "n");
  // A null shape gives a null copy, so callers need no check of their own beforehand.
  EXPECT_TRUE(copyProductDefinitionShape(model(), {}).isNull());
}

TEST_F(SnappedGeometryTest, AnElementWithoutTypeGetsOneTypeObject) {
  HvTestModel hv;
  auto proxy = hv.add(L"Proxy");
  auto typed = hv.add(L"Typed");
  auto symbol = hv.add<VkHvFamilySymbol>(L"Type");
  // The type id is what separates the two elements: typed points to a family symbol, proxy to
  // nothing.
  typed->setTypeId(symbol->objectId());
  const EntityTypeInfo choice(model()->getEntityDefinition("IfcBuildingElementProxy"),
                              model()->getEntityDefinition("IfcBuildingElementProxyType"), "NOTDEFINED",
                              model());
  ProductCollector collector(true);
  const VkDAIObjectId own = getOrCreateElementType(*proxy, choice, model(), collector);
  EXPECT_FALSE(own.isNull());
  // Asking again for the same element and choice must return the type object made before, not
  // write a second one.
  EXPECT_EQ(getOrCreateElementType(*proxy, choice, model(), collector), own);
  const VkDAIObjectId shared = getOrCreateElementType(*typed, choice, model(), collector);
  EXPECT_EQ(getOrCreateElementType(*typed, choice, model(), collector), shared);
  // For a typed element the object is kept under the id of its type, where other elements of that
  // type can find it.
  EXPECT_EQ(getTypeObjectCache().find(symbol->objectId(), choice), shared);
  auto notAType = hv.add(L"Not a type");
  auto badlyTyped = hv.add(L"Badly typed");
  badlyTyped->setTypeId(notAType->objectId());
  // A type id that leads to something other than a type is an error; the element is not treated as
  // one without type.
  EXPECT_THROW(getOrCreateElementType(*badlyTyped, choice, model(), collector), VkError_NotThatKindOfClass);
  collector.close();
}

}  // namespace
}  // namespace WQ_IFCEXPORT::testing
