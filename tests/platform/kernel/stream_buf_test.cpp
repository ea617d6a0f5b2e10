/*
 * Checks that write errors are not lost: a memory stream stays failed after the first one, and a
 * file stream reports a full device by the time it is closed.
 */
#include <gtest/gtest.h>

#include "kernel/vk_stream_buf.h"

namespace {

TEST(VkStreamBuf, AFailedWriteLeavesTheStreamFailed) {
  auto mem = VkMemoryStreamBuf::createObject(4);
  EXPECT_TRUE(mem->putString("abc"));
  // Three of the four bytes are taken, so "de" does not fit and no part of it is kept. The later
  // "f" would fit but is refused as well.
  EXPECT_FALSE(mem->putString("de"));
  EXPECT_FALSE(mem->good());
  EXPECT_FALSE(mem->putString("f"));
  EXPECT_EQ(mem->data(), "abc");
}

TEST(VkStreamBuf, AFullDeviceIsReportedAtTheLatestOnClose) {
  auto full = VkFileStreamBuf::open("/dev/full");
  ASSERT_FALSE(full.isNull());
  full->putString(std::string(100000, 'x'));
  EXPECT_FALSE(full->close());
  EXPECT_TRUE(VkFileStreamBuf::open("/no/such/folder/file").isNull());
}

}  // namespace
