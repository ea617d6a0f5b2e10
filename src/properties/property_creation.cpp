#include "properties/property_creation.h"

#include <map>

#include "ifc/instance_checks.h"
#include "ifc/instance_readers.h"
#include "kernel/vk_error.h"
#include "properties/parameter_properties.h"
#include "properties/property_calculator.h"
#include "run/fatal_errors.h"

namespace WQ_IFCEXPORT {

namespace {

VkString getPropertyInstanceName(const VkDAIObjectId& property) {
  const VkIfcInstancePtr opened = openInstance(property);
  return opened ? readTextAttribute(*opened, VkIfc::kName) : VkString();
}

}  // namespace

VkDAIObjectId createProperty(const PropertySetEntry& entry, VkDAI::Model& file,
                             const PropertySetDescription& description,
                             const IFCExtrusionCreationData* extrusion, const VkHvElement* element,
                             const VkHvElement* fallbackElement) {
  for (const PropertySource& source : entry.getSources()) {
    if (source.isUsable()) {
      const VkDAIObjectId made = createPropertyFromParameter(file, entry, source, element, fallbackElement);
      if (!made.isNull()) return made;
    }
    if (const PropertyCalculator* calculator = source.getCalculator()) {
      CalculationRequest request;
      request.file = &file;
      request.extrusion = extrusion;
      request.element = element;
      request.fallbackElement = fallbackElement;
      request.propertyName = entry.getName();
      request.overrideParameterName = description.getName() + L"." + entry.getName();
      request.valueType = entry.getValueType();
      request.kind = entry.getKind();
      const VkDAIObjectId made = calculator->calculateProperty(request);
      if (!made.isNull()) return made;
    }
  }
  return entry.getPresetProperty();
}

VkArray<VkDAIObjectId> PropertySetDescription::createProperties(VkDAI::Model& file,
                                                                const IFCExtrusionCreationData* extrusion,
                                                                const VkHvElement* element,
                                                                const VkHvElement* fallbackElement) const {
  std::map<VkString, VkDAIObjectId> byName;
  for (const PropertySetEntry& entry : m_entries) {
    VkDAIObjectId property;
    try {
      property = createProperty(entry, file, *this, extrusion, element, fallbackElement);
    } catch (const VkError& e) {
      passOnOutOfMemory(e);
      // One failing property never costs the rest of the set.
      continue;
    }
    if (property.isNull()) continue;
    const VkString name = getPropertyInstanceName(property);
    if (!name.isEmpty()) byName[name] = property;
  }
  VkArray<VkDAIObjectId> sorted;
  for (const auto& [name, property] : byName) sorted.append(property);
  return sorted;
}

}  // namespace WQ_IFCEXPORT
