// vkhost exports that meet a fault while they write: a full disk gives
// the result "not written" (2) with the system's reason in every format,
// never a crash, and leaves the previous file untouched and no file of its
// own; an export interrupted or terminated while it writes dies of the
// signal and leaves neither its temporary file nor a target.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "e2e/e2e_folder.h"

namespace {

namespace fs = std::filesystem;

const std::string kHost = std::string(VK_BIN_DIR) + "/vkhost";

// Runs a shell script with arguments ($1, $2, ...); the exit status.
int runShell(const std::string& script, const std::vector<std::string>& args, bool inOwnMountSpace) {
  std::vector<const char*> argv;
  if (inOwnMountSpace) {
    for (const char* a : {"unshare", "-Urm"}) argv.push_back(a);
  }
  for (const char* a : {"/bin/sh", "-c", script.c_str(), "sh"}) argv.push_back(a);
  for (const std::string& a : args) argv.push_back(a.c_str());
  argv.push_back(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    execvp(argv[0], const_cast<char* const*>(argv.data()));
    _exit(127);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// A small file system that fills up after a few kilobytes, where the system
// lets a user namespace mount one; else the process's file size limit,
// which fails writes the same way, with another reason.
bool canMountTmpfs() {
  static const bool can =
      runShell("mount -t tmpfs -o size=16k wq-probe \"$1\"", {fs::temp_directory_path().string()}, true) == 0;
  return can;
}

struct Format {
  const char* fileType;
  const char* extension;
};

TEST(WriteFaultsE2e, AFullDiskIsReportedWithItsReasonInEveryFormat) {
  const bool tmpfs = canMountTmpfs();
  const std::string reason = std::strerror(tmpfs ? ENOSPC : EFBIG);
  // Inside the mount space the tmpfs is seen by the script alone: it writes
  // what it finds there to files beside it.
  const std::string script = R"(
    host=$1 model=$2 type=$3 dir=$4 target=$4/house.$5 report=$6
    if [ "$7" = tmpfs ]; then mount -t tmpfs -o size=16k wq-full "$dir" || exit 90; fi
    printf old > "$target"
    (
      if [ "$7" != tmpfs ]; then trap '' XFSZ; ulimit -f 8; fi
      exec "$host" export "$model" --option FileVersion=9 --option FileType="$type" --output "$dir/house"
    ) > "$report.out" 2>&1
    echo $? > "$report.rc"
    ls -A "$dir" > "$report.ls"
    cat "$target" > "$report.kept"
  )";
  const E2eFolder folder;
  for (const Format f : {Format{"1", "ifc"}, {"2", "ifcxml"}, {"3", "ifczip"}, {"4", "h5"}}) {
    const std::string dir = folder / (std::string("full-") + f.extension);
    const std::string report = folder / f.extension;
    fs::create_directories(dir);
    ASSERT_EQ(runShell(script,
                       {kHost, samplePath("house.json"), f.fileType, dir, f.extension, report,
                        tmpfs ? "tmpfs" : "limit"},
                       tmpfs),
              0)
        << f.extension;
    const std::string out = readFile(report + ".out");
    EXPECT_EQ(readFile(report + ".rc"), "2\n") << f.extension << ": " << out;
    EXPECT_NE(out.find("Cannot write " + dir + "/house." + f.extension + ": " + reason), std::string::npos)
        << f.extension << ": " << out;
    EXPECT_EQ(readFile(report + ".ls"), std::string("house.") + f.extension + "\n") << f.extension;
    EXPECT_EQ(readFile(report + ".kept"), "old") << f.extension;
  }
}

// A model whose export writes for a good part of a second: walls in a row.
std::string manyWalls(int count) {
  std::string text = R"({"version": 1, "units": {"length": "m"},
    "levels": [{"id": 1, "name": "L0", "elevation": 0}], "elements": [)";
  for (int i = 0; i < count; ++i) {
    text += (i ? ",\n" : "") + std::string(R"({"id": )") + std::to_string(1000 + i) +
            R"(, "class": "wall", "level": 1, "geometry": [{"kind": "extrusion", "origin": [)" +
            std::to_string(i % 100 * 5) + ", " + std::to_string(i / 100 * 5) +
            R"(, 0], "loops": [[[0, 0], [4, 0], [4, 0.2], [0, 0.2], [0, 0]]], "depth": 3}]})";
  }
  return text + "]}";
}

// Runs the export, stops it as soon as its temporary file appears, sends
// the signal and lets it go on: the status it ends with, and whether the
// temporary file was there while it stood still.
struct Interrupted {
  int status = 0;
  bool caughtWriting = false;
};

Interrupted interruptWhileWriting(const std::string& model, const std::string& dir, int signal) {
  Interrupted result;
  const int watch = inotify_init1(IN_CLOEXEC);
  inotify_add_watch(watch, dir.c_str(), IN_CREATE);
  const std::string log = dir + "/../export.log";
  const pid_t child = fork();
  if (child == 0) {
    const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(out, 1);
    dup2(out, 2);
    execl(kHost.c_str(), "vkhost", "export", model.c_str(), "--option", "FileVersion=9", "--option",
          "FileType=2", "--output", (dir + "/big").c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  alignas(inotify_event) char events[4096];
  std::string temporary;
  while (temporary.empty()) {
    const ssize_t got = read(watch, events, sizeof events);
    if (got <= 0) break;
    for (char* at = events; at < events + got;) {
      const auto* event = reinterpret_cast<const inotify_event*>(at);
      const std::string name = event->len ? event->name : "";
      if (name.rfind("big.ifcxml.", 0) == 0) temporary = dir + "/" + name;
      at += sizeof(inotify_event) + event->len;
    }
  }
  kill(child, SIGSTOP);
  result.caughtWriting = !temporary.empty() && fs::exists(temporary);
  kill(child, signal);
  kill(child, SIGCONT);
  waitpid(child, &result.status, 0);
  close(watch);
  return result;
}

// One signal per test: each stops an export of its own, and they run in parallel.
class StoppedWhileWriting : public ::testing::TestWithParam<int> {};

TEST_P(StoppedWhileWriting, TheExportLeavesNoTemporaryFile) {
  const int signal = GetParam();
  const E2eFolder folder;
  const std::string model = folder / "walls.json";
  std::ofstream(model) << manyWalls(8000);
  const std::string dir = folder / (std::string("out-") + std::to_string(signal));
  fs::create_directories(dir);
  const Interrupted r = interruptWhileWriting(model, dir, signal);
  ASSERT_TRUE(r.caughtWriting) << strsignal(signal) << ": the export was not caught while it wrote\n"
                               << readFile(folder / "export.log");
  EXPECT_TRUE(WIFSIGNALED(r.status) && WTERMSIG(r.status) == signal)
      << strsignal(signal) << ": status " << r.status;
  EXPECT_TRUE(fs::is_empty(dir)) << strsignal(signal) << ": files were left";
}

INSTANTIATE_TEST_SUITE_P(Signals, StoppedWhileWriting, ::testing::Values(SIGINT, SIGTERM),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return std::string(info.param == SIGINT ? "Interrupt" : "Terminate");
                         });

}  // namespace
