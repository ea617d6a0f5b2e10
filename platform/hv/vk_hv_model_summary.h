#pragma once
// A summary of a database: how many elements of each class, the levels by
// elevation, and the box of the building (the union of the elements'
// boxes), all in internal units (feet).

#include <map>
#include <vector>

#include "ge/vk_ge_extents3d.h"
#include "hv/vk_hv_database.h"

struct VkHvModelSummary {
  struct Level {
    VkString name;
    double elevation;
    bool isBuildingStorey;
  };
  // Class name ("VkHvVWall") to the number of elements of exactly that class.
  std::map<VkString, int> countsByClass;
  // Ascending elevation, then ascending id.
  std::vector<Level> levels;
  VkGeExtents3d extents;
  std::size_t elementCount = 0;
};

// Throws VkError "element <id> (<name>): <why>" for an element whose
// geometry cannot be built.
VkHvModelSummary vkhvSummarizeModel(const VkHvDatabase& db);
