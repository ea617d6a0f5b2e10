#pragma once
// A polyline (kind 31) through its vertices: parameter i is vertex i and the
// curve is straight between neighbours, over [0, n - 1].

#include "ge/vk_ge_curve3d.h"

class VkGePolyline3d : public VkGeCurve3d {
 public:
  VkGePolyline3d() = default;
  // Needs at least two vertices (VkError(eInvalidInput) otherwise).
  explicit VkGePolyline3d(const VkArray<VkGePoint3d>& vertices);

  const VkArray<VkGePoint3d>& vertices() const { return m_vertices; }
  int numVertices() const { return static_cast<int>(m_vertices.size()); }

  VkGe::EntityId type() const override { return VkGe::kPolyline3d; }
  VkGePolyline3d* copy() const override;
  bool isEqualTo(const VkGeEntity3d& other, const VkGeTol& tol = VkGeContext::gTol) const override;
  VkGePolyline3d& transformBy(const VkGeMatrix3d& m) override;
  VkGeInterval getInterval() const override;
  VkGePoint3d evalPoint(double param) const override;
  VkGePoint3d evalPoint(double param, int numDeriv, VkArray<VkGeVector3d>& derivatives) const override;
  double paramOf(const VkGePoint3d& point, const VkGeTol& tol = VkGeContext::gTol) const override;
  double length(double fromParam, double toParam, double tol = VkGeContext::gTol.equalPoint()) const override;
  using VkGeCurve3d::length;
  VkGePolyline3d& reverseParam() override;
  VkGeExtents3d getExtents() const override;

 protected:
  void sampleParams(double from, double to, double approxEps, VkArray<double>& params) const override;

 private:
  VkArray<VkGePoint3d> m_vertices;
};
