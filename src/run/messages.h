#pragma once
// The console messages of the export. Every progress, summary and error line
// goes through printMessage, which writes to standard output (UTF-8) unless a
// message callback is installed; the interactive command installs
// logToCommandOutput so that its messages reach the command line instead.
// Callers put the line ends into their formats; nothing is appended.

#include "kernel/vk_string.h"

class VkEdCommandContext;

namespace WQ_IFCEXPORT {

// A printf-like function of a wide format; its result is ignored.
using MessageCallback = int (*)(const wchar_t* format, ...);

// Shows a finished text: to the callback (as "%ls" with the text, so that a
// '%' in the text arrives unchanged), else to standard output.
void printText(const VkString& text);

// Formats like printf (platform string rules: %s narrow, %ls wide text).
template <class... Args>
void printMessage(const wchar_t* format, const Args&... args) {
  printText(VkString::formatted(format, args...));
}

// What an element routed to an exporter that is not written yet adds to its
// progress line ("\tHalvo ID 1029: stairs are not exported yet"), so that the
// line says why nothing follows it. what names the kind in the plural.
void printNotExportedYet(const wchar_t* what);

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
