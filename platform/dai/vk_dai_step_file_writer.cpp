#include <cstring>

#include "dai/vk_dai_atomic_file.h"
#include "dai/vk_dai_file_writers.h"

namespace VkDAI::detail {

VkResult writeStepFile(const WriteRequest& request, std::string& error) {
  AtomicFile file;
  if (!file.open(request.path, error)) return eFileOpenError;
  std::FILE* stream = file.stream();
  TextOut out(
      [stream](const char* data, std::size_t size) { return std::fwrite(data, 1, size, stream) == size; });
  if (!writeStep(request.model, request.header, request.defaults, out)) {
    error = std::strerror(errno);
    return eFileWriteError;
  }
  return file.commit(error) ? eOk : eFileWriteError;
}

}  // namespace VkDAI::detail
