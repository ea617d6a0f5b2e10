#include "run/messages.h"

#include <cstdarg>
#include <cstdio>

#include "kernel/vk_ed_command.h"

namespace WQ_IFCEXPORT {

namespace {

MessageCallback g_callback = nullptr;
VkEdCommandContext* g_commandContext = nullptr;

}  // namespace

void printText(const VkString& text) {
  if (g_callback) {
    g_callback(L"%ls", text.c_str());
    return;
  }
  printUtf8(text.toUtf8());
}

void printUtf8(std::string_view text) {
  if (g_callback) {
    printText(VkString::fromUtf8(text));
    return;
  }
  // Buffered by the C library: line by line on a terminal, in blocks into a
  // file or pipe, where a large model prints a line per element.
  std::fwrite(text.data(), 1, text.size(), stdout);
}

void setMessageCallback(MessageCallback callback) {
  g_callback = callback;
}
MessageCallback messageCallback() {
  return g_callback;
}

void setCommandContext(VkEdCommandContext* context) {
  g_commandContext = context;
}
VkEdCommandContext* commandContext() {
  return g_commandContext;
}

int logToCommandOutput(const wchar_t* format, ...) {
  if (!g_commandContext) return 0;
  std::wstring text;
  va_list args;
  va_start(args, format);
  vkFormatAppendV(text, format, args);
  va_end(args);
  g_commandContext->userIO()->putString(VkString(std::move(text)));
  return 0;
}

}  // namespace WQ_IFCEXPORT
