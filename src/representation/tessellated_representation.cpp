/*
 * Writes solids and meshes as IFC4 face sets. createTessellatedBody chooses a pass by schema and
 * option; either pass has expandGeometryNode break the node down into placed solids and meshes,
 * then makes at most one face set from each. The polygonal pass looks up colours record by record
 * and hands the whole node to the triangulated pass when it has made nothing. The noneKept flag
 * travels back from the filter to that decision, so that geometry dropped on purpose does not
 * return as triangles.
 */
#include "representation/tessellated_representation.h"

#include <type_traits>
#include <vector>

#include "geometry/geometry_options.h"
#include "geometry/geometry_walk.h"
#include "ifc/transform_stack.h"
#include "representation/face_colours.h"
#include "representation/faceted_face_lists.h"
#include "representation/node_transform_push.h"
#include "representation/polygonal_face_sets.h"
#include "representation/tessellation_mesh.h"
#include "representation/triangulated_face_sets.h"
#include "run/export_context.h"
#include "selection/graphics_style_filter.h"

namespace WQ_IFCEXPORT {

namespace {

// Null for a record without a node, which matches none of the classes compared below, so such a
// record yields nothing.
const VkRxClass* classOf(const PlacedNode& node) {
  return node.node ? node.node->isA() : nullptr;
}

// The mesh's vertex table in export coordinates, point k the vertex k.
std::vector<double> meshPoints(const TessellationMesh& mesh, const VkGeMatrix3d& transform) {
  // Must live until the loop is done: transformPoint is given no transform and works from the
  // stack.
  const NodeTransformPush push(transform);
  std::vector<double> coordinates;
  coordinates.reserve(3 * mesh.vertexTable().size());
  // The faces refer to points by position, so the table is written in its own order and number is
  // not needed. The first vertex fills places 0 to 2 of the list, the second 3 to 5.
  for (const auto& [number, vertex] : mesh.vertexTable()) {
    const VkGePoint3d p = TransformStack::transformPoint(vertex);
    coordinates.insert(coordinates.end(), {p.x, p.y, p.z});
  }
  return coordinates;
}

VkDAIObjectId meshFaceSet(VkDAI::Model* model, TessellationMesh mesh, const VkGeMatrix3d& transform,
                          bool closed, const VkDAIObjectId& colourList, double opacity) {
  // The faces are made first, so the points are read from the mesh as createPolygonalFaces leaves
  // it. The mesh is this function's own copy.
  const VkArray<VkDAIObjectId> faces = createPolygonalFaces(model, mesh);
  return writePolygonalFaceSet(model, faces, meshPoints(mesh, transform), closed, colourList, opacity);
}

VkDAIObjectId polygonalFaceSet(VkDAI::Model* model, const VkHvElement* element, const PlacedNode& record) {
  // Stays opaque unless the colour lookup sets another value, so the lookup has to come before any
  // set is written.
  double opacity = 1.0;
  const VkDAIObjectId colourList = createGeometryColourList(model, element, record, opacity);
  if (classOf(record) == VkHvGeometry::desc()) {
    const PlacedSolid solid = record.castToGeometry();
    const VkDAIObjectId planar = createPlanarFacePolygonalFaceSet(model, solid, colourList, opacity);
    // Null means that the solid could not be written by its planar faces; it then goes on as a
    // mesh.
    if (!planar.isNull()) return planar;
    // A shell of faces that encloses nothing is no closed face set.
    VkBrBrep brep;
    solid.node->brep(brep);
    // fromBrep gets the bare solid, without its placement. The transform is applied once, when
    // meshPoints writes the vertices.
    return meshFaceSet(model, TessellationMesh::fromBrep(*solid.node), solid.transform, brep.isClosed(),
                       colourList, opacity);
  }
  if (classOf(record) == VkHvGPolyMesh::desc()) {
    const PlacedMesh mesh = record.castToPolyMesh();
    return meshFaceSet(model, TessellationMesh::fromPolyMeshNode(mesh), mesh.transform,
                       isPolyMeshClosed(mesh.node.get()), colourList, opacity);
  }
  return VkDAIObjectId();
}

// A solid or a mesh alone, through the filter when asked.
template <class Node>
VkArray<PlacedNode> singleNode(VkDAI::Model* model, const PlacedGeometryNode<Node>& record, bool filter,
                               bool& noneKept) {
  // noneKept is not touched on this way out, so it keeps the false that expandGeometryNode gave
  // it.
  if (!filter) return {record.asNode()};
  SolidsAndMeshes single;
  // Resolved at compile time, because a mesh record need not fit appendSolid, nor a solid record
  // appendMesh.
  if constexpr (std::is_same_v<Node, VkHvGeometry>) {
    single.appendSolid(record);
  } else {
    single.appendMesh(record);
  }
  const VkArray<PlacedNode> kept = filterGeometryByStyleCategory(model, single.solids(), single.meshes());
  // Exactly one node went in, so an empty result can only mean that the filter dropped it.
  noneKept = kept.isEmpty();
  return kept;
}

}  // namespace

VkArray<VkDAIObjectId> createTessellatedBody(VkDAI::Model* model, const VkHvElement* element,
                                             const BodyExportOptions& options, const PlacedNode& node,
                                             const VkGeMatrix3d* placement) {
  const ExportContext& context = *exportContext();
  // IFC2X3 has no tessellated items: an IfcTriangulatedFaceSet there would
  // make the file invalid.
  if (context.isBeforeIfc4()) return {};
  if (context.keepsTessellationAsTriangles())
    return createTriangulatedFaceSets(model, element, options, node);
  return createTessellatedRepresentation(model, element, options, node, placement);
}

VkArray<VkDAIObjectId> createTessellatedRepresentation(VkDAI::Model* model, const VkHvElement* element,
                                                       const BodyExportOptions& options,
                                                       const PlacedNode& node, const VkGeMatrix3d*) {
  bool noneKept = false;
  VkArray<VkDAIObjectId> result;
  // With false, a lone solid or mesh skips the filter, so in this pass only a group or an instance
  // can set noneKept.
  for (const PlacedNode& record : expandGeometryNode(model, node, false, noneKept)) {
    const VkDAIObjectId set = polygonalFaceSet(model, element, record);
    if (!set.isNull()) result.append(set);
  }
  // A group whose solids were all dropped by the filter returns empty here. One whose solids were
  // kept but gave no set is tried again as triangles.
  if (result.isEmpty() && !noneKept) return createTriangulatedFaceSets(model, element, options, node);
  return result;
}

VkArray<VkDAIObjectId> createTriangulatedFaceSets(VkDAI::Model* model, const VkHvElement* element,
                                                  const BodyExportOptions&, const PlacedNode& node) {
  double opacity = 1.0;
  const VkDAIObjectId colourList = createGeometryColourList(model, element, node, opacity);
  bool noneKept = false;
  VkArray<VkDAIObjectId> result;
  for (const PlacedNode& record : expandGeometryNode(model, node, true, noneKept)) {
    // Starts at zero for each record, since an indexed colour map has one entry per triangle of
    // its own set. Sets of 12 and 8 triangles need maps of 12 and 8 entries; a running total would
    // make the second 20.
    std::uint32_t triangles = 0;
    VkDAIObjectId set;
    if (classOf(record) == VkHvGeometry::desc()) {
      set = createBrepTriangulatedFaceSet(model, record.castToGeometry(), triangles);
    } else if (classOf(record) == VkHvGPolyMesh::desc()) {
      set = createPolyMeshTriangulatedFaceSet(model, record.castToPolyMesh(), triangles);
    } else {
      continue;
    }
    attachIndexedColourMap(model, set, triangles, colourList, opacity);
    if (!set.isNull()) result.append(set);
  }
  return result;
}

VkArray<PlacedNode> expandGeometryNode(VkDAI::Model* model, const PlacedNode& node, bool filterSingleNodes,
                                       bool& noneKept) {
  // Cleared here because collectContainerNodes only ever sets the flag, and a value left by the
  // caller would pass for an answer about this node.
  noneKept = false;
  const VkRxClass* cls = classOf(node);
  if (cls == VkHvGElement::desc()) return collectContainerNodes(model, node.cast<VkHvGElement>(), noneKept);
  if (cls == VkHvGInstance::desc()) {
    const VkSmartPtr<VkHvGInstance> instance = node.cast<VkHvGInstance>().node;
    // The symbol's geometry is in symbol coordinates: the instance places it.
    const VkGeMatrix3d placement = node.transform * instance->getInstanceInfo()->getTrf();
    // In placement the right-hand factor acts first: the instance's transform, then the node's. If
    // the instance moves x by 2 and the node turns 90 degrees about z, the symbol point (1, 0, 0)
    // goes to (3, 0, 0) and then to (0, 3, 0). The other order would end at (2, 1, 0).
    return collectContainerNodes(model, PlacedGroup{instance->getGeometry(makeGeometryOptions()), placement},
                                 noneKept);
  }
  if (cls == VkHvGeometry::desc())
    return singleNode(model, node.castToGeometry(), filterSingleNodes, noneKept);
  if (cls == VkHvGPolyMesh::desc())
    return singleNode(model, node.castToPolyMesh(), filterSingleNodes, noneKept);
  // noneKept is still false here, so the polygonal pass goes on to the triangulated one, which
  // finds nothing either.
  return {};
}

VkArray<PlacedNode> collectContainerNodes(VkDAI::Model* model, const PlacedGroup& group, bool& noneKept) {
  SolidsAndMeshes found = collectSolidsAndMeshes(group);
  // Counted apart from the kept nodes to tell an empty group from a dropped one: three found and
  // none kept sets noneKept, none found leaves it as it was.
  const unsigned count = found.solidCount() + found.meshCount();
  VkArray<PlacedNode> kept = filterGeometryByStyleCategory(model, found.solids(), found.meshes());
  if (count > 0 && kept.isEmpty()) noneKept = true;
  return kept;
}
}  // namespace WQ_IFCEXPORT
