#pragma once
// The classification references of exported objects, from the element's
// classification parameters: those named in option ClFieldName, then
// "ClassificationCode" and "ClassificationCode(2)" to "(10)". A value names
// its classification in square brackets, then the code, a colon and the
// title: "[Uniformat]B2010:Exterior Walls". Each IfcClassification is made
// once per run and name, each distinct reference once, and the references
// wait in their associations until the final relations write them.

#include <map>
#include <set>

#include "dai/vk_dai_guid.h"
#include "dai/vk_dai_model.h"
#include "kernel/vk_string.h"

class VkHvElement;

namespace WQ_IFCEXPORT {

// One classification reference with the instances it classifies.
struct PendingClassificationAssociation {
  std::set<VkDAIObjectId> relatedInstances;
  VkString name;
  VkDAI::CompressedGUID globalId;
};
// Classification reference instance to its association.
using PendingClassificationAssociations = std::map<VkDAIObjectId, PendingClassificationAssociation>;

// What one reference says.
struct ClassificationReferenceRecord {
  VkString location;
  VkString itemReference;
  // The classification the code belongs to.
  VkString source;
  VkString name;
  VkDAIObjectId classification;
};

// The parts of a value (classification, code, title) and their number (0 for
// an empty value). A value that names no classification belongs to that of
// its parameter's field, else to "Default Classification".
int parseClassificationValue(const VkString& value, const VkString& parameterName, VkString& source,
                             VkString& code, VkString& name);
// The references of the element's classification parameters for the
// object; true when it made a classification or a reference.
bool exportClassifications(VkDAI::Model* model, const VkHvElement& element, const VkDAIObjectId& object);
// The element's Uniformat code for each object of the list that is of the
// entity kind; nothing when "Assembly Code" is a classification field.
void exportUniformatClassification(VkDAI::Model& model, const VkHvElement* element,
                                   const VkArray<VkDAIObjectId>& objects, VkIfc::EntityId kind);
// The reference of the record for the object, under a GlobalId of the object,
// the classification and the code.
void associateClassificationReference(VkDAI::Model& model, const ClassificationReferenceRecord& record,
                                      const VkDAIObjectId& object);
// The address of the Uniformat standard's publisher.
VkString getUniformatPublisherAddress();

}  // namespace WQ_IFCEXPORT
