#pragma once
// Triangulation of a plane polygon with holes by ear clipping. The holes are
// first joined to the outer loop by bridges to a visible vertex, which turns
// the polygon into one loop. Loops may run either way round; the triangles
// come out counter-clockwise in the plane and use only the given points.

#include <array>
#include <vector>

#include "ge/vk_ge_point2d.h"

// loops: indices into points, loops[0] the outer loop, the rest holes inside
// it. False when a hole cannot be joined (it lies outside the outer loop).
bool vkBrTriangulatePolygon(const std::vector<VkGePoint2d>& points,
                            const std::vector<std::vector<int>>& loops,
                            std::vector<std::array<int, 3>>& triangles);
