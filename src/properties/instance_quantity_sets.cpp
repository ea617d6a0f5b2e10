// The quantity sets of every instance an element was exported as: first the
// built-in sets that apply to the instance, then the sets the definition
// store gives for it. A set failing part-way costs that set alone; the
// others are still written and related.
#include <optional>
#include <vector>

#include "dai/vk_dai_instance.h"
#include "hv/vk_hv_family.h"
#include "ifc/global_id.h"
#include "ifc/instance_readers.h"
#include "ifc/parameter_getters.h"
#include "ifc/product_collector.h"
#include "kernel/vk_error.h"
#include "properties/calculated_quantities.h"
#include "properties/element_quantity_sets.h"
#include "properties/property_calculator.h"
#include "properties/property_registries.h"
#include "properties/property_set_errors.h"
#include "properties/quantity_set_definitions.h"
#include "properties/quantity_writers.h"
#include "run/export_context.h"
#include "run/export_state.h"
#include "run/fatal_errors.h"

namespace WQ_IFCEXPORT {

namespace {

// The element an instance was exported from, with its type (else the
// collector element's type).
struct InstanceSource {
  VkHvElementPtr element;
  VkSmartPtr<VkHvSymbol> ownType;
  const VkHvElement* type = nullptr;
  // The element with its type, for the reads of all its quantities.
  std::optional<ElementWithType> elementWithType;
};

// The entity of an instance, opened on its first use for all the
// descriptions it is matched against.
class InstanceEntity {
 public:
  const VkDAI::Entity* of(const VkDAIObjectId& instance) {
    if (!m_known) {
      m_entity = getInstanceEntity(instance);
      m_known = true;
    }
    return m_entity;
  }

 private:
  bool m_known = false;
  const VkDAI::Entity* m_entity = nullptr;
};

class InstanceQuantitySetWriter {
 public:
  InstanceQuantitySetWriter(VkDAI::Model& model, const VkHvElement& element, ProductCollector& collector)
      : m_model(model), m_element(element), m_collector(collector) {}

  void write() {
    guarded([&] { m_elementType = openElementType<VkHvSymbol>(m_element); });
    const VkArray<VkDAIObjectId> instances = m_collector.getAllInstances();
    std::vector<InstanceEntity> entities(instances.size());
    for (const VkArray<QuantitySetDescription>& group : getQuantitySetDescriptions())
      for (const QuantitySetDescription& description : group)
        for (unsigned i = 0; i < instances.size(); ++i)
          if (!instances[i].isNull())
            guarded([&] { writeDescriptionSet(description, instances[i], entities[i].of(instances[i])); });
    if (!exportContext()->getPropertyDefinitions()) return;
    for (const VkDAIObjectId& instance : instances)
      if (!instance.isNull()) guarded([&] { writeDefinitionSets(instance); });
  }

 private:
  template <class F>
  void guarded(F&& step) {
    runReportingErrors(m_element, step);
  }

  InstanceSource sourceOf(const VkDAIObjectId& instance) const {
    InstanceSource source;
    const auto found = getInstanceElementMap().find(instance);
    source.element = found == getInstanceElementMap().end()
                         ? VkHvElementPtr(const_cast<VkHvElement*>(&m_element))
                         : found->second.openAs<VkHvElement>();
    if (source.element) {
      source.ownType = openElementType<VkHvSymbol>(*source.element);
      source.elementWithType.emplace(*source.element);
    }
    source.type = source.ownType ? source.ownType.get() : m_elementType.get();
    return source;
  }

  VkDAIObjectId relatedObject(const QuantitySetDescription& description,
                              const VkDAIObjectId& instance) const {
    const DescriptionCalculator* calculator = description.getDescriptionCalculator();
    if (!calculator) return instance;
    const VkDAIObjectId related = calculator->findRelatedObject(m_model, m_element);
    return related.isNull() ? instance : related;
  }

  void writeDescriptionSet(const QuantitySetDescription& description, const VkDAIObjectId& instance,
                           const VkDAI::Entity* entity) {
    if (!description.appliesToInstance(instance, entity)) return;
    const VkDAIObjectId object = relatedObject(description, instance);
    if (!isQuantitySetNameFree(object, description.getName())) return;
    const InstanceSource source = sourceOf(instance);
    if (!source.element) return;
    const ExtrusionDataPtr extrusion = m_collector.findExtrusionData(instance);
    const QuantitySetContent content{
        description.getName(), description.getDescription(), description.getMethodOfMeasurement(),
        description.createQuantities(m_model, extrusion.get(), *source.element, source.type)};
    const VkAnsiString setName(content.name);
    writeElementQuantitySet(m_model, content, object,
                            resolveGuidSource(makeInstanceScopedGuidSource(
                                "IfcElementQuantity", "QuantitySet: " + setName, instance)),
                            generateGuid());
  }

  void writeDefinitionSets(const VkDAIObjectId& instance) {
    const VkSmartPtr<VkDAI::ApplicationInstance> opened(instance.openObject());
    if (!opened) return;
    VkArray<VkDAIObjectId> definitions;
    exportContext()->getPropertyDefinitions()->getApplicableQTO(*opened, definitions);
    if (definitions.isEmpty()) return;
    const InstanceSource source = sourceOf(instance);
    if (!source.element) return;
    const ExtrusionDataPtr extrusion = m_collector.findExtrusionData(instance);
    for (const VkDAIObjectId& definition : definitions)
      guarded([&] {
        writeDefinitionSet(findQuantitySetDefinition(definition), instance, source, extrusion.get());
      });
  }

  void writeDefinitionSet(const QuantitySetDefinition* definition, const VkDAIObjectId& instance,
                          const InstanceSource& source, const IFCExtrusionCreationData* extrusion) {
    if (!definition || !isQuantitySetNameFree(instance, definition->name())) return;
    const VkString noMethod;
    QuantitySetContent content{definition->name(), definition->description(), noMethod, {}};
    for (const DefinedQuantity& quantity : definition->quantities()) {
      try {
        content.quantities.add(definitionQuantity(quantity, source, extrusion), quantity.name.text().view());
      } catch (const VkError& e) {
        passOnOutOfMemory(e);
        // A quantity its calculator cannot give costs that quantity alone.
      }
    }
    writeElementQuantitySet(m_model, content, instance, generateGuid(), generateGuid());
  }

  VkDAIObjectId definitionQuantity(const DefinedQuantity& quantity, const InstanceSource& source,
                                   const IFCExtrusionCreationData* extrusion) {
    QuantityRequest request(quantity.name, quantity.description, quantity.overrideParameterName);
    request.extrusion = extrusion;
    request.element = source.element.get();
    request.typeElement = source.type;
    request.kind = quantity.kind;
    if (source.elementWithType) request.elementWithType = &*source.elementWithType;
    const VkDAIObjectId fromParameter =
        createQuantityFromParameter(m_model, request, quantity.builtInParameter, quantity.name);
    if (!fromParameter.isNull() || !quantity.calculator) return fromParameter;
    return createQuantityFromCalculator(m_model, request, quantity.calculator);
  }

  VkDAI::Model& m_model;
  const VkHvElement& m_element;
  ProductCollector& m_collector;
  VkSmartPtr<VkHvSymbol> m_elementType;
};

}  // namespace

void exportInstanceQuantitySets(VkDAI::Model& model, const VkHvElement* element,
                                ProductCollector& collector) {
  if (!element || collector.isEmpty()) return;
  InstanceQuantitySetWriter(model, *element, collector).write();
}

}  // namespace WQ_IFCEXPORT
