/*
 * Writes the basic IFC geometry instances into a model: points, directions, placements, curves and
 * sets of them. Each creator pairs a table, which names the entity and its attribute rules, with
 * the values of the call, and create returns the new id. The first number in a table row is the
 * position of its value in the braced list, so the two must be changed together. The tables are
 * function-local statics, built on first use and shared by later calls. References go in by id, so
 * a point or direction has to exist before the placement or curve that uses it.
 */
#include "ifc/creators_geometry.h"

#include "ifc/creator_table.h"

namespace WQ_IFCEXPORT {
namespace {

using namespace VkIfc;
using namespace creator;

// Shared by the local placement, the circle and the ellipse, so a kind added here is accepted by
// all three.
constexpr EntityKindList kAxisPlacements = {kIfcAxis2Placement2D, kIfcAxis2Placement3D};
// The smallest length a circle or ellipse may have.
constexpr double kMinimumRadius = 1e-10;

// One table for both forms the points come in.
const EntitySpec& cartesianPointList2D() {
  // The static lives until the program ends, which keeps the returned reference valid for both
  // overloads that pass it to create.
  static const EntitySpec spec{kIfcCartesianPointList2D, {val(0, kCoordList)}};
  return spec;
}

// The coordinates as the caller holds them: one table for both forms.
VkDAIObjectId writePoint(VkDAI::Model* model, std::span<const double> coordinates) {
  // An empty span fails the count with eInvalidInput. The overloads taking x, y and z hand over
  // two or three numbers and so meet it by construction.
  static const EntitySpec spec{kIfcCartesianPoint, {val(0, kCoordinates).atLeast(1, eInvalidInput)}};
  return create(model, spec, {coordinates});
}

// The ratios are not normalised on the way: 0, 0, 2 is handed on as 0, 0, 2.
VkDAIObjectId writeDirection(VkDAI::Model* model, std::span<const double> directionRatios) {
  static const EntitySpec spec{kIfcDirection, {val(0, kDirectionRatios)}};
  return create(model, spec, {directionRatios});
}

const EntitySpec& cartesianPointList3D() {
  static const EntitySpec spec{kIfcCartesianPointList3D, {val(0, kCoordList)}};
  return spec;
}

}  // namespace

VkDAIObjectId createIfcCartesianPoint(VkDAI::Model* model, const VkArray<double>& coordinates) {
  return writePoint(model, coordinates.asVector());
}

VkDAIObjectId createIfcCartesianPoint(VkDAI::Model* model, double x, double y) {
  // The span made from this array is only a view, so the array has to stay in scope until
  // writePoint returns.
  const double coordinates[] = {x, y};
  return writePoint(model, coordinates);
}

VkDAIObjectId createIfcCartesianPoint(VkDAI::Model* model, double x, double y, double z) {
  const double coordinates[] = {x, y, z};
  return writePoint(model, coordinates);
}

VkDAIObjectId createIfcCartesianPointList2D(VkDAI::Model* model, const VkArray<VkArray<double>>& coordList) {
  return create(model, cartesianPointList2D(), {coordList});
}

VkDAIObjectId createIfcCartesianPointList2D(VkDAI::Model* model, std::span<const double> coordinates) {
  // Cuts the run into rows of two without regrouping it first: 0, 0, 5, 0, 5, 3 stands for the
  // points (0, 0), (5, 0) and (5, 3).
  const VkDAI::Rows<double> points(coordinates, 2);
  return create(model, cartesianPointList2D(), {points});
}

VkDAIObjectId createIfcCartesianPointList3D(VkDAI::Model* model, const VkArray<VkArray<double>>& coordList) {
  return create(model, cartesianPointList3D(), {coordList});
}

VkDAIObjectId createIfcCartesianPointList3D(VkDAI::Model* model, std::span<const double> coordinates) {
  // Rows of three here. A run of six numbers is two points in this overload but three in the 2D
  // one, so the length alone does not reveal a call to the wrong overload.
  const VkDAI::Rows<double> points(coordinates, 3);
  return create(model, cartesianPointList3D(), {points});
}

VkDAIObjectId createIfcDirection(VkDAI::Model* model, const VkArray<double>& directionRatios) {
  return writeDirection(model, directionRatios.asVector());
}

VkDAIObjectId createIfcDirection(VkDAI::Model* model, double x, double y, double z) {
  const double ratios[] = {x, y, z};
  return writeDirection(model, ratios);
}

// The direction supplies only the orientation and the magnitude supplies the length, so one
// direction can serve vectors of different lengths.
VkDAIObjectId createIfcVector(VkDAI::Model* model, const VkDAIObjectId& orientation, double magnitude) {
  static const EntitySpec spec{kIfcVector, {ref(0, kOrientation, {kIfcDirection}), val(1, kMagnitude)}};
  return create(model, spec, {orientation, magnitude});
}

VkDAIObjectId createIfcAxis2Placement3D(VkDAI::Model* model, const VkDAIObjectId& location,
                                        const VkDAIObjectId& axis, const VkDAIObjectId& refDirection) {
  // Axis and refDirection are both of kind IfcDirection and share one id type, so neither the
  // compiler nor the kind test notices when a caller swaps them.
  static const EntitySpec spec{kIfcAxis2Placement3D,
                               {ref(0, kLocation, {kIfcCartesianPoint}), optRef(1, kAxis, {kIfcDirection}),
                                optRef(2, kRefDirection, {kIfcDirection})}};
  return create(model, spec, {location, axis, refDirection});
}

// The direction is the value at position 1 here, the place that axis takes in the 3D form; a call
// changed from one form to the other needs its arguments reordered.
VkDAIObjectId createIfcAxis2Placement2D(VkDAI::Model* model, const VkDAIObjectId& location,
                                        const VkDAIObjectId& refDirection) {
  static const EntitySpec spec{
      kIfcAxis2Placement2D,
      {ref(0, kLocation, {kIfcCartesianPoint}), optRef(1, kRefDirection, {kIfcDirection})}};
  return create(model, spec, {location, refDirection});
}

VkDAIObjectId createIfcLocalPlacement(VkDAI::Model* model, const VkDAIObjectId& placementRelTo,
                                      const VkDAIObjectId& relativePlacement) {
  // Only the parent is optional. Placements nest through it: the parent's id is an argument, so a
  // chain is created from the outermost placement inwards.
  static const EntitySpec spec{
      kIfcLocalPlacement,
      {optRef(0, kPlacementRelTo, {kIfcObjectPlacement}), ref(1, kRelativePlacement, kAxisPlacements)}};
  return create(model, spec, {placementRelTo, relativePlacement});
}

VkDAIObjectId createIfcCartesianTransformationOperator3D(VkDAI::Model* model, const VkDAIObjectId& axis1,
                                                         const VkDAIObjectId& axis2,
                                                         const VkDAIObjectId& localOrigin, double scale,
                                                         const VkDAIObjectId& axis3) {
  // The third axis follows the scale in the argument list as well as in the table, away from the
  // other two axes.
  static const EntitySpec spec{
      kIfcCartesianTransformationOperator3D,
      {optRef(0, kAxis1, {kIfcDirection}), optRef(1, kAxis2, {kIfcDirection}),
       ref(2, kLocalOrigin, {kIfcCartesianPoint}), val(3, kScale), optRef(4, kAxis3, {kIfcDirection})}};
  return create(model, spec, {axis1, axis2, localOrigin, scale, axis3});
}

VkDAIObjectId createIfcCartesianTransformationOperator3DnonUniform(VkDAI::Model* model,
                                                                   const VkDAIObjectId& axis1,
                                                                   const VkDAIObjectId& axis2,
                                                                   const VkDAIObjectId& localOrigin,
                                                                   double scale, const VkDAIObjectId& axis3,
                                                                   double scale2, double scale3) {
  // Positions 0 to 4 match the uniform operator, and the two further scales follow at 5 and 6.
  // Scales of 1, 2 and 1 stretch a shape to double its size along the second axis only.
  static const EntitySpec spec{kIfcCartesianTransformationOperator3DnonUniform,
                               {optRef(0, kAxis1, {kIfcDirection}), optRef(1, kAxis2, {kIfcDirection}),
                                ref(2, kLocalOrigin, {kIfcCartesianPoint}), val(3, kScale),
                                optRef(4, kAxis3, {kIfcDirection}), val(5, kScale2), val(6, kScale3)}};
  return create(model, spec, {axis1, axis2, localOrigin, scale, axis3, scale2, scale3});
}

VkDAIObjectId createIfcLine(VkDAI::Model* model, const VkDAIObjectId& pnt, const VkDAIObjectId& dir) {
  // The direction of a line is an IfcVector, not an IfcDirection: the id from createIfcDirection
  // has to go through createIfcVector first.
  static const EntitySpec spec{kIfcLine, {ref(0, kPnt, {kIfcCartesianPoint}), ref(1, kDir, {kIfcVector})}};
  return create(model, spec, {pnt, dir});
}

VkDAIObjectId createIfcCircle(VkDAI::Model* model, const VkDAIObjectId& position, double radius) {
  // The bound itself is refused: 0, a negative radius and 1e-10 all fail, while 2e-10 passes.
  static const EntitySpec spec{
      kIfcCircle,
      {ref(0, kPosition, kAxisPlacements), val(1, kRadius).greaterThan(kMinimumRadius, eInvalidArgument)}};
  return create(model, spec, {position, radius});
}

VkDAIObjectId createIfcEllipse(VkDAI::Model* model, const VkDAIObjectId& position, double semiAxis1,
                               double semiAxis2) {
  // Each semi-axis is tested on its own and the two are not compared, so the first may be the
  // shorter one.
  static const EntitySpec spec{
      kIfcEllipse,
      {ref(0, kPosition, kAxisPlacements), val(1, kSemiAxis1).greaterThan(kMinimumRadius, eInvalidArgument),
       val(2, kSemiAxis2).greaterThan(kMinimumRadius, eInvalidArgument)}};
  return create(model, spec, {position, semiAxis1, semiAxis2});
}

VkDAIObjectId createIfcTrimmedCurve(VkDAI::Model* model, const VkDAIObjectId& basisCurve,
                                    const VkDAIObjectId& trim1, const VkDAIObjectId& trim2,
                                    bool senseAgreement, const char* masterRepresentation) {
  // Only the basis curve has a kind test in this table. The trims are arrays of generic values and
  // go through plain value rows.
  static const EntitySpec spec{kIfcTrimmedCurve,
                               {ref(0, kBasisCurve, {kIfcCurve}), val(1, kTrim1), val(2, kTrim2),
                                val(3, kSenseAgreement), val(4, kMasterRepresentation)}};
  // A trim is a set of trimming selects; here it holds the trimming point.
  const VkArray<VkRxValue> trims1{VkRxValue(trim1)};
  // Both arrays are named locals, so they outlast the create call that reads them.
  const VkArray<VkRxValue> trims2{VkRxValue(trim2)};
  return create(model, spec, {basisCurve, trims1, trims2, senseAgreement, masterRepresentation});
}

VkDAIObjectId createIfcPolyline(VkDAI::Model* model, const VkArray<VkDAIObjectId>& points) {
  // Two ids are the least that make a segment. A closed outline repeats its first point at the
  // end, so a triangle takes four ids.
  static const EntitySpec spec{kIfcPolyline, {val(0, kPoints).atLeast(2, eInvalidInput)}};
  return create(model, spec, {points});
}

VkDAIObjectId createIfcIndexedPolyCurve(VkDAI::Model* model, const VkDAIObjectId& points,
                                        bool selfIntersect) {
  // The kind named here is the common supertype of the 2D and 3D point lists, which lets the
  // result of either list creator serve as the points.
  static const EntitySpec spec{kIfcIndexedPolyCurve,
                               {ref(0, kPoints, {kIfcCartesianPointList}), val(1, kSelfIntersect)}};
  return create(model, spec, {points, selfIntersect});
}

VkDAIObjectId createIfcGeometricCurveSet(VkDAI::Model* model, const VkArray<VkDAIObjectId>& elements) {
  // The elements go through a plain value row, so this table sets neither a kind nor a least count
  // for them.
  static const EntitySpec spec{kIfcGeometricCurveSet, {val(0, kElements)}};
  return create(model, spec, {elements});
}

VkDAIObjectId createIfcGeometricSet(VkDAI::Model* model, const VkArray<VkDAIObjectId>& elements) {
  // Differs from the curve set only in the entity written; the caller picks this one when the
  // elements are not all points and curves.
  static const EntitySpec spec{kIfcGeometricSet, {val(0, kElements)}};
  return create(model, spec, {elements});
}

VkDAIObjectId createIfcPlanarExtent(VkDAI::Model* model, double sizeInX, double sizeInY) {
  // The result can serve as the extent that createIfcTextLiteralWithExtent requires.
  static const EntitySpec spec{kIfcPlanarExtent, {val(0, kSizeInX), val(1, kSizeInY)}};
  return create(model, spec, {sizeInX, sizeInY});
}

}  // namespace WQ_IFCEXPORT
