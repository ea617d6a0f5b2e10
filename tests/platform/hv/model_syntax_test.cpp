// A text that is not JSON is refused with the line and column of the fault
// and, where the parser had got inside the document, the path it was in;
// a file that is no JSON document at all is named as not a model file.
// The messages are the reader's own words, not the parser's.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "hv_test_support.h"
#include "kernel/vk_error.h"

namespace {

struct SyntaxFault {
  const char* what;
  std::string text;
  std::string message;  // the whole message after "test.json: "
};

const SyntaxFault kFaults[] = {
    {"a comma missing between members", "{\"version\": 1,\n \"units\": {\"length\": \"m\"}\n \"levels\": []}",
     "line 3, column 2: not valid JSON: unexpected text \"levels\" (a comma or colon missing?)"},
    {"a comma too many", "{\"version\": 1,, \"units\": {}}",
     "line 1, column 15: not valid JSON: unexpected \",\""},
    {"a list closed after a comma", "{\"levels\": [1,]}",
     "line 1, column 15: not valid JSON: unexpected \"]\" (in levels[1])"},
    {"a colon missing", "{\"version\" 1}",
     "line 1, column 12: not valid JSON: unexpected \"1\" (in version)"},
    {"a misspelt literal", "{\"a\": tru}", "line 1, column 7: not valid JSON: unexpected \"tru}\" (in a)"},
    {"NaN", "{\"a\": [1, NaN]}", "line 1, column 11: not valid JSON: unexpected \"N\" (in a[1])"},
    // A token right after a number or a literal is told together with it,
    // from where the word begins; a number is complete where its digits end.
    {"a list closing an object", "{\"a\": 10]}", "line 1, column 7: not valid JSON: unexpected \"10]\""},
    {"a decimal before the wrong close", "{\"a\": [12.5}",
     "line 1, column 8: not valid JSON: unexpected \"12.5}\" (in a[1])"},
    {"a wrong close in a nested object", "{\"a\": {\"b\": 7, \"c\": 8]}}",
     "line 1, column 21: not valid JSON: unexpected \"8]\" (in a)"},
    {"a literal right after a number", "{\"a\": [1true]}",
     "line 1, column 8: not valid JSON: unexpected \"1true\" (in a[1])"},
    {"a literal after a number and a space", "{\"a\": [1 true]}",
     "line 1, column 10: not valid JSON: unexpected \"true\" (in a[1])"},
    {"two literals run together", "{\"a\": [truefalse]}",
     "line 1, column 8: not valid JSON: unexpected \"truefalse\" (in a[1])"},
    {"a literal before the wrong close", "{\"a\": [null}",
     "line 1, column 8: not valid JSON: unexpected \"null}\" (in a[1])"},
    {"a minus without digits", "{\"a\": -]}", "line 1, column 7: not valid JSON: unexpected \"-]\" (in a)"},
    {"a point without digits", "{\"a\": 1.}", "line 1, column 7: not valid JSON: unexpected \"1.}\" (in a)"},
    {"an exponent without digits", "{\"a\": 1e}",
     "line 1, column 7: not valid JSON: unexpected \"1e}\" (in a)"},
    {"a letter after an exponent", "{\"a\": 1.5e3x}",
     "line 1, column 7: not valid JSON: unexpected \"1.5e3x\""},
    {"a leading zero", "{\"a\": 01}", "line 1, column 8: not valid JSON: unexpected \"1\""},
    {"a text after a number", "{\"a\": 1, \"b\": 22 \"c\"}",
     "line 1, column 18: not valid JSON: unexpected text \"c\" (a comma or colon missing?)"},
    // An unexpected text is shown as it is written, escapes and all, up to
    // where a message cuts it.
    {"a text shown whole", "{\"a\": 1 \"" + std::string(38, 'x') + "\"}",
     "line 1, column 9: not valid JSON: unexpected text \"" + std::string(38, 'x') +
         "\" (a comma or colon missing?)"},
    {"a text cut", "{\"a\": 1 \"" + std::string(39, 'x') + "\"}",
     "line 1, column 9: not valid JSON: unexpected text \"" + std::string(39, 'x') +
         "... (a comma or colon missing?)"},
    {"a text with an escape", "{\"a\": 1 \"a\\nb\"}",
     "line 1, column 9: not valid JSON: unexpected text \"a\\nb\" (a comma or colon missing?)"},
    {"a text with UTF-8", "{\"a\": 1 \"caf\xC3\xA9\"}",
     "line 1, column 9: not valid JSON: unexpected text \"caf\\xC3\\xA9\" (a comma or colon missing?)"},
    {"a raw line end in a text", "{\"version\": 1,\n \"name\": \"two\nlines\"}",
     "line 2, column 14: a control character inside a text (write it as an escape such as \\n or \\u0009) "
     "(in name)"},
    {"a bad escape", "{\"name\": \"C:\\q\"}", "line 1, column 14: a bad escape inside a text (in name)"},
    {"bytes that are not UTF-8", "{\"name\": \"caf\xE9\"}",
     "line 1, column 14: bytes inside a text that are not UTF-8 (in name)"},
    {"a text not closed", "{\"version\": 1, \"name\": \"open",
     "line 1, column 29: a text that is not closed before the end of the file (in name)"},
    {"a document not closed", "{\"version\": 1,\n \"levels\": [{\"id\": 1}\n",
     "line 3, column 1: the file ends before the document does (in levels[1])"},
    {"text after the document", "{\"version\": 1}\n{}",
     "line 2, column 1: more text after the end of the document"},
    {"an empty file", "", "line 1, column 1: the file is empty"},
    {"white space only", "  \n\t\n", "line 3, column 1: the file holds nothing but white space"},
    // The parser shows a control character as <U+00XX>; a text may hold that too.
    {"a text that looks like the parser's escape", "{\"ver<U+00l>\xFF\"",
     "line 1, column 13: bytes inside a text that are not UTF-8"},
    {"a number too large", "{\"levels\": [{\"elevation\": 1e999}]}",
     "levels[0].elevation: a number that is not finite (1e999)"},
    // Files that are not JSON documents say so before any parser detail.
    {"a STEP file", "ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION((''),'2;1');\n",
     "not a model file but a STEP file (such as an .ifc file); a model file is a JSON document"},
    {"an XML file", "<?xml version=\"1.0\"?>\n<model/>",
     "not a model file: a model file is a JSON document, and this file begins with \"<?xml version=\"1\""},
    {"binary bytes", std::string("\x89PNG\r\n\x1a\n\0\0", 10),
     "not a model file: a model file is a JSON document, and this file begins with "
     "\"\\x89PNG\\x0D\\x0A\\x1A\\x0A"
     "\\x00\\x00\""},
};

TEST(HvModelSyntax, FaultsNameLineColumnAndPath) {
  for (const SyntaxFault& f : kFaults) {
    const auto e = hvtest::refusalOf(f.text);
    ASSERT_TRUE(e) << f.what << ": the text was read";
    EXPECT_EQ(e->code(), eInvalidInput) << f.what;
    EXPECT_EQ(e->description().toUtf8(), "test.json: " + f.message) << f.what;
  }
}

// A file is read in chunks of 256 KiB and its lines are counted only for a
// message: a fault that lies across the end of a chunk, or just after it,
// is told at the same place as in a text read whole. The faults here follow
// lines of nothing that end right before the end of a chunk.
TEST(HvModelSyntax, FaultsAcrossTheChunksOfAFileNameTheirPlace) {
  constexpr std::size_t kChunk = 1 << 18;
  const std::string path = ::testing::TempDir() + "/hv-syntax-" + std::to_string(getpid()) + ".json";
  for (const SyntaxFault& f : kFaults) {
    // What the file does not reach the parser with: a message about the file's first bytes or no line.
    if (f.text.empty() || !f.message.starts_with("line ")) continue;
    for (std::size_t before : {1, 2, 3, 5, 9, 14, 20, 27}) {
      const std::size_t blankLines = kChunk - before;
      std::ofstream(path, std::ios::binary) << std::string(blankLines, '\n') << f.text;
      const std::size_t lineEnd = f.message.find(',');
      const std::string expected = path + ": line " +
                                   std::to_string(std::stoul(f.message.substr(5, lineEnd - 5)) + blankLines) +
                                   f.message.substr(lineEnd);
      try {
        vkhvReadModelFile(VkString::fromFileName(path));
        ADD_FAILURE() << f.what << " (" << before << " bytes before the chunk's end): the file was read";
      } catch (const VkError& e) {
        EXPECT_EQ(e.description().toUtf8(), expected) << f.what << " (" << before << " bytes before)";
      }
    }
  }
  std::remove(path.c_str());
}

TEST(HvModelSyntax, AByteOrderMarkAndWhiteSpaceBeforeTheDocumentAreRead) {
  const auto db = hvtest::readText("\xEF\xBB\xBF \n\t{\"version\": 1, \"units\": {\"length\": \"m\"}}");
  EXPECT_TRUE(db);
}

// An unclosed document nested 100,000 deep once gave a message of 300 KB:
// the path is cut in its middle, and the message says where the text ends.
TEST(HvModelSyntax, TheMessageOfADeepDocumentStaysShort) {
  const auto e = hvtest::refusalOf(std::string(100000, '['));
  ASSERT_TRUE(e) << "read an unclosed document";
  const std::string message = e->description().toUtf8();
  EXPECT_LT(message.size(), 400u) << message;
  EXPECT_EQ(
      message.rfind("test.json: line 1, column 100001: the file ends before the document does (in [0][0]", 0),
      0u)
      << message;
  EXPECT_NE(message.find("[0]...[0]"), std::string::npos) << message;
  EXPECT_TRUE(message.ends_with("[0][0])")) << message;
}

// A long path of the reader's own refusals is cut the same way.
TEST(HvModelSyntax, LongPathsOfRefusalsAreCut) {
  const std::string name(500, 'x');
  const auto e = hvtest::refusalOf(R"({"version": 1, "units": {"length": "m"}, "elements": [{"id": 1,
      "class": "wall", "parameters": {")" +
                                   name + R"(": 1}}]})");
  ASSERT_TRUE(e) << "read an unknown parameter";
  const std::string message = e->description().toUtf8();
  EXPECT_LT(message.size(), 900u);
  EXPECT_EQ(message.rfind("test.json: elements[0].parameters...xxx", 0), 0u) << message;
  EXPECT_NE(message.find("xxx: no parameter is named \"xxx"), std::string::npos) << message;
}

}  // namespace
