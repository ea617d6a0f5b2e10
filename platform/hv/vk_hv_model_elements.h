#pragma once
// The element classes of the model file ("class": "wall", "door" is a
// "familyInstance", ...): which database class each makes, its default
// category, and the fields of its own. Reading runs in two passes so that
// entries may refer to entries that come later: every element is made
// first, then the fields of each are read, and links (members of groups,
// runs of stairs) change the elements they name.

#include <functional>

#include "hv/vk_hv_element.h"
#include "hv/vk_hv_model_read_context.h"

// The element the reader made for an id (null when the id names none).
using VkHvModelElementLookup = std::function<VkHvElement*(const VkHvObjectId&)>;

// The element of the entry's "class"; fails on "class" for an unknown one.
VkHvElementPtr vkhvCreateModelElement(const VkHvJsonCursor& entry);
// Reads the entry's fields into its element.
void vkhvReadModelElement(VkHvModelReadContext& context, const VkHvJsonCursor& entry, VkHvElement& element,
                          const VkHvModelElementLookup& lookup);
// The id of the entry's own element. The reader adds the elements to the
// database only once the whole file is read, so while fields are read an
// element's objectId() is still null; links to it take this id instead.
VkHvObjectId vkhvEntryId(const VkHvModelReadContext& context, const VkHvJsonCursor& entry);
// The fields every element and type has: "name", "category", "level",
// "view", "phaseCreated", "phaseDemolished", "designOption", "parameters",
// "geometry" (with "material" as the default material of its items).
void vkhvReadCommonFields(VkHvModelReadContext& context, const VkHvJsonCursor& entry, VkHvElement& element);
