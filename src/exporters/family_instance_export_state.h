#pragma once
// The working state one export of a family instance shares between its two
// halves: building the type (body, representation maps, type object) and
// making the occurrence (mapped items, placement, product, materials,
// opening).

#include <utility>

#include "dai/vk_dai_model.h"
#include "dai/vk_ifc_ids.h"
#include "exporters/door_window_type_info.h"
#include "exporters/type_object_record.h"
#include "ge/vk_ge_matrix3d.h"
#include "geometry/placed_geometry_node.h"
#include "hv/vk_hv_family.h"
#include "hv/vk_hv_family_instance.h"
#include "hv/vk_hv_host_obj.h"
#include "ifc/entity_type_info.h"
#include "representation/element_export_record.h"

namespace WQ_IFCEXPORT {

class ProductCollector;

struct FamilyInstanceExportState {
  FamilyInstanceExportState(VkDAI::Model& model, const VkHvFamilyInstance& instance,
                            EntityTypeInfo entityType, const VkAnsiString& predefinedType,
                            ProductCollector& collector, const VkHvObjectId& level,
                            const VkDAIObjectId& relateTo)
      : model(model),
        instance(instance),
        entityType(std::move(entityType)),
        predefinedType(predefinedType),
        collector(collector),
        level(level),
        relateTo(relateTo) {}

  VkDAI::Model& model;
  const VkHvFamilyInstance& instance;
  EntityTypeInfo entityType;
  VkAnsiString predefinedType;
  ProductCollector& collector;
  VkHvObjectId level;
  VkDAIObjectId relateTo;

  VkSmartPtr<VkHvFamilySymbol> masterSymbol;
  VkSmartPtr<VkHvFamilySymbol> familySymbol;
  VkSmartPtr<VkHvHostObj> host;
  VkHvObjectId category;
  bool geometryDiffers = false;
  VkGeMatrix3d instanceTransform;
  // The material profile set of a framing type, null without one.
  VkDAIObjectId profileSetId;
  ExtrusionDataPtr extrusionData = makeExtrusionCreationData();
  ElementExportRecord bodyRecord;
  TypeObjectRecord typeRecord;
  // The type record was found in the run's family type cache, which holds it already.
  bool typeFromCache = false;
  DoorWindowTypeInfo doorWindow;
  // Part of the type key: doors and windows facing the other side and
  // mirrored doors get types of their own.
  int typeVariant = 0;
  VkGeMatrix3d bodyTransform;
  // Empty when the type came from the cache.
  VkArray<PlacedNode> nodes;

  // Whether the entity choice is that entity (its type entity that one).
  // By identifier: the tests run many times for every instance.
  bool isEntity(VkIfc::EntityId entity) const;
  bool isTypeEntity(VkIfc::EntityId typeEntity) const;
};

// The second half: the occurrence of the type record's shapes.
void exportFamilyInstanceOccurrence(FamilyInstanceExportState& state);

}  // namespace WQ_IFCEXPORT
