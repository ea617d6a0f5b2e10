#pragma once
// Products and type objects made from an element's entity choice. Beams,
// columns, curtain walls, members, plates and railings have creators of
// their own; every other entity goes through the generic creators, which
// write the record's predefined type where the entity takes one.

#include "dai/vk_dai_guid.h"
#include "dai/vk_dai_model.h"
#include "hv/vk_hv_element.h"
#include "ifc/creators_types.h"
#include "ifc/entity_type_info.h"
#include "ifc/product_collector.h"

namespace WQ_IFCEXPORT {

class ElementPlacement;

// The product of the record's entity for the element, at the placement's
// IfcLocalPlacement, added to the collector and contained in the
// placement's level unless the element is a part of an assembly (the
// assembly is contained for it). A valid hostPlacement places the product
// instead: the placement relative to the host that aggregates it; an IfcPlate
// so placed is not contained either. Beams, columns and
// members without predefined type get BEAM, COLUMN and BRACE, which every
// schema after IFC2X3 writes; a member is registered with its record among
// the exported elements. Every other entity is written with the record's
// predefined type where its schema takes it. Null (nothing made, nothing
// registered) for the null record. The creators' errors pass.
VkDAIObjectId createElementForEntity(const EntityTypeInfo& info, VkDAI::Model& model,
                                     const VkHvElement& element, ProductCollector& collector,
                                     const ElementPlacement& placement, const ExtrusionDataPtr& extrusionData,
                                     const VkDAI::CompressedGUID& guid, const VkDAIObjectId& ownerHistory,
                                     const VkDAIObjectId& representation, const VkDAIObjectId& hostPlacement);

// The type object of the record's type entity for typeElement. Spatial
// elements, systems, zones, groups and grids get none. Furniture, member and
// plate types carry the exported element's handle as Tag (when an element is
// given). An invalid guid is replaced by the type element's GlobalId, which
// the caller sees. A footing
// without type entity is typed by IfcTypeProduct before IFC4 and by
// IfcFootingType later (predefinedType). Never throws: a failure gives what
// was made so far (null when the type object was not made).
VkDAIObjectId createTypeObjectForEntity(VkDAI::Model& model, const EntityTypeInfo& info,
                                        const VkAnsiString& predefinedType, const IdList& propertySets,
                                        const IdList& representationMaps, const VkHvElement* element,
                                        const VkHvElement* typeElement, VkDAI::CompressedGUID& guid);

}  // namespace WQ_IFCEXPORT
