#include "dai/vk_dai_atomic_file.h"
#include "dai/vk_dai_file_writers.h"

namespace VkDAI::detail {

VkResult writeStepFile(const WriteRequest& request, std::string& error) {
  AtomicFile file;
  if (!file.open(request.path, error)) return eFileOpenError;
  TextOut out([&file](const char* data, std::size_t size) { return file.write(data, size); });
  if (!writeStep(request.model, request.header, request.defaults, out)) {
    error = file.writeError();
    return eFileWriteError;
  }
  return file.commit(error) ? eOk : eFileWriteError;
}

}  // namespace VkDAI::detail
