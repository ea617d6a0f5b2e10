#pragma once
// The converter of a B-rep of the B-rep library into an IfcAdvancedBrep of an
// IFC4 or IFC4X3 model: one IfcAdvancedFace per B-rep face on its surface
// (IfcPlane, IfcCylindricalSurface, IfcSphericalSurface, IfcToroidalSurface,
// and a cone as an IfcSurfaceOfRevolution of its straight meridian), bounded
// by IfcEdgeLoops of IfcOrientedEdges over IfcEdgeCurves (IfcPolyline,
// IfcCircle, IfcEllipse, IfcBSplineCurveWithKnots or its rational form)
// between shared IfcVertexPoints, all in one IfcClosedShell.
//
// The B-rep is taken through the transformation first (the matrix, then the
// scale to the file's length unit), so everything written is in the file's
// coordinates. Only a closed B-rep becomes an advanced B-rep. A conversion
// either writes the whole IfcAdvancedBrep or leaves the model as it found it.

#include "br/vk_br_brep.h"
#include "dai/vk_dai_model.h"
#include "ge/vk_ge_matrix3d.h"
#include "kernel/vk_result.h"

class Brep2IfcAdvancedBrepFiller {
 public:
  // The third argument is reserved for a conversion context; pass null.
  Brep2IfcAdvancedBrepFiller(const VkBrBrep& brep, VkDAI::Model* model, VkRxObject* reserved = nullptr);

  // The matrix that places the B-rep in the file's coordinates and the scale
  // from the B-rep's length unit to the file's, applied after it. The matrix
  // may turn, mirror and scale uniformly; the scale must be positive.
  void setTransformation(const VkGeMatrix3d& matrix, double scale);

  // Instances of the model that the conversion refers to instead of writing
  // its own: the point (0, 0, 0) and the six axis directions, in the order
  // +X, +Y, +Z, -X, -Y, -Z. A null id, or a list of another size, leaves that
  // primitive to be written as usual. These are never deleted by a failed
  // conversion.
  void setSharedPrimitives(const VkDAIObjectId& origin, const VkArray<VkDAIObjectId>& axisDirections);

  // Writes the IfcAdvancedBrep and sets id to it: eOk. Otherwise nothing is
  // written and id is left as it was: eNullObjectPointer without a model or
  // a B-rep; eNotApplicable for an open B-rep, a schema without advanced
  // B-reps, a surface or curve of a kind not written, a transformation the
  // geometry cannot follow or a scale that is not positive; the error code of
  // a value the model refuses.
  VkResult convertBrep2IfcAdvancedBrep(VkDAIObjectId& id);

 private:
  VkBrBrep m_brep;
  VkDAI::Model* m_model;
  VkGeMatrix3d m_matrix;
  double m_scale = 1.0;
  VkDAIObjectId m_origin;
  VkArray<VkDAIObjectId> m_axisDirections;
};
