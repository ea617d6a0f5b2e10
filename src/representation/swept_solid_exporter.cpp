#include "representation/swept_solid_exporter.h"

#include <cmath>
#include <utility>

#include "ge/vk_ge_circ_arc3d.h"
#include "ge/vk_ge_linear_ent3d.h"
#include "geometry/curve_loop_extrusion.h"
#include "geometry/curve_loop_profiles.h"
#include "geometry/face_loops.h"
#include "geometry/loop_measures.h"
#include "geometry/plane_matrices.h"
#include "geometry/sweep_path_frames.h"
#include "hv/vk_hv_element.h"
#include "hv/vk_hv_type_id.h"
#include "ifc/creators_profiles.h"
#include "ifc/creators_topology.h"
#include "ifc/snapped_geometry.h"
#include "ifc/transform_stack.h"
#include "ifc/unit_registry.h"
#include "representation/tessellated_representation.h"
#include "run/export_context.h"
#include "run/export_state.h"

namespace WQ_IFCEXPORT {

namespace {

constexpr double kTwoPi = 6.283185307179586;

// The reference surface of a surface-curve sweep is the path extruded this
// far along the arc's axis, from this far below it (internal lengths).
constexpr double kReferenceSurfaceDepth = 1.0;
constexpr double kReferenceSurfaceOffset = 1.0;

using PointIdLists = VkArray<VkArray<VkDAIObjectId>>;

double pathStartParameter(const VkGeCurve3d& path) {
  VkGePoint3d start;
  path.hasStartPoint(start);
  return path.paramOf(start);
}

// The angle a circular path turns through, in the export angle unit.
double sweptAngle(const VkGeCurve3d& path) {
  if (path.type() != VkGe::kCircArc3d) return 1.0;
  VkGePoint3d start, end;
  path.hasStartPoint(start);
  path.hasEndPoint(end);
  const double a = std::fmod(path.paramOf(start), kTwoPi);
  const double b = std::fmod(path.paramOf(end), kTwoPi);
  const double smaller = std::min(a, b), larger = std::max(a, b);
  const double angle = smaller < 0.0 ? larger - smaller : larger;
  return getUnitRegistry().scaleByUnit(VkHvSpecTypeId::kAngle, angle);
}

// The polygons of one section of a swept body, in export coordinates.
using Section = VkArray<VkArray<VkGePoint3d>>;
// A corner of a face: point k of polygon j of section s.
struct Corner {
  std::uint32_t section, polygon, point;
};
// A face as its loops, the outer one first.
using FaceCorners = VkArray<VkArray<Corner>>;

// The profile's polygons in export coordinates: a straight curve gives its
// start, any other its samples but the last. False when a loop's curves
// cannot be had.
bool profilePolygons(const CurveLoopArray& loops, Section& polygons) {
  for (const VkSmartPtr<VkHvCurveLoop>& loop : loops) {
    VkHvCurveLoop::Curves curves;
    if (loop->getArrayOfGeCurves(curves) != eOk) return false;
    VkArray<VkGePoint3d> polygon;
    for (const VkSharedPtr<VkGeCurve3d>& curve : curves) {
      VkGePoint3d start;
      if (curve->isKindOf(VkGe::kLinearEnt3d)) {
        if (curve->hasStartPoint(start)) polygon.append(TransformStack::transformPoint(start));
      } else {
        polygon.append(sampleCurvePoints(*curve));
      }
    }
    if (!polygon.isEmpty()) polygons.append(polygon);
  }
  return true;
}

// The cap's outer bound is the section's first polygon: the profile's
// outline, the polygon of the largest area, goes first wherever the face
// lists it.
void moveOutlineFirst(Section& polygons, const VkGeVector3d& normal) {
  std::size_t outline = 0;
  double largest = -1.0;
  for (std::size_t k = 0; k < polygons.size(); ++k) {
    const double area = std::fabs(polygonAreaAroundPoint(polygons[k], normal, polygons[0][0]));
    if (area > largest) {
      largest = area;
      outline = k;
    }
  }
  if (outline != 0) std::swap(polygons[0], polygons[outline]);
}

Section transformed(const Section& section, const VkGeMatrix3d& matrix) {
  Section moved;
  for (const VkArray<VkGePoint3d>& polygon : section) {
    VkArray<VkGePoint3d> points;
    for (VkGePoint3d point : polygon) points.append(point.transformBy(matrix));
    moved.append(points);
  }
  return moved;
}

// The faces of the body between the sections: for each band of two
// sections, each polygon and each of its points, the quadrilateral to the
// next point; then the first section as a cap, then the last one, its loops
// reversed.
VkArray<FaceCorners> sweptBodyFaces(const VkArray<Section>& sections) {
  VkArray<FaceCorners> faces;
  for (std::uint32_t s = 0; s + 1 < sections.size(); ++s) {
    for (std::uint32_t j = 0; j < sections[s].size(); ++j) {
      const std::uint32_t n = sections[s][j].size();
      for (std::uint32_t k = 0; k < n; ++k) {
        const std::uint32_t k1 = (k + 1) % n;
        faces.append({{{s + 1, j, k}, {s + 1, j, k1}, {s, j, k1}, {s, j, k}}});
      }
    }
  }
  for (const std::uint32_t s : {0u, sections.size() - 1}) {
    FaceCorners cap;
    for (std::uint32_t j = 0; j < sections[s].size(); ++j) {
      VkArray<Corner> loop;
      for (std::uint32_t k = 0; k < sections[s][j].size(); ++k) loop.append({s, j, k});
      if (s != 0) loop.reverse();
      cap.append(loop);
    }
    faces.append(cap);
  }
  return faces;
}

// The volume the faces enclose: negative when they face into the body.
double enclosedVolume(const VkArray<Section>& sections, const VkArray<FaceCorners>& faces) {
  const auto at = [&](const Corner& c) {
    const VkGePoint3d& p = sections[c.section][c.polygon][c.point];
    return VkGeVector3d(p.x, p.y, p.z);
  };
  double volume = 0.0;
  for (const FaceCorners& face : faces) {
    for (const VkArray<Corner>& loop : face) {
      for (std::uint32_t i = 1; i + 1 < loop.size(); ++i)
        volume += at(loop[0]).dot(at(loop[i]).cross(at(loop[i + 1]))) / 6.0;
    }
  }
  return volume;
}

// One IfcFace of the loops, the first its outer bound.
VkDAIObjectId facetedFace(VkDAI::Model* model, const FaceCorners& face, const VkArray<PointIdLists>& pointIds,
                          bool reversed) {
  VkArray<VkDAIObjectId> bounds;
  for (std::uint32_t j = 0; j < face.size(); ++j) {
    VkArray<VkDAIObjectId> ids;
    for (const Corner& c : face[j]) ids.append(pointIds[c.section][c.polygon][c.point]);
    if (reversed) ids.reverse();
    const VkDAIObjectId loop = createIfcPolyLoop(model, ids);
    bounds.append(j == 0 ? createIfcFaceOuterBound(model, loop, true)
                         : createIfcFaceBound(model, loop, true));
  }
  return createIfcFace(model, bounds);
}

PointIdLists sectionPoints(VkDAI::Model* model, const Section& section) {
  PointIdLists ids;
  for (const VkArray<VkGePoint3d>& polygon : section) {
    VkArray<VkDAIObjectId> polygonIds;
    for (const VkGePoint3d& point : polygon) polygonIds.append(getOrCreatePoint3D(model, point));
    ids.append(polygonIds);
  }
  return ids;
}

}  // namespace

bool isSweepPathSupported(const CurveLoopArray& loops, const VkGeCurve3d* path) {
  if (!path || loops.isEmpty()) return false;
  if (path->type() != VkGe::kLineSeg3d && path->type() != VkGe::kCircArc3d) return false;
  VkGePoint3d start, end;
  if (!path->hasStartPoint(start) || !path->hasEndPoint(end)) return false;
  for (const VkSmartPtr<VkHvCurveLoop>& loop : loops) {
    if (loop->getIsOpen()) return false;
  }
  return true;
}

VkDAIObjectId buildSurfaceCurveSweptSolid(VkDAI::Model* model, const VkString& profileName,
                                          const CurveLoopArray& loops, const VkGeCurve3d* path) {
  PathFrames frames;
  if (!isSweepPathSupported(loops, path) || !pathFramesAt(*path, pathStartParameter(*path), frames)) {
    return VkDAIObjectId();
  }
  const double endParam = sweptAngle(*path);
  // Readers place the swept area in the frame that moves along the
  // directrix: origin on it, Z along its tangent, X along the normal of the
  // reference surface (the path extruded along the arc's axis, so -N).
  const VkGeMatrix3d& along = frames.alongPath;
  VkGeMatrix3d sweptAreaFrame;
  sweptAreaFrame.setCoordSystem(along.getCsOrigin(), along.getCsXAxis(), -along.getCsZAxis(),
                                along.getCsYAxis());
  const VkDAIObjectId profile =
      buildProfileFromCurveLoops(model, profileName, loops, sweptAreaFrame, sweptAreaFrame.getCsZAxis());
  if (profile.isNull()) return VkDAIObjectId();
  VkDAIObjectId directrix;
  const VkDAIObjectId surface = buildSurfaceOfLinearExtrusion(model, *path, along, kReferenceSurfaceDepth,
                                                              kReferenceSurfaceOffset, directrix);
  if (surface.isNull()) return VkDAIObjectId();
  // The directrix and the reference surface are written in the coordinates
  // of the representation: the solid's own position is the identity.
  const VkDAIObjectId position = createOriginPlacement3D(model);
  return createIfcSurfaceCurveSweptAreaSolid(model, profile, position, directrix, 0.0, endParam, surface);
}

VkArray<VkDAIObjectId> buildSweptFaces(VkDAI::Model* model, const CurveLoopArray& loops,
                                       const VkGeCurve3d* path) {
  VkArray<VkDAIObjectId> faces;
  PathFrames frames;
  if (!isSweepPathSupported(loops, path) || !pathFramesAt(*path, pathStartParameter(*path), frames))
    return faces;
  Section polygons;
  if (!profilePolygons(loops, polygons) || polygons.isEmpty()) return faces;
  moveOutlineFirst(polygons, TransformStack::transformVector(frames.acrossPath.getCsZAxis()));

  VkArray<Section> sections{polygons};
  // The profile in the coordinates of its frame at the path's start, carried
  // to the frame at each sample.
  const VkGeMatrix3d& across = frames.acrossPath;
  VkGeMatrix3d start;
  start.setCoordSystem(TransformStack::transformPoint(across.getCsOrigin()),
                       TransformStack::transformVector(across.getCsXAxis()),
                       TransformStack::transformVector(across.getCsYAxis()),
                       TransformStack::transformVector(across.getCsZAxis()));
  const VkGeMatrix3d toLocal = start.inverse();
  for (double t : samplePathParameters(*path))
    sections.append(transformed(transformed(polygons, toLocal), pathFrameAt(*path, t)));

  // Which way the faces run depends on the sense of the profile's loops and
  // of the path: they are turned so that they face out of the body.
  const VkArray<FaceCorners> body = sweptBodyFaces(sections);
  const bool reversed = enclosedVolume(sections, body) < 0.0;
  VkArray<PointIdLists> pointIds;
  for (const Section& section : sections) pointIds.append(sectionPoints(model, section));
  for (const FaceCorners& face : body) faces.append(facetedFace(model, face, pointIds, reversed));
  return faces;
}

VkArray<VkDAIObjectId> exportSweptSolidFaces(VkDAI::Model* model, const SweptSolidAnalyzerPtr& analyzer) {
  if (!analyzer || !exportContext()->isBeforeIfc4()) return {};
  const VkSharedPtr<VkGeCurve3d> path = analyzer->getPathCurve();
  if (!path || path->isKindOf(VkGe::kLineSeg3d)) return {};
  CurveLoopArray loops;
  getFaceCurveLoops(analyzer->getProfileFace().get(), loops);
  return buildSweptFaces(model, loops, path.get());
}

SweptSolidExporterPtr exportSweptSolid(VkDAI::Model* model, const VkHvElement* element,
                                       const SweptSolidAnalyzerPtr& analyzer, const PlacedNode& node) {
  if (!analyzer) return nullptr;
  const VkHvFacePtr profileFace = analyzer->getProfileFace();
  CurveLoopArray loops;
  getFaceCurveLoops(profileFace.get(), loops);
  const VkString profileName = element ? element->getTypeName() : VkString();
  const VkSharedPtr<VkGeCurve3d> path = analyzer->getPathCurve();

  if (path && path->isKindOf(VkGe::kLineSeg3d)) {
    // The face's plane; a planar face without one throws VkError_NotThatKindOfClass.
    const VkSmartPtr<VkHvPlane> plane(profileFace->getSurface().get());
    const VkGeVector3d direction = static_cast<const VkGeLinearEnt3d&>(*path).direction();
    const VkGeVector3d normal = plane->getNormal().normal();
    if (normal.isPerpendicularTo(direction)) return nullptr;
    auto exporter = std::make_shared<SweptSolidExporter>();
    // The extrusion takes its depth across the profile plane: a slanted path
    // would otherwise come out longer than it is.
    const double depth = getUnitRegistry().scaleByUnit(VkHvSpecTypeId::kLength, path->length()) *
                         std::fabs(normal.dot(direction));
    exporter->setResult(
        SweptSolidExporter::kExtrusion,
        buildExtrusionFromCurveLoops(model, profileName, loops, getPlanarFaceMatrix(profileFace.get()),
                                     direction, depth));
    return exporter;
  }

  auto exporter = std::make_shared<SweptSolidExporter>();
  const ExportContext* context = exportContext();
  if (context->isBeforeIfc4()) {
    exporter->setFaces(buildSweptFaces(model, loops, path.get()));
  } else if (context->isIfc4ReferenceView() || context->isFileVersion8()) {
    const BodyExportOptions options(false, 1);
    const VkArray<VkDAIObjectId> items = createTessellatedBody(model, element, options, node, nullptr);
    if (items.isEmpty()) throw VkError_InvalidIndex();
    exporter->setResult(SweptSolidExporter::kTessellation, items[0]);
  } else {
    exporter->setResult(SweptSolidExporter::kAdvancedSweptSolid,
                        buildSurfaceCurveSweptSolid(model, profileName, loops, path.get()));
  }
  return exporter;
}

}  // namespace WQ_IFCEXPORT
