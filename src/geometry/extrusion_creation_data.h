#pragma once
// The record of one element's extrusion, shared by its exporter, the body
// builder, the placement code and the quantity calculators: what the
// exporter allows (the axes the search may try, a vertical offset of the
// body), the element's local placement, and what the body builder measured
// (values in export units), and the cut loops of the element's openings.
// Always made by makeExtrusionCreationData and passed by shared pointer.

#include <cstdint>
#include <memory>

#include "dai/vk_dai_object_id.h"
#include "ge/vk_ge_vector3d.h"
#include "geometry/extrusion_profile_data.h"

namespace WQ_IFCEXPORT {

class IFCExtrusionCreationData {
 public:
  double getScaledHeight() const { return m_scaledHeight; }
  void setScaledHeight(double value) { m_scaledHeight = value; }
  double getScaledLength() const { return m_scaledLength; }
  void setScaledLength(double value) { m_scaledLength = value; }
  double getSlope() const { return m_slope; }
  void setSlope(double value) { m_slope = value; }
  double getScaledWidth() const { return m_scaledWidth; }
  void setScaledWidth(double value) { m_scaledWidth = value; }
  double getScaledInnerPerimeter() const { return m_scaledInnerPerimeter; }
  void setScaledInnerPerimeter(double value) { m_scaledInnerPerimeter = value; }
  double getScaledOuterPerimeter() const { return m_scaledOuterPerimeter; }
  void setScaledOuterPerimeter(double value) { m_scaledOuterPerimeter = value; }
  double getScaledArea() const { return m_scaledArea; }
  void setScaledArea(double value) { m_scaledArea = value; }

  // Whether the placement code may lower the body's origin to the bottom of
  // its box (stairs and ramps may not).
  bool allowsVerticalOffset() const { return m_allowsVerticalOffset; }
  void setAllowVerticalOffset(bool allow) { m_allowsVerticalOffset = allow; }
  // The element's local placement; setting it makes it the record's own.
  bool hasLocalPlacement() const { return m_hasLocalPlacement; }
  void setHasLocalPlacement(bool has) { m_hasLocalPlacement = has; }
  const VkDAIObjectId& getLocalPlacement() const { return m_localPlacement; }
  void setLocalPlacement(const VkDAIObjectId& placement) {
    m_localPlacement = placement;
    m_hasLocalPlacement = true;
  }
  bool getForceNewPlacement() const { return m_forceNewPlacement; }
  void setForceNewPlacement(bool force) { m_forceNewPlacement = force; }

  // The axes the extrusion search may try (X 1, Y 2, Z 4).
  std::uint32_t getPossibleExtrusionAxes() const { return m_possibleExtrusionAxes; }
  void setPossibleExtrusionAxes(std::uint32_t axes) { m_possibleExtrusionAxes = axes; }
  bool hasPreferredDirection() const { return m_hasPreferredDirection; }
  const VkGeVector3d& getPreferredDirection() const { return m_preferredDirection; }
  void setPreferredDirection(const VkGeVector3d& direction) {
    m_preferredDirection = direction;
    m_hasPreferredDirection = true;
  }
  const VkGeVector3d& getExtrusionDirection() const { return m_extrusionDirection; }
  void setExtrusionDirection(const VkGeVector3d& direction) { m_extrusionDirection = direction; }

  // One record per opening of the element, in the order they were added.
  void addOpening(const ExtrusionProfileData& opening) { m_openings.append(opening); }
  const VkArray<ExtrusionProfileData>& getOpenings() const { return m_openings; }
  void clearOpenings() { m_openings.clear(); }

 private:
  double m_scaledHeight = 0.0;
  double m_scaledLength = 0.0;
  double m_slope = 0.0;
  double m_scaledWidth = 0.0;
  double m_scaledInnerPerimeter = 0.0;
  double m_scaledOuterPerimeter = 0.0;
  bool m_allowsVerticalOffset = true;
  bool m_hasLocalPlacement = false;
  std::uint32_t m_possibleExtrusionAxes = 0;
  bool m_hasPreferredDirection = false;
  VkGeVector3d m_preferredDirection;
  VkGeVector3d m_extrusionDirection;
  double m_scaledArea = 0.0;
  bool m_forceNewPlacement = false;
  VkDAIObjectId m_localPlacement;
  VkArray<ExtrusionProfileData> m_openings;
};

using ExtrusionDataPtr = std::shared_ptr<IFCExtrusionCreationData>;

inline ExtrusionDataPtr makeExtrusionCreationData() {
  return std::make_shared<IFCExtrusionCreationData>();
}

}  // namespace WQ_IFCEXPORT
