/*
 * Picks one source of materials for a product and makes a single kind of association from it,
 * never a mix. The ids kept in the type record carry over between instances: an instance that
 * yields materials can fill it, and a later one that yields none falls back on it.
 */
#include "exporters/element_materials.h"

#include "materials/geometry_material_ids.h"
#include "materials/material_association.h"
#include "materials/material_caches.h"
#include "representation/representation_materials.h"

namespace WQ_IFCEXPORT {

void exportElementMaterials(VkDAI::Model* model, const ElementExportRecord& record,
                            const VkHvElement* shapeElement, const VkHvElement* materialElement,
                            const PlacedNode& node, const VkDAIObjectId& related,
                            TypeObjectRecord& typeRecord) {
  // Returning here leaves the type record untouched: materials of styled items are not passed on
  // to later instances.
  if (!record.styledItems().empty()) {
    associateRepresentationMaterials(model, shapeElement, related, record.styledItems());
    return;
  }
  const VkArray<VkHvObjectId> ids = collectElementMaterialIds(node, shapeElement, materialElement);
  if (ids.isEmpty()) {
    associateDistinctMaterials(model, related, typeRecord.getIds());
    return;
  }
  associateDistinctMaterials(model, related, ids);
  // The first ids stay. If one instance yields material 5 and the next 7, the second is associated
  // with 7 while the record keeps 5 for instances without ids.
  if (typeRecord.getIds().isEmpty()) typeRecord.setIds(ids);
}

void associateOccurrenceMaterials(VkDAI::Model* model, const VkHvElement& occurrence,
                                  const VkHvObjectId& typeElement, bool ownGeometry,
                                  const VkDAIObjectId& product, const ElementExportRecord& body,
                                  const VkArray<VkHvObjectId>& typeMaterials) {
  MaterialInstanceCache& sets = getMaterialInstanceCache();
  const VkDAIObjectId typeSet = sets.findElementMaterialSet(typeElement);
  // With the type's geometry and a recorded set, the set wins even over styled items. With own
  // geometry the set is never used: without styled items the product gets the type's materials.
  if ((ownGeometry || !typeSet.isValid()) && !body.styledItems().empty())
    associateRepresentationMaterials(model, &occurrence, product, body.styledItems());
  else if (!ownGeometry && typeSet.isValid())
    addMaterialAssociation(sets.entries(), typeSet, product);
  else
    associateDistinctMaterials(model, product, typeMaterials);
}

}  // namespace WQ_IFCEXPORT
