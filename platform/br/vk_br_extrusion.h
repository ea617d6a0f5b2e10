#pragma once
// An extrusion checked once and built or measured as often as asked: the
// database keeps one per extrusion item, checked when the model is read, and
// builds its solid for each geometry request without checking it again.
// build() gives the solid vkBrMakeExtrusion gives for the same input (see
// vk_br_make.h for the shape and the checks).

#include "br/vk_br_profile_sweep.h"

class VkBrExtrusion {
 public:
  // Throws what vkBrMakeExtrusion throws for a bad input.
  VkBrExtrusion(const VkArray<VkBrProfileLoop>& loops, const VkGeVector3d& direction, double depth);

  VkBrBrep build() const;
  // build().getExtents(), bit for bit; without building the solid unless
  // the profile has a spline (whose side face may bulge past its edges).
  VkGeExtents3d getExtents() const;

 private:
  // getExtents() from the caps alone; none for a profile with a spline.
  std::optional<VkGeExtents3d> capsExtents() const;

  VkBrOrientedProfile m_profile;
  VkGeVector3d m_offset;
  VkGeVector3d m_up;
};
