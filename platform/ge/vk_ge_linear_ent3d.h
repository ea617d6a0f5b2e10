#pragma once
// Straight curves. VkGeLinearEnt3d is their common kind (21); direction() is
// the unit direction. VkGeLine3d (19) is the unbounded line C(t) = point +
// t * direction. VkGeLineSeg3d (23) runs from startPoint to endPoint with
// C(t) = start + t (end - start) over [0, 1].

#include "ge/vk_ge_curve3d.h"

class VkGeLinearEnt3d : public VkGeCurve3d {
 public:
  bool isKindOf(VkGe::EntityId kind) const override;
  VkGeLinearEnt3d* copy() const override = 0;
  virtual VkGeVector3d direction() const = 0;
  // A point of the line (the start of a segment).
  virtual VkGePoint3d pointOnLine() const = 0;
};

class VkGeLine3d : public VkGeLinearEnt3d {
 public:
  VkGeLine3d();
  // The line through point along direction (made unit; must not be zero).
  VkGeLine3d(const VkGePoint3d& point, const VkGeVector3d& direction);

  VkGe::EntityId type() const override { return VkGe::kLine3d; }
  VkGeLine3d* copy() const override;
  bool isEqualTo(const VkGeEntity3d& other, const VkGeTol& tol = VkGeContext::gTol) const override;
  VkGeLine3d& transformBy(const VkGeMatrix3d& m) override;
  VkGeInterval getInterval() const override;
  VkGePoint3d evalPoint(double param) const override;
  VkGePoint3d evalPoint(double param, int numDeriv, VkArray<VkGeVector3d>& derivatives) const override;
  double paramOf(const VkGePoint3d& point, const VkGeTol& tol = VkGeContext::gTol) const override;
  double length(double fromParam, double toParam, double tol = VkGeContext::gTol.equalPoint()) const override;
  using VkGeCurve3d::length;
  VkGeLine3d& reverseParam() override;
  VkGeVector3d direction() const override { return m_direction; }
  VkGePoint3d pointOnLine() const override { return m_point; }

 private:
  VkGePoint3d m_point;
  VkGeVector3d m_direction{1.0, 0.0, 0.0};
};

class VkGeLineSeg3d : public VkGeLinearEnt3d {
 public:
  VkGeLineSeg3d() = default;
  VkGeLineSeg3d(const VkGePoint3d& start, const VkGePoint3d& end) : m_start(start), m_end(end) {}

  void set(const VkGePoint3d& start, const VkGePoint3d& end);
  VkGePoint3d startPoint() const { return m_start; }
  VkGePoint3d endPoint() const { return m_end; }
  VkGePoint3d midPoint() const;

  VkGe::EntityId type() const override { return VkGe::kLineSeg3d; }
  VkGeLineSeg3d* copy() const override;
  bool isEqualTo(const VkGeEntity3d& other, const VkGeTol& tol = VkGeContext::gTol) const override;
  VkGeLineSeg3d& transformBy(const VkGeMatrix3d& m) override;
  VkGeInterval getInterval() const override;
  VkGePoint3d evalPoint(double param) const override;
  VkGePoint3d evalPoint(double param, int numDeriv, VkArray<VkGeVector3d>& derivatives) const override;
  bool hasStartPoint(VkGePoint3d& point) const override;
  bool hasEndPoint(VkGePoint3d& point) const override;
  double paramOf(const VkGePoint3d& point, const VkGeTol& tol = VkGeContext::gTol) const override;
  double length(double fromParam, double toParam, double tol = VkGeContext::gTol.equalPoint()) const override;
  using VkGeCurve3d::length;
  VkGeLineSeg3d& reverseParam() override;
  VkGeExtents3d getExtents() const override;
  // The unit direction from start to end (zero for a degenerate segment).
  VkGeVector3d direction() const override;
  VkGePoint3d pointOnLine() const override { return m_start; }

 protected:
  void sampleParams(double from, double to, double approxEps, VkArray<double>& params) const override;
  bool samplesEndsOnly() const override { return true; }

 private:
  VkGePoint3d m_start;
  VkGePoint3d m_end{1.0, 0.0, 0.0};
};
