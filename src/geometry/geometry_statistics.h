#pragma once
// Counts and sums that condense a geometry, by which an instance's geometry
// is compared with its family symbol's: an instance whose geometry matches
// its symbol's may map the type's representation.

#include <cstdint>

#include "hv/vk_hv_element.h"
#include "hv/vk_hv_gnode.h"

namespace WQ_IFCEXPORT {

struct GeometryStatistics {
  std::uint32_t curveCount = 0;
  double curveLength = 0.0;
  std::uint32_t edgeCount = 0;
  std::uint32_t faceCount = 0;
  std::uint32_t polyMeshCount = 0;
  std::uint32_t pointCount = 0;
  std::uint32_t polyLineCount = 0;
  std::uint32_t polyLinePointCount = 0;
  std::uint32_t polyCurveCount = 0;
  std::uint32_t solidCount = 0;
  double solidVolume = 0.0;
  double solidFaceArea = 0.0;
  std::uint32_t solidFaceCount = 0;
  std::uint32_t solidEdgeCount = 0;
  std::uint32_t instanceCount = 0;

  void add(const GeometryStatistics& other);
  // Every count but the instances equal, the three sums within 1e-10.
  bool equals(const GeometryStatistics& other) const;
  // At least one instance and nothing else that counts.
  bool isInstancesOnly() const;
};

// The statistics of a geometry group and the groups in it (by exact node
// class; filter groups and what they hold count for nothing, instances are
// not entered). All zero for null or a node that is no VkHvGElement.
GeometryStatistics computeGeometryStatistics(const VkSmartPtr<VkHvGNode>& geometry);

// Whether the family instance's geometry differs from its family symbol's.
// False when it has no symbol or shows its symbol through one instance and
// nothing else; true when it shows other instances alone. A symbol that cannot
// be opened throws VkError_WithId, one of another class
// VkError_NotThatKindOfClass.
bool isGeometryDifferentFromType(const VkHvElement& instance);
// The same, with the instance's geometry under the run's geometry options
// at hand (the dispatcher has built it), so that it is not built again.
bool isGeometryDifferentFromType(const VkHvElement& instance, const VkSmartPtr<VkHvGNode>& geometry);

}  // namespace WQ_IFCEXPORT
