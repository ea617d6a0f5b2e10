#pragma once
// The category state of a run: the category table and caches of the class
// mapping, the shared origin points and axis directions that the project
// set-up makes once per run, the deferred element (a beam system, truss,
// railing or zone met for the first time, whose parameter caches are kept
// for its second meeting) and the last resolved material id.

#include "dai/vk_dai_object_id.h"
#include "kernel/vk_array.h"

class VkHvElement;
class VkHvObjectId;

namespace WQ_IFCEXPORT {

// Clears the category state at the start of a run: the transform stack, the
// shared origins and directions.
void resetCategoryState();
// Makes the element the deferred element when deferred is true, else clears it.
void setDeferredElement(const VkHvElement* element, bool deferred);
bool isDeferredElement(const VkHvElement* element);
void setLastMaterialId(const VkHvObjectId& materialId);

// The shared IfcCartesianPoint (0, 0, 0) and (0, 0); null until stored.
VkDAIObjectId getGlobalOrigin();
VkDAIObjectId getGlobalOrigin2D();
void setGlobalOrigin(const VkDAIObjectId& origin);
void setGlobalOrigin2D(const VkDAIObjectId& origin);
// The shared directions X, Y, Z (positive) or -X, -Y, -Z; empty until stored.
VkArray<VkDAIObjectId> getAxisDirections3D(bool positive);
void setAxisDirections3D(bool positive, const VkArray<VkDAIObjectId>& directions);
// The shared 2D directions X, Y or -X, -Y; empty until stored.
VkArray<VkDAIObjectId> getAxisDirections2D(bool positive);
void setAxisDirections2D(bool positive, const VkArray<VkDAIObjectId>& directions);

}  // namespace WQ_IFCEXPORT
