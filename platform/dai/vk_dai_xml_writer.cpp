// .ifcxml: the model as ISO 10303-28 XML in the layout of the ifcXML release
// for its schema (docs/ifc-formats.md gives the mapping): IFC2X3 in the
// ifcXML2x3 layout (every attribute an element), IFC4 and IFC4X3 in the
// ifcXML4 layout (simple values as XML attributes). Every instance is a
// child of the unit of serialization with id "i<number>"; references are
// elements with ref="i<number>" and xsi:nil="true".

#include <libxml/xmlwriter.h>

#include <algorithm>
#include <memory>
#include <string>

#include "dai/vk_dai_atomic_file.h"
#include "dai/vk_dai_file_writers.h"
#include "dai/vk_dai_model_store.h"
#include "dai/vk_dai_step_text.h"
#include "dai/vk_dai_text.h"
#include "kernel/vk_string.h"

namespace VkDAI::detail {

namespace {

const char kXsi[] = "http://www.w3.org/2001/XMLSchema-instance";
const char kEx[] = "urn:oid:1.0.10303.28.2.1.1";

struct XmlLayout {
  bool simpleAsAttributes;  // the ifcXML4 layout
  const char* ns;
  const char* schemaLocation;
};

// Any schema other than the two named gets the IFC4X3 layout.
XmlLayout layoutFor(const Schema& schema) {
  switch (schema.schemaId()) {
    case kIfc2x3:
      return {false, "http://www.iai-tech.org/ifcXML/IFC2x3/FINAL",
              "http://www.iai-tech.org/ifcXML/IFC2x3/FINAL IFC2X3.xsd"};
    case kIfc4:
      return {true, "http://www.buildingsmart-tech.org/ifcXML/IFC4/Add2",
              "http://www.buildingsmart-tech.org/ifcXML/IFC4/Add2 IFC4_ADD2.xsd"};
    default:
      return {true, "https://standards.buildingsmart.org/IFC/RELEASE/IFC4_3",
              "https://standards.buildingsmart.org/IFC/RELEASE/IFC4_3 IFC4X3_ADD2.xsd"};
  }
}

// XML 1.0 cannot carry most control characters, not even as references:
// they become U+FFFD, and so do invalid UTF-8 bytes.
std::string xmlText(std::string_view utf8) {
  // Most texts (ids, names, numbers) are ASCII that XML carries as it is.
  const auto keptAsItIs = [](char c) {
    const auto b = static_cast<unsigned char>(c);
    // Bytes from 0x80 up fail the test, so a text with one non-ASCII letter is decoded and checked
    // code point by code point below.
    return b >= 0x20 ? b < 0x80 : b == '\t' || b == '\n' || b == '\r';
  };
  if (std::all_of(utf8.begin(), utf8.end(), keptAsItIs)) return std::string(utf8);
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    // vkNextCodePoint moves i past what it read, which is why the loop has no step of its own.
    char32_t cp = vkNextCodePoint(utf8, i);
    // Tab, line feed and carriage return are the control characters below 0x20 that XML 1.0
    // allows; U+FFFE and U+FFFF are excluded by it as well. A vertical tab (0x0B) thus becomes
    // U+FFFD.
    if ((cp < 0x20 && cp != '\t' && cp != '\n' && cp != '\r') || cp == 0xFFFE || cp == 0xFFFF) cp = 0xFFFD;
    vkAppendUtf8(out, cp);
  }
  return out;
}

std::string realText(double v) {
  TextOut out;
  appendReal(out, v);
  return std::string(out.text());
}

std::string integerText(long long v) {
  TextOut out;
  appendInteger(out, v);
  return std::string(out.text());
}

// Streams the model through a libxml2 text writer, holding no tree. The writer accepts attributes
// only between the start of an element and its first content, so the methods below write
// attributes right after start(). writeInstance handles an entity, writeChild one of its
// attributes, writeItem an item or typed value, and the last two call each other's helpers for
// nested lists. m_good collects the failures of all calls.
class XmlModelWriter {
 public:
  XmlModelWriter(xmlTextWriterPtr w, const Model& model)
      : m_w(w), m_model(model), m_layout(layoutFor(schema())) {}

  bool write(const VkHeaderSection& header, const StepHeaderDefaults& defaults) {
    ok(xmlTextWriterStartDocument(m_w, nullptr, "UTF-8", nullptr));
    if (m_layout.simpleAsAttributes) {
      start("ifcXML");
      attribute("xmlns", m_layout.ns);
      attribute("xmlns:xsi", kXsi);
      attribute("xmlns:ex", kEx);
      attribute("xsi:schemaLocation", m_layout.schemaLocation);
      attribute("id", "uos_1");
      // The header's names carry no prefix here, as they lie in the default namespace; the other
      // layout puts them under "ex:" and opens a separate "uos" element for the instances.
      writeHeader(header, defaults, "header", "");
    } else {
      start("ex:iso_10303_28");
      attribute("xmlns:ex", kEx);
      attribute("xmlns:xsi", kXsi);
      attribute("xmlns", m_layout.ns);
      attribute("xsi:schemaLocation", m_layout.schemaLocation);
      attribute("version", "2.0");
      writeHeader(header, defaults, "ex:iso_10303_28_header", "ex:");
      start("uos");
      attribute("id", "uos_1");
      attribute("configuration", "i-ifc2x3");
    }
    const ModelStore& store = m_model.store();
    // Handles count from 1 up to and including lastHandle. Records that are not live are passed
    // over, and a failure ends the walk early.
    for (std::uint32_t handle = 1; handle <= store.lastHandle() && m_good; ++handle) {
      const Record& r = *store.record(handle);
      if (r.state == RecordState::kLive) writeInstance(handle, store.entityOf(r), r.attributes);
    }
    ok(xmlTextWriterEndDocument(m_w));  // closes every open element
    return m_good;
  }

 private:
  const Schema& schema() const { return *m_model.underlyingSchema(); }
  void ok(int rc) {
    // Once false it stays false: later calls that succeed do not hide an earlier failure.
    if (rc < 0) m_good = false;
  }
  void start(const std::string& name) { ok(xmlTextWriterStartElement(m_w, BAD_CAST name.c_str())); }
  void end() { ok(xmlTextWriterEndElement(m_w)); }
  void attribute(const std::string& name, const std::string& value) {
    ok(xmlTextWriterWriteAttribute(m_w, BAD_CAST name.c_str(), BAD_CAST xmlText(value).c_str()));
  }
  void text(const std::string& value) { ok(xmlTextWriterWriteString(m_w, BAD_CAST xmlText(value).c_str())); }
  void element(const std::string& name, const std::string& value) {
    start(name);
    text(value);
    end();
  }

  void writeHeader(const VkHeaderSection& header, const StepHeaderDefaults& defaults, const char* tag,
                   const std::string& prefix) {
    start(tag);
    const HeaderEntity& name = *header.getEntityByType(kFileName);
    for (unsigned i = 0; i < name.attributeCount(); ++i) {
      VkArray<VkAnsiString> texts = name.texts(i);
      // Only the first two attributes have a fallback, the name and the time stamp, used when the
      // header gives none or an empty first text.
      if (i <= 1 && (texts.isEmpty() || texts.first().isEmpty())) {
        texts = {VkAnsiString(i == 0 ? defaults.name : defaults.timeStamp)};
      }
      // One element per text: an attribute with two texts gives two elements of the same name.
      for (const VkAnsiString& t : texts) element(prefix + name.attributeName(i), t.str());
    }
    for (const VkAnsiString& t : header.getEntityByType(kFileDescription)->texts(0)) {
      if (!t.isEmpty()) element(prefix + "documentation", t.str());
    }
    end();
  }

  static std::string refId(std::uint32_t handle) { return "i" + std::to_string(handle); }

  // The element name of an aggregate item or a typed value: the defined
  // type's name, or the simple type's for anonymous ones ("IfcLengthMeasure",
  // "real"); ifcXML4 adds "-wrapper".
  std::string itemName(const BaseType* declared) const {
    // Kept for whatever is neither a defined nor a simple type, such as an inner list, which
    // ifcXML4 then writes as "value-wrapper".
    std::string name = "value";
    if (declared && declared->isKindOf(DefinedType::desc())) {
      name = static_cast<const DefinedType*>(declared)->name().str();
    } else if (declared && declared->form() == BaseType::kSimpleForm) {
      static const char* const kNames[] = {"real",    "integer", "number", "string",
                                           "boolean", "logical", "binary"};
      // primitive() is the index into the table, so the names must stay in the order of
      // SimpleType's primitives.
      name = kNames[static_cast<const SimpleType*>(declared->finalType())->primitive()];
    }
    return m_layout.simpleAsAttributes ? name + "-wrapper" : name;
  }

  static const BaseType* elementOf(const BaseType* declared) {
    const BaseType* final = declared ? declared->finalType() : nullptr;
    return final && final->form() == BaseType::kAggregationForm
               ? static_cast<const AggregationType*>(final)->elementType()
               : nullptr;
  }

  static const char* cType(const BaseType* declared) {
    const BaseType* final = declared ? declared->finalType() : nullptr;
    if (!final || final->form() != BaseType::kAggregationForm) return "list";
    // Indexed by aggregateKind(), so the order must match that enumeration.
    static const char* const kKinds[] = {"list", "array", "set", "bag"};
    return kKinds[static_cast<const AggregationType*>(final)->aggregateKind()];
  }

  // The text of a simple value; false for references, aggregates and typed values.
  bool simpleText(const Value& v, std::string& out) const {
    // Refused because the text alone would lose the type name; writeItem clears the flags before
    // it asks for the text.
    if (v.isTyped()) return false;
    switch (v.kind) {
      case ValueKind::kInteger:
        out = integerText(v.integer);
        return true;
      case ValueKind::kReal:
        out = realText(v.real);
        return true;
      case ValueKind::kBoolean:
      case ValueKind::kLogical:
        out = v.truth == 0 ? "false" : v.truth == 1 ? "true" : "unknown";
        return true;
      case ValueKind::kString:
      case ValueKind::kBinary:
        out.assign(v.textView());
        return true;
      case ValueKind::kEnum:
        // Literals are stored in the schema's spelling and written in lower case: ELEMENT becomes
        // "element".
        out = asciiLowerCopy(schema().enumerationAt(v.type)->literal(v.literal).view());
        return true;
      default:
        return false;
    }
  }

  // A list of numbers, truth values or literals as one space-separated text.
  bool listText(const Value& v, std::string& out) const {
    if (v.kind != ValueKind::kAggregate) return false;
    out.clear();
    for (std::uint32_t i = 0; i < v.count; ++i) {
      std::string item;
      // A string may contain spaces, which would blur where one item ends and the next begins, so
      // lists of strings are refused. Integers {1, 2, 3} give "1 2 3", and an empty list succeeds
      // with an empty text. After a refusal out may hold the first items and must not be used.
      if (v.items[i].kind == ValueKind::kString || !simpleText(v.items[i], item)) return false;
      if (i) out.push_back(' ');
      out += item;
    }
    return true;
  }

  bool isLiveRef(const Value& v) const { return v.kind == ValueKind::kRef && m_model.store().isLive(v.ref); }

  void writeInstance(std::uint32_t handle, const Entity& entity, const Value* values) {
    start(entity.name().str());
    attribute("id", refId(handle));
    // ifcXML4 puts simple values (and lists of them) into XML attributes,
    // which must come before any child element.
    std::vector<bool> done(entity.attributeCount(), false);
    // The first pass writes what fits into XML attributes and marks it in done; the second writes
    // the rest as child elements. In the ifcXML2x3 layout the first pass is skipped and everything
    // becomes a child.
    if (m_layout.simpleAsAttributes) {
      for (unsigned i = 0; i < entity.attributeCount(); ++i) {
        std::string s;
        if (simpleText(values[i], s) || listText(values[i], s)) {
          attribute(entity.attribute(i).name().str(), s);
          done[i] = true;
        }
      }
    }
    for (unsigned i = 0; i < entity.attributeCount(); ++i) {
      const Value& v = values[i];
      // A reference to a deleted instance is left out, as its "i<number>" would point at no
      // element in the file. It also keeps writeReference from being given a handle without a live
      // record.
      if (done[i] || !v.isSet() || (v.kind == ValueKind::kRef && !isLiveRef(v))) continue;
      const ExplicitAttribute& a = entity.attribute(i);
      writeChild(a.name().str(), v, a.type());
    }
    end();
  }

  // The handle must belong to a live record, which writeInstance and writeItems check beforehand.
  // With asItem set the name is not used.
  void writeReference(const std::string& name, std::uint32_t handle, const BaseType* declared, bool asItem) {
    const Entity& target = m_model.store().entityOf(*m_model.store().record(handle));
    if (asItem || !m_layout.simpleAsAttributes) {
      // ifcXML2x3 and list items: an element named after the entity.
      if (!asItem) start(name);
      start(target.name().str());
      attribute("ref", refId(handle));
      attribute("xsi:nil", "true");
      end();
      if (!asItem) end();
      return;
    }
    start(name);
    // The element is named after the attribute, so the entity has to be stated when it is not
    // exactly the declared one: an attribute declared as IfcProduct that refers to an IfcWall gets
    // xsi:type="IfcWall". Types are compared by address, which relies on both coming from the same
    // schema.
    if (declared->finalType() != &target) attribute("xsi:type", target.name().str());
    attribute("ref", refId(handle));
    attribute("xsi:nil", "true");
    end();
  }

  void writeChild(const std::string& name, const Value& v, const BaseType* declared) {
    if (v.kind == ValueKind::kRef && !v.isTyped()) {
      writeReference(name, v.ref, declared, false);
      return;
    }
    start(name);
    // A typed aggregate must not go this way: it falls to writeItem, which puts an element named
    // after its defined type around the items.
    if (v.kind == ValueKind::kAggregate && !v.isTyped()) {
      attribute("ex:cType", cType(declared));
      writeItems(v, elementOf(declared));
    } else if (v.isTyped()) {
      writeItem(v, declared);
    } else {
      std::string s;
      simpleText(v, s);
      text(s);
    }
    end();
  }

  void writeItems(const Value& aggregate, const BaseType* elementType) {
    for (std::uint32_t i = 0; i < aggregate.count; ++i) {
      const Value& item = aggregate.items[i];
      // Same rule as for attributes: a deleted target drops the item, and the remaining items keep
      // their order.
      if (item.kind == ValueKind::kRef && !isLiveRef(item)) continue;
      writeItem(item, elementType);
    }
  }

  void writeItem(const Value& item, const BaseType* declared) {
    if (item.kind == ValueKind::kRef && !item.isTyped()) {
      writeReference("", item.ref, declared, true);
      return;
    }
    const BaseType* type = declared;
    Value inner = item;
    if (item.isTyped()) {
      // The value's own type replaces the declared one, which for a select attribute would not say
      // which of its types was chosen.
      type = schema().definedTypeAt(item.type);
      inner.flags = 0;
      if (inner.kind == ValueKind::kEnum) {
        // The type number of a typed value names the defined type, while simpleText looks up an
        // enumeration by it, so the enumeration's index has to take its place.
        inner.type =
            static_cast<std::uint16_t>(static_cast<const EnumerationType*>(type->finalType())->index());
      }
    }
    start(itemName(type));
    if (inner.kind == ValueKind::kAggregate) {
      attribute("ex:cType", cType(type));
      std::string s;
      // In ifcXML4 an inner list of numbers is the text of one element, so a list of points does
      // not grow an element per coordinate. Other lists, and all lists in the ifcXML2x3 layout,
      // get an element for each item, by recursion through writeItems.
      if (m_layout.simpleAsAttributes && listText(inner, s)) {
        text(s);
      } else {
        writeItems(inner, elementOf(type));
      }
    } else {
      std::string s;
      simpleText(inner, s);
      text(s);
    }
    end();
  }

  xmlTextWriterPtr m_w;
  const Model& m_model;
  XmlLayout m_layout;
  bool m_good = true;
};

void ignoreXmlError(void*, const char*, ...) {}

// libxml2 prints its I/O errors by default; the writer reports failures itself.
class QuietXmlErrors {
 public:
  // The handler is state of libxml2 itself, shared with other users of it in the program, so the
  // previous function and context are saved and put back at the end of the scope.
  QuietXmlErrors() : m_func(xmlGenericError), m_context(xmlGenericErrorContext) {
    xmlSetGenericErrorFunc(nullptr, ignoreXmlError);
  }
  ~QuietXmlErrors() { xmlSetGenericErrorFunc(m_context, m_func); }

 private:
  xmlGenericErrorFunc m_func;
  void* m_context;
};

}  // namespace

// Opens the file, streams the document through libxml2 into it, and commits as the last step. Each
// failure returns before the commit and leaves its reason in error.
VkResult writeXmlFile(const WriteRequest& request, std::string& error) {
  AtomicFile file;
  if (!file.open(request.path, error)) return eFileOpenError;
  const QuietXmlErrors quiet;
  // The writer writes through the temporary file, which keeps the system's
  // reason of a failed write; the commit writes the last bytes and fails
  // the same way.
  const auto writeOut = [](void* context, const char* data, int size) {
    // libxml2 takes a negative result as a failed write and otherwise expects the number of bytes
    // taken.
    return static_cast<AtomicFile*>(context)->write(data, static_cast<std::size_t>(size)) ? size : -1;
  };
  const auto closeNothing = [](void*) { return 0; };
  xmlOutputBufferPtr output = xmlOutputBufferCreateIO(writeOut, closeNothing, &file, nullptr);
  xmlTextWriterPtr writer = output ? xmlNewTextWriter(output) : nullptr;
  if (!writer) {
    // A text writer owns its output buffer once it exists; if it could not be made, the buffer
    // still has to be closed here.
    if (output) xmlOutputBufferClose(output);
    error = "cannot start the XML writer";
    return eFileWriteError;
  }
  xmlTextWriterSetIndent(writer, 1);
  xmlTextWriterSetIndentString(writer, BAD_CAST "  ");
  const bool written = XmlModelWriter(writer, request.model).write(request.header, request.defaults);
  // libxml2 buffers its output, so a write can fail as late as this flush, after every call of the
  // model writer has succeeded.
  const bool flushed = xmlTextWriterFlush(writer) >= 0;
  xmlFreeTextWriter(writer);  // closes the output buffer, which leaves the file open
  if (!written || !flushed) {
    // The file's message is preferred, because libxml2 reports just that something failed; the
    // general text covers failures that never reached the file.
    error = file.writeError().empty() ? "writing the XML failed" : file.writeError();
    return eFileWriteError;
  }
  return file.commit(error) ? eOk : eFileWriteError;
}

}  // namespace VkDAI::detail
