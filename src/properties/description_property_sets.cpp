/*
 * Writes the property sets of one element's exported instances. For each instance the writer
 * exports the PSD sets, selects the registered descriptions that apply and gathers their values
 * under a key, so that instances with the same key share one set. Only when all instances are
 * gathered are the sets written and related to their objects, and the relations come last. The
 * steps run through one error-reporting helper, which is given the exported element.
 */
#include "properties/description_property_sets.h"

#include <span>
#include <string_view>
#include <vector>

#include "hv/vk_hv_family.h"
#include "ifc/parameter_getters.h"
#include "ifc/product_collector.h"
#include "properties/applicable_property_sets.h"
#include "properties/gathered_property_sets.h"
#include "properties/lent_lists.h"
#include "properties/property_calculator.h"
#include "properties/property_set_errors.h"
#include "properties/psd_property_sets.h"
#include "run/export_state.h"

namespace WQ_IFCEXPORT {

namespace {

// The relations of the element's sets, kept between elements for their room.
struct KeptDescriptionSetRelations {
  PropertySetRelations relations;
};

class DescriptionSetWriter {
 public:
  DescriptionSetWriter(VkDAI::Model& model, const VkHvElement& element, ProductCollector& collector)
      : m_model(model),
        m_element(element),
        m_collector(collector),
        m_relations(exportStateItem<KeptDescriptionSetRelations>().relations) {}

  // The order matters: a set may still gain objects from a later instance, so writing waits for
  // the loop to end, and the relations can be written only once the sets exist. The element's type
  // is opened once, as the fallback for every instance.
  void write() {
    const VkSmartPtr<VkHvSymbol> elementType = openElementType<VkHvSymbol>(m_element);
    for (const VkDAIObjectId& instance : m_collector.getAllInstances()) {
      if (instance.isNull()) continue;
      guarded([&] { writeInstance(instance, elementType.get()); });
    }
    guarded([&] {
      m_sets.write(m_model, [&](const VkDAIObjectId& propertySet, std::span<const VkDAIObjectId> objects) {
        for (const VkDAIObjectId& object : objects) m_relations->relate(propertySet, object);
      });
    });
    writePropertySetRelations(m_model, *m_relations);
  }

 private:
  template <class F>
  void guarded(F&& step) {
    runReportingErrors(m_element, step);
  }

  // An instance may stand for another element than the exported one, such as a part; the map then
  // names it. The result can be null, which writeInstance takes as nothing to do.
  VkHvElementPtr objectElement(const VkDAIObjectId& instance) const {
    const auto found = getInstanceElementMap().find(instance);
    if (found == getInstanceElementMap().end()) return VkHvElementPtr(const_cast<VkHvElement*>(&m_element));
    return found->second.openAs<VkHvElement>();
  }

  void writeInstance(const VkDAIObjectId& instance, const VkHvSymbol* elementType) {
    const VkHvElementPtr element = objectElement(instance);
    if (!element) return;
    const VkSmartPtr<VkHvSymbol> ownType = openElementType<VkHvSymbol>(*element);
    // The type of the instance's own element comes first; both may be missing, and then the type
    // is null.
    const VkHvElement* type = ownType ? ownType.get() : elementType;
    const ExtrusionDataPtr extrusion = m_collector.findExtrusionData(instance);
    guarded([&] { exportPsdPropertySets(m_model, *element, type, instance, extrusion.get(), *m_relations); });
    const ApplicableSets& applicable = selectApplicablePropertySets(instance, getPropertySetDescriptions());
    std::vector<const PropertySetDescription*> descriptions;
    descriptions.reserve(applicable.size());
    for (const PropertySetDescription* description : applicable) {
      // The list must be complete before the next loop, which searches it for other descriptions
      // of the same name.
      if (isScheduleMember(*description, element->objectId())) descriptions.push_back(description);
    }
    // The descriptions of one name make one set, which is the instance's own
    // when one of them calculates a value.
    for (const PropertySetDescription* description : descriptions) {
      // Two instances of one element and type get equal keys for a name without calculated values,
      // hence one set related to both. With a calculated value the instance enters the key and
      // each gets its own set.
      const GatheredSetKey key(
          element->objectId(), type ? type->objectId() : VkHvObjectId(), description->getName().view(),
          calculatesUnderItsName(descriptions, *description) ? instance : VkDAIObjectId());
      guarded([&] {
        m_sets.gather(m_model, key, *description, extrusion.get(), *element, type, instance,
                      relatedObject(*description, *element, instance));
      });
    }
  }

  // A description calculator can direct the set to another object; the instance is used when there
  // is none or it finds nothing.
  VkDAIObjectId relatedObject(const PropertySetDescription& description, const VkHvElement& element,
                              const VkDAIObjectId& instance) const {
    const DescriptionCalculator* calculator = description.getDescriptionCalculator();
    if (!calculator) return instance;
    const VkDAIObjectId related = calculator->findRelatedObject(m_model, element);
    return related.isNull() ? instance : related;
  }

  VkDAI::Model& m_model;
  const VkHvElement& m_element;
  ProductCollector& m_collector;
  GatheredPropertySets m_sets;
  LentLists<PropertySetRelations> m_relations;
};

}  // namespace

void exportDescriptionPropertySets(VkDAI::Model& model, const VkHvElement* element,
                                   ProductCollector& collector) {
  if (!element || collector.isEmpty()) return;
  DescriptionSetWriter(model, *element, collector).write();
}

}  // namespace WQ_IFCEXPORT
