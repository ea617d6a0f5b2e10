// The two tests the dispatcher asks of an element's entity choice.

#include "dai/vk_dai_entity.h"
#include "dai/vk_dai_model.h"
#include "hv/vk_hv_family_instance.h"
#include "run/export_state.h"
#include "selection/class_mapping.h"

namespace WQ_IFCEXPORT {

namespace {

const VkDAI::Entity* runEntity(std::string_view name) {
  const VkSmartPtr<VkDAI::Model> model = getIfcModel();
  return model ? model->getEntityDefinition(name) : nullptr;
}

}  // namespace

bool isDistributionElementEntity(const EntityTypeInfo& entityType) {
  const VkDAI::Entity* distributionElement = runEntity("IfcDistributionElement");
  return entityType.getEntity() && distributionElement &&
         distributionElement->isSupertypeOf(entityType.getEntity());
}

bool isProxyWithConnectors(const VkHvElement& element, const EntityTypeInfo& entityType) {
  const VkDAI::Entity* proxy = runEntity("IfcBuildingElementProxy");
  const VkDAI::Entity* proxyType = runEntity("IfcBuildingElementProxyType");
  const bool isProxy =
      (proxy && entityType.getEntity() == proxy) || (proxyType && entityType.getTypeEntity() == proxyType);
  if (!isProxy || element.isA() != VkHvFamilyInstance::desc()) return false;
  return !static_cast<const VkHvFamilyInstance&>(element).getBaseConnectorManager().isNull();
}

}  // namespace WQ_IFCEXPORT
