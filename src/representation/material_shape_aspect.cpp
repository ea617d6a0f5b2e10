/*
 * Groups items of a body under a named shape aspect. The kind of holder decides the representation
 * type first; then the representation is written, and last the aspect that refers to it. Every
 * early return comes before the first write, so a refused holder leaves no stray instance in the
 * model.
 */
#include "representation/material_shape_aspect.h"

#include "hv/vk_hv_element.h"
#include "ifc/category_state.h"
#include "ifc/creators_representation.h"
#include "ifc/instance_checks.h"
#include "ifc/instance_id_list.h"
#include "ifc/instance_readers.h"
#include "representation/shape_representation.h"

namespace WQ_IFCEXPORT {

void createMaterialShapeAspect(VkDAI::Model* model, const VkHvElement* element, const VkDAIObjectId& holder,
                               const VkString& representationType, const VkString& name,
                               const std::set<VkDAIObjectId>& items) {
  VkString type = representationType;
  if (isInstanceKindOf(holder, VkIfc::kIfcRepresentationMap)) {
    const VkDAIObjectId mapped = readIdAttribute(*openInstance(holder), VkIfc::kMappedRepresentation);
    const VkIfcInstancePtr representation = mapped.isNull() ? VkIfcInstancePtr() : openInstance(mapped);
    // The mapped representation's own type replaces the caller's argument; a missing one empties
    // it, which ends the call below.
    type = representation ? readTextAttribute(*representation, VkIfc::kRepresentationType) : VkString();
  } else if (!isInstanceKindOf(holder, VkIfc::kIfcProductRepresentation)) {
    return;
  }
  // A shape representation must name its type; without one there is no aspect to write.
  if (type.isEmpty()) return;
  // Without an element the category is a null id.
  const VkHvObjectId category = element ? element->getHeaderCategoryId() : VkHvObjectId();
  const VkDAIObjectId representation = makeShapeRepresentation(
      model, element, category, findNamedInstance(L"Body"), L"Body", type, toIdList(items));
  createIfcShapeAspect(model, {representation}, name, holder);
}

}  // namespace WQ_IFCEXPORT
