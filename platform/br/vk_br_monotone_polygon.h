#pragma once
// Triangulation of a plane polygon without holes that is monotone along x or
// along y (every line square to that direction meets it in one piece), by a
// sweep in that direction, in linear time. A strip between two long chains
// (the sampled face of a long arc) gets triangles that zig-zag from one
// chain to the other, where ear clipping gives fans of long slivers, which
// the mesher's flips then need time to the square of the points to undo.

#include <array>
#include <vector>

#include "ge/vk_ge_point2d.h"

// loop: indices into points, either way round; the triangles come out
// counter-clockwise, triangles of no area left out. False (and nothing
// made) when the loop is monotone in neither direction or repeats a point.
bool vkBrTriangulateMonotonePolygon(const std::vector<VkGePoint2d>& points, const std::vector<int>& loop,
                                    std::vector<std::array<int, 3>>& triangles);
