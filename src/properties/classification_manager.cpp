/*
 * Holds the classification state of an export: the configured classification, the parameter names
 * that carry codes, the references made so far and the associations still to be written. The
 * settings are read on first use, since the accessors call initialise themselves. References are
 * shared by key, and objects are collected under their reference so that one association can serve
 * many of them. After clear, the next access reads the settings again.
 */
#include "properties/classification_manager.h"

#include <cwctype>
#include <utility>
#include <vector>

#include "ifc/creators_resources.h"
#include "run/export_context.h"
#include "run/messages.h"

namespace WQ_IFCEXPORT {

// Splits at commas, semicolons, tabs and line feeds, and keeps the order and any repeated names.
// "A;; B" gives "A" and "B"; an empty text gives an empty list.
VkArray<VkString> splitClassificationFieldNames(const VkString& text) {
  VkArray<VkString> names;
  std::wstring_view rest = text.view();
  while (true) {
    const std::size_t separator = rest.find_first_of(L",;\t\n");
    // Without a further separator the position is npos, and substr then takes all that is left.
    std::wstring_view name = rest.substr(0, separator);
    while (!name.empty() && std::iswspace(name.front())) name.remove_prefix(1);
    // A separator at the end (or two in a row) names no parameter.
    if (!name.empty()) names.append(VkString(name));
    // Tested after the name is stored, so the last name is kept; it also keeps npos + 1 from being
    // used as a length below.
    if (separator == std::wstring_view::npos) break;
    rest.remove_prefix(separator + 1);
  }
  return names;
}

// Empties the containers that the accessors return by reference, so entries and iterators taken
// from them earlier must not be used afterwards. The code parameters have to be reset too, because
// getCodeParameters returns a filled list without looking at m_initialised.
void ClassificationManager::clear() noexcept {
  m_initialised = false;
  m_assemblyCodeField = false;
  m_classifications.clear();
  m_pending.clear();
  m_references.clear();
  m_records.clear();
  m_fieldNames.clear();
  m_codeParameters = ParameterNameList();
  m_fieldClassifications.clear();
}

void ClassificationManager::initialise() {
  if (m_initialised) return;
  // Set before the settings are looked at, so a run without a classification name also counts as
  // initialised and the message below is printed once, not at every access.
  m_initialised = true;
  const ClassificationInfo info = exportContext()->getClassificationInfo();
  if (info.name().isEmpty()) {
    if (!info.fieldNames().isEmpty()) {
      printMessage(
          L"\nWQ_IfcExport: the classification field names \"%ls\" are not read: option ClName names no "
          L"classification.\n",
          info.fieldNames().c_str());
    }
    // The records and field names stay empty here, but getCodeParameters still offers the
    // ClassificationCode names.
    return;
  }
  m_records[info.name()] = info;
  for (const VkString& name : splitClassificationFieldNames(info.fieldNames())) {
    if (name == L"Assembly Code") m_assemblyCodeField = true;
    m_fieldNames.append(name);
    // All fields lead to the one configured classification. A field listed twice has a single
    // entry here.
    m_fieldClassifications[name] = info.name();
  }
}

std::map<VkString, VkDAIObjectId>& ClassificationManager::getClassificationInstances() {
  initialise();
  return m_classifications;
}

PendingClassificationAssociations& ClassificationManager::getPendingAssociations() {
  initialise();
  return m_pending;
}

const std::map<VkString, ClassificationInfo>& ClassificationManager::getClassificationRecords() {
  initialise();
  return m_records;
}

const ParameterNameList& ClassificationManager::getCodeParameters() {
  constexpr int kNumberedCodeParameters = 10;
  // The finished list always holds at least ClassificationCode, so an empty one can only mean it
  // has not been built.
  if (!m_codeParameters.isEmpty()) return m_codeParameters;
  initialise();
  std::vector<ParameterName> names;
  // The configured fields come before the standard names. With two fields, 12 names are passed on:
  // the two, ClassificationCode, and ClassificationCode(2) to ClassificationCode(10).
  for (const VkString& field : m_fieldNames) names.emplace_back(field);
  names.emplace_back(L"ClassificationCode");
  for (int number = 2; number <= kNumberedCodeParameters; ++number)
    names.emplace_back(VkString::formatted(L"ClassificationCode(%d)", number));
  m_codeParameters = ParameterNameList(std::move(names));
  return m_codeParameters;
}

const std::map<VkString, VkString>& ClassificationManager::getFieldClassifications() {
  initialise();
  return m_fieldClassifications;
}

bool ClassificationManager::hasAssemblyCodeField() {
  initialise();
  return m_assemblyCodeField;
}

VkDAIObjectId ClassificationManager::getOrCreateReference(VkDAI::Model& model,
                                                          const ClassificationReferenceKey& key) {
  initialise();
  // Equal keys share one reference instance, which keeps the model free of duplicates and lets
  // addAssociation group objects by the reference id.
  const auto found = m_references.find(key);
  if (found != m_references.end()) return found->second;
  const VkDAIObjectId reference = createIfcClassificationReference(
      &model, key.location, key.itemReference, key.name, key.description, key.classification);
  m_references.emplace(key, reference);
  return reference;
}

VkDAIObjectId ClassificationManager::addAssociation(VkDAI::Model& model,
                                                    const ClassificationReferenceKey& key,
                                                    const VkDAI::CompressedGUID& globalId,
                                                    const VkString& relationName,
                                                    const VkDAIObjectId& object) {
  const VkDAIObjectId reference = getOrCreateReference(model, key);
  // The first call for a reference fixes the name and global id of its association; later calls
  // only add their object, and the relationName and globalId they pass are ignored.
  auto [association, added] = m_pending.try_emplace(reference);
  if (added) {
    // Without a relation name one is put together from the key: name "A" and item reference "12"
    // give "A:12".
    association->second.name = relationName.isEmpty() ? key.name + L":" + key.itemReference : relationName;
    association->second.globalId = globalId;
  }
  association->second.relatedInstances.insert(object);
  return reference;
}

}  // namespace WQ_IFCEXPORT
