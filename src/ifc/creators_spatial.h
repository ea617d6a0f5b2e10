#pragma once
// Creators of the spatial structure and of grids: the site, the facility
// (building, bridge, railway, road, marine facility; all but the building
// are IFC4X3 entities), storeys and facility parts made from BIM levels,
// spaces made from rooms, grids and grid axes. The facilities take, after
// the model: GlobalId, owner history, Name, Description, ObjectType,
// placement (an IfcLocalPlacement or null), representation (or null),
// LongName and CompositionType (the enumeration text, "ELEMENT").

#include "dai/vk_dai_enum.h"
#include "dai/vk_dai_guid.h"
#include "dai/vk_dai_model.h"
#include "hv/vk_hv_element.h"
#include "kernel/vk_array.h"

namespace WQ_IFCEXPORT {

// The site element (may be null) supplies Name and ObjectType when they are
// empty. RefLatitude and RefLongitude when not empty (three or four
// integers); RefElevation when given; siteAddress an IfcPostalAddress or null.
VkDAIObjectId createIfcSite(VkDAI::Model* model, const VkHvElement* element,
                            const VkDAI::CompressedGUID& globalId, const VkDAIObjectId& ownerHistory,
                            const VkString& name, const VkString& description, const VkString& objectType,
                            const VkDAIObjectId& placement, const VkDAIObjectId& representation,
                            const VkString& longName, const VkString& compositionType,
                            const VkArray<int>& refLatitude, const VkArray<int>& refLongitude,
                            const double* refElevation, const VkString& landTitleNumber,
                            const VkDAIObjectId& siteAddress);
VkDAIObjectId createIfcBuilding(VkDAI::Model* model, const VkDAI::CompressedGUID& globalId,
                                const VkDAIObjectId& ownerHistory, const VkString& name,
                                const VkString& description, const VkString& objectType,
                                const VkDAIObjectId& placement, const VkDAIObjectId& representation,
                                const VkString& longName, const VkString& compositionType,
                                const double* elevationOfRefHeight, const double* elevationOfTerrain,
                                const VkDAIObjectId& buildingAddress);
VkDAIObjectId createIfcBridge(VkDAI::Model* model, const VkDAI::CompressedGUID& globalId,
                              const VkDAIObjectId& ownerHistory, const VkString& name,
                              const VkString& description, const VkString& objectType,
                              const VkDAIObjectId& placement, const VkDAIObjectId& representation,
                              const VkString& longName, const VkString& compositionType);
VkDAIObjectId createIfcRailway(VkDAI::Model* model, const VkDAI::CompressedGUID& globalId,
                               const VkDAIObjectId& ownerHistory, const VkString& name,
                               const VkString& description, const VkString& objectType,
                               const VkDAIObjectId& placement, const VkDAIObjectId& representation,
                               const VkString& longName, const VkString& compositionType);
VkDAIObjectId createIfcRoad(VkDAI::Model* model, const VkDAI::CompressedGUID& globalId,
                            const VkDAIObjectId& ownerHistory, const VkString& name,
                            const VkString& description, const VkString& objectType,
                            const VkDAIObjectId& placement, const VkDAIObjectId& representation,
                            const VkString& longName, const VkString& compositionType);
VkDAIObjectId createIfcMarineFacility(VkDAI::Model* model, const VkDAI::CompressedGUID& globalId,
                                      const VkDAIObjectId& ownerHistory, const VkString& name,
                                      const VkString& description, const VkString& objectType,
                                      const VkDAIObjectId& placement, const VkDAIObjectId& representation,
                                      const VkString& longName, const VkString& compositionType);

// A level's storey or facility part: the level's GlobalId, its name as Name
// and LongName, an empty Description and no representation. The parts are
// vertical divisions of their facility (UsageType VERTICAL).
VkDAIObjectId createIfcBuildingStorey(VkDAI::Model* model, const VkHvElement& level,
                                      const VkDAIObjectId& ownerHistory, const VkString& objectType,
                                      const VkDAIObjectId& placement, const VkString& compositionType,
                                      double elevation);
VkDAIObjectId createIfcBridgePart(VkDAI::Model* model, const VkHvElement& level,
                                  const VkDAIObjectId& ownerHistory, const VkString& objectType,
                                  const VkDAIObjectId& placement, const VkString& compositionType,
                                  const VkString& predefinedType);
VkDAIObjectId createIfcRailwayPart(VkDAI::Model* model, const VkHvElement& level,
                                   const VkDAIObjectId& ownerHistory, const VkString& objectType,
                                   const VkDAIObjectId& placement, const VkString& compositionType,
                                   const VkString& predefinedType);
VkDAIObjectId createIfcRoadPart(VkDAI::Model* model, const VkHvElement& level,
                                const VkDAIObjectId& ownerHistory, const VkString& objectType,
                                const VkDAIObjectId& placement, const VkString& compositionType,
                                const VkString& predefinedType);
VkDAIObjectId createIfcMarinePart(VkDAI::Model* model, const VkHvElement& level,
                                  const VkDAIObjectId& ownerHistory, const VkString& objectType,
                                  const VkDAIObjectId& placement, const VkString& compositionType,
                                  const VkString& predefinedType);

// Name, LongName and Description from the room's number, name and
// description; IFC2X3: InteriorOrExteriorSpace; later schemas: PredefinedType
// SPACE. ElevationWithFlooring is left unset.
VkDAIObjectId createIfcSpace(VkDAI::Model* model, const VkHvElement& room,
                             const VkDAI::CompressedGUID& globalId, const VkDAIObjectId& ownerHistory,
                             const VkDAIObjectId& placement, const VkDAIObjectId& representation,
                             const VkDAI::Enum& compositionType, const VkDAI::Enum& interiorOrExteriorSpace);

// UAxes and VAxes need at least one axis each; WAxes when not empty.
VkDAIObjectId createIfcGrid(VkDAI::Model* model, const VkDAI::CompressedGUID& globalId,
                            const VkDAIObjectId& ownerHistory, const VkString& name,
                            const VkDAIObjectId& placement, const VkDAIObjectId& representation,
                            const VkArray<VkDAIObjectId>& uAxes, const VkArray<VkDAIObjectId>& vAxes,
                            const VkArray<VkDAIObjectId>& wAxes);
// AxisTag when not empty.
VkDAIObjectId createIfcGridAxis(VkDAI::Model* model, const VkString& axisTag, const VkDAIObjectId& axisCurve,
                                bool sameSense);

}  // namespace WQ_IFCEXPORT
