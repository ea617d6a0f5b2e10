#pragma once
// The model reader's part for geometry items and curves (the syntax is
// described in docs/model-format.md). Each reader checks what it reads and
// fails on the value's path: a loop of fewer than 3 points or not closed,
// an arc through points on one line, a facet index outside the points, a
// direction in the profile plane, a symbol that is not a type.

#include <string_view>

#include "hv/vk_hv_geometry_source.h"
#include "hv/vk_hv_model_read_context.h"

// One item of a "geometry" list; its solid is the one made ahead for it
// when the context has it (see VkHvModelSolidsAhead).
VkHvGeometrySourcePtr vkhvReadGeometryItem(const VkHvModelReadContext& context, const VkHvJsonCursor& item);
// Whether items of the kind are solids made of their own JSON alone
// ("extrusion", "sweep"), which vkhvReadSolidItem reads without the
// database, so that a thread may read them beside the reader.
bool vkhvIsSolidItemKind(std::string_view kind);
// The solid of such an item, read and checked.
VkHvGeometrySourcePtr vkhvReadSolidItem(const VkHvModelReadContext& context, const VkHvJsonCursor& item,
                                        std::string_view kind);
// The "profile" and "path" of a sweep (an item, a gutter, a fascia).
VkHvGeometrySourcePtr vkhvReadSweep(const VkHvModelReadContext& context, const VkHvJsonCursor& item);
// A curve: {"start": p, "end": p} for a line, with "through": p for an arc;
// where it may be closed also {"center": p, "radius": r} for a whole circle,
// with "minorRadius" for a whole ellipse.
VkSharedPtr<VkGeCurve3d> vkhvReadCurve(const VkHvModelReadContext& context, const VkHvJsonCursor& curve,
                                       bool mayBeClosed = false);
// Profile loops in a plane: lists of 2D points, arcs and splines, each
// closed; hasCurves tells whether any curve is not a line segment.
VkArray<VkBrProfileLoop> vkhvReadProfileLoops(const VkHvModelReadContext& context,
                                              const VkHvJsonCursor& loops, const VkGeMatrix3d& plane,
                                              bool& hasCurves);
// The volume a plan boundary encloses (a room's): the loops, given at height
// 0, raised to base and moved up by height; null when they enclose no solid
// (a boundary that does not close), which a room may have.
VkHvGeometrySourcePtr vkhvBoundaryVolume(const VkArray<VkBrProfileLoop>& loops, double base, double height);
