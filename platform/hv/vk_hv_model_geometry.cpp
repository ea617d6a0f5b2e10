/*
 * Turns the geometry items of a model file into geometry sources, and reads the curves and profile
 * loops that other readers need. vkhvReadGeometryItem picks a reader by "kind" and then puts
 * material, subcategory and void flag on whatever source comes back. Profiles and sweep paths
 * share one chain reader, which is told by a callback how to read a point. Several shapes are
 * tried out in the solid makers while they are read, so that a refusal is reported with its place
 * in the file. Finished loops and curves are in model coordinates, except a sweep's profile, which
 * stays in its own plane.
 */
#include "hv/vk_hv_model_geometry.h"

#include <string>

#include "ge/vk_ge_circ_arc3d.h"
#include "ge/vk_ge_ellip_arc3d.h"
#include "ge/vk_ge_linear_ent3d.h"
#include "hv/vk_hv_model_curved_geometry.h"
#include "hv/vk_hv_model_solids_ahead.h"
#include "kernel/vk_error.h"
#include "kernel/vk_rx_object_impl.h"

namespace {
using Kind = VkHvModelReadContext::Kind;
using CurvePtr = VkSharedPtr<VkGeCurve3d>;

// An arc from start through mid to end; fails on the path when the three
// points lie on one line.
CurvePtr arc(const VkHvJsonCursor& where, const VkGePoint3d& start, const VkGePoint3d& mid,
             const VkGePoint3d& end) {
  // The length of this product divided by that of mid - start is the distance of end from the line
  // through start and mid, so the test compares a distance with the tolerance. For (0,0,0),
  // (1,0,0), (2,1,0) the distance is 1 and there is an arc. When two neighbouring points coincide
  // the product is zero, and the test fails them too, because it includes equality.
  const VkGeVector3d normal = (mid - start).cross(end - mid);
  if (normal.length() <= VkGeContext::gTol.equalPoint() * (mid - start).length()) {
    where.fail("an arc through three points on one line");
  }
  // The constructor may still refuse points that pass the test above. Its error is turned into a
  // failure at the same place in the file.
  try {
    return CurvePtr(new VkGeCircArc3d(start, mid, end));
  } catch (const VkError& e) {
    where.fail("not an arc: " + e.description().toUtf8());
  }
}

// Runs a check of the solid makers; a refusal is the value's, with the
// maker's reason ("profile loop 1 reaches outside the outer loop").
template <class Check>
void checkOn(const VkHvJsonCursor& where, Check check) {
  // Errors other than VkError pass through unchanged. The check may also make something:
  // readExtrusion creates its source inside it.
  try {
    check();
  } catch (const VkError& e) {
    where.fail(e.description().toUtf8());
  }
}

// A chain of points and arcs: [p, p, {"arcThrough": p, "to": p}, ...]. The
// points are read by toPoint; corners counts the points given (an arc gives
// two).
template <class ToPoint>
VkArray<CurvePtr> readChain(const VkHvJsonCursor& chain, ToPoint toPoint, VkGePoint3d& first,
                            VkGePoint3d& last, int& corners) {
  VkArray<CurvePtr> curves;
  // The first point counts as one corner before the loop starts.
  corners = 1;
  if (chain.size() == 0) chain.fail("fewer than 3 points");
  const VkHvJsonCursor head = chain.at(0);
  if (!head.isArray()) head.fail("a chain starts with a point");
  // From here on last is the point where the next piece begins, and each branch below has to move
  // it forward.
  first = last = toPoint(head);
  for (std::size_t i = 1; i < chain.size(); ++i) {
    const VkHvJsonCursor item = chain.at(i);
    if (item.isArray()) {
      const VkGePoint3d next = toPoint(item);
      // Keeps segments of no length out of the chain. Only neighbours are compared, so a chain may
      // return to its first point and close.
      if (next.isEqualTo(last)) item.fail("repeats the point before it");
      curves.append(CurvePtr(new VkGeLineSeg3d(last, next)));
      last = next;
      ++corners;
    } else if (item.has("spline")) {
      const VkSharedPtr<VkGeCurve3d> spline = vkhvReadSpline(item, last, toPoint);
      // Writes the spline's end into last, so that the next piece starts where the spline really
      // ends.
      spline->hasEndPoint(last);
      curves.append(spline);
      // A spline counts like an arc, however many points it has.
      corners += 2;
    } else {
      const VkGePoint3d through = toPoint(item["arcThrough"]);
      const VkGePoint3d to = toPoint(item["to"]);
      // The failure of an arc is put on the whole item, since its start comes from the item
      // before.
      curves.append(arc(item, last, through, to));
      last = to;
      corners += 2;
    }
  }
  return curves;
}

// A closed profile loop in a plane frame: 2D points, the last equal to the first.
VkBrProfileLoop readLoop(const VkHvModelReadContext& context, const VkHvJsonCursor& loop,
                         const VkGeMatrix3d& plane) {
  // The point is placed at height zero in the plane's own frame and then moved into the model by
  // that frame.
  auto toPoint = [&](const VkHvJsonCursor& p) {
    const VkGePoint2d uv = context.point2(p);
    VkGePoint3d point(uv.x, uv.y, 0.0);
    return point.transformBy(plane);
  };
  VkGePoint3d first, last;
  int corners = 0;
  VkBrProfileLoop curves = readChain(loop, toPoint, first, last, corners);
  const bool closed = last.isEqualTo(first);
  // The closing point repeats the first and is not a corner of its own. A square is given by 5
  // points and has 4 corners. A half disc, as a point, a point and an arc back, counts 1 + 1 + 2 -
  // 1 = 3 and passes.
  if (closed) --corners;
  // Tested before closure, so a loop of two points is reported as too short and not as open.
  if (corners < 3) loop.fail("fewer than 3 points");
  if (!closed) loop.fail("not closed (its last point is not its first)");
  return curves;
}

}  // namespace

VkArray<VkBrProfileLoop> vkhvReadProfileLoops(const VkHvModelReadContext& context,
                                              const VkHvJsonCursor& loops, const VkGeMatrix3d& plane,
                                              bool& hasArcs) {
  VkArray<VkBrProfileLoop> result;
  if (loops.size() == 0) loops.fail("a profile needs an outer loop");
  // Reset here, so the caller's starting value does not matter. It becomes true for any edge that
  // is not a straight segment, splines included, and covers all loops together.
  hasArcs = false;
  for (std::size_t i = 0; i < loops.size(); ++i) {
    VkBrProfileLoop loop = readLoop(context, loops.at(i), plane);
    for (const CurvePtr& c : loop) hasArcs = hasArcs || c->type() != VkGe::kLineSeg3d;
    result.append(loop);
  }
  return result;
}

namespace {

VkHvGeometrySourcePtr readExtrusion(const VkHvModelReadContext& context, const VkHvJsonCursor& item) {
  const VkGeMatrix3d plane = context.frame(item);
  bool hasArcs = false;
  VkArray<VkBrProfileLoop> loops = vkhvReadProfileLoops(context, item["loops"], plane, hasArcs);
  const VkGeVector3d normal = plane.getCsZAxis();
  // Without "direction" the profile is pushed along the plane's normal.
  VkGeVector3d direction = normal;
  if (const auto d = item.optional("direction")) {
    direction = context.direction(*d).normal();
    // A direction within the plane would give a body of no thickness.
    if (direction.isPerpendicularTo(normal)) d->fail("lies in the profile plane");
    if (hasArcs && !direction.isParallelTo(normal))
      d->fail("a profile with arcs needs a direction square to it");
  }
  const double depth = context.positiveLength(item["depth"]);
  // A profile the solid cannot be made of is refused here rather than at export.
  VkHvGeometrySourcePtr source;
  // The source is made inside the check, so a refusal by the solid maker is reported on "loops".
  // The direction and depth have passed their own tests by then.
  checkOn(item["loops"], [&] {
    source = VkRxObjectImpl<VkHvExtrusionSource, VkHvGeometrySource>::createObject(
        VkBrExtrusion(loops, direction, depth));
  });
  return source;
}

}  // namespace

VkHvGeometrySourcePtr vkhvReadSweep(const VkHvModelReadContext& context, const VkHvJsonCursor& item) {
  bool hasArcs = false;
  // The frame is the identity, so the profile stays in its own xy plane; placing it along the path
  // is left to the sweep source.
  VkArray<VkBrProfileLoop> profile =
      vkhvReadProfileLoops(context, item["profile"], VkGeMatrix3d::kIdentity, hasArcs);
  if (hasArcs) item["profile"].fail("a swept profile is made of straight edges");
  // A trial with depth 1 tests the profile by itself, so that a bad one is blamed on "profile"
  // before the path is read.
  checkOn(item["profile"], [&] { vkBrCheckExtrusion(profile, VkGeVector3d::kZAxis, 1.0); });
  const VkHvJsonCursor path = item["path"];
  VkGePoint3d first, last;
  int corners = 0;
  // The path takes points in space and may stay open, so first, last and corners are not used
  // afterwards.
  VkArray<CurvePtr> curves = readChain(
      path, [&](const VkHvJsonCursor& p) { return context.point3(p); }, first, last, corners);
  // A path of a single point gets through the chain reader but has no piece to sweep along.
  if (curves.isEmpty()) path.fail("a path needs at least 2 points");
  // The first item of the path is its starting point and each later one gives one curve, so curve
  // i comes from item i + 1.
  for (unsigned i = 0; i < curves.size(); ++i)
    if (curves[i]->type() == VkGe::kNurbCurve3d) path.at(i + 1).fail("a path is made of points and arcs");
  // Each piece is built once here: a profile too wide for an arc it turns
  // about is refused with the file's path.
  const auto source = VkRxObjectImpl<VkHvSweepSource, VkHvGeometrySource>::createObject(std::move(profile),
                                                                                        std::move(curves));
  // The built result is dropped with root; the build is done for the errors it raises. It has to
  // follow the creation of the source, which took over the profile and the path.
  checkOn(path, [&] {
    const auto root = VkRxObjectImpl<VkHvGElement>::createObject();
    source->build(*root);
  });
  return source;
}

namespace {

VkArray<VkGePoint3d> readPoints(const VkHvModelReadContext& context, const VkHvJsonCursor& points) {
  VkArray<VkGePoint3d> result;
  for (std::size_t i = 0; i < points.size(); ++i) result.append(context.point3(points.at(i)));
  return result;
}

// A list of point indices, each inside the points, at least 3 of them.
VkArray<std::int32_t> readIndexLoop(const VkHvJsonCursor& loop, std::size_t pointCount) {
  VkArray<std::int32_t> indices;
  if (loop.size() < 3) loop.fail("fewer than 3 points");
  for (std::size_t i = 0; i < loop.size(); ++i) {
    const VkHvJsonCursor index = loop.at(i);
    const long long v = index.integer();
    // The sign is tested first, because a negative number turned into an unsigned one would be
    // huge. With 8 points the indices 0 to 7 pass.
    if (v < 0 || static_cast<std::size_t>(v) >= pointCount) {
      index.fail("index " + std::to_string(v) + " outside the " + std::to_string(pointCount) + " points");
    }
    indices.append(static_cast<std::int32_t>(v));
  }
  return indices;
}

// Each facet is one loop of indices, checked against the points. No solid is built from them, so a
// mesh may be open.
VkHvGeometrySourcePtr readMesh(const VkHvModelReadContext& context, const VkHvJsonCursor& item) {
  VkArray<VkGePoint3d> points = readPoints(context, item["points"]);
  const VkHvJsonCursor facets = item["facets"];
  VkArray<VkArray<std::int32_t>> result;
  for (std::size_t i = 0; i < facets.size(); ++i) result.append(readIndexLoop(facets.at(i), points.size()));
  return VkRxObjectImpl<VkHvMeshSource, VkHvGeometrySource>::createObject(std::move(points),
                                                                          std::move(result));
}

// The nested lists run from faces through loops to point indices, and the first loop of a face is
// its outer one.
VkHvGeometrySourcePtr readBrep(const VkHvModelReadContext& context, const VkHvJsonCursor& item) {
  VkArray<VkGePoint3d> points = readPoints(context, item["points"]);
  const VkHvJsonCursor faces = item["faces"];
  // A tetrahedron, with 4 faces, is the smallest solid that flat faces can enclose.
  if (faces.size() < 4) faces.fail("a solid needs at least 4 faces");
  VkArray<VkArray<VkArray<std::int32_t>>> result;
  for (std::size_t f = 0; f < faces.size(); ++f) {
    const VkHvJsonCursor face = faces.at(f);
    VkArray<VkArray<std::int32_t>> loops;
    if (face.size() == 0) face.fail("a face needs an outer loop");
    for (std::size_t l = 0; l < face.size(); ++l) loops.append(readIndexLoop(face.at(l), points.size()));
    result.append(loops);
  }
  // Faces are checked by building the solid once: a face off its plane or an
  // edge used twice in one direction is refused here, not at export.
  checkOn(faces, [&] { vkBrMakeFromPlanarFaces(points, result); });
  // Materials go to faces by position. The list may be shorter than the faces but not longer.
  VkArray<VkHvObjectId> faceMaterials;
  if (const auto materials = item.optional("faceMaterials")) {
    if (materials->size() > faces.size()) materials->fail("more face materials than faces");
    for (std::size_t f = 0; f < materials->size(); ++f) {
      faceMaterials.append(context.refer(materials->at(f), {Kind::kMaterial}));
    }
  }
  // Held as its own class first, because the face materials are set through it. It is turned into
  // a general source on return.
  const auto source =
      VkRxObjectImpl<VkHvPlanarBrepSource>::createObject(std::move(points), std::move(result));
  source->setFaceMaterials(std::move(faceMaterials));
  return VkHvGeometrySourcePtr(source.get());
}

// Stores the id of the type and a placement; the geometry of the type is not looked at here.
VkHvGeometrySourcePtr readInstance(const VkHvModelReadContext& context, const VkHvJsonCursor& item) {
  const VkHvObjectId symbol = context.refer(item["symbol"], {Kind::kType});
  return VkRxObjectImpl<VkHvInstanceSource, VkHvGeometrySource>::createObject(symbol, context.frame(item));
}
}  // namespace

namespace {
// A whole circle, or with "minorRadius" a whole ellipse, about "center" in
// the plane square to "normal" (default up); an ellipse's "majorAxis" is made
// square to the normal (default the plane's own choice).
CurvePtr closedCurve(const VkHvModelReadContext& context, const VkHvJsonCursor& curve) {
  const VkGePoint3d center = context.point3(curve["center"]);
  const double radius = context.positiveLength(curve["radius"]);
  const auto normalCursor = curve.optional("normal");
  const VkGeVector3d normal = normalCursor ? context.direction(*normalCursor).normal() : VkGeVector3d::kZAxis;
  const auto minorCursor = curve.optional("minorRadius");
  // Without "minorRadius" this is a circle, and a "majorAxis" is not read.
  if (!minorCursor) return CurvePtr(new VkGeCircArc3d(center, normal, radius));
  const double minor = context.positiveLength(*minorCursor);
  // The radius is the long half axis, so the minor one may equal it but not exceed it.
  if (minor > radius) minorCursor->fail("longer than the radius");
  const auto axisCursor = curve.optional("majorAxis");
  VkGeVector3d major = axisCursor ? context.direction(*axisCursor) : normal.perpVector();
  // Takes away the part along the normal. With normal (0,0,1) and axis (3,0,4) that leaves
  // (3,0,0), which becomes (1,0,0) once normalized.
  major -= normal * major.dot(normal);
  // The default axis is square to the normal and cannot vanish, so when this is true an axis was
  // given and axisCursor may be used.
  if (major.isZeroLength()) axisCursor->fail("along the normal");
  major.normalize();
  // The minor axis is the normal crossed with the major one, which keeps the three right-handed:
  // (0,0,1) and (1,0,0) give (0,1,0).
  return CurvePtr(new VkGeEllipArc3d(center, major, normal.cross(major), radius, minor));
}
}  // namespace

VkSharedPtr<VkGeCurve3d> vkhvReadCurve(const VkHvModelReadContext& context, const VkHvJsonCursor& curve,
                                       bool mayBeClosed) {
  // "center" alone decides that the curve is closed. A "start" and "end" beside it are then not
  // read.
  if (const auto center = curve.optional("center")) {
    if (!mayBeClosed)
      center->fail("only lines and filled region boundaries may be whole circles or ellipses");
    return closedCurve(context, curve);
  }
  const VkGePoint3d start = context.point3(curve["start"]);
  const VkHvJsonCursor endCursor = curve["end"];
  const VkGePoint3d end = context.point3(endCursor);
  // Without this a curve would have no length. Whole circles are given by "center" instead.
  if (start.isEqualTo(end)) endCursor.fail("a curve ends where it starts");
  if (const auto through = curve.optional("through"))
    return arc(*through, start, context.point3(*through), end);
  return CurvePtr(new VkGeLineSeg3d(start, end));
}

// Raises the loops by base and pushes them up by height. The base is added to the height the
// curves already have, so loops drawn at zero start at base.
VkHvGeometrySourcePtr vkhvBoundaryVolume(const VkArray<VkBrProfileLoop>& loops, double base, double height) {
  VkArray<VkBrProfileLoop> raised;
  for (const VkBrProfileLoop& loop : loops) {
    VkBrProfileLoop curves;
    for (const CurvePtr& curve : loop) {
      // The loops belong to the caller, whose room boundary uses the same curves. Moving a copy
      // leaves them where they were drawn.
      CurvePtr copy(curve->copy());
      copy->translateBy(VkGeVector3d(0.0, 0.0, base));
      curves.append(copy);
    }
    raised.append(curves);
  }
  try {
    return VkRxObjectImpl<VkHvExtrusionSource, VkHvGeometrySource>::createObject(
        VkBrExtrusion(raised, VkGeVector3d::kZAxis, height));
  } catch (const VkError&) {
    // Unlike in checkOn, a refusal is not a failure of the file here. The caller gets null and
    // must test for it.
    return VkHvGeometrySourcePtr();
  }
}

// Names the kinds for which a source may have been made ahead. It must agree with
// vkhvReadSolidItem, which treats whatever is not an extrusion as a sweep.
bool vkhvIsSolidItemKind(std::string_view kind) {
  return kind == "extrusion" || kind == "sweep";
}

// The kind must have passed vkhvIsSolidItemKind, since it is not checked again.
VkHvGeometrySourcePtr vkhvReadSolidItem(const VkHvModelReadContext& context, const VkHvJsonCursor& item,
                                        std::string_view kind) {
  return kind == "extrusion" ? readExtrusion(context, item) : vkhvReadSweep(context, item);
}

VkHvGeometrySourcePtr vkhvReadGeometryItem(const VkHvModelReadContext& context, const VkHvJsonCursor& item) {
  const VkHvJsonCursor kindCursor = item["kind"];
  const std::string_view kind = kindCursor.textView();
  VkHvGeometrySourcePtr source;
  if (vkhvIsSolidItemKind(kind)) {
    // A source made earlier is found by the item's node in the file. When there is none, or no
    // such store, the item is read on the spot, with the same result for the steps below.
    if (const VkHvModelSolidsAhead* ahead = context.solidsAhead()) source = ahead->take(item.node());
    if (!source) source = vkhvReadSolidItem(context, item, kind);
  } else if (kind == "mesh") {
    source = readMesh(context, item);
  } else if (kind == "brep") {
    source = readBrep(context, item);
  } else if (kind == "revolution") {
    source = vkhvReadRevolution(context, item);
  } else if (kind == "instance") {
    source = readInstance(context, item);
  } else if (kind == "curve") {
    source = VkRxObjectImpl<VkHvCurveSource, VkHvGeometrySource>::createObject(vkhvReadCurve(context, item));
  } else {
    kindCursor.fail("unknown geometry kind \"" + std::string(kind) +
                    "\" (extrusion, revolution, sweep, mesh, brep, instance or curve)");
  }
  // Set after the branches, so it reaches sources made ahead as well. An item without a material
  // stays null here, which lets vkhvReadCommonFields fill in the default.
  if (const auto material = item.optional("material"))
    source->setMaterial(context.refer(*material, {Kind::kMaterial}));
  if (const auto category = item.optional("category")) source->setSubcategory(context.category(*category));
  source->setVoid(item.boolean("void", false));
  return source;
}
