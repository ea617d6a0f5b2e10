// The element dispatcher: the element's class and category are tested in a
// fixed order and the first row that matches decides the exporter. Beam
// systems, railings, trusses and zones are only remembered at their first
// meeting and exported when phase 4 brings them back; grids and electrical
// systems are only remembered.

#include <algorithm>
#include <exception>
#include <unordered_map>

#include "dai/vk_dai_model.h"
#include "exporters/building_element_exporters.h"
#include "exporters/ramp_exporter.h"
#include "exporters/stair_grid_port_exporters.h"
#include "exporters/stair_type_analysis.h"
#include "geometry/element_geometry.h"
#include "geometry/geometry_options.h"
#include "hv/vk_hv_annotation.h"
#include "hv/vk_hv_database.h"
#include "hv/vk_hv_datum.h"
#include "hv/vk_hv_family_instance.h"
#include "hv/vk_hv_group.h"
#include "hv/vk_hv_host_obj.h"
#include "hv/vk_hv_mep.h"
#include "hv/vk_hv_spatial.h"
#include "hv/vk_hv_stairs.h"
#include "hv/vk_hv_view.h"
#include "ifc/assembly_group_registries.h"
#include "ifc/category_state.h"
#include "ifc/product_collector.h"
#include "module/export_element.h"
#include "properties/element_measures.h"
#include "run/connector_registries.h"
#include "run/export_context.h"
#include "run/export_state.h"
#include "selection/class_mapping.h"
#include "selection/mapped_class.h"
#include "structure/assembly_exporters.h"
#include "structure/spatial_exporters.h"

namespace WQ_IFCEXPORT {

namespace {

struct Dispatch {
  VkDAI::Model& model;
  const VkHvElement& element;
  const ElementGeometry& geometry;
  // Worked out by the exportability test, for the class assignment.
  const MappedClass& mappedClass;
  ProductCollector& collector;
  // Set at the first meeting of an element that a later phase exports.
  bool deferred = false;

  template <class T>
  const T& as() const {
    return static_cast<const T&>(element);
  }
};

template <class T>
bool isExactly(const VkHvElement& e) {
  return e.isA() == T::desc();
}
template <class T>
bool isKind(const VkHvElement& e) {
  return e.isKindOf(T::desc());
}

// Runs, landings and supports are written by their stair.
bool isComponentStairPart(const VkHvElement& e) {
  return e.isKindOf(VkHvStairsRunAndLanding::desc()) || e.isA() == VkHvStairsSupport::desc();
}

// Remembers the element at its first meeting (true) or tells that it is met again (false).
bool firstMeeting(Dispatch& d, ElementIdSet& remembered) {
  if (!remembered.insert(d.element.objectId()).second) return false;
  d.deferred = true;
  return true;
}
bool firstMeeting(Dispatch& d, ElementIdList& remembered) {
  if (remembered.contains(d.element.objectId())) return false;
  remembered.append(d.element.objectId());
  d.deferred = true;
  return true;
}

// What a row's test reads: the element's class alone, or its category.
enum class Reads { kClass, kCategory };

struct Row {
  bool (*matches)(const VkHvElement&);
  void (*run)(Dispatch&);
  Reads reads = Reads::kClass;
};

// In this order; the first row that matches wins. A row whose test reads
// more than the element's class says so: its test is asked of every element.
constexpr Row kRows[] = {
    {isExactly<VkHvAreaMeasureElem>,
     [](Dispatch& d) { exportAreaScheme(d.model, d.as<VkHvAreaMeasureElem>(), d.collector); }},
    {isExactly<VkHvAssemblyInstance>,
     [](Dispatch& d) { exportAssemblyInstance(d.model, d.as<VkHvAssemblyInstance>(), d.collector); }},
    {isExactly<VkHvJoistSystem>,
     [](Dispatch& d) {
       if (!firstMeeting(d, getBeamSystemIds()))
         exportBeamSystemAssembly(d.model, d.as<VkHvJoistSystem>(), d.collector);
     }},
    {isKind<VkHvCeiling>,
     [](Dispatch& d) { exportCeiling(d.model, d.as<VkHvCeiling>(), d.geometry, d.collector); }},
    {isKind<VkHvCeilingAndFloor>,
     [](Dispatch& d) { exportFloor(d.model, d.as<VkHvCeilingAndFloor>(), d.geometry, d.collector); }},
    {isKind<VkHvContFooting>,
     [](Dispatch& d) { exportContinuousFooting(d.model, d.as<VkHvContFooting>(), d.geometry, d.collector); }},
    {isExactly<VkHvCurveElem>,
     [](Dispatch& d) { exportAnnotationCurve(d.model, d.as<VkHvCurveElem>(), d.geometry, d.collector); }},
    {isExactly<VkHvCurtaSystem>,
     [](Dispatch& d) { exportCurtainSystem(d.model, d.as<VkHvCurtaSystem>(), d.collector); }},
    // Curtain panels and mullions are exported by their curtain wall.
    {isCurtainWallCategory, [](Dispatch&) {}, Reads::kCategory},
    {isComponentStairPart, [](Dispatch&) {}},
    {isExactly<VkHvRbsDuctInsulation>,
     [](Dispatch& d) { exportInsulation(d.model, d.element, d.geometry, d.collector); }},
    {isExactly<VkHvRbsDuctLining>,
     [](Dispatch& d) { exportDuctLining(d.model, d.element, d.geometry, d.collector); }},
    {isExactly<VkHvRbsElectricalSystem>,
     [](Dispatch& d) { getConnectionRegistry().registerElectricalSystem(d.element.objectId()); }},
    {isExactly<VkHvFaceWall>,
     [](Dispatch& d) { createWall(d.model, VkAnsiString(), d.element, d.geometry, d.collector); }},
    {isKind<VkHvFamilyInstance>,
     [](Dispatch& d) {
       exportFamilyInstance(d.model, d.as<VkHvFamilyInstance>(), d.geometry, d.mappedClass, d.collector);
     }},
    {isExactly<VkHvFilledRegion>,
     [](Dispatch& d) { exportFilledRegion(d.model, d.as<VkHvFilledRegion>(), d.geometry, d.collector); }},
    {isExactly<VkHvGrid>, [](Dispatch& d) { getGridIds().append(d.element.objectId()); }},
    {isKind<VkHvElementGroup>,
     [](Dispatch& d) { exportElementGroup(d.model, d.as<VkHvElementGroup>(), d.collector); }},
    {isKind<VkHvSweepHost>,
     [](Dispatch& d) { exportSweepHost(d.model, d.as<VkHvSweepHost>(), d.geometry, d.collector); }},
    {isExactly<VkHvRbsPipeInsulation>,
     [](Dispatch& d) { exportInsulation(d.model, d.element, d.geometry, d.collector); }},
    {isExactly<VkHvBaseRailing>,
     [](Dispatch& d) {
       if (firstMeeting(d, getRailingIds())) {
         cacheRailingParts(d.as<VkHvBaseRailing>());
       } else {
         exportRailing(d.model, d.as<VkHvBaseRailing>(), d.collector);
       }
     }},
    {isRamp, [](Dispatch& d) { exportRamp(d.model, d.element, d.geometry, d.collector); }, Reads::kCategory},
    {isKind<VkHvRoofBase>,
     [](Dispatch& d) { exportRoof(d.model, d.as<VkHvRoofBase>(), d.geometry, d.collector); }},
    {isKind<VkHvRoomElem>,
     [](Dispatch& d) { exportSpace(d.model, d.as<VkHvRoomElem>(), d.geometry, d.collector); }},
    {isStair, [](Dispatch& d) { exportStair(d.model, d.element, d.geometry, d.collector); },
     Reads::kCategory},
    {isExactly<VkHvTextNote>,
     [](Dispatch& d) { exportTextNote(d.model, d.as<VkHvTextNote>(), d.collector); }},
    {isKind<VkHvSiteSurface>,
     [](Dispatch& d) { exportSiteSurface(d.model, d.as<VkHvSiteSurface>(), d.geometry, d.collector); }},
    {isExactly<VkHvTrussElement>,
     [](Dispatch& d) {
       if (!firstMeeting(d, getTrussIds()))
         exportTrussAssembly(d.model, d.as<VkHvTrussElement>(), d.collector);
     }},
    {isKind<VkHvVWall>, [](Dispatch& d) { exportWall(d.model, d.element, d.geometry, d.collector); }},
    {isKind<VkHvWallSweep>,
     [](Dispatch& d) { exportWallSweep(d.model, d.as<VkHvWallSweep>(), d.geometry, d.collector); }},
    {isExactly<VkHvZoneElement>,
     [](Dispatch& d) {
       if (!firstMeeting(d, getZoneIds())) exportZone(d.model, d.as<VkHvZoneElement>(), d.collector);
     }},
};

// The first row that tests the class alone and takes an element of the
// class, per class of the run: such a row answers alike for every element of
// the class, so the tests of the rows before it need not run again for each.
struct FirstClassRows {
  std::unordered_map<const VkRxClass*, const Row*> byClass;
};

const Row* firstClassRow(const VkHvElement& element) {
  auto [entry, added] = exportStateItem<FirstClassRows>().byClass.try_emplace(element.isA(), nullptr);
  if (added) {
    entry->second = std::find_if(std::begin(kRows), std::end(kRows), [&](const Row& r) {
      return r.reads == Reads::kClass && r.matches(element);
    });
  }
  return entry->second;
}

// The first row that matches (the end of the table when none does): a row
// that reads the category before the first one of the element's class, else that one.
const Row* chooseRow(const VkHvElement& element) {
  return std::find_if(std::begin(kRows), firstClassRow(element),
                      [&](const Row& r) { return r.reads == Reads::kCategory && r.matches(element); });
}

// Remembers the exported segments whose connectors become ports.
void rememberSegment(const VkHvElement& element) {
  PortRegistry& ports = getPortRegistry();
  if (isExactly<VkHvRbsDuctCurve>(element) || isExactly<VkHvRbsPipeCurve>(element)) {
    ports.ductAndPipeElements().insert(element.objectId());
  } else if (isExactly<VkHvCableTray>(element) || isExactly<VkHvRbsConduitCurve>(element)) {
    ports.cableElements().insert(element.objectId());
  }
}

// The elements no row took: exported by their class mapping. False when the
// mapped entity is excluded, which ends the dispatch at once.
bool exportByClassMapping(Dispatch& d) {
  VkAnsiString predefinedType;
  const EntityTypeInfo entityType =
      getElementEntityTypeAsProduct(d.model, d.element, d.mappedClass, predefinedType);
  const VkDAI::Entity* mapped = entityType.getEntity() ? entityType.getEntity() : entityType.getTypeEntity();
  if (exportContext()->getExcludedTypes().contains(mapped)) return false;
  bool exported = false;
  if (isDistributionMapping(d.element, entityType)) {
    exported =
        exportDistributionElement(d.model, d.element, d.geometry, entityType, predefinedType, d.collector);
  } else if (isExactly<VkHvFabricationPart>(d.element)) {
    exported = exportGenericElement(d.model, d.element, d.geometry, d.collector);
  } else if (isExportedAsProxy(d.model, d.element, entityType)) {
    exported = exportProxyElement(d.model, d.element, d.geometry, d.collector, entityType);
  } else if (isExactly<VkHvHostObj>(d.element) || isExactly<VkHvDirectShape>(d.element)) {
    exported = exportGenericElement(d.model, d.element, d.geometry, d.collector);
  }
  if (exported) rememberSegment(d.element);
  return true;
}

// The element's geometry under the view it belongs to (the active view when
// the run uses one), else under the run's geometry options, under which the
// quantities measure it too: then it is lent to them.
ElementGeometry prepareGeometry(const VkHvElement& element) {
  const ExportContext& context = *exportContext();
  const VkHvObjectId viewId =
      context.usesActiveView() ? context.getActiveViewId() : element.getOwnerDBViewId();
  VkHvGeometryOptions options;
  if (viewId.isNull()) {
    options = makeGeometryOptions();
  } else {
    VkRxObjectPtr view;
    const VkResult opened = viewId.openObject(view);
    if (opened != eOk)
      throw VkError_WithId(opened, static_cast<std::uint64_t>(viewId.getHandle()), VkString());
    if (!view->isKindOf(VkHvDBView::desc())) vkThrowNotThatKindOfClass(view.get(), VkHvDBView::desc());
    options.setDbView(viewId);
  }
  ElementGeometry geometry{element.getGeometry(options), VkGeMatrix3d(), givesElementBox(options),
                           viewId.isNull()};
  if (viewId.isNull()) lendElementGeometry(element, geometry.geometry);
  return geometry;
}

}  // namespace

bool isDistributionMapping(const VkHvElement& element, const EntityTypeInfo& entityType) {
  return isDistributionElementEntity(entityType) || isProxyWithConnectors(element, entityType);
}

bool isExportedAsProxy(VkDAI::Model& model, const VkHvElement& element, const EntityTypeInfo& entityType) {
  if (isFamilyDocument() || isExactly<VkHvFaceWall>(element) || isExactly<VkHvText3dElem>(element))
    return true;
  const VkDAI::Entity* proxy = model.getEntityDefinition("IfcBuildingElementProxy");
  const VkDAI::Entity* proxyType = model.getEntityDefinition("IfcBuildingElementProxyType");
  return (proxy && entityType.getEntity() == proxy) || (proxyType && entityType.getTypeEntity() == proxyType);
}

void dispatchElement(VkDAI::Model& model, const VkHvElement& element, const MappedClass& mapped,
                     ProductCollector& collector) {
  const ElementGeometry geometry = prepareGeometry(element);
  Dispatch d{model, element, geometry, mapped, collector};
  std::exception_ptr failure;
  try {
    const Row* row = chooseRow(element);
    if (row != std::end(kRows)) {
      row->run(d);
    } else if (!exportByClassMapping(d)) {
      return;
    }
    if (!element.getAssemblyInstanceId().isNull())
      getAssemblyRegistry().addParts(element.getAssemblyInstanceId(), collector);
    if (!element.getGroupId().isNull()) getGroupRegistry().addMembers(element.getGroupId(), collector);
  } catch (...) {
    // Passed on to the per-element step, which reports it, once the
    // dispatch is recorded.
    failure = std::current_exception();
  }
  setDeferredElement(&element, d.deferred);
  setLastMaterialId(VkHvObjectId());
  if (failure) std::rethrow_exception(failure);
}

}  // namespace WQ_IFCEXPORT
