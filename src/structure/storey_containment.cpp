/*
 * Sorts what the level registry has gathered into the building's storeys. For each level with a
 * record, products are related to the storey at once, while spaces, and at the end the storeys
 * themselves, go to the containment registry. The registered levels must therefore hold their
 * members before createStoreyContainment runs.
 */
#include "structure/storey_containment.h"

#include <set>
#include <utility>

#include "dai/vk_dai_model.h"
#include "ifc/assembly_group_registries.h"
#include "ifc/creators_relationships.h"
#include "ifc/global_id.h"
#include "ifc/instance_checks.h"
#include "ifc/level_registry.h"
#include "ifc/product_collector.h"
#include "placement/model_objects.h"
#include "properties/property_set_writer.h"
#include "run/export_state.h"

namespace WQ_IFCEXPORT {

namespace {

// An id that belongs to no model counts as not decomposed.
bool isDecomposed(const VkDAIObjectId& id) {
  const VkDAI::Model* model = id.database();
  return model && model->hasInverse(id, VkIfc::kDecomposes);
}

}  // namespace

std::vector<VkDAIObjectId> collectUncontainedInstances(const StoreyMemberSet& candidates) {
  const InstanceIdSet& parts = getAggregatedPartSet();
  // The candidates come in order, so a list keeps the order a set would.
  std::vector<VkDAIObjectId> result;
  for (const VkDAIObjectId& id : candidates) {
    // Either mark is enough to leave an instance out: being noted as a part in the run's registry,
    // or having a decomposing relation in the model.
    if (!parts.count(id) && !isDecomposed(id)) result.push_back(id);
  }
  return result;
}

void createStoreyContainment(const VkHvDatabase& database, VkDAI::Model* model) {
  LevelRegistry& levels = getLevelRegistry();
  ContainmentRegistry& containment = getContainmentRegistry();
  std::set<VkDAIObjectId> storeys;
  EntityTypeInfo storeyType;
  storeyType.setFromClassName(model, "IfcBuildingStorey", "");
  for (const VkHvObjectId& levelId : levels.levelIds()) {
    const VkLevelInfoPtr record = levels.findLevelInfo(levelId);
    if (!record) continue;
    const VkHvElementPtr level = levelId.openAs<VkHvElement>();
    const std::vector<VkDAIObjectId> aggregated = collectUncontainedInstances(record->getSecondaryElements());
    std::vector<VkDAIObjectId> contained = collectUncontainedInstances(record->getContainedElements());
    ProductCollector collector(false);
    const VkDAIObjectId storey = record->getStoreyId();
    // Several levels can share one storey. The first of them registers it and writes its property
    // sets; the later ones add only their members.
    if (storeys.insert(storey).second) {
      collector.addProduct(levelId, storey, record, nullptr, false, &storeyType);
      writePropertyAndQuantitySets(*model, level.get(), collector);
    }
    if (!aggregated.empty()) {
      // The indices 1, 2 and 3 keep the GlobalIds apart: 1 for the contained products, 2 for the
      // spaces and 3 for the storeys under the facility.
      containment.setRelationGuid(storey, getElementIndexedGuid(level.get(), 2));
      for (const VkDAIObjectId& space : aggregated) containment.addContainedInstance(storey, space);
    }
    if (!contained.empty()) {
      createIfcRelContainedInSpatialStructure(model, getElementIndexedGuid(level.get(), 1), getOwnerHistory(),
                                              VkString(), VkString(),
                                              VkArray<VkDAIObjectId>(std::move(contained)), storey);
    }
    collector.close();
  }
  // Reset before the early return, so that a run without storeys ends with a count of 0.
  levels.setStoreyCount(0);
  if (storeys.empty()) return;
  const VkDAIObjectId facility = getFacilityInstance();
  const VkHvElementPtr info = openProjectInformation(database);
  containment.setRelationGuid(facility, getElementIndexedGuid(info.get(), 3));
  containment.addContainedInstances(facility, storeys);
  levels.setStoreyCount(static_cast<int>(storeys.size()));
}

}  // namespace WQ_IFCEXPORT
