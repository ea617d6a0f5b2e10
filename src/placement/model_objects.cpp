/*
 * Small lookups of single things the exporter needs: project information, geo site, base point
 * elevation and whether an entity type is excluded. They end in an empty pointer, zero or false
 * instead of stopping the export. Only the geo site lookup prints a message when an object does
 * not open.
 */
#include "placement/model_objects.h"

#include "hv/vk_hv_database.h"
#include "run/export_context.h"
#include "run/messages.h"

namespace WQ_IFCEXPORT {

namespace {

// The object of the id, or null with a message when it does not open.
VkRxObjectPtr openOrReport(const VkHvObjectId& id, const wchar_t* what) {
  VkRxObjectPtr object;
  if (id.openObject(object) == eOk) return object;
  printMessage(L"The %ls %lld cannot be opened; the model is exported without it.\n", what,
               static_cast<long long>(id.getHandle()));
  return VkRxObjectPtr();
}

}  // namespace

// The result may be empty, without a message; callers must allow for that.
VkHvElementPtr openProjectInformation(const VkHvDatabase& database) {
  return VkHvProjectInfo::getProjectInfoId(&database).openAs<VkHvElement>();
}

// The location is an instance and the site is its symbol, so two objects are opened in turn. A
// null id at either step is an ordinary "no site" and stays silent.
VkSmartPtr<VkHvGeoSite> openGeoSite(const VkHvDatabase& database, const VkHvObjectId& location) {
  if (!VkHvGeoLocation::isGeoLocationAllowed(&database) || location.isNull()) return nullptr;
  const VkRxObjectPtr object = openOrReport(location, L"geographic location");
  if (!object) return nullptr;
  const VkHvObjectId site = VkSmartPtr<VkHvInstance>(object.get())->getInstanceInfo().getSymbolId();
  if (site.isNull()) return nullptr;
  const VkRxObjectPtr siteObject = openOrReport(site, L"geographic site");
  return siteObject ? VkSmartPtr<VkHvGeoSite>(siteObject.get()) : nullptr;
}

bool isExcludedEntity(const VkDAI::Model& model, std::string_view entity) {
  const VkDAI::Entity* definition = model.getEntityDefinition(entity);
  // A name the model does not define counts as not excluded. Supertypes are not walked here; only
  // the entity's own definition is looked up.
  return definition && exportContext()->getExcludedTypes().count(definition) > 0;
}

double getProjectBasePointElevation(const VkHvDatabase& database) {
  const auto base = VkHvBasePoint::getProjectBasePointId(&database).openAs<VkHvElement>();
  double elevation = 0.0;
  // Set back to zero on failure, so that nothing the failed read may have left is returned.
  if (base && base->getParam(VkHv::BuiltInParameter::kBasePointElevation, elevation) != eOk) elevation = 0.0;
  return elevation;
}

}  // namespace WQ_IFCEXPORT
