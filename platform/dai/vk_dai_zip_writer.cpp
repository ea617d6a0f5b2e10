// .ifczip: a zip archive with one entry, the model as STEP text, named after
// the archive ("model.ifczip" holds "model.ifc").

#include <zip.h>

#include <algorithm>
#include <ctime>
#include <thread>

#include "dai/vk_dai_atomic_file.h"
#include "dai/vk_dai_deflate_pipe.h"
#include "dai/vk_dai_file_writers.h"
#include "kernel/vk_string.h"

namespace VkDAI::detail {

namespace {

// Deflate at the level of gzip's default: the library's own default packs
// like gzip -9, about four times slower for a few per cent fewer bytes.
constexpr int kCompressionLevel = 6;
// Deflate is the archive's cost, several times the text's: it runs on up to
// this many threads beside the one writing the text.
constexpr unsigned kMostDeflateThreads = 8;

unsigned deflateThreads() {
  return std::clamp(std::thread::hardware_concurrency(), 1u, kMostDeflateThreads);
}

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

// The STEP text is written by a thread of its own and deflated on others
// while the archive takes what is compressed so far: they overlap, and the
// text is never held whole nor put on the disk uncompressed.
class StepTextThread {
 public:
  StepTextThread(const WriteRequest& request, const StepHeaderDefaults& defaults)
      : m_pipe(kCompressionLevel, deflateThreads()),
        m_thread([this, &request, defaults] { run(request, defaults); }) {}
  StepTextThread(const StepTextThread&) = delete;
  StepTextThread& operator=(const StepTextThread&) = delete;
  // A writer the archive stopped reading is released before it is joined.
  ~StepTextThread() {
    m_pipe.cancel();
    m_thread.join();
  }

  DeflatePipe& pipe() { return m_pipe; }
  bool ended = false;  // the archive read the whole stream

 private:
  void run(const WriteRequest& request, const StepHeaderDefaults& defaults) {
    bool written = false;
    try {
      TextOut out([this](const char* data, std::size_t size) { return m_pipe.push(data, size); });
      written = writeStep(request.model, request.header, defaults, out);
    } catch (...) {
      // Memory ran out: the archive's read fails and the export reports it.
    }
    m_pipe.close(!written);
  }

  DeflatePipe m_pipe;
  std::thread m_thread;
};

// The entry's data as the archive reads it: the text deflated already, of a
// size and a CRC known only at its end, modified now.
zip_int64_t readPipe(void* userdata, void* data, zip_uint64_t length, zip_source_cmd_t command) {
  auto& text = *static_cast<StepTextThread*>(userdata);
  switch (command) {
    case ZIP_SOURCE_OPEN:
    case ZIP_SOURCE_CLOSE:
    case ZIP_SOURCE_FREE:
      return 0;
    case ZIP_SOURCE_READ: {
      const long long got = text.pipe().read(static_cast<char*>(data), static_cast<std::size_t>(length));
      if (got == 0) text.ended = true;
      return got;
    }
    case ZIP_SOURCE_STAT: {
      auto* stat = static_cast<zip_stat_t*>(data);
      zip_stat_init(stat);
      stat->mtime = std::time(nullptr);
      stat->comp_method = ZIP_CM_DEFLATE;
      stat->valid |= ZIP_STAT_MTIME | ZIP_STAT_COMP_METHOD;
      if (text.ended) {
        stat->size = text.pipe().textSize();
        stat->crc = text.pipe().textCrc();
        stat->valid |= ZIP_STAT_SIZE | ZIP_STAT_CRC;
      }
      return sizeof(*stat);
    }
    case ZIP_SOURCE_ERROR: {
      auto* codes = static_cast<int*>(data);
      codes[0] = ZIP_ER_READ;
      codes[1] = 0;
      return 2 * sizeof(int);
    }
    case ZIP_SOURCE_SUPPORTS:
      return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE,
                                            ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
    default:
      return -1;
  }
}

}  // namespace

VkResult writeZipFile(const WriteRequest& request, std::string& error) {
  // The archive is built in memory (compressed, a small part of the text)
  // and written to its own temporary file, so that no file of the zip
  // library's making is left if the process is stopped.
  AtomicFile archiveFile;
  if (!archiveFile.open(request.path, error)) return eFileOpenError;
  StepHeaderDefaults defaults = request.defaults;
  if (!defaults.name.empty()) defaults.name = entryName(request.path);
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
  {
    StepTextThread text(request, defaults);
    // The source says its data is deflated already: the archive stores it
    // as it comes.
    zip_source_t* source = zip_source_function(archive, readPipe, &text);
    const zip_int64_t index =
        source ? zip_file_add(archive, entryName(request.path).c_str(), source, ZIP_FL_ENC_UTF_8) : -1;
    if (index < 0) {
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
