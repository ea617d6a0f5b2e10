// What a write does to the files around it: a replaced file keeps its mode
// and a new one follows the umask, a file name's raw bytes reach the disk
// unchanged, and the temporary file of a write goes when the process is
// interrupted or terminated, unless the process ignores the signal or has a
// handler of its own. Signals are raised in a child process, which dies of
// them.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "dai/vk_dai_atomic_file.h"
#include "platform/dai/dai_test_support.h"

namespace VkDAI {
namespace {

namespace fs = std::filesystem;
using detail::AtomicFile;

const char* const kFormats[] = {"model.ifc", "model.ifcxml", "model.ifczip", "model.h5"};

class FileReplacement : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = test::tempFolder("replacement");
    file = test::newFile(kIfc4);
    test::buildBuilding(*file);
  }
  void TearDown() override { fs::remove_all(dir); }
  std::string path(const std::string& name) const { return dir + "/" + name; }
  // Nothing but the named files in the folder: no temporary file was left.
  std::vector<std::string> folderContents() const { return test::folderContents(dir); }
  static mode_t modeOf(const std::string& path) {
    struct stat info {};
    stat(path.c_str(), &info);
    return info.st_mode & 07777;
  }

  std::string dir;
  VkIfcFilePtr file;
};

TEST_F(FileReplacement, AReplacedFileKeepsItsModeAndANewOneFollowsTheUmask) {
  for (const char* name : kFormats) {
    const std::string target = path(name);
    const mode_t before = umask(027);
    ASSERT_EQ(file->writeFile(VkString::fromUtf8(target)), eOk) << file->lastError().toUtf8();
    EXPECT_EQ(modeOf(target), 0640u) << name << ": a new file";
    umask(022);
    chmod(target.c_str(), 0600);
    ASSERT_EQ(file->writeFile(VkString::fromUtf8(target)), eOk) << name;
    EXPECT_EQ(modeOf(target), 0600u) << name << ": a replaced private file";
    chmod(target.c_str(), 0664);
    ASSERT_EQ(file->writeFile(VkString::fromUtf8(target)), eOk) << name;
    EXPECT_EQ(modeOf(target), 0664u) << name << ": a replaced shared file";
    umask(before);
  }
}

TEST_F(FileReplacement, RawBytesOfAFileNameReachTheDiskUnchanged) {
  for (const char* name : kFormats) {
    const std::string raw = std::string("caf\xE9-\xFF-") + name;  // Latin-1 bytes, not UTF-8
    ASSERT_EQ(file->writeFile(VkString::fromFileName(path(raw))), eOk) << file->lastError().toUtf8();
    EXPECT_TRUE(fs::exists(path(raw))) << name;
    fs::remove(path(raw));
  }
  EXPECT_TRUE(folderContents().empty());
}

// The child opens a write, writes a part, then the signal comes.
int childDiesOfSignal(const std::string& target, int signal, void (*prepare)()) {
  const pid_t child = fork();
  if (child == 0) {
    prepare();
    AtomicFile out;
    std::string error;
    if (!out.open(target, error) || !out.write("partial", 7)) _exit(10);
    raise(signal);
    // Still alive: the signal was ignored or handled.
    _exit(out.commit(error) ? 0 : 11);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFSIGNALED(status) ? WTERMSIG(status) : -WEXITSTATUS(status);
}

void nothing() {}
void ignoreSignals() {
  for (int s : {SIGINT, SIGTERM, SIGHUP}) signal(s, SIG_IGN);
}
volatile sig_atomic_t g_handled = 0;
void ownHandlers() {
  for (int s : {SIGINT, SIGTERM, SIGHUP}) signal(s, [](int) { g_handled = 1; });
}

TEST_F(FileReplacement, AnInterruptedOrTerminatedWriteLeavesNoTemporaryFile) {
  for (int s : {SIGINT, SIGTERM, SIGHUP}) {
    const std::string target = path("model.ifc");
    EXPECT_EQ(childDiesOfSignal(target, s, nothing), s) << strsignal(s);
    EXPECT_TRUE(folderContents().empty()) << strsignal(s) << " left " << folderContents().size() << " files";
  }
}

TEST_F(FileReplacement, ASignalTheProcessIgnoresOrHandlesLetsTheWriteFinish) {
  for (void (*prepare)() : {ignoreSignals, ownHandlers}) {
    for (int s : {SIGINT, SIGTERM}) {
      const std::string target = path("model.ifc");
      EXPECT_EQ(childDiesOfSignal(target, s, prepare), 0) << strsignal(s);
      EXPECT_EQ(test::readFileText(target), "partial") << strsignal(s);
      fs::remove(target);
    }
  }
}

}  // namespace
}  // namespace VkDAI
