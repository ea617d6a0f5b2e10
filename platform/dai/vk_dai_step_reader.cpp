/*
 * Reads STEP text in one forward pass and mends the references afterwards. readStepFile loads the
 * whole file and hands it to readStepText, which runs one StepParser over it. The header has to
 * come first, because its FILE_SCHEMA decides the schema with which the file, model and store are
 * created that the data section then fills. References may point forward, so they keep the file's
 * numbers until the last instance is read and are then rewritten through the NameMap. Warnings are
 * collected by byte offset and get their lines at the end; an error stops the pass and the
 * caller's file stays null.
 */
#include "dai/vk_dai_step_reader.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <unordered_map>

#include "dai/vk_dai_model_store.h"
#include "dai/vk_dai_step_cursor.h"
#include "dai/vk_dai_step_text.h"
#include "dai/vk_dai_text.h"

namespace VkDAI {

namespace detail {
namespace {

// Deeper nesting than any schema needs is refused, so hostile input cannot
// exhaust the stack.
constexpr int kMaxDepth = 64;

// A warning keeps its byte offset, not its line: counting lines for each one would scan the text
// again and again, while publishWarnings does it for all in one pass.
struct PendingIssue {
  std::size_t offset;
  std::string message;
};

// Maps the instance names of the file to instance numbers of the model.
class NameMap {
 public:
  // Names below the limit index a plain array, the others go to a hash map, so one huge number in
  // a small file cannot make the array huge. A text of 1,000,000 bytes has the limit 1,048,576,
  // one of 100,000,000 bytes has 50,000,000.
  explicit NameMap(std::size_t textSize) : m_denseLimit(std::max<std::size_t>(1u << 20, textSize / 2)) {}
  std::size_t denseLimit() const { return m_denseLimit; }
  // False when the name is already taken.
  bool add(std::uint32_t name, std::uint32_t handle) {
    if (name < m_denseLimit) {
      // At least doubling keeps ascending names cheap: name 5 makes an empty array 6 long, name 6
      // then makes it 12. New slots are 0, which stands for a free name, so a handle passed in
      // must not be 0.
      if (name >= m_dense.size()) m_dense.resize(std::max<std::size_t>(name + 1, m_dense.size() * 2), 0);
      if (m_dense[name]) return false;
      m_dense[name] = handle;
      return true;
    }
    return m_sparse.emplace(name, handle).second;
  }
  std::uint32_t find(std::uint32_t name) const {
    // 0 means not found, which works because handles start at 1.
    if (name < m_denseLimit) return name < m_dense.size() ? m_dense[name] : 0;
    const auto it = m_sparse.find(name);
    return it == m_sparse.end() ? 0 : it->second;
  }

 private:
  std::size_t m_denseLimit;
  std::vector<std::uint32_t> m_dense;
  std::unordered_map<std::uint32_t, std::uint32_t> m_sparse;
};

// Good for one run over one text. The text is only viewed, also by the entity cache, so it must
// outlive the parser.
class StepParser {
 public:
  StepParser(std::string_view text, StepReadReport& report)
      : m_text(text), m_cursor(text), m_report(report), m_names(text.size()) {}

  VkResult run(VkIfcFilePtr& out) {
    // A StepSyntaxError brings the offset it is about. A VkError knows nothing of the text, so the
    // place the cursor has reached stands in for it, and its own code is returned in place of
    // eFileReadError.
    try {
      parseFile();
    } catch (const StepSyntaxError& e) {
      return failAt(e.offset, e.message);
    } catch (const VkError& e) {
      return failAt(m_cursor.offset(), e.description().toUtf8(), e.code());
    }
    // Resolving comes before publishing because it adds warnings of its own. The caller's pointer
    // is set last, so a failed parse hands out no half-read file.
    resolveReferences();
    publishWarnings();
    out = m_file;
    return eOk;
  }

 private:
  // --- the file's frame -----------------------------------------------------
  void parseFile() {
    if (!m_cursor.tryKeyword("ISO-10303-21")) m_cursor.fail("not a STEP file: ISO-10303-21; missing");
    m_cursor.expect(';', "after ISO-10303-21");
    if (!m_cursor.tryKeyword("HEADER")) m_cursor.fail("HEADER; missing");
    m_cursor.expect(';', "after HEADER");
    parseHeader();
    // Several DATA sections may follow each other. They share one NameMap, so a number used in two
    // of them is a duplicate, and references may cross from one to another.
    bool anyData = false;
    while (m_cursor.tryKeyword("DATA")) {
      if (m_cursor.peek() == '(') skipParameterList();  // edition 3 section names
      m_cursor.expect(';', "after DATA");
      parseData();
      anyData = true;
    }
    if (!anyData) m_cursor.fail("DATA section missing");
    if (!m_cursor.tryKeyword("END-ISO-10303-21")) m_cursor.fail("END-ISO-10303-21; missing");
    m_cursor.expect(';', "after END-ISO-10303-21");
    if (m_cursor.skipSpace()) m_cursor.fail("text after END-ISO-10303-21;");
  }

  // For '$', set is false; for an empty list, set stays true and texts is empty.
  struct HeaderParameter {
    bool set = true;
    std::vector<std::string> texts;
  };

  void parseHeader() {
    std::vector<HeaderParameter> values[3];
    bool seen[3] = {false, false, false};
    // Kept so that an unknown schema is reported at the FILE_SCHEMA entity, although it is found
    // out only after the whole header is read.
    std::size_t schemaOffset = 0;
    while (!m_cursor.tryKeyword("ENDSEC")) {
      const std::size_t entityOffset = m_cursor.offset();
      const std::string_view name = m_cursor.keyword();
      int type = -1;
      if (asciiIEquals(name, "FILE_DESCRIPTION")) type = kFileDescription;
      if (asciiIEquals(name, "FILE_NAME")) type = kFileName;
      if (asciiIEquals(name, "FILE_SCHEMA")) type = kFileSchema;
      m_cursor.expect('(', "after a header entity name");
      std::vector<HeaderParameter> params;
      if (!m_cursor.consume(')')) {
        do {
          params.push_back(headerParameter());
        } while (m_cursor.consume(','));
        m_cursor.expect(')', "after the header entity's parameters");
      }
      m_cursor.expect(';', "after a header entity");
      // Header entities of other names are read for their syntax and dropped. When a known one is
      // repeated, the last one counts.
      if (type >= 0) {
        values[type] = std::move(params);
        seen[type] = true;
      }
      if (type == kFileSchema) schemaOffset = entityOffset;
    }
    m_cursor.expect(';', "after ENDSEC");
    if (!seen[kFileSchema] || values[kFileSchema].empty() || values[kFileSchema][0].texts.empty()) {
      m_cursor.fail("FILE_SCHEMA missing or empty");
    }
    const std::string& schemaName = values[kFileSchema][0].texts[0];
    const Schema* schema = Schema::findByFileSchemaName(schemaName);
    if (!schema) throw StepSyntaxError{schemaOffset, "unknown schema '" + schemaName + "' in FILE_SCHEMA"};
    // From here on m_file, m_model and m_store are set; the data section uses them without a
    // check, so parseHeader must have returned first.
    m_file = VkIfcFile::createObject(schema);
    m_model = m_file->getModel();
    m_store = &m_model->store();
    const VkSmartPtr<VkHeaderSection> header = m_file->getHeaderSection();
    // The loop stops before kFileSchema, whose content was settled when the file was created.
    for (int type = kFileDescription; type < kFileSchema; ++type) {
      if (!seen[type]) continue;
      HeaderEntity& entity = *header->getEntityByType(type);
      for (unsigned i = 0; i < entity.attributeCount(); ++i) {
        // Parameters missing at the end are treated like '$'; surplus ones are not looked at.
        if (i >= values[type].size() || !values[type][i].set) {
          entity.unset(i);
          continue;
        }
        VkArray<VkAnsiString> texts;
        for (const std::string& t : values[type][i].texts) texts.append(VkAnsiString(t));
        entity.setTexts(i, std::move(texts));
      }
    }
  }

  // A header parameter: a text, a list of texts, '$', or a number read as
  // its text. Lists of lists are flattened.
  HeaderParameter headerParameter() {
    HeaderParameter p;
    if (m_cursor.consume('$')) {
      p.set = false;
    } else {
      headerValue(p.texts, 0);
    }
    return p;
  }
  // Appends to one flat list: ('a',('b','c')) gives a, b, c. A '$' inside a list adds nothing.
  void headerValue(std::vector<std::string>& texts, int depth) {
    if (depth > kMaxDepth) m_cursor.fail("header values nested too deep");
    const char c = m_cursor.peek();
    if (m_cursor.consume('$')) return;
    if (c == '\'') {
      texts.push_back(decodedString());
    } else if (m_cursor.consume('(')) {
      if (!m_cursor.consume(')')) {
        do {
          headerValue(texts, depth + 1);
        } while (m_cursor.consume(','));
        m_cursor.expect(')', "after a header list");
      }
    } else {
      bool integer;
      long long i;
      // The number is parsed only to find its end; what is kept is its spelling, so 2.50 is not
      // turned into 2.5.
      const std::size_t start = m_cursor.offset();
      m_cursor.number(integer, i);
      texts.emplace_back(m_text.substr(start, m_cursor.offset() - start));
    }
  }

  void skipParameterList() {
    m_cursor.expect('(', "");
    int depth = 1;
    while (depth > 0) {
      const char c = m_cursor.peek();
      if (c == '\0') m_cursor.fail("unterminated parameter list");
      // Strings are passed over whole, since a parenthesis inside one must not count. In
      // ('a)',(1)) the depth goes 1, 2, 1, 0.
      if (c == '\'') {
        bool plain;
        m_cursor.stringBody(plain);
      } else {
        m_cursor.consume(c);
        depth += c == '(' ? 1 : c == ')' ? -1 : 0;
      }
    }
  }

  // --- the data section -----------------------------------------------------
  void parseData() {
    while (!m_cursor.tryKeyword("ENDSEC")) {
      const std::size_t start = m_cursor.offset();
      const std::uint32_t name = m_cursor.instanceName();
      m_cursor.expect('=', "after an instance name");
      if (m_cursor.peek() == '(') m_cursor.fail("complex entity instances are not supported");
      const std::string_view entityName = m_cursor.keyword();
      const Entity* entity = findEntity(entityName);
      if (!entity) {
        m_cursor.fail("unknown entity " + std::string(entityName) + " in schema " +
                      m_model->underlyingSchemaName().str());
      }
      if (entity->isAbstract())
        warn(start, "#" + std::to_string(name) + " is of the abstract entity " + entity->name().str());
      // Sized by the entity, not by the file. The values are read straight into it, and those the
      // file leaves out stay as newAttributes made them.
      Value* attributes = m_store->newAttributes(*entity);
      m_cursor.expect('(', "after the entity name");
      unsigned count = 0;
      if (!m_cursor.consume(')')) {
        do {
          if (count < entity->attributeCount()) {
            attribute(*entity, count, attributes[count]);
          } else {
            // A surplus value must still be read to get past it, and its syntax is still checked.
            // It goes to a throwaway value, and count runs on for the warning below.
            Value ignored = unsetValue();
            parameter(nullptr, ignored, 0);
          }
          ++count;
        } while (m_cursor.consume(','));
        m_cursor.expect(')', "after the attributes");
      }
      m_cursor.expect(';', "after an instance");
      if (count != entity->attributeCount()) {
        warn(start, "#" + std::to_string(name) + "=" + entity->stepName() + " has " + std::to_string(count) +
                        " attributes, the entity takes " + std::to_string(entity->attributeCount()));
      }
      // Keep the file's number when it continues the ascending order.
      const std::uint32_t next = m_store->lastHandle() + 1;
      // Handles must ascend. The names 5, 3, 10 become 5, 6, 10: 3 lies below the next free handle
      // 6, so it takes that one. A name at or over the dense limit is renumbered too, or a single
      // #4000000000 would stretch everything indexed by handle.
      const std::uint32_t handle = name >= next && name < m_names.denseLimit() ? name : next;
      // Recorded before the instance is appended, so a second definition never gets into the
      // store.
      if (!m_names.add(name, handle)) {
        throw StepSyntaxError{start, "instance #" + std::to_string(name) + " is defined twice"};
      }
      m_store->append(*entity, attributes, handle, false);
      // Handle h has its offset at h - 1; numbers that were skipped hold 0.
      m_recordOffsets.resize(handle, 0);
      m_recordOffsets[handle - 1] = start;
    }
    m_cursor.expect(';', "after ENDSEC");
  }

  // Files repeat a few entity names over and over: a small cache of the
  // names as spelled in the file spares most schema look-ups.
  const Entity* findEntity(std::string_view name) {
    // The slot comes from the length, the last and the middle character. IFCWALL gives 7 * 31 + 76
    // + 87 = 380, and 380 % 64 is slot 60. Names that share a slot just replace each other, as the
    // full name is compared below. The name must not be empty.
    EntityCacheSlot& slot = m_entityCache[(name.size() * 31 + static_cast<unsigned char>(name.back()) +
                                           static_cast<unsigned char>(name[name.size() / 2])) %
                                          m_entityCache.size()];
    if (slot.entity && slot.name == name) return slot.entity;
    const Entity* entity = m_model->underlyingSchema()->findEntity(name);
    if (entity) slot = {name, entity};
    return entity;
  }

  void attribute(const Entity& entity, unsigned position, Value& out) {
    const std::size_t start = m_cursor.offset();
    // The value is read even for a derived attribute, where it is then thrown away: the cursor has
    // to get past it.
    parameter(entity.attribute(position).type(), out, 0);
    if (entity.isDerived(position)) {
      out = unsetValue();
      out.kind = ValueKind::kDerived;  // '*' whatever the file says
    } else if (out.kind == ValueKind::kDerived) {
      warn(start, "'*' for " + entity.name().str() + "." + entity.attribute(position).name().str() +
                      ", which is not derived");
      out = unsetValue();
    }
  }

  // Reads one parameter. The declared type (null when unknown) guides what
  // needs it: truth values, enumeration literals and integers in REAL slots.
  void parameter(const BaseType* declared, Value& out, int depth) {
    if (depth > kMaxDepth) m_cursor.fail("values nested too deep");
    // Unset from the start, so a branch that only warns and returns leaves the value unset.
    out = unsetValue();
    const BaseType* final = declared ? declared->finalType() : nullptr;
    const std::size_t start = m_cursor.offset();
    const char c = m_cursor.peek();
    switch (c) {
      case '$':
        m_cursor.consume('$');
        return;
      case '*':
        m_cursor.consume('*');
        out.kind = ValueKind::kDerived;
        return;
      case '#':
        out.kind = ValueKind::kRef;
        // Still the file's number here; resolve() turns it into a handle.
        out.ref = m_cursor.instanceName();
        return;
      case '\'': {
        const std::string text = decodedString();
        out.kind = ValueKind::kString;
        // The decoded text is a local string, so the value needs a copy in the arena, which
        // belongs to the store. count is its length in bytes.
        out.text = m_store->arena().copyText(text);
        out.count = static_cast<std::uint32_t>(text.size());
        return;
      }
      case '"': {
        const std::string_view digits = m_cursor.binaryBody();
        out.kind = ValueKind::kBinary;
        out.text = m_store->arena().copyText(digits);
        out.count = static_cast<std::uint32_t>(digits.size());
        return;
      }
      case '.':
        enumeration(final, m_cursor.enumerationLiteral(), start, out);
        return;
      case '(':
        aggregate(final, out, depth);
        return;
      default:
        break;
    }
    if (c == '+' || c == '-' || (c >= '0' && c <= '9')) {
      bool integer;
      long long i = 0;
      const double d = m_cursor.number(integer, i);
      // A 3 in a REAL slot becomes the real 3.0; without a declared type it stays an integer. A
      // 3.5 is stored as a real whatever the slot declares, with no warning.
      const bool real = !integer || (final && final->form() == BaseType::kSimpleForm &&
                                     static_cast<const SimpleType*>(final)->primitive() == SimpleType::kReal);
      out.kind = real ? ValueKind::kReal : ValueKind::kInteger;
      if (real) {
        out.real = d;
      } else {
        out.integer = i;
      }
      return;
    }
    if (c == '\0') m_cursor.fail("unexpected end of the file");
    typedParameter(final, out, depth, start);
  }

  // Reads a value wrapped in its type, such as IFCLABEL('x'): the inner value is read under the
  // named type, then marked with it. The depth grows by one, so chains of wrappers run into
  // kMaxDepth as well.
  void typedParameter(const BaseType* final, Value& out, int depth, std::size_t start) {
    const std::string_view typeName = m_cursor.keyword();
    const DefinedType* type = m_model->underlyingSchema()->findDefinedType(typeName);
    m_cursor.expect('(', "after a type name");
    Value inner = unsetValue();
    parameter(type, inner, depth + 1);
    m_cursor.expect(')', "after a typed value");
    // Checked only after the inner value and its parenthesis are read, so that parsing can go on
    // behind it. out was left unset by parameter().
    if (!type) {
      warn(start, "unknown type " + std::string(typeName) + " left unset");
      return;
    }
    // Only a warning: the value is kept with the type the file gave it.
    if (final && final->form() == BaseType::kSelectForm &&
        !static_cast<const SelectType*>(final)->findDefinedType(type->name().view())) {
      warn(start, type->name().str() + " is not a type the attribute takes");
    }
    // A wrapped '$' leaves the attribute plainly unset, not a typed value without content.
    if (!inner.isSet()) return;
    out = inner;
    out.flags |= kTypedValue;
    // Overwrites the type index an inner enumeration or wrapper has set, so the outermost type
    // name is the one that stays.
    out.type = static_cast<std::uint16_t>(type->index());
  }

  // An enumeration slot takes only its own literals. Elsewhere T, F and U are truth values:
  // BOOLEAN refuses U, and a slot of another or unknown type stores them as LOGICAL.
  void enumeration(const BaseType* final, std::string_view literal, std::size_t start, Value& out) {
    if (final && final->form() == BaseType::kEnumerationForm) {
      const auto* type = static_cast<const EnumerationType*>(final);
      const int index = type->findLiteral(literal, false);
      if (index < 0) {
        warn(start,
             "." + std::string(literal) + ". is no literal of " +
                 (type->definedType() ? type->definedType()->name().str() : std::string("the enumeration")));
        return;
      }
      out.kind = ValueKind::kEnum;
      out.literal = static_cast<std::uint32_t>(index);
      out.type = static_cast<std::uint16_t>(type->index());
      return;
    }
    const bool boolean = final && final->form() == BaseType::kSimpleForm &&
                         static_cast<const SimpleType*>(final)->primitive() == SimpleType::kBoolean;
    if (asciiIEquals(literal, "T") || asciiIEquals(literal, "F") ||
        (!boolean && asciiIEquals(literal, "U"))) {
      out.kind = boolean ? ValueKind::kBoolean : ValueKind::kLogical;
      // The truth codes are 0 for false, 1 for true and 2 for unknown.
      out.truth = asciiIEquals(literal, "F") ? 0 : asciiIEquals(literal, "T") ? 1 : 2;
      return;
    }
    warn(start, "." + std::string(literal) + ". where no enumeration is expected");
  }

  // The items are gathered in a scratch list first, because the arena block needs their number.
  // Each depth has its own scratch list: for ((1,2),(3)) level 0 collects the two inner lists
  // while level 1 holds 1 and 2, then is cleared for 3. The lists keep their capacity from one
  // aggregate to the next.
  void aggregate(const BaseType* final, Value& out, int depth) {
    const BaseType* element = final && final->form() == BaseType::kAggregationForm
                                  ? static_cast<const AggregationType*>(final)->elementType()
                                  : nullptr;
    m_cursor.consume('(');
    const auto level = static_cast<std::size_t>(depth);
    if (m_scratch.size() <= level) m_scratch.resize(level + 1);
    m_scratch[level].clear();
    if (!m_cursor.consume(')')) {
      do {
        Value item = unsetValue();
        parameter(element, item, depth + 1);
        m_scratch[level].push_back(item);  // indexed anew: nested lists may grow m_scratch
      } while (m_cursor.consume(','));
      m_cursor.expect(')', "after a list");
    }
    const std::vector<Value>& done = m_scratch[level];
    Value* stored = m_store->arena().allocateValues(done.size());
    std::copy(done.begin(), done.end(), stored);
    out.kind = ValueKind::kAggregate;
    out.items = stored;
    out.count = static_cast<std::uint32_t>(done.size());
  }

  std::string decodedString() {
    // Taken before the string is read, so a bad escape is reported where its string starts, not
    // where it ends.
    const std::size_t start = m_cursor.offset();
    bool plain;
    const std::string_view raw = m_cursor.stringBody(plain);
    if (plain) return std::string(raw);
    std::string text;
    const char* error = nullptr;
    if (!decodeStepString(raw, text, error)) throw StepSyntaxError{start, error};
    return text;
  }

  // --- after the last instance -------------------------------------------------
  void resolveReferences() {
    // Numbers that no instance took are passed over by the state check.
    for (std::uint32_t handle = 1; handle <= m_store->lastHandle(); ++handle) {
      const Record* r = m_store->record(handle);
      if (r->state != RecordState::kLive) continue;
      const Entity& entity = m_store->entityOf(*r);
      for (unsigned i = 0; i < entity.attributeCount(); ++i) resolve(r->attributes[i], handle);
    }
    // Has to wait until here: before the loop the references still hold the file's numbers, not
    // handles.
    m_store->rebuildInverseIndex();
  }

  // Must run once for each value. It overwrites the file's number with the handle in place, so a
  // second run would look the handle up as if it were a name.
  void resolve(Value& v, std::uint32_t owner) {
    if (v.kind == ValueKind::kRef) {
      const std::uint32_t target = m_names.find(v.ref);
      if (!target) {
        warn(m_recordOffsets[owner - 1], "reference to #" + std::to_string(v.ref) + ", which is not defined");
        v = unsetValue();
      } else {
        v.ref = target;
      }
    } else if (v.kind == ValueKind::kAggregate) {
      // The items were allocated as writable by aggregate(); only the pointer in Value is const.
      auto* items = const_cast<Value*>(v.items);
      std::uint32_t kept = 0;
      // Closes the gaps in place: with #99 undefined, (#1,#99,#2) becomes two items and count 2. A
      // '$' that the file itself has in the list stays, since it was no reference. If nothing is
      // left, the value is still a list, of length 0.
      for (std::uint32_t i = 0; i < v.count; ++i) {
        const bool wasRef = items[i].kind == ValueKind::kRef;
        resolve(items[i], owner);
        if (!wasRef || items[i].isSet()) items[kept++] = items[i];  // a dangling item is left out
      }
      v.count = kept;
    }
  }

  void warn(std::size_t offset, std::string message) {
    ++m_report.warningCount;
    // The limit works in the order of finding. Dangling references are found last, so they are the
    // first to be left out when there are many warnings.
    if (m_issues.size() < StepReadReport::kMaxWarnings) m_issues.push_back({offset, std::move(message)});
  }

  // Warnings from resolving come after those from parsing, so they are sorted by offset first.
  // Then pos only moves forward and the text is walked once at most. Warnings at one offset keep
  // the order they were found in.
  void publishWarnings() {
    std::stable_sort(m_issues.begin(), m_issues.end(),
                     [](const PendingIssue& a, const PendingIssue& b) { return a.offset < b.offset; });
    std::size_t pos = 0;
    std::uint32_t line = 1;
    for (const PendingIssue& issue : m_issues) {
      // The comparison adds 1 for each newline before the issue, so the line is 1 plus their
      // number.
      for (; pos < issue.offset && pos < m_text.size(); ++pos) line += m_text[pos] == '\n';
      m_report.warnings.push_back({line, VkString::fromUtf8(issue.message)});
    }
  }

  VkResult failAt(std::size_t offset, const std::string& message, VkResult code = eFileReadError) {
    m_report.result = code;
    m_report.errorLine = lineOf(m_text, offset);
    m_report.error = VkString::fromUtf8("line " + std::to_string(m_report.errorLine) + ": " + message);
    return code;
  }

  std::string_view m_text;
  StepCursor m_cursor;
  StepReadReport& m_report;
  NameMap m_names;
  VkIfcFilePtr m_file;
  ModelPtr m_model;
  // Belongs to m_model, which has to stay alive as long as this is used; null until the header is
  // read.
  ModelStore* m_store = nullptr;
  std::vector<std::size_t> m_recordOffsets;
  std::vector<PendingIssue> m_issues;
  // One list for each nesting depth, used by aggregate().
  std::vector<std::vector<Value>> m_scratch;
  struct EntityCacheSlot {
    std::string_view name;
    const Entity* entity = nullptr;
  };
  std::array<EntityCacheSlot, 64> m_entityCache{};
};

}  // namespace
}  // namespace detail

VkResult readStepText(std::string_view text, VkIfcFilePtr& file, StepReadReport& report) {
  // Report and file are cleared first, so nothing from an earlier read is left when this one
  // fails.
  report = StepReadReport();
  file = nullptr;
  return detail::StepParser(text, report).run(file);
}

VkResult readStepFile(const VkString& path, VkIfcFilePtr& file, StepReadReport& report) {
  report = StepReadReport();
  file = nullptr;
  const std::string name = path.toUtf8();
  // Closes the file on every way out, also when an exception passes.
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(name.c_str(), "rb"), std::fclose);
  std::string text;
  bool ok = false;
  std::error_code ec;
  // The check for a regular file is needed because fopen can succeed on a directory on some
  // platforms, where the size found by seeking means nothing.
  if (in && std::filesystem::is_regular_file(name, ec) && std::fseek(in.get(), 0, SEEK_END) == 0) {
    const long size = std::ftell(in.get());
    try {
      // ftell gives -1 when it fails, which must not reach resize() as a huge size.
      if (size >= 0 && std::fseek(in.get(), 0, SEEK_SET) == 0) {
        text.resize(static_cast<std::size_t>(size));
        // A short read counts as a failure. An empty file passes here with 0 == 0 and is then
        // refused by the parser for its missing ISO-10303-21.
        ok = std::fread(text.data(), 1, text.size(), in.get()) == text.size();
      }
    } catch (const std::bad_alloc&) {
      ok = false;
    }
  }
  if (!ok) {
    report.result = eFileOpenError;
    report.error = VkString::formatted(L"Cannot read %s", name.c_str());
    return report.result;
  }
  return readStepText(text, file, report);
}

}  // namespace VkDAI
