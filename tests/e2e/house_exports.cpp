#include "e2e/house_exports.h"

#include <unistd.h>

#include <filesystem>
#include <map>

#include "e2e/e2e_folder.h"
#include "e2e/ifc_checkers.h"

namespace {

// The exports and checker outcomes by FileVersion, in a folder of this
// process that goes with it.
class HouseExports {
 public:
  HouseExports()
      : m_folder(std::filesystem::temp_directory_path() /
                 ("wq-e2e-" + std::to_string(::getpid()) + "-house")) {
    std::filesystem::remove_all(m_folder);
    std::filesystem::create_directories(m_folder);
  }
  ~HouseExports() { std::filesystem::remove_all(m_folder); }
  HouseExports(const HouseExports&) = delete;
  HouseExports& operator=(const HouseExports&) = delete;

  const HouseExport& exportOf(const std::string& fileVersion) {
    const auto found = m_exports.find(fileVersion);
    if (found != m_exports.end()) return found->second;
    HouseExport& written = m_exports[fileVersion];
    written.target = (m_folder / ("house-" + fileVersion)).string();
    written.path = written.target + ".ifc";
    written.result = runProgram("vkhost", {"export", samplePath("house.json"), "--option",
                                           "FileVersion=" + fileVersion, "--output", written.target});
    return written;
  }

  const CheckerOutcome& checksOf(const std::string& fileVersion) {
    const auto found = m_checks.find(fileVersion);
    if (found != m_checks.end()) return found->second;
    return m_checks[fileVersion] = runCheckers(exportOf(fileVersion).path);
  }

 private:
  std::filesystem::path m_folder;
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
