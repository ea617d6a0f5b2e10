#pragma once
// The classification references of exported elements, and the associations
// they wait in until the final relations write them.

#include <map>
#include <set>

#include "dai/vk_dai_guid.h"
#include "dai/vk_dai_model.h"
#include "kernel/vk_string.h"

class VkHvElement;

namespace WQ_IFCEXPORT {

// One classification reference with the instances it classifies.
struct PendingClassificationAssociation {
  std::set<VkDAIObjectId> relatedInstances;
  VkString name;
  VkDAI::CompressedGUID globalId;
};
// Classification reference instance to its association.
using PendingClassificationAssociations = std::map<VkDAIObjectId, PendingClassificationAssociation>;

// Writes the element's classification references for the instance, from the
// element's classification parameters.
void exportClassifications(VkDAI::Model* model, const VkHvElement& element, const VkDAIObjectId& instance);

}  // namespace WQ_IFCEXPORT
