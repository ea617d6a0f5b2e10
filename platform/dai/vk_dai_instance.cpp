/*
 * Writes and reads the attributes of one entity instance, held as a model, an entity and an array
 * of stored values. A name or identifier is resolved to a position; putNative then checks it and
 * has the value builder turn the value into its stored form, while putText has a shorter way for
 * plain strings. Handle 0 marks an instance not yet appended: its values go straight into the
 * array, those of an appended one through the model's store. Reads convert a stored value back to
 * a VkRxValue or inspect it in place.
 */
#include "dai/vk_dai_instance.h"

#include <algorithm>

#include "dai/vk_dai_model_store.h"
#include "dai/vk_dai_value_builder.h"
#include "dai/vk_dai_value_reader.h"

namespace VkDAI {

VK_RX_DEFINE_MEMBERS(ApplicationInstance, VkRxObject)

ApplicationInstance::ApplicationInstance(VkSmartPtr<Model> model, const Entity* entity,
                                         detail::Value* attributes, std::uint32_t handle)
    : m_model(model.get()),
      m_modelHold(std::move(model)),
      m_entity(entity),
      m_attributes(attributes),
      m_handle(handle) {}

// Leaves m_modelHold null, so m_model alone refers to the model. The counted constructor above
// relies on m_model being declared before m_modelHold: members are initialised in that order, and
// get() has to run before the pointer is moved from.
ApplicationInstance::ApplicationInstance(Model& model, const Entity* entity, detail::Value* attributes,
                                         std::uint32_t handle)
    : m_model(&model), m_entity(entity), m_attributes(attributes), m_handle(handle) {}

namespace {

// Checks shared by every write: the position exists, is not derived, and the
// instance has not been deleted.
VkResult checkWritable(const Model& model, const Entity& entity, std::uint32_t handle, int position) {
  // Look-ups give a negative position for an unknown attribute, so callers pass their result on
  // untested and the error arises here. This test also has to precede the casts to unsigned.
  if (position < 0) return eKeyNotFound;
  if (entity.isDerived(static_cast<unsigned>(position))) return eNotApplicable;
  // Handle 0 has no record in the store yet, so there is nothing to be live or deleted.
  if (handle && !model.store().isLive(handle)) return eInvalidObjectId;
  return eOk;
}

}  // namespace

// Defined in this source file, so it can only be instantiated for the types used here: a new kind
// of value needs its own putAttrAt overload below.
template <class T>
VkResult ApplicationInstance::putNative(int position, const T& value, bool targetsKnown) {
  const VkResult check = checkWritable(*m_model, *m_entity, m_handle, position);
  if (check != eOk) return check;
  const ExplicitAttribute& attribute = m_entity->attribute(static_cast<unsigned>(position));
  // Built in a local and stored only after the builder accepts it, which is what keeps the old
  // value when the new one is refused.
  detail::Value stored = detail::unsetValue();
  using Targets = detail::ValueBuilder::Targets;
  detail::ValueBuilder builder(*m_model, targetsKnown ? Targets::kKnown : Targets::kChecked);
  const VkResult r = builder.attribute(value, attribute, stored);
  if (r != eOk) return r;
  // An instance not yet appended counts nothing yet: appending notes and
  // counts its references.
  if (m_handle) {
    m_model->store().write(m_handle, static_cast<unsigned>(position), stored);
  } else {
    m_attributes[position] = stored;
  }
  return eOk;
}

// Stores a text directly when it can and otherwise hands it to putNative. Negative positions,
// derived attributes and appended instances all fail the first condition, so putNative reports
// their errors and this function needs no error returns of its own.
VkResult ApplicationInstance::putText(int position, std::string_view text) {
  // Most texts go to a STRING attribute of an instance not yet appended:
  // they are stored as the value builder stores them, without its walk
  // through the kinds of value and of type.
  if (!m_handle && position >= 0 && !m_entity->isDerived(static_cast<unsigned>(position))) {
    // The order of the tests above matters: a position of -1 cast to unsigned would be 4294967295.
    const BaseType* type = m_entity->attribute(static_cast<unsigned>(position)).type()->finalType();
    if (type->form() == BaseType::kSimpleForm &&
        static_cast<const SimpleType*>(type)->primitive() == SimpleType::kString) {
      detail::Value& stored = m_attributes[position];
      // Clears the whole slot first, so that no field of a value written earlier stays beside the
      // new text.
      stored = detail::unsetValue();
      stored.kind = detail::ValueKind::kString;
      // The text is taken into the arena because the view may point at a local of the caller, such
      // as the utf8 string in putAttrAt, which is gone after the call.
      stored.text = m_model->store().arena().copyText(text);
      // Counts bytes of UTF-8, not characters: a single "é" gives 2.
      stored.count = static_cast<std::uint32_t>(text.size());
      return eOk;
    }
  }
  return putNative(position, detail::Scalar::ofText(text));
}

VkResult ApplicationInstance::putAt(int position, const VkRxValue& value) {
  return putNative(position, value);
}

VkResult ApplicationInstance::putAttr(std::string_view name, const VkRxValue& value) {
  return putAt(m_entity->findAttribute(name), value);
}

// Makes no check that the instance is still live, unlike the writes.
VkRxValue ApplicationInstance::getAt(int position) const {
  if (position < 0) return VkRxValue();
  const ExplicitAttribute& attribute = m_entity->attribute(static_cast<unsigned>(position));
  return detail::toRxValue(*m_model, m_attributes[position], attribute.type());
}

// Gathers the instances that refer to this one. Before appending there is no handle to refer to,
// so the result is an empty array, not an empty value.
VkRxValue ApplicationInstance::getInverse(const InverseAttribute* inverse) const {
  VkArray<VkDAIObjectId> ids;
  if (m_handle) {
    std::vector<std::uint32_t> sources;
    m_model->store().collectInverse(m_handle, *inverse, sources);
    ids.reserve(static_cast<unsigned>(sources.size()));
    for (std::uint32_t s : sources) ids.append(VkDAIObjectId(m_model, s));
  }
  return ids;
}

// Explicit attributes are tried before inverse ones. An unknown name gives an empty value, whereas
// a known inverse without sources gives an array of no ids.
VkRxValue ApplicationInstance::getAttr(std::string_view name) const {
  const int position = m_entity->findAttribute(name);
  if (position >= 0) return getAt(position);
  const InverseAttribute* inverse = m_entity->findInverse(name);
  return inverse ? getInverse(inverse) : VkRxValue();
}

// Looks among explicit attributes only, so the name of an inverse attribute gives false even when
// getAttr would return ids for it.
bool ApplicationInstance::testAttr(std::string_view name) const {
  const int position = m_entity->findAttribute(name);
  return position >= 0 && testAttrAt(static_cast<unsigned>(position));
}

int ApplicationInstance::enumLiteralAt(unsigned position) const {
  // Also catches a failed look-up passed on unchecked, since -1 becomes the largest unsigned
  // number.
  if (position >= m_entity->attributeCount()) return -1;
  const detail::Value& value = m_attributes[position];
  // A typed literal belongs to a select and reads as a typed value, not as
  // an enumeration value.
  if (value.kind != detail::ValueKind::kEnum || value.isTyped()) return -1;
  return static_cast<int>(value.literal);
}

}  // namespace VkDAI

namespace VkIfc {

VK_RX_DEFINE_MEMBERS(VkIfcInstance, VkDAI::ApplicationInstance)

VkResult VkIfcInstance::putAttrAt(int p, const VkRxValue& v) {
  return putNative(p, v);
}
VkResult VkIfcInstance::putAttrAt(int p, const VkDAIObjectId& v) {
  return putNative(p, v);
}
VkResult VkIfcInstance::putAttrAt(int p, double v) {
  return putNative(p, VkDAI::detail::Scalar::ofReal(v));
}
VkResult VkIfcInstance::putAttrAt(int p, int v) {
  return putNative(p, VkDAI::detail::Scalar::ofInteger(v));
}
VkResult VkIfcInstance::putAttrAt(int p, bool v) {
  return putNative(p, VkDAI::detail::Scalar::ofBoolean(v));
}
// Without this overload a string literal would go to the bool one, as pointer to bool is a
// standard conversion and wins over those through a class. Null is replaced by an empty text
// because a string_view cannot be made from a null pointer.
VkResult VkIfcInstance::putAttrAt(int p, const char* v) {
  return putText(p, v ? v : "");
}
VkResult VkIfcInstance::putAttrAt(int p, const VkAnsiString& v) {
  return putText(p, v.view());
}
// Chooses by length how the wide text becomes UTF-8; every branch ends in putText, so the
// attribute checks are the same for all.
VkResult VkIfcInstance::putAttrAt(int p, const VkString& v) {
  using VkDAI::detail::Arena;
  using VkDAI::detail::TextRoom;
  // Texts of up to a thousand characters, nearly all, are encoded straight
  // into the model's store: no string is made per value, nor copied. The
  // longer of them are mostly the same few texts again: the arena keeps
  // them once, encoded once (putText then finds them kept).
  Arena& arena = m_model->store().arena();
  if (v.length() < Arena::kWideRememberedFrom) {
    // The room has to stay in scope until putText returns, as the view it gives is read there.
    const TextRoom room(arena, v.view());
    return putText(p, room.text());
  }
  if (v.length() <= TextRoom::kMostCharacters) return putText(p, arena.keepWideText(v.view()));
  // Only texts beyond kMostCharacters pay for a string of their own. It is a named local so that
  // the view putText receives stays valid during the call.
  const std::string utf8 = v.toUtf8();
  return putText(p, utf8);
}
VkResult VkIfcInstance::putAttrAt(int p, const VkDAI::Enum& v) {
  return putNative(p, VkDAI::detail::Scalar::ofEnum(v));
}
VkResult VkIfcInstance::putAttrAt(int p, const VkDAI::CompressedGUID& v) {
  return putText(p, v.view());
}
VkResult VkIfcInstance::putAttrAt(int p, const VkArray<double>& v) {
  return putNative(p, v);
}
VkResult VkIfcInstance::putAttrAt(int p, const VkArray<VkDAIObjectId>& v) {
  return putNative(p, v);
}
VkResult VkIfcInstance::putAttrAt(int p, const VkArray<int>& v) {
  return putNative(p, v);
}
VkResult VkIfcInstance::putAttrAt(int p, const VkArray<VkArray<int>>& v) {
  return putNative(p, v);
}
VkResult VkIfcInstance::putAttrAt(int p, const VkArray<VkArray<double>>& v) {
  return putNative(p, v);
}
VkResult VkIfcInstance::putAttrAt(int p, const VkDAI::Rows<double>& v) {
  return putNative(p, v);
}
VkResult VkIfcInstance::putAttrAt(int p, std::span<const double> v) {
  return putNative(p, v);
}
// Only the look-up of the target is left out: the position, the derived test and the state of this
// instance are still checked by putNative.
VkResult VkIfcInstance::putKnownReferenceAt(int p, const VkDAIObjectId& v) {
  return putNative(p, v, true);
}
VkResult VkIfcInstance::putKnownReferencesAt(int p, const VkArray<VkDAIObjectId>& v) {
  return putNative(p, v, true);
}

// This and the overloads below look the identifier up on each call and forward to the putAttrAt of
// the same type. An attribute the entity lacks passes on as a negative position and comes back as
// eKeyNotFound.
VkResult VkIfcInstance::putAttr(AttributeId a, const VkRxValue& v) {
  return putAttrAt(m_entity->findAttribute(a), v);
}
VkResult VkIfcInstance::putAttr(AttributeId a, const VkDAIObjectId& v) {
  return putAttrAt(m_entity->findAttribute(a), v);
}
VkResult VkIfcInstance::putAttr(AttributeId a, double v) {
  return putAttrAt(m_entity->findAttribute(a), v);
}
VkResult VkIfcInstance::putAttr(AttributeId a, int v) {
  return putAttrAt(m_entity->findAttribute(a), v);
}
VkResult VkIfcInstance::putAttr(AttributeId a, bool v) {
  return putAttrAt(m_entity->findAttribute(a), v);
}
VkResult VkIfcInstance::putAttr(AttributeId a, const char* v) {
  return putAttrAt(m_entity->findAttribute(a), v);
}
VkResult VkIfcInstance::putAttr(AttributeId a, const VkAnsiString& v) {
  return putAttrAt(m_entity->findAttribute(a), v);
}
VkResult VkIfcInstance::putAttr(AttributeId a, const VkString& v) {
  return putAttrAt(m_entity->findAttribute(a), v);
}
VkResult VkIfcInstance::putAttr(AttributeId a, const VkDAI::Enum& v) {
  return putAttrAt(m_entity->findAttribute(a), v);
}
VkResult VkIfcInstance::putAttr(AttributeId a, const VkDAI::CompressedGUID& v) {
  return putAttrAt(m_entity->findAttribute(a), v);
}
VkResult VkIfcInstance::putAttr(AttributeId a, const VkArray<double>& v) {
  return putAttrAt(m_entity->findAttribute(a), v);
}
VkResult VkIfcInstance::putAttr(AttributeId a, const VkArray<VkDAIObjectId>& v) {
  return putAttrAt(m_entity->findAttribute(a), v);
}
VkResult VkIfcInstance::putAttr(AttributeId a, const VkArray<int>& v) {
  return putAttrAt(m_entity->findAttribute(a), v);
}
VkResult VkIfcInstance::putAttr(AttributeId a, const VkArray<VkArray<int>>& v) {
  return putAttrAt(m_entity->findAttribute(a), v);
}
VkResult VkIfcInstance::putAttr(AttributeId a, const VkArray<VkArray<double>>& v) {
  return putAttrAt(m_entity->findAttribute(a), v);
}

// Follows the same order as the look-up by name: explicit attribute, then inverse, then an empty
// value.
VkRxValue VkIfcInstance::getAttr(AttributeId attribute) const {
  const int position = m_entity->findAttribute(attribute);
  if (position >= 0) return getAt(position);
  const VkDAI::InverseAttribute* inverse = m_entity->findInverse(attribute);
  return inverse ? getInverse(inverse) : VkRxValue();
}

bool VkIfcInstance::testAttr(AttributeId attribute) const {
  const int position = m_entity->findAttribute(attribute);
  return position >= 0 && testAttrAt(static_cast<unsigned>(position));
}

// Counts the outer level only: a list of 3 rows with 4 numbers each gives 3.
unsigned VkIfcInstance::memberCount(AttributeId attribute) const {
  const int position = m_entity->findAttribute(attribute);
  if (position < 0) return 0;
  const VkDAI::detail::Value& value = m_attributes[position];
  return value.kind == VkDAI::detail::ValueKind::kAggregate ? value.count : 0;
}

namespace {

// Widens the range by the integers of the value and of its nested lists.
void widenByIntegers(const VkDAI::detail::Value& value, bool& any, std::int64_t& least,
                     std::int64_t& greatest) {
  // The first integer found sets both ends, so the caller need not initialise them. For ((3, -2),
  // 7) the range goes from 3..3 to -2..3 and then to -2..7.
  if (value.kind == VkDAI::detail::ValueKind::kInteger) {
    least = any ? std::min(least, value.integer) : value.integer;
    greatest = any ? std::max(greatest, value.integer) : value.integer;
    any = true;
  } else if (value.kind == VkDAI::detail::ValueKind::kAggregate) {
    // The same three references go down the recursion, so nested lists widen one common range.
    // Items of other kinds are passed over.
    for (std::uint32_t i = 0; i < value.count; ++i) widenByIntegers(value.items[i], any, least, greatest);
  }
}

}  // namespace

// A single integer outside a list counts too and gives equal ends. When the result is false, least
// and greatest are left untouched.
bool VkIfcInstance::integerRange(AttributeId attribute, std::int64_t& least, std::int64_t& greatest) const {
  const int position = m_entity->findAttribute(attribute);
  if (position < 0) return false;
  bool any = false;
  widenByIntegers(m_attributes[position], any, least, greatest);
  return any;
}

bool VkIfcInstance::isInstanceOf(EntityId entity) const {
  // Entities are compared by address, within the model's own schema. An identifier unknown to that
  // schema gives null, which equals no instance's entity.
  return m_entity == m_model->underlyingSchema()->entity(entity);
}

bool VkIfcInstance::isInstanceKindOf(EntityId entity) const {
  const VkDAI::Entity* kind = m_model->underlyingSchema()->entity(entity);
  return kind && kind->isSupertypeOf(m_entity);
}

}  // namespace VkIfc
