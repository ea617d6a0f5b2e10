// The elements of a definition file read without a document tree: each
// element's text and attributes must come out as a tree would give them
// (text of all descendants, references decoded, namespaced attributes apart),
// and a file that is no plain XML must be refused with the reason.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ifctools/vk_ifc_definition_document.h"

namespace {

using Element = VkIfcDefinitionDocument::Element;

// Every case parses a small file and looks at the child "b" of its root. In the first one the
// pieces t, u, " <v> ", w, x and y join to "tu <v> wxy": the CDATA section counts as plain text,
// and the child element adds its own text in its place.
TEST(DefinitionDocument, TextAndAttributesComeOutAsATreeGivesThem) {
  struct Case {
    const char* what;
    const char* xml;
    const char* text;       // of the root's child "b"
    const char* attribute;  // its attribute "type"
  };
  const Case cases[] = {
      {"text of all descendants, without comments and processing instructions",
       "<a><b>t<!-- c -->u<![CDATA[ <v> ]]>w<?pi x?><c>x</c>y</b></a>", "tu <v> wxy", ""},
      {"references in text", "<a><b>x&amp;y&#65;&lt;&quot;</b></a>", "x&yA<\"", ""},
      {"references in an attribute", R"(<a><b type="p&amp;q&#38;r&lt;&#x41;"/></a>)", "", "p&q&r<A"},
      {"a reference that reads as one once decoded", R"(<a><b type="&amp;#38;"/></a>)", "", "&#38;"},
      {"white space in an attribute", "<a><b type=\"l1&#10;l2\tl3\"/></a>", "", "l1\nl2 l3"},
      {"an attribute in a namespace is another attribute",
       R"(<a xmlns:p="urn:p"><b p:type="no" type="yes"/></a>)", "", "yes"},
      {"only an attribute in a namespace", R"(<a xmlns:p="urn:p"><b p:type="no"/></a>)", "", ""},
      {"element names without their prefix", R"(<p:a xmlns:p="urn:p"><p:b type="t">x</p:b></p:a>)", "x", "t"},
      {"a default namespace", R"(<a xmlns="urn:d"><b type="t">x</b></a>)", "x", "t"},
      {"text in another encoding",
       "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a><b type=\"\xe9\">\xe9</b></a>", "\xc3\xa9",
       "\xc3\xa9"},
  };
  for (const Case& c : cases) {
    VkIfcDefinitionDocument document;
    // An empty string means that parsing succeeded; anything else is the reason for the refusal.
    // The assertion ends the test, since the elements of a refused file are not worth reading.
    ASSERT_EQ(document.parse(c.xml), "") << c.what;
    const Element b = document.child(document.root(), "b");
    ASSERT_NE(b, VkIfcDefinitionDocument::kNone) << c.what;
    EXPECT_EQ(document.text(b), c.text) << c.what;
    // An attribute that is absent, or present only in a namespace, reads as an empty string, so
    // the cases about text expect "" here.
    EXPECT_EQ(document.attribute(b, "type"), c.attribute) << c.what;
  }
}

TEST(DefinitionDocument, ChildrenAreFoundByNameInFileOrder) {
  VkIfcDefinitionDocument document;
  ASSERT_EQ(document.parse("<a><b>1</b><c><b>inner</b></c>\n<b>2</b></a>"), "");
  const Element root = document.root();
  EXPECT_TRUE(document.isNamed(root, "a"));
  std::vector<std::string> texts;
  // Only direct children count: the "b" inside "c" is left out, and the line break between the
  // elements does not disturb the walk.
  for (const Element b : document.children(root, "b")) texts.emplace_back(document.text(b));
  EXPECT_EQ(texts, (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(document.name(document.firstChild(root)), "b");
  EXPECT_EQ(document.text(document.child(document.child(root, "c"), "b")), "inner");
  // Asking past the leaves finds nothing rather than failing.
  const Element none = document.child(root, "d");
  EXPECT_EQ(none, VkIfcDefinitionDocument::kNone);
  EXPECT_FALSE(document.isNamed(none, "d"));
  // Because kNone is accepted as a parent, lookups can be chained without a test after each step.
  EXPECT_EQ(document.child(none, "b"), VkIfcDefinitionDocument::kNone);
  EXPECT_EQ(document.text(none), "");
  EXPECT_EQ(document.attribute(none, "type"), "");
}

TEST(DefinitionDocument, FilesThatAreNoPlainXmlAreRefusedWithTheReason) {
  struct Case {
    const char* xml;
    const char* problem;
  };
  const Case cases[] = {
      {"<a>\n<b>\n</a>", "it is not well-formed XML (line 3)"},
      {"<a>&undeclared;</a>", "it is not well-formed XML (line 1)"},
      {"<!DOCTYPE a><a/>", "it declares a document type"},
      {R"(<!DOCTYPE a [<!ENTITY e "<b>x</b>">]><a>&e;</a>)", "it declares a document type"},
  };
  for (const Case& c : cases) {
    VkIfcDefinitionDocument document;
    // The whole message is compared, so its wording and line number are part of what callers may
    // rely on.
    EXPECT_EQ(document.parse(c.xml), c.problem) << c.xml;
  }
  VkIfcDefinitionDocument empty;
  // A search from position 0 that returns 0 is a test of the beginning; whatever follows it in the
  // message for an empty file is left open here.
  EXPECT_EQ(empty.parse("").rfind("it is not well-formed XML", 0), 0u);
}

}  // namespace
