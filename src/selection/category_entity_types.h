#pragma once
// The built-in entity choices of 15 categories (walls, windows, curtain
// panels as IfcPlate CURTAIN_PANEL, mullions as IfcMember MULLION, ...): the
// last resort of the class assignment when neither the export-as parameter
// nor the category's class gives an entity, read directly by the curtain
// panel and mullion export. Resolved in the run's model on first use and
// kept for the run.

#include "hv/vk_hv_object_id.h"
#include "ifc/entity_type_info.h"

namespace WQ_IFCEXPORT {

// The category's built-in entity choice; the null record for a category
// without one.
EntityTypeInfo getCategoryEntityTypeInfo(const VkDAI::Model* model, const VkHvObjectId& category);
// Empties the run's table (project set-up, once per run).
void clearCategoryClassCache();

}  // namespace WQ_IFCEXPORT
