// Phases 2 to 6 of a run: the spatial elements, the non-spatial elements,
// the groups remembered while the elements were dispatched, the grids and
// the connectors.


#include "exporters/stair_grid_port_exporters.h"
#include "hv/vk_hv_filtered_element_collector.h"
#include "hv/vk_hv_project_info.h"
#include "hv/vk_hv_spatial.h"
#include "ifc/product_collector.h"
#include "module/export_element.h"
#include "module/export_run.h"
#include "module/export_state.h"
#include "module/messages.h"
#include "module/vk_ifc_export_impl.h"
#include "properties/property_set_writer.h"
#include "selection/element_filters.h"
#include "structure/facility.h"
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

void exportAll(VkIfcExportImpl& exporter, const VkArray<VkHvElementPtr>& elements) {
  for (const VkHvElementPtr& element : elements) exportElement(exporter, *element);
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
void exportSiteFromProjectInformation(VkIfcExportImpl& exporter) {
  VkHvDatabase& db = *exporter.database();
  ProductCollector collector(true);
  getOrCreateSite(db, *exporter.model(), collector);
  const VkHvElementPtr projectInformation = VkHvProjectInfo::getProjectInfoId(&db).openAs<VkHvElement>();
  writePropertyAndQuantitySets(*exporter.model(), projectInformation.get(), collector);
  collector.close();
}

template <class Ids>
void exportCachedStep(VkIfcExportImpl& exporter, const wchar_t* message, const Ids& ids) {
  printMessage(message);
  exportAll(exporter, openElements(ids));
}

VkArray<VkHvObjectId> areaSchemeIds() {
  VkArray<VkHvObjectId> ids;
  for (const auto& [scheme, spaces] : getAreaSchemeSpaces()) ids.append(scheme);
  return ids;
}

}  // namespace

void exportSpatialElements(VkIfcExportImpl& exporter) {
  printMessage(L"Exporting spatial elements...\n");
  VkHvDatabase& db = *exporter.database();
  for (const VkHvElementPtr& surface :
       VkHvFilteredElementCollector(&db).ofClass(VkHvSiteSurface::desc()).collect()) {
    if (exportElement(exporter, *surface)) break;
  }
  if (getSiteInstance().isNull()) exportSiteFromProjectInformation(exporter);
  if (getFacilityInstance().isNull()) {
    VkDAIObjectId placement;
    createOriginLocalPlacement(exporter, placement);
    VkDAIObjectId facility;
    createFacility(exporter, facility, placement, true);
  }

  const VkGeExtents3d sectionBox = exportSectionBox();
  const auto all = db.newElemTableIterator(false);
  const auto spatial = makeSpatialElementIterator(*all);
  for (const VkHvElementPtr& element : drain(*spatial)) {
    if (!element || isRoomLinkedToOtherElement(*element) || !isInsideSectionBox(sectionBox, *element))
      continue;
    exportElement(exporter, *element);
  }
}

void exportNonSpatialElements(VkIfcExportImpl& exporter) {
  printMessage(L"Exporting non spatial elements...\n");
  const ExportContext& context = *exportContext();
  VkHvDatabase& db = *exporter.database();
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
  exportAll(exporter, elements);
}

void exportCachedGroups(VkIfcExportImpl& exporter) {
  // Copies: a second meeting must not change the list being walked.
  exportCachedStep(exporter, L"Exporting cached railings...\n", ElementIdList(getRailingIds()));
  exportCachedStep(exporter, L"Exporting trusses...\n", ElementIdSet(getTrussIds()));
  exportCachedStep(exporter, L"Exporting beam systems...\n", ElementIdSet(getBeamSystemIds()));
  exportCachedStep(exporter, L"Exporting area schemes...\n", areaSchemeIds());
  exportCachedStep(exporter, L"Exporting zones...\n", ElementIdList(getZoneIds()));
}

void exportGrids(VkIfcExportImpl& exporter) {
  printMessage(L"Exporting grids...\n");
  exportGridGroups(*exporter.model(), *exporter.database());
}

void exportConnectors(VkIfcExportImpl& exporter) {
  printMessage(L"Exporting connectors...\n");
  exportConnectorPorts(*exporter.model());
}

}  // namespace WQ_IFCEXPORT
