#include <gtest/gtest.h>

#include "support/run_process.h"

namespace {

TEST(VkhostRun, AnswersACommandsQuestionsFromAPipe) {
  const ProcessResult r =
      runProgram("vkhost", {"run", "--load", "VkTestModule", "TestAsk"}, "Ann \u00c9\nforty\n42\n");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.out.find("Your name:"), std::string::npos);
  EXPECT_NE(r.out.find("\"forty\" is not an integer"), std::string::npos);  // asked again
  EXPECT_NE(r.out.find("Hello Ann \u00c9, 42\n"), std::string::npos);
}

TEST(VkhostRun, EndOfInputCancelsTheCommandWithoutACrash) {
  const ProcessResult r = runProgram("vkhost", {"run", "--load", "VkTestModule", "TestAsk"}, "Ann\n");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("Input ended"), std::string::npos) << r.err;
}

TEST(VkhostRun, ACommandWorksOnTheModelFilesDatabase) {
  const std::string model = std::string(VK_SOURCE_DIR) + "/samples/one-wall.json";
  const ProcessResult with =
      runProgram("vkhost", {"run", "--load", "VkTestModule", "TestDatabase", "--model", model});
  EXPECT_EQ(with.exitCode, 0) << with.err;
  EXPECT_NE(with.out.find("database: VkHvDatabase\n"), std::string::npos) << with.out;
  const ProcessResult without = runProgram("vkhost", {"run", "--load", "VkTestModule", "TestDatabase"});
  EXPECT_EQ(without.exitCode, 0) << without.err;
  EXPECT_NE(without.out.find("database: none\n"), std::string::npos) << without.out;
}

struct BadInvocation {
  std::vector<std::string> args;
  int exitCode;
  const char* message;
};

TEST(VkhostRun, BadInvocationsSayWhatIsWrong) {
  const BadInvocation cases[] = {
      {{"run", "--load", "NoSuchModule", "X"},
       1,
       "Module NoSuchModule not found (looked for libNoSuchModule.so in: "},
      {{"run", "--load", "VkTestModule", "NoSuchCommand"}, 1, "no command named NoSuchCommand is registered"},
      {{"run", "--load"}, 2, "--load needs a module name"},
      {{"run"}, 2, "which command?"},
      {{"frobnicate"}, 2, "unknown verb frobnicate"},
  };
  for (const auto& c : cases) {
    const ProcessResult r = runProgram("vkhost", c.args);
    EXPECT_EQ(r.exitCode, c.exitCode) << c.message;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  }
}

TEST(VkhostHelp, ListsTheVerbs) {
  const ProcessResult r = runProgram("vkhost", {"--help"});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_NE(r.out.find("run [--load MODULE]... COMMAND"), std::string::npos);
}

}  // namespace
