// The quantity sets of every instance an element was exported as: first the
// built-in sets that apply to the instance, then the sets the definition
// store gives for it. A set failing part-way costs that set alone; the
// others are still written and related.
#include <algorithm>
#include <cstddef>
#include <optional>
#include <unordered_map>
#include <vector>

#include "dai/vk_dai_instance.h"
#include "hv/vk_hv_family.h"
#include "ifc/global_id.h"
#include "ifc/instance_readers.h"
#include "ifc/parameter_getters.h"
#include "ifc/parameter_name_list.h"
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

// The built-in quantity sets that cover each entity, in registry order,
// with the texts their GlobalIds are named by (export-wide state). Each
// instance was matched against every set of the registry, one set per
// entity, of which few cover it: the sets are chosen once per entity.
// Kept while the registry holds groups of the same sizes: it is only ever
// appended to, and an append may move the sets the choice points into.
class CoveringQuantitySets {
 public:
  struct Covering {
    const QuantitySetDescription* description;
    // The set's place in the registry.
    std::size_t order;
  };

  const std::vector<Covering>& of(const QuantitySetDescriptions& registry, const VkDAI::Entity* entity) {
    if (!isFor(registry)) chooseFor(registry);
    const auto [choice, isNew] = m_byEntity.try_emplace(entity);
    if (isNew) {
      std::size_t order = 0;
      for (const VkArray<QuantitySetDescription>& group : registry)
        for (const QuantitySetDescription& description : group) {
          if (description.coversEntity(entity)) choice->second.push_back({&description, order});
          ++order;
        }
    }
    return choice->second;
  }
  // "QuantitySet: <set name>", which with the instance's GlobalId names
  // the set's GlobalId.
  const VkAnsiString& guidName(std::size_t order) const { return m_guidNames[order]; }

 private:
  bool isFor(const QuantitySetDescriptions& registry) const {
    if (m_registry != &registry || m_groupSizes.size() != registry.size()) return false;
    for (unsigned i = 0; i < registry.size(); ++i)
      if (m_groupSizes[i] != registry[i].size()) return false;
    return true;
  }

  void chooseFor(const QuantitySetDescriptions& registry) {
    m_registry = &registry;
    m_groupSizes.clear();
    m_guidNames.clear();
    m_byEntity.clear();
    for (const VkArray<QuantitySetDescription>& group : registry) {
      m_groupSizes.push_back(group.size());
      for (const QuantitySetDescription& description : group)
        m_guidNames.push_back("QuantitySet: " + VkAnsiString(description.getName()));
    }
  }

  const QuantitySetDescriptions* m_registry = nullptr;
  std::vector<std::size_t> m_groupSizes;
  std::vector<VkAnsiString> m_guidNames;
  std::unordered_map<const VkDAI::Entity*, std::vector<Covering>> m_byEntity;
};

// A built-in set to write for one of an element's instances.
struct PendingDescriptionSet {
  CoveringQuantitySets::Covering set;
  unsigned instance;
  const VkDAI::Entity* entity;
};

// The list of the sets an element's instances are to get, kept for the run
// (export-wide state): a list made per element cost an allocation as it
// grew, and its release, for nearly every element. Each element clears it.
struct PendingDescriptionSets {
  std::vector<PendingDescriptionSet> sets;
};

class InstanceQuantitySetWriter {
 public:
  InstanceQuantitySetWriter(VkDAI::Model& model, const VkHvElement& element, ProductCollector& collector)
      : m_model(model), m_element(element), m_collector(collector) {}

  void write() {
    guarded([&] { m_elementType = openElementType<VkHvSymbol>(m_element); });
    const VkArray<VkDAIObjectId> instances = m_collector.getAllInstances();
    writeDescriptionSets(instances);
    if (!exportContext()->getPropertyDefinitions()) return;
    for (const VkDAIObjectId& instance : instances)
      if (!instance.isNull()) guarded([&] { writeDefinitionSets(instance); });
  }

 private:
  template <class F>
  void guarded(F&& step) {
    runReportingErrors(m_element, step);
  }

  // The instance's source, kept for the instance asked last: an element's
  // built-in sets and then its definition sets ask for the same instance's,
  // and making one opens the element's type and indexes its parameters.
  const InstanceSource& sourceOf(const VkDAIObjectId& instance) {
    if (!m_source || m_sourceInstance != instance) {
      m_source.reset();
      m_source.emplace(makeSource(instance));
      m_sourceInstance = instance;
    }
    return *m_source;
  }

  InstanceSource makeSource(const VkDAIObjectId& instance) const {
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

  // Each set of the registry in turn for the instances it covers, in
  // collector order.
  void writeDescriptionSets(const VkArray<VkDAIObjectId>& instances) {
    const QuantitySetDescriptions& registry = getQuantitySetDescriptions();
    if (registry.isEmpty()) return;
    CoveringQuantitySets& covering = exportStateItem<CoveringQuantitySets>();
    std::vector<PendingDescriptionSet>& pending = exportStateItem<PendingDescriptionSets>().sets;
    pending.clear();
    for (unsigned i = 0; i < instances.size(); ++i) {
      if (instances[i].isNull()) continue;
      const VkDAI::Entity* entity = getInstanceEntity(instances[i]);
      for (const CoveringQuantitySets::Covering& set : covering.of(registry, entity))
        pending.push_back({set, i, entity});
    }
    // Stable: the instances of one set stay in collector order. One
    // instance's sets are in order already, and a stable sort takes a buffer.
    if (instances.size() > 1)
      std::stable_sort(pending.begin(), pending.end(),
                       [](const PendingDescriptionSet& a, const PendingDescriptionSet& b) {
                         return a.set.order < b.set.order;
                       });
    for (const PendingDescriptionSet& next : pending)
      guarded([&] {
        writeDescriptionSet(*next.set.description, instances[next.instance], next.entity,
                            covering.guidName(next.set.order));
      });
  }

  void writeDescriptionSet(const QuantitySetDescription& description, const VkDAIObjectId& instance,
                           const VkDAI::Entity* entity, const VkAnsiString& guidName) {
    if (!description.appliesToInstance(instance, entity)) return;
    const VkDAIObjectId object = relatedObject(description, instance);
    if (!isQuantitySetNameFree(object, description.getName())) return;
    const InstanceSource& source = sourceOf(instance);
    if (!source.element) return;
    const ExtrusionDataPtr extrusion = m_collector.findExtrusionData(instance);
    const QuantitySetContent content{
        description.getName(), description.getDescription(), description.getMethodOfMeasurement(),
        description.createQuantities(m_model, extrusion.get(), *source.elementWithType, source.type)};
    writeElementQuantitySet(
        m_model, content, object,
        resolveGuidSource(makeInstanceScopedGuidSource(quantitySetGuidNames().set, guidName, instance)),
        generateGuid());
  }

  void writeDefinitionSets(const VkDAIObjectId& instance) {
    const VkSmartPtr<VkDAI::ApplicationInstance> opened(instance.openObject());
    if (!opened) return;
    VkArray<VkDAIObjectId> definitions;
    exportContext()->getPropertyDefinitions()->getApplicableQTO(*opened, definitions);
    if (definitions.isEmpty()) return;
    const InstanceSource& source = sourceOf(instance);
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
    const std::vector<DefinedQuantity>& quantities = definition->quantities();
    const std::optional<ParameterNameList::Presence> carried = carriedNames(*definition, source);
    for (std::size_t i = 0; i < quantities.size(); ++i) {
      const DefinedQuantity& quantity = quantities[i];
      try {
        // Most elements carry none of a set's names: the reads that could
        // find nothing are not made.
        const bool nameMayBeFound = !carried || carried->mayFind(i);
        const bool overrideMayBeFound = !carried || carried->mayFind(quantities.size() + i);
        content.quantities.add(
            definitionQuantity(quantity, nameMayBeFound, overrideMayBeFound, source, extrusion),
            quantity.name.text().view(), quantity.nameAsItStands);
      } catch (const VkError& e) {
        passOnOutOfMemory(e);
        // A quantity its calculator cannot give costs that quantity alone.
      }
    }
    writeElementQuantitySet(m_model, content, instance, generateGuid(), generateGuid());
  }

  // Which of the definition's names the element with its type may carry;
  // none to read each name, as when the element cannot be indexed (each
  // quantity then meets that as its own failure).
  static std::optional<ParameterNameList::Presence> carriedNames(const QuantitySetDefinition& definition,
                                                                 const InstanceSource& source) {
    if (!source.elementWithType) return std::nullopt;
    try {
      return definition.parameterNames().presenceOn(*source.elementWithType);
    } catch (const VkError& e) {
      passOnOutOfMemory(e);
      return std::nullopt;
    }
  }

  VkDAIObjectId definitionQuantity(const DefinedQuantity& quantity, bool nameMayBeFound,
                                   bool overrideMayBeFound, const InstanceSource& source,
                                   const IFCExtrusionCreationData* extrusion) {
    QuantityRequest request(quantity.name, quantity.description, quantity.overrideParameterName);
    request.extrusion = extrusion;
    request.element = source.element.get();
    request.typeElement = source.type;
    request.kind = quantity.kind;
    if (source.elementWithType) request.elementWithType = &*source.elementWithType;
    if (!nameMayBeFound) request.nameParameterRead = RealParameterRead{};
    if (!overrideMayBeFound) request.overrideParameterRead = RealParameterRead{};
    const VkDAIObjectId fromParameter =
        createQuantityFromParameter(m_model, request, quantity.builtInParameter, quantity.name);
    if (!fromParameter.isNull() || !quantity.calculator) return fromParameter;
    return createQuantityFromCalculator(m_model, request, quantity.calculator);
  }

  VkDAI::Model& m_model;
  const VkHvElement& m_element;
  ProductCollector& m_collector;
  VkSmartPtr<VkHvSymbol> m_elementType;
  VkDAIObjectId m_sourceInstance;
  std::optional<InstanceSource> m_source;
};

}  // namespace

void exportInstanceQuantitySets(VkDAI::Model& model, const VkHvElement* element,
                                ProductCollector& collector) {
  if (!element || collector.isEmpty()) return;
  InstanceQuantitySetWriter(model, *element, collector).write();
}

}  // namespace WQ_IFCEXPORT
