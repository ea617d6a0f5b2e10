#pragma once
// Helpers of the B-rep tests: profile loops, and a check that a solid is
// sound: loops close, edges pair up in opposite directions, face meshes cover
// the faces' areas and face outwards.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "br/vk_br_make.h"
#include "ge/vk_ge_curve3d.h"
#include "ge/vk_ge_extents3d.h"
#include "kernel/vk_error.h"

// Line segments through the points, closed back to the first.
VkBrProfileLoop polygonLoop(std::initializer_list<VkGePoint3d> points);
VkBrProfileLoop rectangleLoop(double x0, double y0, double x1, double y1, double z = 0.0);

// A line segment from a to b, and a circular arc from a through mid to b.
VkSharedPtr<VkGeCurve3d> line(const VkGePoint3d& a, const VkGePoint3d& b);
VkSharedPtr<VkGeCurve3d> arcThrough(const VkGePoint3d& a, const VkGePoint3d& mid, const VkGePoint3d& b);

// The six coordinates of a box as bits, so that 0 and -0 differ.
std::vector<std::uint64_t> bitsOf(const VkGeExtents3d& box);

// The volume of a closed B-rep; a failed measure records a test failure.
double volumeOf(const VkBrBrep& brep);

// Records a test failure for each broken rule of a sound B-rep; closed solids
// are also tested for outward faces (a ray leaving each face along its normal
// crosses the solid's surface an even number of times).
void expectSoundBrep(const VkBrBrep& brep);

// The message of the VkError that make() throws, or "" when it throws none.
template <class F>
std::string errorOf(F make) {
  try {
    make();
  } catch (const VkError& e) {
    return e.description().toUtf8();
  }
  return "";
}
