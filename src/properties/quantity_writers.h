#pragma once
// The quantity sets of an exported element's instances, written when the
// run exports base quantities.

class VkHvElement;
namespace VkDAI {
class Model;
}

namespace WQ_IFCEXPORT {

class ProductCollector;

// The base quantity sets of every collected instance: the built-in quantity
// sets and those of the definition store's quantity definitions, at most one
// set of a name per object.
void exportInstanceQuantitySets(VkDAI::Model& model, const VkHvElement* element, ProductCollector& collector);

}  // namespace WQ_IFCEXPORT
