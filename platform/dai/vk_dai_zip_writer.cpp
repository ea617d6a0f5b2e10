// .ifczip: a zip archive with one entry, the model as STEP text, named after
// the archive ("model.ifczip" holds "model.ifc").

#include <zip.h>

#include "dai/vk_dai_atomic_file.h"
#include "dai/vk_dai_file_writers.h"
#include "kernel/vk_string.h"

namespace VkDAI::detail {

namespace {

// The entry's name is a text (UTF-8, as the archive says): a raw byte of the
// archive's file name shows as U+FFFD there.
std::string entryName(const std::string& archivePath) {
  std::string name = VkString::fromUtf8(baseName(archivePath)).toUtf8();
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
  // large model is never held in memory as text; it is removed in every
  // case. The archive is built in memory (compressed, a small part of the
  // text) and written to its own temporary file, so that no file of the zip
  // library's making is left if the process is stopped.
  AtomicFile archiveFile, stepFile;
  if (!archiveFile.open(request.path, error) || !stepFile.open(request.path + ".ifc", error))
    return eFileOpenError;
  TextOut out([&stepFile](const char* data, std::size_t size) { return stepFile.write(data, size); });
  StepHeaderDefaults defaults = request.defaults;
  if (!defaults.name.empty()) defaults.name = entryName(request.path);
  if (!writeStep(request.model, request.header, defaults, out) || !stepFile.flush(error)) {
    if (error.empty()) error = stepFile.writeError();
    return eFileWriteError;
  }
  zip_error_t zipError;
  zip_error_init(&zipError);
  zip_source_t* memory = zip_source_buffer_create(nullptr, 0, 0, &zipError);
  zip_t* archive = memory ? zip_open_from_source(memory, ZIP_TRUNCATE, &zipError) : nullptr;
  if (!archive) {
    error = zip_error_strerror(&zipError);
    zip_error_fini(&zipError);
    if (memory) zip_source_free(memory);
    return eFileWriteError;
  }
  zip_error_fini(&zipError);
  zip_source_keep(memory);  // kept past the archive, to be read once it is closed
  const auto failed = [&](std::string reason) {
    error = std::move(reason);
    zip_source_free(memory);
    return eFileWriteError;
  };
  zip_source_t* source = zip_source_file(archive, stepFile.tempPath().c_str(), 0, -1);
  if (!source || zip_file_add(archive, entryName(request.path).c_str(), source, ZIP_FL_ENC_UTF_8) < 0) {
    const std::string reason = zipMessage(archive);
    if (source) zip_source_free(source);
    zip_discard(archive);
    return failed(reason);
  }
  if (zip_close(archive) != 0) {
    const std::string reason = zipMessage(archive);
    zip_discard(archive);
    return failed(reason);
  }
  if (zip_source_open(memory) < 0) return failed(zip_error_strerror(zip_source_error(memory)));
  char buffer[1 << 16];
  zip_int64_t got;
  while ((got = zip_source_read(memory, buffer, sizeof buffer)) > 0) {
    if (!archiveFile.write(buffer, static_cast<std::size_t>(got))) break;
  }
  zip_source_close(memory);
  zip_source_free(memory);
  if (got < 0) {
    error = "reading the archive back failed";
    return eFileWriteError;
  }
  return archiveFile.commit(error) ? eOk : eFileWriteError;
}

}  // namespace VkDAI::detail
