#include "ifctools/vk_ifc_definition_reader.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <system_error>
#include <vector>

#include "dai/vk_dai_instance.h"

namespace {

struct DocumentDeleter {
  void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};
using Document = std::unique_ptr<xmlDoc, DocumentDeleter>;

// Element names are compared without their namespace, exactly.
bool isNamed(const xmlNode* node, const char* name) {
  return node && node->type == XML_ELEMENT_NODE &&
         std::strcmp(reinterpret_cast<const char*>(node->name), name) == 0;
}

const xmlNode* child(const xmlNode* parent, const char* name) {
  for (const xmlNode* node = parent ? parent->children : nullptr; node; node = node->next) {
    if (isNamed(node, name)) return node;
  }
  return nullptr;
}

std::vector<const xmlNode*> children(const xmlNode* parent, const char* name) {
  std::vector<const xmlNode*> found;
  for (const xmlNode* node = parent ? parent->children : nullptr; node; node = node->next) {
    if (isNamed(node, name)) found.push_back(node);
  }
  return found;
}

// The first element child, whatever its name.
const xmlNode* firstElement(const xmlNode* parent) {
  for (const xmlNode* node = parent ? parent->children : nullptr; node; node = node->next) {
    if (node->type == XML_ELEMENT_NODE) return node;
  }
  return nullptr;
}

// The text of the node, white space at both ends removed.
VkAnsiString content(const xmlNode* node) {
  if (!node) return VkAnsiString();
  xmlChar* text = xmlNodeGetContent(node);
  std::string value = text ? reinterpret_cast<const char*>(text) : "";
  xmlFree(text);
  const auto first = value.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return VkAnsiString();
  const auto last = value.find_last_not_of(" \t\r\n");
  return VkAnsiString(value.substr(first, last - first + 1).c_str());
}

VkAnsiString attribute(const xmlNode* node, const char* name) {
  if (!node) return VkAnsiString();
  xmlChar* value = xmlGetNoNsProp(node, BAD_CAST name);
  const VkAnsiString text(value ? reinterpret_cast<const char*>(value) : "");
  xmlFree(value);
  return text;
}

class InstanceWriter {
 public:
  explicit InstanceWriter(VkDAI::Model& model) : m_model(model) {}

  // A new instance of the entity with the attributes given; a value left
  // empty leaves its attribute unset.
  VkDAIObjectId make(const char* entity,
                     std::initializer_list<std::pair<const char*, VkRxValue>> attributes) {
    const VkSmartPtr<VkDAI::ApplicationInstance> instance = m_model.createEntityInstance(entity);
    for (const auto& [name, value] : attributes) {
      if (isSet(value)) instance->putAttr(name, value);
    }
    return m_model.appendEntityInstance(instance);
  }

 private:
  static bool isSet(const VkRxValue& value) {
    if (value.isEmpty()) return false;
    if (const auto* text = value.as<VkAnsiString>()) return !text->isEmpty();
    if (const auto* id = value.as<VkDAIObjectId>()) return !id->isNull();
    if (const auto* ids = value.as<VkArray<VkDAIObjectId>>()) return !ids->isEmpty();
    if (const auto* texts = value.as<VkArray<VkAnsiString>>()) return !texts->isEmpty();
    return true;
  }

  VkDAI::Model& m_model;
};

class DefinitionBuilder {
 public:
  explicit DefinitionBuilder(VkDAI::Model& model) : m_writer(model) {}

  VkDAIObjectId propertySet(const xmlNode* root) {
    VkArray<VkDAIObjectId> properties;
    for (const xmlNode* property : children(child(root, "PropertyDefs"), "PropertyDef")) {
      const VkAnsiString name = content(child(property, "Name"));
      if (name.isEmpty()) continue;
      properties.append(m_writer.make("PropertyDef", {{"name", name},
                                                      {"definition", content(child(property, "Definition"))},
                                                      {"propertytype", propertyType(property)}}));
    }
    return set("PropertySetDef", root, "propertydefs", properties);
  }

  VkDAIObjectId quantitySet(const xmlNode* root) {
    VkArray<VkDAIObjectId> quantities;
    for (const xmlNode* quantity : children(child(root, "QtoDefs"), "QtoDef")) {
      const VkAnsiString name = content(child(quantity, "Name"));
      if (name.isEmpty()) continue;
      quantities.append(m_writer.make("QtoDef", {{"name", name},
                                                 {"definition", content(child(quantity, "Definition"))},
                                                 {"qtotype", content(child(quantity, "QtoType"))}}));
    }
    return set("QtoSetDef", root, "qtodefs", quantities);
  }

 private:
  VkDAIObjectId set(const char* entity, const xmlNode* root, const char* membersName,
                    const VkArray<VkDAIObjectId>& members) {
    VkArray<VkAnsiString> classes;
    for (const xmlNode* name : children(child(root, "ApplicableClasses"), "ClassName")) {
      const VkAnsiString text = content(name);
      if (!text.isEmpty()) classes.append(text);
    }
    return m_writer.make(entity, {{"name", content(child(root, "Name"))},
                                  {"definition", content(child(root, "Definition"))},
                                  {"templatetype", attribute(root, "templatetype")},
                                  {"applicableclasses", classes},
                                  {membersName, members}});
  }

  // The DataType below the node as its own instance; null without one.
  VkDAIObjectId dataType(const xmlNode* parent) {
    const VkAnsiString type = attribute(child(parent, "DataType"), "type");
    return type.isEmpty() ? VkDAIObjectId() : m_writer.make("DataType", {{"datatype", type}});
  }

  VkDAIObjectId propertyType(const xmlNode* property) {
    const xmlNode* type = firstElement(child(property, "PropertyType"));
    if (isNamed(type, "TypePropertySingleValue") || isNamed(type, "TypePropertyBoundedValue")) {
      return m_writer.make(reinterpret_cast<const char*>(type->name), {{"datatype", dataType(type)}});
    }
    if (isNamed(type, "TypePropertyTableValue")) {
      const VkDAIObjectId defining =
          m_writer.make("DefiningValue", {{"datatype", dataType(child(type, "DefiningValue"))}});
      const VkDAIObjectId defined =
          m_writer.make("DefinedValue", {{"datatype", dataType(child(type, "DefinedValue"))}});
      return m_writer.make("TypePropertyTableValue",
                           {{"definingvalue", defining}, {"definedvalue", defined}});
    }
    if (isNamed(type, "TypePropertyEnumeratedValue")) {
      VkArray<VkAnsiString> items;
      for (const xmlNode* item : children(child(type, "EnumList"), "EnumItem")) items.append(content(item));
      return m_writer.make("TypePropertyEnumeratedValue", {{"enumitems", items}});
    }
    if (isNamed(type, "TypePropertyListValue")) {
      return m_writer.make("TypePropertyListValue", {{"datatype", dataType(child(type, "ListValue"))}});
    }
    if (isNamed(type, "TypePropertyReferenceValue")) {
      return m_writer.make("TypePropertyReferenceValue", {{"reftype", attribute(type, "reftype")}});
    }
    return VkDAIObjectId();
  }

  InstanceWriter m_writer;
};

VkIfcDefinitionReadResult refused(const std::string& problem) {
  VkIfcDefinitionReadResult result;
  result.problem = problem;
  return result;
}

}  // namespace

VkIfcDefinitionReadResult vkifcReadDefinitionFile(const std::string& path, std::size_t maxSize,
                                                  VkDAI::Model& model) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec) return refused("it cannot be read");
  if (size > maxSize) return refused("it is larger than " + std::to_string(maxSize) + " bytes");
  std::ifstream in(path, std::ios::binary);
  std::string text(static_cast<std::size_t>(size), '\0');
  if (!in || !in.read(text.data(), static_cast<std::streamsize>(text.size())))
    return refused("it cannot be read");

  // No network, no loading of document types, no entity expansion; errors
  // are reported here, not on the console.
  const Document doc(xmlReadMemory(text.data(), static_cast<int>(text.size()), nullptr, nullptr,
                                   XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
  if (!doc) {
    const xmlError* error = xmlGetLastError();
    std::string problem = "it is not well-formed XML";
    if (error && error->line > 0) problem += " (line " + std::to_string(error->line) + ")";
    return refused(problem);
  }
  // A definition needs no document type; one that declares it may declare
  // entities, which are refused with it rather than left unexpanded.
  if (doc->intSubset || doc->extSubset) return refused("it declares a document type");
  const xmlNode* root = xmlDocGetRootElement(doc.get());
  DefinitionBuilder builder(model);
  VkIfcDefinitionReadResult result;
  if (isNamed(root, "PropertySetDef") || isNamed(root, "QtoSetDef")) {
    if (content(child(root, "Name")).isEmpty()) return refused("the definition has no name");
    result.isQuantitySet = isNamed(root, "QtoSetDef");
    result.definition = result.isQuantitySet ? builder.quantitySet(root) : builder.propertySet(root);
    return result;
  }
  return refused("it is not a property-set or quantity-set definition");
}
