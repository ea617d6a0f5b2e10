#pragma once
// A guard that pushes at most one further coordinate system onto the
// transform stack (a nested system, or the corner of an extrusion body) and
// pops it when it ends; it ends before the placement it is nested in.

#include "dai/vk_dai_model.h"
#include "ge/vk_ge_extents3d.h"
#include "ge/vk_ge_matrix3d.h"
#include "geometry/extrusion_creation_data.h"

namespace WQ_IFCEXPORT {

class TransformScope {
 public:
  TransformScope() = default;
  ~TransformScope();
  TransformScope(const TransformScope&) = delete;
  TransformScope& operator=(const TransformScope&) = delete;

  // Pushes the system of the origin and the two axes, its Z axis X x Y
  // (the world Z when the axes give none); only the first push of a scope
  // counts.
  void pushCoordinateSystem(const VkGePoint3d& origin, const VkGeVector3d& xAxis, const VkGeVector3d& yAxis);
  void pushMatrix(const VkGeMatrix3d& matrix);

  // Moves the body's origin to the bottom corner of its box (internal units):
  // pushes the translation to the corner and returns the translation to the
  // corner in the coordinates of the element's placement (or of the parent
  // of the record's own placement). offset is what the corner was moved by;
  // without a vertical offset allowed only horizontally. The identity (and
  // nothing pushed) for no record, a record without placement, or a box that
  // is invalid or lies on the origin.
  VkGeMatrix3d pushExtrusionBoxPlacement(VkDAI::Model* model, const VkGeExtents3d& box,
                                         const ExtrusionDataPtr& extrusionData, VkGeVector3d& offset);
  // Gives the record a placement at newOrigin to match the move (its own one
  // moved there, or a new one relative to the element's); without a move, a
  // record whose placement is not its own gets a copy of it.
  void updateExtrusionPlacement(VkDAI::Model* model, const VkGeExtents3d& box,
                                const ExtrusionDataPtr& extrusionData, const VkGePoint3d& newOrigin,
                                const VkGeVector3d& offset);

 private:
  bool m_pushed = false;
};

}  // namespace WQ_IFCEXPORT
