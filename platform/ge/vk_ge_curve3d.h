#pragma once
// A parametric 3D curve C(t) over its interval (getInterval). Bounded curves
// have a start point at the lower and an end point at the upper end.
//
// evalPoint(t, n, derivatives) gives C(t) and fills derivatives with the first
// n derivatives C', C'', ... (n up to 3) at t. paramOf answers the parameter of
// the curve point closest to the given point. length integrates |C'| (exactly
// for lines and circular arcs; numerically within tol otherwise).
//
// Sampling: appendSamplePoints with an interval (null means the whole curve)
// and an approximation tolerance appends points from the start to the end of
// the range so that no chord deviates from the curve by more than the
// tolerance (and no step turns by more than 90 degrees); linear pieces give
// only their ends; a tolerance <= 0 uses steps of at most 10 degrees of
// turning. A curve that is not made of straight pieces gives at most
// kMaxSamplesByTolerance points so: past that its steps are even and larger
// than the tolerance asks, so that a tiny tolerance or a huge arc cannot
// make millions of points. appendSamplePoints with a count appends
// that many points at equal parameter steps over the whole curve, both ends
// included (one sample gives the start point). Both append the parameters of
// the points to params when it is given. getSamplePoints does the same on
// emptied arrays.

#include "ge/vk_ge_entity3d.h"
#include "ge/vk_ge_extents3d.h"
#include "ge/vk_ge_interval.h"
#include "kernel/vk_array.h"

class VkGeCurve3d : public VkGeEntity3d {
 public:
  static constexpr int kMaxSamplesByTolerance = 10000;

  bool isKindOf(VkGe::EntityId kind) const override;
  VkGeCurve3d* copy() const override = 0;

  virtual VkGeInterval getInterval() const = 0;
  void getInterval(VkGeInterval& interval) const { interval = getInterval(); }

  virtual VkGePoint3d evalPoint(double param) const = 0;
  virtual VkGePoint3d evalPoint(double param, int numDeriv, VkArray<VkGeVector3d>& derivatives) const = 0;
  virtual double paramOf(const VkGePoint3d& point, const VkGeTol& tol = VkGeContext::gTol) const;
  VkGePoint3d closestPointTo(const VkGePoint3d& point, const VkGeTol& tol = VkGeContext::gTol) const;
  double distanceTo(const VkGePoint3d& point, const VkGeTol& tol = VkGeContext::gTol) const;

  // Length between two parameters (in either order).
  virtual double length(double fromParam, double toParam, double tol = VkGeContext::gTol.equalPoint()) const;
  // Length of the whole (bounded) curve; 0 for an unbounded one.
  double length(double tol = VkGeContext::gTol.equalPoint()) const;

  // The ends of a bounded curve: evalPoint at the ends of its interval.
  // Virtual so that a segment answers without the general evaluation: the
  // solids' builders ask for the ends of every profile curve and edge.
  virtual bool hasStartPoint(VkGePoint3d& point) const;
  virtual bool hasEndPoint(VkGePoint3d& point) const;
  // Bounded with its start and end point equal within equalPoint.
  virtual bool isClosed(const VkGeTol& tol = VkGeContext::gTol) const;

  // Makes the curve run the other way over the same point set.
  virtual VkGeCurve3d& reverseParam() = 0;
  // The box of the bounded curve (invalid for an unbounded one).
  virtual VkGeExtents3d getExtents() const;

  void appendSamplePoints(const VkGeInterval* range, double approxEps, VkArray<VkGePoint3d>& points,
                          VkArray<double>* params = nullptr) const;
  void appendSamplePoints(int numSample, VkArray<VkGePoint3d>& points,
                          VkArray<double>* params = nullptr) const;
  void getSamplePoints(int numSample, VkArray<VkGePoint3d>& points, VkArray<double>* params = nullptr) const;

 protected:
  // The parameters of the samples of [from, to] (from < to) under approxEps;
  // the default cuts the range so that each piece turns by a bounded angle.
  virtual void sampleParams(double from, double to, double approxEps, VkArray<double>& params) const;
  // True where sampleParams gives just from and to whatever the tolerance,
  // so that sampling needs no list of parameters.
  virtual bool samplesEndsOnly() const { return false; }
};
