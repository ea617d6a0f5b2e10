// Geometric primitives, profiles, solids, topology and representations:
// arguments to the attributes read back, or the error code.

#include <gtest/gtest.h>

#include "ifc/category_state.h"
#include "ifc/creators_geometry.h"
#include "ifc/creators_profiles.h"
#include "ifc/creators_representation.h"
#include "ifc/creators_topology.h"
#include "ifc/entity_factory.h"
#include "src/ifc/creator_cases.h"

namespace WQ_IFCEXPORT::testing {
namespace {

using namespace VkIfc;
using M = IfcTestModel;

// Makes a profile type value through the model's own IfcProfileTypeEnum and then sets its text to
// AREA. The rectangle and circle profile creators take this enum object, while the arbitrary
// profile creators in ProfilesAndSolids take the type as wide text instead.
VkDAI::Enum area(M& m) {
  VkDAI::Enum e = createEnumValue(m.model(), "IfcProfileTypeEnum");
  e.setTextValue("AREA");
  return e;
}

// A valid 2.0 by 1.0 rectangle with an empty name. It serves as the swept area of the extrusion
// cases, so a refusal there comes from the later arguments. The "rectangle" case also passes this
// function itself as its creator and expects XDim 2.0 and YDim 1.0, so these numbers and that case
// must change together.
VkDAIObjectId rectangle(M& m) {
  return createIfcRectangleProfileDef(m.model(), area(m), L"", m.placement2D(), 2.0, 1.0);
}

// A circle of radius 1 on a 2D placement. It is reused as the basis of the trimmed curve, as the
// outer curve of the arbitrary profiles and as a representation item, so it has to stay a closed
// 2D curve.
VkDAIObjectId circle2D(M& m) {
  return createIfcCircle(m.model(), m.placement2D(), 1.0);
}

// Three points, the shortest loop used here that is expected to succeed, since the case with two
// points is refused. All three lie at z = 1 and not on one line, so the loop spans a triangle.
VkDAIObjectId polyLoop(M& m) {
  return createIfcPolyLoop(m.model(), {m.point(0, 0, 1), m.point(1, 0, 1), m.point(0, 1, 1)});
}

// Builds from the inside out: a new loop, an outer bound of orientation true around it, then the
// face. Each call creates all three again, so two faces made here share no loop.
VkDAIObjectId face(M& m) {
  return createIfcFace(m.model(), {createIfcFaceOuterBound(m.model(), polyLoop(m), true)});
}

// Exactly four points, which fixes the valid indices of the face set cases at 1 to 4. The refused
// indices 0, 5 and 9 are chosen against this length, so adding points here could turn an expected
// error into a success.
VkDAIObjectId pointList(M& m) {
  return createIfcCartesianPointList3D(m.model(), {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}});
}

// Each case gives a label, the schemas it runs in, the entity, the creator call, the attributes to
// read back and, for a refusal, the error code. Point lists run from IFC4 on because IFC2X3 has no
// such entity. The two small circles bracket the radius limit: 2e-10 is stored as given and 1e-10
// is refused. Empty lists are expected to give eInvalidInput, while a missing location gives
// eNullObjectPointer and a point used as an axis gives eWrongEntityType.
TEST(GeometryCreatorsTest, PointsDirectionsPlacementsAndCurves) {
  runCreatorCases({
      {"point of two coordinates",
       kAll,
       "IfcCartesianPoint",
       [](M& m) {
         // The length of the list sets the dimension, so two values must read back as two
         // coordinates with no third one added. The negative value shows that coordinates have no
         // lower limit at zero.
         return createIfcCartesianPoint(m.model(), {1.5, -2.0});
       },
       {count(kCoordinates, 2)}},
      {"point without coordinates",
       kAll,
       "IfcCartesianPoint",
       [](M& m) { return createIfcCartesianPoint(m.model(), {}); },
       {},
       eInvalidInput},
      {"point list of a run of coordinates",
       kFrom4,
       "IfcCartesianPointList3D",
       [](M& m) {
         // A flat run, unlike the nested rows in pointList. The 3D creator cuts it into threes, so
         // 6 values give 2 points, and the count checked is of points, not of numbers.
         const std::vector<double> coordinates{0, 0, 0, 1, 2, 3};
         return createIfcCartesianPointList3D(m.model(), coordinates);
       },
       {count(kCoordList, 2)}},
      {"point list of a run short of a coordinate",
       kFrom4,
       "IfcCartesianPointList3D",
       [](M& m) {
         // Five values make one full point and leave two over. The creator has to refuse the whole
         // run; dropping the rest or padding it with a zero would shift or invent geometry without
         // notice.
         const std::vector<double> coordinates{0, 0, 0, 1, 2};
         return createIfcCartesianPointList3D(m.model(), coordinates);
       },
       {},
       eInvalidInput},
      {"2D point list of a run of coordinates",
       kFrom4,
       "IfcCartesianPointList2D",
       [](M& m) {
         // Again six values, but the 2D creator cuts them into pairs, so 3 points are expected
         // where the 3D creator makes 2 from the same length.
         const std::vector<double> coordinates{0, 0, 1, 2, 3, 4};
         return createIfcCartesianPointList2D(m.model(), coordinates);
       },
       {count(kCoordList, 3)}},
      {"point list of no coordinates",
       kFrom4,
       "IfcCartesianPointList3D",
       [](M& m) { return createIfcCartesianPointList3D(m.model(), std::span<const double>()); },
       {},
       eInvalidInput},
      {"direction without ratios is refused by the schema",
       kAll,
       "IfcDirection",
       [](M& m) { return createIfcDirection(m.model(), {}); },
       {},
       eInvalidInput},
      {"axis placement with default directions",
       kAll,
       "IfcAxis2Placement3D",
       [](M& m) { return createIfcAxis2Placement3D(m.model(), m.point(1, 2, 3), {}, {}); },
       {unset(kAxis), unset(kRefDirection)}},
      {"axis placement with a point as axis",
       kAll,
       "IfcAxis2Placement3D",
       [](M& m) { return createIfcAxis2Placement3D(m.model(), m.point(1, 2, 3), m.point(0, 0, 1), {}); },
       {},
       eWrongEntityType},
      {"axis placement without location",
       kAll,
       "IfcAxis2Placement3D",
       [](M& m) { return createIfcAxis2Placement3D(m.model(), {}, {}, {}); },
       {},
       eNullObjectPointer},
      {"local placement on a 2D placement, no parent",
       kAll,
       "IfcLocalPlacement",
       [](M& m) { return createIfcLocalPlacement(m.model(), {}, m.placement2D()); },
       {unset(kPlacementRelTo)}},
      {"transformation operator without axes",
       kAll,
       "IfcCartesianTransformationOperator3D",
       [](M& m) {
         // The first two axes come before the origin and the third comes last, after the scale.
         // All three are empty ids and must stay unset in the model instead of being filled with
         // default directions.
         return createIfcCartesianTransformationOperator3D(m.model(), {}, {}, m.point(1, 0, 0), 2.0, {});
       },
       {unset(kAxis1), unset(kAxis2), unset(kAxis3), real(kScale, 2.0)}},
      {"circle of radius 2e-10",
       kAll,
       "IfcCircle",
       [](M& m) { return createIfcCircle(m.model(), m.placement2D(), 2e-10); },
       {real(kRadius, 2e-10)}},
      {"circle of radius 1e-10",
       kAll,
       "IfcCircle",
       [](M& m) { return createIfcCircle(m.model(), m.placement2D(), 1e-10); },
       {},
       eInvalidArgument},
      {"ellipse with a negative semi-axis",
       kAll,
       "IfcEllipse",
       [](M& m) { return createIfcEllipse(m.model(), m.placement3D(), 1.0, -1.0); },
       {},
       eInvalidArgument},
      {"trimmed circle",
       kAll,
       "IfcTrimmedCurve",
       [](M& m) {
         // Each end is trimmed by one point and no parameter, which is why both trim sets hold one
         // member. The master representation has to name the kind of trim that is present, here
         // CARTESIAN.
         return createIfcTrimmedCurve(m.model(), circle2D(m), m.point2D(1, 0), m.point2D(0, 1), true,
                                      "CARTESIAN");
       },
       {count(kTrim1, 1), count(kTrim2, 1), text(kMasterRepresentation, "CARTESIAN")}},
      {"polyline of one point",
       kAll,
       "IfcPolyline",
       [](M& m) { return createIfcPolyline(m.model(), {m.point(0, 0, 0)}); },
       {},
       eInvalidInput},
      {"polyline of two points",
       kAll,
       "IfcPolyline",
       [](M& m) {
         // Two is the smallest length accepted; the case above shows a single point being refused
         // with eInvalidInput.
         return createIfcPolyline(m.model(), {m.point(0, 0, 0), m.point(1, 0, 0)});
       },
       {count(kPoints, 2)}},
      {"indexed poly curve",
       kFrom4,
       "IfcIndexedPolyCurve",
       [](M& m) {
         // No segments are passed, so that attribute stays unset. The false for self-intersection
         // is a value in its own right and must be written, not left out as if it were a default.
         return createIfcIndexedPolyCurve(m.model(),
                                          createIfcCartesianPointList2D(m.model(), {{0, 0}, {1, 1}}), false);
       },
       {unset(kSegments), truth(kSelfIntersect, false)}},
      {"geometric curve set without members",
       kAll,
       "IfcGeometricCurveSet",
       [](M& m) { return createIfcGeometricCurveSet(m.model(), {}); },
       {},
       eInvalidInput},
  });
}

// The error code depends on the creator: a rectangle side of 0 or -2 gives eInvalidInput, but a
// circle profile radius of 0 gives eNegativeValue. Two cases pass two bad arguments at once to pin
// the order of the checks: the hollow circle reports its wall before its missing placement, and
// the extrusion reports its missing direction before its depth of 0. Reordering the checks in
// those creators changes the code a caller sees. Profile types given as text are matched without
// regard to case, so "area" reads back as AREA.
TEST(GeometryCreatorsTest, ProfilesAndSolids) {
  runCreatorCases({
      {"rectangle of XDim 0",
       kAll,
       "IfcRectangleProfileDef",
       [](M& m) { return createIfcRectangleProfileDef(m.model(), area(m), L"", m.placement2D(), 0.0, 1.0); },
       {},
       eInvalidInput},
      {"rectangle of negative XDim",
       kAll,
       "IfcRectangleProfileDef",
       [](M& m) { return createIfcRectangleProfileDef(m.model(), area(m), L"", m.placement2D(), -2.0, 1.0); },
       {},
       eInvalidInput},
      {"rectangle",
       kAll,
       "IfcRectangleProfileDef",
       rectangle,
       {text(kProfileType, "AREA"), text(kProfileName, ""), real(kXDim, 2.0), real(kYDim, 1.0)}},
      {"circle profile of radius 0",
       kAll,
       "IfcCircleProfileDef",
       [](M& m) { return createIfcCircleProfileDef(m.model(), area(m), L"c", m.placement2D(), 0.0); },
       {},
       eNegativeValue},
      {"circle profile on a 3D placement",
       kAll,
       "IfcCircleProfileDef",
       [](M& m) { return createIfcCircleProfileDef(m.model(), area(m), L"c", m.placement3D(), 1.0); },
       {},
       eWrongEntityType},
      {"hollow circle tests its wall first",
       kAll,
       "IfcCircleHollowProfileDef",
       [](M& m) { return createIfcCircleHollowProfileDef(m.model(), area(m), L"", {}, 1.0, 0.0); },
       {},
       eNegativeValue},
      {"hollow circle",
       kAll,
       "IfcCircleHollowProfileDef",
       [](M& m) {
         // The radius comes before the wall thickness, and the wall of 0.1 is thinner than the
         // radius of 1.0. Reading both back would reveal the two being swapped.
         return createIfcCircleHollowProfileDef(m.model(), area(m), L"", m.placement2D(), 1.0, 0.1);
       },
       {real(kRadius, 1.0), real(kWallThickness, 0.1)}},
      {"profile with voids without voids",
       kAll,
       "IfcArbitraryProfileDefWithVoids",
       [](M& m) { return createIfcArbitraryProfileDefWithVoids(m.model(), L"AREA", L"", circle2D(m), {}); },
       {},
       eInvalidInput},
      {"profile with a null void",
       kAll,
       "IfcArbitraryProfileDefWithVoids",
       [](M& m) {
         // A list holding one null id is not an empty list. The empty one in the case above gives
         // eInvalidInput, while this one passes the length check and fails on its member with
         // eNullObjectPointer.
         return createIfcArbitraryProfileDefWithVoids(m.model(), L"AREA", L"", circle2D(m),
                                                      {VkDAIObjectId()});
       },
       {},
       eNullObjectPointer},
      {"closed profile with an empty profile type",
       kAll,
       "IfcArbitraryClosedProfileDef",
       [](M& m) { return createIfcArbitraryClosedProfileDef(m.model(), L"", L"", circle2D(m)); },
       {},
       eInvalidInput},
      {"closed profile",
       kAll,
       "IfcArbitraryClosedProfileDef",
       [](M& m) { return createIfcArbitraryClosedProfileDef(m.model(), L"area", L"outline", circle2D(m)); },
       {text(kProfileType, "AREA"), text(kProfileName, "outline")}},
      {"extrusion of depth 1e-11",
       kAll,
       "IfcExtrudedAreaSolid",
       [](M& m) {
         // The depth is above zero and still refused, so the creator has to compare it with a
         // tolerance and not with zero. Profile, placement and direction are all valid, which
         // leaves the depth as the only reason to fail.
         return createIfcExtrudedAreaSolid(m.model(), rectangle(m), m.placement3D(), m.direction(0, 0, 1),
                                           1e-11);
       },
       {},
       eInvalidInput},
      {"extrusion tests its direction before its depth",
       kAll,
       "IfcExtrudedAreaSolid",
       [](M& m) { return createIfcExtrudedAreaSolid(m.model(), rectangle(m), m.placement3D(), {}, 0.0); },
       {},
       eNullObjectPointer},
      {"extrusion of negative depth",
       kAll,
       "IfcExtrudedAreaSolid",
       [](M& m) {
         // A negative depth is refused, not taken as an extrusion against the direction. A caller
         // who wants the opposite side has to turn the direction and pass a positive depth.
         return createIfcExtrudedAreaSolid(m.model(), rectangle(m), m.placement3D(), m.direction(0, 0, 1),
                                           -3.0);
       },
       {},
       eInvalidInput},
      {"extrusion",
       kAll,
       "IfcExtrudedAreaSolid",
       [](M& m) {
         // The same call as the refused ones with only the depth changed to 3.0, so it also proves
         // that their other arguments are acceptable.
         return createIfcExtrudedAreaSolid(m.model(), rectangle(m), m.placement3D(), m.direction(0, 0, 1),
                                           3.0);
       },
       {real(kDepth, 3.0)}},
      {"bounding box of zero height",
       kAll,
       "IfcBoundingBox",
       [](M& m) { return createIfcBoundingBox(m.model(), m.point(0, 0, 0), 1.0, 1.0, 0.0); },
       {},
       eInvalidInput},
      {"bounding box",
       kAll,
       "IfcBoundingBox",
       [](M& m) { return createIfcBoundingBox(m.model(), m.point(0, 0, 0), 1.0, 2.0, 3.0); },
       {real(kZDim, 3.0)}},
  });
}

// What is missing decides the code: a bound without its loop and a face set without its points
// give eInvalidObjectId, a face without bounds gives eInvalidArgument, and a face set without
// faces gives eInvalidIndex. The plain faceted B-rep lists no attributes, so it checks that a
// closed shell is accepted where a connected face set is not. The indexed entities run from IFC4
// on, as IFC2X3 does not have them.
TEST(GeometryCreatorsTest, TopologyAndFaceSets) {
  runCreatorCases({
      {"poly loop of two points",
       kAll,
       "IfcPolyLoop",
       [](M& m) {
         // One point fewer than polyLoop. A loop needs three points to enclose an area, so the
         // code is eDegenerateGeometry, unlike the eInvalidInput of a polyline that is too short.
         return createIfcPolyLoop(m.model(), {m.point(0, 0, 1), m.point(1, 0, 1)});
       },
       {},
       eDegenerateGeometry},
      {"face bound without bound",
       kAll,
       "IfcFaceBound",
       [](M& m) { return createIfcFaceBound(m.model(), {}, false); },
       {},
       eInvalidObjectId},
      {"inner face bound",
       kAll,
       "IfcFaceBound",
       [](M& m) { return createIfcFaceBound(m.model(), polyLoop(m), false); },
       {truth(kOrientation, false)}},
      {"face without bounds",
       kAll,
       "IfcFace",
       [](M& m) { return createIfcFace(m.model(), {}); },
       {},
       eInvalidArgument},
      {"closed shell with a poly loop",
       kAll,
       "IfcClosedShell",
       [](M& m) {
         // The valid face stands first and the loop second, so the refusal shows that the type
         // check goes past the first member of the list.
         return createIfcClosedShell(m.model(), {face(m), polyLoop(m)});
       },
       {},
       eWrongEntityType},
      {"faceted B-rep of a connected face set",
       kAll,
       "IfcFacetedBrep",
       [](M& m) { return createIfcFacetedBrep(m.model(), createIfcConnectedFaceSet(m.model(), {face(m)})); },
       {},
       eWrongEntityType},
      {"faceted B-rep",
       kAll,
       "IfcFacetedBrep",
       [](M& m) { return createIfcFacetedBrep(m.model(), createIfcClosedShell(m.model(), {face(m)})); },
       {}},
      {"triangulated face set",
       kFrom4,
       "IfcTriangulatedFaceSet",
       [](M& m) {
         // Indices count from 1, so 4 names the last point of pointList. The check counts
         // triangles: two rows of three indices read back as 2, not 6.
         return createIfcTriangulatedFaceSet(m.model(), pointList(m), {{1, 2, 3}, {1, 3, 4}});
       },
       {count(kCoordIndex, 2)}},
      {"triangle of four indices",
       kFrom4,
       "IfcTriangulatedFaceSet",
       [](M& m) {
         // All four indices lie within 1 to 4, so only the length of the row can be the reason to
         // refuse it. A quadrilateral is not split into triangles.
         return createIfcTriangulatedFaceSet(m.model(), pointList(m), {{1, 2, 3, 4}});
       },
       {},
       eInvalidInput},
      {"triangle index past the points",
       kFrom4,
       "IfcTriangulatedFaceSet",
       [](M& m) {
         // With four points, 5 is the first index past the end. The row has the right length, so
         // this tests the upper limit alone.
         return createIfcTriangulatedFaceSet(m.model(), pointList(m), {{1, 2, 5}});
       },
       {},
       eInvalidInput},
      {"triangle index 0",
       kFrom4,
       "IfcTriangulatedFaceSet",
       [](M& m) {
         // The lower limit: a caller counting from 0 would pass this row, and it must fail instead
         // of being moved up by one.
         return createIfcTriangulatedFaceSet(m.model(), pointList(m), {{0, 1, 2}});
       },
       {},
       eInvalidInput},
      {"indexed face of two indices",
       kFrom4,
       "IfcIndexedPolygonalFace",
       [](M& m) {
         // Two indices cannot bound a face. No point list is passed to this creator, so the number
         // of indices can be checked here but not their range.
         return createIfcIndexedPolygonalFace(m.model(), {1, 2});
       },
       {},
       eInvalidInput},
      {"face with a short void",
       kFrom4,
       "IfcIndexedPolygonalFaceWithVoids",
       [](M& m) {
         // The outer loop and the first void are long enough and the second void has only two
         // indices, so each inner loop has to be measured, not just the first.
         return createIfcIndexedPolygonalFaceWithVoids(m.model(), {1, 2, 3, 4}, {{1, 2, 3, 4}, {1, 2}});
       },
       {},
       eInvalidInput},
      {"polygonal face set without coordinates",
       kFrom4,
       "IfcPolygonalFaceSet",
       [](M& m) { return createIfcPolygonalFaceSet(m.model(), {}, true, {}); },
       {},
       eInvalidObjectId},
      {"polygonal face set without faces",
       kFrom4,
       "IfcPolygonalFaceSet",
       [](M& m) { return createIfcPolygonalFaceSet(m.model(), pointList(m), true, {}); },
       {},
       eInvalidIndex},
      {"polygonal face with an index past the points",
       kFrom4,
       "IfcPolygonalFaceSet",
       [](M& m) {
         // The face on its own has no points to compare the 9 with. The range can be tested only
         // when the set brings faces and points together, so the set's creator has to read the
         // indices back from each face.
         return createIfcPolygonalFaceSet(m.model(), pointList(m), true,
                                          {createIfcIndexedPolygonalFace(m.model(), {1, 2, 9})});
       },
       {},
       eInvalidInput},
      {"polygonal face with a void past the points",
       kFrom4,
       "IfcPolygonalFaceSet",
       [](M& m) {
         // The outer loop fits the four points and only the void goes past them. The range check
         // therefore has to cover inner loops as well as the outer one.
         return createIfcPolygonalFaceSet(
             m.model(), pointList(m), true,
             {createIfcIndexedPolygonalFaceWithVoids(m.model(), {1, 2, 3, 4}, {{2, 3, 9}})});
       },
       {},
       eInvalidInput},
      {"polygonal face set with a later face of another entity",
       kFrom4,
       "IfcPolygonalFaceSet",
       [](M& m) {
         // The first member is a proper face and the second is a point list, so checking only the
         // first member would let a foreign entity into the set.
         return createIfcPolygonalFaceSet(
             m.model(), pointList(m), false,
             {createIfcIndexedPolygonalFace(m.model(), {1, 2, 3}), pointList(m)});
       },
       {},
       eWrongEntityType},
      {"polygonal face set",
       kFrom4,
       "IfcPolygonalFaceSet",
       [](M& m) {
         // Plain faces and faces with voids may be mixed in one set, since the second entity is a
         // subtype of the first. The false for closed must be written as a value, not left unset.
         return createIfcPolygonalFaceSet(
             m.model(), pointList(m), false,
             {createIfcIndexedPolygonalFace(m.model(), {1, 2, 3}),
              createIfcIndexedPolygonalFaceWithVoids(m.model(), {1, 2, 3, 4}, {{2, 3, 4}})});
       },
       {truth(kClosed, false), count(kFaces, 2)}},
  });
}

// These cases separate absent values from empty ones. Depending on the attribute, an empty text is
// stored as "" (a shape name, a user-defined target view), left unset (the name of a shape aspect)
// or replaced by NOTDEFINED (the target view). Absent references and a null scale stay unset.
TEST(GeometryCreatorsTest, RepresentationsAndContexts) {
  runCreatorCases({
      {"shape representation without items",
       kAll,
       "IfcShapeRepresentation",
       [](M& m) { return createIfcShapeRepresentation(m.model(), m.context(), L"Body", L"SweptSolid", {}); },
       {},
       eInvalidInput},
      {"shape representation with a null item",
       kAll,
       "IfcShapeRepresentation",
       [](M& m) {
         // The list has one member, so it passes the check for emptiness that the case above
         // fails, and the null id itself gives eNullObjectPointer.
         return createIfcShapeRepresentation(m.model(), m.context(), L"Body", L"Brep", {VkDAIObjectId()});
       },
       {},
       eNullObjectPointer},
      {"shape representation in a sub-context",
       kAll,
       "IfcShapeRepresentation",
       [](M& m) {
         // The sub-context hangs below the model's context and is created first, because the
         // representation refers to it. Representations must accept it wherever they accept a full
         // context.
         const VkDAIObjectId sub = createIfcGeometricRepresentationSubContext(
             m.model(), L"Body", L"Model", m.context(), nullptr, L"MODEL_VIEW", L"");
         return createIfcShapeRepresentation(m.model(), sub, L"Body", L"Curve2D", {circle2D(m)});
       },
       {text(kRepresentationIdentifier, "Body"), count(kItems, 1)}},
      {"sub-context without target scale",
       kAll,
       "IfcGeometricRepresentationSubContext",
       [](M& m) {
         // The null pointer means that no scale is given, so the attribute stays unset. The empty
         // user-defined view is treated differently and reads back as an empty text.
         return createIfcGeometricRepresentationSubContext(m.model(), L"Axis", L"Model", m.context(), nullptr,
                                                           L"GRAPH_VIEW", L"");
       },
       {unset(kTargetScale), text(kTargetView, "GRAPH_VIEW"), text(kUserDefinedTargetView, "")}},
      {"sub-context with an empty target view",
       kAll,
       "IfcGeometricRepresentationSubContext",
       [](M& m) {
         // The scale is passed by address so that a null pointer can mean none, and so the value
         // needs a variable of its own.
         const double scale = 0.01;
         // The first of the two empty texts is the target view. It reads back as NOTDEFINED, a
         // member of the enumeration, because an empty text is no valid enumeration value.
         return createIfcGeometricRepresentationSubContext(m.model(), L"Annotation", L"Plan", m.context(),
                                                           &scale, L"", L"");
       },
       {real(kTargetScale, 0.01), text(kTargetView, "NOTDEFINED")}},
      {"context on a 2D placement without true north",
       kAll,
       "IfcGeometricRepresentationContext",
       [](M& m) {
         // The dimension of 2 goes with a 2D placement. The last argument is the true north; as an
         // empty id it leaves the attribute unset.
         return createIfcGeometricRepresentationContext(m.model(), L"", L"Plan", 2, 1e-5, m.placement2D(),
                                                        {});
       },
       {unset(kTrueNorth), real(kPrecision, 1e-5)}},
      {"shape aspect without name",
       kFrom4,
       "IfcShapeAspect",
       [](M& m) {
         // The aspect needs at least one representation, so a valid one is made first. The empty
         // name and the missing product shape are then the only gaps, and neither is an error from
         // IFC4 on.
         const VkDAIObjectId rep =
             createIfcShapeRepresentation(m.model(), m.context(), L"Body", L"Curve2D", {circle2D(m)});
         return createIfcShapeAspect(m.model(), {rep}, L"", {});
       },
       {unset(kName), logical(kProductDefinitional, VkDAI::Logical::kUnknown)}},
      {"shape aspect outside a product shape, which IFC2X3 requires",
       k2x3,
       "IfcShapeAspect",
       [](M& m) {
         // The same arguments as in the case above, so the schema alone makes the difference: in
         // IFC2X3 an aspect must belong to a product definition shape, and the empty last id
         // breaks that.
         const VkDAIObjectId rep =
             createIfcShapeRepresentation(m.model(), m.context(), L"Body", L"Curve2D", {circle2D(m)});
         return createIfcShapeAspect(m.model(), {rep}, L"", {});
       },
       {},
       eInvalidInput},
      {"shape aspect without representations",
       kAll,
       "IfcShapeAspect",
       [](M& m) { return createIfcShapeAspect(m.model(), {}, L"a", {}); },
       {},
       eInvalidInput},
      {"mapped item onto a placement",
       kAll,
       "IfcMappedItem",
       [](M& m) {
         // A valid representation is needed for the map, so that the failure can come only from
         // the mapped item.
         const VkDAIObjectId rep =
             createIfcShapeRepresentation(m.model(), m.context(), L"Body", L"Curve2D", {circle2D(m)});
         // The first placement is the origin of the map and is allowed there. The second is the
         // target, which has to be a Cartesian transformation operator, so the same kind of entity
         // is right in one place and wrong in the other.
         return createIfcMappedItem(m.model(), createIfcRepresentationMap(m.model(), m.placement3D(), rep),
                                    m.placement3D());
       },
       {},
       eWrongEntityType},
      {"product definition shape with empty texts",
       kAll,
       "IfcProductDefinitionShape",
       [](M& m) {
         // One representation is enough for a product shape. Both texts are empty, and the name
         // must read back as "", unlike the name of a shape aspect, which stays unset.
         const VkDAIObjectId rep =
             createIfcShapeRepresentation(m.model(), m.context(), L"Body", L"Curve2D", {circle2D(m)});
         return createIfcProductDefinitionShape(m.model(), L"", L"", {rep});
       },
       {text(kName, ""), count(kRepresentations, 1)}},
  });
}

}  // namespace
}  // namespace WQ_IFCEXPORT::testing
