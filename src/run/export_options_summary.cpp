/*
 * Prints the resolved settings of the run as one block of text, taking them from the export
 * context and the schema name from the model. Property sets, view, phase, element lists and
 * excluded types appear only when they are set, while level of detail, bounding boxes and
 * annotations get a line in every summary. The context must be set before the call, since the text
 * shows what it holds at that moment.
 */
#include "run/export_options_summary.h"

#include <algorithm>
#include <vector>

#include "dai/vk_dai_model.h"
#include "run/export_context.h"
#include "run/messages.h"

namespace WQ_IFCEXPORT {

namespace {

// Gives the start of a word that the caller's format completes with "xporting": "E" makes
// "Exporting", "Not e" makes "Not exporting".
const wchar_t* exportingOrNot(bool exporting) {
  return exporting ? L"E" : L"Not e";
}

// The names of the option's values (0 extra low to 3 high, 5 custom).
const wchar_t* levelOfDetailName(std::int32_t level) {
  // Level 3 has no case of its own and reaches the default, as does a value without a name, such
  // as 4. Each name carries its own line end, so the caller's format has none.
  switch (level) {
    case 0:
      return L"Extra low\n";
    case 1:
      return L"Low\n";
    case 2:
      return L"Medium\n";
    case 5:
      return L"Custom\n";
    default:
      return L"High\n";
  }
}

void printHandles(const wchar_t* title, const VkArray<VkHvObjectId>& ids) {
  // Without ids the title is left out as well.
  if (ids.isEmpty()) return;
  printMessage(title);
  for (const VkHvObjectId& id : ids) printMessage(L"%lld ", id.getHandle());
  printMessage(L"\n");
}

// The names of the excluded entity types, sorted so that the summary is the
// same in every run.
std::vector<VkAnsiString> excludedTypeNames(const ExcludedEntityTypes& types) {
  std::vector<VkAnsiString> names;
  for (const VkDAI::Entity* entity : types) names.push_back(entity->name());
  // The set is ordered by entity address, which can differ between runs, so its own order would
  // not do.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

void printExportOptions(const VkDAI::Model& model) {
  const ExportContext& c = *exportContext();
  printMessage(L"\nMain export options:\n\tTarget schema: %s\n", model.underlyingSchemaName());
  if (c.exportsCommonPropertySets()) printMessage(L"\tExporting IFC common properties.\n");
  if (c.exportsBaseQuantities()) printMessage(L"\tExporting base quantities.\n");
  if (c.exportsParametersAsPropertySets()) printMessage(L"\tExporting Halvo parameters as property sets.\n");
  if (c.exportsMaterialPropertySets()) printMessage(L"\tExporting material property sets.\n");
  if (c.exportsSchedules()) printMessage(L"\tExporting schedules as property sets.\n");
  printMessage(L"\tLevel of detail: %ls", levelOfDetailName(c.getLevelOfDetail()));
  // The line about rooms depends on a view, so it is printed inside this branch only.
  if (const VkSmartPtr<VkHvDBView> view = c.getExportView()) {
    printMessage(L"\tView to filter elements: %ls [%lld]\n", view->getElementName(),
                 view->objectId().getHandle());
    printMessage(L"\t\t%lsxporting rooms in view.\n", exportingOrNot(c.exportsRoomsInView()));
  }
  if (!c.getPhaseId().isNull()) {
    // An id that opens to null prints no phase line.
    if (const VkHvElementPtr phase = c.getPhaseId().openAs<VkHvElement>()) {
      printMessage(L"\tPhase to export: %ls [%lld]\n", phase->getElementName(),
                   phase->objectId().getHandle());
    }
  }
  printHandles(L"\tExporting only next elements: \n\t\t", c.getElementsToExport());
  printHandles(L"\tExcluding next elements: \n\t\t", c.getElementsToExclude());
  printMessage(L"\t%lsxporting bounding box representations.\n", exportingOrNot(c.exportsBoundingBoxes()));
  printMessage(L"\t%lsxporting annotations.\n", exportingOrNot(c.exportsAnnotations()));
  // Both ways out leave a blank line after the summary: here the line before has already ended,
  // while below the first line end closes the row of names.
  if (c.getExcludedTypes().empty()) {
    printMessage(L"\n");
    return;
  }
  printMessage(L"\tExcluding next types: \n\t\t");
  for (const VkAnsiString& name : excludedTypeNames(c.getExcludedTypes())) printMessage(L"%s ", name);
  printMessage(L"\n\n");
}

}  // namespace WQ_IFCEXPORT
