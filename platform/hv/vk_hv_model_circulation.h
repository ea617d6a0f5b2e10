#pragma once
// The model reader's part for stairs, ramps and railings: the fields of the
// classes "stairs", "sketchedStairs", "ramp", "stairsRun", "stairsLanding",
// "stairsSupport", "multistoryStairs", "railing" and "continuousRail" (the
// syntax is in docs/model-format.md). Parts name the element they belong to
// (a run its stairs, a rail its railing, a multistory stair its members),
// which then lists them.

#include "hv/vk_hv_model_elements.h"

void vkhvReadStairsFields(VkHvModelReadContext& context, const VkHvJsonCursor& entry, VkHvElement& element,
                          const VkHvModelElementLookup& lookup);
// Sketched stairs and ramps.
void vkhvReadSketchedStairsFields(VkHvModelReadContext& context, const VkHvJsonCursor& entry,
                                  VkHvElement& element, const VkHvModelElementLookup& lookup);
// Runs and landings.
void vkhvReadStairsPartFields(VkHvModelReadContext& context, const VkHvJsonCursor& entry,
                              VkHvElement& element, const VkHvModelElementLookup& lookup);
void vkhvReadStairsSupportFields(VkHvModelReadContext& context, const VkHvJsonCursor& entry,
                                 VkHvElement& element, const VkHvModelElementLookup& lookup);
void vkhvReadMultistoryStairsFields(VkHvModelReadContext& context, const VkHvJsonCursor& entry,
                                    VkHvElement& element, const VkHvModelElementLookup& lookup);
void vkhvReadRailingFields(VkHvModelReadContext& context, const VkHvJsonCursor& entry, VkHvElement& element,
                           const VkHvModelElementLookup& lookup);
void vkhvReadContinuousRailFields(VkHvModelReadContext& context, const VkHvJsonCursor& entry,
                                  VkHvElement& element, const VkHvModelElementLookup& lookup);
