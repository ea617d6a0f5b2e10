#pragma once
// A written STEP file read back through the written-model reader, with what
// the end-to-end checks of elements ask of it besides.

#include <set>
#include <string>

#include "e2e/written_model.h"

class WrittenFile : public WrittenModel {
 public:
  using WrittenModel::WrittenModel;
  // The elements the storeys contain.
  std::set<VkDAIObjectId> contained() const {
    std::set<VkDAIObjectId> elements;
    for (const VkDAIObjectId& relation : all("IfcRelContainedInSpatialStructure"))
      for (const VkDAIObjectId& element : refs(relation, "RelatedElements")) elements.insert(element);
    return elements;
  }
  // The identifiers and types of the product's representations.
  std::set<std::string> representations(const VkDAIObjectId& product) const {
    std::set<std::string> found;
    const VkDAIObjectId shape = ref(product, "Representation");
    if (shape.isNull()) return found;
    for (const VkDAIObjectId& r : refs(shape, "Representations"))
      found.insert(text(r, "RepresentationIdentifier") + "/" + text(r, "RepresentationType"));
    return found;
  }
};
