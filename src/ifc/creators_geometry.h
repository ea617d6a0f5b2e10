#pragma once
// Creators of the geometric primitives: points and point lists, directions
// and vectors, axis and local placements, the 3D transformation operator,
// curves and curve sets. Numbers are written as given: transforming and
// scaling them is the callers' work (snapped_geometry.h sits above the point,
// direction and placement creators). Point lists and the indexed poly curve
// exist in IFC4 and IFC4X3 only; choosing them is the callers' work.
//
// Every creator returns the id of the new instance. A required reference that
// is null throws VkError(eNullObjectPointer), one of another entity
// VkError(eWrongEntityType); the model is unchanged after any failure.

#include <span>

#include "dai/vk_dai_model.h"
#include "kernel/vk_array.h"

namespace WQ_IFCEXPORT {

// At least one coordinate (VkError(eInvalidInput)).
VkDAIObjectId createIfcCartesianPoint(VkDAI::Model* model, const VkArray<double>& coordinates);
// The same for a point of two or three coordinates, without a list made for them.
VkDAIObjectId createIfcCartesianPoint(VkDAI::Model* model, double x, double y);
VkDAIObjectId createIfcCartesianPoint(VkDAI::Model* model, double x, double y, double z);
VkDAIObjectId createIfcCartesianPointList2D(VkDAI::Model* model, const VkArray<VkArray<double>>& coordList);
VkDAIObjectId createIfcCartesianPointList3D(VkDAI::Model* model, const VkArray<VkArray<double>>& coordList);
// The same of the points' coordinates in one run, two or three a point,
// without a list made per point; a run that is no whole number of points is
// refused.
VkDAIObjectId createIfcCartesianPointList2D(VkDAI::Model* model, std::span<const double> coordinates);
VkDAIObjectId createIfcCartesianPointList3D(VkDAI::Model* model, std::span<const double> coordinates);
// Two or three ratios, as the schema requires (VkError(eInvalidInput) for none).
VkDAIObjectId createIfcDirection(VkDAI::Model* model, const VkArray<double>& directionRatios);
// The same for three ratios, without a list made for them.
VkDAIObjectId createIfcDirection(VkDAI::Model* model, double x, double y, double z);
VkDAIObjectId createIfcVector(VkDAI::Model* model, const VkDAIObjectId& orientation, double magnitude);
// Axis and refDirection may be null (the default directions).
VkDAIObjectId createIfcAxis2Placement3D(VkDAI::Model* model, const VkDAIObjectId& location,
                                        const VkDAIObjectId& axis, const VkDAIObjectId& refDirection);
VkDAIObjectId createIfcAxis2Placement2D(VkDAI::Model* model, const VkDAIObjectId& location,
                                        const VkDAIObjectId& refDirection);
// placementRelTo may be null; relativePlacement is a 2D or 3D axis placement.
VkDAIObjectId createIfcLocalPlacement(VkDAI::Model* model, const VkDAIObjectId& placementRelTo,
                                      const VkDAIObjectId& relativePlacement);
VkDAIObjectId createIfcCartesianTransformationOperator3D(VkDAI::Model* model, const VkDAIObjectId& axis1,
                                                         const VkDAIObjectId& axis2,
                                                         const VkDAIObjectId& localOrigin, double scale,
                                                         const VkDAIObjectId& axis3);
// Scale along Axis1, scale2 along Axis2, scale3 along Axis3.
VkDAIObjectId createIfcCartesianTransformationOperator3DnonUniform(
    VkDAI::Model* model, const VkDAIObjectId& axis1, const VkDAIObjectId& axis2,
    const VkDAIObjectId& localOrigin, double scale, const VkDAIObjectId& axis3, double scale2, double scale3);
VkDAIObjectId createIfcLine(VkDAI::Model* model, const VkDAIObjectId& pnt, const VkDAIObjectId& dir);
// A radius (semi-axis) not above 1e-10 throws VkError(eInvalidArgument).
VkDAIObjectId createIfcCircle(VkDAI::Model* model, const VkDAIObjectId& position, double radius);
VkDAIObjectId createIfcEllipse(VkDAI::Model* model, const VkDAIObjectId& position, double semiAxis1,
                               double semiAxis2);
// Each trim is the one trimming point given; masterRepresentation is the
// enumeration text ("CARTESIAN").
VkDAIObjectId createIfcTrimmedCurve(VkDAI::Model* model, const VkDAIObjectId& basisCurve,
                                    const VkDAIObjectId& trim1, const VkDAIObjectId& trim2,
                                    bool senseAgreement, const char* masterRepresentation);
// At least two points (VkError(eInvalidInput)); the entries are not tested.
VkDAIObjectId createIfcPolyline(VkDAI::Model* model, const VkArray<VkDAIObjectId>& points);
// Runs through all points in order (no Segments).
VkDAIObjectId createIfcIndexedPolyCurve(VkDAI::Model* model, const VkDAIObjectId& points, bool selfIntersect);
VkDAIObjectId createIfcGeometricCurveSet(VkDAI::Model* model, const VkArray<VkDAIObjectId>& elements);
VkDAIObjectId createIfcGeometricSet(VkDAI::Model* model, const VkArray<VkDAIObjectId>& elements);
VkDAIObjectId createIfcPlanarExtent(VkDAI::Model* model, double sizeInX, double sizeInY);

}  // namespace WQ_IFCEXPORT
