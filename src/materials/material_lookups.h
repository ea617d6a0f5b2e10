#pragma once
// The material lookups of the representation layer that the material search
// calls back into: the fixed lists of built-in categories by which it decides
// where an element's material is read from (lists A and B name the built-in
// parameter that holds it, lists C and D the parameter that names another
// element whose material is taken), and the material of a geometry group.

#include "hv/vk_hv_geometry_options.h"
#include "hv/vk_hv_gnode.h"

namespace WQ_IFCEXPORT {

// True when the id's handle is one of the list's categories; no category of
// a non-negative handle (not built in) is in any list.
bool isCategoryInListA(const VkHvObjectId& categoryId);
bool isCategoryInListB(const VkHvObjectId& categoryId);
bool isCategoryInListC(const VkHvObjectId& categoryId);
bool isCategoryInListD(const VkHvObjectId& categoryId);

// The first material found among the solids and meshes of the group (a
// VkHvGElement, walked under the identity); null when none is found. The
// options of the walk change nothing.
VkHvObjectId getGeometryContainerMaterialId(const VkHvGNodePtr& geometry,
                                            const VkHvGeometryOptions* options = nullptr);

}  // namespace WQ_IFCEXPORT
