/*
 * Links an exported wall or footing to the type object it shares with others of its type. The type
 * element's id and the chosen entity form the key: a hit in the cache only gains one more
 * occurrence, while a miss creates the type object, registers it, gives it a material and then
 * adds the occurrence. Wall sweeps bypass all this and go to the generic element export.
 */
#include "exporters/wall_type_exporter.h"

#include "exporters/building_element_exporters.h"

#include "exporters/exporter_registries.h"
#include "hv/vk_hv_element.h"
#include "hv/vk_hv_host_obj.h"
#include "ifc/creators_types.h"
#include "ifc/entity_type_info.h"
#include "ifc/product_collector.h"
#include "ifc/type_object_cache.h"
#include "materials/material_association.h"
#include "materials/material_layer_sets.h"
#include "run/export_state.h"

namespace WQ_IFCEXPORT {

void exportWallType(VkDAI::Model& model, ProductCollector& collector, const VkDAIObjectId& product,
                    const VkHvElement& element, const VkHvObjectId& material, bool footing,
                    const VkAnsiString& predefinedType) {
  if (product.isNull()) return;
  const VkHvObjectId typeId = element.getTypeID();
  const VkRxObjectPtr opened = typeId.openObject();
  if (!opened) return;
  // The static_cast below has no check of its own, so this test must come first.
  if (!opened->isKindOf(VkHvElement::desc()))
    throw VkError_NotThatKindOfClass(opened->isA(), VkHvElement::desc());
  const auto& typeElement = static_cast<const VkHvElement&>(*opened);

  EntityTypeInfo choice;
  choice.setFromClassName(&model, footing ? "IfcFootingType" : "IfcWallType", predefinedType);
  const VkDAIObjectId cached = getTypeObjectCache().find(typeId, choice);
  // A hit ignores the material argument: the type object keeps what it was given when it was
  // created.
  if (!cached.isNull()) {
    addTypeOccurrence(cached, product);
    return;
  }
  // Read back from choice, so the new object carries the same predefined type as its cache key.
  const VkString typePredefined(choice.getPredefinedType());
  const VkDAIObjectId typeObject = footing
                                       ? createIfcFootingType(&model, &typeElement, {}, {}, typePredefined)
                                       : createIfcWallType(&model, &typeElement, {}, {}, typePredefined);
  if (typeObject.isNull()) return;
  // Uses the same id and choice as the lookup above; a different pair here would keep later walls
  // from finding this object.
  collector.addTypeObject(typeId, choice, typeObject, {});
  if (material.isNull()) {
    // The layer set the wall's own layer-set usage made for the type, if any.
    const VkDAIObjectId layerSet = getMaterialLayerSetCache().findByObjectId(typeId);
    if (!layerSet.isNull()) getMaterialAssociations()[layerSet].insert(typeObject);
  } else {
    associateMaterialById(&model, typeObject, material);
  }
  addTypeOccurrence(typeObject, product);
}

void exportWallSweep(VkDAI::Model& model, const VkHvWallSweep& sweep, const ElementGeometry& geometry,
                     ProductCollector& collector) {
  // The database's sweeps are all real profiles along their wall (none is
  // of the kind that is left out), exported like a generic element.
  exportGenericElement(model, sweep, geometry, collector);
}

}  // namespace WQ_IFCEXPORT
