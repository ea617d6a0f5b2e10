/*
 * Walks the element table once, counting elements by exact class, collecting the levels and
 * growing the union of the elements' boxes, then sorts the levels and copies them out.
 */
#include "hv/vk_hv_model_summary.h"

#include <algorithm>

#include "hv/vk_hv_element.h"
#include "hv/vk_hv_level.h"
#include "kernel/vk_error.h"

VkHvModelSummary vkhvSummarizeModel(const VkHvDatabase& db) {
  VkHvModelSummary summary;
  // The id travels beside each level only to break ties between equal elevations, since the
  // summary's own Level does not carry it.
  std::vector<std::pair<VkHvObjectId, VkHvModelSummary::Level>> levels;
  for (auto it = db.newElemTableIterator(false); !it->done(); it->step()) {
    const VkHvElementPtr element = it->current();
    ++summary.countsByClass[element->isA()->name()];
    ++summary.elementCount;
    if (const auto level = VkHvLevel::cast(element.get())) {
      levels.push_back(
          {level->objectId(), {level->getElementName(), level->getElevation(), level->getIsBuildingStory()}});
    }
    VkGeExtents3d box;
    try {
      box = element->getBBox();
    } catch (const VkError& e) {
      // Keeps the original code and adds which element failed; the first failure ends the whole
      // summary.
      throw VkError(e.code(),
                    VkString::formatted(L"element %lld (%ls): %ls", element->objectId().getHandle(),
                                        element->getElementName().c_str(), e.description().c_str()));
    }
    // A box that is not valid adds nothing to the extents, though its element is still counted.
    if (box.isValidExtents()) summary.extents.addExt(box);
  }
  std::stable_sort(levels.begin(), levels.end(), [](const auto& a, const auto& b) {
    if (a.second.elevation != b.second.elevation) return a.second.elevation < b.second.elevation;
    return a.first < b.first;
  });
  for (const auto& [id, level] : levels) summary.levels.push_back(level);
  return summary;
}
