/*
 * Turns the classification codes of an element into IFC classification references.
 * exportClassifications walks the manager's code parameters, splits each value with
 * parseClassificationValue, gets the IfcClassification of that name and hands a record to
 * associateClassificationReference, which derives a GlobalId and files the object with the
 * manager. exportUniformatClassification is the separate route for the element's Uniformat code
 * and ends in the same function. Both routes share the manager's map of classifications by name,
 * so one met on either route is not made again on the other. classificationOf must run before the
 * location is looked up, since it may put that location in the cache.
 */
#include "properties/classification_references.h"

#include <cstddef>
#include <cwctype>

#include "hv/vk_hv_database.h"
#include "ifc/creators_resources.h"
#include "ifc/global_id.h"
#include "ifc/instance_checks.h"
#include "ifc/parameter_by_id.h"
#include "ifc/parameter_getters.h"
#include "ifc/parameter_name_list.h"
#include "kernel/vk_time_stamp.h"
#include "properties/classification_manager.h"
#include "run/export_context.h"
#include "run/export_state.h"

namespace WQ_IFCEXPORT {

namespace {

namespace P = VkHv::BuiltInParameter;

// Trims the front only: "B2010 :Walls" leaves the code as "B2010 ", with its trailing blank.
VkString withoutLeadingBlanks(std::wstring_view text) {
  while (!text.empty() && std::iswspace(text.front())) text.remove_prefix(1);
  return VkString(text);
}

// The text of a built-in parameter of the element, else of its type.
VkString builtInText(const VkHvElement& element, P::Enum parameter, bool& found) {
  VkString text;
  const VkHvObjectId id = element.getDatabase()->getObjectId(parameter, false);
  found = getParameterTextOrType(&element, id, text) == eOk;
  return text;
}

VkString builtInText(const VkHvElement& element, P::Enum parameter) {
  bool found = false;
  return builtInText(element, parameter, found);
}

// The edition date of the settings: a calendar date before IFC4, the
// date as text from it on; nothing for no date.
VkDAIObjectId editionDate(VkDAI::Model& model, const ClassificationInfo& settings) {
  // A packed value of 0 stands for no date.
  if (settings.editionDate() == 0) return VkDAIObjectId();
  VkTimeStamp date;
  date.setPackedValue(settings.editionDate());
  if (!exportContext()->isBeforeIfc4()) return VkDAIObjectId();
  return createIfcCalendarDate(&model, date.day(), date.month(), date.year());
}

// The counterpart of editionDate: classificationOf passes both results, and the schema decides
// which of them can hold the date. Month and day are padded to two digits, so 7 becomes "07".
VkString isoEditionDate(const ClassificationInfo& settings) {
  if (settings.editionDate() == 0 || exportContext()->isBeforeIfc4()) return VkString();
  VkTimeStamp date;
  date.setPackedValue(settings.editionDate());
  return VkString::formatted(L"%04d-%02d-%02d", date.year(), date.month(), date.day());
}

// The IfcClassification of the name, made from the options' settings when
// they describe it; created tells whether it was made now.
VkDAIObjectId classificationOf(VkDAI::Model& model, const VkString& name, bool& created) {
  ClassificationManager& manager = getClassificationManager();
  std::map<VkString, VkDAIObjectId>& instances = manager.getClassificationInstances();
  const auto found = instances.find(name);
  if (found != instances.end()) return found->second;
  VkDAIObjectId classification;
  const auto& records = manager.getClassificationRecords();
  const auto record = records.find(name);
  if (record != records.end()) {
    const ClassificationInfo& settings = record->second;
    classification =
        createIfcClassification(&model, settings.source(), settings.edition(), editionDate(model, settings),
                                isoEditionDate(settings), settings.name());
    // try_emplace leaves a location already cached for this name as it is. exportClassifications
    // reads the cache right after this call.
    if (!settings.location().isEmpty()) getClassificationCodeCache().try_emplace(name, settings.location());
  } else {
    // The options say nothing of this name, so the classification carries the name alone.
    classification =
        createIfcClassification(&model, VkString(), VkString(), VkDAIObjectId(), VkString(), name);
  }
  instances.emplace(name, classification);
  created = true;
  return classification;
}

}  // namespace

VkString getUniformatPublisherAddress() {
  return L"https://www.csiresources.org/standards/uniformat";
}

// "[Uniformat]B2010:Exterior Walls" has its "]" at 10, so the source is the 9 characters from 1,
// "Uniformat". In the rest the colon is at 5, which gives the code "B2010" and the name "Exterior
// Walls"; the result is 3. A plain "B2010" gives 1. The outputs are cleared first, so no text of
// an earlier call survives.
int parseClassificationValue(const VkString& value, const VkString& parameterName, VkString& source,
                             VkString& code, VkString& name) {
  source.empty();
  code.empty();
  name.empty();
  if (value.isEmpty()) return 0;
  std::wstring_view work = value.view();
  while (!work.empty() && std::iswspace(work.front())) work.remove_prefix(1);
  int count = 0;
  const std::size_t close = work.find(L']');
  // Brackets count only at the very front and when closed; otherwise they stay part of the code.
  // Empty brackets are removed and counted, but leave the source to the fallback below.
  if (!work.empty() && work.front() == L'[' && close != std::wstring_view::npos) {
    count = 1;
    if (close > 1) source = VkString(work.substr(1, close - 1));
    work.remove_prefix(close + 1);
  }
  // The last colon separates the title, so a code may hold colons itself: "B:20:Walls" gives
  // "B:20" and "Walls". A colon at the very end is dropped and adds no part.
  const std::size_t colon = work.rfind(L':');
  if (colon != std::wstring_view::npos) {
    if (colon + 1 < work.size()) {
      name = withoutLeadingBlanks(work.substr(colon + 1));
      ++count;
    }
    work = work.substr(0, colon);
  }
  code = withoutLeadingBlanks(work);
  if (source.isEmpty()) {
    source = L"Default Classification";
    const auto& fields = getClassificationManager().getFieldClassifications();
    const auto field = parameterName.isEmpty() ? fields.end() : fields.find(parameterName);
    if (field != fields.end()) source = field->second;
  }
  // The code is counted even when it is empty; a fallback source is not counted.
  return count + 1;
}

bool exportClassifications(VkDAI::Model* model, const VkHvElement& element, const VkDAIObjectId& object) {
  if (!model) return false;
  bool created = false;
  const ElementWithType owner(element);
  const ParameterNameList& parameters = getClassificationManager().getCodeParameters();
  // Most elements carry none of the code parameters.
  const ParameterNameList::Presence carried = parameters.presenceOn(owner);
  for (std::size_t position = 0; position < parameters.names().size(); ++position) {
    const ParameterName& parameter = parameters.names()[position];
    VkString value;
    if (!carried.mayFind(position) || !getParameterStringOrType(owner, parameter, value)) continue;
    const VkString& parameterName = parameter.text();
    VkString source, code, name;
    parseClassificationValue(value, parameterName, source, code, name);
    if (name.isEmpty() && parameterName.iEquals(L"Assembly Code"))
      name = builtInText(element, P::kUniformatDescription);
    if (name.isEmpty() && parameterName.iEquals(L"OmniClass Number"))
      name = builtInText(element, P::kOmniClassDescription);
    // Still empty only when the parameter's field is mapped to an empty classification name.
    if (source.isEmpty()) continue;
    // Comes before the test of the code, so a value with a classification but no code still makes
    // the IfcClassification.
    const VkDAIObjectId classification = classificationOf(*model, source, created);
    if (code.isEmpty()) continue;
    const auto location = getClassificationCodeCache().find(source);
    associateClassificationReference(
        *model,
        {location == getClassificationCodeCache().end() ? VkString() : location->second, code, source, name,
         classification},
        object);
    created = true;
  }
  return created;
}

void exportUniformatClassification(VkDAI::Model& model, const VkHvElement* element,
                                   const VkArray<VkDAIObjectId>& objects, VkIfc::EntityId kind) {
  if (!element || getClassificationManager().hasAssemblyCodeField()) return;
  // Asked of every element: the names' keys are made once, and the element's
  // type is opened once for both.
  static const ParameterName kAssemblyCode(L"Assembly Code");
  static const ParameterName kAssemblyDescription(L"Assembly Description");
  // The classification's name, looked up for every element: made once, not
  // a text of its own per look-up.
  static const VkString kUniformat(L"Uniformat");
  const ElementWithType owner(*element);
  bool found = false;
  VkString code = builtInText(*element, P::kUniformatCode, found);
  // The named parameter is asked only when the built-in one was not found, not when it was found
  // with an empty text. The description below follows the same rule.
  if (!found) getParameterStringOrType(owner, kAssemblyCode, code);
  VkString name;
  if (!code.isEmpty()) {
    name = builtInText(*element, P::kUniformatDescription, found);
    if (!found) getParameterStringOrType(owner, kAssemblyDescription, name);
  }
  // Uses the same map and name as classificationOf: if a "[Uniformat]" value came first, its
  // instance is taken here with the settings it was made with. An element without a code gets this
  // far too, so the classification exists even if no reference follows.
  const VkDAIObjectId classification = [&] {
    std::map<VkString, VkDAIObjectId>& instances = getClassificationManager().getClassificationInstances();
    const auto existing = instances.find(kUniformat);
    if (existing != instances.end()) return existing->second;
    const VkDAIObjectId made = createIfcClassification(&model, getUniformatPublisherAddress(), L"1998",
                                                       VkDAIObjectId(), VkString(), kUniformat);
    instances.emplace(kUniformat, made);
    return made;
  }();
  if (code.isEmpty()) return;
  for (const VkDAIObjectId& object : objects) {
    // The list may mix kinds; objects of another kind are passed over.
    if (!isInstanceKindOf(object, kind)) continue;
    associateClassificationReference(
        model, {getUniformatPublisherAddress(), code, kUniformat, name, classification}, object);
  }
}

// Source "Uniformat" and code "B2010" give the key "Uniformat B2010", which is combined with the
// object for the GlobalId. Changing the separator or the order changes the key and so the
// identifiers derived from it.
void associateClassificationReference(VkDAI::Model& model, const ClassificationReferenceRecord& record,
                                      const VkDAIObjectId& object) {
  // Each text up to its first NUL, as a C string reads it.
  VkString text(record.source.c_str());
  text += L' ';
  text += record.itemReference.c_str();
  const VkAnsiString key(text);
  const VkDAI::CompressedGUID guid =
      resolveGuidSource(makeInstanceScopedGuidSource("IfcRelAssociatesClassification", key, object));
  // The key's members are filled by position, and their order differs from the record's: the
  // fourth is the description, left empty here. The empty relation name lets the manager compose
  // one.
  getClassificationManager().addAssociation(
      model, {record.location, record.itemReference, record.name, VkString(), record.classification}, guid,
      VkString(), object);
}

}  // namespace WQ_IFCEXPORT
