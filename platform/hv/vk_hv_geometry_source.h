#pragma once
// Geometry as authors give it: an extrusion of profile loops along a
// direction, a revolution of them about an axis, a sweep of a profile along a path, a mesh, a solid of planar
// faces, an instance of a symbol, a curve. An element keeps these items and
// builds fresh geometry nodes from them on each geometry request; solids are
// built by the B-rep library, which throws VkError(eInvalidInput) for a shape
// it cannot build (an extrusion is checked when its item is made, and built
// without checking again). Coordinates are internal (feet) in the element's frame
// (the symbol's frame for a symbol's items).

#include "br/vk_br_extrusion.h"
#include "br/vk_br_make.h"
#include "ge/vk_ge_matrix3d.h"
#include "hv/vk_hv_gnode.h"
#include "kernel/vk_array.h"

class VkHvGeometrySource : public VkRxObject {
  VK_RX_DECLARE_MEMBERS(VkHvGeometrySource);

 public:
  // Appends the item's nodes to the root group.
  virtual void build(VkHvGElement& root) const = 0;
  // Adds the box of the nodes build() appends, each as its addToExtents adds
  // it without a placement; builds them unless the item knows the box without.
  virtual void addToExtents(VkGeExtents3d& box) const;
  // The material the item's faces are drawn with; null for none.
  const VkHvObjectId& material() const { return m_material; }
  void setMaterial(const VkHvObjectId& material) { m_material = material; }
  // The sub-category the item is drawn with; null: the element's category.
  const VkHvObjectId& subcategory() const { return m_subcategory; }
  void setSubcategory(const VkHvObjectId& category) { m_subcategory = category; }
  // Whether the item is drawn at a detail level (VkHv::DetailLevel); an item
  // restricted to none is drawn at every level.
  bool isShownAt(int detailLevel) const {
    return m_detailLevels == 0 || (m_detailLevels & (1u << detailLevel)) != 0;
  }
  void showAt(int detailLevel) { m_detailLevels |= 1u << detailLevel; }
  // Symbolic items (a door's swing) are drawn only in plan views.
  bool isPlanViewOnly() const { return m_planViewOnly; }
  void setPlanViewOnly(bool planOnly) { m_planViewOnly = planOnly; }
  // A void item cuts the hosts of its element and is not shown.
  bool isVoid() const { return m_void; }
  void setVoid(bool isVoid) { m_void = isVoid; }

 private:
  VkHvObjectId m_material;
  VkHvObjectId m_subcategory;
  unsigned m_detailLevels = 0;
  bool m_planViewOnly = false;
  bool m_void = false;
};
using VkHvGeometrySourcePtr = VkSmartPtr<VkHvGeometrySource>;

// Profile loops (outer first, then holes) moved along a direction by a depth.
class VkHvExtrusionSource : public VkHvGeometrySource {
  VK_RX_DECLARE_MEMBERS(VkHvExtrusionSource);

 public:
  explicit VkHvExtrusionSource(VkBrExtrusion extrusion) : m_extrusion(std::move(extrusion)) {}
  void build(VkHvGElement& root) const override;
  void addToExtents(VkGeExtents3d& box) const override { box.addExt(m_extrusion.getExtents()); }

 private:
  VkBrExtrusion m_extrusion;
};

// Profile loops turned about an axis in their plane by an angle (radians).
class VkHvRevolutionSource : public VkHvGeometrySource {
  VK_RX_DECLARE_MEMBERS(VkHvRevolutionSource);

 public:
  VkHvRevolutionSource(VkArray<VkBrProfileLoop> loops, const VkGePoint3d& axisPoint,
                       const VkGeVector3d& axisDirection, double angle)
      : m_loops(std::move(loops)), m_axisPoint(axisPoint), m_axisDirection(axisDirection), m_angle(angle) {}
  void build(VkHvGElement& root) const override;

 private:
  VkArray<VkBrProfileLoop> m_loops;
  VkGePoint3d m_axisPoint;
  VkGeVector3d m_axisDirection;
  double m_angle;
};

// A profile carried along a path of lines and arcs. The profile is given in
// the plane square to the path's start, its (0, 0) on the path; each piece
// of the path becomes one solid: moved along a line, turned about the axis
// of an arc.
class VkHvSweepSource : public VkHvGeometrySource {
  VK_RX_DECLARE_MEMBERS(VkHvSweepSource);

 public:
  // profile: loops of 2D points (x, y, 0) in the profile plane; path: curves end to end.
  VkHvSweepSource(VkArray<VkBrProfileLoop> profile, VkArray<VkSharedPtr<VkGeCurve3d>> path)
      : m_profile(std::move(profile)), m_path(std::move(path)) {}
  void build(VkHvGElement& root) const override;
  const VkArray<VkSharedPtr<VkGeCurve3d>>& path() const { return m_path; }

 private:
  VkArray<VkBrProfileLoop> m_profile;
  VkArray<VkSharedPtr<VkGeCurve3d>> m_path;
};

// A poly mesh of points and facets.
class VkHvMeshSource : public VkHvGeometrySource {
  VK_RX_DECLARE_MEMBERS(VkHvMeshSource);

 public:
  VkHvMeshSource(VkArray<VkGePoint3d> points, VkArray<VkArray<std::int32_t>> facets)
      : m_points(std::move(points)), m_facets(std::move(facets)) {}
  void build(VkHvGElement& root) const override;

 private:
  VkArray<VkGePoint3d> m_points;
  VkArray<VkArray<std::int32_t>> m_facets;
};

// A solid (or shell) of planar faces given as loops of point indices.
class VkHvPlanarBrepSource : public VkHvGeometrySource {
  VK_RX_DECLARE_MEMBERS(VkHvPlanarBrepSource);

 public:
  VkHvPlanarBrepSource(VkArray<VkGePoint3d> points, VkArray<VkArray<VkArray<std::int32_t>>> faces)
      : m_points(std::move(points)), m_faces(std::move(faces)) {}
  // The materials of the faces in face order; a null entry (or a face past
  // the list) is drawn in the item's material.
  void setFaceMaterials(VkArray<VkHvObjectId> materials) { m_faceMaterials = std::move(materials); }
  void build(VkHvGElement& root) const override;

 private:
  VkArray<VkGePoint3d> m_points;
  VkArray<VkArray<VkArray<std::int32_t>>> m_faces;
  VkArray<VkHvObjectId> m_faceMaterials;
};

// The geometry of a symbol, placed by a transform.
class VkHvInstanceSource : public VkHvGeometrySource {
  VK_RX_DECLARE_MEMBERS(VkHvInstanceSource);

 public:
  VkHvInstanceSource(const VkHvObjectId& symbol, const VkGeMatrix3d& transform) : m_info(symbol, transform) {}
  void build(VkHvGElement& root) const override;
  const VkHvInstInfoBase& info() const { return m_info; }

 private:
  VkHvInstInfoBase m_info;
};

// One curve (a model line, an axis).
class VkHvCurveSource : public VkHvGeometrySource {
  VK_RX_DECLARE_MEMBERS(VkHvCurveSource);

 public:
  explicit VkHvCurveSource(VkSharedPtr<VkGeCurve3d> curve) : m_curve(std::move(curve)) {}
  void build(VkHvGElement& root) const override;
  const VkSharedPtr<VkGeCurve3d>& curve() const { return m_curve; }

 private:
  VkSharedPtr<VkGeCurve3d> m_curve;
};
