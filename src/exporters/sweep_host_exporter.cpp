// Sweeps hosted by roof edges and slabs: a gutter becomes an IfcFlowSegment
// typed by an IfcPipeSegmentType "GUTTER", one type object per type
// element (an untyped gutter gets one of its own); every other sweep host
// a building element proxy.

#include "exporters/building_element_exporters.h"
#include "exporters/exporter_registries.h"
#include "exporters/host_exporter_support.h"
#include "exporters/host_openings.h"
#include "geometry/extrusion_creation_data.h"
#include "hv/vk_hv_built_in_category.h"
#include "hv/vk_hv_host_obj.h"
#include "ifc/creators_elements.h"
#include "ifc/creators_types.h"
#include "ifc/element_naming.h"
#include "ifc/global_id.h"
#include "ifc/instance_checks.h"
#include "ifc/product_collector.h"
#include "representation/body_export_options.h"
#include "representation/product_definition_shapes.h"
#include "run/export_context.h"
#include "run/export_state.h"
#include "selection/type_object_guid.h"

namespace WQ_IFCEXPORT {

namespace {

// Option LevelOfDetail at or below this gives coarse bodies.
constexpr int kCoarseGutterDetail = 1;

bool isExcluded(VkDAI::Model& model, const char* entity) {
  return exportContext()->getExcludedTypes().contains(model.getEntityDefinition(entity));
}

// A new IfcPipeSegmentType GUTTER named after the gutter's type, with the
// GlobalId and Tag of the element it stands for (the type element, or the
// gutter itself when it has none).
VkDAIObjectId createGutterType(VkDAI::Model& model, const VkHvElement& gutter, const VkHvElement* typeElement,
                               const EntityTypeInfo& choice) {
  const VkDAIObjectId type = createIfcPipeSegmentType(&model, nullptr, {}, {}, L"GUTTER");
  if (type.isNull()) return type;
  VkIfcInstancePtr instance = openInstance(type);
  const VkString name = getTypeNameWithHandle(&gutter);
  static_cast<void>(instance->putAttr(VkIfc::kName, name));
  static_cast<void>(instance->putAttr(VkIfc::kElementType, name));
  static_cast<void>(
      instance->putAttr(VkIfc::kTag, getElementHandleText(typeElement ? typeElement : &gutter)));
  VkDAI::CompressedGUID guid =
      typeElement ? getTypeGuid(typeElement, choice) : getElementIndexedGuid(&gutter, 1);
  setUniqueGlobalId(type, guid);
  return type;
}

// The gutter type of the gutter's type element, made at its first gutter.
VkDAIObjectId gutterType(VkDAI::Model& model, const VkHvElement& gutter, const EntityTypeInfo& choice) {
  const VkHvElementPtr typeElement = gutter.getTypeID().openAs<VkHvElement>();
  if (!typeElement) return createGutterType(model, gutter, nullptr, choice);
  FamilyTypeDataCache& cache = getFamilyTypeDataCache();
  TypeObjectRecord record = cache.find(typeElement->objectId(), false, choice);
  if (record.getTypeId().isNull()) {
    record.setTypeId(createGutterType(model, gutter, typeElement.get(), choice));
    if (record.getTypeId().isNull()) return VkDAIObjectId();
    cache.insert(typeElement->objectId(), false, choice, record);
  }
  return record.getTypeId();
}

// The gutter with a body of its own: the gutters of one type share their
// type object, but each follows its own roof edge, so no body can be the
// type's.
void exportGutter(VkDAI::Model& model, const VkHvElement& gutter, const ElementGeometry& geometry,
                  ProductCollector& collector) {
  if (isExcluded(model, "IfcFlowSegment")) return;
  ElementPlacement placement = placeHostElement(model, gutter);
  ExtrusionDataPtr extrusion = makeExtrusionCreationData();
  extrusion->setLocalPlacement(placement.placement);
  BodyExportOptions options(true, kCoarseGutterDetail);
  ElementExportRecord record;
  const VkDAIObjectId shape = createHostProductDefinitionShape(
      &model, &gutter, gutter.getHeaderCategoryId(), asPlacedNode(geometry), options, {}, extrusion, record);
  if (shape.isNull()) return;
  EntityTypeInfo choice;
  choice.setFromClassName(&model, "IfcPipeSegmentType", "GUTTER");
  const VkDAIObjectId type = gutterType(model, gutter, choice);
  const VkDAIObjectId product = createIfcFlowSegment(&model, &gutter, getElementGuid(&gutter),
                                                     getOwnerHistory(), placement.placement, shape);
  if (product.isNull()) return;
  collector.addProductOnLevel(gutter.objectId(), product, placement.levelReference(), extrusion, true,
                              &choice);
  if (!type.isNull()) addTypeOccurrence(type, product);
  exportExtrusionDataOpenings(model, product, gutter, extrusion, nullptr, placement.placement,
                              placement.levelId, collector);
}

}  // namespace

void exportSweepHost(VkDAI::Model& model, const VkHvSweepHost& host, const ElementGeometry& geometry,
                     ProductCollector& collector) {
  if (host.getHeaderCategoryId().getHandle() == VkHv::BuiltInCategory::kGutters) {
    exportGutter(model, host, geometry, collector);
  } else {
    static_cast<void>(exportProxyElement(model, host, geometry, collector, EntityTypeInfo()));
  }
}

}  // namespace WQ_IFCEXPORT
