#pragma once
// The shared, immutable storage of one B-rep: vertex, edge, loop-edge, loop
// and face records addressed by index. VkBrBrep and the topology handles
// (vk_br_topology.h) read it; only VkBrBrepBuilder and VkBrBrep::transformedBy
// fill one, and nothing changes it afterwards. A solid is reference counted:
// every VkBrBrep of it keeps it alive, and the handles borrow it from them.
//
// Invariants the builder guarantees: the loops of a face are consecutive
// (outer loop first) and their loop edges are consecutive in loop order; an
// edge has one use (a border of an open shell) or two uses run in opposite
// directions; each loop is closed (every use ends where the next starts).

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "ge/vk_ge_curve3d.h"
#include "ge/vk_ge_extents3d.h"
#include "ge/vk_ge_surface.h"
#include "kernel/vk_result.h"
#include "kernel/vk_rx_object.h"

struct VkBrVertexRec {
  VkGePoint3d point;
};

struct VkBrEdgeRec {
  std::int32_t start;
  std::int32_t end;
  // The loop edges that use it; -1 when absent.
  std::int32_t uses[2];
  // Runs from start to end; null for a straight edge.
  std::unique_ptr<VkGeCurve3d> curve;
};

struct VkBrLoopEdgeRec {
  std::int32_t edge;
  std::int32_t loop;
  // The loop runs against the edge's own direction.
  bool reversed;
};

struct VkBrLoopRec {
  std::int32_t face;
  std::int32_t firstEdge;
  std::int32_t numEdges;
};

struct VkBrFaceRec {
  std::unique_ptr<VkGeSurface> surface;
  std::int32_t firstLoop;
  std::int32_t numLoops;
  // The face's outward normal is the opposite of the surface normal.
  bool reversed;
};

class VkBrSolid : public VkRxObject {
  VK_RX_DECLARE_MEMBERS(VkBrSolid);

 public:
  std::vector<VkBrVertexRec> vertices;
  std::vector<VkBrEdgeRec> edges;
  std::vector<VkBrLoopEdgeRec> loopEdges;
  std::vector<VkBrLoopRec> loops;
  std::vector<VkBrFaceRec> faces;

  // The box of the faces, worked out by VkBrBrep::getExtents on its first
  // call: the records never change once built, so neither does the box.
  mutable std::optional<VkGeExtents3d> extents;
  // The outcome of VkBrBrep::getVolume on its first call, kept the same way:
  // the exporter asks for the volume of a wall's solid more than once.
  struct Volume {
    VkResult result;
    double value;
  };
  mutable std::optional<Volume> volume;
  // The signed boundary area of each plane face, NaN until first measured:
  // the volume, the surface area and the quantities of one solid each ask
  // for the same faces' areas.
  mutable std::vector<double> planeAreas;
};
