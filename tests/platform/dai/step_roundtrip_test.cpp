// Writing and reading STEP files: a written model reads back into the same
// model (written again it gives the same bytes), in each schema; the sample
// files of the standards data read and write back whole.

#include <gtest/gtest.h>

#include <filesystem>

#include "dai/vk_dai_step_reader.h"
#include "platform/dai/dai_test_support.h"

namespace VkDAI {
namespace {

// Writes models as STEP text, reads them back and compares the two sides by bytes, instance counts
// and attribute values. The parameterised tests build a small building for each schema in
// kAllSchemas; the sample tests run on files from this folder beside the source tree and are
// skipped when it is missing. Sample files are compared from their first rewrite on, since the
// reader may normalise what the original spelled differently.
const std::filesystem::path kSamples =
    std::filesystem::path(VK_SOURCE_DIR) / ".." / "shared" / "data" / "samples";

// Holds no state beyond the schema parameter, so each test builds its own model.
class StepRoundTrip : public ::testing::TestWithParam<SchemaId> {};

TEST_P(StepRoundTrip, WriteReadWriteGivesTheSameBytes) {
  const VkIfcFilePtr file = test::newFile(GetParam());
  const test::BuildingModel b = test::buildBuilding(*file);
  // A deleted instance leaves a gap in the numbers, which the reader keeps.
  file->getModel()->deleteInstance(b.propertySet);
  const std::string first = test::stepText(*file);
  VkIfcFilePtr read;
  StepReadReport report;
  ASSERT_EQ(readStepText(first, read, report), eOk) << report.error.toUtf8();
  EXPECT_EQ(report.warningCount, 0u);  // the reference to the deleted set was written as '$'
  EXPECT_EQ(read->getModel()->underlyingSchema(), file->getModel()->underlyingSchema());
  EXPECT_EQ(read->getModel()->instanceCount(), file->getModel()->instanceCount());
  const std::string second = test::stepText(*read);
  // The header is compared as well: a time stamp filled in by the first write has to be read and
  // kept, or the clock could make the texts differ.
  EXPECT_EQ(second, first);
}

TEST_P(StepRoundTrip, TheReadModelAnswersLikeTheWrittenOne) {
  const VkIfcFilePtr file = test::newFile(GetParam());
  const test::BuildingModel b = test::buildBuilding(*file);
  VkIfcFilePtr read;
  StepReadReport report;
  ASSERT_EQ(readStepText(test::stepText(*file), read, report), eOk) << report.error.toUtf8();
  EXPECT_EQ(report.warningCount, 0u);
  Model& m = *read->getModel();
  // The handle serves as the instance number, which reading keeps, so the number from the written
  // model finds the same wall in the read one.
  const VkSmartPtr<VkIfcInstance> wall = m.idOf(static_cast<std::uint32_t>(b.wall.getHandle())).openObject();
  ASSERT_TRUE(wall);
  VkString name;
  ASSERT_TRUE(wall->getAttr(VkIfc::kName).getValue(name));
  // The quote, the backslash and the two characters beyond ASCII each need escaping in the file.
  EXPECT_EQ(name, VkString(L"Wand 'A' \\ \u00e4 \u65e5"));
  // Inverse attributes are there without a recalculation.
  VkArray<VkDAIObjectId> places;
  ASSERT_TRUE(
      VkSmartPtr<VkIfcInstance>(m.idOf(static_cast<std::uint32_t>(b.wallPlacement.getHandle())).openObject())
          ->getAttr("placesobject")
          .getValue(places));
  // Exactly one entry: a reference registered twice while reading would show here.
  EXPECT_EQ(places.size(), 1u);
  EXPECT_EQ(places[0].getHandle(), b.wall.getHandle());
}

INSTANTIATE_TEST_SUITE_P(AllSchemas, StepRoundTrip, ::testing::ValuesIn(test::kAllSchemas));

TEST(StepSamples, ReadWithoutErrorAndWriteBackEveryInstance) {
  if (!std::filesystem::exists(kSamples)) GTEST_SKIP() << "no sample files at " << kSamples;
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(kSamples)) {
    if (entry.path().extension() != ".ifc") continue;
    ++files;
    const std::string text = test::readFileText(entry.path().string());
    VkIfcFilePtr file;
    StepReadReport report;
    ASSERT_EQ(readStepFile(VkString::fromUtf8(entry.path().string()), file, report), eOk)
        << entry.path() << ": " << report.error.toUtf8();
    // Count the records of the file independently: '#', digits, '=', a letter.
    unsigned records = 0;
    // In '#12= IFCWALL(#5,$);' the first '#' passes every step and counts; '#5' is followed by ','
    // and does not, being a reference.
    for (std::size_t at = text.find('#'); at != std::string::npos; at = text.find('#', at + 1)) {
      std::size_t i = at + 1;
      const std::size_t digits = i;
      while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
      if (i == digits) continue;
      while (i < text.size() && text[i] == ' ') ++i;
      // The index moves past the '=' within this test, ready for the blanks that may follow.
      if (i >= text.size() || text[i++] != '=') continue;
      while (i < text.size() && text[i] == ' ') ++i;
      if (i < text.size() && std::isalpha(static_cast<unsigned char>(text[i]))) ++records;
    }
    EXPECT_EQ(file->getModel()->instanceCount(), records) << entry.path();
    const std::string written = test::stepText(*file);
    VkIfcFilePtr again;
    ASSERT_EQ(readStepText(written, again, report), eOk) << entry.path() << ": " << report.error.toUtf8();
    EXPECT_EQ(again->getModel()->instanceCount(), records) << entry.path();
    // Compared with the first rewrite and not with the sample's own text, whose spacing and number
    // forms may differ.
    EXPECT_EQ(test::stepText(*again), written) << entry.path();
  }
  // Without this an empty folder would pass.
  EXPECT_GT(files, 0);
}

TEST(StepSamples, BrokenDataWarnsWithLines) {
  const std::filesystem::path path = kSamples / "IFC4_spec-example_element-standard-case.ifc";
  if (!std::filesystem::exists(path)) GTEST_SKIP() << "no sample at " << path;
  VkIfcFilePtr file;
  StepReadReport report;
  // Broken attributes still read with eOk; the trouble shows in the warnings alone.
  ASSERT_EQ(readStepFile(VkString::fromUtf8(path.string()), file, report), eOk);
  ASSERT_EQ(report.warnings.size(), 2u);
  // Tied to the sample's content: adding or removing lines above 594 in that file breaks this
  // check.
  EXPECT_EQ(report.warnings[0].line, 594u);
  EXPECT_NE(report.warnings[0].message.toUtf8().find("IFCDOOR has 12 attributes"), std::string::npos);
}

}  // namespace
}  // namespace VkDAI
