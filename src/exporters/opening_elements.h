#pragma once
// The IfcOpeningElement of one door or window cut in its host, with its
// IfcRelVoidsElement: from a cut profile (placed in the host's frame,
// centred on a straight wall or lengthened for a curved one, extruded
// through it) or from a cutting solid.

#include <memory>

#include "dai/vk_dai_guid.h"
#include "dai/vk_dai_model.h"
#include "geometry/placed_geometry_node.h"
#include "hv/vk_hv_spatial.h"

namespace WQ_IFCEXPORT {

// The opening with the height and width of its cut, internal length units
// (-1 when unknown).
class OpeningResult {
 public:
  OpeningResult() = default;
  OpeningResult(const VkDAIObjectId& opening, double height, double width)
      : m_opening(opening), m_height(height), m_width(width) {}
  const VkDAIObjectId& getOpening() const { return m_opening; }
  double getHeight() const { return m_height; }
  double getWidth() const { return m_width; }

 private:
  VkDAIObjectId m_opening;
  double m_height = -1.0;
  double m_width = -1.0;
};

// Only the first loop is used; depth in internal length units. None when the
// host is no wall with a location curve, a straight wall's profile has no
// plane, or no body can be built.
std::unique_ptr<OpeningResult> createProfileOpening(VkDAI::Model& model, const VkDAIObjectId& host,
                                                    const VkHvObjectId& hostId, const VkHvObjectId& cuttingId,
                                                    const VkDAI::CompressedGUID& guid,
                                                    const VkArray<VkSmartPtr<VkHvCurveLoop>>& loops,
                                                    const VkGeVector3d& direction, double depth,
                                                    bool onPositiveSide, bool isRecess);
// hostDepth in export length units.
std::unique_ptr<OpeningResult> createSolidOpening(VkDAI::Model& model, const VkDAIObjectId& host,
                                                  const VkHvObjectId& hostId, const VkHvObjectId& cuttingId,
                                                  const VkDAI::CompressedGUID& guid, const PlacedSolid& solid,
                                                  double hostDepth, bool isRecess);

// A copy of the loop moved by the matrix.
VkSmartPtr<VkHvCurveLoop> transformedCurveLoop(const VkHvCurveLoop& loop, const VkGeMatrix3d& matrix);
// The box of the loop in the frame (when given), as the axis-aligned box of
// that box in the loop's own coordinates.
VkGeExtents3d getCurveLoopExtents(const VkHvCurveLoop& loop, const VkGeMatrix3d* frame);

}  // namespace WQ_IFCEXPORT
