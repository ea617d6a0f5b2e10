#include "geometry/brep_extrusion.h"

#include <cmath>
#include <optional>
#include <vector>

#include "ge/vk_ge_linear_ent3d.h"
#include "ge/vk_ge_plane.h"
#include "ge/vk_ge_revolution_surfaces.h"
#include "geometry/face_loops.h"
#include "geometry/loop_tree.h"
#include "run/export_context.h"

namespace WQ_IFCEXPORT {

namespace {

constexpr double kZero = 1e-10;
// Caps whose areas differ by more than this are not a pair.
constexpr double kCapAreaTolerance = 0.0001;
// Caps must span the solid's box this closely (internal units).
constexpr double kBoxTolerance = 0.0005233832795;

enum AxisBit : std::uint32_t { kX = 1, kY = 2, kZ = 4 };

// The axes the mask lets the search try, as bits.
std::uint32_t searchedAxes(std::uint32_t mask) {
  if (mask == 0) return kZ;
  if (mask < 8) return mask;
  if (mask == 15) return kX | kY | kZ;
  return 0;
}

struct PlanarFaceRecord {
  VkHvFacePtr face;
  // The face's own plane, kept alive by the face: nothing is copied to be read.
  const VkGePlanarEnt* plane = nullptr;
  bool valid = true;
  VkGeVector3d normal;
  // Measured when the face is first weighed as a cap: most faces of a prism
  // are sides, which are never weighed.
  std::optional<double> area;
  bool hasNestedLoops = false;
  bool used = false;
};

// Whether one of the face's loops lies inside another (every loop of a
// solid's face is closed).
bool hasNestedLoops(const VkBrFace& face) {
  for (int i = 1; i < face.numLoops(); ++i) {
    for (int j = 0; j < i; ++j) {
      if (isEdgeLoopInsideLoop(face.loop(i), face.loop(j)) ||
          isEdgeLoopInsideLoop(face.loop(j), face.loop(i)))
        return true;
    }
  }
  return false;
}

// A planar face's area is always measured (only a curved face's can fail):
// whether a face can be a cap does not wait for its area.
PlanarFaceRecord makeFaceRecord(const VkHvFacePtr& face) {
  PlanarFaceRecord record;
  record.face = face;
  const VkBrFace& brFace = face->brFace();
  record.plane = &static_cast<const VkGePlanarEnt&>(brFace.surface());
  record.normal = record.plane->normal().normal();
  if (brFace.numLoops() == 0) {
    record.valid = false;
  } else {
    record.hasNestedLoops = hasNestedLoops(brFace);
  }
  return record;
}

// The solid's faces as the search sees them: a record per planar face, and
// the axes of its curved faces. A curved face runs along a direction only
// when it is a cylinder about that direction; any other curved face (a
// cone, a sphere) runs along none, so that the solid is no prism.
struct SolidFaces {
  const VkHvGeometry* solid = nullptr;
  // A plain vector: the search reads and marks the records at every step,
  // and a shared array would check whether to copy itself on each access.
  std::vector<PlanarFaceRecord> planar;
  VkArray<VkGeVector3d> cylinderAxes;
  bool otherCurved = false;

  double areaOf(PlanarFaceRecord& record) const {
    if (!record.area) {
      double area = 0.0;
      solid->computeAreaOfFace(record.face.get(), area);
      record.area = area;
    }
    return *record.area;
  }
  // Two caps of one prism enclose the same area.
  bool haveEqualAreas(std::uint32_t i, std::uint32_t j) {
    return std::fabs(areaOf(planar[j]) - areaOf(planar[i])) <= kCapAreaTolerance;
  }
};

SolidFaces solidFaces(const VkHvGeometry& geometry) {
  SolidFaces faces;
  faces.solid = &geometry;
  const VkArray<VkHvFacePtr> all = geometry.getFaces();
  // Most solids searched are prisms of planar faces only: one record each.
  faces.planar.reserve(all.size());
  for (const VkHvFacePtr& face : all) {
    if (!face->isActive()) continue;
    if (face->isPlanar()) {
      faces.planar.push_back(makeFaceRecord(face));
      continue;
    }
    const VkSmartPtr<VkHvSurface> surface = face->getSurface();
    const auto* cylinder = surface ? dynamic_cast<const VkGeCylinder*>(surface->getGeSurface()) : nullptr;
    if (cylinder)
      faces.cylinderAxes.append(cylinder->axis());
    else
      faces.otherCurved = true;
  }
  return faces;
}

// A direction to extrude along, and the normal of the caps that lie across
// it: the same for a right prism, different for an oblique one.
struct Candidate {
  VkGeVector3d direction;
  VkGeVector3d capNormal;
};

// The corners of the face's parameter box, on its plane.
void addEnvelopeCorners(const PlanarFaceRecord& record, VkGeExtents3d& box) {
  VkGeExtents2d envelope;
  if (record.face->getEnvelope(envelope) != eOk) return;
  box.addPoint(record.plane->evalPoint(envelope.minPoint()));
  box.addPoint(record.plane->evalPoint(envelope.maxPoint()));
}

// Every other planar face must run along the direction (and have no hole,
// which would cut across the extrusion) or lie parallel to the caps; every
// curved face must be a cylinder about the direction.
bool sideFacesFollow(const SolidFaces& faces, std::uint32_t i, std::uint32_t j, const Candidate& candidate) {
  if (faces.otherCurved) return false;
  for (const VkGeVector3d& axis : faces.cylinderAxes) {
    if (!axis.isParallelTo(candidate.direction)) return false;
  }
  const std::vector<PlanarFaceRecord>& records = faces.planar;
  for (std::uint32_t k = 0; k < records.size(); ++k) {
    const PlanarFaceRecord& side = records[k];
    if (k == i || k == j || !side.valid) continue;
    const bool along = side.normal.isPerpendicularTo(candidate.direction) && !side.hasNestedLoops;
    if (!along && !side.normal.isParallelTo(candidate.capNormal)) return false;
  }
  return true;
}

// The first unused valid face after i that can be i's opposite cap; used or
// invalid faces met on the way are marked used.
bool findOppositeCap(SolidFaces& faces, std::uint32_t i, std::uint32_t& j) {
  std::vector<PlanarFaceRecord>& records = faces.planar;
  for (j = i + 1; j < records.size(); ++j) {
    PlanarFaceRecord& candidate = records[j];
    if (candidate.used || !candidate.valid) {
      candidate.used = true;
      continue;
    }
    if (candidate.normal.isParallelTo(records[i].normal) && faces.haveEqualAreas(i, j)) return true;
  }
  return false;
}

bool sameLevel(double t, double a, double b) {
  return std::fabs(t - a) <= kZero || std::fabs(t - b) <= kZero;
}

// The extrusions along one direction: every accepted cap pair, or nothing
// when the pairs stand at different levels or do not span the solid's box.
// Depths are measured square to the caps; the solid's writer lengthens them
// along an oblique direction.
VkArray<ExtrusionProfileData> findAlongDirection(SolidFaces& faces, const Candidate& candidate,
                                                 const VkGeExtents3d& solidBox, double lengthScale) {
  std::vector<PlanarFaceRecord>& records = faces.planar;
  const VkGeVector3d& direction = candidate.direction;
  for (PlanarFaceRecord& record : records) record.used = false;
  VkGeExtents3d capBox;
  VkArray<ExtrusionProfileData> results;
  bool hasLevels = false;
  double levelA = 0.0, levelB = 0.0;
  const VkGeLine3d axis(VkGePoint3d::kOrigin, candidate.capNormal);

  for (std::uint32_t i = 0; i + 1 < records.size(); ++i) {
    if (records[i].used || !records[i].valid || !records[i].normal.isParallelTo(candidate.capNormal)) {
      records[i].used = true;
      continue;
    }
    std::uint32_t j = 0;
    if (!findOppositeCap(faces, i, j) || !sideFacesFollow(faces, i, j, candidate)) continue;
    const PlanarFaceRecord& first = records[i];
    const PlanarFaceRecord& second = records[j];
    records[i].used = records[j].used = true;

    const VkGePoint3d secondOrigin = second.plane->pointOnPlane();
    const double distance = first.plane->closestPointTo(secondOrigin).distanceTo(secondOrigin);
    if (std::fabs(distance) <= kZero) continue;

    const double ti = axis.paramOf(first.plane->pointOnPlane());
    const double tj = axis.paramOf(secondOrigin);
    if (hasLevels && !(sameLevel(ti, levelA, levelB) && sameLevel(tj, levelA, levelB))) return {};

    const PlanarFaceRecord& base = ti > tj + kZero ? second : first;
    CurveLoopArray loops;
    if (getFaceCurveLoops(base.face.get(), loops) == 0) continue;
    addEnvelopeCorners(first, capBox);
    addEnvelopeCorners(second, capBox);

    ExtrusionProfileData extrusion;
    extrusion.setLoopsAndTree(loops, buildLoopTree(*base.face));
    extrusion.setDirection(direction);
    extrusion.setDepth(lengthScale * std::fabs(distance));
    extrusion.setKind(ExtrusionProfileData::kBrepExtrusion);
    results.append(extrusion);
    hasLevels = true;
    levelA = ti;
    levelB = tj;
  }

  if (!capBox.isEqualTo(solidBox, VkGeTol(kBoxTolerance, kBoxTolerance))) return {};
  if (results.size() <= 1) return results;
  const ExtrusionProfileData& head = results[0];
  for (const ExtrusionProfileData& other : results) {
    if (std::fabs(other.getDepth() - head.getDepth()) > kZero) return {};
  }
  const ExportContext* context = exportContext();
  if (!context || !context->usesCoplanarFacesToExtrusion()) return {};
  ExtrusionProfileData merged = head;
  for (std::uint32_t k = 1; k < results.size(); ++k)
    merged.appendLoops(results[k].getLoops(), results[k].getLoopTree());
  return {merged};
}

// The direction along which the faces that are not parallel to the caps of
// normal n run: the axis of a cylindrical face, else the cross product of
// two planar face normals that are not parallel, turned to cross the caps
// the way n does. Zero when there is no such direction or it runs along the
// caps; whether every face follows it is left to the side-face test.
VkGeVector3d sideDirection(const SolidFaces& faces, const VkGeVector3d& n) {
  VkGeVector3d direction;
  if (!faces.cylinderAxes.isEmpty()) {
    direction = faces.cylinderAxes[0].normal();
  } else {
    VkArray<VkGeVector3d> sides;
    for (const PlanarFaceRecord& record : faces.planar) {
      if (record.valid && !record.normal.isParallelTo(n)) sides.append(record.normal);
    }
    for (std::uint32_t a = 1; a < sides.size() && direction.isZeroLength(); ++a) {
      if (!sides[a].isParallelTo(sides[0])) direction = sides[0].cross(sides[a]).normal();
    }
  }
  if (direction.isZeroLength() || direction.isPerpendicularTo(n)) return VkGeVector3d();
  return direction.dot(n) < 0.0 ? -direction : direction;
}

// The solid's own directions: for each pair of parallel caps of equal area,
// the direction its other faces run along, where no direction tried before
// is parallel to it. These find prisms turned in plan and oblique prisms,
// whose directions are no axis and may not be square to the caps.
VkArray<Candidate> solidCandidates(SolidFaces& faces, const VkArray<VkGeVector3d>& tried) {
  const std::vector<PlanarFaceRecord>& records = faces.planar;
  VkArray<Candidate> found;
  const auto isNew = [&](const VkGeVector3d& direction) {
    for (const VkGeVector3d& t : tried) {
      if (t.isParallelTo(direction)) return false;
    }
    for (const Candidate& c : found) {
      if (c.direction.isParallelTo(direction)) return false;
    }
    return true;
  };
  for (std::uint32_t i = 0; i < records.size(); ++i) {
    if (!records[i].valid) continue;
    for (std::uint32_t j = i + 1; j < records.size(); ++j) {
      if (!records[j].valid || !records[j].normal.isParallelTo(records[i].normal) ||
          !faces.haveEqualAreas(i, j))
        continue;
      VkGeVector3d capNormal = records[i].normal;
      const VkGeVector3d direction = sideDirection(faces, capNormal);
      if (direction.isZeroLength() || !isNew(direction)) continue;
      if (capNormal.dot(direction) < 0.0) capNormal = -capNormal;
      found.append({direction, capNormal});
    }
  }
  return found;
}

// Appends more to found; while nothing is found yet, takes more over as it
// is: the usual single find is not copied element by element.
void addFound(VkArray<ExtrusionProfileData>& found, VkArray<ExtrusionProfileData> more) {
  if (found.isEmpty())
    found = std::move(more);
  else
    found.append(more);
}

}  // namespace

VkArray<VkGeVector3d> extrusionSearchDirections(const ExtrusionSearchOptions& options) {
  VkArray<VkGeVector3d> directions;
  // The search measures positions along the direction: a preferred direction
  // of any length is taken as its unit vector.
  if (!options.getPreferredDirection().isZeroLength())
    directions.append(options.getPreferredDirection().normal());
  const std::uint32_t axes = searchedAxes(options.getPossibleExtrusionAxes());
  if (axes & kX) directions.append(VkGeVector3d::kXAxis);
  if (axes & kY) directions.append(VkGeVector3d::kYAxis);
  if (axes & kZ) directions.append(VkGeVector3d::kZAxis);
  return directions;
}

VkArray<ExtrusionProfileData> findExtrusionInBrep(const ExtrusionSearchOptions& options,
                                                  const PlacedNode& node) {
  VkArray<ExtrusionProfileData> found;
  const VkSmartPtr<VkHvGeometry> geometry = VkHvGeometry::cast(node.node.get());
  if (!geometry) return found;
  const VkGeExtents3d solidBox = geometry->getBoundingBox();
  SolidFaces faces = solidFaces(*geometry);
  if (faces.planar.size() < 2) return found;
  const VkArray<VkGeVector3d> directions = extrusionSearchDirections(options);
  for (const VkGeVector3d& direction : directions) {
    addFound(found, findAlongDirection(faces, {direction, direction}, solidBox, options.getLengthScale()));
  }
  // A caller that names the axes to try keeps the search to them.
  const std::uint32_t mask = options.getPossibleExtrusionAxes();
  if (!found.isEmpty() || !(mask == 0 || mask == 7 || mask == 15)) return found;
  for (const Candidate& candidate : solidCandidates(faces, directions))
    addFound(found, findAlongDirection(faces, candidate, solidBox, options.getLengthScale()));
  return found;
}

VkArray<ExtrusionProfileData> findExtrusionInFaces(const ExtrusionSearchOptions&,
                                                   const VkArray<VkHvFacePtr>&) {
  return {};
}

}  // namespace WQ_IFCEXPORT
