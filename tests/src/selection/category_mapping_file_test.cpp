/*
 * Feeds UTF-16 byte strings to CategoryMappingFileReader and checks which mapping lines it hands
 * out, with their numbers, and how the reading ends. Texts are written as UTF-16 literals, turned
 * into bytes by utf16Bytes() and read to the end by readBytes(), which gathers everything into one
 * Read. Tests that need broken or foreign bytes call readBytes() directly.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "selection/category_mapping_file.h"
#include "src/selection/mapping_file_text.h"

using namespace WQ_IFCEXPORT;
using WQ_IFCEXPORT::testing::Utf16;
using WQ_IFCEXPORT::testing::utf16Bytes;
using End = CategoryMappingFileReader::End;

namespace {

// The initial end and order would hide a reader that reports nothing if a test expected those same
// values, so readBytes() overwrites both after the loop.
struct Read {
  std::vector<std::string> lines;  // "number:category|sub-category|class"
  End end = End::kNotYet;
  unsigned endLine = 0;
  CategoryMappingFileReader::ByteOrder order = CategoryMappingFileReader::ByteOrder::kBigEndian;
};

Read readBytes(const std::string& bytes) {
  std::istringstream in(bytes);
  CategoryMappingFileReader reader(in);
  Read read;
  CategoryMappingLine line;
  // The end state is asked for after next() has returned false, when it is final.
  while (reader.next(line)) {
    read.lines.push_back(std::to_string(line.lineNumber) + ":" + line.category.toUtf8() + "|" +
                         line.subCategory.toUtf8() + "|" + line.ifcClass.str());
  }
  read.end = reader.end();
  read.endLine = reader.endLineNumber();
  read.order = reader.byteOrder();
  return read;
}

Read readText(const std::u16string& text, Utf16 form = Utf16::kBigEndianWithMark) {
  return readBytes(utf16Bytes(text, form));
}

// The first line has an empty sub-category and the second has text in the last two fields, which
// must not reach the result.
const std::u16string kTwoLines = u"Walls\t\tIfcWall\t\t\nWalls\tPartitions\tIfcWallType\tx\ty\n";

TEST(CategoryMappingFile, EveryByteOrderGivesTheSameLines) {
  const std::vector<std::string> expected = {"1:Walls||IfcWall", "2:Walls|Partitions|IfcWallType"};
  for (Utf16 form :
       {Utf16::kBigEndianWithMark, Utf16::kLittleEndianWithMark, Utf16::kBigEndian, Utf16::kLittleEndian}) {
    const Read read = readText(kTwoLines, form);
    EXPECT_EQ(read.lines, expected) << static_cast<int>(form);
    EXPECT_EQ(read.end, End::kEndOfInput);
  }
  // Little-endian without a mark is the telling case, since the order must then be worked out from
  // the text.
  EXPECT_EQ(readText(kTwoLines, Utf16::kLittleEndian).order,
            CategoryMappingFileReader::ByteOrder::kLittleEndian);
}

TEST(CategoryMappingFile, LinesShortOfFieldsCommentsAndEmptyFieldsArePassedOver) {
  const Read read = readText(
      u"# a comment\tWith\tTabs\tEnough\t\n"
      u" #Doors\t\tIfcDoor\t\t\n"
      u"Windows\t\tIfcWindow\t\n"
      u"\t\tIfcRoof\t\t\n"
      u"Roofs\t\t\t\t\n"
      u"Stairs\t\tIfcStair\t\t\tmore\tfields\n"
      u"Floors\t\tIfcSlab\t\t\r\n"
      u"Ramps\t\tIfcRamp \t\t");
  EXPECT_EQ(read.lines, (std::vector<std::string>{"2: #Doors||IfcDoor", "6:Stairs||IfcStair",
                                                  "7:Floors||IfcSlab", "8:Ramps||IfcRamp "}));
}

TEST(CategoryMappingFile, EmptyLinesArePassedOverAndKeepTheirNumbers) {
  for (const char16_t* text : {u"\nWalls\t\tIfcWall\t\t\n\n\nRoofs\t\tIfcRoof\t\t\n\n",
                               u"\r\nWalls\t\tIfcWall\t\t\r\n\n\r\nRoofs\t\tIfcRoof\t\t\r\n"}) {
    const Read read = readText(text);
    EXPECT_EQ(read.lines, (std::vector<std::string>{"2:Walls||IfcWall", "5:Roofs||IfcRoof"}));
    EXPECT_EQ(read.end, End::kEndOfInput);
  }
}

TEST(CategoryMappingFile, ALineOfTheLimitIsReadAndALongerOneEndsTheReading) {
  // The padding goes behind the fourth TAB, so the fields that are compared stay the same.
  const auto padded = [](std::u16string line, std::size_t units) {
    line.resize(units, u'x');
    return line;
  };
  const std::u16string atLimit = padded(u"Walls\t\tIfcWall\t\t", 2047);
  // The carriage return counts.
  const std::u16string tooLong = padded(u"Floors\t\tIfcSlab\t\t", 2047) + u"\r";
  const Read read = readText(atLimit + u"\n" + tooLong + u"\nRoofs\t\tIfcRoof\t\t\n");
  EXPECT_EQ(read.lines, std::vector<std::string>{"1:Walls||IfcWall"});
  EXPECT_EQ(read.end, End::kLineTooLong);
  EXPECT_EQ(read.endLine, 2u);
}

TEST(CategoryMappingFile, ASurrogateEndsTheInputWhereItStands) {
  const Read read =
      readText(u"Walls\t\tIfcWall\t\t\nFloors\t\tIfc\U0001F600Slab\t\t\nRoofs\t\tIfcRoof\t\t\n");
  EXPECT_EQ(read.lines, std::vector<std::string>{"1:Walls||IfcWall"});
  EXPECT_EQ(read.end, End::kDecodingError);
  EXPECT_EQ(read.endLine, 2u);
  // The line before the surrogate counts as a last line without its line feed.
  const Read cut = readText(u"Walls\t\tIfcWall\t\t\xD800");
  EXPECT_EQ(cut.lines, std::vector<std::string>{"1:Walls||IfcWall"});
}

TEST(CategoryMappingFile, TruncatedAndEmptyInputEndsCleanly) {
  std::string bytes = utf16Bytes(u"Walls\t\tIfcWall\t\t\nFloors\t\tIfcSlab\t\t", Utf16::kBigEndianWithMark);
  bytes.pop_back();  // half a unit
  // The last TAB is cut in half: that line is short of a field.
  EXPECT_EQ(readBytes(bytes).lines, std::vector<std::string>{"1:Walls||IfcWall"});
  // With no complete unit of text there is no line to count, so the number stays 0.
  for (const std::string& tiny :
       {std::string(), std::string("\xFE"), std::string("\xFE\xFF"), std::string("x")}) {
    const Read read = readBytes(tiny);
    EXPECT_TRUE(read.lines.empty());
    EXPECT_EQ(read.end, End::kEndOfInput);
    EXPECT_EQ(read.endLine, 0u);
  }
}

TEST(CategoryMappingFile, TextInAnotherEncodingGivesNoLine) {
  // A UTF-16 TAB contains a zero byte. This text has none, so no pair of its bytes forms a TAB.
  EXPECT_TRUE(readBytes("Walls\t\tIfcWall\t\t\nFloors\t\tIfcSlab\t\t\n").lines.empty());
}

}  // namespace
