#include "ifctools/vk_ifc_definition_document.h"

#include <exception>
#include <utility>

#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/tree.h>

namespace {

std::string_view view(const xmlChar* text) {
  return reinterpret_cast<const char*>(text);
}

std::string_view view(const xmlChar* begin, const xmlChar* end) {
  return {reinterpret_cast<const char*>(begin), static_cast<std::size_t>(end - begin)};
}

// An attribute value as a document tree would hold it. With entities left
// unexpanded the parser hands on the '&' of a reference as "&#38;" (and
// decodes every other reference itself) whenever it had to copy the value;
// a value it did not copy is a slice of the file, with no reference in it.
std::string attributeValue(const xmlChar* begin, const xmlChar* end) {
  const std::string_view value = view(begin, end);
  if (*end != 0) return std::string(value);
  static constexpr std::string_view kAmpersand = "&#38;";
  std::string decoded;
  std::size_t from = 0;
  for (std::size_t at = value.find(kAmpersand); at != std::string_view::npos;
       at = value.find(kAmpersand, from)) {
    decoded.append(value.substr(from, at - from)).push_back('&');
    from = at + kAmpersand.size();
  }
  return decoded.append(value.substr(from));
}

}  // namespace

// The parser's context outlives the parse: the element and attribute names
// are its dictionary's strings.
struct VkIfcDefinitionDocument::Parser {
  Parser() = default;
  Parser(const Parser&) = delete;
  Parser& operator=(const Parser&) = delete;
  ~Parser() {
    if (context) xmlFreeParserCtxt(context);
  }

  // A callback's exception (it can only be running out of memory) must not
  // unwind through the library's frames, which would leave its document and
  // state behind: it is kept, the parse is stopped, and parse() throws it
  // once the library has returned and its document is freed.
  template <class Body>
  static void guarded(void* context, Body&& body) {
    auto* document = static_cast<VkIfcDefinitionDocument*>(static_cast<xmlParserCtxt*>(context)->_private);
    if (!document) return;
    try {
      body(*document);
    } catch (...) {
      document->m_parser->failure = std::current_exception();
      xmlStopParser(static_cast<xmlParserCtxt*>(context));
    }
  }

  static void startElement(void* context, const xmlChar* localName, const xmlChar* prefix, const xmlChar* uri,
                           int /*namespaceCount*/, const xmlChar** /*namespaces*/, int attributeCount,
                           int defaultedCount, const xmlChar** attributes) {
    guarded(context, [&](VkIfcDefinitionDocument& document) {
      Node node;
      // A prefix that names no namespace stays part of the name.
      const xmlChar* name = localName;
      if (prefix && !uri) {
        if (const xmlChar* qualified =
                xmlDictQLookup(static_cast<xmlParserCtxt*>(context)->dict, prefix, localName))
          name = qualified;
      }
      node.name = view(name);
      node.textBegin = document.m_text.size();
      node.attributesBegin = document.m_attributes.size();
      // Values defaulted by a document type are left out, as a tree leaves
      // them out; each attribute comes as name, prefix, URI, value and its end.
      for (int i = 0; i < attributeCount - defaultedCount; ++i) {
        const xmlChar** attribute = attributes + 5 * i;
        if (attribute[1]) continue;
        document.m_attributes.push_back({view(attribute[0]), attributeValue(attribute[3], attribute[4])});
      }
      node.attributesEnd = document.m_attributes.size();
      const auto element = static_cast<Element>(document.m_elements.size());
      if (!document.m_open.empty()) {
        Node& parent = document.m_elements[document.m_open.back()];
        if (parent.lastChild == kNone) {
          parent.firstChild = element;
        } else {
          document.m_elements[parent.lastChild].nextSibling = element;
        }
        parent.lastChild = element;
      }
      document.m_elements.push_back(node);
      document.m_open.push_back(element);
    });
  }

  static void endElement(void* context, const xmlChar* /*localName*/, const xmlChar* /*prefix*/,
                         const xmlChar* /*uri*/) {
    guarded(context, [](VkIfcDefinitionDocument& document) {
      if (document.m_open.empty()) return;
      document.m_elements[document.m_open.back()].textEnd = document.m_text.size();
      document.m_open.pop_back();
    });
  }

  // Text and CDATA sections alike; what comes outside every element (the
  // parser reports none) has no element to belong to.
  static void text(void* context, const xmlChar* text, int length) {
    guarded(context, [&](VkIfcDefinitionDocument& document) {
      if (document.m_open.empty()) return;
      document.m_text.append(reinterpret_cast<const char*>(text), static_cast<std::size_t>(length));
    });
  }

  xmlParserCtxt* context = nullptr;
  std::exception_ptr failure;
};

VkIfcDefinitionDocument::VkIfcDefinitionDocument() = default;
VkIfcDefinitionDocument::~VkIfcDefinitionDocument() = default;

void VkIfcDefinitionDocument::initializeParser() {
  xmlInitParser();
}

std::string VkIfcDefinitionDocument::parse(std::string_view text) {
  m_elements.clear();
  m_attributes.clear();
  m_text.clear();
  m_open.clear();
  // The text of the elements is at most the file's; a definition file has
  // an element in every few dozen bytes.
  m_text.reserve(text.size());
  m_elements.reserve(text.size() / 64);
  initializeParser();
  // The parser first, then its context: a context made first would be lost
  // if making the parser ran out of memory.
  m_parser = std::make_unique<Parser>();
  m_parser->context = xmlCreateMemoryParserCtxt(text.data(), static_cast<int>(text.size()));
  xmlParserCtxt* context = m_parser->context;
  bool wellFormed = false;
  bool declaresDocumentType = false;
  if (context) {
    // No network, no loading of document types, no entity expansion; errors
    // are reported here, not on the console.
    xmlCtxtUseOptions(context, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    // The elements and their text come here; what a document type declares
    // still goes to the parser's document, which tells whether there is one.
    // White space is text like any other, as in a tree.
    xmlSAXHandler& handler = *context->sax;
    handler.startElementNs = &Parser::startElement;
    handler.endElementNs = &Parser::endElement;
    handler.characters = &Parser::text;
    handler.ignorableWhitespace = &Parser::text;
    handler.cdataBlock = &Parser::text;
    handler.comment = nullptr;
    handler.processingInstruction = nullptr;
    context->_private = this;
    xmlParseDocument(context);
    context->_private = nullptr;
    wellFormed = context->wellFormed != 0 && context->myDoc;
    if (context->myDoc) {
      declaresDocumentType = context->myDoc->intSubset || context->myDoc->extSubset;
      xmlFreeDoc(context->myDoc);
      context->myDoc = nullptr;
    }
    if (m_parser->failure) std::rethrow_exception(std::exchange(m_parser->failure, nullptr));
  }
  if (!wellFormed) {
    // The parse's own error: the library's last error is that of whatever
    // was parsed last on this thread, which for a file the library makes no
    // context of (an empty one) is another file's.
    const xmlError* error = context ? xmlCtxtGetLastError(context) : nullptr;
    std::string problem = "it is not well-formed XML";
    if (error && error->line > 0) problem += " (line " + std::to_string(error->line) + ")";
    return problem;
  }
  // A definition needs no document type; one that declares it may declare
  // entities, which are refused with it rather than left unexpanded.
  if (declaresDocumentType) return "it declares a document type";
  return {};
}

bool VkIfcDefinitionDocument::isNamed(Element element, std::string_view name) const {
  return element != kNone && m_elements[element].name == name;
}

VkIfcDefinitionDocument::Element VkIfcDefinitionDocument::firstChild(Element parent) const {
  return parent == kNone ? kNone : m_elements[parent].firstChild;
}

VkIfcDefinitionDocument::Element VkIfcDefinitionDocument::child(Element parent, std::string_view name) const {
  for (Element element = firstChild(parent); element != kNone; element = m_elements[element].nextSibling) {
    if (m_elements[element].name == name) return element;
  }
  return kNone;
}

std::vector<VkIfcDefinitionDocument::Element> VkIfcDefinitionDocument::children(Element parent,
                                                                                std::string_view name) const {
  std::vector<Element> found;
  for (Element element = firstChild(parent); element != kNone; element = m_elements[element].nextSibling) {
    if (m_elements[element].name == name) found.push_back(element);
  }
  return found;
}

std::string_view VkIfcDefinitionDocument::text(Element element) const {
  if (element == kNone) return {};
  const Node& node = m_elements[element];
  return std::string_view(m_text).substr(node.textBegin, node.textEnd - node.textBegin);
}

std::string_view VkIfcDefinitionDocument::attribute(Element element, std::string_view name) const {
  if (element == kNone) return {};
  const Node& node = m_elements[element];
  for (std::size_t i = node.attributesBegin; i < node.attributesEnd; ++i) {
    if (m_attributes[i].name == name) return m_attributes[i].value;
  }
  return {};
}
