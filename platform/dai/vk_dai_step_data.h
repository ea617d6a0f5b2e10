#pragma once
// The DATA section's instances, one a line in number order. A large model's
// lines are formatted on a few threads at once, each taking the next block
// of instance numbers into buffers of its own, and the blocks' buffers are
// handed to the sink in number order, on the calling thread alone: the text
// is the same, byte for byte, as one thread makes, and the sink never sees
// another thread. The model is only read meanwhile; nothing the lines are made from
// is built on first use or counted. No thread outlives the call, also when
// the sink fails or memory runs out (that is thrown on the calling thread).
// Internal to the library.

#include <cstdint>

#include "dai/vk_dai_model.h"
#include "dai/vk_dai_text_out.h"

namespace VkDAI::detail {

struct StepDataThreads {
  unsigned workers = 0;              // formatting threads; 0: all on the calling thread
  std::uint32_t blockInstances = 1;  // instance numbers per block a thread formats at once
};

// The threads a model of this many instance numbers is worth: none for a
// model small enough that starting them costs more than they save.
StepDataThreads stepDataThreadsFor(std::uint32_t instanceNumbers);

// False when the sink failed (the rest is then left out).
bool appendStepData(TextOut& out, const Model& model, const StepDataThreads& threads);

}  // namespace VkDAI::detail
