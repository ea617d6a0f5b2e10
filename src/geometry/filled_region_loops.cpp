/*
 * Classifies each ordered pair of loops in one common plane, notes for each loop which others hold
 * it and which it holds, and turns these records into the nesting tree by which the loops are
 * split into groups.
 */
#include "geometry/filled_region_loops.h"

#include "hv/vk_hv_brep_geometry_utils.h"

namespace WQ_IFCEXPORT {

VkArray<CurveLoopArray> getFilledRegionLoopGroups(const CurveLoopArray& loops) {
  ExtrusionProfileData grouped;
  grouped.setLoopsAndTree(loops, buildCurveLoopTree(loops));
  VkArray<CurveLoopArray> groups;
  grouped.getLoopGroups(groups);
  return groups;
}

LoopTree buildCurveLoopTree(const CurveLoopArray& loops) {
  // No loop gives no plane to nest in, and no tree.
  if (loops.isEmpty()) return {};
  VkSmartPtr<VkHvPlane> plane;
  if (loops.first()->getPlane(plane) != eOk) return {};
  const VkGePlane gePlane(plane->getOrigin(), plane->getNormal());
  VkArray<LoopNestingRecord> records;
  for (std::uint32_t a = 0; a < loops.size(); ++a) {
    LoopNestingRecord record;
    record.loopIndex = a;
    for (std::uint32_t b = 0; b < loops.size(); ++b) {
      if (a == b) continue;
      const std::vector<bool> kinds =
          VkHvBRepGeometryUtils::definitionLoopType({loops[a], loops[b]}, gePlane);
      if (kinds.size() != 2) continue;
      // A true flag marks the outer loop: for a = 1 inside b = 0 the answer is {false, true}, so
      // record 1 gets container 0. Equal flags leave the pair unrelated.
      if (!kinds[0] && kinds[1]) record.containedBy.append(b);
      if (kinds[0] && !kinds[1]) record.contains.append(b);
    }
    records.append(record);
  }
  return buildLoopTreeFromRecords(records);
}

}  // namespace WQ_IFCEXPORT
