/*
 * Writes openings in a host product, either by extruding a profile loop through a wall or from a
 * finished cutting solid. The profile path carries the loop and cut direction into the frame of
 * the host's placement, fits the cut to a straight or circular wall, then moves the loop's corner
 * into a local placement and writes shape, opening, voiding relation and, when enabled,
 * quantities. The solid path hands its body to createOpeningFromSolid and reads the measures back
 * from the extrusion record. Geometry is worked out in model units and converted to export units
 * as it is written.
 */
#include "exporters/opening_elements.h"

#include <cmath>

#include "exporters/element_base_quantities.h"
#include "exporters/host_openings.h"
#include "ge/vk_ge_circ_arc3d.h"
#include "geometry/export_length.h"
#include "geometry/extrusion_creation_data.h"
#include "hv/vk_hv_host_obj.h"
#include "hv/vk_hv_surface.h"
#include "hv/vk_hv_type_id.h"
#include "ifc/creator_table.h"
#include "ifc/creators_elements.h"
#include "ifc/creators_relationships.h"
#include "ifc/global_id.h"
#include "ifc/instance_checks.h"
#include "ifc/instance_readers.h"
#include "ifc/snapped_geometry.h"
#include "ifc/unit_registry.h"
#include "kernel/vk_error.h"
#include "placement/element_placement.h"
#include "placement/placement_matrices.h"
#include "representation/product_definition_shapes.h"
#include "run/export_context.h"
#include "run/export_state.h"

namespace WQ_IFCEXPORT {

namespace {

VkSmartPtr<VkHvElement> openElement(const VkHvObjectId& id) {
  return id.openAs<VkHvElement>();
}

// Gives a null curve for a host that is not a wall, has no location curve, or whose curve fails to
// convert; createProfileOpening then writes nothing.
VkSharedPtr<VkGeCurve3d> wallLocationCurve(const VkHvElement& host) {
  VkSharedPtr<VkGeCurve3d> curve;
  if (!host.isKindOf(VkHvVWall::desc())) return curve;
  const VkHvGCurvePtr location = static_cast<const VkHvVWall&>(host).getLocationCurve();
  if (location && location->getGeCurve(curve) != eOk) curve = VkSharedPtr<VkGeCurve3d>();
  return curve;
}

VkSmartPtr<VkHvCurveLoop> translatedLoop(const VkHvCurveLoop& loop, const VkGeVector3d& offset) {
  VkGeMatrix3d move;
  move.setToTranslation(offset);
  return transformedCurveLoop(loop, move);
}

// How far a chord of the length falls short of its circle at its middle.
double sagitta(double chord, double radius) {
  // Half the chord over the radius. For chord 2 and radius 5 this is 0.2, giving (1 - sqrt(0.96))
  // * 5, about 0.101. A chord as long as the diameter or longer yields 0, which also keeps the
  // square root's argument positive.
  const double half = chord / (2 * radius);
  return half < 0.99999999 ? (1 - std::sqrt(1 - half * half)) * radius : 0.0;
}

// Curved walls need a longer cut: its ends must clear the wall's faces at
// both sides of the arc. The loop, the direction and the arc are all taken in
// the host's frame (toHost), so that the side of the arc the cut lies on is
// told where the loop lies.
void fitToCircularWall(const VkGeCircArc3d& arc, const VkGeMatrix3d& toHost, double width, double depth,
                       VkSmartPtr<VkHvCurveLoop>& loop, const VkGeVector3d& direction, double& cutDepth) {
  // The offsets below assume a direction of unit length. cutDepth must already hold depth on
  // entry, because it is only assigned when the first sagitta counts.
  const double r = arc.radius();
  VkGePoint3d c = arc.center();
  c.transformBy(toHost);
  VkGeExtents3d box;
  loop->getExtents(box);
  const VkGeVector3d m((box.minPoint().x + box.maxPoint().x) / 2 - c.x,
                       (box.minPoint().y + box.maxPoint().y) / 2 - c.y, 0.0);
  // Points horizontally from the arc's centre to the middle of the loop, so its dot product with
  // the direction tells an outward cut from an inward one.
  const VkGeVector3d n = m.normal();
  // True when the cut would run away from the arc: loop inside and heading inward, or outside and
  // heading outward. The loop then steps back by the depth and the cut ends where the loop was.
  // With radius 10, a loop at 9.5 heading inward and depth 1, it starts at 10.5 and crosses the
  // arc.
  if ((r > m.length()) == (n.dot(direction) < 0)) loop = translatedLoop(*loop, direction * -depth);
  // Moves the start back and lengthens the cut by the same amount, so the far end stays put. With
  // width 2, depth 0.3 and radius 5, the cut grows to about 0.401.
  const double s1 = sagitta(width, r);
  if (s1 > 1e-8) {
    loop = translatedLoop(*loop, direction * -s1);
    cutDepth = depth + s1;
  }
  // Lengthens the far end only; in the same example by about 0.002.
  const double s2 = sagitta(depth, r);
  if (s2 > 1e-8) cutDepth += s2;
}

}  // namespace

VkSmartPtr<VkHvCurveLoop> transformedCurveLoop(const VkHvCurveLoop& loop, const VkGeMatrix3d& matrix) {
  VkHvCurveLoop::Curves curves;
  loop.getArrayOfGeCurves(curves);
  VkHvCurveLoop::Curves moved;
  for (const VkSharedPtr<VkGeCurve3d>& curve : curves) {
    // The curves are shared pointers, so each is copied before it is moved; transforming it in
    // place could alter the caller's loop.
    VkSharedPtr<VkGeCurve3d> copy(curve->copy());
    copy->transformBy(matrix);
    moved.append(copy);
  }
  // A loop without curves yields a new empty loop, not null.
  VkSmartPtr<VkHvCurveLoop> result = VkHvCurveLoop::create();
  if (!moved.isEmpty()) VkHvCurveLoop::makeCurveLoop(moved, result);
  return result;
}

VkGeExtents3d getCurveLoopExtents(const VkHvCurveLoop& loop, const VkGeMatrix3d* frame) {
  VkGeExtents3d extents;
  if (!frame) {
    loop.getExtents(extents);
    return extents;
  }
  // Measures the loop along the frame's axes, then brings that box back to the loop's own
  // coordinates. When the frame is turned, the returned box can be larger than the loop's plain
  // extents.
  transformedCurveLoop(loop, frame->inverse())->getExtents(extents);
  extents.transformBy(*frame);
  return extents;
}

std::unique_ptr<OpeningResult> createProfileOpening(VkDAI::Model& model, const VkDAIObjectId& host,
                                                    const VkHvObjectId& hostId, const VkHvObjectId& cuttingId,
                                                    const VkDAI::CompressedGUID& guid,
                                                    const VkArray<VkSmartPtr<VkHvCurveLoop>>& loops,
                                                    const VkGeVector3d& direction, double depth,
                                                    bool onPositiveSide, bool isRecess) {
  const VkSmartPtr<VkHvElement> hostElement = openElement(hostId);
  if (!hostElement || loops.isEmpty()) return nullptr;
  const VkSharedPtr<VkGeCurve3d> wallCurve = wallLocationCurve(*hostElement);
  if (!wallCurve) return nullptr;
  const VkDAIObjectId hostPlacement = getObjectPlacement(host);

  // Only the first loop is cut and measured. This is done before the move to the host's frame, and
  // both measures stay -1 if the loop has no valid extents.
  VkGeExtents3d box;
  loops[0]->getExtents(box);
  double height = -1.0, width = -1.0;
  if (box.isValidExtents()) {
    const VkGeVector3d span = box.maxPoint() - box.minPoint();
    height = std::abs(span.z);
    // The horizontal diagonal gives an upright flat profile's width whichever way the wall runs:
    // spans of 3 and 4 in x and y make 5.
    width = std::sqrt(span.x * span.x + span.y * span.y);
  }

  // The profile in the frame of the host's placement.
  const VkGeMatrix3d toHost = toModelUnitsMatrix(getAbsolutePlacementMatrix(hostPlacement)).inverse();
  VkSmartPtr<VkHvCurveLoop> loop = transformedCurveLoop(*loops[0], toHost);
  VkGeVector3d cutDirection = direction;
  cutDirection.transformBy(toHost);
  double cutDepth = depth;

  if (wallCurve->isKindOf(VkGe::kLinearEnt3d)) {
    // Centred on the wall: from -depth/2 to +depth/2 across it.
    VkSmartPtr<VkHvPlane> plane;
    if (loop->getPlane(plane) != eOk || !plane) return nullptr;
    // The cut starts on the side opposite to where it heads. With depth 0.3, onPositiveSide set
    // and the loop's plane at y = 0.1, the shift is -0.15 - 0.1 = -0.25, so the loop lands at
    // -0.15 and the cut runs to +0.15.
    const double side = onPositiveSide ? -depth : depth;
    const double shift = side * 0.5 - plane->getOrigin().y;
    if (std::abs(shift) > 1e-10) loop = translatedLoop(*loop, VkGeVector3d(0.0, shift, 0.0));
    if ((cutDirection.y > 0) != onPositiveSide) cutDirection.negate();
  } else if (box.isValidExtents() && wallCurve->type() == VkGe::kCircArc3d) {
    // Needs valid extents, since width would otherwise be -1. On any other kind of curve the loop,
    // direction and depth stay as given.
    fitToCircularWall(static_cast<const VkGeCircArc3d&>(*wallCurve), toHost, width, depth, loop, cutDirection,
                      cutDepth);
  }

  // X is up, Z runs along the cut and Y completes a right-handed system. The cut must not be
  // vertical, or the cross product vanishes.
  VkGeMatrix3d frame;
  frame.setCoordSystem(VkGePoint3d::kOrigin, VkGeVector3d(0.0, 0.0, 1.0),
                       cutDirection.cross(VkGeVector3d(0.0, 0.0, 1.0)).normal(), cutDirection);
  const VkGeExtents3d extents = getCurveLoopExtents(*loop, &frame);
  VkGePoint3d origin = VkGePoint3d::kOrigin;
  if (extents.isValidExtents()) {
    // The corner goes into the opening's placement and is taken off the loop, so the two together
    // leave the cut where it was. The loop has to move before origin is scaled to export units
    // below.
    origin = extents.minPoint();
    loop = translatedLoop(*loop, VkGePoint3d::kOrigin - origin);
  }
  const double exportDepth = toExportLength(cutDepth);

  const VkSmartPtr<VkHvElement> cutting = openElement(cuttingId);
  if (!cutting) return nullptr;
  const VkDAIObjectId shape = createExtrudedProductShape(
      &model, cutting.get(), hostElement->getHeaderCategoryId(), {loop}, frame, cutDirection, exportDepth);
  if (!shape.isValid()) return nullptr;
  getUnitRegistry().scalePoint(VkHvSpecTypeId::kLength, origin.x, origin.y, origin.z);
  const VkGeVector3d up(0.0, 0.0, 1.0), east(1.0, 0.0, 0.0);
  // Relative to the host's placement and not rotated against it, which is why the loop and
  // direction were brought into that frame first.
  const VkDAIObjectId placement = createLocalPlacementAt(&model, hostPlacement, &origin, &up, &east);
  const VkDAIObjectId opening =
      createIfcOpeningElement(&model, cutting.get(), guid, getOwnerHistory(), placement, shape);
  creator::put(*openInstance(opening), VkIfc::kObjectType, VkAnsiString(isRecess ? "Recess" : "Opening"));
  // Named after the host and the opening: a door with two cut profiles, or
  // split over two hosts, voids each with a relation of its own.
  createIfcRelVoidsElement(&model,
                           resolveGuidSource(makeTwoInstanceGuidSource("IfcRelVoidsElement", host, opening)),
                           getOwnerHistory(), VkString(), VkString(), host, opening);
  if (exportContext()->exportsBaseQuantities()) {
    // The cut through the host: the door's or window's height and width by the depth of the cut.
    IFCExtrusionCreationData measures;
    measures.setScaledLength(exportDepth);
    measures.setScaledHeight(toExportLength(height));
    measures.setScaledWidth(toExportLength(width));
    // Scaled through the area unit, which need not be the square of the length unit.
    measures.setScaledArea(getUnitRegistry().scaleByUnit(VkHvSpecTypeId::kArea, height * width));
    exportOpeningQuantities(model, opening, measures);
  }

  // Height and width go back in model units, as measured on the original loop.
  return std::make_unique<OpeningResult>(opening, height, width);
}

std::unique_ptr<OpeningResult> createSolidOpening(VkDAI::Model& model, const VkDAIObjectId& host,
                                                  const VkHvObjectId& hostId, const VkHvObjectId& cuttingId,
                                                  const VkDAI::CompressedGUID& guid, const PlacedSolid& solid,
                                                  double hostDepth, bool isRecess) {
  const VkSmartPtr<VkHvElement> hostElement = openElement(hostId);
  const VkSmartPtr<VkHvElement> cutting = openElement(cuttingId);
  // Gives an empty result here, not the null pointer createProfileOpening returns.
  if (!hostElement || !cutting) return std::make_unique<OpeningResult>();
  const ElementPlacement placement = ElementPlacement::fromElement(&model, *cutting);
  const ExtrusionDataPtr extrusion = makeExtrusionCreationData();
  // Must be set before the call below, which takes the record's placement as the one the body was
  // built in.
  extrusion->setLocalPlacement(createLocalPlacement(&model, placement.placement, VkDAIObjectId()));
  const VkDAIObjectId opening =
      createOpeningFromSolid(model, host, *hostElement, *cutting, guid, solid.asNode(), hostDepth, isRecess,
                             extrusion, VkHvObjectId(), nullptr);
  const UnitRegistry& units = getUnitRegistry();
  // The record holds export units, so its height and width, read after the opening is built, are
  // converted back to model units. The opening id is null if no body could be built.
  return std::make_unique<OpeningResult>(
      opening, units.unscaleByUnit(VkHvSpecTypeId::kLength, extrusion->getScaledHeight()),
      units.unscaleByUnit(VkHvSpecTypeId::kLength, extrusion->getScaledWidth()));
}

}  // namespace WQ_IFCEXPORT
