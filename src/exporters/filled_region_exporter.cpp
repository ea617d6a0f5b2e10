/*
 * Turns a filled region into annotation products and makes the fill styles they use.
 * exportFilledRegion gathers the loops, their plane, the areas, the style and the context, then
 * runs once over the areas, making an outer curve, its holes, a styled fill area and a product
 * handed to the collector. One plane matrix serves both the 2D curves and the placement, which
 * keeps the two in agreement. Styles come from a cache in getFillAreaStyle, while the curves take
 * a form that depends on the exported view.
 */
#include "exporters/filled_region_exporter.h"

#include <cmath>

#include "dai/vk_dai_values.h"
#include "exporters/annotation_styles.h"
#include "exporters/stair_grid_port_exporters.h"
#include "geometry/curve_loop_polyline.h"
#include "geometry/element_geometry.h"
#include "geometry/filled_region_loops.h"
#include "geometry/plane_matrices.h"
#include "hv/vk_hv_annotation.h"
#include "hv/vk_hv_annotation_types.h"
#include "hv/vk_hv_patterns.h"
#include "hv/vk_hv_type_id.h"
#include "ifc/category_state.h"
#include "ifc/creators_geometry.h"
#include "ifc/creators_presentation.h"
#include "ifc/creators_representation.h"
#include "ifc/global_id.h"
#include "ifc/product_collector.h"
#include "ifc/snapped_geometry.h"
#include "ifc/unit_registry.h"
#include "kernel/vk_error.h"
#include "materials/surface_styles.h"
#include "placement/container_override.h"
#include "placement/element_placement.h"
#include "representation/shape_representation.h"
#include "run/export_context.h"
#include "run/export_state.h"
#include "run/messages.h"

namespace WQ_IFCEXPORT {

namespace {

// Pattern lengths have to pass through here before they reach createHatchLineSpacing, which
// expects export units and does not scale.
double exportLength(double length) {
  return getUnitRegistry().scaleByUnit(VkHvSpecTypeId::kLength, length);
}

// The visible and invisible lengths of the grid's dashes, in pairs; an
// unpaired last length is dropped.
VkArray<VkDAIObjectId> dashPatterns(VkDAI::Model& model, const VkHvFillGrid& grid) {
  VkArray<VkDAIObjectId> patterns;
  const VkArray<double>& dashes = grid.getSegments();
  // Comparing i + 1 keeps the second read of the pair in range and gives no pass for an empty
  // list. Five lengths give the pairs (0, 1) and (2, 3).
  for (unsigned i = 0; i + 1 < dashes.size(); i += 2) {
    const VkDAIObjectId made = createIfcCurveStyleFontPattern(
        &model, exportLength(dashes[i]),
        VkRxValue(VkDAI::TypedValue("IfcLengthMeasure", exportLength(dashes[i + 1]))));
    if (!made.isNull()) patterns.append(made);
  }
  return patterns;
}

VkDAIObjectId createHatching(VkDAI::Model& model, const VkHvFillGrid& grid, const VkString& name,
                             const VkDAIObjectId& colour) {
  const VkArray<VkDAIObjectId> patterns = dashPatterns(model, grid);
  // A grid without usable dashes is drawn with solid lines, so it takes the continuous font
  // instead of a font with no patterns in it.
  const VkDAIObjectId font =
      patterns.isEmpty() ? getContinuousCurveFont(model) : createIfcCurveStyleFont(&model, name, patterns);
  const VkDAIObjectId lineStyle = createIfcCurveStyle(&model, name, font, VkRxValue(), colour);
  const VkGePoint2d origin(exportLength(grid.getOrigin().x), exportLength(grid.getOrigin().y));
  return createIfcFillAreaStyleHatching(
      &model, lineStyle,
      createHatchLineSpacing(model, exportLength(grid.getDeltasItem(0)), exportLength(grid.getDeltasItem(1))),
      getOrCreatePoint2D(&model, origin), VkDAIObjectId(),
      getUnitRegistry().scaleByUnit(VkHvSpecTypeId::kAngle, grid.getAngle()));
}

// There are three outcomes: no pattern element gives an unnamed style of the colour alone, a
// pattern without grids gives a named style of the colour, and a pattern with grids gives its
// hatchings. In the last case the colour is carried by the line style of each hatching and is not
// listed again.
VkDAIObjectId createFillAreaStyle(VkDAI::Model& model, const VkHvObjectId& patternId,
                                  const VkHvCmColor& colour) {
  const VkDAIObjectId rgb = createColour(&model, colour);
  const VkSmartPtr<VkHvFillPatternElem> element = patternId.openAs<VkHvFillPatternElem>();
  if (!element) return createIfcFillAreaStyle(&model, VkString(), {rgb});
  const VkHvFillPattern& pattern = *element->getFillPattern();
  VkArray<VkDAIObjectId> hatchings;
  int number = 0;
  for (const VkHvFillGrid& grid : pattern.getFillGrids()) {
    // The counter is raised before use, so a pattern named Brick with two grids gives Brick:1 and
    // Brick:2. The name goes to the line style and to its dash font.
    hatchings.append(
        createHatching(model, grid, pattern.getName() + VkString::formatted(L":%d", ++number), rgb));
  }
  return createIfcFillAreaStyle(&model, pattern.getName(),
                                hatchings.isEmpty() ? VkArray<VkDAIObjectId>{rgb} : hatchings);
}

// A closed boundary in the IFC4 Reference View: an IfcIndexedPolyCurve of
// the loop's 2D points, back to its first.
VkDAIObjectId indexedBoundary(VkDAI::Model& model, const VkHvCurveLoop& loop, const VkGeMatrix3d& matrix,
                              const VkGeVector3d& normal) {
  VkArray<VkGePoint2d> points;
  for (auto curves = loop.GetCurveLoopIterator(); !curves->done(); curves->step()) {
    // One curve that cannot be turned into points gives up the whole loop, since leaving it out
    // would join its neighbours by a false edge.
    if (!appendCurvePoints2D(*curves->current(), matrix, normal, points)) return {};
  }
  if (points.size() < 3) return {};
  // A square given as four points becomes five, the last repeating the first. A loop that already
  // ends where it began gets no duplicate.
  if (!points.first().isEqualTo(points.last())) points.append(points.first());
  VkArray<VkArray<double>> coordinates;
  for (const VkGePoint2d& p : points) coordinates.append({p.x, p.y});
  return createIfcIndexedPolyCurve(&model, createIfcCartesianPointList2D(&model, coordinates), false);
}

VkDAIObjectId boundaryCurve(VkDAI::Model& model, const VkHvCurveLoop& loop, const VkGeMatrix3d& matrix,
                            const VkGeVector3d& normal) {
  if (exportContext()->isIfc4ReferenceView()) return indexedBoundary(model, loop, matrix, normal);
  return createIfcPolylineFromCurveLoop(&model, loop, matrix, normal);
}

}  // namespace

// The direction gives only the orientation and the vector's magnitude carries the distance, so the
// length of the two deltas is passed separately: 3 along and 4 across give the direction (3, 4)
// and the magnitude 5.
VkDAIObjectId createHatchLineSpacing(VkDAI::Model& model, double along, double across) {
  const VkDAIObjectId direction = createIfcDirection(&model, {along, across});
  const VkDAIObjectId vector = createIfcVector(&model, direction, std::hypot(along, across));
  return exportContext()->isBeforeIfc4() ? createIfcOneDirectionRepeatFactor(&model, vector) : vector;
}

VkDAIObjectId getFillAreaStyle(VkDAI::Model& model, const VkHvObjectId& pattern, const VkHvCmColor& colour) {
  // Regions of one pattern in other colours have styles of their own.
  VkDAIObjectId& style = getAnnotationStyleCache().styles[{pattern, vkhvColorInteger(colour)}];
  // style is a reference into the cache, so the assignment is what stores the result. If creation
  // fails the entry stays null and the next call tries again.
  if (style.isNull()) style = createFillAreaStyle(model, pattern, colour);
  return style;
}

void exportFilledRegion(VkDAI::Model& model, const VkHvFilledRegion& region, const ElementGeometry& geometry,
                        ProductCollector& collector) {
  // The geometry serves only as a sign that there is something to show; the boundaries are read
  // from the region itself.
  if (!geometry.geometry) return;
  const VkDAI::Entity* annotation = model.getEntityDefinition("IfcAnnotation");
  if (annotation && exportContext()->getExcludedTypes().contains(annotation)) return;
  VkArray<VkSmartPtr<VkHvCurveLoop>> loops;
  if (region.getBoundaries(loops) != eOk || loops.isEmpty()) return;
  VkSmartPtr<VkHvPlane> plane;
  // The plane of the first loop stands for all loops of the region: every curve below is projected
  // with its matrix and normal.
  if (loops.first()->getPlane(plane) != eOk) return;
  const VkGeMatrix3d matrix = getPlaneMatrix(plane);
  const VkGeVector3d normal = plane->getNormal();
  const VkArray<CurveLoopArray> areas = getFilledRegionLoopGroups(loops);
  if (areas.isEmpty()) return;
  // Everything that can refuse the region is asked before anything of it is written.
  const VkSmartPtr<VkHvFilledRegionAttributes> type = region.getAttrId().openAs<VkHvFilledRegionAttributes>();
  // A region without a type is filled in black, and the null pattern passed with it leads to a
  // style of the colour alone.
  const VkHvCmColor colour = type ? colorOrGrey(type->getBackgroundPatternColor()) : VkHvCmColor(0, 0, 0);
  const VkDAIObjectId style =
      getFillAreaStyle(model, type ? type->getFillPatternElemId() : VkHvObjectId::kNull, colour);
  const VkDAIObjectId context = getAnnotationContext();
  if (context.isNull()) throw VkError(eInvalidObjectId, L"The model has no annotation context");

  VkDAIObjectId container;
  // This call can also fill container, so it has to come before the placement, which takes both
  // results.
  const VkHvObjectId level = getSpatialContainerOverride(region, container);
  const ElementPlacement placement =
      ElementPlacement::fromLevelOrContainer(&model, region, nullptr, &matrix, level, container);
  // Set once an area has used the original placement; later areas get clones. The index would not
  // do, because area 0 may be skipped and the first area written would then be a later one.
  bool placedOne = false;
  for (unsigned k = 0; k < areas.size(); ++k) {
    const VkDAIObjectId outer = boundaryCurve(model, *areas[k].first(), matrix, normal);
    // Only this area is given up and the rest are still written. The number in the message is the
    // one used for the area's GlobalId.
    if (outer.isNull()) {
      printMessage(L"\tArea %u of filled region ID %lld has no boundary that can be written.\n", k + 1,
                   static_cast<long long>(region.objectId().getHandle()));
      continue;
    }
    VkArray<VkDAIObjectId> holes;
    for (unsigned i = 1; i < areas[k].size(); ++i) {
      const VkDAIObjectId hole = boundaryCurve(model, *areas[k][i], matrix, normal);
      // A hole that gives no curve is left out and the area is written without it.
      if (!hole.isNull()) holes.append(hole);
    }
    const VkDAIObjectId fillArea = createIfcAnnotationFillArea(&model, outer, holes);
    createStyledItemOf(&model, fillArea, style);
    const VkDAIObjectId representation =
        createAnnotation2DRepresentation(&model, &region, region.getHeaderCategoryId(), context, {fillArea});
    const VkDAIObjectId shape =
        createIfcProductDefinitionShape(&model, VkString(), VkString(), {representation});
    // The number is the area's position in the region, not a count of areas written. If area 2 is
    // skipped, area 3 still takes number 3 and keeps its GlobalId.
    const VkDAI::CompressedGUID guid =
        resolveGuidSource(makeSubElementGuidSource(&region, VkAnsiString::formatted("%u", k + 1)));
    // Each area is a product of its own, placed by a placement of its own.
    const VkDAIObjectId areaPlacement =
        placedOne ? cloneLocalPlacement(&model, placement.placement) : placement.placement;
    placedOne = true;
    const VkDAIObjectId product =
        createIfcAnnotation(&model, &region, guid, getOwnerHistory(), areaPlacement, shape);
    collector.addAnnotation(product, placement.levelInfo, true);
  }
}

}  // namespace WQ_IFCEXPORT
