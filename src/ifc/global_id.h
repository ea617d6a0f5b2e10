#pragma once
// The GlobalIds of the run. Every GlobalId is derived from something stable,
// so that the same model gives the same GlobalIds in every export:
//   - an element's export id (the database's own GUID of the element);
//   - an indexed export id, for the second, third ... instance of an element;
//   - a name-based GlobalId: the MD5 digest of a text built from stable parts
//     (a kind word, GlobalIds of related instances, export ids);
//   - a GlobalId given in a parameter of the project information or the site;
//   - otherwise the next GlobalId of the run's own sequence, which is scoped
//     by the project information, so it too is the same in every export of
//     one model and differs between models.
// A source with a missing part (no element, an instance without GlobalId)
// is never hashed: it gives the run's next GlobalId instead, so two
// unrelated instances cannot share one. Uniqueness within the file is kept
// where GlobalIds are written (see global_id_registry.h).

#include <cstdint>
#include <string_view>

#include "dai/vk_dai_guid.h"
#include "dai/vk_dai_object_id.h"
#include "hv/vk_hv_element.h"
#include "ifc/entity_type_info.h"

class VkHvDatabase;

namespace WQ_IFCEXPORT {

enum GuidSourceKind : std::int32_t { kNoGuidSource = 0, kNameBasedGuid = 1, kGivenGuid = 2 };

// What a GlobalId is derived from: a text to hash, or the GlobalId itself.
struct GuidSource {
  VkAnsiString text;
  VkDAI::CompressedGUID guid;
  std::int32_t kind = kNoGuidSource;
};

// Selectors of getProjectInfoGuid.
enum ProjectInfoGuidSelector : std::int32_t { kBuildingGuid = -16, kProjectGuid = -15, kSiteGuid = -14 };

// The element's export id compressed; the run's next GlobalId for no element.
VkDAI::CompressedGUID getElementGuid(const VkHvElement* element);
VkDAI::CompressedGUID getElementGuidCopy(const VkHvElement* element);
// The run's next GlobalId.
VkDAI::CompressedGUID generateGuid();
// The export id of the index-th part of the element (index 1 or more);
// the run's next GlobalId otherwise.
VkDAI::CompressedGUID getElementIndexedGuid(const VkHvElement* element, std::int16_t index);
// The type object's GlobalId: the type element's export id, except for door
// and window types, whose GlobalId is name-based so that it differs from
// the type element's own.
VkDAI::CompressedGUID getTypeGuid(const VkHvElement* typeElement, const EntityTypeInfo& entityType);
// The GlobalId of the building, project or site: the one given in the
// project information's parameter, else name-based on the project
// information's export id (the same on every call and every run).
VkDAI::CompressedGUID getProjectInfoGuid(const VkHvDatabase* db, std::int32_t selector);
// The site element's "IfcSiteGUID", else getProjectInfoGuid(db, kSiteGuid).
VkDAI::CompressedGUID getSiteGuid(const VkHvDatabase* db, const VkHvElement* site);

// The GlobalId of makeNamedInstanceGuidSource, resolved.
VkDAI::CompressedGUID getNamedInstanceGuid(const VkAnsiString& text, const VkDAIObjectId& instance);

// Kind 1: the MD5 of the text; kind 2: the GlobalId stored; otherwise the
// run's next GlobalId.
VkDAI::CompressedGUID resolveGuidSource(const GuidSource& source);
// The GlobalId of the MD5 digest of the text's bytes.
VkDAI::CompressedGUID nameBasedGuid(std::string_view text);

GuidSource makeElementGuidSource(const VkHvElement* element);
GuidSource makeIndexedGuidSource(const VkHvElement* element, std::int16_t index);
// "<export id>Sub-element:<description>".
GuidSource makeSubElementGuidSource(const VkHvElement* element, const VkAnsiString& description);
// "<project GlobalId><a>:<b>".
GuidSource makeProjectScopedGuidSource(const VkAnsiString& a, const VkAnsiString& b);
// "<a>:<b>:<instance GlobalId>", hashed already (kind 2, the text is not kept).
GuidSource makeInstanceScopedGuidSource(const VkAnsiString& a, const VkAnsiString& b,
                                        const VkDAIObjectId& instance);
// The same from the instance's GlobalId as readGlobalId gives it, for a
// caller that derives several GlobalIds from one instance and reads its
// GlobalId once for all of them.
GuidSource makeInstanceScopedGuidSource(const VkAnsiString& a, const VkAnsiString& b,
                                        std::string_view instanceGlobalId);
// "<text>:<instance GlobalId>".
GuidSource makeNamedInstanceGuidSource(const VkAnsiString& text, const VkDAIObjectId& instance);
// "<text>:<GlobalId of A><GlobalId of B>".
GuidSource makeTwoInstanceGuidSource(const VkAnsiString& text, const VkDAIObjectId& a,
                                     const VkDAIObjectId& b);
// "<text><export id of A><export id of B>".
GuidSource makeTwoElementGuidSource(const VkAnsiString& text, const VkHvElement* a, const VkHvElement* b);
// A valid GlobalId in the element's parameter of that name, else in the
// built-in parameter (when not null); kind 0 when neither holds one.
GuidSource readGuidParameter(const VkHvElement& element, const VkString& parameterName,
                             const VkHvObjectId& builtInParameter);

// 22 characters of the GlobalId alphabet whose first character is 0 to 3
// (the only first characters a compressed 128-bit GUID can have).
bool isValidGuidString(const VkAnsiString& text);
// True when the text starts with the element's export-id GlobalId.
bool isElementGuid(const VkHvElement& element, const VkAnsiString& text);

}  // namespace WQ_IFCEXPORT
