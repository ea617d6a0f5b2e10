/*
 * Condenses a geometry tree into counts and sums, and compares two such summaries to tell whether
 * an instance still looks like its symbol. One recursive walk fills a single statistics object
 * passed by reference, so nested groups add to the same totals. The comparison first settles
 * geometry made of instances alone by symbol id; it opens the symbol and builds its geometry only
 * when that does not decide.
 */
#include "geometry/geometry_statistics.h"

#include <cmath>

#include "ge/vk_ge_polyline3d.h"
#include "geometry/geometry_options.h"
#include "hv/vk_hv_family.h"
#include "hv/vk_hv_family_instance.h"
#include "hv/vk_hv_gbrep.h"
#include "hv/vk_hv_gcurve.h"
#include "hv/vk_hv_gpoly_mesh.h"
#include "kernel/vk_error.h"

namespace WQ_IFCEXPORT {

namespace {

// The tolerance is absolute, not relative to the size of the sums: 1000 and 1000.000001 differ by
// 1e-6 and so count as different.
bool withinTolerance(double a, double b) {
  return std::fabs(a - b) <= 1e-10;
}

void addSolid(const VkHvGeometry& solid, GeometryStatistics& statistics) {
  ++statistics.solidCount;
  double volume = 0.0;
  // A solid whose volume cannot be computed still counts as a solid but adds nothing to the sum;
  // the faces below are treated the same way for their area.
  if (solid.computeVolume(volume) == eOk) statistics.solidVolume += volume;
  const VkArray<VkHvFacePtr> faces = solid.getFaces();
  for (const VkHvFacePtr& face : faces) {
    double area = 0.0;
    if (solid.computeAreaOfFace(face.get(), area) == eOk) statistics.solidFaceArea += area;
  }
  statistics.solidFaceCount += faces.size();
  statistics.solidEdgeCount += solid.getEdges().size();
}

void addNodes(const VkHvGGroup& group, GeometryStatistics& statistics) {
  for (auto it = group.newGNodeIterator(); !it->done(); it->step()) {
    const VkHvGNodePtr node = it->current();
    if (!node) continue;
    // Comparing exact classes keeps the curve kinds apart: a polyline node is a VkHvGCurve too,
    // and a test by ancestry would count it as a plain curve and add its length.
    const VkRxClass* cls = node->isA();
    if (cls == VkHvGCurve::desc()) {
      ++statistics.curveCount;
      statistics.curveLength += static_cast<const VkHvGCurve&>(*node).length();
    } else if (cls == VkHvGEdge::desc()) {
      ++statistics.edgeCount;
    } else if (cls == VkHvGFace::desc()) {
      ++statistics.faceCount;
    } else if (cls == VkHvGInstance::desc()) {
      ++statistics.instanceCount;
    } else if (cls == VkHvGElement::desc()) {
      addNodes(static_cast<const VkHvGGroup&>(*node), statistics);
    } else if (cls == VkHvGPolyMesh::desc()) {
      ++statistics.polyMeshCount;
    } else if (cls == VkHvGPoint::desc()) {
      ++statistics.pointCount;
    } else if (cls == VkHvGPolyLine::desc()) {
      ++statistics.polyLineCount;
      const VkGeCurve3d* curve = static_cast<const VkHvGCurve&>(*node).geCurve();
      // The vertices are added only when the node's curve really is a 3D polyline; otherwise the
      // node is counted without points.
      if (curve && curve->type() == VkGe::kPolyline3d)
        statistics.polyLinePointCount += static_cast<const VkGePolyline3d*>(curve)->numVertices();
    } else if (cls == VkHvGPolyCurve::desc()) {
      ++statistics.polyCurveCount;
    } else if (cls == VkHvGeometry::desc()) {
      addSolid(static_cast<const VkHvGeometry&>(*node), statistics);
    }
  }
}

// The symbol of the first instance node met the way the statistics count
// (groups entered, filters not); null when there is none.
VkHvObjectId onlyInstanceSymbol(const VkSmartPtr<VkHvGNode>& geometry) {
  // This also ends the recursion: a nested node that is no plain group answers with the null id,
  // and the caller goes on to its next node.
  if (!geometry || geometry->isA() != VkHvGElement::desc()) return VkHvObjectId();
  const auto& group = static_cast<const VkHvGGroup&>(*geometry);
  for (auto it = group.newGNodeIterator(); !it->done(); it->step()) {
    const VkHvGNodePtr node = it->current();
    if (!node) continue;
    if (node->isA() == VkHvGInstance::desc())
      return static_cast<const VkHvGInstance&>(*node).getInstanceInfo()->getSymbolId();
    const VkHvObjectId nested = onlyInstanceSymbol(VkSmartPtr<VkHvGNode>(node.get()));
    if (!nested.isNull()) return nested;
  }
  return VkHvObjectId();
}

}  // namespace

// Sums every field, the instances included. A new field has to be added here by hand, and in
// equals too if it should tell geometries apart.
void GeometryStatistics::add(const GeometryStatistics& other) {
  curveCount += other.curveCount;
  curveLength += other.curveLength;
  edgeCount += other.edgeCount;
  faceCount += other.faceCount;
  polyMeshCount += other.polyMeshCount;
  pointCount += other.pointCount;
  polyLineCount += other.polyLineCount;
  polyLinePointCount += other.polyLinePointCount;
  polyCurveCount += other.polyCurveCount;
  solidCount += other.solidCount;
  solidVolume += other.solidVolume;
  solidFaceArea += other.solidFaceArea;
  solidFaceCount += other.solidFaceCount;
  solidEdgeCount += other.solidEdgeCount;
  instanceCount += other.instanceCount;
}

bool GeometryStatistics::equals(const GeometryStatistics& other) const {
  // Only amounts are compared, not positions: two geometries with the same counts, lengths, areas
  // and volumes are equal even when their parts stand in different places.
  return curveCount == other.curveCount && withinTolerance(curveLength, other.curveLength) &&
         edgeCount == other.edgeCount && faceCount == other.faceCount &&
         polyMeshCount == other.polyMeshCount && pointCount == other.pointCount &&
         polyLineCount == other.polyLineCount && polyLinePointCount == other.polyLinePointCount &&
         polyCurveCount == other.polyCurveCount && solidCount == other.solidCount &&
         withinTolerance(solidVolume, other.solidVolume) &&
         withinTolerance(solidFaceArea, other.solidFaceArea) && solidFaceCount == other.solidFaceCount &&
         solidEdgeCount == other.solidEdgeCount;
}

bool GeometryStatistics::isInstancesOnly() const {
  // The polyline points and the solids' sums, faces and edges need no test, since they grow only
  // together with polyLineCount or solidCount.
  return instanceCount >= 1 && curveCount == 0 && edgeCount == 0 && faceCount == 0 && polyMeshCount == 0 &&
         pointCount == 0 && polyLineCount == 0 && polyCurveCount == 0 && solidCount == 0;
}

GeometryStatistics computeGeometryStatistics(const VkSmartPtr<VkHvGNode>& geometry) {
  GeometryStatistics statistics;
  if (geometry && geometry->isA() == VkHvGElement::desc())
    addNodes(static_cast<const VkHvGGroup&>(*geometry), statistics);
  return statistics;
}

bool isGeometryDifferentFromType(const VkHvElement& instance) {
  // The symbol's geometry is requested with options made the same way, because a different detail
  // level alone could make the two differ.
  return isGeometryDifferentFromType(
      instance, VkSmartPtr<VkHvGNode>(instance.getGeometry(makeGeometryOptions()).get()));
}

bool isGeometryDifferentFromType(const VkHvElement& instance, const VkSmartPtr<VkHvGNode>& geometry) {
  const GeometryStatistics own = computeGeometryStatistics(geometry);
  const auto* familyInstance = VkHvFamilyInstance::cast(&instance).get();
  const VkHvObjectId symbolId = familyInstance ? familyInstance->getFamilySymbolId() : instance.getTypeID();
  // Instances count for nothing in the statistics, so geometry made of them
  // alone is the type's only when it is one instance of the type itself.
  if (symbolId.isNull()) return false;
  // The count decides first: two instances of the right symbol already differ, and only a single
  // one has its symbol looked up and compared.
  if (own.isInstancesOnly()) return own.instanceCount != 1 || onlyInstanceSymbol(geometry) != symbolId;
  VkRxObjectPtr object;
  const VkResult opened = symbolId.openObject(object);
  if (opened != eOk) throw VkError_WithId(opened, static_cast<std::uint64_t>(symbolId.getHandle()), L"");
  const VkSmartPtr<VkHvFamilySymbol> symbol(object);
  const GeometryStatistics type =
      computeGeometryStatistics(VkSmartPtr<VkHvGNode>(symbol->getGeometry(makeGeometryOptions()).get()));
  // Geometry without any node that counts gets here too, and matches only a type whose statistics
  // are zero in all but the instances.
  return !own.equals(type);
}

}  // namespace WQ_IFCEXPORT
