#pragma once
// What several parts of the project structure look up: the project
// information element, the geo site of a location, the project base point's
// elevation, and whether the options exclude an entity.

#include <string_view>

#include "dai/vk_dai_model.h"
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

// True when option ExcludeList names the entity of the model's schema.
bool isExcludedEntity(const VkDAI::Model& model, std::string_view entity);

// The elevation of the project base point (internal units); 0 without one.
double getProjectBasePointElevation(const VkHvDatabase& database);

}  // namespace WQ_IFCEXPORT
