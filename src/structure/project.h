#pragma once
// The top of the model: the application that writes it, the owner history
// every rooted instance refers to (the author and organisation of the
// project information), and the IfcProject with its units and contexts.

#include "dai/vk_dai_model.h"

class VkHvDatabase;

namespace WQ_IFCEXPORT {

// The IfcApplication and its developer organisation, named
// "<product> <version>(<language when saved>)". An empty version throws
// VkError(eInvalidInput).
VkDAIObjectId createApplication(const VkHvDatabase& database, VkDAI::Model* model);

// The person, organisation and owner history (stored as the run's), the
// units, the representation contexts and the project (stored as the run's).
void createProject(const VkHvDatabase& database, VkDAI::Model* model, const VkDAIObjectId& application);

}  // namespace WQ_IFCEXPORT
