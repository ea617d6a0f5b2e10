#pragma once
// The sharing of a family type's shape: the type object (IfcBeamType,
// IfcDoorType, IfcWindowStyle, ...) holds the symbol's shape once in its
// representation maps, and every occurrence shows it through mapped items.

#include "dai/vk_dai_model.h"
#include "exporters/door_window_type_info.h"
#include "exporters/type_object_record.h"
#include "ge/vk_ge_matrix3d.h"
#include "ifc/entity_type_info.h"
#include "kernel/vk_array.h"

class VkHvElement;

namespace WQ_IFCEXPORT {

// The maps a type object record keeps when no type object holds them.
inline const VkDAIObjectId& bodyMapId(const TypeObjectRecord& record) {
  return record.getFirstMapId();
}
inline const VkDAIObjectId& planMapId(const TypeObjectRecord& record) {
  return record.getSecondMapId();
}

// One representation map per representation (mapping origin from the
// transform of the same index; fewer transforms than representations throw
// VkError_InvalidIndex) and per plan representation (sharing the last
// origin), then the type object of the entity choice with them. Null, the
// record untouched, when no map was made in Coordination View 2.0 or the
// IFC4 Reference View unless bounding boxes are exported or force is set.
// propertySets receives the door or window lining and panel properties.
VkDAIObjectId createFamilyType(VkDAI::Model& model, TypeObjectRecord& record,
                               const DoorWindowTypeInfo& doorWindow,
                               const VkArray<VkDAIObjectId>& representations,
                               const VkArray<VkGeMatrix3d>& representationTransforms,
                               const VkArray<VkDAIObjectId>& planRepresentations, const VkHvElement& instance,
                               const VkHvElement& masterSymbol, const VkHvElement& familySymbol,
                               bool geometryDiffers, bool force, const EntityTypeInfo& entityType,
                               VkArray<VkDAIObjectId>& propertySets);

// The mapped shape representations of one occurrence, in map order: from
// the record's type object, else from the maps the record keeps (body map
// first). A map whose context has no known target view ends the list.
VkArray<VkDAIObjectId> buildMappedRepresentations(VkDAI::Model& model, const VkHvElement& instance,
                                                  const VkHvObjectId& category,
                                                  const TypeObjectRecord& record, const VkGeVector3d& offset);

}  // namespace WQ_IFCEXPORT
