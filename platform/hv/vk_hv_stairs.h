#pragma once
// Stairs, ramps and railings. A component stair (VkHvStairsElement) is made
// of runs, landings and supports and carries its riser and tread figures; a
// stair or ramp sketched as one element (VkHvStairs) tells whether railings
// were made for it; a railing names the stair (or other host) it stands on
// and holds its continuous rails by key. Lengths in feet.

#include <map>

#include "hv/vk_hv_element.h"
#include "hv/vk_hv_family.h"
#include "hv/vk_hv_stairs_cells.h"
#include "kernel/vk_array.h"

class VkHvStairsElement : public VkHvElement {
  VK_RX_DECLARE_MEMBERS(VkHvStairsElement);

 public:
  int getActualNumberOfRisers() const { return m_risers; }
  double getActualRiserHeight() const { return m_riserHeight; }
  double getActualTreadDepth() const { return m_treadDepth; }
  // The height from base to top: risers times riser height.
  double getStairsHeight() const { return m_risers * m_riserHeight; }
  const VkHvObjectId& getBaseLevelId() const { return getAssocLevelId(); }
  // Its own geometry followed by that of its runs, landings and supports;
  // null when none of them has any.
  VkSmartPtr<VkHvGElement> getGeometry(const VkHvGeometryOptions& options) const override;
  void addGeometryExtents(VkGeExtents3d& box) const override;
  // The level up to which a multistory stair repeats; null for one storey.
  const VkHvObjectId& getMultistoryUpToLevelId() const { return m_multistoryTop; }
  // The runs and landings, bottom first; empty when the stair keeps its
  // parts in a group helper cell.
  const VkArray<VkHvObjectId>& getRunsAndLandings() const { return m_parts; }
  const VkArray<VkHvObjectId>& getSupports() const { return m_supports; }

  void setRisers(int count, double riserHeight, double treadDepth) {
    m_risers = count;
    m_riserHeight = riserHeight;
    m_treadDepth = treadDepth;
  }
  void setMultistoryUpToLevelId(const VkHvObjectId& id) { m_multistoryTop = id; }
  // Parts go to the group helper cell once the stair keeps one.
  void addRunOrLanding(const VkHvObjectId& id);
  void addSupport(const VkHvObjectId& id);
  // From now on the parts live in a group helper cell (those added before
  // move there too).
  void keepPartsInCell();

 private:
  int m_risers = 0;
  double m_riserHeight = 0.0;
  double m_treadDepth = 0.0;
  VkHvObjectId m_multistoryTop;
  VkArray<VkHvObjectId> m_parts;
  VkArray<VkHvObjectId> m_supports;
  VkSmartPtr<VkHvStairsElementGroupHelper> m_helper;
};

// A stair or ramp sketched as one element, without component runs.
class VkHvStairs : public VkHvElement {
  VK_RX_DECLARE_MEMBERS(VkHvStairs);

 public:
  bool getIsRailingsCreated() const { return m_railingsCreated; }
  void setIsRailingsCreated(bool created) { m_railingsCreated = created; }

 private:
  bool m_railingsCreated = false;
};

// The group of the stairs that one multistory stair repeats; its members
// carry the membership and level cells.
VK_HV_DECLARE_ELEMENT_CLASS(VkHvMultistoryStairs, VkHvElement);

// A run or landing of a component stair.
class VkHvStairsRunAndLanding : public VkHvElement {
  VK_RX_DECLARE_MEMBERS(VkHvStairsRunAndLanding);

 public:
  const VkHvObjectId& getStairsId() const { return m_stairs; }
  // The index of the first riser the part starts at.
  int getBaseRiserIndex() const { return m_baseRiser; }
  // Elevations of the part's bottom and top, relative to the stair's base.
  double getBottomElevation() const { return m_bottom; }
  double getTopElevation() const { return m_top; }
  void setStairs(const VkHvObjectId& stairs, int baseRiser, double bottom, double top) {
    m_stairs = stairs;
    m_baseRiser = baseRiser;
    m_bottom = bottom;
    m_top = top;
  }

 private:
  VkHvObjectId m_stairs;
  int m_baseRiser = 0;
  double m_bottom = 0.0;
  double m_top = 0.0;
};

class VkHvStairsRun : public VkHvStairsRunAndLanding {
  VK_RX_DECLARE_MEMBERS(VkHvStairsRun);

 public:
  double getActualRunWidth() const { return m_width; }
  int getTopRiserIndex() const { return m_topRiser; }
  void setRun(double width, int topRiser) {
    m_width = width;
    m_topRiser = topRiser;
  }

 private:
  double m_width = 0.0;
  int m_topRiser = 0;
};

// The type of a component stair; its sizes are built-in parameters.
VK_HV_DECLARE_ELEMENT_CLASS(VkHvStairsType, VkHvSymbol);

// The type of a stair run: how far each tread reaches over the riser below.
class VkHvStairsRunType : public VkHvSymbol {
  VK_RX_DECLARE_MEMBERS(VkHvStairsRunType);

 public:
  double getNosingLength() const { return m_nosing; }
  void setNosingLength(double length) { m_nosing = length; }

 private:
  double m_nosing = 0.0;
};

VK_HV_DECLARE_ELEMENT_CLASS(VkHvStairsLanding, VkHvStairsRunAndLanding);
VK_HV_DECLARE_ELEMENT_CLASS(VkHvStairsSupport, VkHvElement);

class VkHvBaseRailing : public VkHvElement {
  VK_RX_DECLARE_MEMBERS(VkHvBaseRailing);

 public:
  // The stair (or ramp) the railing stands on; null for a free railing.
  const VkHvObjectId& getStairsId() const { return m_stairs; }
  void setStairsId(const VkHvObjectId& id) { m_stairs = id; }
  // The continuous rails (top rail, handrails) by their key.
  const std::map<int, VkHvObjectId>& getContinuousRailIdsMap() const { return m_rails; }
  // False when the key is taken already.
  bool addContinuousRail(int key, const VkHvObjectId& rail) { return m_rails.emplace(key, rail).second; }

 private:
  VkHvObjectId m_stairs;
  std::map<int, VkHvObjectId> m_rails;
};

// A rail that runs along a railing, with the supports (posts, brackets)
// that carry it.
class VkHvContinuousRail : public VkHvElement {
  VK_RX_DECLARE_MEMBERS(VkHvContinuousRail);

 public:
  const VkHvObjectId& getRailingId() const { return m_railing; }
  const VkArray<VkHvObjectId>& getSupportIds() const { return m_supports; }
  void setRailingId(const VkHvObjectId& id) { m_railing = id; }
  void addSupport(const VkHvObjectId& id) { m_supports.append(id); }

 private:
  VkHvObjectId m_railing;
  VkArray<VkHvObjectId> m_supports;
};
