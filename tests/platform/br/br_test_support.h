#pragma once
// Helpers of the B-rep tests: profile loops, and a check that a solid is
// sound: loops close, edges pair up in opposite directions, face meshes cover
// the faces' areas and face outwards.

#include <initializer_list>
#include <string>

#include "br/vk_br_make.h"
#include "kernel/vk_error.h"

// Line segments through the points, closed back to the first.
VkBrProfileLoop polygonLoop(std::initializer_list<VkGePoint3d> points);
VkBrProfileLoop rectangleLoop(double x0, double y0, double x1, double y1, double z = 0.0);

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
