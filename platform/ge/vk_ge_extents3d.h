#pragma once
// An axis-aligned box given by its minimum and maximum corner. A new box is
// invalid (minimum 1e20, maximum -1e20 on every axis, kInvalid); it is valid
// when its maximum is not below its minimum on any axis. Adding a point or a
// box to an invalid box makes the box of just that point or box; adding an
// invalid box changes nothing. transformBy replaces a valid box by the box of
// its eight transformed corners and leaves an invalid box invalid.

#include "ge/vk_ge_matrix3d.h"
#include "ge/vk_ge_point3d.h"
#include "kernel/vk_array.h"

class VkGeExtents3d {
 public:
  static const VkGeExtents3d kInvalid;

  VkGeExtents3d();
  // The box with these corners, as given.
  VkGeExtents3d(const VkGePoint3d& minPoint, const VkGePoint3d& maxPoint);

  const VkGePoint3d& minPoint() const { return m_min; }
  const VkGePoint3d& maxPoint() const { return m_max; }
  void set(const VkGePoint3d& minPoint, const VkGePoint3d& maxPoint);

  bool isValidExtents() const;
  VkGeExtents3d& addPoint(const VkGePoint3d& point);
  VkGeExtents3d& addPoints(const VkArray<VkGePoint3d>& points);
  VkGeExtents3d& addExt(const VkGeExtents3d& other);
  VkGeExtents3d& transformBy(const VkGeMatrix3d& m);
  // Grows a valid box by distance on every side.
  VkGeExtents3d& expandBy(double distance);

  // True when the point lies inside or within equalPoint of the box.
  bool contains(const VkGePoint3d& point, const VkGeTol& tol = VkGeContext::gTol) const;
  // Both corners equal within equalPoint (two invalid boxes compare as their corners do).
  bool isEqualTo(const VkGeExtents3d& other, const VkGeTol& tol = VkGeContext::gTol) const;

 private:
  VkGePoint3d m_min;
  VkGePoint3d m_max;
};
