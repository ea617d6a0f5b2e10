#include "e2e/house_exports.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>

#include <nlohmann/json.hpp>

#include "e2e/e2e_folder.h"
#include "e2e/ifc_checkers.h"

namespace {

// The folder that every test process of one CTest run shares
// (VK_TEST_SHARED_DIR, emptied by CTest before the first test), or else
// this process's own, which goes with it.
class SharedFolder {
 public:
  SharedFolder() {
    const char* shared = std::getenv("VK_TEST_SHARED_DIR");
    m_owned = !shared || !*shared;
    m_path =
        m_owned ? std::filesystem::temp_directory_path() / ("wq-e2e-" + std::to_string(::getpid()) + "-house")
                : std::filesystem::path(shared);
    if (m_owned) std::filesystem::remove_all(m_path);
    std::filesystem::create_directories(m_path);
  }
  ~SharedFolder() {
    if (m_owned) std::filesystem::remove_all(m_path);
  }
  SharedFolder(const SharedFolder&) = delete;
  SharedFolder& operator=(const SharedFolder&) = delete;

  std::string operator/(const std::string& name) const { return (m_path / name).string(); }

 private:
  std::filesystem::path m_path;
  bool m_owned = true;
};

// Holds the lock file's lock while it lives: the process that takes it first
// makes the record, the others wait and read it. The lock goes with the
// process, so a test that dies while making a record leaves it to the next.
class FileLock {
 public:
  explicit FileLock(const std::string& path)
      : m_fd(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644)) {
    if (m_fd >= 0) ::flock(m_fd, LOCK_EX);
  }
  ~FileLock() {
    if (m_fd >= 0) ::close(m_fd);
  }
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

 private:
  int m_fd;
};

std::optional<nlohmann::json> readRecord(const std::string& path) {
  if (!std::filesystem::exists(path)) return std::nullopt;
  nlohmann::json record = nlohmann::json::parse(readFile(path), nullptr, false);
  if (record.is_discarded()) return std::nullopt;
  return record;
}

// Written whole or not at all: a reader never sees half a record. A byte
// that is not UTF-8 (in what a failing program printed) is kept as U+FFFD
// instead of ending the test with an exception.
void writeRecord(const std::string& path, const nlohmann::json& record) {
  const std::string partial = path + ".partial";
  std::ofstream(partial) << record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  std::filesystem::rename(partial, path);
}

// The record at path, made by make() under the lock when no process of the
// run has made it yet.
template <typename Make>
nlohmann::json sharedRecord(const std::string& path, Make make) {
  const FileLock lock(path + ".lock");
  if (std::optional<nlohmann::json> record = readRecord(path)) return *record;
  nlohmann::json record = make();
  writeRecord(path, record);
  return record;
}

// The exports and checker outcomes by FileVersion: made once per CTest run,
// read once per process.
class HouseExports {
 public:
  const HouseExport& exportOf(const std::string& fileVersion) {
    const auto found = m_exports.find(fileVersion);
    if (found != m_exports.end()) return found->second;
    HouseExport written;
    written.target = m_folder / ("house-" + fileVersion);
    written.path = written.target + ".ifc";
    const nlohmann::json record = sharedRecord(written.target + ".export.json", [&] {
      const ProcessResult r =
          runProgram("vkhost", {"export", samplePath("house.json"), "--option", "FileVersion=" + fileVersion,
                                "--output", written.target});
      return nlohmann::json{{"exitCode", r.exitCode}, {"out", r.out}, {"err", r.err}};
    });
    written.result.exitCode = record["exitCode"];
    written.result.out = record["out"];
    written.result.err = record["err"];
    return m_exports[fileVersion] = written;
  }

  const CheckerOutcome& checksOf(const std::string& fileVersion) {
    const auto found = m_checks.find(fileVersion);
    if (found != m_checks.end()) return found->second;
    const HouseExport& written = exportOf(fileVersion);
    const nlohmann::json record = sharedRecord(written.target + ".checkers.json", [&] {
      const CheckerOutcome outcome = runCheckers(written.path);
      return nlohmann::json{{"findings", outcome.findings}, {"cannotRun", outcome.cannotRun}};
    });
    CheckerOutcome outcome;
    outcome.findings = record["findings"].get<std::vector<std::string>>();
    outcome.cannotRun = record["cannotRun"];
    return m_checks[fileVersion] = outcome;
  }

 private:
  SharedFolder m_folder;
  std::map<std::string, HouseExport> m_exports;
  std::map<std::string, CheckerOutcome> m_checks;
};

HouseExports& houseExports() {
  static HouseExports exports;
  return exports;
}

}  // namespace

const HouseExport& houseExport(const std::string& fileVersion) {
  const HouseExport& written = houseExports().exportOf(fileVersion);
  EXPECT_EQ(written.result.exitCode, 0) << "the house in FileVersion " << fileVersion << "\n"
                                        << written.result.out << written.result.err;
  return written;
}

void expectHouseCheckersFindNothing(const std::string& fileVersion) {
  expectCheckersFoundNothing(houseExports().checksOf(fileVersion));
}
