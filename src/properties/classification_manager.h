#pragma once
// The run's classification state: the classification the options describe
// (ClName, ClEdition, ClSource, ClEditTime, ClDocLocation) and the parameters
// that hold its codes (ClFieldName), the IfcClassification of each
// classification name and each IfcClassificationReference made so far, so
// that each is written once, and the references with the objects they
// classify, which the final relations write as one
// IfcRelAssociatesClassification each. The first access after a reset reads
// the options; the reset empties everything.

#include <map>
#include <tuple>
#include <vector>

#include "dai/vk_dai_guid.h"
#include "dai/vk_dai_model.h"
#include "ifc/parameter_name_list.h"
#include "kernel/vk_array.h"
#include "properties/classification_references.h"
#include "run/classification_info.h"

namespace WQ_IFCEXPORT {

struct ClassificationReferenceKey {
  VkString location;
  VkString itemReference;
  VkString name;
  VkString description;
  // The IfcClassification; null for a reference of none.
  VkDAIObjectId classification;

  friend bool operator<(const ClassificationReferenceKey& a, const ClassificationReferenceKey& b) {
    return std::tie(a.classification, a.name, a.location, a.itemReference, a.description) <
           std::tie(b.classification, b.name, b.location, b.itemReference, b.description);
  }
};

class ClassificationManager {
 public:
  void clear() noexcept;

  // Classification name to its IfcClassification.
  std::map<VkString, VkDAIObjectId>& getClassificationInstances();
  PendingClassificationAssociations& getPendingAssociations();
  // Classification name to the settings of the options.
  const std::map<VkString, ClassificationInfo>& getClassificationRecords();
  // The parameters read for codes, in order: the field names, then
  // "ClassificationCode" and "ClassificationCode(2)" to "(10)". Made once
  // per run: every element asks them all.
  const ParameterNameList& getCodeParameters();
  // Field name to the name of its classification.
  const std::map<VkString, VkString>& getFieldClassifications();
  // True when a field name is "Assembly Code", whose codes then replace the
  // separate Uniformat classification.
  bool hasAssemblyCodeField();

  // The reference of the key, made on first request.
  VkDAIObjectId getOrCreateReference(VkDAI::Model& model, const ClassificationReferenceKey& key);
  // The reference, with the object added to its association; the first
  // association of a reference keeps its GlobalId and its name (the given
  // one, else "<name>:<item reference>").
  VkDAIObjectId addAssociation(VkDAI::Model& model, const ClassificationReferenceKey& key,
                               const VkDAI::CompressedGUID& globalId, const VkString& relationName,
                               const VkDAIObjectId& object);

 private:
  void initialise();

  bool m_initialised = false;
  bool m_assemblyCodeField = false;
  std::map<VkString, VkDAIObjectId> m_classifications;
  PendingClassificationAssociations m_pending;
  std::map<ClassificationReferenceKey, VkDAIObjectId> m_references;
  std::map<VkString, ClassificationInfo> m_records;
  VkArray<VkString> m_fieldNames;
  ParameterNameList m_codeParameters;
  std::map<VkString, VkString> m_fieldClassifications;
};

ClassificationManager& getClassificationManager();

// The names of a ClFieldName text: separated by ",", ";", TAB or LF, each
// without its leading white space; empty names are dropped.
VkArray<VkString> splitClassificationFieldNames(const VkString& text);

}  // namespace WQ_IFCEXPORT
