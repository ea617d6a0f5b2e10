#pragma once
// Elements that collect other elements: assembly instances (a system serving
// the facility, or a product that aggregates its parts by the final
// relations), beam systems (BEAM_GRID) and trusses (TRUSS) as element
// assemblies aggregating their exported members at once (see
// spatial_exporters.h for the area schemes).

#include <set>

#include "dai/vk_dai_enum.h"
#include "dai/vk_dai_model.h"
#include "hv/vk_hv_element.h"
#include "kernel/vk_array.h"

class VkHvAssemblyInstance;
class VkHvJoistSystem;
class VkHvTrussElement;

namespace WQ_IFCEXPORT {

class ProductCollector;

// True when an instance was made for the assembly.
bool exportAssemblyInstance(VkDAI::Model& model, const VkHvAssemblyInstance& assembly,
                            ProductCollector& collector);
void exportBeamSystemAssembly(VkDAI::Model& model, const VkHvJoistSystem& beamSystem,
                              ProductCollector& collector);
void exportTrussAssembly(VkDAI::Model& model, const VkHvTrussElement& truss, ProductCollector& collector);
// An IfcElementAssembly of the predefined type that aggregates the instances
// exported for the members; nothing when none was exported.
void exportElementAssembly(VkDAI::Model& model, const VkHvElement& element,
                           const VkArray<VkHvObjectId>& members, const VkDAI::Enum& predefinedType,
                           ProductCollector& collector);

// The IfcElementAssemblyTypeEnum literal spelled exactly as the text,
// USERDEFINED for any other text, NOTDEFINED for none.
VkDAI::Enum makeAssemblyTypeEnum(VkDAI::Model& model, const VkAnsiString& text);

// Re-places the parts (those that are products) relative to the assembly's
// placement without moving them.
void placeAssemblyParts(VkDAI::Model& model, const VkDAIObjectId& assemblyPlacement,
                        const std::set<VkDAIObjectId>& parts);

}  // namespace WQ_IFCEXPORT
