#pragma once
// A written STEP file read back through the IFC data access, with readers by
// attribute name for what the end-to-end checks ask of it.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "dai/vk_dai_instance.h"
#include "dai/vk_dai_step_reader.h"

// A written file read back, with what the checks ask of it.
class WrittenFile {
 public:
  explicit WrittenFile(const std::string& path) {
    VkDAI::StepReadReport report;
    EXPECT_EQ(VkDAI::readStepFile(VkString::fromUtf8(path), m_file, report), eOk) << report.error.toUtf8();
  }
  // The instances of the entity, subtypes excluded.
  VkArray<VkDAIObjectId> instances(const char* entity) const {
    if (!m_file) return {};
    const auto extent = m_file->getModel()->getEntityExtent_(entity, false);
    return extent ? extent->getInstanceSet() : VkArray<VkDAIObjectId>();
  }
  VkRxValue value(const VkDAIObjectId& id, const char* attribute) const {
    return VkIfcInstancePtr(id.openObject())->getAttr(attribute);
  }
  std::string text(const VkDAIObjectId& id, const char* attribute) const {
    VkAnsiString text;
    value(id, attribute).getValue(text);
    return text.c_str();
  }
  VkDAIObjectId ref(const VkDAIObjectId& id, const char* attribute) const {
    VkDAIObjectId ref;
    value(id, attribute).getValue(ref);
    return ref;
  }
  VkArray<VkDAIObjectId> refs(const VkDAIObjectId& id, const char* attribute) const {
    VkArray<VkDAIObjectId> refs;
    value(id, attribute).getValue(refs);
    return refs;
  }
  std::string entity(const VkDAIObjectId& id) const {
    return VkIfcInstancePtr(id.openObject())->getInstanceType()->name().str();
  }
  // The elements the storeys contain.
  std::set<VkDAIObjectId> contained() const {
    std::set<VkDAIObjectId> all;
    for (const VkDAIObjectId& relation : instances("IfcRelContainedInSpatialStructure"))
      for (const VkDAIObjectId& element : refs(relation, "RelatedElements")) all.insert(element);
    return all;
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

 private:
  VkIfcFilePtr m_file;
};
