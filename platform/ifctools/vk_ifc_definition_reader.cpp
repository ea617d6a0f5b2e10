/*
 * Turns one definition file into instances of a model in two separate steps. The first checks the
 * file's size, loads it and parses it into a document, touching no model, so it can run on a
 * worker thread. The second walks that document and writes the instances, the innermost first,
 * since each outer instance refers to the inner ones by id. Refusals travel as a problem text: one
 * met while parsing is kept in the parsed file and handed on by the build step.
 */
#include "ifctools/vk_ifc_definition_reader.h"

#include <filesystem>
#include <fstream>
#include <system_error>
#include <utility>
#include <vector>

#include "dai/vk_dai_instance.h"
#include "ifctools/vk_ifc_definition_document.h"

namespace {

using Element = VkIfcDefinitionDocument::Element;

// The text, white space at both ends removed.
VkAnsiString trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return VkAnsiString();
  const auto last = text.find_last_not_of(" \t\r\n");
  // Both positions are inclusive, hence the + 1: for " ab " first is 1 and last is 2, so two
  // characters are taken.
  return VkAnsiString(text.substr(first, last - first + 1));
}

// Holds the model by reference, so the model must outlive the writer.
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
    // The instance joins the model only after its attributes are put; the id returned is what
    // outer instances store to refer to it.
    return m_model.appendEntityInstance(instance);
  }

 private:
  // Emptiness depends on the type held: an empty string, a null id and an empty list all count as
  // unset, while a value of any other type counts as set. This lets callers pass on whatever a
  // lookup gave without testing it first.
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
  DefinitionBuilder(const VkIfcDefinitionDocument& document, VkDAI::Model& model)
      : m_document(document), m_writer(model) {}

  VkDAIObjectId propertySet(Element root) {
    VkArray<VkDAIObjectId> properties;
    for (Element property : m_document.children(child(root, "PropertyDefs"), "PropertyDef")) {
      const VkAnsiString name = content(child(property, "Name"));
      // A property without a name is skipped before anything is made for it, so no stray type
      // instance is left in the model.
      if (name.isEmpty()) continue;
      // The arguments are evaluated before make runs, so the instance from propertyType is already
      // in the model when the PropertyDef that refers to it is created.
      properties.append(m_writer.make("PropertyDef", {{"name", name},
                                                      {"definition", content(child(property, "Definition"))},
                                                      {"propertytype", propertyType(property)}}));
    }
    return set("PropertySetDef", root, "propertydefs", properties);
  }

  VkDAIObjectId quantitySet(Element root) {
    VkArray<VkDAIObjectId> quantities;
    for (Element quantity : m_document.children(child(root, "QtoDefs"), "QtoDef")) {
      const VkAnsiString name = content(child(quantity, "Name"));
      if (name.isEmpty()) continue;
      quantities.append(m_writer.make("QtoDef", {{"name", name},
                                                 {"definition", content(child(quantity, "Definition"))},
                                                 {"qtotype", content(child(quantity, "QtoType"))}}));
    }
    return set("QtoSetDef", root, "qtodefs", quantities);
  }

 private:
  // The part both kinds of set share; they differ in the entity and in the attribute that takes
  // the members. The members must already be in the model, as only their ids are passed.
  VkDAIObjectId set(const char* entity, Element root, const char* membersName,
                    const VkArray<VkDAIObjectId>& members) {
    VkArray<VkAnsiString> classes;
    for (Element name : m_document.children(child(root, "ApplicableClasses"), "ClassName")) {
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
  VkDAIObjectId dataType(Element parent) {
    // A missing DataType element and one without a type attribute both give an empty string here,
    // because lookups on kNone return empty.
    const VkAnsiString type = attribute(child(parent, "DataType"), "type");
    return type.isEmpty() ? VkDAIObjectId() : m_writer.make("DataType", {{"datatype", type}});
  }

  // The first child element of PropertyType selects the kind by its name. A missing or unlisted
  // kind gives a null id, which leaves propertytype unset while the property itself is still
  // written.
  VkDAIObjectId propertyType(Element property) {
    const Element type = m_document.firstChild(child(property, "PropertyType"));
    if (isNamed(type, "TypePropertySingleValue") || isNamed(type, "TypePropertyBoundedValue")) {
      // The element's name doubles as the entity's name. It is a view, which promises no
      // terminating zero, so it is copied into a string that lives until the call returns.
      return m_writer.make(std::string(m_document.name(type)).c_str(), {{"datatype", dataType(type)}});
    }
    if (isNamed(type, "TypePropertyTableValue")) {
      // Both halves are written even if their data type is absent; the half then just has no
      // datatype.
      const VkDAIObjectId defining =
          m_writer.make("DefiningValue", {{"datatype", dataType(child(type, "DefiningValue"))}});
      const VkDAIObjectId defined =
          m_writer.make("DefinedValue", {{"datatype", dataType(child(type, "DefinedValue"))}});
      return m_writer.make("TypePropertyTableValue",
                           {{"definingvalue", defining}, {"definedvalue", defined}});
    }
    if (isNamed(type, "TypePropertyEnumeratedValue")) {
      VkArray<VkAnsiString> items;
      // Blank items are kept in the list, unlike blank class names in set.
      for (Element item : m_document.children(child(type, "EnumList"), "EnumItem"))
        items.append(content(item));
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

  Element child(Element parent, const char* name) const { return m_document.child(parent, name); }
  bool isNamed(Element element, const char* name) const { return m_document.isNamed(element, name); }
  // A missing element reads as empty text, so an absent child and a blank one are treated alike.
  VkAnsiString content(Element element) const { return trimmed(m_document.text(element)); }
  VkAnsiString attribute(Element element, const char* name) const {
    return VkAnsiString(m_document.attribute(element, name));
  }

  const VkIfcDefinitionDocument& m_document;
  InstanceWriter m_writer;
};

VkIfcDefinitionReadResult refused(const std::string& problem) {
  VkIfcDefinitionReadResult result;
  result.problem = problem;
  return result;
}

VkIfcParsedDefinitionFile unread(const std::string& problem) {
  VkIfcParsedDefinitionFile parsed;
  parsed.problem = problem;
  return parsed;
}

}  // namespace

// Defaulted here, where the document's type is complete, as destroying an owned document requires.
VkIfcParsedDefinitionFile::VkIfcParsedDefinitionFile() = default;
VkIfcParsedDefinitionFile::VkIfcParsedDefinitionFile(VkIfcParsedDefinitionFile&&) noexcept = default;
VkIfcParsedDefinitionFile& VkIfcParsedDefinitionFile::operator=(VkIfcParsedDefinitionFile&&) noexcept =
    default;
VkIfcParsedDefinitionFile::~VkIfcParsedDefinitionFile() = default;

VkIfcParsedDefinitionFile vkifcParseDefinitionFile(const std::string& path, std::size_t maxSize) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec) return unread("it cannot be read");
  // Checked before the buffer is allocated, so an oversized file costs no memory; a file of
  // exactly maxSize bytes is accepted.
  if (size > maxSize) return unread("it is larger than " + std::to_string(maxSize) + " bytes");
  std::ifstream in(path, std::ios::binary);
  std::string text(static_cast<std::size_t>(size), '\0');
  // A file that became shorter since its size was taken fails this read. An empty file passes it
  // and is refused by the parse instead.
  if (!in || !in.read(text.data(), static_cast<std::streamsize>(text.size())))
    return unread("it cannot be read");

  auto document = std::make_unique<VkIfcDefinitionDocument>();
  std::string problem = document->parse(text);
  if (!problem.empty()) return unread(problem);
  VkIfcParsedDefinitionFile parsed;
  parsed.document = std::move(document);
  return parsed;
}

VkIfcDefinitionReadResult vkifcBuildDefinition(const VkIfcParsedDefinitionFile& parsed, VkDAI::Model& model) {
  if (!parsed.document) return refused(parsed.problem);
  const VkIfcDefinitionDocument& document = *parsed.document;
  const Element root = document.root();
  DefinitionBuilder builder(document, model);
  VkIfcDefinitionReadResult result;
  if (document.isNamed(root, "PropertySetDef") || document.isNamed(root, "QtoSetDef")) {
    // Checked before the builder writes anything, so a refused definition leaves the model
    // unchanged.
    if (trimmed(document.text(document.child(root, "Name"))).isEmpty())
      return refused("the definition has no name");
    result.isQuantitySet = document.isNamed(root, "QtoSetDef");
    result.definition = result.isQuantitySet ? builder.quantitySet(root) : builder.propertySet(root);
    return result;
  }
  return refused("it is not a property-set or quantity-set definition");
}
