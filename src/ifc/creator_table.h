#pragma once
// The engine behind the entity creators. Each creator describes its entity as
// a table of fields (which argument goes to which attribute, what is checked
// first, in which schemas and when it is written) and hands its arguments to
// create(), which
//   1. runs every field's check in table order, before anything exists;
//   2. creates the instance of the entity in the model's schema (a schema
//      without the entity gives a null id);
//   3. writes the fields in table order;
//   4. appends the instance and returns its id.
// A failed check throws a VkError and leaves the model unchanged.
//
// Besides the checks a table states, the engine applies rules taken from
// the schema tables, so that no creator writes an invalid file:
//   - a field of an attribute that the entity lacks in the model's schema is
//     left out, its checks too: a table names every attribute the entity has
//     in any schema, and only a field that leaves an existing attribute out
//     on purpose carries a schema mask (Field::in);
//   - a value the data-access layer refuses is reported: VkError naming the
//     attribute (an enumeration text that is none of its literals is the
//     exception, settled by the next rule);
//   - a list written to a required aggregate that needs members must have at
//     least one non-null entry (else VkError(eInvalidInput)); an empty list
//     for an optional attribute leaves it unset;
//   - an empty or unknown enumeration text leaves an optional attribute
//     unset and writes NOTDEFINED to a required one (VkError(eInvalidInput)
//     when the enumeration has no such literal);
//   - an instance is appended only when every required attribute holds a
//     value (VkError(eInvalidInput) otherwise).
//
// Schema families are those of the model: the run makes the model from
// FileVersion, so they agree with the export context's predicates.

#include <cstdint>
#include <deque>
#include <initializer_list>
#include <limits>
#include <span>
#include <string_view>
#include <type_traits>
#include <vector>

#include "dai/vk_dai_instance.h"
#include "hv/vk_hv_element.h"
#include "ifc/instance_checks.h"
#include "kernel/vk_array.h"
#include "kernel/vk_error.h"

namespace WQ_IFCEXPORT::creator {

enum Schemas : std::uint8_t {
  kIfc2x3 = 1,
  kIfc4 = 2,
  kIfc4x3 = 4,
  kAfterIfc2x3 = kIfc4 | kIfc4x3,
  kAllSchemas = kIfc2x3 | kIfc4 | kIfc4x3,
};
Schemas schemaOf(const VkDAI::Model& model);

// One argument of a creator, held by reference (by value for numbers and
// truth values) for the duration of the call.
class Arg {
 public:
  enum Kind : std::uint8_t {
    kId,
    kIdList,
    kReal,
    kOptReal,
    kInt,
    kOptInt,
    kBool,
    kOptBool,
    kText,
    kAnsiText,
    kCText,
    kTextList,
    kRealList,
    kRealSpan,
    kRealListList,
    kRealRows,
    kIntList,
    kIntListList,
    kEnum,
    kOptEnum,
    kValue,
    kValueList,
    kGuid,
    kElement,
  };

  Arg(const VkDAIObjectId& v) : m_kind(kId), m_p(&v) {}
  Arg(const VkArray<VkDAIObjectId>& v) : m_kind(kIdList), m_p(&v) {}
  Arg(double v) : m_kind(kReal), m_d(v) {}
  Arg(const double* v) : m_kind(kOptReal), m_p(v) {}
  Arg(int v) : m_kind(kInt), m_i(v) {}
  Arg(const int* v) : m_kind(kOptInt), m_p(v) {}
  Arg(bool v) : m_kind(kBool), m_b(v) {}
  Arg(const bool* v) : m_kind(kOptBool), m_p(v) {}
  Arg(const VkString& v) : m_kind(kText), m_p(&v) {}
  Arg(const VkAnsiString& v) : m_kind(kAnsiText), m_p(&v) {}
  Arg(const char* v) : m_kind(kCText), m_p(v) {}
  Arg(const VkArray<VkString>& v) : m_kind(kTextList), m_p(&v) {}
  Arg(const VkArray<double>& v) : m_kind(kRealList), m_p(&v) {}
  Arg(const std::span<const double>& v) : m_kind(kRealSpan), m_p(&v) {}
  Arg(const VkArray<VkArray<double>>& v) : m_kind(kRealListList), m_p(&v) {}
  Arg(const VkDAI::Rows<double>& v) : m_kind(kRealRows), m_p(&v) {}
  Arg(const VkArray<int>& v) : m_kind(kIntList), m_p(&v) {}
  Arg(const VkArray<VkArray<int>>& v) : m_kind(kIntListList), m_p(&v) {}
  Arg(const VkDAI::Enum& v) : m_kind(kEnum), m_p(&v) {}
  Arg(const VkDAI::Enum* v) : m_kind(kOptEnum), m_p(v) {}
  Arg(const VkRxValue& v) : m_kind(kValue), m_p(&v) {}
  Arg(const VkArray<VkRxValue>& v) : m_kind(kValueList), m_p(&v) {}
  Arg(const VkDAI::CompressedGUID& v) : m_kind(kGuid), m_p(&v) {}
  Arg(const VkHvElement* v) : m_kind(kElement), m_p(v) {}

  Kind kind() const { return m_kind; }
  double real() const { return m_d; }
  int integer() const { return m_i; }
  bool truth() const { return m_b; }
  // The argument as T; VkError(eInvalidArgument) when the table names an
  // argument of another kind (a fault of the creator, found by its tests).
  template <class T>
  const T& get() const;
  // The optional argument (const T*) as it was given, null included.
  template <class T>
  const T* optional() const;
  const VkHvElement* element() const;
  const VkDAIObjectId& id() const { return get<VkDAIObjectId>(); }
  const VkArray<VkDAIObjectId>& ids() const { return get<VkArray<VkDAIObjectId>>(); }
  // The argument as text (wide, narrow or C text); empty for other kinds.
  VkString text() const;
  // The C text as it was given (null included); null for other kinds.
  const char* cText() const { return m_kind == kCText ? static_cast<const char*>(m_p) : nullptr; }
  bool isText() const { return m_kind == kText || m_kind == kAnsiText || m_kind == kCText; }
  // False for a null pointer of the optional kinds; true otherwise. Inline:
  // asked of nearly every argument of every instance made.
  bool isGiven() const {
    constexpr unsigned kOptionalKinds = 1u << kOptReal | 1u << kOptInt | 1u << kOptBool | 1u << kOptEnum;
    return ((kOptionalKinds >> m_kind) & 1u) == 0 || m_p != nullptr;
  }
  // An empty text, list or value; a null optional.
  bool isEmpty() const;

 private:
  Kind m_kind;
  union {
    const void* m_p;
    double m_d;
    int m_i;
    bool m_b;
  };
};
using Args = std::span<const Arg>;

template <class T>
constexpr Arg::Kind argKindOf() {
  if constexpr (std::is_same_v<T, VkDAIObjectId>) return Arg::kId;
  if constexpr (std::is_same_v<T, VkArray<VkDAIObjectId>>) return Arg::kIdList;
  if constexpr (std::is_same_v<T, const double*>) return Arg::kOptReal;
  if constexpr (std::is_same_v<T, const int*>) return Arg::kOptInt;
  if constexpr (std::is_same_v<T, const bool*>) return Arg::kOptBool;
  if constexpr (std::is_same_v<T, VkString>) return Arg::kText;
  if constexpr (std::is_same_v<T, VkAnsiString>) return Arg::kAnsiText;
  if constexpr (std::is_same_v<T, VkArray<VkString>>) return Arg::kTextList;
  if constexpr (std::is_same_v<T, VkArray<double>>) return Arg::kRealList;
  if constexpr (std::is_same_v<T, std::span<const double>>) return Arg::kRealSpan;
  if constexpr (std::is_same_v<T, VkArray<VkArray<double>>>) return Arg::kRealListList;
  if constexpr (std::is_same_v<T, VkDAI::Rows<double>>) return Arg::kRealRows;
  if constexpr (std::is_same_v<T, VkArray<int>>) return Arg::kIntList;
  if constexpr (std::is_same_v<T, VkArray<VkArray<int>>>) return Arg::kIntListList;
  if constexpr (std::is_same_v<T, VkDAI::Enum>) return Arg::kEnum;
  if constexpr (std::is_same_v<T, const VkDAI::Enum*>) return Arg::kOptEnum;
  if constexpr (std::is_same_v<T, VkRxValue>) return Arg::kValue;
  if constexpr (std::is_same_v<T, VkArray<VkRxValue>>) return Arg::kValueList;
  if constexpr (std::is_same_v<T, VkDAI::CompressedGUID>) return Arg::kGuid;
}

[[noreturn]] void throwArgumentKindMismatch();

template <class T>
const T& Arg::get() const {
  if (m_kind != argKindOf<T>()) throwArgumentKindMismatch();
  return *static_cast<const T*>(m_p);
}

template <class T>
const T* Arg::optional() const {
  if (m_kind != argKindOf<const T*>()) throwArgumentKindMismatch();
  return static_cast<const T*>(m_p);
}

// A condition on the arguments that decides whether a field is written.
using Predicate = bool (*)(Args args);
// A test of one argument.
using Acceptance = bool (*)(const Arg& arg);

// Writes one attribute value outside a table (a creator that completes what
// build() made). An attribute that the instance's entity lacks in the model's
// schema is left out; a value the data-access layer refuses is a fault of the
// creator or its caller and throws a VkError naming the attribute.
template <class Value>
void put(VkIfcInstance& instance, VkIfc::AttributeId attribute, const Value& value);
// The same for an attribute by name (any case).
void put(VkIfcInstance& instance, std::string_view attribute, const VkRxValue& value);
// Throws the error of a refused value (result other than eOk).
void checkWritten(VkResult result, const VkIfcInstance& instance, const char* attributeName);

template <class Value>
void put(VkIfcInstance& instance, VkIfc::AttributeId attribute, const Value& value) {
  const int position = instance.getInstanceType()->findAttribute(attribute);
  if (position < 0) return;
  const VkResult result = instance.putAttrAt(position, value);
  if (result != eOk) checkWritten(result, instance, VkIfc::attributeName(attribute));
}

struct Field {
  enum Role : std::uint8_t {
    kValue,       // the argument as it is
    kFixed,       // a fixed text (an enumeration literal)
    kGlobalId,    // checked to be a valid GlobalId
    kName,        // the text, or the element's descriptive name when it is empty
    kObjectType,  // the text resolved through the element (family:type, overrides)
    kTag,         // the element's handle; a failure to write it is ignored
    kTypeTag,     // the type element's handle
  };
  enum When : std::uint8_t { kAlways, kIfNotEmpty, kIfGiven, kNever };
  enum Need : std::uint8_t { kNoRefCheck, kRequired, kNullAllowed };

  Role role = kValue;
  int arg = -1;
  int element = -1;
  VkIfc::AttributeId attribute{};
  When when = kAlways;
  Predicate predicate = nullptr;
  Schemas schemas = kAllSchemas;
  const char* fixedText = nullptr;
  // Checks, in this order: the references (or every entry of a list), the
  // entry count, the size of a number, a non-empty text or value, the test.
  Need need = kNoRefCheck;
  std::vector<VkIfc::EntityId> kinds;
  unsigned minCount = 0;
  double above = -std::numeric_limits<double>::infinity();
  bool aboveInclusive = false;
  bool nonEmpty = false;
  Acceptance accept = nullptr;
  VkResult code = eOk;
  const char* message = nullptr;

  // Modifiers, each returning a changed copy.
  Field in(Schemas s) const;
  Field ifNotEmpty() const;
  Field ifTrue(Predicate p) const;
  Field checkOnly() const;
  // At least n entries (n values of a list), else the code (and message).
  Field atLeast(unsigned n, VkResult failure, const char* text = nullptr) const;
  // A number greater than the limit, else the code (and message).
  Field greaterThan(double limit, VkResult failure, const char* text = nullptr) const;
  // A number not below the limit.
  Field notBelow(double limit, VkResult failure, const char* text = nullptr) const;
  // A non-empty text or value.
  Field required(VkResult failure) const;
  // An argument the test accepts.
  Field accepting(Acceptance test, VkResult failure) const;
};

// A list of fields; groups of fields (the supertype attributes) join others.
struct Fields : std::vector<Field> {
  Fields() = default;
  Fields(Field f) { push_back(std::move(f)); }
  Fields(std::initializer_list<Field> fields) : std::vector<Field>(fields) {}
  Fields(std::initializer_list<Fields> groups);
  // A copy takes the fields; what they come to in entities is its own.
  Fields(const Fields& other) : std::vector<Field>(other) {}
  Fields& operator=(const Fields& other);

  // What the schema's rules (see create()) ask of a field's attribute.
  struct AttributeRules {
    bool exists = false;  // the entity has the attribute
    bool optional = false;
    std::int32_t leastMembers = 0;  // of an aggregate
    bool enumeration = false;
    bool notDefined = false;  // the enumeration has NOTDEFINED
  };
  // One field as it comes to in an entity, those whose checks run and that
  // may be written (those of the schema whose attribute the entity has, see
  // create()), in table order: what the table and the schema alone decide is
  // worked out once, and each instance only reads these.
  struct Step {
    enum Flag : std::uint8_t {
      kChecksReferences = 1,  // every reference against the kinds
      kChecksValue = 2,       // a value check of the field (Field::above, ...)
      kWritable = 4,          // not check-only, and a value field names an argument
      kConditional = 8,       // a predicate or ifNotEmpty decides per call
      kSchemaRuled = 16,      // a value field whose attribute the schema's rules look at
      // A reference field whose check lets through only instances that the
      // attribute takes: the checks have done the store's part, and its
      // references are written as known to fit.
      kKnownTargets = 32,
      kValueRole = 64,  // Field::kValue: the argument as it is
      kGlobalId = 128,  // Field::kGlobalId
    };
    const Field* field = nullptr;
    // The kinds the field's references must be of, in the model's schema.
    const ResolvedKinds* kinds = nullptr;
    AttributeRules rules;
    int position = -1;  // of the attribute in the entity; -1 where it has none
    int arg = -1;
    std::uint8_t flags = 0;
    bool has(Flag f) const { return (flags & f) != 0; }
  };
  // What the fields come to in one entity (null: one the schema lacks) of
  // one schema, worked out the first time a creator makes an instance of it:
  // a creator makes instances of one entity, or of a few in turn, so the
  // table is read against the schema once rather than per instance.
  struct InEntity {
    const VkDAI::Entity* entity = nullptr;
    const VkDAI::Schema* schema = nullptr;  // the model's
    // The table's fields as the steps point to them.
    const Field* fields = nullptr;
    std::size_t fieldCount = 0;
    std::vector<Step> steps;
    // One per step, where Step::kinds points.
    std::deque<ResolvedKinds> kinds;
    // One past the highest argument the steps name: a call with fewer
    // arguments is a fault of the creator, found once per call rather than
    // per field.
    std::size_t argumentsNamed = 0;
  };
  // Kept as long as the table: the entities are the schemas', which live as
  // long as the process, and an instance being written may make others
  // through the same table meanwhile.
  // The entity of the last call, nearly always the one asked for again, is
  // answered inline.
  const InEntity& in(const VkDAI::Entity* entity, const VkDAI::Model& model) const {
    const bool same = m_last && m_last->entity == entity && m_last->schema == model.underlyingSchema() &&
                      m_last->fields == data() && m_last->fieldCount == size();
    return same ? *m_last : findOrMake(entity, model);
  }

 private:
  const InEntity& findOrMake(const VkDAI::Entity* entity, const VkDAI::Model& model) const;

  mutable std::deque<InEntity> m_inEntities;
  mutable const InEntity* m_last = nullptr;
};

struct EntitySpec {
  VkIfc::EntityId entity;
  Fields fields;
};

// Field makers.
// A reference to an instance of one of the kinds; a null id fails.
Field ref(int arg, VkIfc::AttributeId attribute, EntityKindList kinds);
// A reference that may be null; an empty kind list tests nothing.
Field optRef(int arg, VkIfc::AttributeId attribute, EntityKindList kinds = {});
// A list of references, every entry non-null and of one of the kinds.
Field refs(int arg, VkIfc::AttributeId attribute, EntityKindList kinds);
// A list of references whose null entries are skipped by the test.
Field refsOrNull(int arg, VkIfc::AttributeId attribute, EntityKindList kinds = {});
// Any other argument, written as it is.
Field val(int arg, VkIfc::AttributeId attribute);
Field fixed(VkIfc::AttributeId attribute, const char* text);

// The IfcRoot attributes: GlobalId (checked), OwnerHistory (a required
// IfcOwnerHistory), Name (defaulted from the element when empty) and
// Description. An argument index of -1 stands for an empty text.
Fields rootFields(int globalId, int ownerHistory, int name, int description, int element = -1);
// ObjectType (resolved through the element when one is given), then the root.
Fields objectFields(int element, int globalId, int ownerHistory, int name, int description, int objectType);
// ObjectPlacement (an IfcLocalPlacement) and Representation (an
// IfcProductRepresentation), each may be null, then the object attributes.
Fields productFields(int element, int globalId, int ownerHistory, int name, int description, int objectType,
                     int placement, int representation);
// The product attributes, then Tag = the element's handle.
Fields elementFields(int element, int globalId, int ownerHistory, int placement, int representation);

// RepresentationMaps (IfcRepresentationMap) and HasPropertySets
// (IfcPropertySetDefinition), each when not empty and with null entries
// left out, Tag = the type element's handle, then the root attributes with
// the type element's descriptive name.
Fields typeProductFields(int element, int globalId, int ownerHistory, int hasPropertySets,
                         int representationMaps);

// Runs the steps above for the entity of the spec.
VkDAIObjectId create(VkDAI::Model* model, const EntitySpec& spec, std::initializer_list<Arg> args);
// Steps 1 to 3 for the entity given: the filled instance, not appended yet
// (null when there is no entity), for creators that write more themselves.
VkIfcInstancePtr build(VkDAI::Model* model, const VkDAI::Entity* entity, const Fields& fields,
                       std::initializer_list<Arg> args);
// Step 4; a null instance gives a null id. An instance whose required
// attributes are not all set throws VkError(eInvalidInput) and is dropped.
VkDAIObjectId append(VkDAI::Model* model, const VkIfcInstancePtr& instance);
// Gives every unset required attribute a neutral value where its type has
// one: NOTDEFINED (or ELEMENT) for an enumeration, false for a boolean,
// unknown for a logical. For creators of entities chosen at run time.
void completeRequiredAttributes(VkIfcInstance& instance);

// The entity definition of an identifier in the model's schema; null when
// the schema has none.
const VkDAI::Entity* entityIn(const VkDAI::Model& model, VkIfc::EntityId entity);

}  // namespace WQ_IFCEXPORT::creator
