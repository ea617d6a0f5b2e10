/*
 * Keeps one record per door and level key, so that a door and its wall give the same result
 * whichever is exported first.
 */
#include "exporters/deferred_opening_registry.h"

#include "run/export_context.h"
#include "run/export_state.h"

namespace WQ_IFCEXPORT {

void DeferredOpening::takeGeometry(const DeferredOpening& other) {
  profiles = other.profiles;
  solids = other.solids;
  depth = other.depth;
  // The flag is only ever raised here: copying empty geometry leaves it as it was.
  if (!profiles.isEmpty() || !solids.isEmpty()) hasGeometry = true;
}

void addDeferredOpening(DeferredOpeningRegistry& registry, const DeferredOpening& record) {
  // Without Split every record of one door meets under the null level key.
  const ExportContext* context = exportContext();
  const VkHvObjectId levelKey = context && context->getSplit() ? record.level : VkHvObjectId();
  DeferredOpeningRegistry::LevelRecords& levels = registry.m_records[record.cuttingElementId];
  const auto stored = levels.find(levelKey);
  if (stored == levels.end()) {
    levels.emplace(levelKey, record);
    return;
  }
  DeferredOpening& kept = stored->second;
  // The first filling record stays and at most gains geometry; of two host records the first stays
  // unchanged.
  if (kept.isFilling) {
    if (!kept.hasGeometry && record.hasGeometry) kept.takeGeometry(record);
  } else if (record.isFilling) {
    // Built as a copy because kept still holds the host's geometry, which is lost once it is
    // overwritten.
    DeferredOpening replacement = record;
    if (!replacement.hasGeometry && kept.hasGeometry) replacement.takeGeometry(kept);
    kept = replacement;
  }
}

DeferredOpeningRegistry& getDeferredOpenings() {
  return exportStateItem<DeferredOpeningRegistry>();
}

}  // namespace WQ_IFCEXPORT
