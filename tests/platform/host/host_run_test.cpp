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

TEST(VkhostRun, WithoutAModelItSaysSoOnStandardError) {
  const ProcessResult r = runProgram("vkhost", {"run", "--load", "VkTestModule", "TestAsk"}, "Ann\n42\n");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.err, "vkhost run: no model is loaded (--model FILE): the command has no database to work on\n");
  EXPECT_EQ(r.out.find("no model"), std::string::npos);
}

}  // namespace
