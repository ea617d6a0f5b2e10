#pragma once
// The sketch of a host, a cell of its cell list asked for by class
// (VkHvElement::getUniqueCell): VkHvElementExtrusionHelper holds the profile the host is extruded
// from (a wall's elevation with the loops of its openings, a floor's or
// roof's outline with its holes), as curve loops in model coordinates, and
// whether that sketch is complete (closed loops that make a valid profile).

#include "hv/vk_hv_cell_list.h"
#include "hv/vk_hv_spatial.h"
#include "kernel/vk_array.h"
#include "kernel/vk_rx_object.h"

class VkHvExtrusionHelper : public VkHvCell {
  VK_RX_DECLARE_MEMBERS(VkHvExtrusionHelper);

 public:
  bool getIsComplete() const { return m_complete; }
  void setIsComplete(bool complete) { m_complete = complete; }

 private:
  bool m_complete = true;
};

class VkHvElementExtrusionHelper : public VkHvExtrusionHelper {
  VK_RX_DECLARE_MEMBERS(VkHvElementExtrusionHelper);

 public:
  // The sketch's loops, the outer one first.
  const VkArray<VkSmartPtr<VkHvCurveLoop>>& getCurveLoops() const { return m_loops; }
  void addCurveLoop(const VkSmartPtr<VkHvCurveLoop>& loop) { m_loops.append(loop); }

 private:
  VkArray<VkSmartPtr<VkHvCurveLoop>> m_loops;
};
