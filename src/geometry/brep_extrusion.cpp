#include "geometry/brep_extrusion.h"

#include <cmath>

#include "ge/vk_ge_linear_ent3d.h"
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
  VkSmartPtr<VkHvPlane> plane;
  bool valid = true;
  VkGeVector3d normal;
  double area = 0.0;
  bool hasNestedLoops = false;
  bool used = false;
};

PlanarFaceRecord makeFaceRecord(const VkHvGeometry& geometry, const VkHvFacePtr& face) {
  PlanarFaceRecord record;
  record.face = face;
  // A face that calls itself planar must have a plane surface: the cast
  // throws VkError_NotThatKindOfClass otherwise.
  record.plane = VkSmartPtr<VkHvPlane>(face->getSurface().get());
  record.normal = record.plane->getNormal();
  if (geometry.computeAreaOfFace(face.get(), record.area) != eOk) record.valid = false;
  VkArray<VkSmartPtr<VkHvGEdgeLoop>> closedLoops;
  bool nested = false;
  for (VkSmartPtr<VkHvGEdgeLoop> loop = face->getFirstLoop(); loop; loop = loop->getNextLoop()) {
    for (const VkSmartPtr<VkHvGEdgeLoop>& other : closedLoops) {
      if (isEdgeLoopInsideLoop(*loop, *other) || isEdgeLoopInsideLoop(*other, *loop)) nested = true;
    }
    if (loop->isLoop() && !loop->getOpen()) closedLoops.append(loop);
  }
  if (closedLoops.isEmpty()) {
    record.valid = false;
  } else {
    record.hasNestedLoops = nested;
  }
  return record;
}

VkArray<PlanarFaceRecord> planarFaceRecords(const VkHvGeometry& geometry) {
  VkArray<PlanarFaceRecord> records;
  for (const VkHvFacePtr& face : geometry.getFaces()) {
    if (face->isPlanar() && face->isActive()) records.append(makeFaceRecord(geometry, face));
  }
  return records;
}

// The corners of the face's parameter box, on its plane.
void addEnvelopeCorners(const PlanarFaceRecord& record, VkGeExtents3d& box) {
  VkGeExtents2d envelope;
  if (record.face->getEnvelope(envelope) != eOk) return;
  box.addPoint(record.plane->evalPoint(envelope.minPoint()));
  box.addPoint(record.plane->evalPoint(envelope.maxPoint()));
}

// Every other planar face must run along the direction (and have no hole,
// which would cut across the extrusion) or lie across it.
bool sideFacesFollow(const VkArray<PlanarFaceRecord>& records, std::uint32_t i, std::uint32_t j,
                     const VkGeVector3d& direction) {
  for (std::uint32_t k = 0; k < records.size(); ++k) {
    const PlanarFaceRecord& side = records[k];
    if (k == i || k == j || !side.valid) continue;
    const bool along = side.normal.isPerpendicularTo(direction) && !side.hasNestedLoops;
    if (!along && !side.normal.isParallelTo(direction)) return false;
  }
  return true;
}

// The first unused valid face after i that can be i's opposite cap; used or
// invalid faces met on the way are marked used.
bool findOppositeCap(VkArray<PlanarFaceRecord>& records, std::uint32_t i, std::uint32_t& j) {
  for (j = i + 1; j < records.size(); ++j) {
    PlanarFaceRecord& candidate = records[j];
    if (candidate.used || !candidate.valid) {
      candidate.used = true;
      continue;
    }
    if (candidate.normal.isParallelTo(records[i].normal) &&
        std::fabs(candidate.area - records[i].area) <= kCapAreaTolerance) {
      return true;
    }
  }
  return false;
}

bool sameLevel(double t, double a, double b) {
  return std::fabs(t - a) <= kZero || std::fabs(t - b) <= kZero;
}

// The extrusions along one direction: every accepted cap pair, or nothing
// when the pairs stand at different levels or do not span the solid's box.
VkArray<ExtrusionProfileData> findAlongDirection(VkArray<PlanarFaceRecord>& records,
                                                 const VkGeVector3d& direction, const VkGeExtents3d& solidBox,
                                                 double lengthScale) {
  for (PlanarFaceRecord& record : records) record.used = false;
  VkGeExtents3d capBox;
  VkArray<ExtrusionProfileData> results;
  bool hasLevels = false;
  double levelA = 0.0, levelB = 0.0;
  const VkGeLine3d axis(VkGePoint3d::kOrigin, direction);

  for (std::uint32_t i = 0; i + 1 < records.size(); ++i) {
    if (records[i].used || !records[i].valid || !records[i].normal.isParallelTo(direction)) {
      records[i].used = true;
      continue;
    }
    std::uint32_t j = 0;
    if (!findOppositeCap(records, i, j) || !sideFacesFollow(records, i, j, direction)) continue;
    const PlanarFaceRecord& first = records[i];
    const PlanarFaceRecord& second = records[j];
    records[i].used = records[j].used = true;

    VkGePoint3d projected;
    double distance = 0.0;
    first.plane->projectPntToSurf(second.plane->getOrigin(), projected, distance);
    if (std::fabs(distance) <= kZero) continue;

    const double ti = axis.paramOf(first.plane->getOrigin());
    const double tj = axis.paramOf(second.plane->getOrigin());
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

}  // namespace

VkArray<VkGeVector3d> extrusionSearchDirections(const ExtrusionSearchOptions& options) {
  VkArray<VkGeVector3d> directions;
  if (!options.getPreferredDirection().isZeroLength()) directions.append(options.getPreferredDirection());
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
  VkArray<PlanarFaceRecord> records = planarFaceRecords(*geometry);
  if (records.size() < 2) return found;
  for (const VkGeVector3d& direction : extrusionSearchDirections(options)) {
    found.append(findAlongDirection(records, direction, solidBox, options.getLengthScale()));
  }
  return found;
}

VkArray<ExtrusionProfileData> findExtrusionInFaces(const ExtrusionSearchOptions&,
                                                   const VkArray<VkHvFacePtr>&) {
  return {};
}

}  // namespace WQ_IFCEXPORT
