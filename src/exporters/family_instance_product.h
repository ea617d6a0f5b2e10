#pragma once
// A family instance (door, window, beam, column, member, plate, furniture,
// proxy, ...) exported as a product of its mapped class with a type object.
// Every instance of one family symbol that shows the symbol's own geometry
// shares one type object whose representation maps hold the body once; each
// instance gets mapped items and its own placement. An instance whose
// geometry differs from its symbol's gets a type object of its own.

#include "dai/vk_dai_model.h"
#include "hv/vk_hv_gnode.h"
#include "hv/vk_hv_object_id.h"
#include "ifc/entity_type_info.h"
#include "kernel/vk_string.h"

class VkHvFamilyInstance;

namespace WQ_IFCEXPORT {

class ProductCollector;

// level may be null (the level follows from the element); relateTo, when
// valid, is the IFC placement the product is placed relative to (the host
// of a curtain panel); ownGeometry, when set, is the instance's geometry
// under the run's geometry options. Missing symbol, geometry or
// representation end the export silently; platform errors pass.
void exportFamilyInstanceProduct(VkDAI::Model& model, const VkHvFamilyInstance& instance,
                                 EntityTypeInfo entityType, const VkAnsiString& predefinedType,
                                 ProductCollector& collector, const VkHvObjectId& level,
                                 const VkDAIObjectId& relateTo,
                                 const VkHvGElementPtr& ownGeometry = VkHvGElementPtr());

// IfcColumn, IfcBeam, IfcMember or IfcPile.
bool isFramingEntity(const VkDAI::Entity* entity);

// The IFC cardinal point (1 to 10) of a beam's justification; -1 when the
// justification parameters do not name one.
int beamCardinalPoint(const VkHvFamilyInstance& instance);

}  // namespace WQ_IFCEXPORT
