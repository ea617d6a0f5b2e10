/*
 * Sends an element to the exporter of its mapped class and turns the remaining family instances
 * into products. A family instance is first checked for visibility, geometry, host and symbol,
 * then mapped to a class, then offered to the dedicated exporters. The boolean they return decides
 * the rest: true ends the export, false leads on to the general product path. Railings depend on
 * id lists in the export state that outlast a single call.
 */
#include "exporters/family_instance_export.h"

#include <algorithm>

#include "dai/vk_dai_schema.h"
#include "exporters/building_element_exporters.h"
#include "exporters/curtain_wall_exporter.h"
#include "exporters/family_instance_product.h"
#include "exporters/floor_slab_exporter.h"
#include "exporters/ramp_exporter.h"
#include "exporters/roof_exporter.h"
#include "exporters/stair_exporter.h"
#include "exporters/stair_grid_port_exporters.h"
#include "hv/vk_hv_family.h"
#include "hv/vk_hv_family_instance.h"
#include "kernel/vk_error.h"
#include "run/export_state.h"
#include "selection/class_mapping.h"

namespace WQ_IFCEXPORT {

namespace {

bool contains(const ElementIdList& ids, const VkHvObjectId& id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// A railing met first is put aside: the cached-railing phase dispatches it
// again. On that second visit it is exported here unless its railing took
// it as a part.
bool routeRailing(const VkHvElement& element) {
  // The list doubles as the mark of a first visit. The first call for a railing appends its id and
  // returns true, so nothing is written yet. The second finds the id and returns true for a part,
  // or false, which lets the caller export it as a product.
  ElementIdList& railings = getRailingIds();
  if (!contains(railings, element.objectId())) {
    railings.append(element.objectId());
    return true;
  }
  return contains(getRailingPartIds(), element.objectId());
}

}  // namespace

bool exportByMappedEntity(VkDAI::Model& model, const VkHvElement& element, const ElementGeometry& geometry,
                          const EntityTypeInfo& entityType, const VkAnsiString& predefinedType,
                          ProductCollector& collector) {
  const VkDAI::Entity* entity = entityType.getEntity();
  // By identifier: a name would be compared for each entity in turn.
  const auto is = [&](VkIfc::EntityId id) {
    // A null entity matches nothing, so an element without a mapped class falls through to the
    // final false.
    return entity && entity == model.underlyingSchema()->entity(id);
  };
  // Beams are left to the caller, the same result as the end of the chain but without the lookups
  // in between.
  if (is(VkIfc::kIfcBeam)) return false;
  if (is(VkIfc::kIfcCovering)) {
    exportCovering(model, element, geometry, predefinedType, collector);
    return true;
  }
  if (is(VkIfc::kIfcRamp)) {
    createRamp(model, predefinedType, element, geometry, 1, collector);
    return true;
  }
  // The one branch whose result varies: the railing's visit decides it, not the class alone.
  if (is(VkIfc::kIfcRailing)) return routeRailing(element);
  if (is(VkIfc::kIfcRoof)) {
    exportRoofProduct(model, predefinedType, element, geometry, collector);
    return true;
  }
  if (is(VkIfc::kIfcSlab)) {
    exportMappedSlab(model, element, geometry, predefinedType, collector);
    return true;
  }
  if (is(VkIfc::kIfcStair)) {
    exportStairElement(model, predefinedType, element, geometry, {0.0}, collector);
    return true;
  }
  if (is(VkIfc::kIfcWall)) {
    createWall(model, predefinedType, element, geometry, collector);
    return true;
  }
  return false;
}

void exportFamilyInstance(VkDAI::Model& model, const VkHvFamilyInstance& instance,
                          const ElementGeometry& geometry, const MappedClass& mapped,
                          ProductCollector& collector) {
  if (instance.getInvisible() || !geometry.geometry) return;
  // A host that does not open is passed over and the instance is still exported, whereas a symbol
  // that fails to open throws further down.
  if (const VkRxObjectPtr host = instance.getHostId().openObject()) {
    // The kind must be checked first because the cast below is static and would accept any object.
    if (!host->isKindOf(VkHvElement::desc()))
      throw VkError_NotThatKindOfClass(host->isA(), VkHvElement::desc());
    // Panels and mullions of a curtain grid are exported with their wall.
    if (hasCurtainGrid(static_cast<const VkHvElement&>(*host))) return;
  }
  // An instance without a symbol, or whose symbol has no family, is skipped silently; a symbol id
  // that is set but cannot be opened counts as an error.
  if (instance.getFamilySymbolId().isNull()) return;
  VkRxObjectPtr object;
  const VkResult opened = instance.getFamilySymbolId().openObject(object);
  if (opened != eOk) throw VkError(opened);
  if (!object->isKindOf(VkHvFamilySymbol::desc()))
    throw VkError_NotThatKindOfClass(object->isA(), VkHvFamilySymbol::desc());
  if (static_cast<const VkHvFamilySymbol&>(*object).getFamilyId().isNull()) return;

  VkAnsiString predefinedType;
  // Also fills predefinedType, so it has to run before the routing and the product export, which
  // both read it.
  const EntityTypeInfo entityType = getElementEntityTypeAsProduct(model, instance, mapped, predefinedType);
  if (entityType.isNull()) return;
  if (exportByMappedEntity(model, instance, geometry, entityType, predefinedType, collector)) return;
  // Geometry is handed on just when it is flagged as made under the run's options; otherwise a
  // null pointer goes in its place.
  exportFamilyInstanceProduct(model, instance, entityType, predefinedType, collector, VkHvObjectId(),
                              VkDAIObjectId(),
                              geometry.underRunOptions ? geometry.geometry : VkHvGElementPtr());
}

}  // namespace WQ_IFCEXPORT
