/*
 * Writes the instances at the top of the model. The application comes first, because the owner
 * history built in createProject refers to it; author, organisation and owner history follow, then
 * units and contexts, and last the project that ties them together. The owner history and the
 * project are also stored in the run's state for code that runs later. Texts come from the project
 * information element, which may be absent.
 */
#include "structure/project.h"

#include "hv/vk_hv_database.h"
#include "hv/vk_hv_host_app_services.h"
#include "ifc/creators_resources.h"
#include "ifc/global_id.h"
#include "kernel/vk_time_stamp.h"
#include "placement/model_objects.h"
#include "run/export_state.h"
#include "structure/person_name.h"
#include "structure/representation_contexts.h"
#include "structure/unit_assignment.h"

namespace WQ_IFCEXPORT {

namespace {

namespace P = VkHv::BuiltInParameter;

// The user name as the user wrote it.
constexpr int kUserNameAsWritten = 2;

// The text stays empty for a null element, so callers need no check of their own when the database
// has no project information.
VkString textParameter(const VkHvElement* element, P::Enum parameter) {
  VkString text;
  if (element) element->getParam(parameter, text);
  return text;
}

}  // namespace

VkDAIObjectId createApplication(const VkHvDatabase& database, VkDAI::Model* model) {
  const VkHvHostAppServices* services = database.appServices();
  const VkString version = services->versionString();
  // With product "P", version "1" and language "L" this gives "P 1(L)". The language is read from
  // the run's state, so setLanguageWhenSaved has to run before this.
  const VkString fullName =
      services->product() + L" " + version + VkString::formatted(L"(%ls)", getLanguageWhenSaved());
  const VkDAIObjectId developer = createIfcOrganization(model, VkString(), fullName, VkString(), {}, {});
  return createIfcApplication(model, developer, version, fullName, L"HalvO SDK");
}

void createProject(const VkHvDatabase& database, VkDAI::Model* model, const VkDAIObjectId& application) {
  const VkHvElementPtr info = openProjectInformation(database);
  VkString author = textParameter(info.get(), P::kProjectAuthor);
  // Only an empty project author falls back to the application's user name; both go through the
  // same name parser.
  if (author.isEmpty()) author = database.appServices()->getAppUserName(kUserNameAsWritten);
  const PersonName name = parsePersonName(author);
  const auto creationDate = static_cast<int>(VkTimeStamp(VkTimeStamp::kInitUniversalTime).packedValue());

  const VkDAIObjectId person =
      createIfcPerson(model, VkString(), name.familyName, name.givenName, name.middleNames, name.prefixTitles,
                      name.suffixTitles, {}, {});
  const VkDAIObjectId organization =
      createIfcOrganization(model, VkString(), textParameter(info.get(), P::kProjectOrganizationName),
                            textParameter(info.get(), P::kProjectOrganizationDescription), {}, {});
  const VkDAIObjectId owner = createIfcPersonAndOrganization(model, person, organization, {});
  const VkDAIObjectId ownerHistory =
      createIfcOwnerHistory(model, owner, application, VkString(), L"nochange", nullptr, VkDAIObjectId(),
                            VkDAIObjectId(), creationDate);
  setOwnerHistory(ownerHistory);

  const VkDAIObjectId units = createUnits(database, model);
  const VkArray<VkDAIObjectId> contexts = createRepresentationContexts(database, model);
  // The project's GlobalId is asked from the database, not from the element, and info is passed on
  // even when it is null.
  const VkDAIObjectId project = createIfcProject(
      model, info.get(), getProjectInfoGuid(&database, kProjectGuid), ownerHistory,
      textParameter(info.get(), P::kProjectName), VkString(), textParameter(info.get(), P::kProjectLongName),
      textParameter(info.get(), P::kProjectStatus), contexts, units);
  setProjectInstance(project);
}

}  // namespace WQ_IFCEXPORT
