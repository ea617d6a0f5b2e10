#pragma once
// The model reader's part for curved geometry: splines in profile loops and
// paths, and solids of revolution (the syntax is in docs/model-format.md).
// Each reader checks what it reads and fails on the value's path.

#include <functional>

#include "hv/vk_hv_geometry_source.h"
#include "hv/vk_hv_model_read_context.h"

// A chain item {"spline": {"degree", "points", "weights", "knots"}} from
// the point before it: a clamped B-spline whose control points are that
// point and the given points (in the chain's coordinates, made 3D by
// toPoint), ending at the last of them.
VkSharedPtr<VkGeCurve3d> vkhvReadSpline(const VkHvJsonCursor& item, const VkGePoint3d& from,
                                        const std::function<VkGePoint3d(const VkHvJsonCursor&)>& toPoint);

// {"kind": "revolution", profile plane, "loops", "axisPoint", "axisDirection", "angle"}.
VkHvGeometrySourcePtr vkhvReadRevolution(const VkHvModelReadContext& context, const VkHvJsonCursor& item);
