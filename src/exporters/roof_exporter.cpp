/*
 * Exports roofs, either as a curtain grid host or as an IfcRoof with its body. exportRoof picks
 * the route and, after exportRoofProduct has run, takes the product from the collector to add the
 * material layer set usage. exportRoofProduct builds the shape first, because the extrusion found
 * on the way decides the structure: an extruded body goes to an IfcSlab aggregated under an empty
 * IfcRoof, any other body stays on the IfcRoof itself. Openings and materials follow the product
 * that carries the body.
 */
#include "exporters/roof_exporter.h"

#include <cmath>
#include <set>

#include "exporters/curtain_wall_exporter.h"
#include "exporters/host_exporter_support.h"
#include "exporters/host_openings.h"
#include "geometry/extrusion_creation_data.h"
#include "hv/vk_hv_family_instance.h"
#include "hv/vk_hv_host_obj.h"
#include "ifc/creators_elements.h"
#include "ifc/global_id.h"
#include "ifc/instance_checks.h"
#include "ifc/instance_readers.h"
#include "ifc/instance_utilities.h"
#include "ifc/product_collector.h"
#include "ifc/snapped_geometry.h"
#include "materials/host_layer_set_usage.h"
#include "materials/material_association.h"
#include "materials/material_layer_sets.h"
#include "representation/body_export_options.h"
#include "representation/product_definition_shapes.h"
#include "run/export_context.h"
#include "run/export_state.h"
#include "selection/element_class.h"

namespace WQ_IFCEXPORT {

namespace {

constexpr double kZero = 1e-10;
constexpr int kCoarseRoofDetail = 1;
constexpr std::uint32_t kZAxisOnly = 4;
// The axes are bits, so 7 = 1 + 2 + 4 includes the value 4 used for the z axis alone.
constexpr std::uint32_t kAllAxes = 7;
// The slab of a roof takes the roof element's second indexed GlobalId.
constexpr std::int16_t kRoofSlabGuidIndex = 2;
const VkAnsiString kNotDefined = "NOTDEFINED";

// An instance that cannot be opened gives an empty name.
VkString instanceName(const VkDAIObjectId& instance) {
  const VkIfcInstancePtr opened = openInstance(instance);
  return opened ? readTextAttribute(*opened, VkIfc::kName) : VkString();
}

// The roof's layer set, else the materials given.
void associateRoofMaterials(VkDAI::Model& model, const VkDAIObjectId& product,
                            MaterialLayerSetBuilder& layers, const std::set<VkHvObjectId>& otherwise) {
  // The layer set takes precedence, and the plain materials are used only without one. If both are
  // lacking, the product gets no association here.
  const VkDAIObjectId layerSet = layers.getLayerSet();
  if (!layerSet.isNull()) {
    associateMaterialInstance(product, layerSet);
  } else if (!otherwise.empty()) {
    associateMaterials(&model, product, otherwise);
  }
}

// Layers that share a material yield one entry, since the result is a set.
std::set<VkHvObjectId> layerMaterials(const MaterialLayerSetBuilder& layers) {
  std::set<VkHvObjectId> materials;
  for (const LayerRecord& layer : layers.getLayers()) materials.insert(layer.getMaterialId());
  return materials;
}

// The IfcSlab ROOF that carries the body of an extruded roof, aggregated
// under the roof, with the openings its body build recorded; null when none
// was made.
VkDAIObjectId exportRoofSlab(VkDAI::Model& model, const VkHvElement& element, const VkDAIObjectId& roof,
                             const VkDAIObjectId& shape, const ExtrusionDataPtr& extrusion,
                             const ElementExportRecord& record, const ElementPlacement& placement,
                             ProductCollector& collector) {
  // The slab gets a copy of the roof's placement, so that each product has its own while both stay
  // at the same position.
  const VkDAIObjectId slabPlacement = cloneLocalPlacement(&model, getObjectPlacement(roof));
  const VkDAIObjectId slab =
      createIfcSlab(&model, &element, getElementIndexedGuid(&element, kRoofSlabGuidIndex), getOwnerHistory(),
                    slabPlacement, shape, "ROOF");
  // Stops before anything refers to the slab, so the roof is left without a part.
  if (slab.isNull()) return slab;
  // A roof named Roof A gets a slab named Roof A:1.
  setInstanceName(slab, instanceName(roof) + L":1");
  const VkGeMatrix3d bodyTransform = record.getTransform();
  // The openings are cut from the slab because it holds the body. They need the body's transform
  // and the slab's placement to line up with it.
  exportExtrusionDataOpenings(model, slab, element, extrusion, &bodyTransform, slabPlacement,
                              placement.levelId, collector);
  aggregateInstances(&model, generateGuid(), roof, {slab});
  // The slab is given no level and is not contained, as it reaches the storey through the roof
  // that aggregates it.
  collector.addProduct(VkHvObjectId(), slab, VkLevelInfoPtr(), extrusion, false, nullptr);
  EntityTypeInfo choice;
  choice.setFromClassName(&model, "ifcslab", "ROOF");
  addToElementType(model, element, choice, slab, collector);
  return slab;
}

}  // namespace

void exportRoof(VkDAI::Model& model, const VkHvRoofBase& roof, const ElementGeometry& geometry,
                ProductCollector& collector) {
  // A roof with a curtain grid is finished here and gets neither a roof body nor a layer set usage
  // from this function.
  if (hasCurtainGrid(roof)) {
    exportCurtainGridHost(model, roof, collector);
    return;
  }
  exportRoofProduct(model, getElementPredefinedType(&model, &roof), roof, geometry, collector);
  // The product is fetched from the collector because exportRoofProduct returns nothing. It is
  // null when no roof was written, and then there is nothing to give a usage to.
  const VkDAIObjectId product = collector.getFirstInstance();
  if (product.isNull() || exportContext()->isIfc4ReferenceView()) return;
  const PlacedNode node = asPlacedNode(geometry);
  assignMaterialLayerSetUsage(&model, &roof, product, &node, &collector, VkHvObjectId(), kLayerAxis3, false,
                              nullptr);
}

// The predefined type passed in is not used, and the roof is written as NOTDEFINED. The element
// need not be a roof: other elements take the same path but get their materials from the body.
void exportRoofProduct(VkDAI::Model& model, const VkAnsiString&, const VkHvElement& element,
                       const ElementGeometry& geometry, ProductCollector& collector) {
  if (!geometry.geometry) return;
  const PlacedNode node = asPlacedNode(geometry);
  MaterialLayerSetBuilder layers(&model, &element, &collector, &node);
  ElementPlacement placement = placeHostElement(model, element);
  ExtrusionDataPtr extrusion = makeExtrusionCreationData();
  // Family instances may be extruded along any axis, while other elements are tried along z only.
  extrusion->setPossibleExtrusionAxes(element.isKindOf(VkHvFamilyInstance::desc()) ? kAllAxes : kZAxisOnly);
  extrusion->setLocalPlacement(placement.placement);
  BodyExportOptions options(true, kCoarseRoofDetail);
  ElementExportRecord record;
  const VkDAIObjectId shape = createHostProductDefinitionShape(
      &model, &element, element.getHeaderCategoryId(), node, options, {}, extrusion, record);
  if (shape.isNull()) {
    extrusion->clearOpenings();
    return;
  }
  // A length other than zero means the body was made as an extrusion. A scaled length of 0.3 or
  // -0.3 leads to a slab, while 0 keeps the body on the roof.
  const bool withSlab = std::fabs(extrusion->getScaledLength()) > kZero;
  // The shape goes to either the roof or the slab, never both, or the geometry would appear twice.
  // The placement is read from the extrusion data, as the body build may have changed it.
  const VkDAIObjectId roof =
      createIfcRoof(&model, &element, getElementGuid(&element), getOwnerHistory(),
                    extrusion->getLocalPlacement(), withSlab ? VkDAIObjectId() : shape, kNotDefined);
  if (roof.isNull()) return;
  const EntityTypeInfo choice = EntityTypeInfo::fromNames(&model, L"IfcRoof", L"IfcRoofType", kNotDefined);
  if (choice.getTypeEntity()) addToElementType(model, element, choice, roof, collector);
  // The roof is added before its slab, and exportRoof later asks the collector for its first
  // instance.
  collector.addProductOnLevel(element.objectId(), roof, placement.levelReference(), extrusion, true, &choice);

  const bool isRoof = element.isKindOf(VkHvRoofBase::desc());
  if (!isRoof) associateMaterials(&model, roof, record.getMaterialIds());
  // Before IFC4 a roof's materials come from its layer-set usage alone.
  const bool withLayerSet = isRoof && !exportContext()->isBeforeIfc4();
  if (withSlab) {
    const VkDAIObjectId slab =
        exportRoofSlab(model, element, roof, shape, extrusion, record, placement, collector);
    // Without a layer set the slab falls back to the materials met while building its body,
    // whereas the roof without a slab below falls back to those of its layers.
    if (withLayerSet && !slab.isNull()) associateRoofMaterials(model, slab, layers, record.getMaterialIds());
  } else {
    const VkGeMatrix3d bodyTransform = record.getTransform();
    exportExtrusionDataOpenings(model, roof, element, extrusion, &bodyTransform, getObjectPlacement(roof),
                                placement.levelId, collector);
    if (withLayerSet) associateRoofMaterials(model, roof, layers, layerMaterials(layers));
  }
}

}  // namespace WQ_IFCEXPORT
