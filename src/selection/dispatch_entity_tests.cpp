// The two tests the dispatcher asks of an element's entity choice.

#include "dai/vk_dai_entity.h"
#include "dai/vk_dai_model.h"
#include "dai/vk_dai_schema.h"
#include "hv/vk_hv_family_instance.h"
#include "run/export_state.h"
#include "selection/class_mapping.h"

namespace WQ_IFCEXPORT {

namespace {

// By identifier rather than by name: both tests run for every family
// instance dispatched, and a name would be hashed and looked up each time.
const VkDAI::Entity* runEntity(VkIfc::EntityId id) {
  const VkSmartPtr<VkDAI::Model> model = getIfcModel();
  return model ? model->underlyingSchema()->entity(id) : nullptr;
}

}  // namespace

bool isDistributionElementEntity(const EntityTypeInfo& entityType) {
  const VkDAI::Entity* distributionElement = runEntity(VkIfc::kIfcDistributionElement);
  return entityType.getEntity() && distributionElement &&
         distributionElement->isSupertypeOf(entityType.getEntity());
}

bool isProxyWithConnectors(const VkHvElement& element, const EntityTypeInfo& entityType) {
  if (element.isA() != VkHvFamilyInstance::desc()) return false;
  const VkDAI::Entity* proxy = runEntity(VkIfc::kIfcBuildingElementProxy);
  const VkDAI::Entity* proxyType = runEntity(VkIfc::kIfcBuildingElementProxyType);
  const bool isProxy =
      (proxy && entityType.getEntity() == proxy) || (proxyType && entityType.getTypeEntity() == proxyType);
  if (!isProxy) return false;
  return !static_cast<const VkHvFamilyInstance&>(element).getBaseConnectorManager().isNull();
}

}  // namespace WQ_IFCEXPORT
