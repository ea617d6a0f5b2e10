#pragma once
// The objects of the database that several parts of the project structure
// open: the project information element and the geo site of a location.

#include "hv/vk_hv_element.h"
#include "hv/vk_hv_project_info.h"

class VkHvDatabase;

namespace WQ_IFCEXPORT {

// The project information element; null when the database has none or it
// does not open. An object of another class throws VkError_NotThatKindOfClass.
VkHvElementPtr openProjectInformation(const VkHvDatabase& database);

// The geo site placed by the location (the active or the project location);
// null without geo location, without a site, or when the location or its
// site cannot be opened (then with a message: the export goes on without).
// Objects of another class throw VkError_NotThatKindOfClass.
VkSmartPtr<VkHvGeoSite> openGeoSite(const VkHvDatabase& database, const VkHvObjectId& location);

}  // namespace WQ_IFCEXPORT
