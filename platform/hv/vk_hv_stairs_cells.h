#pragma once
// The cells of stair elements. A run carries one run cell whose class tells
// its kind (straight, winder, sketched, spiral) and whose base lines trace
// its walking path in plan. A stair that keeps its runs, landings and
// supports in a group helper cell lists them there instead of on itself. A
// member of a multistory stair carries a membership cell naming the group
// and a data cell naming the levels the group repeats the stair on.

#include <map>

#include "hv/vk_hv_cell_list.h"
#include "hv/vk_hv_gcurve.h"
#include "hv/vk_hv_object_id.h"

class VkHvStairsCommonRunCell : public VkHvCell {
  VK_RX_DECLARE_MEMBERS(VkHvStairsCommonRunCell);

 public:
  // The run's base lines in walking order (lines and arcs, feet).
  const VkArray<VkHvGCurvePtr>& getBaseLines() const { return m_baseLines; }
  void addBaseLine(const VkHvGCurvePtr& line) { m_baseLines.append(line); }

 private:
  VkArray<VkHvGCurvePtr> m_baseLines;
};

#define VK_HV_DECLARE_RUN_CELL_CLASS(Name)      \
  class Name : public VkHvStairsCommonRunCell { \
    VK_RX_DECLARE_MEMBERS(Name);                \
  }

VK_HV_DECLARE_RUN_CELL_CLASS(VkHvStairsStraightRunCell);
VK_HV_DECLARE_RUN_CELL_CLASS(VkHvStairsWinderRunCell);
VK_HV_DECLARE_RUN_CELL_CLASS(VkHvStairsSketchedRunCell);
VK_HV_DECLARE_RUN_CELL_CLASS(VkHvStairsSpiralRunCell);

class VkHvStairsElementGroupHelper : public VkHvCell {
  VK_RX_DECLARE_MEMBERS(VkHvStairsElementGroupHelper);

 public:
  const VkArray<VkHvObjectId>& getRunAndLandings() const { return m_runsAndLandings; }
  const VkArray<VkHvObjectId>& getSupports() const { return m_supports; }
  void addRunOrLanding(const VkHvObjectId& id) { m_runsAndLandings.append(id); }
  void addSupport(const VkHvObjectId& id) { m_supports.append(id); }

 private:
  VkArray<VkHvObjectId> m_runsAndLandings;
  VkArray<VkHvObjectId> m_supports;
};

class VkHvGroupMembership : public VkHvCell {
  VK_RX_DECLARE_MEMBERS(VkHvGroupMembership);

 public:
  explicit VkHvGroupMembership(const VkHvObjectId& group = VkHvObjectId()) : m_group(group) {}
  const VkHvObjectId& getGroupId() const { return m_group; }

 private:
  VkHvObjectId m_group;
};

class VkHvMultistoryStairsMembership : public VkHvGroupMembership {
  VK_RX_DECLARE_MEMBERS(VkHvMultistoryStairsMembership);

 public:
  using VkHvGroupMembership::VkHvGroupMembership;
};

class VkHvMultistoryStairsDataCell : public VkHvCell {
  VK_RX_DECLARE_MEMBERS(VkHvMultistoryStairsDataCell);

 public:
  // The levels the stair stands on, each with its position in the group's
  // level list; ordered by level id, not by elevation.
  const std::map<VkHvObjectId, int>& getLevelIdIndexPairSet() const { return m_levels; }
  void addLevel(const VkHvObjectId& level, int index) { m_levels.emplace(level, index); }

 private:
  std::map<VkHvObjectId, int> m_levels;
};
