#pragma once
// Opening and making an instance as a VkIfcInstance without the cast a caller
// makes of VkDAIObjectId::openObject's or Model::createEntityInstance's object
// (a walk of the class chain and a count taken and given back): for the many
// look-ups and new instances of an export.

#include "dai/vk_dai_instance.h"
#include "kernel/vk_rx_object_impl.h"

namespace VkDAI {

// What VkDAIObjectId::openObject opens, typed: null when the id names no live
// instance; openErased also opens a deleted one.
VkSmartPtr<VkIfcInstance> openInstance(const VkDAIObjectId& id, bool openErased = false);
// What Model::createEntityInstance makes, typed, with the same results.
VkSmartPtr<VkIfcInstance> createInstance(Model& model, const Entity* entity, VkResult* status = nullptr);
// The status createInstance gives for the entity: eOk when it makes one.
// Inline: asked for every instance made.
inline VkResult creationStatus(const Model& model, const Entity* entity) {
  return !entity || entity->schema() != model.underlyingSchema() ? eKeyNotFound
         : entity->isAbstract()                                  ? eNotApplicable
                                                                 : eOk;
}

// An instance as createInstance makes it (of an entity whose creationStatus
// is eOk), held by its maker for as long as it fills and appends it rather
// than counted: no allocation and no count per instance, of it or of its
// model (which its maker keeps alive meanwhile), for the code that makes an
// instance, writes it and appends it at once, hundreds of thousands of times
// in a run. Its counting does nothing, so it is never handed out as a
// counted pointer; its id stays valid once it is appended.
class LocalInstance final : public VkStaticRxObject<VkIfcInstance> {
 public:
  LocalInstance(Model& model, const Entity& entity);
};

}  // namespace VkDAI
