#pragma once
// The property sets, base quantities and classification references of one
// exported element, written after its exporter has run.

class VkHvElement;
namespace VkDAI {
class Model;
}

namespace WQ_IFCEXPORT {

class ProductCollector;

// For the element (null for a project information that did not open): the
// property sets that apply to it and to its type object, the base quantities
// when they are asked for, then the classification references. Errors escape.
void writePropertyAndQuantitySets(VkDAI::Model& model, const VkHvElement* element,
                                  ProductCollector& collector);
// The classification references of every collected instance, and the
// Uniformat classification of those that are elements.
void exportCollectorClassifications(VkDAI::Model& model, const VkHvElement* element,
                                    ProductCollector& collector);
void exportCollectorUniformatClassification(VkDAI::Model& model, const VkHvElement* element,
                                            ProductCollector& collector);

}  // namespace WQ_IFCEXPORT
