// Coverings: ceilings, elements mapped to IfcCovering (floor finishes,
// cladding), duct and pipe insulation and duct linings, each an IfcCovering
// placed on its level with its body. Ceilings and mapped coverings get a
// type object and the layer-set usage or material of their host; insulation
// and linings the material of their geometry and no type.

#include "exporters/building_element_exporters.h"
#include "exporters/host_exporter_support.h"
#include "exporters/host_openings.h"
#include "hv/vk_hv_built_in_category.h"
#include "hv/vk_hv_host_obj.h"
#include "ifc/creators_elements.h"
#include "ifc/element_instance_registry.h"
#include "ifc/global_id.h"
#include "ifc/instance_utilities.h"
#include "ifc/product_collector.h"
#include "materials/geometry_material_ids.h"
#include "materials/host_layer_set_usage.h"
#include "materials/material_association.h"
#include "representation/body_export_options.h"
#include "representation/product_definition_shapes.h"
#include "run/export_context.h"
#include "run/export_state.h"
#include "selection/element_class.h"

namespace WQ_IFCEXPORT {

namespace {

// Option LevelOfDetail at or below this gives coarse covering bodies.
constexpr int kCoarseCoveringDetail = 1;
// Ceilings and mapped coverings are extruded along Z only.
constexpr std::uint32_t kZAxisOnly = 4;

bool coveringExcluded(const VkDAI::Model& model) {
  const VkDAI::Entity* entity = model.getEntityDefinition("IfcCovering");
  return entity && exportContext()->getExcludedTypes().contains(entity);
}

// The predefined type a covering is written with: the one handed in (the
// mapping's, or a ceiling's own) when it names one, else the one its
// category stands for, else NOTDEFINED, so that no covering carries an
// empty enumeration value.
VkAnsiString coveringType(const VkAnsiString& handedIn, const VkHvElement& element) {
  // A mapping that names no predefined type hands in NOTDEFINED.
  if (!handedIn.isEmpty() && !handedIn.iEquals("NOTDEFINED")) return handedIn;
  switch (element.getHeaderCategoryId().getHandle()) {
    case VkHv::BuiltInCategory::kCeilings:
      return "CEILING";
    case VkHv::BuiltInCategory::kFloors:
      return "FLOORING";
    case VkHv::BuiltInCategory::kRoofs:
      return "ROOFING";
    default:
      return "NOTDEFINED";
  }
}

// The covering of the element with its body at the placement; null when the
// body gives no shape (the record's openings are dropped then, as nothing
// will cut them).
VkDAIObjectId createCovering(VkDAI::Model& model, const VkHvElement& element, const ElementGeometry& geometry,
                             const VkAnsiString& predefinedType, const ElementPlacement& placement,
                             const ExtrusionDataPtr& extrusion) {
  extrusion->setLocalPlacement(placement.placement);
  const VkDAIObjectId shape = createProductDefinitionShapeWithPlacementFlag(
      &model, &element, element.getHeaderCategoryId(), asPlacedNode(geometry),
      BodyExportOptions(true, kCoarseCoveringDetail), {}, extrusion, true);
  if (shape.isNull()) {
    extrusion->clearOpenings();
    return VkDAIObjectId();
  }
  return createIfcCovering(&model, &element, getElementGuid(&element), getOwnerHistory(),
                           extrusion->getLocalPlacement(), shape, VkString(predefinedType));
}

// The geometry's own material; the geometry must be a geometry node.
void associateGeometryMaterial(VkDAI::Model& model, const VkHvElement& element,
                               const ElementGeometry& geometry, const VkDAIObjectId& covering) {
  if (!geometry.geometry->isKindOf(VkHvGNode::desc()))
    throw VkError_NotThatKindOfClass(geometry.geometry->isA(), VkHvGNode::desc());
  const PlacedNode node = asPlacedNode(geometry);
  associateMaterialById(&model, covering, getGeometryMaterialId(node, &model, &element));
}

// Insulation and linings: a covering of the predefined type without a type object.
bool exportWrapping(VkDAI::Model& model, const VkHvElement& element, const ElementGeometry& geometry,
                    const char* predefinedType, ProductCollector& collector) {
  if (!geometry.geometry || coveringExcluded(model)) return false;
  const ElementPlacement placement = placeHostElement(model, element);
  const ExtrusionDataPtr extrusion = makeExtrusionCreationData();
  const VkDAIObjectId covering =
      createCovering(model, element, geometry, predefinedType, placement, extrusion);
  if (covering.isNull()) return false;
  EntityTypeInfo choice;
  choice.setFromClassName(&model, "IfcCovering", predefinedType);
  getExportedElementRegistry().set(element.objectId(), covering, nullptr);
  collector.addProductOnLevel(element.objectId(), covering, placement.levelReference(), extrusion, true,
                              &choice);
  associateGeometryMaterial(model, element, geometry, covering);
  return true;
}

}  // namespace

void exportCeiling(VkDAI::Model& model, const VkHvCeiling& ceiling, const ElementGeometry& geometry,
                   ProductCollector& collector) {
  exportCovering(model, ceiling, geometry,
                 predefinedTypeOr(getElementPredefinedType(&model, &ceiling), "CEILING"), collector);
}

void exportCovering(VkDAI::Model& model, const VkHvElement& element, const ElementGeometry& geometry,
                    const VkAnsiString& predefinedType, ProductCollector& collector) {
  if (!geometry.geometry || coveringExcluded(model)) return;
  const VkAnsiString type = coveringType(predefinedType, element);
  const ElementPlacement placement = placeHostElement(model, element);
  const ExtrusionDataPtr extrusion = makeExtrusionCreationData();
  extrusion->setPossibleExtrusionAxes(kZAxisOnly);
  const VkDAIObjectId covering = createCovering(model, element, geometry, type, placement, extrusion);
  if (covering.isNull()) return;
  const EntityTypeInfo choice = EntityTypeInfo::fromNames(&model, L"ifccovering", L"ifccoveringtype", type);
  addToElementType(model, element, choice, covering, collector);
  collector.addProductOnLevel(element.objectId(), covering, placement.levelReference(), extrusion, true,
                              &choice);
  if (element.isKindOf(VkHvHostObj::desc())) {
    const PlacedNode node = asPlacedNode(geometry);
    assignMaterialLayerSetUsage(&model, &element, covering, &node, &collector, VkHvObjectId(), kLayerAxis3,
                                false, nullptr);
  } else {
    associateGeometryMaterial(model, element, geometry, covering);
  }
  exportExtrusionDataOpenings(model, covering, element, extrusion, nullptr, extrusion->getLocalPlacement(),
                              placement.levelId, collector);
}

bool exportInsulation(VkDAI::Model& model, const VkHvElement& element, const ElementGeometry& geometry,
                      ProductCollector& collector) {
  return exportWrapping(model, element, geometry, "INSULATION", collector);
}

bool exportDuctLining(VkDAI::Model& model, const VkHvElement& element, const ElementGeometry& geometry,
                      ProductCollector& collector) {
  return exportWrapping(model, element, geometry, "WRAPPING", collector);
}

}  // namespace WQ_IFCEXPORT
