// .ifczip: a zip archive with one entry, the model as STEP text, named after
// the archive ("model.ifczip" holds "model.ifc").

#include <zip.h>

#include <cstring>

#include "dai/vk_dai_atomic_file.h"
#include "dai/vk_dai_file_writers.h"

namespace VkDAI::detail {

namespace {

std::string entryName(const std::string& archivePath) {
  std::string name = baseName(archivePath);
  const std::size_t dot = name.find_last_of('.');
  if (dot != std::string::npos && dot > 0) name.resize(dot);
  return name + ".ifc";
}

std::string zipMessage(zip_t* archive) {
  const char* message = archive ? zip_strerror(archive) : nullptr;
  return message ? message : "zip archive error";
}

}  // namespace

VkResult writeZipFile(const WriteRequest& request, std::string& error) {
  // The STEP text goes to a second temporary file next to the archive, so a
  // large model is never held in memory; it is removed in every case.
  AtomicFile archiveFile, stepFile;
  if (!archiveFile.open(request.path, error) || !stepFile.open(request.path + ".ifc", error))
    return eFileOpenError;
  std::FILE* stream = stepFile.stream();
  TextOut out(
      [stream](const char* data, std::size_t size) { return std::fwrite(data, 1, size, stream) == size; });
  StepHeaderDefaults defaults = request.defaults;
  if (!defaults.name.empty()) defaults.name = entryName(request.path);
  if (!writeStep(request.model, request.header, defaults, out) || !stepFile.closeStream()) {
    error = std::strerror(errno);
    return eFileWriteError;
  }
  archiveFile.closeStream();
  int zipError = 0;
  zip_t* archive = zip_open(archiveFile.tempPath().c_str(), ZIP_CREATE | ZIP_TRUNCATE, &zipError);
  if (!archive) {
    zip_error_t e;
    zip_error_init_with_code(&e, zipError);
    error = zip_error_strerror(&e);
    zip_error_fini(&e);
    return eFileWriteError;
  }
  zip_source_t* source = zip_source_file(archive, stepFile.tempPath().c_str(), 0, -1);
  if (!source || zip_file_add(archive, entryName(request.path).c_str(), source, ZIP_FL_ENC_UTF_8) < 0) {
    error = zipMessage(archive);
    if (source) zip_source_free(source);
    zip_discard(archive);
    return eFileWriteError;
  }
  if (zip_close(archive) != 0) {
    error = zipMessage(archive);
    zip_discard(archive);
    return eFileWriteError;
  }
  return archiveFile.commit(error) ? eOk : eFileWriteError;
}

}  // namespace VkDAI::detail
