#pragma once
// The category state of a run (export-wide state): the registers that the
// project set-up fills once per run and every exporter reads (the shared
// origin points and axis directions, the annotation context, the named
// representation contexts, the continuous curve font, the identity
// transformation operator), the last resolved material id and the deferred
// element (a beam system, truss, railing or zone met for the first time,
// whose parameter caches are kept for its second meeting). All of it is
// emptied by the export-wide reset.

#include "dai/vk_dai_object_id.h"
#include "hv/vk_hv_object_id.h"
#include "kernel/vk_array.h"
#include "kernel/vk_string.h"

class VkHvElement;
namespace VkDAI {
class Model;
}

namespace WQ_IFCEXPORT {

// Makes the element the deferred element (holding a reference) when deferred
// is true, else clears it.
void setDeferredElement(const VkHvElement* element, bool deferred);
// True when the element is the very object held.
bool isDeferredElement(const VkHvElement* element);

// The material most recently resolved for a representation item; the
// dispatcher clears it after each element.
VkHvObjectId getLastMaterialId();
void setLastMaterialId(const VkHvObjectId& materialId);

// The shared IfcCartesianPoint (0, 0, 0) and (0, 0); null until stored.
VkDAIObjectId getGlobalOrigin();
VkDAIObjectId getGlobalOrigin2D();
void setGlobalOrigin(const VkDAIObjectId& origin);
void setGlobalOrigin2D(const VkDAIObjectId& origin);
// The shared directions X, Y, Z (positive) or -X, -Y, -Z; empty until stored.
VkArray<VkDAIObjectId> getAxisDirections3D(bool positive);
// Replaces the list of that sign.
void setAxisDirections3D(bool positive, const VkArray<VkDAIObjectId>& directions);
// The shared 2D directions X, Y or -X, -Y; empty until stored.
VkArray<VkDAIObjectId> getAxisDirections2D(bool positive);
void setAxisDirections2D(bool positive, const VkArray<VkDAIObjectId>& directions);

// The "Annotation" plan-view representation sub-context; null until stored.
VkDAIObjectId getAnnotationContext();
void setAnnotationContext(const VkDAIObjectId& context);

// Instances known by name ("Body", "Axis", ..., the model context under the
// empty name), names compared exactly. The first registration of a name wins.
void registerNamedInstance(const VkDAIObjectId& instance, const VkString& name);
// The registered instance; null when the name is not registered.
VkDAIObjectId findNamedInstance(const VkString& name);

// The run's shared identity IfcCartesianTransformationOperator3D, created in
// the model on the first call after a reset.
VkDAIObjectId getIdentityTransformOperator(VkDAI::Model& model);

// The run's IfcDraughtingPreDefinedCurveFont "continuous", made in the model
// on first use after a reset.
VkDAIObjectId getContinuousCurveFont(VkDAI::Model& model);

}  // namespace WQ_IFCEXPORT
