/*
 * Fills grids, curves, sketch planes, text notes, filled regions and their types from JSON
 * entries. Each element reader casts the element it is given to its class without a check, so the
 * caller must pair reader and class, and must set the type id and owner view first, as they are
 * read here. Lengths, frames and references are resolved through the context. A bad value fails at
 * its own cursor, and the code after a fail() call counts on it not returning.
 */
#include "hv/vk_hv_model_annotations.h"

#include "hv/vk_hv_annotation.h"
#include "hv/vk_hv_annotation_types.h"
#include "hv/vk_hv_datum.h"
#include "hv/vk_hv_geometry_source.h"
#include "hv/vk_hv_model_drawing.h"
#include "hv/vk_hv_model_geometry.h"
#include "hv/vk_hv_model_names.h"
#include "hv/vk_hv_sketch.h"
#include "kernel/vk_rx_object_impl.h"

namespace {
using Kind = VkHvModelReadContext::Kind;
namespace P = VkHv::BuiltInParameter;
namespace A = VkHv::TextAlignment;
namespace T = VkHv::CurveElementType;

const VkHvNamed<int> kCurveTypes[] = {{"model", T::kModelLine},
                                      {"detail", T::kDetailLine},
                                      {"reference", T::kReferenceLine},
                                      {"roomSeparation", T::kRoomSeparation}};
// The order is part of the file format: numeric alignments index this table, so 2 must stay right.
const VkHvNamed<int> kHorizontal[] = {{"left", A::kLeft}, {"center", A::kCenter}, {"right", A::kRight}};
const VkHvNamed<int> kVertical[] = {{"top", A::kTop}, {"middle", A::kMiddle}, {"bottom", A::kBottom}};

// An element is drawn by a type of its own kind: a given type of another
// kind is refused on "type".
template <class Type>
void requireTypeOf(const VkHvJsonCursor& entry, const VkHvElement& element,
                   const VkHvModelElementLookup& lookup, const char* kind) {
  // An element without a type passes; a type id that the lookup cannot resolve is refused like a
  // wrong kind.
  if (element.getTypeID().isNull()) return;
  const VkHvElement* type = lookup(element.getTypeID());
  if (!type || !type->isKindOf(Type::desc())) entry["type"].fail(std::string("not a ") + kind);
}

// "align": a name, or the numbers 0 (left), 1 (centre) and 2 (right) of files written before the names.
int horizontalAlignment(const VkHvJsonCursor& entry) {
  const auto align = entry.optional("align");
  if (!align) return A::kLeft;
  if (align->isText()) return vkhvValueNamed(*align, kHorizontal);
  // The range given to integer() keeps the index inside the three entries; 1 gives kCenter.
  return kHorizontal[align->integer(0, 2)].value;
}

// Joins the curves in list order. A failure is reported on the whole list, since it concerns how
// the curves meet and not one of them.
VkSmartPtr<VkHvCurveLoop> readLoop(const VkHvModelReadContext& context, const VkHvJsonCursor& list) {
  VkHvCurveLoop::Curves curves;
  for (std::size_t i = 0; i < list.size(); ++i) curves.append(vkhvReadCurve(context, list.at(i), true));
  VkSmartPtr<VkHvCurveLoop> loop;
  if (VkHvCurveLoop::makeCurveLoop(curves, loop) != eOk)
    list.fail("the curves do not join into a closed loop");
  return loop;
}

bool inPlane(const VkHvPlane& plane, const VkHvPlane& other) {
  // Distance of the other origin from this plane, measured along the normal. With origin (0, 0, 0)
  // and normal (0, 0, 1), an origin at (5, 5, 2) gives 2 and is out of plane, while (5, 5, 0)
  // gives 0.
  const double offset = (other.getOrigin() - plane.getOrigin()).dot(plane.getNormal());
  return plane.getNormal().isParallelTo(other.getNormal()) &&
         std::abs(offset) <= VkGeContext::gTol.equalPoint();
}

// Members that only one kind of type has.
void refuseUnlessKind(const VkHvJsonCursor& entry, bool isKind, const char* kind,
                      std::initializer_list<const char*> keys) {
  // Callers pass the result of a cast, so a null pointer means the type is not of this kind. A
  // grid type with "size" then fails with: only text types have "size".
  if (isKind) return;
  for (const char* key : keys) {
    if (entry.has(key)) entry[key].fail(std::string("only ") + kind + " have \"" + key + "\"");
  }
}
}  // namespace

void vkhvReadGridFields(VkHvModelReadContext& context, const VkHvJsonCursor& entry, VkHvElement& element,
                        const VkHvModelElementLookup& lookup) {
  requireTypeOf<VkHvGridAttributes>(entry, element, lookup, "grid type");
  auto& grid = static_cast<VkHvGrid&>(element);
  grid.setCurve(vkhvReadCurve(context, entry["curve"])->copy());
  // Without "elevations" the grid's level interval is left untouched.
  if (const auto range = entry.optional("elevations")) {
    if (range->size() != 2) range->fail("expected [bottom, top]");
    grid.setLevelInterval(VkGeInterval(context.length(range->at(0)), context.length(range->at(1))));
  }
}

void vkhvReadCurveFields(VkHvModelReadContext& context, const VkHvJsonCursor& entry, VkHvElement& element,
                         const VkHvModelElementLookup& lookup) {
  auto& curve = static_cast<VkHvCurveElem&>(element);
  const auto geCurve = vkhvReadCurve(context, entry["curve"], true);
  // The element gets a copy, while the geometry source below is given the curve as read, so the
  // two do not start from the same object.
  curve.setCurve(geCurve->copy());
  curve.addGeometry(VkRxObjectImpl<VkHvCurveSource, VkHvGeometrySource>::createObject(geCurve));
  if (const auto plane = entry.optional("sketchPlane")) {
    const VkHvObjectId id = context.refer(*plane, {Kind::kElement});
    // The reference may name any kind of element, so its class is checked here.
    if (!lookup(id)->isKindOf(VkHvSketchPlane::desc())) plane->fail("not a sketch plane");
    curve.setSketchPlaneId(id);
  }
  // A curve owned by a view defaults to a detail line, one without an owner view to a model line.
  const int fallback = curve.getOwnerDBViewId().isNull() ? T::kModelLine : T::kDetailLine;
  curve.setReferenceType(vkhvValueNamed(entry, "curveType", kCurveTypes, fallback));
  if (const auto sketch = entry.optional("sketch")) {
    // Membership in a sketch is recorded as a cell on the curve that carries the sketch's id.
    curve.cellList().addCell(VkRxObjectImpl<VkHvSketchMembership, VkHvCell>::createObject(
        context.refer(*sketch, {Kind::kElement})));
  }
}

void vkhvReadSketchPlaneFields(VkHvModelReadContext& context, const VkHvJsonCursor& entry,
                               VkHvElement& element, const VkHvModelElementLookup&) {
  const VkGeMatrix3d frame = context.frame(entry);
  // Only the origin and the x and y axes are passed on; the frame's z axis is not.
  static_cast<VkHvSketchPlane&>(element).setPlane(frame.getCsOrigin(), frame.getCsXAxis(),
                                                  frame.getCsYAxis());
}

void vkhvReadTextNoteFields(VkHvModelReadContext& context, const VkHvJsonCursor& entry, VkHvElement& element,
                            const VkHvModelElementLookup& lookup) {
  requireTypeOf<VkHvTextElementAttributes>(entry, element, lookup, "text type");
  auto& note = static_cast<VkHvTextElement&>(element);
  note.setText(entry["text"].wideText(), context.length(entry["width"]), context.length(entry["height"]));
  const VkGeMatrix3d frame = context.frame(entry);
  note.setPlacement(frame.getCsOrigin(), frame.getCsXAxis(), frame.getCsYAxis());
  // The plus turns the enum constant into an int, the value type of the name table.
  note.setAlignment(horizontalAlignment(entry), vkhvValueNamed(entry, "verticalAlign", kVertical, +A::kTop));
}

void vkhvReadFilledRegionFields(VkHvModelReadContext& context, const VkHvJsonCursor& entry,
                                VkHvElement& element, const VkHvModelElementLookup& lookup) {
  requireTypeOf<VkHvFilledRegionAttributes>(entry, element, lookup, "filled region type");
  auto& region = static_cast<VkHvFilledRegion&>(element);
  const VkHvJsonCursor boundary = entry["boundary"];
  if (boundary.size() == 0) boundary.fail("a filled region needs a boundary loop");
  VkSmartPtr<VkHvPlane> first;
  for (std::size_t i = 0; i < boundary.size(); ++i) {
    const VkHvJsonCursor list = boundary.at(i);
    VkSmartPtr<VkHvCurveLoop> loop = readLoop(context, list);
    VkSmartPtr<VkHvPlane> plane;
    if (loop->getPlane(plane) != eOk) list.fail("the loop does not lie in one plane");
    // The first loop sets the plane and every later loop is compared with it, not with its
    // neighbour, so small deviations cannot add up from loop to loop.
    if (!first) {
      first = plane;
    } else if (!inPlane(*first, *plane)) {
      list.fail("the loop leaves the plane of the first loop");
    }
    // Reached only by a loop that is closed, planar and in the common plane.
    region.addBoundary(loop);
  }
}

void vkhvReadAnnotationTypeFields(const VkHvModelReadContext& context, const VkHvJsonCursor& entry,
                                  VkHvSymbol& type) {
  // Null where the type is of another kind; these pointers drive both the refusals and the
  // branches below. They stay valid because the caller's type object outlives the call.
  auto* grid = VkHvGridAttributes::cast(&type).get();
  auto* text = VkHvTextElementAttributes::cast(&type).get();
  auto* region = VkHvFilledRegionAttributes::cast(&type).get();
  refuseUnlessKind(entry, grid, "grid types", {"lineWeight"});
  refuseUnlessKind(entry, text, "text types", {"font", "size"});
  refuseUnlessKind(entry, region, "filled region types", {"fillPattern"});
  // Three kinds share "color", so it is refused only when none of the casts succeeded.
  refuseUnlessKind(entry, grid || text || region, "grid, text and filled region types", {"color"});
  const auto color = entry.optional("color");
  // For grid and text types a missing member sets nothing, so the parameter keeps what it had.
  if (grid) {
    if (const auto weight = entry.optional("lineWeight"))
      grid->setParam(P::kGridLineWeight, weight->integer(1, 255));
    if (color) grid->setParam(P::kGridLineColor, vkhvColorInteger(vkhvReadColor(*color)));
  }
  if (text) {
    if (const auto font = entry.optional("font")) text->setParam(P::kTextFont, font->wideText());
    if (const auto size = entry.optional("size")) text->setParam(P::kTextSize, context.positiveLength(*size));
    if (color) text->setParam(P::kTextColor, vkhvColorInteger(vkhvReadColor(*color)));
  }
  if (region) {
    const auto pattern = entry.optional("fillPattern");
    // Pattern and colour are set in one call, so here a missing member does overwrite: no pattern
    // gives the null id and no colour gives a colour that is none.
    region->setBackgroundPattern(
        pattern ? context.refer(*pattern, {Kind::kFillPattern}) : VkHvObjectId::kNull,
        color ? vkhvReadColor(*color) : VkHvCmColor());
  }
}
