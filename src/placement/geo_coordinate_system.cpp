/*
 * Turns the XML text of a geo site into a handful of plain strings. The text must pass checks on
 * size, well-formedness and the absence of a document type; a failed check ends the parse with one
 * message and empty fields. A single recursive reader then walks the tree from the first projected
 * coordinate system onwards and fills the result in document order. The EPSG helpers need no XML:
 * the authority helper cuts a text into tokens and leaves the judgement of each to the digit
 * helper.
 */
#include "placement/geo_coordinate_system.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cctype>
#include <memory>
#include <string>

#include "hv/vk_hv_project_info.h"
#include "run/messages.h"

namespace WQ_IFCEXPORT {

namespace {

// Longest run of digits read as an EPSG code: keeps the number an int.
constexpr std::size_t kMaxEpsgDigits = 9;

// Frees the tree on each return path of the parser. Node pointers die with it, so what is read
// must be copied into a VkString first.
struct DocumentDeleter {
  void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};
using Document = std::unique_ptr<xmlDoc, DocumentDeleter>;

// Case is ignored, and so is a bound namespace prefix, which libxml2 keeps out of node->name.
bool isNamed(const xmlNode* node, const char* name) {
  return node->type == XML_ELEMENT_NODE && xmlStrcasecmp(node->name, BAD_CAST name) == 0;
}

// Joins the text of all descendants, not just the node's own. The buffer belongs to the caller,
// hence the copy before xmlFree.
VkString content(const xmlNode* node) {
  xmlChar* text = xmlNodeGetContent(node);
  const VkString result = text ? VkString::fromUtf8(reinterpret_cast<const char*>(text)) : VkString();
  xmlFree(text);
  return result;
}

// The attribute "uom" of an Axis element; the attributes are read in order
// until one without a name or value.
VkString unitOfMeasure(const xmlNode* axis) {
  for (const xmlAttr* attr = axis->properties; attr && attr->name && attr->children; attr = attr->next) {
    if (xmlStrcasecmp(attr->name, BAD_CAST "uom") != 0) continue;
    xmlChar* value = xmlNodeListGetString(axis->doc, attr->children, 1);
    VkString unit = value ? VkString::fromUtf8(reinterpret_cast<const char*>(value)) : VkString();
    xmlFree(value);
    // Only the spelling changes: createMapUnit finds the word in either form.
    unit.replace(L"Metre", L"Meter");
    return unit;
  }
  return VkString();
}

class FieldReader {
 public:
  explicit FieldReader(GeoCoordinateSystem& fields) : m_fields(fields) {}

  // The node and everything below it.
  void readTree(const xmlNode* node) {
    // Following siblings are taken too, so one call covers a whole sibling list. A node is read
    // before its children, which makes "first" mean first in document order.
    for (; node; node = node->next) {
      if (node->type != XML_ELEMENT_NODE) continue;
      readField(node);
      readTree(node->children);
    }
  }

 private:
  void readField(const xmlNode* node) {
    if (isNamed(node, "Name")) {
      setOnce(m_name, m_fields.name, content(node));
    } else if (isNamed(node, "Description")) {
      setOnce(m_description, m_fields.description, content(node));
    } else if (isNamed(node, "DatumId")) {
      setOnce(m_datum, m_fields.datumId, content(node));
    } else if (isNamed(node, "Axis")) {
      setOnce(m_axis, m_fields.axisUnit, unitOfMeasure(node));
    } else if (isNamed(node, "Authority")) {
      const VkString authority = content(node);
      // An authority other than EPSG leaves the flag unset, so a later EPSG one can still count.
      // The first EPSG one settles the matter even if it yields no code.
      if (!m_authority && authority.left(4).iEquals(L"EPSG")) {
        m_authority = true;
        m_fields.epsgCode = epsgCodeFromAuthority(authority);
      }
    }
  }

  // The flag, not the field's emptiness, decides: an empty first element still shuts out later
  // ones.
  static void setOnce(bool& seen, VkString& field, const VkString& value) {
    if (seen) return;
    seen = true;
    field = value;
  }

  GeoCoordinateSystem& m_fields;
  bool m_name = false, m_description = false, m_datum = false, m_axis = false, m_authority = false;
};

}  // namespace

GeoCoordinateSystem parseGeoCoordinateSystem(const VkHvGeoSite* site) {
  GeoCoordinateSystem fields;
  if (!site || site->getGeoCoordinateSystem().isEmpty()) return fields;
  const std::string text = site->getGeoCoordinateSystem().toUtf8();
  // A definition that is not read costs the file its coordinate system: said
  // in one line, and the export goes on without it.
  const auto notRead = [](const VkString& why) {
    printMessage(L"The site's coordinate-system definition %ls; it is not read.\n", why);
  };
  // The limit also keeps the cast to int below within range.
  if (text.size() > kMaxGeoCoordinateSystemSize) {
    notRead(VkString::formatted(L"is longer than %zu bytes", kMaxGeoCoordinateSystemSize));
    return fields;
  }
  const Document doc(xmlReadMemory(text.data(), static_cast<int>(text.size()), nullptr, nullptr,
                                   XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
  if (!doc) {
    notRead(L"is no well-formed XML");
    return fields;
  }
  // A definition needs no document type; one that declares it may declare
  // entities, which are not expanded.
  if (doc->intSubset || doc->extSubset) {
    notRead(L"declares a document type, which a definition needs none of");
    return fields;
  }
  const xmlNode* root = xmlDocGetRootElement(doc.get());
  if (!root) return fields;
  for (const xmlNode* node = root->children; node; node = node->next) {
    if (!isNamed(node, "ProjectedCoordinateSystem")) continue;
    FieldReader reader(fields);
    // Both passes share one reader and its flags, so a Name inside the element wins over a Name in
    // the elements after it.
    reader.readTree(node->children);
    reader.readTree(node->next);
    break;
  }
  return fields;
}

VkString epsgCodeFromAuthority(const VkString& authority) {
  if (!authority.left(4).iEquals(L"EPSG")) return VkString();
  const std::wstring& text = authority.str();
  std::size_t i = 4;
  while (i < text.size() && text[i] == L':') ++i;
  // Tokens are tried until one is a code: in "EPSG:9.1, 25832" the token "9.1" fails on its dot
  // and "25832" gives "EPSG:25832". A trailing separator gives an empty token, which is rejected,
  // and the loop ends.
  while (i < text.size()) {
    while (i < text.size() && (text[i] == L' ' || text[i] == L',')) ++i;
    const std::size_t start = i;
    while (i < text.size() && text[i] != L' ' && text[i] != L',') ++i;
    const VkString code = epsgCodeFromDigits(std::wstring_view(text).substr(start, i - start));
    if (!code.isEmpty()) return code;
  }
  return VkString();
}

VkString epsgCodeFromDigits(std::wstring_view digits) {
  if (digits.empty() || digits.size() > kMaxEpsgDigits) return VkString();
  int number = 0;
  for (wchar_t c : digits) {
    if (c < L'0' || c > L'9') return VkString();
    // Nine digits reach at most 999,999,999, which a 32-bit int holds.
    number = number * 10 + (c - L'0');
  }
  return VkString::formatted(L"EPSG:%d", number);
}

}  // namespace WQ_IFCEXPORT
