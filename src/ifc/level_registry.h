#pragma once
// The storeys of the run: one record per level that belongs to a storey,
// with the products to be contained in it and the spaces to be aggregated
// under it, and the products and spaces exported without a level, from which
// the final relations write the spatial structure. Elevations and heights
// are in the database's internal length unit; they are converted only where
// they are written.

#include <map>
#include <memory>
#include <utility>

#include "dai/vk_dai_object_id.h"
#include "hv/vk_hv_object_id.h"
#include "ifc/ascending_id_list.h"
#include "kernel/vk_array.h"

namespace WQ_IFCEXPORT {

// The instances of a storey, or of no storey: a product of the run has an
// entry in one of them, and they are read in ascending id order.
using StoreyMemberSet = AscendingIdList;

class VkLevelInfo {
 public:
  VkLevelInfo() = default;
  VkLevelInfo(double elevation, double height, double lengthScale, const VkDAIObjectId& storey,
              const VkDAIObjectId& storeyPlacement)
      : m_elevation(elevation),
        m_height(height),
        m_lengthScale(lengthScale),
        m_storey(storey),
        m_storeyPlacement(storeyPlacement),
        m_valid(true) {}

  // The storey's elevation; a plain level above a storey carries the storey's.
  double getElevation() const { return m_elevation; }
  // Up to the next building storey at another elevation; 0 for the topmost storey.
  double getHeight() const { return m_height; }
  // Export length units per internal length unit.
  double getLengthScale() const { return m_lengthScale; }
  // The IfcBuildingStorey (or facility part) and its placement.
  const VkDAIObjectId& getStoreyId() const { return m_storey; }
  const VkDAIObjectId& getStoreyPlacement() const { return m_storeyPlacement; }
  // False for a default-constructed record.
  bool isValid() const { return m_valid; }

  // Products contained in the storey (once each).
  void addContainedElement(const VkDAIObjectId& instance) { m_contained.insert(instance); }
  const StoreyMemberSet& getContainedElements() const { return m_contained; }
  const StoreyMemberSet& containedElements() const { return m_contained; }
  // Spatial elements (spaces) aggregated under the storey rather than
  // contained in it.
  void addSecondaryElement(const VkDAIObjectId& instance) { m_secondary.insert(instance); }
  const StoreyMemberSet& getSecondaryElements() const { return m_secondary; }

 private:
  double m_elevation = 0.0;
  double m_height = 0.0;
  double m_lengthScale = 0.0;
  VkDAIObjectId m_storey;
  VkDAIObjectId m_storeyPlacement;
  StoreyMemberSet m_contained;
  StoreyMemberSet m_secondary;
  bool m_valid = false;
};
using VkLevelInfoPtr = std::shared_ptr<VkLevelInfo>;

class LevelRegistry {
 public:
  using LevelMap = std::map<VkHvObjectId, VkLevelInfoPtr>;

  // The record of the level; empty when the level has none.
  VkLevelInfoPtr findLevelInfo(const VkHvObjectId& levelId) const;
  const LevelMap& levels() const { return m_levels; }
  // Every registered level, and those registered as building storeys, in
  // the order of their first registration.
  const VkArray<VkHvObjectId>& levelIds() const { return m_levelIds; }
  const VkArray<VkHvObjectId>& storeyLevelIds() const { return m_storeyLevelIds; }

  // Keeps the first record of a level; a level registered again is listed
  // once, so its storey gets one containment relation.
  void registerLevel(const VkHvObjectId& levelId, VkLevelInfoPtr record, bool isStorey);
  // Registers the record of a building-storey level.
  void addLevel(const VkHvObjectId& levelId, VkLevelInfoPtr record) {
    registerLevel(levelId, std::move(record), true);
  }
  // addContainedElement of the level's record; nothing for a level it does not hold.
  void addContainedElementToLevel(const VkDAIObjectId& instance, const VkHvObjectId& levelId);

  StoreyMemberSet& elementsWithoutLevel() { return m_elementsWithoutLevel; }
  StoreyMemberSet& spacesWithoutLevel() { return m_spacesWithoutLevel; }

  // The number of distinct storeys aggregated into the facility.
  int getStoreyCount() const { return m_storeyCount; }
  void setStoreyCount(int count) { m_storeyCount = count; }

  // The height computed for spaces on the level; -1.0 when none is cached.
  double getCachedLevelHeight(const VkHvObjectId& levelId) const;
  // Replaces the cached height (and the upper level it was measured to).
  void cacheLevelHeight(const VkHvObjectId& levelId, const VkHvObjectId& upperLevel, double height);

 private:
  std::map<VkHvObjectId, std::pair<VkHvObjectId, double>> m_heightCache;
  VkArray<VkHvObjectId> m_storeyLevelIds;
  VkArray<VkHvObjectId> m_levelIds;
  StoreyMemberSet m_elementsWithoutLevel;
  StoreyMemberSet m_spacesWithoutLevel;
  LevelMap m_levels;
  int m_storeyCount = 0;
};

// A valid record of a storey level (arguments in this order).
VkLevelInfoPtr createLevelInfo(const VkDAIObjectId& storey, const VkDAIObjectId& storeyPlacement,
                               double height, double elevation, double lengthScale);

// The run's storey registry (export-wide state).
LevelRegistry& getLevelRegistry();

}  // namespace WQ_IFCEXPORT
