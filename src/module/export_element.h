#pragma once
// The per-element step: every element the phases export passes through
// exportElement, which filters it, prints its id, hands it to the dispatcher
// with a new product collector, has its property and quantity sets written,
// prints the ids of the IFC instances made for it and closes the collector.
// An error of one element is printed with the element's id and never ends
// the run.

class VkHvElement;
namespace VkDAI {
class Model;
}

namespace WQ_IFCEXPORT {

class ProductCollector;
class EntityTypeInfo;
class MappedClass;

// False when the element was filtered out or its export failed.
bool exportElement(const VkHvElement& element);
// Not on the exclusion list, and of a kind the selection exports; the
// element's mapped class keeps what the test worked out.
bool isElementToBeExported(const VkHvElement& element, const MappedClass& mapped);

// Prepares the element's geometry and calls the first exporter whose class
// test the element passes (or only remembers it for a later phase). An
// error of the exporter is passed on once the dispatch is recorded.
void dispatchElement(VkDAI::Model& model, const VkHvElement& element, const MappedClass& mapped,
                     ProductCollector& collector);
// The element's mapping is a distribution element, or a proxy of a family
// instance with connectors.
bool isDistributionMapping(const VkHvElement& element, const EntityTypeInfo& entityType);
// The element is exported as a proxy: in a family document, as a face wall
// or 3D text, or by a mapping to IfcBuildingElementProxy (or its type).
bool isExportedAsProxy(VkDAI::Model& model, const VkHvElement& element, const EntityTypeInfo& entityType);

}  // namespace WQ_IFCEXPORT
