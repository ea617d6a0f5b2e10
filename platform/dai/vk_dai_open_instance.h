#pragma once
// Opening and making an instance as a VkIfcInstance without the cast a caller
// makes of VkDAIObjectId::openObject's or Model::createEntityInstance's object
// (a walk of the class chain and a count taken and given back): for the many
// look-ups and new instances of an export.

#include "dai/vk_dai_instance.h"

namespace VkDAI {

// What VkDAIObjectId::openObject opens, typed: null when the id names no live
// instance; openErased also opens a deleted one.
VkSmartPtr<VkIfcInstance> openInstance(const VkDAIObjectId& id, bool openErased = false);
// What Model::createEntityInstance makes, typed, with the same results.
VkSmartPtr<VkIfcInstance> createInstance(Model& model, const Entity* entity, VkResult* status = nullptr);

}  // namespace VkDAI
