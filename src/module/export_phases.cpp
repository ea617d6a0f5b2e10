// Phases 2 to 6 of a run: the spatial elements, the non-spatial elements,
// the groups remembered while the elements were dispatched, the grids and
// the connectors.

#include "dai/vk_dai_model.h"
#include "exporters/connector_ports.h"
#include "exporters/stair_grid_port_exporters.h"
#include "hv/vk_hv_database.h"
#include "hv/vk_hv_filtered_element_collector.h"
#include "hv/vk_hv_project_info.h"
#include "hv/vk_hv_spatial.h"
#include "ifc/product_collector.h"
#include "module/export_element.h"
#include "module/export_run.h"
#include "properties/property_set_writer.h"
#include "run/export_context.h"
#include "run/export_state.h"
#include "run/messages.h"
#include "selection/element_filters.h"
#include "structure/facility.h"
#include "structure/representation_contexts.h"
#include "structure/spatial_exporters.h"

namespace WQ_IFCEXPORT {

namespace {

// The elements of the database that the filter lets through, in table order.
VkArray<VkHvElementPtr> drain(VkHvDatabase::ElementIterator& elements) {
  VkArray<VkHvElementPtr> list;
  for (; !elements.done(); elements.step()) list.append(elements.current());
  return list;
}

// The elements of the ids, in order: an id that opens nothing is skipped; an
// object that is not an element throws VkError_NotThatKindOfClass.
template <class Ids>
VkArray<VkHvElementPtr> openElements(const Ids& ids) {
  VkArray<VkHvElementPtr> list;
  for (const VkHvObjectId& id : ids) {
    if (VkHvElementPtr element = id.openAs<VkHvElement>()) list.append(element);
  }
  return list;
}

void exportAll(const VkArray<VkHvElementPtr>& elements) {
  for (const VkHvElementPtr& element : elements) exportElement(*element);
}

// The section box of a 3D export view with an active section box; an invalid box otherwise.
VkGeExtents3d exportSectionBox() {
  const VkSmartPtr<VkHvDBView> view = exportContext()->getExportView();
  if (!view || view->isA() != VkHvDBView3d::desc()) return {};
  const auto view3d = VkSmartPtr<VkHvDBView3d>(view.get());
  return view3d->isSectionBoxActive() ? view3d->getSectionBox()->getExtents() : VkGeExtents3d();
}

// True when the box is invalid, or the element's box comes within 0.01 (feet)
// of it; an element without a box of its own lies outside a valid box.
bool isInsideSectionBox(const VkGeExtents3d& box, const VkHvElement& element) {
  if (!box.isValidExtents()) return true;
  const VkGeExtents3d elementBox = element.getBBox();
  return elementBox.isValidExtents() && isWithinSectionBox(box, elementBox);
}

// Writes the site from the project information when no site surface made one.
void exportSiteFromProjectInformation() {
  VkHvDatabase& db = *getDatabase();
  ProductCollector collector(true);
  getOrCreateSite(db, *getIfcModel(), collector);
  const VkHvElementPtr projectInformation = VkHvProjectInfo::getProjectInfoId(&db).openAs<VkHvElement>();
  writePropertyAndQuantitySets(*getIfcModel(), projectInformation.get(), collector);
  collector.close();
}

template <class Ids>
void exportCachedStep(const wchar_t* message, const Ids& ids) {
  printMessage(message);
  exportAll(openElements(ids));
}

VkArray<VkHvObjectId> areaSchemeIds() {
  VkArray<VkHvObjectId> ids;
  for (const auto& [scheme, spaces] : getAreaSchemeSpaces()) ids.append(scheme);
  return ids;
}

}  // namespace

void exportSpatialElements() {
  printMessage(L"Exporting spatial elements...\n");
  VkHvDatabase& db = *getDatabase();
  for (const VkHvElementPtr& surface :
       VkHvFilteredElementCollector(&db).ofClass(VkHvSiteSurface::desc()).collect()) {
    if (exportElement(*surface)) break;
  }
  if (getSiteInstance().isNull()) exportSiteFromProjectInformation();
  if (getFacilityInstance().isNull()) {
    VkDAI::Model* model = getIfcModel().get();
    createFacility(db, model, createOriginLocalPlacement(model), true);
  }

  const VkGeExtents3d sectionBox = exportSectionBox();
  const auto all = db.newElemTableIterator(false);
  const auto spatial = makeSpatialElementIterator(*all);
  for (const VkHvElementPtr& element : drain(*spatial)) {
    if (!element || isRoomLinkedToOtherElement(*element) || !isInsideSectionBox(sectionBox, *element))
      continue;
    exportElement(*element);
  }
}

void exportNonSpatialElements() {
  printMessage(L"Exporting non spatial elements...\n");
  const ExportContext& context = *exportContext();
  VkHvDatabase& db = *getDatabase();
  VkArray<VkHvElementPtr> elements;
  if (context.hasElementList()) {
    elements = openElements(context.getElementsToExport());
    // A list that names nothing of this database exports nothing, not everything.
    if (context.getElementsToExport().isEmpty()) {
      printMessage(L"\tNone of the elements to export was found in the model; no element is exported.\n");
    }
  } else if (db.isModel()) {
    const auto all = db.newElemTableIterator(false);
    elements = drain(*makeNonSpatialElementIterator(*all));
  } else if (const VkSmartPtr<VkHvDBView> view = context.getExportView()) {
    elements = openElements(view->getVisibleDrawableElements());
  } else {
    const auto all = db.newElemTableIterator(false);
    elements = drain(*makeAcceptAllElementIterator(*all));
  }
  exportAll(elements);
}

void exportCachedGroups() {
  // Copies: a second meeting must not change the list being walked.
  exportCachedStep(L"Exporting cached railings...\n", ElementIdList(getRailingIds()));
  exportCachedStep(L"Exporting trusses...\n", ElementIdSet(getTrussIds()));
  exportCachedStep(L"Exporting beam systems...\n", ElementIdSet(getBeamSystemIds()));
  exportCachedStep(L"Exporting area schemes...\n", areaSchemeIds());
  exportCachedStep(L"Exporting zones...\n", ElementIdList(getZoneIds()));
}

void exportGrids() {
  printMessage(L"Exporting grids...\n");
  exportGridGroups(*getIfcModel(), *getDatabase());
}

void exportConnectors() {
  printMessage(L"Exporting connectors...\n");
  exportConnectorPorts(*getIfcModel());
}

}  // namespace WQ_IFCEXPORT
