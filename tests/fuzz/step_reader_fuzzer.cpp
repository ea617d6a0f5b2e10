// Feeds arbitrary bytes to the STEP reader. A successful read is written out
// and read again, which must succeed as well: whatever the reader accepts,
// the writer must turn into a file the reader takes.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "dai/vk_dai_step_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  VkIfcFilePtr file;
  VkDAI::StepReadReport report;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (VkDAI::readStepText(text, file, report) != eOk) {
    if (file || report.errorLine == 0) std::abort();  // errors name their line and leave no file
    return 0;
  }
  auto stream = VkMemoryStreamBuf::createObject();
  if (file->writeFile(VkStreamBufPtr(stream.get())) != eOk) std::abort();
  VkIfcFilePtr again;
  if (VkDAI::readStepText(stream->data(), again, report) != eOk) std::abort();
  return 0;
}
