/*
 * Builds boundary representations and tessellated face sets in an IFC model from the bottom up:
 * loops, bounds, faces and shells are made in turn, since each creator takes the ids of finished
 * parts. A creator pairs a static spec, whose fields tie an argument position to an attribute,
 * with the arguments in that same order, and passes both to create. Rules that span several
 * instances, such as an index against the length of a point list, are tested by the helpers before
 * create is called, so input they refuse adds no instance.
 */
#include "ifc/creators_topology.h"

#include "ifc/creator_table.h"
#include "ifc/instance_checks.h"
#include "run/messages.h"

namespace WQ_IFCEXPORT {
namespace {

using namespace VkIfc;
using namespace creator;

// Both kinds of face bound share this field, so a null loop is refused with the same error code in
// either.
Field requiredBound(int arg) {
  return val(arg, kBound).required(eInvalidObjectId);
}

// A null message skips the print and leaves only the exception.
[[noreturn]] void refuseIndex(const char* message, const wchar_t* what) {
  if (message) printMessage(L"%s", message);
  throw VkError(eInvalidInput, what);
}

// Every index names a point of the list (1 to pointCount).
void checkIndexRange(const VkArray<int>& indices, std::size_t pointCount) {
  // An empty list passes. With 4 points, 1 and 4 pass while 0 and 5 throw; testing for less than 1
  // first keeps negative values out of the unsigned cast.
  for (const int index : indices) {
    if (index < 1 || static_cast<std::size_t>(index) > pointCount) {
      throw VkError(eInvalidInput, VkString::formatted(L"index %d is outside the %zu points of the face set",
                                                       index, pointCount));
    }
  }
}

// Reads CoordList from the opened instance, so callers check that the id is a point list first.
std::size_t pointCountOf(const VkDAIObjectId& pointList) {
  return openInstance(pointList)->memberCount(kCoordList);
}

// The list a value read holds, without a copy where it holds one of that
// type (a face's indices, as they are read); converted into `converted`
// otherwise (empty when it holds none).
template <class List>
const List& listIn(const VkRxValue& value, List& converted) {
  // The result refers into value or into converted, so both must outlive it; the caller below
  // therefore keeps each read and its buffer in named locals.
  if (const List* held = value.as<List>()) return *held;
  value.getValue(converted);
  return converted;
}

// Every index of the face, outer and inner, names a point of the list. The
// indices are read out only to name the first one outside.
void checkFaceIndexRange(const VkIfcInstance& face, std::size_t pointCount) {
  // Judges an attribute by its extremes alone: with 4 points, a face holding 1, 2 and 5 gives
  // least 1 and greatest 5 and fails. When integerRange returns false there is nothing to compare
  // and the attribute passes.
  const auto within = [&](AttributeId attribute) {
    std::int64_t least = 0, greatest = 0;
    return !face.integerRange(attribute, least, greatest) ||
           (least >= 1 && static_cast<std::uint64_t>(greatest) <= pointCount);
  };
  if (within(kCoordIndex) && within(kInnerCoordIndices)) return;
  // Reached only when a range has failed. The outer list is searched first, so its bad index is
  // the one named even if a void has one too.
  const VkRxValue outerRead = face.getAttr(kCoordIndex);
  VkArray<int> outer;
  checkIndexRange(listIn(outerRead, outer), pointCount);
  const VkRxValue innerRead = face.getAttr(kInnerCoordIndices);
  VkArray<VkArray<int>> inner;
  for (const VkArray<int>& loop : listIn(innerRead, inner)) checkIndexRange(loop, pointCount);
}

// One short void refuses the whole face. Index values are not compared with a point count here,
// because a face does not know its point list yet.
void checkInnerLists(const VkArray<VkArray<int>>& lists) {
  for (const VkArray<int>& inner : lists) {
    if (inner.size() < 3)
      refuseIndex("innerCoordIndex must be at least 3 members\n", L"a void with fewer than 3 indices");
  }
}

}  // namespace

VkDAIObjectId createIfcPolyLoop(VkDAI::Model* model, const VkArray<VkDAIObjectId>& polygon) {
  static const EntitySpec spec{kIfcPolyLoop, {val(0, kPolygon).atLeast(3, eDegenerateGeometry)}};
  return create(model, spec, {polygon});
}

VkDAIObjectId createIfcFaceBound(VkDAI::Model* model, const VkDAIObjectId& bound, bool orientation) {
  static const EntitySpec spec{kIfcFaceBound, {requiredBound(0), val(1, kOrientation)}};
  return create(model, spec, {bound, orientation});
}

VkDAIObjectId createIfcFaceOuterBound(VkDAI::Model* model, const VkDAIObjectId& bound, bool orientation) {
  static const EntitySpec spec{kIfcFaceOuterBound, {requiredBound(0), val(1, kOrientation)}};
  return create(model, spec, {bound, orientation});
}

VkDAIObjectId createIfcFace(VkDAI::Model* model, const VkArray<VkDAIObjectId>& bounds) {
  static const EntitySpec spec{kIfcFace, {val(0, kBounds).atLeast(1, eInvalidArgument)}};
  return create(model, spec, {bounds});
}

VkDAIObjectId createIfcConnectedFaceSet(VkDAI::Model* model, const VkArray<VkDAIObjectId>& faces) {
  static const EntitySpec spec{kIfcConnectedFaceSet, {refs(0, kCfsFaces, {kIfcFace})}};
  return create(model, spec, {faces});
}

VkDAIObjectId createIfcClosedShell(VkDAI::Model* model, const VkArray<VkDAIObjectId>& faces) {
  static const EntitySpec spec{kIfcClosedShell, {refs(0, kCfsFaces, {kIfcFace})}};
  return create(model, spec, {faces});
}

// The outer boundary is named as a closed shell, so it comes from createIfcClosedShell, not from
// createIfcConnectedFaceSet, although both take the same faces.
VkDAIObjectId createIfcFacetedBrep(VkDAI::Model* model, const VkDAIObjectId& outer) {
  static const EntitySpec spec{kIfcFacetedBrep, {ref(0, kOuter, {kIfcClosedShell})}};
  return create(model, spec, {outer});
}

VkDAIObjectId createIfcFaceBasedSurfaceModel(VkDAI::Model* model, const VkArray<VkDAIObjectId>& faceSets) {
  static const EntitySpec spec{kIfcFaceBasedSurfaceModel, {refs(0, kFbsmFaces, {kIfcConnectedFaceSet})}};
  return create(model, spec, {faceSets});
}

VkDAIObjectId createIfcTriangulatedFaceSet(VkDAI::Model* model, const VkDAIObjectId& coordinates,
                                           const VkArray<VkArray<int>>& coordIndex) {
  static const EntitySpec spec{kIfcTriangulatedFaceSet,
                               {ref(0, kCoordinates, {kIfcCartesianPointList3D}), val(1, kCoordIndex)}};
  // Done ahead of create because pointCountOf already opens the id and reads its CoordList.
  checkInstanceKind(coordinates, false, kIfcCartesianPointList3D);
  const std::size_t points = pointCountOf(coordinates);
  // Larger polygons must be split by the caller: {1, 2, 3, 4} is refused for its size before its
  // indices are looked at.
  for (const VkArray<int>& triangle : coordIndex) {
    if (triangle.size() != 3) {
      throw VkError(eInvalidInput, VkString::formatted(L"a triangle with %u indices", triangle.size()));
    }
    checkIndexRange(triangle, points);
  }
  return create(model, spec, {coordinates, coordIndex});
}

VkDAIObjectId createIfcPolygonalFaceSet(VkDAI::Model* model, const VkDAIObjectId& coordinates, bool closed,
                                        const VkArray<VkDAIObjectId>& faces) {
  static const EntitySpec spec{kIfcPolygonalFaceSet, {val(0, kCoordinates), val(1, kClosed), val(2, kFaces)}};
  // A null id is caught before the kind check so that it gets its own message and error code.
  if (coordinates.isNull()) {
    printMessage(L"coordinates\n");
    throw VkError(eInvalidObjectId, L"a polygonal face set without coordinates");
  }
  checkInstanceKind(coordinates, false, kIfcCartesianPointList3D);
  if (faces.isEmpty()) throw VkError_InvalidIndex();
  // The kinds must be known before the loop below opens the faces and reads their index
  // attributes.
  checkInstanceKinds(faces, false, kIfcIndexedPolygonalFace);
  const std::size_t points = pointCountOf(coordinates);
  // The faces were made without a point list, so this is where their indices are first held
  // against one.
  for (const VkDAIObjectId& face : faces) checkFaceIndexRange(*openInstance(face), points);
  return create(model, spec, {coordinates, closed, faces});
}

VkDAIObjectId createIfcIndexedPolygonalFace(VkDAI::Model* model, const VkArray<int>& coordIndex) {
  static const EntitySpec spec{
      kIfcIndexedPolygonalFace,
      {val(0, kCoordIndex).atLeast(3, eInvalidInput, "CoordIndex must be at least 3 members\n")}};
  return create(model, spec, {coordIndex});
}

VkDAIObjectId createIfcIndexedPolygonalFaceWithVoids(VkDAI::Model* model, const VkArray<int>& coordIndex,
                                                     const VkArray<VkArray<int>>& innerCoordIndices) {
  static const EntitySpec spec{
      kIfcIndexedPolygonalFaceWithVoids,
      {val(0, kCoordIndex).atLeast(3, eInvalidInput, "CoordIndex must be at least 3 members\n"),
       val(1, kInnerCoordIndices)}};
  // A short outer list skips the void check and is left to create, so CoordIndex is reported first
  // when both are too short.
  if (coordIndex.size() >= 3) checkInnerLists(innerCoordIndices);
  return create(model, spec, {coordIndex, innerCoordIndices});
}

}  // namespace WQ_IFCEXPORT
