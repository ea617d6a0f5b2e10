// The quantities of a built-in quantity set for one element: each entry's
// sources in order, a parameter first and then the source's calculator with
// the override parameter "<set name>.<entry name>".
#include "kernel/vk_error.h"
#include "properties/calculated_quantities.h"
#include "properties/quantity_set_description.h"
#include "run/fatal_errors.h"

namespace WQ_IFCEXPORT {

VkDAIObjectId createEntryQuantity(VkDAI::Model& model, const QuantitySetDescription& description,
                                  const QuantitySetEntry& entry, const IFCExtrusionCreationData* extrusion,
                                  const VkHvElement& element, const VkHvElement* typeElement,
                                  const ElementWithType* elementWithType) {
  QuantityRequest request(entry.getNameParameter(), entry.getDescription(),
                          entry.getOverrideParameterName(description.getName()));
  request.extrusion = extrusion;
  request.element = &element;
  request.typeElement = typeElement;
  request.kind = entry.getKind();
  request.elementWithType = elementWithType;
  for (const PropertySource& source : entry.getSources()) {
    VkDAIObjectId made;
    if (source.isUsable())
      made = createQuantityFromParameter(model, request, source.getBuiltInParameter(),
                                         source.getParameterNames(description.getName()).name);
    if (made.isNull()) made = createQuantityFromCalculator(model, request, source.getCalculator());
    if (!made.isNull()) return made;
  }
  return VkDAIObjectId();
}

NamedQuantities QuantitySetDescription::createQuantities(VkDAI::Model& model,
                                                         const IFCExtrusionCreationData* extrusion,
                                                         const ElementWithType& element,
                                                         const VkHvElement* typeElement) const {
  NamedQuantities made;
  for (const QuantitySetEntry& entry : m_quantities) {
    try {
      made.add(createEntryQuantity(model, *this, entry, extrusion, element.element(), typeElement, &element),
               entry.getName().view(), entry.isNameWrittenAsItStands());
    } catch (const VkError& e) {
      passOnOutOfMemory(e);
      // A quantity its calculator cannot give costs that quantity alone.
    }
  }
  return made;
}

}  // namespace WQ_IFCEXPORT
