#pragma once
// The model reader's part for what ties elements to others and to their
// shape beyond their geometry: the curtain grids and sketches of host
// objects, the kinds, joins and key reference offsets of walls, the members
// of stacked walls, the analytical curves and structural roles of framing,
// and the hosts an element cuts (the syntax is in docs/model-format.md).

#include "hv/vk_hv_model_elements.h"

// Reads those members of the entry that its element's class takes.
void vkhvReadElementLinks(VkHvModelReadContext& context, const VkHvJsonCursor& entry, VkHvElement& element,
                          const VkHvModelElementLookup& lookup);
