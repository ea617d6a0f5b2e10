/*
 * Writes what belongs to an element once its products are collected: property sets first, then
 * base quantities, then classifications. The collector supplies the instances for each step, and
 * the two classification steps do nothing without an element or instances.
 */
#include "properties/property_set_writer.h"

#include "ifc/product_collector.h"
#include "properties/classification_references.h"
#include "properties/description_property_sets.h"
#include "properties/quantity_writers.h"
#include "run/export_context.h"

namespace WQ_IFCEXPORT {

void exportCollectorClassifications(VkDAI::Model& model, const VkHvElement* element,
                                    ProductCollector& collector) {
  if (!element || collector.isEmpty()) return;
  for (const VkDAIObjectId& instance : collector.getAllInstances())
    exportClassifications(&model, *element, instance);
}

void exportCollectorUniformatClassification(VkDAI::Model& model, const VkHvElement* element,
                                            ProductCollector& collector) {
  if (!element || collector.isEmpty()) return;
  // The whole list is passed in one call, with IfcElement as the kind that qualifies, whereas the
  // other classifications are written instance by instance.
  exportUniformatClassification(model, element, collector.getAllInstances(), VkIfc::kIfcElement);
}

void writePropertyAndQuantitySets(VkDAI::Model& model, const VkHvElement* element,
                                  ProductCollector& collector) {
  exportDescriptionPropertySets(model, element, collector);
  const ExportContext& context = *exportContext();
  // Quantity sets need the option and a file that is not version 5.
  if (context.exportsBaseQuantities() && !context.isFileVersion5()) {
    exportInstanceQuantitySets(model, element, collector);
  }
  exportCollectorClassifications(model, element, collector);
  exportCollectorUniformatClassification(model, element, collector);
}

}  // namespace WQ_IFCEXPORT
