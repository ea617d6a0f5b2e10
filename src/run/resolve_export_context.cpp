// Resolution of the run settings from the options, the run's database and
// its IFC model.

#include <cstdint>

#include "dai/vk_dai_model.h"
#include "hv/vk_hv_app_info.h"
#include "hv/vk_hv_built_in_parameter.h"
#include "hv/vk_hv_filtered_element_collector.h"
#include "hv/vk_hv_phase.h"
#include "hv/vk_hv_transaction.h"
#include "run/export_context.h"
#include "run/ifc_properties.h"
#include "run/messages.h"

namespace WQ_IFCEXPORT {

namespace {

// Small enumerations count by the low byte of their field, read as a signed number.
std::int32_t byteValue(std::int32_t field) {
  // The unsigned step drops the bits above the low byte before the sign is applied: 200 gives -56,
  // 255 gives -1 and 261 gives 5.
  return static_cast<std::int8_t>(static_cast<std::uint8_t>(field));
}

VkHvObjectId elementIdOf(const VkHvDatabase& db, std::uint64_t handle) {
  // A handle the database does not hold shows as a null id, which the callers below test for.
  return db.getObjectId(static_cast<VkHvHandle>(handle), false);
}

// A handle of an option that names nothing of its kind is said, so that a
// mistyped handle does not go unnoticed; what the option then does is unchanged.
void reportHandle(const wchar_t* option, std::uint64_t handle, const wchar_t* kind) {
  printMessage(L"Option %ls: %llu names no %ls of the model.\n", option, static_cast<unsigned long long>(handle),
               kind);
}

// The order of the handles and any duplicates are kept. A handle without an id is reported and
// dropped, so the result can be empty although handles were given.
VkArray<VkHvObjectId> elementIdsOf(const VkHvDatabase& db, const VkArray<std::uint64_t>& handles,
                                   const wchar_t* option) {
  VkArray<VkHvObjectId> ids;
  for (const std::uint64_t handle : handles) {
    const VkHvObjectId id = elementIdOf(db, handle);
    // Only the id is tested here; the object is not opened, so its class plays no part.
    if (id.isNull()) {
      reportHandle(option, handle, L"element");
    } else {
      ids.append(id);
    }
  }
  return ids;
}

// The view of option FilterViewId; null when the handle names nothing.
VkSmartPtr<VkHvDBView> findExportView(VkHvDatabase& db, std::uint64_t handle) {
  // Both 0 and the option's default (all bits set) name no view.
  if (handle == 0 || handle == ~0ull) return nullptr;
  const VkHvObjectId id = elementIdOf(db, handle);
  // A null id skips the opening, so an unknown handle ends in the report below and a null view.
  VkSmartPtr<VkHvDBView> view = id.isNull() ? nullptr : id.openAs<VkHvDBView>();
  if (!view) reportHandle(L"FilterViewId", handle, L"view");
  // A family document shows only what its preview shows.
  if (view && !db.isModel() && !view->getPreviewVisibility()) {
    // The reverse change is added before the commit, while the transaction is still open. The
    // lambda holds the view by smart pointer, so the view lives as long as the undo action does.
    VkHvTransaction transaction(&db);
    transaction.start();
    view->setPreviewVisibility(true);
    transaction.addUndo([view] { view->setPreviewVisibility(false); });
    transaction.commit();
  }
  return view;
}

// The project's last phase; null when the database has no phase list.
VkHvObjectId lastProjectPhase(VkHvDatabase& db) {
  // This test comes first so that a database without a phase list gives a null phase; past it, a
  // list that does not open is an error and throws.
  if (VkHvFilteredElementCollector(&db).ofClass(VkHvAllProjectPhases::desc()).collect().isEmpty()) return {};
  const auto tracking = VkSmartPtr<VkHvUniqueElementsTracking>(
      db.getAppInfo(VkHv::ManagerType::kUniqueElementsTracking, true).get());
  const VkHvObjectId listId = tracking->getElementId(VkHv::UniqueElementType::kAllProjectPhases, false);
  VkRxObjectPtr list;
  const VkResult opened = listId.openObject(list);
  if (opened != eOk)
    throw VkError_WithId(opened, static_cast<std::uint64_t>(listId.getHandle()), L"Phase list");
  // The variable list keeps the opened object alive after the temporary smart pointer is gone, so
  // phases can still be read below.
  const VkArray<VkHvObjectId>& phases = VkSmartPtr<VkHvAllProjectPhases>(list.get())->getPhaseIds();
  return phases.isEmpty() ? VkHvObjectId() : phases.last();
}

// The phase comes from the first source that has one: the option's handle, then the export view,
// then the project's last phase. A phaseHandle of 0 means that the option names none, and nothing
// is reported.
VkHvObjectId resolvePhase(VkHvDatabase& db, std::uint64_t phaseHandle, const VkHvDBView* exportView) {
  if (phaseHandle != 0) {
    const VkHvObjectId id = elementIdOf(db, phaseHandle);
    // An object that is not a phase is reported, yet its id is still returned; only a null id goes
    // on to the view and the last phase.
    if (id.isNull() || !VkHvPhase::cast(id.openObject().get())) reportHandle(L"Phase", phaseHandle, L"phase");
    if (!id.isNull()) return id;
  }
  if (exportView) {
    VkHvObjectId viewPhase;
    // A view whose phase parameter cannot be read or is null counts as having no phase.
    if (exportView->getParam(VkHv::BuiltInParameter::kViewPhase, viewPhase) == eOk && !viewPhase.isNull()) {
      return viewPhase;
    }
  }
  return lastProjectPhase(db);
}

}  // namespace

// The options must hold a database, since it is dereferenced below. Handles are resolved in that
// database, while class names are looked up in the model. An error from opening the phase list
// passes through to the caller, which then gets no context.
ExportContext resolveExportContext(const VkDAI::Model& model, const IfcProperties& options,
                                   VkSharedPtr<PSDQTO> definitions) {
  ExportContext c;
  c.m_fileVersion = byteValue(options.m_FileVersion);
  c.m_split = options.m_Split;
  c.m_ifcCommonPropSets = options.m_IfcCommonPropSets;
  c.m_baseQuantities = options.m_BaseQuantities;
  c.m_halvoPropSets = options.m_HalvoPropSets;
  c.m_ignoreIfcPg = options.m_IgnoreIfcPg;
  c.m_schedules = options.m_Schedules;
  c.m_schedFilter = options.m_SchedFilter;
  c.m_materialPropSets = options.m_MaterialPropSets;
  c.m_userDefPSets = options.m_UserDefPSets;
  // The byte is converted before 1 is taken off, and the subtraction is done in 32 bits: 1 gives
  // 0, 0 gives -1 and 128 gives -129.
  c.m_projectOrigin = byteValue(options.m_ProjOrigin) - 1;
  c.m_planViewElements = options.m_2DPlanViewEl;
  c.m_useActiveView = options.m_UseActiveView;
  c.m_solidModel = options.m_SolidModel;
  c.m_incSiteElev = options.m_IncSiteElev;
  c.m_levelOfDetail = byteValue(options.m_LevelOfDetail);
  // The CLOD options are read at level 5 alone; at other levels the custom detail and the curve
  // epsilon keep their initial values. The test sees the converted byte, so a field of 261 also
  // selects this branch.
  if (c.m_levelOfDetail == 5) {
    wrTriangulationParams& p = c.m_customDetail;
    p.maxNumGridLines = options.m_CLOD_MaxNumGridLines;
    p.maxFacetEdgeLength = options.m_CLOD_MaxFacetEdgeLength;
    p.normalTolerance = options.m_CLOD_NormalTolerance;
    p.surfaceTolerance = options.m_CLOD_SurfaceTolerance;
    p.gridAspectRatio = options.m_CLOD_GridAspectRatio;
    p.betweenKnots = options.m_CLOD_BetweenKnots;
    p.pointsPerEdge = options.m_CLOD_PointsPerEdge;
    p.recalculateSurfaceTolerance = options.m_CLOD_RecalculateSurfaceTolerance;
    p.fastMode = options.m_CLOD_FastMode;
    p.useTessellation = options.m_CLOD_UseTesselation;
    c.m_curve3dPointsEpsilon = options.m_CLOD_Curve3dPointsEpsilon;
  }
  c.m_2DRoomBound = options.m_2DRoomBound;

  VkHvDatabase& db = *options.m_Database;
  // Without VisibleOnly the view handle is not looked up, so a mistyped FilterViewId goes
  // unreported, and RoomsIn3D has no effect.
  if (options.m_VisibleOnly) {
    c.m_exportView = findExportView(db, options.m_FilterViewId);
    c.m_roomsIn3D = options.m_RoomsIn3D;
  }
  c.m_facilityType = byteValue(options.m_FacilityType);
  c.m_facilityPredefinedType = options.m_FacilityPredefinedType;
  // This must come after the view is resolved, because the view may supply the phase.
  c.m_phaseId = resolvePhase(db, options.m_Phase, c.m_exportView.get());
  c.m_naming.setUseFamTypeRef(options.m_UseFamTypeRef);
  c.m_elementsToExport = elementIdsOf(db, options.m_ElementsToExport, L"ElementsToExport");
  // The flag follows the option, not the ids found: with two unknown handles m_elementsToExport is
  // empty but the flag is true, which differs from a run given no list.
  c.m_hasElementList = !options.m_ElementsToExport.isEmpty();
  c.m_elementsToExclude = elementIdsOf(db, options.m_ElementsToExclude, L"ElementsToExclude");
  c.m_keepTesGeomAsTriangl = options.m_KeepTesGeomAsTriangl;
  c.m_exportBoundBox = options.m_ExportBoundBox;
  c.m_coplanarFacesToExtrusion = options.m_CoplanarFacesToExtrusion;
  c.m_geoRefCrsDescription = options.m_GeoRefCRSDesc;
  c.m_geoRefEpsgCode = options.m_GeoRefEPSGCode;
  c.m_geoRefGeodeticDatum = options.m_GeoRefGeodeticDatum;
  c.m_geoRefMapUnit = options.m_GeoRefMapUnit;
  // The pointer is moved into the context, so definitions must not be used after this line.
  c.m_definitions = std::move(definitions);
  c.m_classification.setName(options.m_ClName);
  c.m_classification.setEdition(options.m_ClEdition);
  c.m_classification.setEditionDate(options.m_ClEditTime);
  c.m_classification.setLocation(options.m_ClDocLocation);
  c.m_classification.setSource(options.m_ClSource);
  c.m_classification.setFieldNames(options.m_ClFieldName);
  // Hosts and users write lists as "IfcWall; IfcSlab": entries are trimmed.
  for (VkString name : options.m_ExcludeList) {
    // The loop variable is a copy, so trimming leaves the option's own list as it was. An entry of
    // blanks becomes empty and is skipped without a message.
    name.trim();
    if (name.isEmpty()) continue;
    if (const VkDAI::Entity* entity = model.getEntityDefinition(VkAnsiString(name).view())) {
      c.m_excludedTypes.insert(entity);
    } else {
      printMessage(L"Option ExcludeList: %ls is no class of %s; it is passed over.\n", name.c_str(),
                   model.underlyingSchemaName().c_str());
    }
  }
  // The address options count as a block: unless the override is on, none of them is read and the
  // context's address keeps its initial values.
  if (options.m_PaOverrideAddress) {
    ProjectAddressOverride& a = c.m_address;
    a.override = true;
    a.purpose = byteValue(options.m_PaPurpose);
    a.projectDescription = options.m_PaProjDesc;
    a.userDefinedPurpose = options.m_PaUserDefPurpose;
    a.addressLine1 = options.m_PaAddrLine1;
    a.addressLine2 = options.m_PaAddrLine2;
    a.postOfficeBox = options.m_PaPOBox;
    a.city = options.m_PaCity;
    a.postalCode = options.m_PaPostCode;
    a.state = options.m_PaState;
    a.country = options.m_PaCountry;
    a.internalLocation = options.m_PaIntLoc;
    a.assignToBuilding = options.m_PaAddrToBuild;
    a.assignToSite = options.m_PaAddrToSite;
  }
  return c;
}

}  // namespace WQ_IFCEXPORT
