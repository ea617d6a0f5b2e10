#include "ifc/creator_table.h"

#include <algorithm>
#include <bit>
#include <string>

#include "dai/vk_dai_open_instance.h"
#include "ifc/element_naming.h"
#include "ifc/global_id_registry.h"
#include "ifc/object_type.h"
#include "run/fatal_errors.h"
#include "run/messages.h"

namespace WQ_IFCEXPORT::creator {
namespace {

using VkDAI::BaseType;

constexpr std::size_t kMaxFields = 64;
using VkDAI::ExplicitAttribute;

[[noreturn]] void fail(VkResult code, const char* message, const VkString& what) {
  if (message) printMessage(L"%s", message);
  throw VkError(code, what);
}

VkString attributeText(const VkDAI::Entity& entity, VkIfc::AttributeId attribute) {
  return VkString::formatted(L"%s.%s", entity.name().c_str(), VkIfc::attributeName(attribute));
}

// Position of the attribute in the entity; -1 when it has none (or there is no entity).
int positionOf(const VkDAI::Entity* entity, VkIfc::AttributeId attribute) {
  return entity ? entity->findAttribute(attribute) : -1;
}

const ExplicitAttribute* attributeAt(const VkDAI::Entity* entity, int position) {
  return entity && position >= 0 ? &entity->attribute(static_cast<unsigned>(position)) : nullptr;
}

const VkDAI::EnumerationType* enumerationOf(const ExplicitAttribute& attribute) {
  if (attribute.type()->form() != BaseType::kEnumerationForm) return nullptr;
  return static_cast<const VkDAI::ConstructedType*>(attribute.type()->finalType())->enumerationType();
}

bool hasNotDefined(const VkDAI::EnumerationType& enumeration) {
  return enumeration.findLiteral("NOTDEFINED", true) >= 0;
}

// The least number of members the attribute's aggregate takes; 0 for others.
std::int32_t requiredMembers(const ExplicitAttribute& attribute) {
  if (attribute.type()->form() != BaseType::kAggregationForm) return 0;
  return static_cast<const VkDAI::AggregationType*>(attribute.type()->finalType())->lowerBound();
}

bool isList(Arg::Kind kind) {
  switch (kind) {
    case Arg::kIdList:
    case Arg::kTextList:
    case Arg::kRealList:
    case Arg::kRealSpan:
    case Arg::kRealListList:
    case Arg::kRealRows:
    case Arg::kIntList:
    case Arg::kIntListList:
    case Arg::kValueList:
      return true;
    default:
      return false;
  }
}

unsigned listSize(const Arg& arg) {
  switch (arg.kind()) {
    case Arg::kIdList:
      return arg.ids().size();
    case Arg::kTextList:
      return arg.get<VkArray<VkString>>().size();
    case Arg::kRealList:
      return arg.get<VkArray<double>>().size();
    case Arg::kRealSpan:
      return static_cast<unsigned>(arg.get<std::span<const double>>().size());
    case Arg::kRealListList:
      return arg.get<VkArray<VkArray<double>>>().size();
    case Arg::kRealRows:
      return static_cast<unsigned>(arg.get<VkDAI::Rows<double>>().size());
    case Arg::kIntList:
      return arg.get<VkArray<int>>().size();
    case Arg::kIntListList:
      return arg.get<VkArray<VkArray<int>>>().size();
    case Arg::kValueList:
      return arg.get<VkArray<VkRxValue>>().size();
    default:
      return 0;
  }
}

// Entries that would be written: null ids are left out of lists.
unsigned membersWritten(const Arg& arg) {
  if (arg.kind() != Arg::kIdList) return listSize(arg);
  const auto& ids = arg.ids();
  return static_cast<unsigned>(
      std::count_if(ids.begin(), ids.end(), [](const auto& id) { return !id.isNull(); }));
}

bool isEnumerationArg(const Arg& arg) {
  return arg.isText() || arg.kind() == Arg::kEnum || arg.kind() == Arg::kOptEnum;
}

// The field's argument, null for none. checkFields has found the call to
// have every argument that the applicable fields name.
const Arg* argOf(const Field& field, Args args) {
  return field.arg < 0 ? nullptr : &args[static_cast<std::size_t>(field.arg)];
}

const VkHvElement* elementOf(const Field& field, Args args) {
  return field.element < 0 ? nullptr : args[static_cast<std::size_t>(field.element)].element();
}

// Whether the table lets the field be written at all: a check-only field is
// not, nor is a value field without argument (-1), which stands for an
// attribute left out.
bool isWritable(const Field& field) {
  return field.when != Field::kNever && (field.arg >= 0 || field.role != Field::kValue);
}

// For a writable field, whether these arguments have it written. arg: the
// field's argument (argOf), null for none.
bool isWritten(const Field& field, const Arg* arg, Args args) {
  if (field.predicate && !field.predicate(args)) return false;
  if (!arg) return true;
  if (field.when == Field::kIfNotEmpty && arg->isEmpty()) return false;
  return arg->isGiven();
}

void checkNumber(const Field& field, const Arg& arg, const VkDAI::Entity* entity) {
  if (field.above == -std::numeric_limits<double>::infinity() || !arg.isGiven()) return;
  const double v = arg.kind() == Arg::kOptReal ? *arg.optional<double>() : arg.real();
  const bool passes = field.aboveInclusive ? v >= field.above : v > field.above;
  if (!passes) {
    const VkString what = entity ? attributeText(*entity, field.attribute) : VkString(L"a size");
    fail(field.code, field.message,
         VkString::formatted(L"%ls must be greater than %g", what.c_str(), field.above));
  }
}

// The rules of the schema: members of required aggregates, literals of
// required enumerations, for a value field whose entity has the attribute.
// Returns false when the field is to stay unset.
bool checkAgainstSchema(const Field& field, const Arg& arg, const VkDAI::Entity* entity,
                        const Fields::AttributeRules& rules) {
  if (isList(arg.kind())) {
    const unsigned members = membersWritten(arg);
    if (members == 0 && rules.optional) return false;
    if (members < static_cast<unsigned>(rules.leastMembers)) {
      throw VkError(eInvalidInput, VkString::formatted(L"%ls needs at least %d members, not %u",
                                                       attributeText(*entity, field.attribute).c_str(),
                                                       rules.leastMembers, members));
    }
  }
  if (rules.enumeration && isEnumerationArg(arg) && arg.isEmpty()) {
    if (rules.optional) return false;
    if (!rules.notDefined)
      throw VkError(eInvalidInput, attributeText(*entity, field.attribute) + L" needs a value");
  }
  return true;
}

Fields::AttributeRules rulesOf(const VkDAI::Entity* entity, int position) {
  Fields::AttributeRules rules;
  const ExplicitAttribute* attribute = attributeAt(entity, position);
  if (!attribute) return rules;
  rules.exists = true;
  rules.optional = attribute->isOptional();
  rules.leastMembers = requiredMembers(*attribute);
  const VkDAI::EnumerationType* enumeration = enumerationOf(*attribute);
  rules.enumeration = enumeration != nullptr;
  rules.notDefined = enumeration && hasNotDefined(*enumeration);
  return rules;
}

// Whether the entity has the field's attribute in the model's schema, as the
// schema tables say: a field of an attribute the schema lacks is left out,
// its checks too. Fields that only check, and every field of an entity the
// schema lacks (the creator makes nothing then), keep their checks.
bool isInEntity(const Field& field, const VkDAI::Entity* entity, int position) {
  return !entity || field.when == Field::kNever || position >= 0;
}

// Whether checkReferences tests every non-null id of the field against its kinds.
bool checksEveryReference(const Field& field) {
  return field.need == Field::kRequired || (field.need == Field::kNullAllowed && !field.kinds.empty());
}

// Whether the attribute (each entry, for a list) takes an instance of every
// kind: then whatever the field's check lets through fits it.
bool takesEveryKind(const ExplicitAttribute* attribute, const ResolvedKinds& kinds) {
  if (!attribute) return false;
  const BaseType* type = attribute->type();
  if (type->form() == BaseType::kAggregationForm)
    type = static_cast<const VkDAI::AggregationType*>(type->finalType())->elementType();
  const auto entities = kinds.entities();
  return !entities.empty() && std::all_of(entities.begin(), entities.end(), [&](const VkDAI::Entity* kind) {
    return VkDAI::takesReferenceTo(*type, kind);
  });
}

// Whether checkValue has anything to look at for the field.
bool checksTheValue(const Field& field) {
  return field.role == Field::kGlobalId || field.minCount ||
         field.above != -std::numeric_limits<double>::infinity() || field.nonEmpty || field.accept;
}

// The references of a field that checksEveryReference, each against the kinds.
void checkReferences(const Field& field, const Arg& arg, const VkDAI::Entity* entity,
                     const ResolvedKinds& kinds) {
  const bool allowNull = field.need == Field::kNullAllowed;
  try {
    if (arg.kind() == Arg::kIdList) {
      checkInstanceKindsAny(arg.ids(), allowNull, kinds);
    } else {
      checkInstanceKindAny(arg.id(), allowNull, kinds);
    }
  } catch (const VkError& error) {
    // Name the attribute, so that the message says which reference failed.
    const VkString what = entity ? attributeText(*entity, field.attribute) : VkString(L"a reference");
    throw VkError(error.code(), what + L": " + error.description().view());
  }
}

// The checks of a field's value (checksTheValue), after those of its references.
void checkValue(const Field& field, const Arg& arg, const VkDAI::Entity* entity) {
  if (field.role == Field::kGlobalId && !arg.get<VkDAI::CompressedGUID>().isValid()) {
    throw VkError(eInvalidInput, VkString::formatted(L"'%s' is no valid GlobalId",
                                                     arg.get<VkDAI::CompressedGUID>().c_str()));
  }
  if (field.minCount && listSize(arg) < field.minCount) {
    fail(field.code, field.message,
         VkString::formatted(L"a list of %u entries where %u are needed", listSize(arg), field.minCount));
  }
  checkNumber(field, arg, entity);
  // Named only when a check fails: the text costs more than the checks.
  const auto what = [&] { return entity ? attributeText(*entity, field.attribute) : VkString(L"a value"); };
  if (field.nonEmpty && arg.isEmpty()) fail(field.code, field.message, what() + L" must not be empty");
  if (field.accept && !field.accept(arg)) {
    fail(field.code, field.message,
         VkString::formatted(L"%ls does not take '%ls'", what().c_str(), arg.text().c_str()));
  }
}

}  // namespace

// A value the data-access layer refuses (of a type the attribute does not
// take) is reported with the attribute's name rather than lost. An
// enumeration is the exception: a text that is none of its literals leaves
// it as the schema rules above say (unset, or NOTDEFINED where required).
void checkWritten(VkResult result, const VkIfcInstance& instance, const char* attributeName) {
  if (result == eOk) return;
  const VkDAI::Entity& entity = *instance.getInstanceType();
  const int position = entity.findAttribute(std::string_view(attributeName));
  if (position >= 0 && enumerationOf(entity.attribute(static_cast<unsigned>(position)))) return;
  throw VkError(result,
                VkString::formatted(L"%s.%s refuses the value given", entity.name().c_str(), attributeName));
}

void put(VkIfcInstance& instance, std::string_view attribute, const VkRxValue& value) {
  if (instance.getInstanceType()->findAttribute(attribute) < 0) return;
  checkWritten(instance.putAttr(attribute, value), instance, std::string(attribute).c_str());
}

namespace {

void checkWrittenAt(VkResult result, const VkIfcInstance& instance, int position) {
  if (result != eOk) {
    checkWritten(result, instance,
                 instance.getInstanceType()->attribute(static_cast<unsigned>(position)).name().c_str());
  }
}

// put() for an attribute whose position the caller resolved (-1: none).
template <class Value>
void putAt(VkIfcInstance& instance, int position, const Value& value) {
  if (position >= 0) checkWrittenAt(instance.putAttrAt(position, value), instance, position);
}

// The reference (or list) of a field in Fields::InEntity::knownTargets, at
// the position of its attribute.
void putKnownReference(VkIfcInstance& instance, int position, const Arg& arg) {
  checkWrittenAt(arg.kind() == Arg::kIdList ? instance.putKnownReferencesAt(position, arg.ids())
                                            : instance.putKnownReferenceAt(position, arg.id()),
                 instance, position);
}

// A narrow or C text of ASCII bytes is written as it stands; any other goes
// through its wide form, which writes bytes that are no UTF-8 as U+FFFD.
template <class Narrow>
void putNarrowText(VkIfcInstance& instance, int position, const Arg& arg, const Narrow& text,
                   std::string_view bytes) {
  const bool ascii = std::all_of(bytes.begin(), bytes.end(), [](char c) { return (c & 0x80) == 0; });
  if (ascii) {
    putAt(instance, position, text);
  } else {
    putAt(instance, position, arg.text());
  }
}

void putValue(VkIfcInstance& instance, int a, const Arg& arg) {
  switch (arg.kind()) {
    case Arg::kId:
      putAt(instance, a, arg.id());
      break;
    case Arg::kIdList:
      putAt(instance, a, arg.ids());
      break;
    case Arg::kReal:
      putAt(instance, a, arg.real());
      break;
    case Arg::kOptReal:
      putAt(instance, a, *arg.optional<double>());
      break;
    case Arg::kInt:
      putAt(instance, a, arg.integer());
      break;
    case Arg::kOptInt:
      putAt(instance, a, *arg.optional<int>());
      break;
    case Arg::kBool:
      putAt(instance, a, arg.truth());
      break;
    case Arg::kOptBool:
      putAt(instance, a, *arg.optional<bool>());
      break;
    case Arg::kText:
      putAt(instance, a, arg.get<VkString>());
      break;
    case Arg::kAnsiText: {
      const VkAnsiString& text = arg.get<VkAnsiString>();
      putNarrowText(instance, a, arg, text, text.view());
      break;
    }
    case Arg::kCText: {
      const char* text = arg.cText();
      putNarrowText(instance, a, arg, text, text ? std::string_view(text) : std::string_view());
      break;
    }
    case Arg::kTextList:
      putAt(instance, a, VkRxValue(arg.get<VkArray<VkString>>()));
      break;
    case Arg::kRealList:
      putAt(instance, a, arg.get<VkArray<double>>());
      break;
    case Arg::kRealSpan:
      putAt(instance, a, arg.get<std::span<const double>>());
      break;
    case Arg::kRealListList:
      putAt(instance, a, arg.get<VkArray<VkArray<double>>>());
      break;
    case Arg::kRealRows:
      putAt(instance, a, arg.get<VkDAI::Rows<double>>());
      break;
    case Arg::kIntList:
      putAt(instance, a, arg.get<VkArray<int>>());
      break;
    case Arg::kIntListList:
      putAt(instance, a, arg.get<VkArray<VkArray<int>>>());
      break;
    case Arg::kEnum:
      putAt(instance, a, arg.get<VkDAI::Enum>());
      break;
    case Arg::kOptEnum:
      putAt(instance, a, *arg.optional<VkDAI::Enum>());
      break;
    case Arg::kValue:
      putAt(instance, a, arg.get<VkRxValue>());
      break;
    case Arg::kValueList:
      putAt(instance, a, VkRxValue(arg.get<VkArray<VkRxValue>>()));
      break;
    case Arg::kGuid:
      putAt(instance, a, arg.get<VkDAI::CompressedGUID>());
      break;
    case Arg::kElement:
      throw VkError(eInvalidArgument, L"an element is no attribute value");
  }
}

// A required enumeration whose text the schema refused gets NOTDEFINED
// (append refuses the instance when the enumeration has none).
void settleEnumeration(VkIfcInstance& instance, int position, const Fields::AttributeRules& rules) {
  if (!rules.exists || rules.optional || instance.testAttrAt(static_cast<unsigned>(position))) return;
  if (rules.enumeration && rules.notDefined) putAt(instance, position, "NOTDEFINED");
}

// The handle's digits are ASCII: they go to the store as they are.
void putElementHandle(VkIfcInstance& instance, int position, const VkHvElement& element) {
  HandleDigits room;
  putAt(instance, position, writeElementHandle(element, room));
}

VkString textOf(const Field& field, Args args) {
  const Arg* arg = argOf(field, args);
  return arg ? arg->text() : VkString();
}

// A field of the role kValue, most of those written: its argument as it is.
// targetsKnown: the field is one of Fields::InEntity::knownTargets.
void writeValueField(VkIfcInstance& instance, const Arg& arg, int position,
                     const Fields::AttributeRules& rules, bool targetsKnown) {
  if (targetsKnown) {
    putKnownReference(instance, position, arg);
    return;
  }
  putValue(instance, position, arg);
  if (rules.enumeration && isEnumerationArg(arg)) settleEnumeration(instance, position, rules);
}

// A field of any other role, whose value the engine works out. globalIds:
// the registry the checks fetched for a GlobalId field, so that an instance
// looks the run's registry up once.
void writeWorkedOutField(VkIfcInstance& instance, const Field& field, int position, Args args,
                         GlobalIdRegistry* globalIds) {
  switch (field.role) {
    case Field::kValue:  // written by writeValueField
      return;
    case Field::kFixed:
      putAt(instance, position, field.fixedText);
      return;
    case Field::kGlobalId:
      putAt(instance, position, globalIds->claim(argOf(field, args)->get<VkDAI::CompressedGUID>()));
      return;
    case Field::kName: {
      const VkHvElement* element = elementOf(field, args);
      // A name given is written as the text it is, without a copy.
      const Arg* arg = argOf(field, args);
      if (arg && arg->isText() && !arg->isEmpty()) {
        putValue(instance, position, *arg);
      } else {
        putAt(instance, position, element ? getElementDescriptiveName(element) : VkString());
      }
      return;
    }
    case Field::kObjectType: {
      const VkHvElement* element = elementOf(field, args);
      VkString objectType = textOf(field, args);
      if (element) {
        if (objectType.isEmpty()) objectType = getFamilyTypeName(element);
        objectType = resolveObjectType(instance, *element, objectType);
      }
      putAt(instance, position, objectType);
      return;
    }
    case Field::kTag: {
      const VkHvElement* element = elementOf(field, args);
      if (!element) return;
      try {
        putElementHandle(instance, position, *element);
      } catch (const VkError& e) {
        passOnOutOfMemory(e);
        // A Tag is a courtesy; the element is exported without one.
      }
      return;
    }
    case Field::kTypeTag:
      if (const VkHvElement* element = elementOf(field, args)) putElementHandle(instance, position, *element);
      return;
  }
}

// Calls visit(position, attribute) for every required explicit attribute that holds no value.
template <class Visit>
void forEachUnsetRequired(const VkIfcInstance& instance, Visit visit) {
  const VkDAI::Entity& entity = *instance.getInstanceType();
  for (std::uint64_t mask = entity.requiredMask(); mask; mask &= mask - 1) {
    const auto i = static_cast<unsigned>(std::countr_zero(mask));
    if (!instance.testAttrAt(i)) visit(static_cast<int>(i), entity.attribute(i));
  }
}

Field makeField(int arg, VkIfc::AttributeId attribute) {
  Field f;
  f.arg = arg;
  f.attribute = attribute;
  return f;
}

Field makeRef(int arg, VkIfc::AttributeId attribute, Field::Need need, EntityKindList kinds) {
  Field f = makeField(arg, attribute);
  f.need = need;
  f.kinds.assign(kinds.begin(), kinds.end());
  return f;
}

Field nameField(int arg, int element) {
  Field f = makeField(arg, VkIfc::kName);
  f.role = Field::kName;
  f.element = element;
  return f;
}

Field textField(int arg, VkIfc::AttributeId attribute) {
  return arg < 0 ? fixed(attribute, "") : val(arg, attribute);
}

}  // namespace

void throwArgumentKindMismatch() {
  throw VkError(eInvalidArgument, L"a creator table names an argument of another kind");
}

Schemas schemaOf(const VkDAI::Model& model) {
  switch (model.underlyingSchema()->schemaId()) {
    case VkDAI::kIfc2x3:
      return kIfc2x3;
    case VkDAI::kIfc4:
      return kIfc4;
    default:
      return kIfc4x3;
  }
}

const VkHvElement* Arg::element() const {
  if (m_kind != kElement)
    throw VkError(eInvalidArgument, L"a creator table names an element the creator does not have");
  return static_cast<const VkHvElement*>(m_p);
}

VkString Arg::text() const {
  switch (m_kind) {
    case kText:
      return *static_cast<const VkString*>(m_p);
    case kAnsiText:
      return VkString(*static_cast<const VkAnsiString*>(m_p));
    case kCText:
      return m_p ? VkString::fromUtf8(static_cast<const char*>(m_p)) : VkString();
    default:
      return VkString();
  }
}

bool Arg::isEmpty() const {
  switch (m_kind) {
    case kText:
      return static_cast<const VkString*>(m_p)->isEmpty();
    case kAnsiText:
      return static_cast<const VkAnsiString*>(m_p)->isEmpty();
    case kCText:
      return !m_p || *static_cast<const char*>(m_p) == '\0';
    case kEnum:
      return !static_cast<const VkDAI::Enum*>(m_p)->isSet();
    case kOptEnum:
      return !m_p || !static_cast<const VkDAI::Enum*>(m_p)->isSet();
    case kValue:
      return static_cast<const VkRxValue*>(m_p)->isEmpty();
    case kId:
      return id().isNull();
    default:
      return isList(m_kind) ? listSize(*this) == 0 : !isGiven();
  }
}

Field Field::in(Schemas s) const {
  Field f = *this;
  f.schemas = s;
  return f;
}

Field Field::ifNotEmpty() const {
  Field f = *this;
  f.when = kIfNotEmpty;
  return f;
}

Field Field::ifTrue(Predicate p) const {
  Field f = *this;
  f.predicate = p;
  return f;
}

Field Field::checkOnly() const {
  Field f = *this;
  f.when = kNever;
  return f;
}

Field Field::atLeast(unsigned n, VkResult failure, const char* text) const {
  Field f = *this;
  f.minCount = n;
  f.code = failure;
  f.message = text;
  return f;
}

Field Field::greaterThan(double limit, VkResult failure, const char* text) const {
  Field f = *this;
  f.above = limit;
  f.aboveInclusive = false;
  f.code = failure;
  f.message = text;
  return f;
}

Field Field::notBelow(double limit, VkResult failure, const char* text) const {
  Field f = *this;
  f.above = limit;
  f.aboveInclusive = true;
  f.code = failure;
  f.message = text;
  return f;
}

Field Field::required(VkResult failure) const {
  Field f = *this;
  f.nonEmpty = true;
  f.code = failure;
  return f;
}

Field Field::accepting(Acceptance test, VkResult failure) const {
  Field f = *this;
  f.accept = test;
  f.code = failure;
  return f;
}

Fields::Fields(std::initializer_list<Fields> groups) {
  for (const Fields& group : groups) insert(end(), group.begin(), group.end());
}

Fields& Fields::operator=(const Fields& other) {
  std::vector<Field>::operator=(other);
  m_inEntities.clear();
  m_last = nullptr;
  return *this;
}

const Fields::InEntity& Fields::findOrMake(const VkDAI::Entity* entity, const VkDAI::Model& model) const {
  const VkDAI::Schema* modelSchema = model.underlyingSchema();
  const auto matches = [&](const InEntity& e) {
    return e.entity == entity && e.schema == modelSchema && e.fields == data() && e.fieldCount == size();
  };
  const auto known = std::find_if(m_inEntities.begin(), m_inEntities.end(), matches);
  if (known != m_inEntities.end()) return *(m_last = &*known);
  if (size() > kMaxFields) throw VkError(eInvalidArgument, L"a creator table has too many fields");
  InEntity& made = m_inEntities.emplace_back();
  made.entity = entity;
  made.schema = modelSchema;
  made.fields = data();
  made.fieldCount = size();
  const Schemas schema = schemaOf(model);
  for (const Field& field : *this) {
    const int position = positionOf(entity, field.attribute);
    if (!(field.schemas & schema) || !isInEntity(field, entity, position)) continue;
    Step& step = made.steps.emplace_back();
    step.field = &field;
    step.kinds = &made.kinds.emplace_back(EntityKinds(field.kinds.data(), field.kinds.size()), *modelSchema);
    step.rules = rulesOf(entity, position);
    step.position = position;
    step.arg = field.arg;
    made.argumentsNamed = std::max({made.argumentsNamed, static_cast<std::size_t>(field.arg + 1),
                                    static_cast<std::size_t>(field.element + 1)});
    const bool value = field.role == Field::kValue;
    const auto flag = [&](bool on, Step::Flag f) {
      if (on) step.flags |= f;
    };
    flag(field.arg >= 0 && checksEveryReference(field), Step::kChecksReferences);
    flag(field.arg >= 0 && checksTheValue(field), Step::kChecksValue);
    flag(isWritable(field), Step::kWritable);
    flag(field.predicate || field.when == Field::kIfNotEmpty, Step::kConditional);
    flag(value && field.arg >= 0 && step.rules.exists, Step::kSchemaRuled);
    flag(value && checksEveryReference(field) && takesEveryKind(attributeAt(entity, position), *step.kinds),
         Step::kKnownTargets);
    flag(value, Step::kValueRole);
    flag(field.role == Field::kGlobalId, Step::kGlobalId);
  }
  return *(m_last = &made);
}

Field ref(int arg, VkIfc::AttributeId attribute, EntityKindList kinds) {
  return makeRef(arg, attribute, Field::kRequired, kinds);
}

Field optRef(int arg, VkIfc::AttributeId attribute, EntityKindList kinds) {
  return makeRef(arg, attribute, Field::kNullAllowed, kinds);
}

Field refs(int arg, VkIfc::AttributeId attribute, EntityKindList kinds) {
  return makeRef(arg, attribute, Field::kRequired, kinds);
}

Field refsOrNull(int arg, VkIfc::AttributeId attribute, EntityKindList kinds) {
  return makeRef(arg, attribute, Field::kNullAllowed, kinds);
}

Field val(int arg, VkIfc::AttributeId attribute) {
  return makeField(arg, attribute);
}

Field fixed(VkIfc::AttributeId attribute, const char* text) {
  Field f = makeField(-1, attribute);
  f.role = Field::kFixed;
  f.fixedText = text;
  return f;
}

Fields rootFields(int globalId, int ownerHistory, int name, int description, int element) {
  Field guid = makeField(globalId, VkIfc::kGlobalId);
  guid.role = Field::kGlobalId;
  return {guid, ref(ownerHistory, VkIfc::kOwnerHistory, {VkIfc::kIfcOwnerHistory}), nameField(name, element),
          textField(description, VkIfc::kDescription)};
}

Fields objectFields(int element, int globalId, int ownerHistory, int name, int description, int objectType) {
  Field type = makeField(objectType, VkIfc::kObjectType);
  type.role = Field::kObjectType;
  type.element = element;
  return {Fields{type}, rootFields(globalId, ownerHistory, name, description, element)};
}

Fields productFields(int element, int globalId, int ownerHistory, int name, int description, int objectType,
                     int placement, int representation) {
  return {Fields{optRef(placement, VkIfc::kObjectPlacement, {VkIfc::kIfcLocalPlacement}),
                 optRef(representation, VkIfc::kRepresentation, {VkIfc::kIfcProductRepresentation})},
          objectFields(element, globalId, ownerHistory, name, description, objectType)};
}

Fields elementFields(int element, int globalId, int ownerHistory, int placement, int representation) {
  Field tag;
  tag.role = Field::kTag;
  tag.attribute = VkIfc::kTag;
  tag.element = element;
  return {productFields(element, globalId, ownerHistory, -1, -1, -1, placement, representation), Fields{tag}};
}

Fields typeProductFields(int element, int globalId, int ownerHistory, int hasPropertySets,
                         int representationMaps) {
  Field tag;
  tag.role = Field::kTypeTag;
  tag.attribute = VkIfc::kTag;
  tag.element = element;
  return {
      Fields{refsOrNull(representationMaps, VkIfc::kRepresentationMaps, {VkIfc::kIfcRepresentationMap}), tag,
             refsOrNull(hasPropertySets, VkIfc::kHasPropertySets, {VkIfc::kIfcPropertySetDefinition})},
      rootFields(globalId, ownerHistory, -1, -1, element)};
}

const VkDAI::Entity* entityIn(const VkDAI::Model& model, VkIfc::EntityId entity) {
  return model.underlyingSchema()->entity(entity);
}

namespace {

// The outcome of the checks (step 1): which steps to write.
struct FieldPlan {
  std::uint64_t written = 0;  // bit n: the entity's step n
  const Fields::InEntity* in;
  GlobalIdRegistry* globalIds = nullptr;  // set when a GlobalId is written
};

// Whether a writable step is written with these arguments. arg: the step's
// argument, null for none.
bool isWritten(const Fields::Step& step, const Arg* arg, Args args) {
  if (step.has(Fields::Step::kConditional)) return isWritten(*step.field, arg, args);
  return !arg || arg->isGiven();
}

FieldPlan checkFields(const VkDAI::Model& model, const VkDAI::Entity* entity, const Fields& fields,
                      Args args) {
  using Step = Fields::Step;
  const Fields::InEntity& in = fields.in(entity, model);
  if (args.size() < in.argumentsNamed)
    throw VkError(eInvalidArgument, L"a creator table names an argument the creator does not have");
  // Which steps to write, decided while checking (no allocation per instance).
  FieldPlan plan{0, &in, nullptr};
  std::uint64_t bit = 1;
  for (const Step& step : in.steps) {
    const Field& field = *step.field;
    const Arg* arg = step.arg < 0 ? nullptr : &args[static_cast<std::size_t>(step.arg)];
    if (step.has(Step::kChecksReferences)) checkReferences(field, *arg, entity, *step.kinds);
    if (step.has(Step::kChecksValue)) checkValue(field, *arg, entity);
    const bool written =
        step.has(Step::kWritable) && isWritten(step, arg, args) &&
        (!step.has(Step::kSchemaRuled) || checkAgainstSchema(field, *arg, entity, step.rules));
    if (written) {
      // The claim follows once the instance is made: its table slot is
      // loaded meanwhile. The checks above have refused a GlobalId of
      // another kind.
      if (step.has(Step::kGlobalId) && arg) {
        plan.globalIds = &getGlobalIdRegistry();
        plan.globalIds->prefetchClaim(arg->get<VkDAI::CompressedGUID>());
      }
      plan.written |= bit;
    }
    bit <<= 1;
  }
  return plan;
}

void writeFields(VkIfcInstance& instance, const FieldPlan& plan, Args args) {
  for (std::uint64_t mask = plan.written; mask; mask &= mask - 1) {
    const Fields::Step& step = plan.in->steps[static_cast<std::size_t>(std::countr_zero(mask))];
    if (step.has(Fields::Step::kValueRole)) {
      writeValueField(instance, args[static_cast<std::size_t>(step.arg)], step.position, step.rules,
                      step.has(Fields::Step::kKnownTargets));
    } else {
      writeWorkedOutField(instance, *step.field, step.position, args, plan.globalIds);
    }
  }
}

VkDAIObjectId appendFilled(VkDAI::Model& model, VkIfcInstance& instance) {
  forEachUnsetRequired(instance, [&](int, const ExplicitAttribute& attribute) {
    throw VkError(eInvalidInput,
                  VkString::formatted(L"%s.%s needs a value", instance.getInstanceType()->name().c_str(),
                                      attribute.name().c_str()));
  });
  return model.appendEntityInstance(&instance);
}

}  // namespace

VkIfcInstancePtr build(VkDAI::Model* model, const VkDAI::Entity* entity, const Fields& fields,
                       std::initializer_list<Arg> list) {
  const Args args(list.begin(), list.size());
  const FieldPlan plan = checkFields(*model, entity, fields, args);
  if (!entity) return nullptr;
  VkIfcInstancePtr instance = VkDAI::createInstance(*model, entity);
  if (!instance) return nullptr;
  writeFields(*instance, plan, args);
  return instance;
}

void completeRequiredAttributes(VkIfcInstance& instance) {
  forEachUnsetRequired(instance, [&](int position, const ExplicitAttribute& attribute) {
    const VkDAI::BaseType* type = attribute.type()->finalType();
    if (const VkDAI::EnumerationType* enumeration = enumerationOf(attribute)) {
      for (const char* literal : {"NOTDEFINED", "ELEMENT"}) {
        if (enumeration->findLiteral(literal, true) >= 0) {
          putAt(instance, position, VkRxValue(VkAnsiString(literal)));
          return;
        }
      }
    } else if (const auto* simple = dynamic_cast<const VkDAI::SimpleType*>(type)) {
      if (simple->primitive() == VkDAI::SimpleType::kBoolean) {
        putAt(instance, position, VkRxValue(false));
      } else if (simple->primitive() == VkDAI::SimpleType::kLogical) {
        putAt(instance, position, VkRxValue(VkDAI::Logical::kUnknown));
      }
    }
  });
}

VkDAIObjectId append(VkDAI::Model* model, const VkIfcInstancePtr& instance) {
  return instance ? appendFilled(*model, *instance) : VkDAIObjectId();
}

// The instance lives on the stack while it is filled and appended: most
// instances of a run are made here, each written once and appended at once,
// so a counted object per instance would be made and freed for nothing.
VkDAIObjectId create(VkDAI::Model* model, const EntitySpec& spec, std::initializer_list<Arg> list) {
  const Args args(list.begin(), list.size());
  const VkDAI::Entity* entity = entityIn(*model, spec.entity);
  const FieldPlan plan = checkFields(*model, entity, spec.fields, args);
  if (VkDAI::creationStatus(*model, entity) != eOk) return VkDAIObjectId();
  VkDAI::LocalInstance instance(*model, *entity);
  writeFields(instance, plan, args);
  return appendFilled(*model, instance);
}

}  // namespace WQ_IFCEXPORT::creator
