#pragma once
// The parameters of one extrusion search in a solid: the direction to try
// first (none when zero), the axis mask of the element's extrusion record,
// and how many export length units one internal length unit makes.

#include <cstdint>

#include "ge/vk_ge_vector3d.h"

namespace WQ_IFCEXPORT {

class ExtrusionSearchOptions {
 public:
  ExtrusionSearchOptions(std::uint32_t possibleExtrusionAxes, const VkGeVector3d& preferredDirection,
                         double lengthScale)
      : m_preferredDirection(preferredDirection),
        m_possibleExtrusionAxes(possibleExtrusionAxes),
        m_lengthScale(lengthScale) {}

  const VkGeVector3d& getPreferredDirection() const { return m_preferredDirection; }
  std::uint32_t getPossibleExtrusionAxes() const { return m_possibleExtrusionAxes; }
  double getLengthScale() const { return m_lengthScale; }

 private:
  VkGeVector3d m_preferredDirection;
  std::uint32_t m_possibleExtrusionAxes;
  double m_lengthScale;
};

}  // namespace WQ_IFCEXPORT
