#pragma once
// The category state of a run: the category table and caches of the class
// mapping, the shared origin points and axis directions, the deferred
// element (a beam system, truss, railing or zone met for the first time,
// whose parameter caches are kept for its second meeting) and the last
// resolved material id.

class VkHvElement;
class VkHvObjectId;

namespace WQ_IFCEXPORT {

// Clears the category state at the start of a run; the transform stack too.
void resetCategoryState();
// Makes the element the deferred element when deferred is true, else clears it.
void setDeferredElement(const VkHvElement* element, bool deferred);
bool isDeferredElement(const VkHvElement* element);
void setLastMaterialId(const VkHvObjectId& materialId);

}  // namespace WQ_IFCEXPORT
