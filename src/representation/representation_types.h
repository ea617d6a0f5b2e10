#pragma once
// Which RepresentationType describes a list of shape representation items,
// after the item kinds the file's schema allows for each type. A body built
// in several passes may gather items of several kinds in one representation:
// its type must still describe every item, or readers that trust the type
// (a swept-solid reader handed a B-rep, say) misread the body.

#include "dai/vk_dai_object_id.h"
#include "kernel/vk_array.h"
#include "kernel/vk_string.h"

namespace WQ_IFCEXPORT {

// True when the schema of the run allows every item under the type; false
// for a type this system does not judge (one it never writes items under).
bool itemsFitRepresentationType(const VkString& type, const VkArray<VkDAIObjectId>& items);

// The type of a representation of the given type that receives items made
// for the added type: the given type while the kinds agree (same type, or
// every item fits it), else the added type when every item fits that, else
// the narrowest mixed type that fits all ("SolidModel", then from IFC4 on
// "SurfaceOrSolidModel", then "SurfaceModel", then "GeometricSet"). When no
// type of the schema describes the mix, the given type stays.
VkString representationTypeForItems(const VkString& type, const VkString& addedType,
                                    const VkArray<VkDAIObjectId>& items);

}  // namespace WQ_IFCEXPORT
