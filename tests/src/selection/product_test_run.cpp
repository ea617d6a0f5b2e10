/*
 * Runs the project set-up over a one-level model and then makes single products from elements that
 * tests add by hand. The constructor must finish setUp() first, because createProduct() places the
 * element and takes the owner history from that run's state. What it returns can then be handed to
 * isContainedInLevel(), which looks the level's record up in the shared registry.
 */
#include "src/selection/product_test_run.h"

#include "ifc/global_id.h"
#include "ifc/level_registry.h"
#include "ifc/product_collector.h"
#include "placement/element_placement.h"
#include "run/export_state.h"
#include "selection/product_creation.h"

namespace WQ_IFCEXPORT::testing {

ProductTestRun::ProductTestRun(int fileVersion)
    : StructureRun(modelText(R"(, "levels": [{"id": 1, "name": "Ground", "elevation": 0}])")) {
  // Goes in before setUp(), which picks the schema from it.
  options().m_FileVersion = fileVersion;
  setUp();
}

VkHvObjectId ProductTestRun::levelId() {
  return database().getObjectId(1, false);
}

EntityTypeInfo ProductTestRun::entityType(const char* className, const char* predefinedType) const {
  EntityTypeInfo info;
  info.setFromClassName(model(), className, predefinedType);
  return info;
}

VkDAIObjectId ProductTestRun::createProduct(const EntityTypeInfo& info, const VkHvElement& element,
                                            const VkDAIObjectId& plateOverridePlacement) {
  ProductCollector collector(true);
  const ElementPlacement placement = ElementPlacement::fromElement(model(), element);
  const VkDAIObjectId product =
      createElementForEntity(info, *model(), element, collector, placement, nullptr, getElementGuid(&element),
                             getOwnerHistory(), VkDAIObjectId(), plateOverridePlacement);
  collector.close();
  return product;
}

bool ProductTestRun::isContainedInLevel(const VkDAIObjectId& instance) {
  const VkLevelInfoPtr level = getLevelRegistry().findLevelInfo(levelId());
  // A level without a record counts as containing nothing.
  return level && level->containedElements().contains(instance);
}

}  // namespace WQ_IFCEXPORT::testing
