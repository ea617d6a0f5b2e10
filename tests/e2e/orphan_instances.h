#pragma once
// Instances of a written file that nothing refers to and that mean nothing
// alone: what a run made and then replaced or left unused.

#include <gtest/gtest.h>

#include <string>

#include "e2e/e2e_folder.h"
#include "e2e/step_instances.h"
#include "e2e/written_model.h"

namespace orphan_instances {

// The kinds that nothing need refer to: the roots, and those that attach
// themselves to what they describe by referring to it.
inline constexpr const char* kStandAlone[] = {
    "IfcRoot",        "IfcStyledItem",       "IfcMaterialDefinitionRepresentation",
    "IfcShapeAspect", "IfcIndexedColourMap", "IfcGeometricRepresentationContext"};

inline bool standsAlone(const WrittenModel& model, const VkDAI::Entity* entity) {
  for (const char* kind : kStandAlone) {
    const VkDAI::Entity* standAlone = model.model().getEntityDefinition(kind);
    if (standAlone && standAlone->isSupertypeOf(entity)) return true;
  }
  return false;
}

}  // namespace orphan_instances

// Fails the test for each instance of the file at path that nothing refers
// to, unless its kind stands alone; what names the file in the message.
inline void expectNoOrphans(const std::string& path, const std::string& what) {
  const StepInstances instances(readFile(path));
  const WrittenModel model(path);
  for (const int id : instances.unreferenced()) {
    const VkDAI::Entity* entity =
        model.open(model.instance(static_cast<std::uint32_t>(id)))->getInstanceType();
    EXPECT_TRUE(orphan_instances::standsAlone(model, entity))
        << what << ": #" << id << "=" << entity->name().str() << " that nothing refers to";
  }
}
