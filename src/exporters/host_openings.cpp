#include "exporters/host_openings.h"

#include <cmath>
#include <optional>

#include "exporters/wall_geometry.h"
#include "ge/vk_ge_linear_ent3d.h"
#include "geometry/curve_loop_extrusion.h"
#include "geometry/geometry_options.h"
#include "geometry/geometry_walk.h"
#include "hv/vk_hv_database.h"
#include "hv/vk_hv_family_instance.h"
#include "hv/vk_hv_view.h"
#include "ifc/category_state.h"
#include "ifc/creator_table.h"
#include "ifc/creators_elements.h"
#include "ifc/creators_relationships.h"
#include "ifc/creators_representation.h"
#include "ifc/element_naming.h"
#include "ifc/global_id.h"
#include "ifc/instance_checks.h"
#include "ifc/instance_readers.h"
#include "ifc/level_registry.h"
#include "ifc/product_collector.h"
#include "ifc/snapped_geometry.h"
#include "ifc/transform_stack.h"
#include "kernel/vk_error.h"
#include "placement/placement_matrices.h"
#include "properties/quantity_writers.h"
#include "representation/body_export_options.h"
#include "representation/body_representations.h"
#include "representation/shape_representation.h"
#include "run/export_context.h"
#include "run/export_state.h"
#include "selection/element_filters.h"

namespace WQ_IFCEXPORT {

namespace {

constexpr double kZero = 1e-10;
// Only the preferred direction: no coordinate axis.
constexpr std::uint32_t kPreferredDirectionOnly = 8;

// Option LevelOfDetail at or below this gives coarse opening bodies.
constexpr int kCoarseOpeningDetail = 1;

const VkString kOpening = L"Opening";
const VkString kRecess = L"Recess";

ElementLevelReference levelOf(const VkHvObjectId& level) {
  return ElementLevelReference{level, getLevelRegistry().findLevelInfo(level)};
}

void setObjectType(const VkDAIObjectId& instance, const VkString& text) {
  if (const VkIfcInstancePtr opened = openInstance(instance)) creator::put(*opened, VkIfc::kObjectType, text);
}

void relateVoid(VkDAI::Model& model, const VkDAIObjectId& host, const VkDAIObjectId& opening) {
  createIfcRelVoidsElement(&model,
                           resolveGuidSource(makeTwoInstanceGuidSource("IfcRelVoidsElement", host, opening)),
                           getOwnerHistory(), VkString(), VkString(), host, opening);
}

// The geometry options of an opening element: the active view when the run
// uses it, else the element's owner view; non-visible objects included.
VkHvGeometryOptions openingGeometryOptions(const VkHvElement& element) {
  const ExportContext& context = *exportContext();
  const VkHvObjectId viewId =
      context.usesActiveView() ? context.getActiveViewId() : element.getOwnerDBViewId();
  VkHvGeometryOptions options = makeGeometryOptions();
  if (!viewId.isNull()) {
    VkRxObjectPtr view;
    const VkResult opened = viewId.openObject(view);
    if (opened != eOk || !view)
      throw VkError_WithId(opened == eOk ? eNullObjectPointer : opened,
                           static_cast<std::uint64_t>(viewId.getHandle()),
                           L"the view of an opening does not open");
    if (!view->isKindOf(VkHvDBView::desc()))
      throw VkError_NotThatKindOfClass(view->isA(), VkHvDBView::desc());
    options.setDbView(viewId);
  }
  options.setIncludeNonVisibleObjects(true);
  return options;
}

// Step A: the opening elements hosted by the host, one opening per solid
// (solids counted from 0); n counts the cutting elements.
void exportHostedOpeningElements(VkDAI::Model& model, const VkDAIObjectId& host,
                                 const VkHvElement& hostElement, double hostDepth, const VkHvObjectId& level,
                                 const VkDAIObjectId& hostPlacement, ProductCollector& collector, int& n) {
  const ElementIteratorPtr all = hostElement.getDatabase()->newElemTableIterator(false);
  const ElementIteratorPtr hosted = makeHostedOpeningIterator(*all, hostElement.objectId());
  for (const VkHvElementPtr& opening : collectElementsFromIterator(*hosted)) {
    ++n;
    const VkSmartPtr<VkHvGElement> geometry = opening->getGeometry(openingGeometryOptions(*opening));
    const SolidsAndMeshes found = collectSolidsAndMeshes(PlacedGroup{geometry, VkGeMatrix3d()});
    int k = 0;
    for (const PlacedSolid& solid : found.solids()) {
      ExtrusionDataPtr extrusion = makeExtrusionCreationData();
      extrusion->setLocalPlacement(createLocalPlacement(&model, hostPlacement, VkDAIObjectId()));
      createOpeningFromSolid(model, host, hostElement, *opening,
                             makeOpeningSolidGuid(hostElement, *opening, n, k++), solid, hostDepth, false,
                             extrusion, level, &collector);
    }
  }
}

}  // namespace

bool getStraightWallNormal(const VkHvElement& element, VkGeVector3d& normal) {
  normal = VkGeVector3d();
  if (!element.isKindOf(VkHvVWall::desc())) return false;
  const CurvePtr location = getWallLocationCurve(&static_cast<const VkHvVWall&>(element));
  if (!location || !location->isKindOf(VkGe::kLinearEnt3d)) return false;
  const VkGeVector3d d = static_cast<const VkGeLinearEnt3d&>(*location).direction();
  normal = VkGeVector3d(-d.y, d.x, 0.0);
  return true;
}

VkDAI::CompressedGUID makeOpeningSolidGuid(const VkHvElement& host, const VkHvElement& cutting, int n,
                                           int k) {
  return resolveGuidSource(
      makeTwoElementGuidSource(VkAnsiString::formatted("Opening:%dSolid:%d", n, k), &host, &cutting));
}

bool isDoorOrWindowHostedIn(const VkHvElement& cutting, const VkHvElement& host, bool doorOrWindow) {
  return doorOrWindow && host.isKindOf(VkHvVWall::desc()) && cutting.isA() == VkHvFamilyInstance::desc() &&
         static_cast<const VkHvFamilyInstance&>(cutting).getHostId() == host.objectId();
}

VkDAIObjectId createOpeningFromSolid(VkDAI::Model& model, const VkDAIObjectId& host,
                                     const VkHvElement& hostElement, const VkHvElement& cuttingElement,
                                     const VkDAI::CompressedGUID& globalId, const PlacedSolid& solid,
                                     double hostDepth, bool recess, const ExtrusionDataPtr& extrusion,
                                     const VkHvObjectId& level, ProductCollector* collector) {
  VkGeVector3d normal;
  if (getStraightWallNormal(hostElement, normal)) {
    extrusion->setPreferredDirection(normal);
    extrusion->setPossibleExtrusionAxes(kPreferredDirectionOnly);
  }
  BodyExportOptions options(true, kCoarseOpeningDetail);
  options.setNoStyles(true);
  const ElementExportRecord record =
      createBodyRepresentationForGeometry(&model, &cuttingElement, VkHvObjectId(), solid, options, extrusion);
  if (record.getRepresentationId().isNull()) {
    extrusion->clearOpenings();
    return VkDAIObjectId();
  }
  const VkDAIObjectId shape =
      createIfcProductDefinitionShape(&model, VkString(), VkString(), {record.getRepresentationId()});

  const VkDAIObjectId hostPlacement = getObjectPlacement(host);
  const VkGeMatrix3d relative = getPlacementMatrixRelativeTo(extrusion->getLocalPlacement(), hostPlacement);
  const VkGePoint3d origin = relative.getCsOrigin();
  const VkGeVector3d z = relative.getCsZAxis(), x = relative.getCsXAxis();
  const VkDAIObjectId placement = createLocalPlacementAt(&model, hostPlacement, &origin, &z, &x);

  const double length = extrusion->getScaledLength();
  const bool shallower =
      std::fabs(hostDepth) > kZero && std::fabs(length) > kZero ? hostDepth - kZero > length : recess;
  const VkDAIObjectId opening =
      createIfcOpeningElement(&model, &hostElement, globalId, getOwnerHistory(), placement, shape);
  setObjectType(opening, shallower ? kRecess : kOpening);
  if (exportContext()->exportsBaseQuantities()) exportOpeningQuantities(model, opening, *extrusion);
  if (collector)
    collector->addProductOnLevel(cuttingElement.objectId(), opening, levelOf(level), extrusion, true,
                                 nullptr);
  relateVoid(model, host, opening);
  return opening;
}

void exportHostOpenings(VkDAI::Model& model, const VkDAIObjectId& host, const VkHvElement& hostElement,
                        const VkGeMatrix3d* transform, double hostDepth, const VkHvObjectId& level,
                        const VkDAIObjectId& hostPlacement, ProductCollector& collector) {
  exportDoorWindowOpenings(model, {host}, hostElement, transform, hostDepth, level, hostPlacement, collector);
}

void exportDoorWindowOpenings(VkDAI::Model& model, const VkArray<VkDAIObjectId>& hosts,
                              const VkHvElement& hostElement, const VkGeMatrix3d*, double hostDepth,
                              const VkHvObjectId& level, const VkDAIObjectId& hostPlacement,
                              ProductCollector& collector) {
  if (hosts.isEmpty()) return;
  // The doors and windows a wall hosts are cut by the delayed openings; the
  // database offers neither the solids of other elements cutting a host nor
  // a host's own profile sketch, so the hosted opening elements are all
  // there is to write here.
  int n = 0;
  exportHostedOpeningElements(model, hosts.first(), hostElement, hostDepth, level, hostPlacement, collector,
                              n);
}

void exportExtrusionDataOpenings(VkDAI::Model& model, const VkDAIObjectId& host, const VkHvElement& element,
                                 const ExtrusionDataPtr& extrusion, const VkGeMatrix3d* transform,
                                 const VkDAIObjectId& hostPlacement, const VkHvObjectId& level,
                                 ProductCollector& collector) {
  if (host.isNull() || !extrusion || extrusion->getOpenings().isEmpty()) return;
  std::optional<TransformStackGuard> undoBody;
  if (transform) undoBody.emplace(transform->inverse());
  const VkArray<ExtrusionProfileData> profiles = extrusion->getOpenings();
  int n = 1;
  for (unsigned i = profiles.size(); i-- > 0;) {
    VkString name;
    const VkDAIObjectId solid = buildCompositeExtrusion(&model, &element, profiles[i], name);
    if (solid.isNull()) continue;
    const VkDAIObjectId representation = createBodySweptSolidRepresentation(
        &model, &element, element.getHeaderCategoryId(), findNamedInstance(L"Body"), {solid});
    const VkDAIObjectId shape =
        createIfcProductDefinitionShape(&model, VkString(), VkString(), {representation});
    const VkDAIObjectId placement = cloneLocalPlacement(&model, hostPlacement);
    const VkDAI::CompressedGUID guid = resolveGuidSource(
        makeInstanceScopedGuidSource("IfcOpeningElement", VkAnsiString::formatted("%d", n), host));
    const VkString openingName = getElementDescriptiveNameWithIndex(&element, n);
    ++n;
    const VkDAIObjectId opening =
        createIfcOpeningElement(&model, &element, guid, getOwnerHistory(), placement, shape);
    setInstanceName(opening, openingName);
    setObjectType(opening, kOpening);
    collector.addProductOnLevel(VkHvObjectId(), opening, levelOf(level), extrusion, true, nullptr);
    if (exportContext()->exportsBaseQuantities()) exportOpeningQuantities(model, opening, *extrusion);
    relateVoid(model, host, opening);
  }
  extrusion->clearOpenings();
}

}  // namespace WQ_IFCEXPORT
