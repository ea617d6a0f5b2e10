/*
 * Fills the description, name and schema entities of the run's STEP header, in that order, from
 * the export context, the exporter's options and the project information element. Values end up in
 * putHeader, so the first refused attribute throws and the later ones stay unset. Empty single
 * texts are skipped, whereas the author and organization lists are put even when they have no
 * entries. The export context, the IFC file and the model must already be in the export-wide state
 * when writeFileHeader is called.
 */
#include "module/file_header.h"

#include "dai/vk_ifc_file.h"
#include "hv/vk_hv_database.h"
#include "hv/vk_hv_project_info.h"
#include "kernel/vk_time_stamp.h"
#include "module/vk_ifc_export_impl.h"
#include "run/export_context.h"
#include "run/export_state.h"

namespace WQ_IFCEXPORT {

namespace {

using TextList = VkArray<VkAnsiString>;

// Keeps blank entries out of a list, so two unset options give a list of length zero, not two
// empty texts.
void appendIfSet(TextList& list, const VkString& text) {
  if (!text.isEmpty()) list.append(VkAnsiString(text));
}

// Writes one header attribute; a value the header refuses is an error of the
// run, not a header written without it.
void putHeader(VkDAI::HeaderEntity& entity, const char* attribute, const VkRxValue& value) {
  if (entity.putAttr(attribute, value) != eOk) {
    throw VkError(eInvalidInput, VkString::formatted(L"The file header refuses its %s", attribute));
  }
}

void putText(VkDAI::HeaderEntity& entity, const char* attribute, const VkString& text) {
  if (!text.isEmpty()) putHeader(entity, attribute, VkAnsiString(text));
}

// A null element gives an empty text, which putText and appendIfSet then drop.
VkString projectParameter(const VkHvElement* projectInformation, VkHv::BuiltInParameter::Enum parameter) {
  VkString text;
  if (projectInformation) projectInformation->getParam(parameter, text);
  return text;
}

}  // namespace

// The versions with a case of their own return a fixed text and ignore baseQuantities.
VkAnsiString viewDefinition(std::int32_t fileVersion, bool baseQuantities) {
  switch (fileVersion) {
    case 1:
    case 2:
      return "IFC2X_PLATFORM";
    case 9:
      return "ViewDefinition [ReferenceView_V1.2]";
    case 10:
      return "ViewDefinition [DesignTransferView_V1.0]";
    case 7:
      return "ViewDefinition [COBie2.4DesignDeliverable]";
    // IFC4X3 has no coordination view: its files carry the reference view.
    case 11:
      return "ViewDefinition [ReferenceView]";
    default:
      break;
  }
  // Version 4 with base quantities gives "ViewDefinition [CoordinationView_V2.0,
  // QuantityTakeOffAddOnView]"; a number not listed here or above, such as 0, gives
  // "ViewDefinition [CoordinationView]" without them.
  const bool coordinationView2 = fileVersion == 4 || fileVersion == 6 || fileVersion == 8;
  return VkAnsiString::formatted("ViewDefinition [%s%s]",
                                 coordinationView2 ? "CoordinationView_V2.0" : "CoordinationView",
                                 baseQuantities ? ", QuantityTakeOffAddOnView" : "");
}

void writeFileHeader(VkIfcExportImpl& exporter) {
  const VkSmartPtr<VkDAI::VkHeaderSection> header = getIfcFile()->getHeaderSection();
  if (header.isNull()) throw VkError(eNotThatKindOfClass, L"The IFC file has no header section");
  header->initialize();
  const ExportContext& context = *exportContext();
  const IfcProperties& options = exporter.options();

  VkDAI::HeaderEntity& description = *header->getEntityByType(VkDAI::kFileDescription);
  putHeader(description, "description",
            TextList{viewDefinition(context.getFileVersion(), context.exportsBaseQuantities())});
  putHeader(description, "implementation_level", VkAnsiString("2;1"));

  VkDAI::HeaderEntity& name = *header->getEntityByType(VkDAI::kFileName);
  const VkHvElementPtr projectInformation =
      VkHvProjectInfo::getProjectInfoId(getDatabase().get()).openAs<VkHvElement>();
  putText(name, "name", projectParameter(projectInformation.get(), VkHv::BuiltInParameter::kProjectName));
  const VkTimeStamp now(VkTimeStamp::kInitLocalTime);
  putHeader(name, "time_stamp",
            VkAnsiString::formatted("%d-%02d-%02dT%02d:%02d:%02d", now.year(), now.month(), now.day(),
                                    now.hour(), now.minute(), now.second()));
  // With one of the two options set the list has a single entry, so its position does not tell a
  // name from a mail address.
  TextList authors;
  appendIfSet(authors, options.m_FhAuthName);
  appendIfSet(authors, options.m_FhAuthEmail);
  putHeader(name, "author", authors);
  TextList organizations;
  // The project's own organization comes before the one from the options; both are kept, even when
  // they are equal.
  appendIfSet(organizations,
              projectParameter(projectInformation.get(), VkHv::BuiltInParameter::kProjectOrganizationName));
  appendIfSet(organizations, options.m_FhOrganiz);
  putHeader(name, "organization", organizations);
  putText(name, "authorization", options.m_FhAuthoriz);

  // The model's own schema, so that an IFC4X3 file does not claim to be IFC4.
  putHeader(*header->getEntityByType(VkDAI::kFileSchema), "schema_identifiers",
            TextList{getIfcModel()->underlyingSchemaName()});
}

}  // namespace WQ_IFCEXPORT
