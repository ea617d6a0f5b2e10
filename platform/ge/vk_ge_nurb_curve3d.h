#pragma once
// A non-uniform rational B-spline curve (kind 33) of the given degree over its
// control points, optional weights (all 1 when empty) and knot vector
// (numControlPoints + degree + 1 non-decreasing knots). The interval is
// [knot[degree], knot[numControlPoints]].

#include "ge/vk_ge_curve3d.h"

class VkGeNurbCurve3d : public VkGeCurve3d {
 public:
  VkGeNurbCurve3d() = default;
  // Throws VkError(eInvalidInput) naming what does not fit together.
  VkGeNurbCurve3d(int degree, const VkArray<double>& knots, const VkArray<VkGePoint3d>& controlPoints,
                  const VkArray<double>& weights = VkArray<double>());

  int degree() const { return m_degree; }
  const VkArray<double>& knots() const { return m_knots; }
  const VkArray<VkGePoint3d>& controlPoints() const { return m_controlPoints; }
  const VkArray<double>& weights() const { return m_weights; }
  bool isRational() const { return !m_weights.isEmpty(); }

  VkGe::EntityId type() const override { return VkGe::kNurbCurve3d; }
  VkGeNurbCurve3d* copy() const override;
  bool isEqualTo(const VkGeEntity3d& other, const VkGeTol& tol = VkGeContext::gTol) const override;
  VkGeNurbCurve3d& transformBy(const VkGeMatrix3d& m) override;
  VkGeInterval getInterval() const override;
  VkGePoint3d evalPoint(double param) const override;
  VkGePoint3d evalPoint(double param, int numDeriv, VkArray<VkGeVector3d>& derivatives) const override;
  VkGeNurbCurve3d& reverseParam() override;

 private:
  int m_degree = 1;
  VkArray<double> m_knots;
  VkArray<VkGePoint3d> m_controlPoints;
  VkArray<double> m_weights;
};
