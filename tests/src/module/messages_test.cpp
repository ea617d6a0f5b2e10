/*
 * Follows a message from printMessage or printUtf8 through the installed callback to its receiver,
 * which is either the captured string or the user of the current command.
 */
#include <gtest/gtest.h>

#include "message_capture.h"
#include "run/messages.h"
#include "scripted_user_io.h"

using namespace WQ_IFCEXPORT;

namespace {

class FakeCommandContext : public VkEdCommandContext {
 public:
  explicit FakeCommandContext(VkEdUserIO* io) : m_io(io) {}
  VkEdUserIO* userIO() override { return m_io; }
  VkRxObject* baseDatabase() override { return nullptr; }
  void addRef() override {}
  void release() override {}

 private:
  VkEdUserIO* m_io;
};

TEST(Messages, TheCallbackGetsTheFinishedTextSoPercentSignsArriveUnchanged) {
  const MessageCapture capture;
  printMessage(L"\tHalvo ID %lld: %ls\n", 9000000000ll, L"100% done %d");
  EXPECT_EQ(MessageCapture::text(), L"\tHalvo ID 9000000000: 100% done %d\n");
  MessageCapture::text().clear();
  // The bytes C3 A4 are the UTF-8 form of U+00E4, so two bytes become one wide character. No
  // argument belongs to %s, which must come through as plain text.
  printUtf8("\tHalvo ID -7 -> 100% W\xC3\xA4nde %s\n");
  EXPECT_EQ(MessageCapture::text(), L"\tHalvo ID -7 -> 100% W\u00E4nde %s\n");
}

TEST(Messages, CommandOutputGoesToTheUserAndIsDroppedWithoutACommand) {
  ScriptedUserIO io({});
  FakeCommandContext context(&io);
  setMessageCallback(logToCommandOutput);
  // No command context is set yet, so this text must not turn up in io.shown below.
  printMessage(L"dropped %d\n", 1);
  setCommandContext(&context);
  printMessage(L"shown %ls\n", L"50%");
  setCommandContext(nullptr);
  setMessageCallback(nullptr);
  EXPECT_EQ(io.shown, L"shown 50%\n");
}

}  // namespace
