/*
 * Builds a StructureRun on an empty model and copies the given property options into its option
 * object before setting the run up. The makers then append single IFC instances to that run's
 * model and hand back their ids, so a test can match descriptions against them without exporting
 * an element.
 */
#include "src/properties/properties_run.h"

#include "kernel/vk_rx_value.h"

namespace WQ_IFCEXPORT::testing {

PropertiesRun::PropertiesRun(const PropertyOptions& options) : m_run(modelText("")) {
  m_run.options().m_FileVersion = options.fileVersion;
  m_run.options().m_IfcCommonPropSets = options.commonPropertySets;
  m_run.options().m_Schedules = options.schedules;
  m_run.options().m_BaseQuantities = options.baseQuantities;
  // The option is derived from the file name, so a run cannot have user-defined sets switched on
  // without a file.
  m_run.options().m_UserDefPSets = !options.userDefinedFile.empty();
  m_run.options().m_UDefPSetsFileName = VkString::fromUtf8(options.userDefinedFile);
  m_run.setUp();
}

const VkDAI::Entity* PropertiesRun::entity(const char* name) const {
  return model().getEntityDefinition(name);
}

VkDAIObjectId PropertiesRun::instance(const char* entity, const char* objectType) const {
  const auto created = model().createEntityInstance(entity);
  if (objectType) created->putAttr("ObjectType", VkRxValue(VkAnsiString(objectType)));
  return model().appendEntityInstance(created);
}

VkDAIObjectId PropertiesRun::property(const char* name) const {
  const auto created = model().createEntityInstance("IfcPropertySingleValue");
  if (*name) created->putAttr("Name", VkRxValue(VkAnsiString(name)));
  return model().appendEntityInstance(created);
}

}  // namespace WQ_IFCEXPORT::testing
