#pragma once
// ExportContext: the settings of one export run, resolved from the options at
// the start of the run and read by every part of the export through
// exportContext(). Besides copies of the option flags it holds what the
// resolution found: element ids for the listed handles, the export view, the
// phase, and the entity definitions of the excluded IFC types.
//
// The schema predicates answer from FileVersion: 1-2 IFC2X2, 3-7 IFC2X3,
// 8/9/10/12 IFC4, 11 IFC4X3. IFC4X3 belongs to none of the families, so a
// branch on isIfc4() or isBeforeIfc4() takes its other way for IFC4X3 unless
// it tests isNotIfc4x3() itself. A negative FileVersion satisfies nothing.

#include <cstdint>
#include <set>

#include "br/vk_br_triangulation_params.h"
#include "hv/vk_hv_object_id.h"
#include "hv/vk_hv_view.h"
#include "ifctools/vk_ifc_psdqto.h"
#include "kernel/vk_array.h"
#include "kernel/vk_shared_ptr.h"
#include "kernel/vk_string.h"
#include "run/classification_info.h"

namespace VkDAI {
class Entity;
class Model;
}  // namespace VkDAI

namespace WQ_IFCEXPORT {

class IfcProperties;

// How exported elements are named.
class NamingOptions {
 public:
  // The Reference property takes "Family:Type" instead of the type name.
  bool useFamTypeRef() const { return m_useFamTypeRef; }
  void setUseFamTypeRef(bool use) { m_useFamTypeRef = use; }

 private:
  bool m_useFamTypeRef = false;
};

// The project address given in the options, used instead of the project
// information's when override is set (the other fields count only then).
struct ProjectAddressOverride {
  std::int32_t purpose = 0;
  VkString projectDescription;
  VkString userDefinedPurpose;
  VkString addressLine1;
  VkString addressLine2;
  VkString postOfficeBox;
  VkString city;
  VkString postalCode;
  VkString state;
  VkString country;
  VkString internalLocation;
  bool override = false;
  bool assignToBuilding = false;
  bool assignToSite = false;
};

// Entity definitions compared by identity.
using ExcludedEntityTypes = std::set<const VkDAI::Entity*>;

class ExportContext {
 public:
  // Schema families and views.
  bool isIfc2x2() const { return inRange(1, 2); }
  bool isIfc2x3() const { return inRange(3, 7); }
  bool isIfc4() const { return inRange(8, 10) || is(12); }
  bool isBeforeIfc4() const { return inRange(1, 7); }
  bool isNotIfc4x3() const { return isBeforeIfc4() || isIfc4(); }
  bool isIfc2x3CoordinationView2() const { return is(4); }
  bool isFileVersion5() const { return is(5); }
  bool isCobie() const { return is(7); }
  bool isCoordinationView2() const { return is(4) || is(6) || is(7) || is(8); }
  bool isFileVersion8() const { return is(8); }
  bool isIfc4ReferenceView() const { return is(9); }
  bool isIfc4DesignTransferView() const { return is(10); }
  bool usesIfc2xPlatform() const { return is(2) || (is(1) && m_split); }
  std::int32_t getFileVersion() const { return m_fileVersion; }

  // What to export besides the products.
  bool exportsBaseQuantities() const { return m_baseQuantities; }
  bool exportsCommonPropertySets() const { return m_ifcCommonPropSets; }
  bool exportsParametersAsPropertySets() const { return m_halvoPropSets; }
  bool exportsSchedules() const { return m_schedules; }
  bool filtersSchedules() const { return m_schedFilter; }
  bool exportsUserDefinedPropertySets() const { return m_userDefPSets; }
  bool exportsMaterialPropertySets() const { return m_materialPropSets; }
  bool ignoresIfcParameterGroup() const { return m_ignoreIfcPg; }
  bool exportsAnnotations() const { return m_planViewElements; }
  bool exportsBoundingBoxes() const { return isCobie() || m_exportBoundBox; }

  // Geometry.
  bool getSplit() const { return m_split; }
  // 0 shared coordinates, 1 survey point, 2 project base point, 3 internal,
  // 4 base point to true north, 5 internal to true north.
  std::int32_t getProjectOrigin() const { return m_projectOrigin; }
  // 0 extra low, 1 low, 2 medium, 3 high, 5 custom (the settings below).
  std::int32_t getLevelOfDetail() const { return m_levelOfDetail; }
  wrTriangulationParams getCustomDetailSettings() const { return m_customDetail; }
  double getCurve3dPointsEpsilon() const { return m_curve3dPointsEpsilon; }
  bool isSolidModel() const { return m_solidModel; }
  bool includesSiteElevation() const { return m_incSiteElev; }
  bool uses2DRoomBoundaries() const { return m_2DRoomBound; }
  bool keepsTessellationAsTriangles() const { return m_keepTesGeomAsTriangl; }
  bool usesCoplanarFacesToExtrusion() const { return m_coplanarFacesToExtrusion; }

  // Views, phases and the elements to export.
  bool usesActiveView() const { return m_useActiveView; }
  // No part of the export sets an active view: always null.
  VkHvObjectId getActiveViewId() const { return m_activeViewId; }
  VkHvObjectId getPhaseId() const { return m_phaseId; }
  const NamingOptions& getNamingOptions() const { return m_naming; }
  const VkArray<VkHvObjectId>& getElementsToExport() const { return m_elementsToExport; }
  const VkArray<VkHvObjectId>& getElementsToExclude() const { return m_elementsToExclude; }
  VkSmartPtr<VkHvDBView> getExportView() const { return m_exportView; }
  bool exportsRoomsInView() const { return m_roomsIn3D; }
  // True when option ElementsToExport named elements, even when none of its
  // handles named an element of the database: such a run exports no listed
  // element rather than every element.
  bool hasElementList() const { return m_hasElementList; }

  // Georeferencing.
  VkString getGeoRefCrsDescription() const { return m_geoRefCrsDescription; }
  VkString getGeoRefEpsgCode() const { return m_geoRefEpsgCode; }
  VkString getGeoRefGeodeticDatum() const { return m_geoRefGeodeticDatum; }
  VkString getGeoRefMapUnit() const { return m_geoRefMapUnit; }

  VkSharedPtr<PSDQTO> getPropertyDefinitions() const { return m_definitions; }
  ClassificationInfo getClassificationInfo() const { return m_classification; }
  const ExcludedEntityTypes& getExcludedTypes() const { return m_excludedTypes; }
  bool overridesAddress() const { return m_address.override; }
  const ProjectAddressOverride& getProjectAddress() const { return m_address; }
  // 2 building, 3 bridge, 4 railway, 5 road, 6 marine facility.
  std::int32_t getFacilityType() const { return m_facilityType; }
  VkString getFacilityPredefinedType() const { return m_facilityPredefinedType; }

  // Drops what the record holds of one run's objects: the excluded entity
  // definitions (they belong to the run's model), the definition store, and
  // the export view, the phase and the element ids (they point into the
  // run's database, which may be gone before the next run). The other
  // settings keep the last run's values until the next resolution.
  void releaseRunData() noexcept;

 private:
  friend ExportContext resolveExportContext(const VkDAI::Model& model, const IfcProperties& options,
                                            VkSharedPtr<PSDQTO> definitions);

  bool is(std::int32_t v) const { return m_fileVersion == v; }
  bool inRange(std::uint32_t lo, std::uint32_t hi) const {
    const auto v = static_cast<std::uint32_t>(m_fileVersion);
    return lo <= v && v <= hi;
  }

  std::int32_t m_fileVersion = 0;
  bool m_split = false;
  bool m_baseQuantities = false;
  bool m_ifcCommonPropSets = false;
  bool m_halvoPropSets = false;
  bool m_schedules = false;
  bool m_schedFilter = false;
  bool m_userDefPSets = false;
  bool m_materialPropSets = false;
  bool m_ignoreIfcPg = true;
  bool m_planViewElements = false;
  std::int32_t m_projectOrigin = 0;
  std::int32_t m_levelOfDetail = 2;
  wrTriangulationParams m_customDetail;
  double m_curve3dPointsEpsilon = 0.0;
  bool m_useActiveView = false;
  VkHvObjectId m_activeViewId;
  VkHvObjectId m_phaseId;
  bool m_solidModel = false;
  bool m_incSiteElev = false;
  bool m_2DRoomBound = false;
  NamingOptions m_naming;
  VkArray<VkHvObjectId> m_elementsToExport;
  VkArray<VkHvObjectId> m_elementsToExclude;
  bool m_hasElementList = false;
  VkSmartPtr<VkHvDBView> m_exportView;
  bool m_roomsIn3D = false;
  bool m_keepTesGeomAsTriangl = false;
  bool m_exportBoundBox = false;
  bool m_coplanarFacesToExtrusion = false;
  VkString m_geoRefCrsDescription;
  VkString m_geoRefEpsgCode;
  VkString m_geoRefGeodeticDatum;
  VkString m_geoRefMapUnit;
  VkSharedPtr<PSDQTO> m_definitions;
  ClassificationInfo m_classification;
  ExcludedEntityTypes m_excludedTypes;
  ProjectAddressOverride m_address;
  std::int32_t m_facilityType = 2;
  VkString m_facilityPredefinedType;
};

// The run's settings; never null. Read-only during a run.
const ExportContext* exportContext();
// Replaces the run's settings in one assignment.
void setExportContext(ExportContext context);
// releaseRunData of the run's settings (a step of the export-wide reset).
void releaseExportContextRunData() noexcept;

// Resolves the options of a run against its database (option Database, which
// the run driver has checked) and its IFC model. Errors: a FilterViewId that
// names an element that is not a view, or a phase list of the wrong class,
// throw VkError_NotThatKindOfClass.
ExportContext resolveExportContext(const VkDAI::Model& model, const IfcProperties& options,
                                   VkSharedPtr<PSDQTO> definitions);

}  // namespace WQ_IFCEXPORT
