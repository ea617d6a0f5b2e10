// Zones: an IfcZone that groups the IFC spaces of the zone's rooms. The
// group pass brings zones here after the spaces were exported, so their
// instances are found in the registry the space exporter fills. A zone none
// of whose rooms became a space is left out: an IfcRelAssignsToGroup must
// relate at least one object.

#include "exporters/building_element_exporters.h"
#include "exporters/exporter_registries.h"
#include "hv/vk_hv_spatial.h"
#include "ifc/creators_relationships.h"
#include "ifc/element_naming.h"
#include "ifc/global_id.h"
#include "ifc/product_collector.h"
#include "run/export_context.h"
#include "run/export_state.h"

namespace WQ_IFCEXPORT {

namespace {

// The zone's IfcRelAssignsToGroup takes this indexed GlobalId of the zone.
constexpr std::int16_t kGroupAssignmentGuidIndex = 1;

}  // namespace

void exportZone(VkDAI::Model& model, const VkHvZoneElement& zone, ProductCollector& collector) {
  const VkDAI::Entity* entity = model.getEntityDefinition("IfcZone");
  if (entity && exportContext()->getExcludedTypes().contains(entity)) return;
  VkArray<VkDAIObjectId> spaces;
  for (const VkHvObjectId& room : zone.getSpaceIds()) {
    if (room.isNull()) continue;
    const VkDAIObjectId space = getElementInstanceSets().find(room);
    if (!space.isNull()) spaces.append(space);
  }
  if (spaces.isEmpty()) return;
  const VkDAIObjectId ownerHistory = getOwnerHistory();
  const VkDAIObjectId ifcZone =
      createIfcZone(&model, getElementGuid(&zone), ownerHistory, getElementDescriptiveName(&zone), VkString(),
                    getFamilyTypeName(&zone), VkString());
  if (ifcZone.isNull()) return;
  EntityTypeInfo choice;
  choice.setFromClassName(&model, "IfcZone", "NOTDEFINED");
  collector.addElementInstance(zone.objectId(), ifcZone, &choice);
  createIfcRelAssignsToGroup(&model, getElementIndexedGuid(&zone, kGroupAssignmentGuidIndex), ownerHistory,
                             VkString(), VkString(), spaces, nullptr, ifcZone);
}

}  // namespace WQ_IFCEXPORT
