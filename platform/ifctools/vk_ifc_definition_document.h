#pragma once
// The elements of one definition file, as the definition reader asks for
// them: an element's name (without its namespace prefix), its attributes
// outside any namespace and its text (that of all its descendants, in
// document order). The parser hands the elements over as it meets them and
// they are kept in flat arrays, with every element's text one slice of the
// file's text: a definition file has hundreds of elements and text runs, and
// a tree of them, allocated node by node and freed again, cost as much as
// the parsing itself.
//
// The parsing is that of the XML library with the definition store's
// safeguards (see vk_ifc_psdqto.h): no network, no entity expansion, and a
// file that declares a document type is refused.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class VkIfcDefinitionDocument {
 public:
  using Element = int;
  static constexpr Element kNone = -1;

  VkIfcDefinitionDocument();
  ~VkIfcDefinitionDocument();
  VkIfcDefinitionDocument(const VkIfcDefinitionDocument&) = delete;
  VkIfcDefinitionDocument& operator=(const VkIfcDefinitionDocument&) = delete;

  // Readies the XML library for parsing; parse does it too, but documents
  // parsed on several threads at once need it done once before they start.
  static void initializeParser();

  // Parses the file's text; empty when it was read, else why it was refused.
  // Documents may be parsed on different threads at the same time.
  std::string parse(std::string_view text);

  // The document's element; kNone when it has none.
  Element root() const { return m_elements.empty() ? kNone : 0; }
  // Names are compared exactly; an element kNone has no name.
  bool isNamed(Element element, std::string_view name) const;
  std::string_view name(Element element) const { return m_elements[element].name; }
  // The first child element of the name (of any name); kNone when there is
  // none or the parent is kNone.
  Element child(Element parent, std::string_view name) const;
  Element firstChild(Element parent) const;
  std::vector<Element> children(Element parent, std::string_view name) const;
  // The text of the element and its descendants; empty for kNone.
  std::string_view text(Element element) const;
  // The value of the element's attribute of the name that is in no
  // namespace; empty when there is none or the element is kNone.
  std::string_view attribute(Element element, std::string_view name) const;

 private:
  struct Node {
    std::string_view name;
    Element nextSibling = kNone;
    Element firstChild = kNone;
    Element lastChild = kNone;
    std::size_t textBegin = 0;
    std::size_t textEnd = 0;
    std::size_t attributesBegin = 0;
    std::size_t attributesEnd = 0;
  };
  struct Attribute {
    std::string_view name;
    std::string value;
  };
  struct Parser;
  friend struct Parser;

  std::unique_ptr<Parser> m_parser;
  std::vector<Node> m_elements;
  std::vector<Attribute> m_attributes;
  std::string m_text;
  // The elements open while parsing, innermost last.
  std::vector<Element> m_open;
};
