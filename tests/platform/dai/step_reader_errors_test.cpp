// Bad STEP input: errors name their line, warnings keep what can be kept,
// and nothing crashes, whatever the file holds.

#include <gtest/gtest.h>

#include <filesystem>

#include "dai/vk_dai_step_reader.h"
#include "platform/dai/dai_test_support.h"

namespace VkDAI {
namespace {

std::string wrap(const std::string& data, const std::string& schema = "IFC4") {
  return "ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION((''),'2;1');\nFILE_NAME('','',(''),(''),'','','');\n"
         "FILE_SCHEMA(('" +
         schema + "'));\nENDSEC;\nDATA;\n" + data + "ENDSEC;\nEND-ISO-10303-21;\n";
}

TEST(StepReaderErrors, MalformedFilesFailWithTheirLine) {
  const std::string point = "#1=IFCCARTESIANPOINT((0.,0.,0.));\n";
  const struct {
    std::string text;
    std::uint32_t line;
    const char* says;
  } cases[] = {
      {"", 1, "not a STEP file"},
      {"HEADER;\n", 1, "not a STEP file"},
      {wrap(point + "#2=IFCFOOBAR(1.);\n"), 9, "unknown entity IFCFOOBAR in schema IFC4"},
      {wrap(point, "IFC5"), 5, "unknown schema 'IFC5'"},
      {wrap(point + "#2=IFCWALL('abc,$);\n"), 9, "unterminated string"},
      {wrap(point + "#1=IFCCARTESIANPOINT((1.,0.,0.));\n"), 9, "#1 is defined twice"},
      {wrap(point + "#2=IFCCARTESIANPOINT((1.,0.,0.))\n#3=IFCDIRECTION((1.,0.));\n"), 10, "expected ';'"},
      {wrap(point + "#2=IFCCARTESIANPOINT((1.E,0.));\n"), 9, "malformed real"},
      {wrap(point + "#2=IFCWALL('\\X2\\00G4\\X0\\',$);\n"), 9, "escape"},
      {wrap(point + "#2=(IFCA()IFCB());\n"), 9, "complex entity instances"},
      {wrap(point + "#0=IFCDIRECTION((1.,0.));\n"), 9, "instance number 0"},
      {wrap(point + "garbage here;\n"), 9, "expected '#'"},
      {wrap(point + "/* never closed\n"), 9, "unterminated comment"},
      {wrap(point).substr(0, wrap(point).size() - 30), 8, ""},  // cut in the middle
      {wrap(point + "#2=IFCCARTESIANPOINTLIST3D(" + std::string(200, '(') + std::string(200, ')') + ");\n"),
       9, "nested too deep"},
      {"ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION((''),'2;1');\nENDSEC;\nDATA;\nENDSEC;\nEND-ISO-10303-21;\n",
       4, "FILE_SCHEMA missing"},
  };
  for (const auto& c : cases) {
    VkIfcFilePtr file;
    StepReadReport report;
    EXPECT_NE(readStepText(c.text, file, report), eOk) << c.text;
    EXPECT_FALSE(file) << c.text;
    EXPECT_EQ(report.errorLine, c.line) << c.text << "\n" << report.error.toUtf8();
    EXPECT_NE(report.error.toUtf8().find(c.says), std::string::npos) << report.error.toUtf8();
    // The message must carry the line itself, besides the errorLine field.
    EXPECT_NE(report.error.toUtf8().find("line " + std::to_string(c.line)), std::string::npos);
  }
}

TEST(StepReaderErrors, SchemaMismatchesAreWarningsAndTheRestIsKept) {
  const std::string data =
      "#1=IFCCARTESIANPOINT((0.,0.,0.));\n"
      "#2=IFCAXIS2PLACEMENT3D(#1,#99,$);\n"         // a reference to nothing
      "#3=IFCWALL($,$,'w',$,$,$,$,$,.NOSUCH.);\n"   // a literal the enumeration lacks
      "#4=IFCDIRECTION((1.,0.),$,7);\n"             // too many attributes
      "#5=IFCPOLYLINE((#1,#98,#1));\n"              // a dangling item
      "#6=IFCSIUNIT($,.LENGTHUNIT.,$,.METRE.);\n";  // '$' for a derived attribute
  VkIfcFilePtr file;
  StepReadReport report;
  ASSERT_EQ(readStepText(wrap(data), file, report), eOk) << report.error.toUtf8();
  ASSERT_EQ(report.warningCount, 4u);
  EXPECT_EQ(report.warnings[0].line, 9u);
  EXPECT_NE(report.warnings[0].message.toUtf8().find("#99"), std::string::npos);
  EXPECT_EQ(report.warnings[1].line, 10u);
  EXPECT_EQ(report.warnings[2].line, 11u);
  EXPECT_EQ(report.warnings[3].line, 12u);
  // A warning costs an attribute or a list item, not the instance.
  EXPECT_EQ(file->getModel()->instanceCount(), 6u);
  const std::string written = test::stepText(*file);
  // A lone dangling reference turns into '$', so the attributes after it keep their positions; in
  // the list of #5 the dangling item is dropped instead.
  EXPECT_NE(written.find("#2=IFCAXIS2PLACEMENT3D(#1,$,$);"), std::string::npos);
  EXPECT_NE(written.find("#3=IFCWALL($,$,'w',$,$,$,$,$,$);"), std::string::npos);
  EXPECT_NE(written.find("#4=IFCDIRECTION((1.,0.));"), std::string::npos);
  EXPECT_NE(written.find("#5=IFCPOLYLINE((#1,#1));"), std::string::npos);
  // A derived attribute is written as '*', even though it was read as '$'.
  EXPECT_NE(written.find("#6=IFCSIUNIT(*,.LENGTHUNIT.,$,.METRE.);"), std::string::npos);
}

TEST(StepReaderErrors, ReadsWhatWritersOutThereWrite) {
  // A byte-order mark, comments, blanks around '=', lower-case names, a text
  // where the header wants a list, '$' in the header, numbers out of order.
  const std::string text =
      "\xEF\xBB\xBFISO-10303-21;\nHEADER;\nFILE_DESCRIPTION('ViewDefinition [x]','2;1');\n"
      "FILE_NAME(/* name */ 'a.ifc','2020-01-01T00:00:00',('me'),('us'),'pp','os',$);\n"
      "FILE_SCHEMA(('IFC2X3'));\nENDSEC;\nDATA;\n"
      "#20= ifccartesianpoint ((1, 2.5E+1, "
      "-.5));\n#10=IFCAXIS2PLACEMENT3D(#20,$,$);\nENDSEC;\nEND-ISO-10303-21;\n";
  VkIfcFilePtr file;
  StepReadReport report;
  ASSERT_EQ(readStepText(text, file, report), eOk) << report.error.toUtf8();
  EXPECT_EQ(report.warningCount, 0u);
  const std::string written = test::stepText(*file);
  EXPECT_NE(written.find("FILE_DESCRIPTION(('ViewDefinition [x]'),'2;1');"), std::string::npos) << written;
  EXPECT_NE(written.find("FILE_NAME('a.ifc','2020-01-01T00:00:00',('me'),('us'),'pp','os',$);"),
            std::string::npos);
  // The integer 1 is taken as a real, 2.5E+1 comes back as 25. and -.5 gains its leading zero.
  EXPECT_NE(written.find("#20=IFCCARTESIANPOINT((1.,25.,-0.5));"), std::string::npos) << written;
  // #10 follows #20 in the text, so it cannot keep its number in a rising sequence and becomes
  // #21, the next one.
  EXPECT_NE(written.find("#21=IFCAXIS2PLACEMENT3D(#20,$,$);"), std::string::npos) << written;
}

// Every file of the checkers' collection of broken files either reads or
// fails with a line; none brings the reader down.
TEST(StepReaderErrors, TheBrokenSampleCollection) {
  const std::filesystem::path dir =
      std::filesystem::path(VK_SOURCE_DIR) / ".." / "shared" / "tools" / "samples" / "broken";
  // The samples lie beside the source tree; without them the test is skipped, not failed.
  if (!std::filesystem::exists(dir)) GTEST_SKIP() << "no broken samples at " << dir;
  int failed = 0, read = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    if (entry.path().extension() != ".ifc") continue;
    VkIfcFilePtr file;
    StepReadReport report;
    // Either outcome will do, as long as it is consistent: success comes with a file, failure with
    // a line above 0 and a message.
    if (readStepFile(VkString::fromUtf8(entry.path().string()), file, report) == eOk) {
      ++read;
      EXPECT_TRUE(file);
    } else {
      ++failed;
      EXPECT_GT(report.errorLine, 0u) << entry.path();
      EXPECT_FALSE(report.error.isEmpty());
    }
  }
  // Both kinds must turn up, or one of the branches above was not tested; an empty folder fails
  // here too.
  EXPECT_GT(failed, 0);
  EXPECT_GT(read, 0);
}

TEST(StepReaderErrors, MissingFile) {
  VkIfcFilePtr file;
  StepReadReport report;
  EXPECT_EQ(readStepFile(L"/nonexistent/folder/x.ifc", file, report), eFileOpenError);
  EXPECT_NE(report.error.toUtf8().find("/nonexistent/folder/x.ifc"), std::string::npos);
  // A path that exists but is a folder gives the same code as a missing one.
  EXPECT_EQ(readStepFile(VkString::fromUtf8(std::filesystem::temp_directory_path().string()), file, report),
            eFileOpenError);  // a folder
  EXPECT_FALSE(file);
}

}  // namespace
}  // namespace VkDAI
