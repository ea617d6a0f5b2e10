#pragma once
// What the MEP export asks of system classifications: the value of
// IfcDistributionSystemEnum that a classification label ("Supply Air",
// "Domestic Cold Water") stands for, for systems and for ports, and the
// elements reached from a system's own connectors.

#include "dai/vk_dai_enum.h"
#include "kernel/vk_array.h"
#include "kernel/vk_string.h"

class VkHvConnector;
class VkHvObjectId;
class VkHvRbsSystem;
namespace VkDAI {
class Model;
}

namespace WQ_IFCEXPORT {

// The value of the label in the model's schema: the first of its row's
// candidates the schema accepts; NOTDEFINED for an empty label, one not in
// the table (labels are compared exactly, case included) and a row the
// schema accepts none of. The table is built on the first look-up of a run.
VkDAI::Enum getSystemClassificationEnum(VkDAI::Model* model, const VkString& label);
// The predefined type of an exported MEP system, from the classification of
// its type (of an electrical system, its own). VkError_NotThatKindOfClass
// for a type that is no system type or label utilities of another class.
VkDAI::Enum getDistributionSystemEnum(VkDAI::Model* model, const VkHvRbsSystem& system);
// The SystemType of a port: "Cable Tray Conduit" for cable tray and conduit
// connectors, else the classification of the connector.
VkDAI::Enum getPortSystemEnum(VkDAI::Model* model, const VkHvConnector& connector);
// The elements the system's own connectors lead to, the first reference of
// each of at most as many connectors as the system has members; empty for a
// null system.
VkArray<VkHvObjectId> getSystemMemberIds(const VkHvRbsSystem* system);

}  // namespace WQ_IFCEXPORT
