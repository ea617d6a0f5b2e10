#pragma once
// The ISO 10303-21 writer: the header section, then one instance per line
// ("#12=IFCCARTESIANPOINT((0.,1.5,0.));") in model order, streamed into a
// TextOut. References to deleted instances are written as '$' and left out
// of aggregates. Internal to the library.

#include <string>

#include "dai/vk_dai_header.h"
#include "dai/vk_dai_model.h"
#include "dai/vk_dai_step_data.h"
#include "dai/vk_dai_step_text.h"
#include "dai/vk_dai_text_out.h"
#include "dai/vk_dai_value.h"

namespace VkDAI::detail {

struct StepHeaderDefaults {
  std::string name;       // FILE_NAME name when the header's is empty
  std::string timeStamp;  // FILE_NAME time_stamp when the header's is empty
};

// False when the sink failed. The instances are formatted on as many threads
// as the model's size is worth, or on those given.
bool writeStep(const Model& model, const VkHeaderSection& header, const StepHeaderDefaults& defaults,
               TextOut& out);
bool writeStep(const Model& model, const VkHeaderSection& header, const StepHeaderDefaults& defaults,
               TextOut& out, const StepDataThreads& threads);
// One stored value in its STEP form; its long texts through the forms
// given, when they are.
void appendStepValue(TextOut& out, const Model& model, const Value& value, StoredTextForms* forms = nullptr);
// The current local time as a STEP time stamp ("2024-05-01T12:30:00").
std::string currentTimeStamp();

}  // namespace VkDAI::detail
