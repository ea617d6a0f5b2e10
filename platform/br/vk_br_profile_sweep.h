#pragma once
// The common part of extrusions and revolutions: a checked plane profile of
// line segments and circular arcs, and the solid swept by moving it.
//
// vkBrCheckedProfile copies and checks the loops (kinds of curves, finite
// coordinates, closure, one plane, enough corners, an outer loop that
// encloses an area, holes inside it) and refuses bad ones with
// VkError(eInvalidInput) naming the loop and curve. A whole circle becomes two
// half circles, so that every side face has two straight edges.
//
// vkBrOrientProfile turns the loops to run counter-clockwise (outer) and
// clockwise (holes) about the direction the solid grows to, and keeps what
// the sweep needs of the checks; vkBrSweepProfile builds the solid from it:
// the start cap (the profile), the end cap (the profile carried by the
// sweep's motion), then one side face per curve, loop by loop, in the order
// the curves were given; each profile vertex travels along the sweep's path
// to its place in the end cap. An oriented profile can be swept any number
// of times, without checking it again.

#include <memory>
#include <optional>
#include <vector>

#include "br/vk_br_make.h"
#include "ge/vk_ge_plane.h"

struct VkBrProfile {
  std::vector<std::vector<std::unique_ptr<VkGeCurve3d>>> loops;
  // Points along each loop, for the plane and sense tests.
  std::vector<std::vector<VkGePoint3d>> samples;
  // The plane of the outer loop; the loop runs counter-clockwise about its normal.
  VkGePlane plane;
  // How far points may miss one another or the plane.
  double tol = 0.0;
};

VkBrProfile vkBrCheckedProfile(const VkArray<VkBrProfileLoop>& loops);

// A checked profile turned for a sweep.
struct VkBrOrientedProfile {
  std::vector<std::vector<std::unique_ptr<VkGeCurve3d>>> loops;
  // The loops given the other way round, whose side faces still come in the given order.
  std::vector<bool> turned;
  // The first sample of the outer loop as given: where the caps' planes start.
  VkGePoint3d anchor;
};

class VkBrProfileSweep {
 public:
  virtual ~VkBrProfileSweep() = default;
  // Carries the start profile onto the end profile.
  virtual VkGeMatrix3d motion() const = 0;
  // The unit normal of the profile plane on the side the solid grows to.
  virtual VkGeVector3d up() const = 0;
  // The path of a profile vertex from start to end; null for a straight one.
  virtual std::unique_ptr<VkGeCurve3d> pathOf(const VkGePoint3d& start) const = 0;
  // The surface a profile curve sweeps.
  virtual std::unique_ptr<VkGeSurface> sideSurface(const VkGeCurve3d& curve) const = 0;
};

VkBrOrientedProfile vkBrOrientProfile(VkBrProfile profile, const VkGeVector3d& up);
// box: the solid's getExtents() when the caller knows it without the solid.
VkBrBrep vkBrSweepProfile(const VkBrOrientedProfile& profile, const VkBrProfileSweep& sweep,
                          const std::optional<VkGeExtents3d>& box = std::nullopt);

[[noreturn]] void vkBrRefuse(const VkString& text);
