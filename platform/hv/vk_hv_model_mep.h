#pragma once
// The model reader's part for MEP: the connectors of runs and family
// instances, the systems with their base equipment, and the classification
// of system types (the syntax is described in docs/model-format.md).
// Connections are checked and made both ways once the whole file is read,
// so an entry may join a connector of an element further down the file.

#include "hv/vk_hv_model_elements.h"

class VkHvFamilyInstance;
class VkHvSymbol;

// "system" and "connectors" of a duct, pipe, conduit, cable tray or wire.
void vkhvReadMepCurveFields(VkHvModelReadContext& context, const VkHvJsonCursor& entry, VkHvElement& element,
                            const VkHvModelElementLookup& lookup);
// "connectors" of a family instance (a fitting, a terminal, equipment).
void vkhvReadInstanceConnectors(VkHvModelReadContext& context, const VkHvJsonCursor& entry,
                                VkHvFamilyInstance& instance, const VkHvModelElementLookup& lookup);
// "members", "baseEquipment" and, for an electrical system, "classification".
void vkhvReadMepSystemFields(VkHvModelReadContext& context, const VkHvJsonCursor& entry, VkHvElement& element,
                             const VkHvModelElementLookup& lookup);
// "classification" of a system type.
void vkhvReadMepTypeFields(const VkHvJsonCursor& entry, VkHvSymbol& type);
