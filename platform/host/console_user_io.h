#pragma once
// The user's side of commands on a text console: prompts go to the output,
// answers are read line by line from the input, so a pipe can script every
// question. The end of the input cancels the question being asked.

#include <istream>
#include <ostream>

#include "kernel/vk_ed_command.h"

class ConsoleUserIO : public VkEdUserIO {
 public:
  ConsoleUserIO(std::istream& in, std::ostream& out) : m_in(in), m_out(out) {}

  VkString getString(const VkString& prompt, int inputFlags, const VkString& defaultValue,
                     const VkString& keywords) override;
  int getInt(const VkString& prompt, int inputFlags, int defaultValue, const VkString& keywords) override;
  void putString(const VkString& text) override;

 private:
  // The next line of input without its line end; throws on end of input.
  VkString readAnswer(const VkString& prompt, const VkString& keywords);

  std::istream& m_in;
  std::ostream& m_out;
};
