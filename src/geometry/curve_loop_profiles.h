#pragma once
// IFC profile definitions of planar closed curve loops lying in a plane: a
// rectangle, a circle or two concentric circles as parameterized profiles,
// anything else as an arbitrary closed profile (with voids) of 2D
// polylines. Profiles have ProfileType "AREA" and are written in the plane's
// coordinates in export length units. Loops come outer loop first, then its
// holes; the operations may reverse them in place.

#include "dai/vk_dai_model.h"
#include "ge/vk_ge_matrix3d.h"
#include "geometry/extrusion_profile_data.h"

namespace WQ_IFCEXPORT {

// The profile plane of the loops (the plane of the first loop whose first
// curve is bounded, else the frame of a whole circle), turning each bounded
// loop counter-clockwise about direction. False for no loops, a loop without
// curves, or an unbounded first curve that is no arc.
bool computeLoopsPlaneMatrix(const CurveLoopArray& loops, const VkGeVector3d& direction,
                             VkGeMatrix3d& matrix);
// Whether the closed loop must be reversed to run counter-clockwise about
// direction; false for no loop, an open loop or a whole circle.
bool loopNeedsFlip(const VkHvCurveLoop* loop, const VkGeVector3d& direction);

// The profile of the loops in the plane of matrix, the loops carried into it
// along direction; null when none could be made. Outlines are closed 2D
// polylines, also in the IFC4 Reference View (where a single loop gives an
// arbitrary profile, never a rectangle or circle).
VkDAIObjectId buildProfileFromCurveLoops(VkDAI::Model* model, const VkString& name,
                                         const CurveLoopArray& loops, const VkGeMatrix3d& matrix,
                                         const VkGeVector3d& direction);
// An IfcRectangleProfileDef of a rectangular loop of four curves: sizes along
// the sides at its fourth vertex, placed at its centre; null otherwise.
VkDAIObjectId buildRectangleProfile(VkDAI::Model* model, const VkString& name, const VkHvCurveLoop& loop,
                                    const VkGeMatrix3d& matrix, const VkGeVector3d& direction);
// An IfcCircleProfileDef of one circle, an IfcCircleHollowProfileDef of two
// concentric circles (outer first) in the plane; null otherwise. A hollow
// circle whose first loop is the smaller throws VkError(eNegativeValue).
VkDAIObjectId buildCircleProfile(VkDAI::Model* model, const VkString& name, const CurveLoopArray& loops,
                                 const VkGeMatrix3d& matrix, const VkGeVector3d& direction);
VkDAIObjectId buildCircleProfileFromLoop(VkDAI::Model* model, const VkString& name, const VkHvCurveLoop& loop,
                                         const VkGeMatrix3d& matrix, const VkGeVector3d& direction);
// Whether every curve of the loop is an arc about one centre (at least one
// arc); the centre and radius of the first.
bool getLoopCircle(const VkHvCurveLoop& loop, VkGePoint3d& centre, double& radius);

// The first loop's length; 0 for none or an open first loop (internal units).
double getOuterLoopPerimeter(const CurveLoopArray& loops);
// The summed lengths of the loops after the first; 0 for fewer than two or
// when one of them is open (internal units).
double getInnerLoopsPerimeter(const CurveLoopArray& loops);

}  // namespace WQ_IFCEXPORT
