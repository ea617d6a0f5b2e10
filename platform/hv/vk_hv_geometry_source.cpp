/*
 * Turns authored shapes into geometry nodes appended to a root group. Each build makes new nodes
 * and copies curves before moving or handing them over, so an item can be built again from
 * unchanged data. Most solids go through addSolid, which attaches the item's material. The sweep
 * first places its profile at the start of each path piece, then extrudes or revolves it there.
 */
#include "hv/vk_hv_geometry_source.h"

#include "ge/vk_ge_circ_arc3d.h"
#include "ge/vk_ge_linear_ent3d.h"
#include "hv/vk_hv_gbrep.h"
#include "hv/vk_hv_gcurve.h"
#include "hv/vk_hv_gpoly_mesh.h"
#include "kernel/vk_rx_object_impl.h"

VK_RX_DEFINE_MEMBERS(VkHvGeometrySource, VkRxObject);
VK_RX_DEFINE_MEMBERS(VkHvExtrusionSource, VkHvGeometrySource);
VK_RX_DEFINE_MEMBERS(VkHvRevolutionSource, VkHvGeometrySource);
VK_RX_DEFINE_MEMBERS(VkHvSweepSource, VkHvGeometrySource);
VK_RX_DEFINE_MEMBERS(VkHvMeshSource, VkHvGeometrySource);
VK_RX_DEFINE_MEMBERS(VkHvPlanarBrepSource, VkHvGeometrySource);
VK_RX_DEFINE_MEMBERS(VkHvInstanceSource, VkHvGeometrySource);
VK_RX_DEFINE_MEMBERS(VkHvCurveSource, VkHvGeometrySource);

namespace {
void addSolid(VkHvGElement& root, const VkBrBrep& brep, const VkHvObjectId& material) {
  root.addNode(VkRxObjectImpl<VkHvGeometry>::createObject(brep, material).get());
}

// The profile loops moved into the plane square to direction at origin.
VkArray<VkBrProfileLoop> placeProfile(const VkArray<VkBrProfileLoop>& profile, const VkGePoint3d& origin,
                                      const VkGeVector3d& direction) {
  const VkGeVector3d z = direction.normal();
  // The profile's y axis stays as upright as the direction lets it.
  VkGeVector3d x = VkGeVector3d::kZAxis.cross(z);
  // A vertical direction, up or down, makes the cross product zero, and normalizing it would give
  // no usable axis.
  if (x.isZeroLength()) x = VkGeVector3d::kXAxis;
  x.normalize();
  // For the direction (0, 1, 0), x is (-1, 0, 0) and y becomes (0, 0, 1), so the profile stands
  // upright.
  const VkGeVector3d y = z.cross(x);
  VkGeMatrix3d placement;
  placement.setCoordSystem(origin, x, y, z);
  VkArray<VkBrProfileLoop> placed;
  for (const VkBrProfileLoop& loop : profile) {
    VkBrProfileLoop moved;
    for (const auto& curve : loop) {
      // The source profile must stay in its own plane, because a sweep places it again for every
      // piece of the path.
      VkGeCurve3d* copy = curve->copy();
      copy->transformBy(placement);
      moved.append(VkSharedPtr<VkGeCurve3d>(copy));
    }
    placed.append(moved);
  }
  return placed;
}

// The direction a path curve starts in.
VkGeVector3d startTangent(const VkGeCurve3d& curve) {
  VkArray<VkGeVector3d> d;
  curve.evalPoint(curve.getInterval().lowerBound(), 1, d);
  // The first derivative, whose length depends on the curve's parameter; placeProfile normalizes
  // it.
  return d[0];
}
}  // namespace

void VkHvGeometrySource::addToExtents(VkGeExtents3d& box) const {
  // A temporary group receives the nodes just to be measured; a kind that knows its box more
  // cheaply overrides this.
  const auto nodes = VkRxObjectImpl<VkHvGElement>::createObject();
  build(*nodes);
  nodes->addToExtents(box, VkGeMatrix3d::kIdentity);
}

void VkHvExtrusionSource::build(VkHvGElement& root) const {
  addSolid(root, m_extrusion.build(), material());
}

void VkHvRevolutionSource::build(VkHvGElement& root) const {
  addSolid(root, vkBrMakeRevolution(m_loops, m_axisPoint, m_axisDirection, m_angle), material());
}

void VkHvSweepSource::build(VkHvGElement& root) const {
  for (const auto& curve : m_path) {
    VkGePoint3d start;
    curve->hasStartPoint(start);
    // Placed from the stored profile each time, not carried on from the previous piece, so each
    // solid starts square to its own piece.
    const VkArray<VkBrProfileLoop> placed = placeProfile(m_profile, start, startTangent(*curve));
    if (curve->type() == VkGe::kCircArc3d) {
      // Along an arc the profile turns about the arc's axis.
      const auto& arc = static_cast<const VkGeCircArc3d&>(*curve);
      // The turn is the arc's own span: from 0 to pi/2 it is a quarter turn. The type test above
      // makes the static cast valid.
      addSolid(root, vkBrMakeRevolution(placed, arc.center(), arc.normal(), arc.endAng() - arc.startAng()),
               material());
      continue;
    }
    VkGePoint3d end;
    curve->hasEndPoint(end);
    const VkGeVector3d along = end - start;
    // A line shorter than the point tolerance has no reliable direction to extrude along, so it is
    // skipped and the remaining pieces are still built.
    if (along.length() <= VkGeContext::gTol.equalPoint()) continue;
    addSolid(root, vkBrMakeExtrusion(placed, along, along.length()), material());
  }
}

void VkHvMeshSource::build(VkHvGElement& root) const {
  root.addNode(VkHvGPolyMesh::create(m_points, m_facets, material()).get());
}

void VkHvPlanarBrepSource::build(VkHvGElement& root) const {
  const auto solid =
      VkRxObjectImpl<VkHvGeometry>::createObject(vkBrMakeFromPlanarFaces(m_points, m_faces), material());
  // Faces with no entry of their own fall back to the item's material passed to the node above.
  solid->setFaceMaterials(m_faceMaterials);
  root.addNode(solid.get());
}

void VkHvInstanceSource::build(VkHvGElement& root) const {
  // The node carries the symbol and transform; the symbol's own geometry is not expanded here.
  root.addNode(VkRxObjectImpl<VkHvGInstance>::createObject(m_info).get());
}

void VkHvCurveSource::build(VkHvGElement& root) const {
  // The node takes over the raw pointer, so it gets a copy while the item keeps its shared curve.
  // Without a curve, a node holding none is still added.
  VkHvGCurvePtr node = VkHvGCurve::create(m_curve ? m_curve->copy() : nullptr);
  root.addNode(node.get());
}
