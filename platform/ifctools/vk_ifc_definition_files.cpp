#include "ifctools/vk_ifc_definition_files.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include "ifctools/vk_ifc_definition_document.h"

namespace {

// A few workers keep the consuming thread busy: building a file's
// instances costs about a fifth of parsing it.
constexpr unsigned kMaxWorkers = 4;
// How far the workers may run ahead of the consumer: each parsed file
// holds its text and its parser (whose names the document points into)
// until it has been consumed, and the consumer is the slower side anyway.
constexpr std::size_t kMaxParsedAhead = 16;

class ParsedFiles {
 public:
  ParsedFiles(const std::vector<std::string>& paths, std::size_t maxSize)
      : m_paths(paths), m_maxSize(maxSize), m_parsed(paths.size()), m_failures(paths.size()) {}

  // Parses files until every one is taken.
  void work() {
    for (;;) {
      std::size_t index = 0;
      {
        std::unique_lock lock(m_mutex);
        m_roomFreed.wait(lock,
                         [&] { return m_next >= m_paths.size() || m_next < m_consumed + kMaxParsedAhead; });
        if (m_next >= m_paths.size()) return;
        index = m_next++;
      }
      // A parse can only throw when memory runs out; the consumer rethrows
      // it where a single thread reading the files would have seen it,
      // instead of the exception ending the process on this thread.
      std::optional<VkIfcParsedDefinitionFile> parsed;
      std::exception_ptr failure;
      try {
        parsed = vkifcParseDefinitionFile(m_paths[index], m_maxSize);
      } catch (...) {
        failure = std::current_exception();
      }
      bool awaited = false;
      {
        const std::lock_guard lock(m_mutex);
        m_parsed[index] = std::move(parsed);
        m_failures[index] = failure;
        awaited = index == m_awaited;
      }
      // Only the file the consumer waits for wakes it: a file is a tenth of
      // a millisecond's work, and a wake-up for each would cost about as much.
      if (awaited) m_parsedReady.notify_one();
    }
  }

  // Waits for the file to be parsed and takes it over; a parse that threw
  // throws here.
  VkIfcParsedDefinitionFile take(std::size_t index) {
    std::unique_lock lock(m_mutex);
    m_awaited = index;
    m_parsedReady.wait(lock, [&] { return m_parsed[index].has_value() || m_failures[index]; });
    m_awaited = kNoneAwaited;
    if (m_failures[index]) std::rethrow_exception(m_failures[index]);
    VkIfcParsedDefinitionFile parsed = std::move(*m_parsed[index]);
    m_parsed[index].reset();
    m_consumed = index + 1;
    lock.unlock();
    m_roomFreed.notify_one();
    return parsed;
  }

  // Leaves the files not yet taken unparsed.
  void stop() {
    {
      const std::lock_guard lock(m_mutex);
      m_next = m_paths.size();
    }
    m_roomFreed.notify_all();
  }

 private:
  static constexpr std::size_t kNoneAwaited = static_cast<std::size_t>(-1);

  const std::vector<std::string>& m_paths;
  const std::size_t m_maxSize;
  std::mutex m_mutex;
  // The consumer waits for its next file, the workers for room ahead of it.
  std::condition_variable m_parsedReady;
  std::condition_variable m_roomFreed;
  std::vector<std::optional<VkIfcParsedDefinitionFile>> m_parsed;
  std::vector<std::exception_ptr> m_failures;
  std::size_t m_next = 0;
  std::size_t m_consumed = 0;
  std::size_t m_awaited = kNoneAwaited;
};

}  // namespace

void vkifcParseDefinitionFiles(const std::vector<std::string>& paths, std::size_t maxSize,
                               const VkIfcParsedDefinitionConsumer& consume) {
  if (paths.empty()) return;
  VkIfcDefinitionDocument::initializeParser();
  ParsedFiles files(paths, maxSize);
  const unsigned available = std::max(1u, std::thread::hardware_concurrency());
  const auto workerCount =
      static_cast<unsigned>(std::min<std::size_t>(std::min(available, kMaxWorkers), paths.size()));
  // However this is left (a worker that cannot be started, a consumer that
  // throws), the workers stop and are joined, so that none of them outlives
  // the files it parses into.
  struct Workers {
    ParsedFiles& files;
    std::vector<std::thread> threads;
    ~Workers() {
      files.stop();
      for (std::thread& thread : threads) thread.join();
    }
  } workers{files, {}};
  workers.threads.reserve(workerCount);
  for (unsigned i = 0; i < workerCount; ++i) workers.threads.emplace_back([&files] { files.work(); });
  for (std::size_t i = 0; i < paths.size(); ++i) consume(i, files.take(i));
}
