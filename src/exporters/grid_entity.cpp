/*
 * Turns up to three families of grid lines into one IfcGrid in two passes. The first reads the
 * style and curve of the lines and drops unusable ones with a message; the second writes axes,
 * curve sets and the grid product. Because reading comes first, a grid whose U or V family has
 * nothing left is given up before an instance is created. The curve sets of all three families
 * gather in one list for a single footprint representation, while the axes stay apart per family.
 * The product hangs under the level's storey, or under the facility when the level has no
 * registered storey.
 */
#include "exporters/grid_entity.h"

#include <optional>

#include "exporters/annotation_styles.h"
#include "geometry/ifc_curves.h"
#include "hv/vk_hv_annotation_types.h"
#include "ifc/category_state.h"
#include "ifc/creators_geometry.h"
#include "ifc/creators_representation.h"
#include "ifc/creators_spatial.h"
#include "ifc/global_id.h"
#include "ifc/instance_readers.h"
#include "ifc/level_registry.h"
#include "ifc/product_collector.h"
#include "ifc/snapped_geometry.h"
#include "representation/shape_representation.h"
#include "representation/styled_items.h"
#include "run/export_context.h"
#include "run/export_state.h"
#include "run/messages.h"

namespace WQ_IFCEXPORT {

namespace {

namespace P = VkHv::BuiltInParameter;

// Curves are taken into the geometry library at this tolerance.
const VkGeTol kCurveTol(1e-5, 1e-5);

// What one grid line becomes, read before anything is written, so that a
// line left out leaves nothing behind.
struct PreparedAxis {
  GridPtr grid;
  VkSharedPtr<VkGeCurve3d> curve;
  // Compared with the family's first line; stays true where either of the two has no direction, as
  // with arcs.
  bool sameSense = true;
  // Stays empty unless annotations are exported; the curve style is then assigned without a width.
  std::optional<double> width;
  int colour = 0;
};

// The pen and colour of the grid's type; a grid without type is drawn black
// with the default width.
void readGridStyle(const VkHvGrid& grid, PreparedAxis& axis) {
  const VkSmartPtr<VkHvGridAttributes> type = grid.getTypeID().openAs<VkHvGridAttributes>();
  if (type) static_cast<void>(type->getParam(P::kGridLineColor, axis.colour));
  // Lines are drawn with widths only where plan drawings are exported.
  if (!exportContext()->exportsAnnotations()) return;
  // The type holds a pen number, not a width; the number is turned into a width through the grid's
  // own database.
  int pen = 1;
  if (type) static_cast<void>(type->getParam(P::kGridLineWeight, pen));
  axis.width = exportPenWidth(grid.getDatabase(), pen);
}

// The family's lines that can become axes; the others are reported.
VkArray<PreparedAxis> prepareAxes(const GridList& grids, const VkString& systemName) {
  VkArray<PreparedAxis> axes;
  if (grids.isEmpty()) return axes;
  // Taken from the first grid before any line is checked, so the sense of the other lines does not
  // change when that first line turns out to be unusable.
  const std::optional<VkGeVector3d> reference = gridLineDirection(*grids.first());
  for (const GridPtr& grid : grids) {
    PreparedAxis axis;
    axis.grid = grid;
    // An error raised while the type is opened or read costs this one grid its axis; the rest of
    // the family goes on.
    try {
      readGridStyle(*grid, axis);
    } catch (const VkError& e) {
      reportGridLeftOut(*grid, systemName, e.description().c_str());
      continue;
    }
    const VkHvGCurvePtr node = grid->getCurve();
    // The checks run from left to right, so the length is asked only of a curve that exists. A
    // line no longer than the point tolerance has no usable direction and is left out too.
    if (!node || node->getGeCurve(axis.curve, kCurveTol) != eOk || !axis.curve ||
        axis.curve->length() <= VkGeContext::gTol.equalPoint()) {
      reportGridLeftOut(*grid, systemName, L"its line cannot be written");
      continue;
    }
    // A straight line drawn against the family's first line runs against the axis direction.
    const std::optional<VkGeVector3d> direction = gridLineDirection(*grid);
    // With a first line along (1, 0, 0), a line along (-1, 0, 0) gives a dot product of -1 and so
    // a sense of false, though both are parallel.
    if (reference && direction)
      axis.sameSense = direction->dot(*reference) > 0.0 && areParallelGridDirections(*direction, *reference);
    axes.append(axis);
  }
  return axes;
}

// The reference view takes the axis as an indexed poly curve; other exports keep the curve's own
// kind, such as a line or a circle.
VkDAIObjectId writeAxisCurve(VkDAI::Model& model, const VkGeCurve3d& curve) {
  if (exportContext()->isIfc4ReferenceView()) {
    return createIfcIndexedPolyCurveFromCurve(&model, &curve, VkGeMatrix3d::kIdentity, VkGeVector3d::kZAxis);
  }
  return createIfcCurveFromGeCurve(&model, curve);
}

// The axes of one family and their styled curve sets, each axis's set added to items.
VkArray<VkDAIObjectId> writeAxes(VkDAI::Model& model, const VkArray<PreparedAxis>& prepared,
                                 VkArray<VkDAIObjectId>& items) {
  VkArray<VkDAIObjectId> axes;
  for (const PreparedAxis& axis : prepared) {
    const VkDAIObjectId curve = writeAxisCurve(model, *axis.curve);
    // A null curve must not reach IfcGridAxis, whose curve is mandatory, so neither an axis nor a
    // curve set is made for it.
    if (curve.isNull()) continue;
    axes.append(createIfcGridAxis(&model, axis.grid->getElementName(), curve, axis.sameSense));
    // The same curve instance serves the axis and its drawn set. The style goes on the set, and is
    // omitted in the reference view.
    const VkDAIObjectId set = createIfcGeometricCurveSet(&model, {curve});
    if (!exportContext()->isIfc4ReferenceView())
      assignCurveStyle(&model, set, axis.width, createColourOfInteger(&model, axis.colour));
    items.append(set);
  }
  return axes;
}

void reportAll(const VkArray<PreparedAxis>& axes, const VkString& systemName, const wchar_t* why) {
  for (const PreparedAxis& axis : axes) reportGridLeftOut(*axis.grid, systemName, why);
}

}  // namespace

void reportGridLeftOut(const VkHvGrid& grid, const VkString& systemName, const wchar_t* why) {
  printMessage(L"Grid ID %lld (%ls) of grid %ls is not exported: %ls.\n",
               static_cast<long long>(grid.objectId().getHandle()), grid.getElementName().c_str(),
               systemName.c_str(), why);
}

void buildGridEntity(VkDAI::Model& model, const VkHvObjectId& levelId, const VkString& systemName,
                     const VkAnsiString& key, const GridAxisFamilies& families) {
  // Lines dropped here have already been reported, so the messages further down cover just the
  // lines that were still usable.
  const VkArray<PreparedAxis> u = prepareAxes(families.u, systemName);
  const VkArray<PreparedAxis> v = prepareAxes(families.v, systemName);
  const VkArray<PreparedAxis> w = prepareAxes(families.w, systemName);
  // An IfcGrid needs axes in two directions at least.
  if (u.isEmpty() || v.isEmpty()) {
    const wchar_t* why = L"no line of another direction can be written with it";
    for (const auto* family : {&u, &v, &w}) reportAll(*family, systemName, why);
    return;
  }
  ProductCollector collector(true);
  VkArray<VkDAIObjectId> items;
  const VkArray<VkDAIObjectId> uAxes = writeAxes(model, u, items);
  const VkArray<VkDAIObjectId> vAxes = writeAxes(model, v, items);
  const VkArray<VkDAIObjectId> wAxes = writeAxes(model, w, items);
  if (uAxes.isEmpty() || vAxes.isEmpty()) {
    for (const auto* family : {&u, &v, &w})
      reportAll(*family, systemName, L"its axis curves cannot be written");
    return;
  }
  // The representation is one for the whole grid; the first usable U line stands in for the
  // category it is made under. The check above ensures that there is one.
  const VkHvGrid& first = *u.first().grid;
  const VkDAIObjectId representation =
      makeShapeRepresentation(&model, &first, first.getHeaderCategoryId(), findNamedInstance(L"FootPrint"),
                              L"FootPrint", L"GeometricCurveSet", items);
  const VkDAIObjectId shape =
      createIfcProductDefinitionShape(&model, VkString(), VkString(), {representation});

  const VkLevelInfoPtr level = getLevelRegistry().findLevelInfo(levelId);
  const VkDAIObjectId container = level ? level->getStoreyId() : getFacilityInstance();
  // The GlobalId comes from name, key and container rather than from an element. A system "A" on
  // two storeys thus gets two ids, and two grids of that system on one storey differ by their key.
  const VkAnsiString text = VkAnsiString(systemName) + ":" + key;
  const VkDAI::CompressedGUID guid =
      resolveGuidSource(makeInstanceScopedGuidSource("IfcGrid", text, container));
  const VkDAIObjectId containerPlacement =
      container.isNull() ? VkDAIObjectId() : getObjectPlacement(container);
  // The grid gets a placement instance of its own, cloned from the container's, instead of sharing
  // that one. Without a container placement it stays unplaced.
  const VkDAIObjectId placement =
      containerPlacement.isNull() ? VkDAIObjectId() : cloneLocalPlacement(&model, containerPlacement);
  const VkDAIObjectId grid =
      createIfcGrid(&model, guid, getOwnerHistory(), systemName, placement, shape, uAxes, vAxes, wAxes);
  // Registered under the null element id, as one IfcGrid stands for many grid elements.
  collector.addProduct(VkHvObjectId::kNull, grid, level, nullptr, true, nullptr);
  collector.close();
}

}  // namespace WQ_IFCEXPORT
