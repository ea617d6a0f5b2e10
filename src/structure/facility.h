#pragma once
// The facility of the project (option FacilityType: 2 IfcBuilding, and for
// IFC4X3 3 IfcBridge, 4 IfcRailway, 5 IfcRoad, 6 IfcMarineFacility; any
// other value a building) with its storeys or facility parts, placed under
// the origin placement.

#include "dai/vk_dai_model.h"
#include "hv/vk_hv_element.h"

class VkHvDatabase;

namespace WQ_IFCEXPORT {

// Creates the facility with the placement, records it as the run's facility
// and returns it; with FacilityType 2 and anyStorey false it creates nothing
// (a building needs a building storey unless forced). A project information
// that is not an element throws VkError_NotThatKindOfClass.
VkDAIObjectId createFacility(const VkHvDatabase& database, VkDAI::Model* model,
                             const VkDAIObjectId& placement, bool anyStorey);

// The storey of a level: an IfcBuildingStorey at the elevation (export
// units), or, in IFC4X3 for a bridge, railway, road or marine facility, the
// matching facility part.
VkDAIObjectId createStoreyOrFacilityPart(VkDAI::Model* model, const VkHvElement& level,
                                         const VkString& objectType, const VkDAIObjectId& placement,
                                         const VkString& compositionType, double elevation,
                                         const VkString& predefinedType);

}  // namespace WQ_IFCEXPORT
