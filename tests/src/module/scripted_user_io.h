#pragma once
// A user who answers the questions of a command from a list, for tests of
// question chains: it records every prompt, shows nothing, and cancels like
// the console host when it runs out of answers.

#include <deque>
#include <string>
#include <vector>

#include "kernel/vk_ed_command.h"
#include "kernel/vk_error.h"

class ScriptedUserIO : public VkEdUserIO {
 public:
  explicit ScriptedUserIO(std::vector<std::wstring> answers) : m_answers(answers.begin(), answers.end()) {}

  VkString getString(const VkString& prompt, int, const VkString& defaultValue, const VkString&) override {
    const VkString answer = next(prompt);
    return answer.isEmpty() ? defaultValue : answer;
  }
  int getInt(const VkString& prompt, int, int defaultValue, const VkString&) override {
    const VkString answer = next(prompt);
    return answer.isEmpty() ? defaultValue : std::stoi(answer.str());
  }
  void putString(const VkString& text) override { shown += text.str(); }
  // Lives on the test's stack.
  void addRef() override {}
  void release() override {}

  std::vector<std::wstring> prompts;
  std::wstring shown;

 private:
  VkString next(const VkString& prompt) {
    prompts.push_back(prompt.str());
    if (m_answers.empty()) throw VkError(eUserCancelled, L"No more answers");
    VkString answer(m_answers.front());
    m_answers.pop_front();
    return answer;
  }

  std::deque<std::wstring> m_answers;
};
