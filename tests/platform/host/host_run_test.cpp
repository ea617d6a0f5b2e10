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

// A command that works on a database gets the model file's; without a
// model it is not started, so it asks nothing, and the host says why.
TEST(VkhostRun, ACommandWorksOnTheModelFilesDatabaseAndIsNotStartedWithoutOne) {
  const std::string model = std::string(VK_SOURCE_DIR) + "/samples/one-wall.json";
  const ProcessResult with =
      runProgram("vkhost", {"run", "--load", "VkTestModule", "TestDatabase", "--model", model});
  EXPECT_EQ(with.exitCode, 0) << with.err;
  EXPECT_EQ(with.out, "database: VkHvDatabase\n");

  const ProcessResult without = runProgram("vkhost", {"run", "--load", "VkTestModule", "TestDatabase"});
  EXPECT_EQ(without.exitCode, 3);
  EXPECT_EQ(without.err,
            "vkhost run: no model is loaded: TestDatabase works on a model's database (--model FILE)\n");
  EXPECT_EQ(without.out, "");
}

// The exit code is the result the command reports: none is 0, and a command
// that runs without a database runs without a word about it.
TEST(VkhostRun, ExitsWithTheResultTheCommandReports) {
  for (const char* result : {"0", "2", "3"}) {
    SCOPED_TRACE(result);
    const ProcessResult r =
        runProgram("vkhost", {"run", "--load", "VkTestModule", "TestResult"}, std::string(result) + "\n");
    EXPECT_EQ(r.exitCode, std::stoi(result));
    EXPECT_EQ(r.err, "");
  }
  const ProcessResult none = runProgram("vkhost", {"run", "--load", "VkTestModule", "TestAsk"}, "Ann\n42\n");
  EXPECT_EQ(none.exitCode, 0);
  EXPECT_EQ(none.err, "");
}

}  // namespace
