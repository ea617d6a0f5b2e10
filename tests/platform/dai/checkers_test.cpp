// Files written for each schema open without a finding in the independent
// IFC checkers (skipped where they are not installed).

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "platform/dai/dai_test_support.h"

namespace VkDAI {
namespace {

class Checkers : public ::testing::TestWithParam<SchemaId> {};

TEST_P(Checkers, FindNothingInAWrittenBuilding) {
  const std::string tools = IFC_TOOLS_DIR;
  if (access((tools + "/ifc-check-all.sh").c_str(), X_OK) != 0)
    GTEST_SKIP() << "no IFC checkers at " << tools;
  const std::string dir = test::tempFolder("checkers");
  const VkIfcFilePtr file = test::newFile(GetParam());
  test::buildBuilding(*file);
  const std::string out = dir + "/building-" + file->getModel()->underlyingSchemaName().str() + ".ifc";
  ASSERT_EQ(file->writeFile(VkString::fromUtf8(out)), eOk) << file->lastError().toUtf8();
  const std::string log = out + ".checks.txt";
  // Strict: the one product has a body, so web-ifc's derived findings count too.
  const int rc =
      std::system((tools + "/ifc-check-all.sh --strict '" + out + "' >'" + log + "' 2>&1").c_str());
  const int code = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  if (code == 77)
    GTEST_SKIP() << "IFC checkers not available here (run ../shared/tools/setup.sh), see " << log;
  EXPECT_EQ(code, 0) << "IFC checkers found problems:\n" << test::readFileText(log);
  if (code == 0) std::filesystem::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(AllSchemas, Checkers, ::testing::ValuesIn(test::kAllSchemas));

}  // namespace
}  // namespace VkDAI
