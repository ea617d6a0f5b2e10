#pragma once
// The model reader's part for how lines and fills are drawn (the syntax is
// described in docs/model-format.md): the "linePatterns" and "fillPatterns"
// sections, the model's "lineWeights", the line style of a category, and the
// scale and underlay of a view. Each reader checks what it reads and fails on
// the value's path.

#include <optional>

#include "hv/vk_hv_category_elem.h"
#include "hv/vk_hv_gstyle.h"
#include "hv/vk_hv_model_read_context.h"
#include "hv/vk_hv_view.h"

// [red, green, blue], each from 0 to 255.
VkHvCmColor vkhvReadColor(const VkHvJsonCursor& value);
// One entry of "linePatterns" or of "fillPatterns", as its element.
VkHvElementPtr vkhvReadLinePattern(const VkHvModelReadContext& context, const VkHvJsonCursor& entry);
VkHvElementPtr vkhvReadFillPattern(const VkHvModelReadContext& context, const VkHvJsonCursor& entry);
// The pen-width table element of "lineWeights" (positive widths, pen 1
// first); the usual drawing pens when the file gives none.
VkHvElementPtr vkhvReadLineWeights(const VkHvModelReadContext& context,
                                   const std::optional<VkHvJsonCursor>& weights);
// A category's "lineColor", "linePattern" and "lineWeight".
void vkhvReadCategoryLineStyle(const VkHvModelReadContext& context, const VkHvJsonCursor& entry,
                               VkHvCategoryElem& category);
// Gives a category's graphics style the category's line style: each of its
// colour, pattern and pen the category's own, else its parent's (null for
// a top-level category).
void vkhvApplyCategoryLineStyle(const VkHvCategoryElem* category, const VkHvCategoryElem* parent,
                                VkHvGStyleElem& style);
// A view's "scale" and, for plan views, its "underlayLevel".
void vkhvReadViewDrawing(const VkHvModelReadContext& context, const VkHvJsonCursor& entry, VkHvDBView& view);
