/*
 * Cuts the openings of a host element by writing IfcOpeningElement products, each tied to the host
 * by an IfcRelVoidsElement. Three sources are worked through in order: opening elements hosted by
 * the host, elements that cut it, and inner loops of a wall's sketch. The first two build a body
 * from solids or meshes through createOpeningFromSolid; the sketch loops become profiles that
 * exportExtrusionDataOpenings extrudes. Doors and windows hosted in the wall are put in the
 * deferred registry instead. Extrusion data objects carry placement and measures between the
 * steps.
 */
#include "exporters/host_openings.h"

#include <cmath>
#include <optional>
#include <set>

#include "exporters/deferred_opening_registry.h"
#include "exporters/element_base_quantities.h"
#include "exporters/opening_elements.h"
#include "exporters/wall_geometry.h"
#include "ge/vk_ge_linear_ent3d.h"
#include "geometry/curve_loop_extrusion.h"
#include "geometry/geometry_options.h"
#include "geometry/geometry_walk.h"
#include "hv/vk_hv_brep_geometry_utils.h"
#include "hv/vk_hv_database.h"
#include "hv/vk_hv_element_cells.h"
#include "hv/vk_hv_export_utils.h"
#include "hv/vk_hv_family_instance.h"
#include "hv/vk_hv_type_id.h"
#include "hv/vk_hv_view.h"
#include "ifc/category_state.h"
#include "ifc/class_names.h"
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
#include "ifc/unit_registry.h"
#include "kernel/vk_error.h"
#include "placement/placement_matrices.h"
#include "representation/body_export_options.h"
#include "representation/body_representations.h"
#include "representation/extrusion_measurements.h"
#include "representation/shape_representation.h"
#include "run/export_context.h"
#include "run/export_state.h"
#include "selection/class_mapping.h"
#include "selection/element_filters.h"

namespace WQ_IFCEXPORT {

namespace {

// A depth or length no larger than this counts as unknown when openings and recesses are told
// apart.
constexpr double kZero = 1e-10;
// Only the preferred direction: no coordinate axis.
constexpr std::uint32_t kPreferredDirectionOnly = 8;

// Option LevelOfDetail at or below this gives coarse opening bodies.
constexpr int kCoarseOpeningDetail = 1;

// Written as the opening's ObjectType: a recess stops inside the host, an opening goes through it.
const VkString kOpening = L"Opening";
const VkString kRecess = L"Recess";

ElementLevelReference levelOf(const VkHvObjectId& level) {
  return ElementLevelReference{level, getLevelRegistry().findLevelInfo(level)};
}

void setObjectType(const VkDAIObjectId& instance, const VkString& text) {
  // An id that does not open is passed over without an error.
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
  // Without a view the options stay as makeGeometryOptions sets them. A view id that is set but
  // opens to nothing, or to something other than a view, is an error and not a silent fallback.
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

// The opening elements the host hosts, in element-table order: a host
// object lists them, so that each wall does not walk the whole table.
VkArray<VkHvElementPtr> hostedOpenings(const VkHvElement& host) {
  if (const auto* hostObject = VkHvHostObj::cast(&host).get()) {
    VkArray<VkHvElementPtr> openings;
    // Ids that no longer open as elements are skipped.
    for (const VkHvObjectId& id : hostObject->getHostedOpeningIds())
      if (const VkHvElementPtr opening = id.openAs<VkHvElement>()) openings.append(opening);
    return openings;
  }
  // An element that is no host object keeps no such list, so the element table is filtered by host
  // id.
  const ElementIteratorPtr all = host.getDatabase()->newElemTableIterator(false);
  return collectElementsFromIterator(*makeHostedOpeningIterator(*all, host.objectId()));
}

// Either the product class or the type class is enough, so a mapping that names just one of them
// is still recognized.
bool isDoorOrWindowChoice(const EntityTypeInfo& choice) {
  return isEntityNamed(choice.getEntity(), "IfcDoor") || isEntityNamed(choice.getEntity(), "IfcWindow") ||
         isEntityNamed(choice.getTypeEntity(), "IfcDoorType") ||
         isEntityNamed(choice.getTypeEntity(), "IfcWindowType");
}

}  // namespace

void exportHostedOpeningElements(VkDAI::Model& model, const VkDAIObjectId& host,
                                 const VkHvElement& hostElement, double hostDepth, const VkHvObjectId& level,
                                 const VkDAIObjectId& hostPlacement, ProductCollector& collector, int& n) {
  // An opening that also cuts its host is written with the cutting elements.
  std::set<VkHvObjectId> cutting;
  // Collected before the loop so that an element found in both lists is not written twice.
  for (const auto& cut : VkHvExportUtils::getOpeningSolids(hostElement)) cutting.insert(cut.first);
  for (const VkHvElementPtr& opening : hostedOpenings(hostElement)) {
    if (cutting.contains(opening->objectId())) continue;
    // Counted for an opening even if no body comes out of it. The number goes into the GlobalId,
    // so the ids of later openings do not depend on whether this one has geometry.
    ++n;
    const VkSmartPtr<VkHvGElement> geometry = opening->getGeometry(openingGeometryOptions(*opening));
    const SolidsAndMeshes found = collectSolidsAndMeshes(PlacedGroup{geometry, VkGeMatrix3d()});
    // An opening drawn as a mesh cuts as much as one drawn as a solid.
    VkArray<PlacedNode> bodies;
    for (const PlacedSolid& solid : found.solids()) bodies.append(solid.asNode());
    for (const PlacedMesh& mesh : found.meshes()) bodies.append(mesh.asNode());
    // Solids and meshes share one count from 0. The first opening with a solid and a mesh gives
    // "Opening:1Solid:0" and "Opening:1Solid:1".
    int k = 0;
    for (const PlacedNode& body : bodies) {
      // Fresh data per body: the body build leaves its length and placement there, and
      // createOpeningFromSolid reads them back. Shared data would mix the measures of several
      // bodies.
      ExtrusionDataPtr extrusion = makeExtrusionCreationData();
      extrusion->setLocalPlacement(createLocalPlacement(&model, hostPlacement, VkDAIObjectId()));
      createOpeningFromSolid(model, host, hostElement, *opening,
                             makeOpeningSolidGuid(hostElement, *opening, n, k++), body, hostDepth, false,
                             extrusion, level, &collector);
    }
  }
}

void exportCuttingElementOpenings(VkDAI::Model& model, const VkDAIObjectId& host,
                                  const VkHvElement& hostElement, double hostDepth, const VkHvObjectId& level,
                                  const VkDAIObjectId& hostPlacement, ProductCollector& collector, int& n) {
  for (const auto& [cuttingId, solids] : VkHvExportUtils::getOpeningSolids(hostElement)) {
    // The count carries on from the opening elements and goes up even for a cutting element that
    // does not open or is deferred, which keeps the later numbers in place.
    ++n;
    const VkRxObjectPtr opened = cuttingId.openObject();
    if (!opened) continue;
    if (!opened->isKindOf(VkHvElement::desc()))
      throw VkError_NotThatKindOfClass(opened->isA(), VkHvElement::desc());
    const auto& cutting = static_cast<const VkHvElement&>(*opened);
    VkAnsiString predefinedType;
    const EntityTypeInfo choice = getElementEntityTypeAsProduct(model, cutting, predefinedType);
    // A door or window in this wall writes no opening here. Its solids, the host instance and the
    // depth are kept in a record, so that the opening can be made together with its filling.
    if (isDoorOrWindowHostedIn(cutting, hostElement, isDoorOrWindowChoice(choice))) {
      DeferredOpening record;
      record.hasGeometry = true;
      record.hostElementId = hostElement.objectId();
      record.cuttingElementId = cuttingId;
      record.hostInstance = host;
      record.level = level;
      for (const VkHvGeometryPtr& solid : solids) record.solids.append(PlacedSolid{solid, VkGeMatrix3d()});
      record.depth = hostDepth;
      addDeferredOpening(getDeferredOpenings(), record);
      continue;
    }
    // Counts from 1 here, while the opening elements count from 0. Aligning the two would change
    // the GlobalIds of existing exports.
    int k = 1;
    for (const VkHvGeometryPtr& solid : solids) {
      ExtrusionDataPtr extrusion = makeExtrusionCreationData();
      extrusion->setLocalPlacement(createLocalPlacement(&model, hostPlacement, VkDAIObjectId()));
      createOpeningFromSolid(
          model, host, hostElement, cutting, makeOpeningSolidGuid(hostElement, cutting, n, k++),
          PlacedSolid{solid, VkGeMatrix3d()}.asNode(), hostDepth, false, extrusion, level, &collector);
    }
  }
}

namespace {

// Step C: the loops of the host's sketch that are no definition loop (the
// outlines of openings drawn into a wall's elevation), each extruded through
// the wall from half its depth behind the sketch to half in front.
void exportSketchOpenings(VkDAI::Model& model, const VkDAIObjectId& host, const VkHvElement& hostElement,
                          const VkGeMatrix3d* transform, double hostDepth, const VkHvObjectId& level,
                          const VkDAIObjectId& hostPlacement, ProductCollector& collector) {
  // An element without this cell has no edited sketch, and so no openings drawn into it.
  const VkRxObjectPtr cell = hostElement.getUniqueCell(VkHvElementExtrusionHelper::desc());
  if (!cell) return;
  const auto* sketch = VkHvElementExtrusionHelper::cast(cell.get()).get();
  if (!sketch) throw VkError_NotThatKindOfClass(cell->isA(), VkHvElementExtrusionHelper::desc());
  const CurveLoopArray& loops = sketch->getCurveLoops();
  VkSmartPtr<VkHvPlane> plane;
  VkGeVector3d normal;
  // The loop count is tested before loops[0] is touched. Fewer than two loops means there is no
  // inner one to cut, and a host other than a straight wall has no single direction to cut along.
  if (!sketch->getIsComplete() || loops.size() < 2 || loops[0]->getPlane(plane) != eOk || !plane ||
      !getStraightWallNormal(hostElement, normal))
    return;
  // One flag per loop, in the order of the loops; true marks a loop that bounds the host itself.
  // All loops are judged in the plane of the first.
  const std::vector<bool> definition =
      VkHvBRepGeometryUtils::definitionLoopType(loops, VkGePlane(plane->getOrigin(), plane->getNormal()));
  // The depth arrives in export units while the loops are in model units, so it is converted
  // before it moves them. A depth that converts to 1.0 moves the loops 0.5 back, and the extrusion
  // then ends 0.5 in front.
  const double halfDepth = getUnitRegistry().unscaleByUnit(VkHvSpecTypeId::kLength, hostDepth) / 2.0;
  VkGeMatrix3d behind;
  behind.setToTranslation(normal * -halfDepth);
  ExtrusionDataPtr extrusion = makeExtrusionCreationData();
  for (unsigned i = 0; i < loops.size(); ++i) {
    if (definition[i]) continue;
    ExtrusionProfileData profile;
    // The profile's depth stays in export units, unlike the shift above.
    profile.setDepth(hostDepth);
    profile.setDirection(normal);
    profile.addLoop(transformedCurveLoop(*loops[i], behind), true);
    // The profiles are only collected here; they become products in exportExtrusionDataOpenings.
    extrusion->addOpening(profile);
  }
  // Placed under the host, yet marked as placed nowhere yet.
  extrusion->setLocalPlacement(createLocalPlacement(&model, hostPlacement, VkDAIObjectId()));
  extrusion->setHasLocalPlacement(false);
  exportExtrusionDataOpenings(model, host, hostElement, extrusion, transform, hostPlacement, level,
                              collector);
}

}  // namespace

bool getStraightWallNormal(const VkHvElement& element, VkGeVector3d& normal) {
  // Reset first, so a false result does not leave the caller's old value in place.
  normal = VkGeVector3d();
  if (!element.isKindOf(VkHvVWall::desc())) return false;
  const CurvePtr location = getWallLocationCurve(&static_cast<const VkHvVWall&>(element));
  // A curved wall ends here: its normal changes along the curve.
  if (!location || !location->isKindOf(VkGe::kLinearEnt3d)) return false;
  const VkGeVector3d d = static_cast<const VkGeLinearEnt3d&>(*location).direction();
  // The wall's direction turned a quarter counterclockwise in plan: a wall along (1, 0, 0) has the
  // normal (0, 1, 0). The z part is set to 0, so the normal is horizontal.
  normal = VkGeVector3d(-d.y, d.x, 0.0);
  return true;
}

VkDAI::CompressedGUID makeOpeningSolidGuid(const VkHvElement& host, const VkHvElement& cutting, int n,
                                           int k) {
  // For n = 2 and k = 1 the text is "Opening:2Solid:1". Together with host and cutting element it
  // makes the id, so the same cut gets the same id as long as both numbers hold.
  return resolveGuidSource(
      makeTwoElementGuidSource(VkAnsiString::formatted("Opening:%dSolid:%d", n, k), &host, &cutting));
}

bool isDoorOrWindowHostedIn(const VkHvElement& cutting, const VkHvElement& host, bool doorOrWindow) {
  // The class tests come before the cast, which relies on them. Any kind of wall is accepted as
  // host, but the cutting element must be exactly a family instance.
  return doorOrWindow && host.isKindOf(VkHvVWall::desc()) && cutting.isA() == VkHvFamilyInstance::desc() &&
         static_cast<const VkHvFamilyInstance&>(cutting).getHostId() == host.objectId();
}

VkDAIObjectId createOpeningFromSolid(VkDAI::Model& model, const VkDAIObjectId& host,
                                     const VkHvElement& hostElement, const VkHvElement& cuttingElement,
                                     const VkDAI::CompressedGUID& globalId, const PlacedNode& body,
                                     double hostDepth, bool recess, const ExtrusionDataPtr& extrusion,
                                     const VkHvObjectId& level, ProductCollector* collector) {
  VkGeVector3d normal;
  // In a straight wall the body may be extruded along the wall's normal and no other way, so that
  // its length can be compared with the wall's depth. Other hosts leave the choice of axis as it
  // was.
  if (getStraightWallNormal(hostElement, normal)) {
    extrusion->setPreferredDirection(normal);
    extrusion->setPossibleExtrusionAxes(kPreferredDirectionOnly);
  }
  BodyExportOptions options(true, kCoarseOpeningDetail);
  options.setNoStyles(true);
  const ElementExportRecord record = createBodyRepresentation(&model, &cuttingElement, VkHvObjectId(), {body},
                                                              options, extrusion, nullptr, VkString());
  // Without a body there is nothing to cut. The openings noted in the extrusion data are dropped
  // too, and the null id tells the caller that no product was made.
  if (record.getRepresentationId().isNull()) {
    extrusion->clearOpenings();
    return VkDAIObjectId();
  }
  const VkDAIObjectId shape =
      createIfcProductDefinitionShape(&model, VkString(), VkString(), {record.getRepresentationId()});

  const VkDAIObjectId hostPlacement = getObjectPlacement(host);
  // Read after the body build, since it is the extrusion data's current placement that counts. It
  // is restated relative to the host, so the opening hangs directly under the host's placement
  // whatever parent it had before.
  const VkGeMatrix3d relative = getPlacementMatrixRelativeTo(extrusion->getLocalPlacement(), hostPlacement);
  const VkGePoint3d origin = relative.getCsOrigin();
  const VkGeVector3d z = relative.getCsZAxis(), x = relative.getCsXAxis();
  const VkDAIObjectId placement = createLocalPlacementAt(&model, hostPlacement, &origin, &z, &x);

  const double length = extrusion->getScaledLength();
  // With a host depth of 300, a length of 120 makes a recess and a length of 300 an opening; the
  // small margin keeps rounding from turning a full cut into a recess. If depth or length is
  // unknown, the caller's recess flag decides.
  const bool shallower =
      std::fabs(hostDepth) > kZero && std::fabs(length) > kZero ? hostDepth - kZero > length : recess;
  // The opening is the cutting element's: it carries that element's Name
  // and Tag, not its host's.
  const VkDAIObjectId opening =
      createIfcOpeningElement(&model, &cuttingElement, globalId, getOwnerHistory(), placement, shape);
  setObjectType(opening, shallower ? kRecess : kOpening);
  if (exportContext()->exportsBaseQuantities()) exportOpeningQuantities(model, opening, *extrusion);
  // An opening belongs to its host, never to a storey: it is registered
  // without containment.
  if (collector)
    collector->addProductOnLevel(cuttingElement.objectId(), opening, levelOf(level), extrusion, false,
                                 nullptr);
  // Without this relation the opening would be a product that voids nothing.
  relateVoid(model, host, opening);
  return opening;
}

void exportHostOpenings(VkDAI::Model& model, const VkDAIObjectId& host, const VkHvElement& hostElement,
                        const VkGeMatrix3d* transform, double hostDepth, const VkHvObjectId& level,
                        const VkDAIObjectId& hostPlacement, ProductCollector& collector) {
  // The case of a host written as one product.
  exportDoorWindowOpenings(model, {host}, hostElement, transform, hostDepth, level, hostPlacement, collector);
}

void exportDoorWindowOpenings(VkDAI::Model& model, const VkArray<VkDAIObjectId>& hosts,
                              const VkHvElement& hostElement, const VkGeMatrix3d* transform, double hostDepth,
                              const VkHvObjectId& level, const VkDAIObjectId& hostPlacement,
                              ProductCollector& collector) {
  if (hosts.isEmpty()) return;
  // One running number over the opening elements and the cutting elements.
  int n = 0;
  // The order of these steps is part of the GlobalIds: opening elements take the first numbers and
  // cutting elements continue them. Sketch openings are counted separately, and their ids come
  // from another source, the host instance and their own number.
  exportHostedOpeningElements(model, hosts.first(), hostElement, hostDepth, level, hostPlacement, collector,
                              n);
  exportCuttingElementOpenings(model, hosts.first(), hostElement, hostDepth, level, hostPlacement, collector,
                               n);
  exportSketchOpenings(model, hosts.first(), hostElement, transform, hostDepth, level, hostPlacement,
                       collector);
}

void exportExtrusionDataOpenings(VkDAI::Model& model, const VkDAIObjectId& host, const VkHvElement& element,
                                 const ExtrusionDataPtr& extrusion, const VkGeMatrix3d* transform,
                                 const VkDAIObjectId& hostPlacement, const VkHvObjectId& level,
                                 ProductCollector& collector) {
  // A host that was not written or data without openings is a normal case and ends quietly.
  if (host.isNull() || !extrusion || extrusion->getOpenings().isEmpty()) return;
  std::optional<TransformStackGuard> undoBody;
  // The loops are given in model coordinates, whereas the host's body may have been written under
  // a further transform. The inverse stays in force until the function returns and so covers all
  // the extrusions below.
  if (transform) undoBody.emplace(transform->inverse());
  const VkArray<ExtrusionProfileData> profiles = extrusion->getOpenings();
  int n = 1;
  // Runs from the last profile to the first; the test before the decrement is what ends an
  // unsigned count at 0. Of three profiles, the third gets number 1 and the first number 3, so
  // reversing the loop would change names and GlobalIds.
  for (unsigned i = profiles.size(); i-- > 0;) {
    VkString name;
    const VkDAIObjectId solid = buildCompositeExtrusion(&model, &element, profiles[i], name);
    // A profile that gives no solid uses up no number, so the openings written are numbered
    // without gaps.
    if (solid.isNull()) continue;
    const VkDAIObjectId representation = createBodySweptSolidRepresentation(
        &model, &element, element.getHeaderCategoryId(), findNamedInstance(L"Body"), {solid});
    const VkDAIObjectId shape =
        createIfcProductDefinitionShape(&model, VkString(), VkString(), {representation});
    // A clone for each opening, so that moving one placement later does not move the host or the
    // other openings.
    const VkDAIObjectId placement = cloneLocalPlacement(&model, hostPlacement);
    const VkDAI::CompressedGUID guid = resolveGuidSource(
        makeInstanceScopedGuidSource("IfcOpeningElement", VkAnsiString::formatted("%d", n), host));
    // Taken before n goes up, so the name and the GlobalId carry the same number.
    const VkString openingName = getElementDescriptiveNameWithIndex(&element, n);
    ++n;
    const VkDAIObjectId opening =
        createIfcOpeningElement(&model, &element, guid, getOwnerHistory(), placement, shape);
    // Replaces the name the creator took from the element, as several openings of one element
    // would otherwise be called alike.
    setInstanceName(opening, openingName);
    setObjectType(opening, kOpening);
    // The opening's own measures, not its host's.
    const ExtrusionDataPtr measured = makeExtrusionCreationData();
    recordExtrusionMeasurements(*measured, profiles[i]);
    // Registered under the null element id, since a sketch loop is no element of its own.
    collector.addProductOnLevel(VkHvObjectId(), opening, levelOf(level), measured, false, nullptr);
    if (exportContext()->exportsBaseQuantities()) exportOpeningQuantities(model, opening, *measured);
    relateVoid(model, host, opening);
  }
  // The list is emptied once it is written; a second call with the same data then returns at the
  // top instead of cutting the host again.
  extrusion->clearOpenings();
}

}  // namespace WQ_IFCEXPORT
