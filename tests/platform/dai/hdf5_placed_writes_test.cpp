// The .h5 writer's heap blocks put at their places by a thread of their
// own: every block lands where it was sent, in the order sent, and a write
// the system refuses is kept with its reason while the rest is dropped.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "dai/vk_dai_atomic_file.h"
#include "dai/vk_dai_hdf5_placed_writes.h"
#include "dai_test_support.h"

namespace VkDAI::detail {
namespace {

ByteBlock block(std::size_t size, char fill) {
  ByteBlock bytes;
  bytes.resize(size);
  std::memset(bytes.data(), fill, size);
  return bytes;
}

// Blocks at places apart and out of order, one over the tail of another
// (the later wins), while another thread (the library) writes places of
// its own beyond them in the same file: the file has them all.
TEST(PlacedWrites, EveryBlockLandsAtItsPlace) {
  const std::string dir = test::tempFolder("placed_writes");
  for (const bool onAThread : {false, true}) {
    AtomicFile file;
    std::string error;
    ASSERT_TRUE(file.open(dir + "/blocks.bin", error)) << error;
    std::string expected((3 << 20) + 63 * 4096 + 1, '\0');  // ends with the last 'L'
    const auto expect = [&](std::size_t at, std::size_t size, char fill) {
      expected.replace(at, size, std::string(size, fill));
    };
    {
      PlacedWrites writes(file, onAThread);
      std::thread library([&] {
        for (std::size_t k = 0; k < 64; ++k)
          EXPECT_TRUE(file.writeAt("L", 1, static_cast<off_t>((3 << 20) + k * 4096)));
      });
      ASSERT_TRUE(writes.write(2 << 20, block(1 << 20, 'c')));
      ASSERT_TRUE(writes.write(4096 + 1, block(70000, 'a')));
      ASSERT_TRUE(writes.write(4096 + 60000, block(20000, 'b')));
      for (int k = 0; k < 40; ++k) ASSERT_TRUE(writes.write((1 << 20) + k * 1000 + 1, block(999, 'd')));
      library.join();
      ASSERT_TRUE(writes.finish());
    }
    expect(2 << 20, 1 << 20, 'c');
    expect(4096 + 1, 70000, 'a');
    expect(4096 + 60000, 20000, 'b');
    for (int k = 0; k < 40; ++k) expect((1 << 20) + k * 1000 + 1, 999, 'd');
    for (std::size_t k = 0; k < 64; ++k) expected[(3 << 20) + k * 4096] = 'L';
    ASSERT_TRUE(file.commit(error)) << error;
    const std::string got = test::readFileText(dir + "/blocks.bin");
    const auto differ = std::mismatch(got.begin(), got.end(), expected.begin(), expected.end());
    EXPECT_TRUE(got.size() == expected.size() && differ.first == got.end())
        << (onAThread ? "on a thread" : "in place") << ": " << got.size() << " bytes, first wrong at "
        << (differ.first - got.begin());
  }
  std::filesystem::remove_all(dir);
}

// The file size limit refuses a block beyond it: finish() and later
// writes say so, the file keeps the system's reason, the commit fails and
// leaves nothing. Run in a child so the limit stays there.
TEST(PlacedWrites, ARefusedBlockIsKeptWithItsReason) {
  const std::string dir = test::tempFolder("placed_writes_refused");
  for (const bool onAThread : {false, true}) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      signal(SIGXFSZ, SIG_IGN);
      constexpr rlim_t kLimit = 1 << 20;
      const rlimit limit{kLimit, kLimit};
      setrlimit(RLIMIT_FSIZE, &limit);
      AtomicFile file;
      std::string error;
      if (!file.open(dir + "/refused.bin", error)) _exit(2);
      PlacedWrites writes(file, onAThread);
      writes.write(0, block(1000, 'a'));
      writes.write(2 << 20, block(1000, 'b'));  // beyond the limit
      writes.finish();
      const bool refused = file.failed() && file.writeError() == std::strerror(EFBIG);
      const bool laterRefused = !writes.write(0, block(10, 'c')) && !writes.finish();
      const bool notCommitted = !file.commit(error) && error == std::strerror(EFBIG);
      _exit(refused && laterRefused && notCommitted ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << (onAThread ? "on a thread" : "in place");
    EXPECT_TRUE(test::folderContents(dir).empty());
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace VkDAI::detail
