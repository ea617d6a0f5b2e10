#pragma once
// Helpers of the advanced B-rep tests: the solids converted (a box, a curved
// wall, solids of revolution), readers of the instances written, and a check
// that a written IfcAdvancedBrep is sound.

#include <map>
#include <string>

#include "br/vk_br_brep.h"
#include "dai/vk_dai_instance.h"
#include "kernel/vk_array.h"

namespace advanced_brep_test {

// A box of the corner (0, 0, 0) and the given sizes.
VkBrBrep box(double x, double y, double z);
// A quarter of a ring in plan (radii 4.8 and 5 about the origin, from the X to
// the Y axis) moved up by 3: two cylindrical faces and four planar ones.
VkBrBrep curvedWall();
// The rectangle (2..3, 0..1) of the XZ plane turned about Z by 90 degrees
// with a slanted side: planes, a cylinder and a cone.
VkBrBrep frustumSector();
// A circle of radius 0.5 at (2, 0, 0) in the XZ plane turned by half a turn.
VkBrBrep halfTorus();
// A profile of the XZ plane with a quadratic spline (radius 3 at the
// bottom out to 3.5 and in to 2.5 at height 2, the inner side at radius 2)
// turned about Z by a quarter turn.
VkBrBrep splineVault();
// The arch of a quadratic spline over (0..4) in the XZ plane, moved 5 along Y.
VkBrBrep splineBarrel();
// The faces of the box less its top: an open shell.
VkBrBrep openBox();

VkIfcInstancePtr open(const VkDAIObjectId& id);
std::string entityOf(const VkDAIObjectId& id);
VkDAIObjectId ref(const VkDAIObjectId& id, const char* attribute);
VkArray<VkDAIObjectId> refs(const VkDAIObjectId& id, const char* attribute);
double real(const VkDAIObjectId& id, const char* attribute);
bool truth(const VkDAIObjectId& id, const char* attribute);
VkArray<double> reals(const VkDAIObjectId& id, const char* attribute);
// The coordinates of an IfcVertexPoint.
VkGePoint3d vertexPoint(const VkDAIObjectId& vertex);

// What a written advanced B-rep is made of, counted by entity.
struct Census {
  std::map<std::string, int> surfaces, curves;
  int faces = 0, vertices = 0, edges = 0;
};

// Records a failure for each broken rule: every bound an edge loop whose
// oriented edges chain end to start and close; the first bound of each face
// the outer one; every edge curve used twice, once in each direction; edge
// geometry ending at its vertices, and circles' angles running from the
// start vertex upwards to the end vertex within [0, 2 pi); the outer loop of a planar face running
// counter-clockwise about the face's normal (the plane's normal, turned when
// SameSense is false) when it has three corners or more. Returns what the B-rep is made of.
Census checkAdvancedBrep(const VkDAIObjectId& brep);

}  // namespace advanced_brep_test
