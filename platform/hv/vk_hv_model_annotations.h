#pragma once
// The model reader's part for grids and annotations (the syntax is described
// in docs/model-format.md): the own members of the element classes "grid",
// "modelCurve", "sketchPlane", "textNote" and "filledRegion", and the
// members of grid, text and filled region types. Each reader checks what it
// reads and fails on the value's path: a type of another kind, a boundary
// that does not close or leaves the region's plane, an unknown alignment.

#include "hv/vk_hv_family.h"
#include "hv/vk_hv_model_elements.h"

void vkhvReadGridFields(VkHvModelReadContext& context, const VkHvJsonCursor& entry, VkHvElement& element,
                        const VkHvModelElementLookup& lookup);
void vkhvReadCurveFields(VkHvModelReadContext& context, const VkHvJsonCursor& entry, VkHvElement& element,
                         const VkHvModelElementLookup& lookup);
void vkhvReadSketchPlaneFields(VkHvModelReadContext& context, const VkHvJsonCursor& entry,
                               VkHvElement& element, const VkHvModelElementLookup& lookup);
void vkhvReadTextNoteFields(VkHvModelReadContext& context, const VkHvJsonCursor& entry, VkHvElement& element,
                            const VkHvModelElementLookup& lookup);
void vkhvReadFilledRegionFields(VkHvModelReadContext& context, const VkHvJsonCursor& entry,
                                VkHvElement& element, const VkHvModelElementLookup& lookup);
// Grid types' "lineWeight" and "color", text types' "font", "size" and
// "color", filled region types' "fillPattern" and "color"; a member of
// another kind of type is refused.
void vkhvReadAnnotationTypeFields(const VkHvModelReadContext& context, const VkHvJsonCursor& entry,
                                  VkHvSymbol& type);
