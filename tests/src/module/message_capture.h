/*
 * Redirects the export's message callback into one string shared by the whole process for as long
 * as an object lives. The constructor empties the string before it installs the callback, and the
 * destructor sets a null callback, not an earlier one.
 */
#pragma once
// Collects what the export prints while it lives, instead of standard output.

#include <cstdarg>
#include <string>

#include "kernel/vk_format.h"
#include "run/messages.h"

class MessageCapture {
 public:
  MessageCapture() {
    text().clear();
    WQ_IFCEXPORT::setMessageCallback(&collect);
  }
  ~MessageCapture() { WQ_IFCEXPORT::setMessageCallback(nullptr); }
  MessageCapture(const MessageCapture&) = delete;
  MessageCapture& operator=(const MessageCapture&) = delete;

  static std::wstring& text() {
    static std::wstring t;
    return t;
  }

 private:
  static int collect(const wchar_t* format, ...) {
    va_list args;
    va_start(args, format);
    vkFormatAppendV(text(), format, args);
    va_end(args);
    return 0;
  }
};
