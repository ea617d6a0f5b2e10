#pragma once
// The entity of the live instance an id names, read inline from its model's
// store: the creators ask it for every reference they check, and a call into
// the library for each would cost about as much as the look-up itself.

#include "dai/vk_dai_model.h"
#include "dai/vk_dai_model_store.h"

namespace VkDAI {

// Null for a null id and for one that names no live instance.
inline const Entity* liveEntityOf(const VkDAIObjectId& id) {
  const Model* model = id.database();
  if (!model) return nullptr;
  const detail::ModelStore& store = model->store();
  const detail::Record* r = store.record(static_cast<std::uint32_t>(id.getHandle()));
  return r && r->state == detail::RecordState::kLive ? &store.entityOf(*r) : nullptr;
}

}  // namespace VkDAI
