// Reading a model from a file: a file that cannot be opened says why, a
// file over the size limit (or a device that never ends) is refused before
// it can fill the memory, running out of memory is an error of its own, and
// a file name is taken as the bytes it is.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "hv_test_support.h"
#include "kernel/vk_error.h"

namespace {

namespace fs = std::filesystem;

const std::string kSmallModel = R"({"version": 1, "units": {"length": "m"},
  "levels": [{"id": 1, "name": "Ground", "elevation": 0}]})";

std::string readError(const VkString& path, const VkHvModelReadSettings& settings = {}) {
  try {
    vkhvReadModelFile(path, settings);
  } catch (const VkError& e) {
    return e.description().toUtf8();
  }
  return "(read)";
}

class HvModelFile : public ::testing::Test {
 protected:
  void SetUp() override {
    m_folder = fs::path(::testing::TempDir()) / ("hv-model-file-" + std::to_string(getpid()));
    fs::create_directories(m_folder);
  }
  void TearDown() override { fs::remove_all(m_folder); }
  std::string write(const std::string& name, const std::string& text) const {
    const std::string path = (m_folder / name).string();
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }

  fs::path m_folder;
};

TEST_F(HvModelFile, AFileThatCannotBeOpenedSaysWhy) {
  const std::string missing = (m_folder / "missing.json").string();
  EXPECT_EQ(readError(VkString::fromUtf8(missing)),
            "Cannot open the model file " + missing + ": No such file or directory");
  const std::string underAFile = write("plain.json", kSmallModel) + "/inner.json";
  EXPECT_EQ(readError(VkString::fromUtf8(underAFile)),
            "Cannot open the model file " + underAFile + ": Not a directory");
  if (geteuid() != 0) {  // the superuser reads any file
    const std::string locked = write("locked.json", kSmallModel);
    fs::permissions(locked, fs::perms::none);
    EXPECT_EQ(readError(VkString::fromUtf8(locked)),
              "Cannot open the model file " + locked + ": Permission denied");
  }
  try {
    vkhvReadModelFile(VkString::fromUtf8(missing));
  } catch (const VkError& e) {
    EXPECT_EQ(e.code(), eFileOpenError);
  }
}

TEST_F(HvModelFile, AFileOverTheSizeLimitIsRefusedUnread) {
  const std::string path = write("large.json", kSmallModel);
  VkHvModelReadSettings settings;
  settings.maxFileBytes = 64;
  EXPECT_EQ(readError(VkString::fromUtf8(path), settings),
            path + ": the file holds " + std::to_string(kSmallModel.size()) +
                " bytes, more than the limit of 64 bytes for a model file");
  settings.maxFileBytes = kSmallModel.size();
  EXPECT_TRUE(vkhvReadModelFile(VkString::fromUtf8(path), settings));
  EXPECT_GE(VkHvModelReadSettings::kDefaultMaxFileBytes, 1ull << 30);
}

// A device or a pipe has no size to check beforehand: it is counted as it
// is read. /dev/zero, once read until the memory ran out, is refused at its
// first byte, and over the limit at the first chunk past it.
TEST_F(HvModelFile, ADeviceIsCountedAsItIsRead) {
  EXPECT_EQ(readError(L"/dev/zero"),
            "/dev/zero: not a model file: a model file is a JSON document, and this file begins with "
            "\"\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\"");
  VkHvModelReadSettings settings;
  settings.maxFileBytes = 1000;
  EXPECT_EQ(readError(L"/dev/zero", settings), "/dev/zero: the file is larger than the limit of 1000 bytes");
}

TEST_F(HvModelFile, FileNamesAreBytes) {
  const std::string name = "model-\xFF\xFE.json";  // not UTF-8
  const std::string path = write(name, kSmallModel);
  const VkHvDatabasePtr db = vkhvReadModelFile(VkString::fromFileName(path));
  ASSERT_TRUE(db);
  EXPECT_EQ(readError(VkString::fromFileName(path + "x")).rfind("Cannot open the model file", 0), 0u);
}

#if defined(__SANITIZE_ADDRESS__)
#define VK_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VK_ADDRESS_SANITIZER 1
#endif
#endif

// A model that does not fit in memory (here: a name of 64 MB under an
// address-space limit of a child process) is an error of its own, not a
// crash. The address sanitizer reserves far more address space than any
// such limit allows, so the case runs in the plain build only.
TEST_F(HvModelFile, RunningOutOfMemoryIsAnError) {
#ifdef VK_ADDRESS_SANITIZER
  GTEST_SKIP() << "an address-space limit cannot be set under the address sanitizer";
#else
  const std::string text = R"({"version": 1, "units": {"length": "m"}, "elements": [{"id": 1, "class": "wall",
      "name": ")" + std::string(64 << 20, 'x') +
                           R"("}]})";
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::ifstream statm("/proc/self/statm");
    rlim_t pages = 0;
    statm >> pages;
    const rlim_t limit = pages * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + (48u << 20);
    const rlimit space{limit, limit};
    setrlimit(RLIMIT_AS, &space);
    try {
      vkhvReadModelText(text, L"big.json");
    } catch (const VkError& e) {
      _exit(e.code() == eOutOfMemory && e.description() == L"big.json: not enough memory to read the model"
                ? 0
                : 2);
    } catch (...) {
      _exit(3);
    }
    _exit(1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status)) << "the reader died of signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: read anyway, 2: another error, 3: not a VkError";
#endif
}

}  // namespace
