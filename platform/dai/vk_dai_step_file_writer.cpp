/*
 * Formats a model as STEP text and writes it piece by piece: TextOut passes its pieces to
 * WriteBehind, which feeds the AtomicFile, and commit() is reached only when all of that
 * succeeded.
 */
#include "dai/vk_dai_atomic_file.h"
#include "dai/vk_dai_file_writers.h"
#include "dai/vk_dai_write_behind.h"

namespace VkDAI::detail {

VkResult writeStepFile(const WriteRequest& request, std::string& error) {
  AtomicFile file;
  if (!file.open(request.path, error)) return eFileOpenError;
  bool written;
  {
    // The text is formatted here while the file takes the pieces before.
    WriteBehind behind(file, TextOut::kChunk);
    TextOut out(
        [&behind](std::unique_ptr<char[]>& piece, std::size_t size) { return behind.push(piece, size); });
    written = writeStep(request.model, request.header, request.defaults, out) && behind.finish();
  }
  // The block has ended, so behind is gone before the file is asked for its error or committed.
  if (!written) {
    error = file.writeError();
    return eFileWriteError;
  }
  return file.commit(error) ? eOk : eFileWriteError;
}

}  // namespace VkDAI::detail
