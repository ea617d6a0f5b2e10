#pragma once
// The console messages of the export. Every progress, summary and error line
// goes through printMessage, which writes to standard output (UTF-8) unless a
// message callback is installed; the interactive command installs
// logToCommandOutput so that its messages reach the command line instead.
// Callers put the line ends into their formats; nothing is appended.

#include <string_view>

#include "kernel/vk_string.h"

class VkEdCommandContext;

namespace WQ_IFCEXPORT {

// A printf-like function of a wide format; its result is ignored.
using MessageCallback = int (*)(const wchar_t* format, ...);

// Shows a finished text: to the callback (as "%ls" with the text, so that a
// '%' in the text arrives unchanged), else to standard output.
void printText(const VkString& text);
// Shows a finished text given in UTF-8 the same way; on its way to standard
// output it needs no wide copy.
void printUtf8(std::string_view text);

// Formats like printf (platform string rules: %s narrow, %ls wide text).
template <class... Args>
void printMessage(const wchar_t* format, const Args&... args) {
  printText(VkString::formatted(format, args...));
}

// Installs the callback; null returns the messages to standard output.
void setMessageCallback(MessageCallback callback);
MessageCallback messageCallback();

// The context of the running interactive command; null outside it.
void setCommandContext(VkEdCommandContext* context);
VkEdCommandContext* commandContext();

// The command's callback: shows the text through the command context's user
// output; drops it when no command context is set. Returns 0.
int logToCommandOutput(const wchar_t* format, ...);

}  // namespace WQ_IFCEXPORT
