/*
 * Turns elements, IFC instances and project information into GlobalIds, mostly in two steps: a
 * make function gathers the stable parts into a GuidSource, and resolveGuidSource turns that into
 * a GlobalId by hashing its text, taking the stored GlobalId, or drawing the next number of the
 * run's sequence. A make function that lacks a part returns an empty source, which ends in the
 * sequence. The sequence is state of the GlobalId registry, so GlobalIds drawn from it depend on
 * the order of calls, while derived ones depend on their inputs alone. GlobalIds made here are not
 * claimed; two equal sources give equal GlobalIds.
 */
#include "ifc/global_id.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "dai/vk_dai_model.h"
#include "hv/vk_hv_database.h"
#include "hv/vk_hv_project_info.h"
#include "ifc/global_id_registry.h"
#include "ifc/instance_readers.h"
#include "ifc/md5_digest.h"
#include "ifc/parameter_getters.h"
#include "run/export_state.h"

namespace WQ_IFCEXPORT {
namespace {

VkDAI::CompressedGUID compressed(const VkGUID& guid) {
  return VkDAI::CompressedGUID(guid);
}

// The export-id GlobalId text of an element; empty for none.
VkAnsiString exportIdText(const VkHvElement* element) {
  return element ? compressed(element->getExportId()).toString() : VkAnsiString();
}

// A GUID of its own for each index of one element, derived from the
// element's export id, so it is the same in every export.
VkGUID exportIdWithIndex(const VkHvElement& element, std::int16_t index) {
  // The digest covers the raw bytes of the GUID, not its 22-character text. The length is passed
  // to the string because a GUID may contain zero bytes, which would otherwise end it early. Index
  // 2 appends ":index:2", so changing this text changes the GlobalIds of all indexed parts.
  const VkGUID base = element.getExportId();
  std::string bytes(reinterpret_cast<const char*>(base.bytes().data()), base.bytes().size());
  bytes += VkAnsiString::formatted(":index:%d", index).str();
  return VkGUID(Md5::of(bytes));
}

// The text is kept and hashed later, in resolveGuidSource.
GuidSource nameBased(VkAnsiString text) {
  return GuidSource{std::move(text), {}, kNameBasedGuid};
}
GuidSource given(const VkDAI::CompressedGUID& guid) {
  return GuidSource{{}, guid, kGivenGuid};
}

// Null without a database, which getProjectInfoGuid and generateGuid both accept: exportIdText
// then contributes an empty text.
VkSmartPtr<VkHvElement> projectInformation(const VkHvDatabase* db) {
  if (!db) return nullptr;
  const VkRxObjectPtr object = VkHvProjectInfo::getProjectInfoId(db).openObject();
  return VkSmartPtr<VkHvElement>(object.get());  // another class: VkError_NotThatKindOfClass
}

// The parameter names of the selectors.
struct ProjectInfoParameter {
  std::int32_t selector;
  const wchar_t* name;
  VkHv::BuiltInParameter::Enum builtIn;
  // Hashed after the project information's export id when no parameter holds a GlobalId, so that
  // building, project and site get different GlobalIds from the same element.
  const char* entity;
};
constexpr ProjectInfoParameter kProjectInfoParameters[] = {
    {kBuildingGuid, L"IfcBuildingGUID", VkHv::BuiltInParameter::kIfcBuildingGuid, "IfcBuilding"},
    {kProjectGuid, L"IfcProjectGUID", VkHv::BuiltInParameter::kIfcProjectGuid, "IfcProject"},
    {kSiteGuid, L"IfcSiteGUID", VkHv::BuiltInParameter::kIfcSiteGuid, "IfcSite"},
};

// Null for a selector outside the table.
const ProjectInfoParameter* parameterOf(std::int32_t selector) {
  for (const ProjectInfoParameter& p : kProjectInfoParameters) {
    if (p.selector == selector) return &p;
  }
  return nullptr;
}

}  // namespace

VkDAI::CompressedGUID nameBasedGuid(std::string_view text) {
  return compressed(VkGUID(Md5::of(text)));
}

// A building exported with its property and quantity sets claims about
// seven GlobalIds per element (the element, its sets and their relations);
// a plain export fewer, and leaves part of the table unused.
constexpr std::size_t kExpectedClaimsPerElement = 8;

// The registry calls the lambda only when it has no scope yet or the database has changed, so the
// project information is not opened for each GlobalId. The registry appends the number: the first
// GlobalId is the digest of "<export id>Generated:1". For 1000 elements the scope expects 8000
// claims, which the registry's table rounds up to 16384 slots. Without a database the scope is
// "Generated:" alone and no room is reserved.
VkDAI::CompressedGUID generateGuid() {
  const VkHvDatabase* const db = peekDatabase();
  return getGlobalIdRegistry().nextSequenceGuid(db, [&] {
    return SequenceScope{exportIdText(projectInformation(db).get()).str() + "Generated:",
                         db ? kExpectedClaimsPerElement * db->elementCount() : 0};
  });
}

VkDAI::CompressedGUID getElementGuid(const VkHvElement* element) {
  return element ? compressed(element->getExportId()) : generateGuid();
}

VkDAI::CompressedGUID getElementGuidCopy(const VkHvElement* element) {
  return getElementGuid(element);
}

VkDAI::CompressedGUID getElementIndexedGuid(const VkHvElement* element, std::int16_t index) {
  return resolveGuidSource(makeIndexedGuidSource(element, index));
}

VkDAI::CompressedGUID getNamedInstanceGuid(const VkAnsiString& text, const VkDAIObjectId& instance) {
  return resolveGuidSource(makeNamedInstanceGuidSource(text, instance));
}

// An empty source advances the sequence on each call, so resolving it twice gives two different
// GlobalIds; a caller that needs the same one again must keep the result.
VkDAI::CompressedGUID resolveGuidSource(const GuidSource& source) {
  switch (source.kind) {
    case kNameBasedGuid:
      return nameBasedGuid(source.text);
    case kGivenGuid:
      return source.guid;
    default:
      return generateGuid();
  }
}

GuidSource makeElementGuidSource(const VkHvElement* element) {
  return element ? given(compressed(element->getExportId())) : GuidSource();
}

// Indexes below 1 give an empty source rather than the element's own GlobalId, so a wrong index
// cannot collide with the element itself.
GuidSource makeIndexedGuidSource(const VkHvElement* element, std::int16_t index) {
  return element && index >= 1 ? given(compressed(exportIdWithIndex(*element, index))) : GuidSource();
}

GuidSource makeSubElementGuidSource(const VkHvElement* element, const VkAnsiString& description) {
  if (!element) return GuidSource();
  return nameBased(
      VkAnsiString::formatted("%sSub-element:%s", exportIdText(element).c_str(), description.c_str()));
}

GuidSource makeProjectScopedGuidSource(const VkAnsiString& a, const VkAnsiString& b) {
  const VkAnsiString project = getGlobalIdString(getProjectInstance());
  if (project.isEmpty()) return GuidSource();
  return nameBased(project + a.view() + ":" + b.view());
}

GuidSource makeInstanceScopedGuidSource(const VkAnsiString& a, const VkAnsiString& b,
                                        const VkDAIObjectId& instance) {
  return makeInstanceScopedGuidSource(a, b, readGlobalId(instance));
}

// An empty id stops here: hashing "<a>:<b>:" would give all instances without a GlobalId the same
// one.
GuidSource makeInstanceScopedGuidSource(const VkAnsiString& a, const VkAnsiString& b, std::string_view id) {
  if (id.empty()) return GuidSource();
  // Joined on the stack when it fits, as nearly every one does, and hashed
  // at once: every quantity set, opening and port asks for one, and a text
  // on the heap for each cost about as much as its digest.
  const std::size_t length = a.length() + b.length() + id.length() + 2;
  // Left uninitialized on purpose, since exactly length characters are written below and only
  // those are hashed. The 2 in the length are the two colons: texts of 10 and 5 characters with a
  // 22-character id make 39. A text of exactly 256 still fits, as no terminator is stored.
  std::array<char, 256> onStack;
  std::string onHeap;
  char* text = onStack.data();
  if (length > onStack.size()) {
    onHeap.resize(length);
    text = onHeap.data();
  }
  char* at = std::copy(a.view().begin(), a.view().end(), text);
  *at++ = ':';
  at = std::copy(b.view().begin(), b.view().end(), at);
  *at++ = ':';
  std::copy(id.begin(), id.end(), at);
  // The view points into the local buffers, so it must be hashed before returning; that is why the
  // source is of the given kind and carries no text.
  return given(nameBasedGuid(std::string_view(text, length)));
}

GuidSource makeNamedInstanceGuidSource(const VkAnsiString& text, const VkDAIObjectId& instance) {
  const VkAnsiString id = getGlobalIdString(instance);
  if (id.isEmpty()) return GuidSource();
  return nameBased(VkAnsiString::formatted("%s:%s", text.c_str(), id.c_str()));
}

// The order of the instances matters: swapping a and b gives another text and so another GlobalId.
GuidSource makeTwoInstanceGuidSource(const VkAnsiString& text, const VkDAIObjectId& a,
                                     const VkDAIObjectId& b) {
  const VkAnsiString idA = getGlobalIdString(a);
  const VkAnsiString idB = getGlobalIdString(b);
  if (idA.isEmpty() || idB.isEmpty()) return GuidSource();
  return nameBased(VkAnsiString::formatted("%s:%s%s", text.c_str(), idA.c_str(), idB.c_str()));
}

GuidSource makeTwoElementGuidSource(const VkAnsiString& text, const VkHvElement* a, const VkHvElement* b) {
  if (!a || !b) return GuidSource();
  return nameBased(
      VkAnsiString::formatted("%s%s%s", text.c_str(), exportIdText(a).c_str(), exportIdText(b).c_str()));
}

// A parameter that holds text which is no valid GlobalId counts as absent, so the search goes on
// to the built-in parameter and then to the caller's own fallback.
GuidSource readGuidParameter(const VkHvElement& element, const VkString& parameterName,
                             const VkHvObjectId& builtInParameter) {
  VkString value;
  if (!parameterName.isEmpty() && getParameterString(&element, parameterName, value)) {
    const VkAnsiString text(value);
    if (isValidGuidString(text)) return given(VkDAI::CompressedGUID(text.view()));
  }
  if (!builtInParameter.isNull() && element.getParam(builtInParameter, value) == eOk) {
    const VkAnsiString text(value);
    if (isValidGuidString(text)) return given(VkDAI::CompressedGUID(text.view()));
  }
  return GuidSource();
}

// An unknown selector has no entity name to derive from and takes the next of the sequence.
// Otherwise a stored GlobalId wins over the derived one. Without project information the hashed
// text is the entity name alone, such as "IfcSite".
VkDAI::CompressedGUID getProjectInfoGuid(const VkHvDatabase* db, std::int32_t selector) {
  const ProjectInfoParameter* parameter = parameterOf(selector);
  if (!parameter) return generateGuid();
  const VkSmartPtr<VkHvElement> info = projectInformation(db);
  if (info) {
    // The database is not null here, since projectInformation returns null for a null one.
    const VkHvObjectId builtIn = db->getObjectId(static_cast<VkHvHandle>(parameter->builtIn), false);
    const GuidSource stored = readGuidParameter(*info, parameter->name, builtIn);
    if (stored.kind == kGivenGuid) return stored.guid;
  }
  // Derived from the project information, so it stays the same on every call.
  return nameBasedGuid(VkAnsiString::formatted("%s%s", exportIdText(info.get()).c_str(), parameter->entity));
}

VkDAI::CompressedGUID getSiteGuid(const VkHvDatabase* db, const VkHvElement* site) {
  if (site) {
    // The null id skips the built-in lookup on the site element; the built-in site parameter is
    // read from the project information in the fallback below.
    const GuidSource stored = readGuidParameter(*site, L"IfcSiteGUID", VkHvObjectId());
    if (stored.kind == kGivenGuid) return stored.guid;
  }
  return getProjectInfoGuid(db, kSiteGuid);
}

VkDAI::CompressedGUID getTypeGuid(const VkHvElement* typeElement, const EntityTypeInfo& entityType) {
  const VkSmartPtr<VkDAI::Model> model = getIfcModel();
  const VkDAI::Entity* entity = entityType.getEntity();
  // Definitions are compared by pointer, so the entity must come from the schema of the run's
  // model. The check for a null entity also keeps it from matching a failed lookup.
  const bool isDoorOrWindow =
      model && entity &&
      (entity == model->getEntityDefinition("ifcdoor") || entity == model->getEntityDefinition("ifcwindow"));
  if (isDoorOrWindow) return resolveGuidSource(makeSubElementGuidSource(typeElement, "Flipped: false"));
  return resolveGuidSource(makeElementGuidSource(typeElement));
}

bool isValidGuidString(const VkAnsiString& text) {
  return VkDAI::CompressedGUID::isValid(text.view());
}

// Compares the first 22 characters, case-sensitively, as case is significant in a GlobalId. Longer
// text that begins with the GlobalId matches too; shorter text never does.
bool isElementGuid(const VkHvElement& element, const VkAnsiString& text) {
  const VkAnsiString id = exportIdText(&element);
  return text.length() >= VkDAI::CompressedGUID::kLength &&
         std::strncmp(text.c_str(), id.c_str(), VkDAI::CompressedGUID::kLength) == 0;
}

}  // namespace WQ_IFCEXPORT
