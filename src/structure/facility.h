#pragma once
// The facility of the project (option FacilityType: 2 IfcBuilding, 3
// IfcBridge, 4 IfcRailway, 5 IfcRoad, 6 IfcMarineFacility) and the origin
// placement it may be given.

#include "dai/vk_dai_object_id.h"

namespace WQ_IFCEXPORT {

class VkIfcExportImpl;

// Creates the facility with the placement and records it as the run's
// facility; with FacilityType 2 and force false it creates nothing.
void createFacility(VkIfcExportImpl& exporter, VkDAIObjectId& facility, const VkDAIObjectId& placement,
                    bool force);
// An IfcLocalPlacement at the global origin without PlacementRelTo.
void createOriginLocalPlacement(VkIfcExportImpl& exporter, VkDAIObjectId& placement);

}  // namespace WQ_IFCEXPORT
