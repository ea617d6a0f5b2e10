#pragma once
// An IFC instance. VkDAI::ApplicationInstance reaches attributes by name (any
// case, inverse attributes included); VkIfcInstance adds access by the
// attribute identifiers of vk_ifc_ids.h and kind tests by entity identifier.
//
// Writing an attribute returns a result instead of throwing: eOk; eKeyNotFound
// when the entity has no such attribute; eNotApplicable for a derived one;
// eInvalidInput for a value the attribute's type does not take (a literal of
// another enumeration, a text for a number, a reference to another model);
// eWrongEntityType for a reference to an instance of an entity the attribute
// does not accept. A refused value leaves the attribute as it was. An empty
// value, and a null id, leave the attribute unset.
//
// Values read come back as: VkDAIObjectId, int (std::int64_t beyond 32 bits),
// double, bool, VkDAI::Logical, VkAnsiString (UTF-8; binaries as their hex
// digits), VkDAI::Enum, VkDAI::TypedValue, VkArray of ids, doubles, ints
// (std::int64_t when an item is beyond 32 bits) or texts, nested VkArrays of
// doubles or ints, and VkArray<VkRxValue> for mixed lists. An unset attribute reads as an empty value, an
// inverse attribute as a VkArray<VkDAIObjectId>.

#include <span>
#include <string_view>

#include "dai/vk_dai_enum.h"
#include "dai/vk_dai_guid.h"
#include "dai/vk_dai_model.h"
#include "dai/vk_dai_value.h"
#include "dai/vk_dai_values.h"
#include "kernel/vk_rx_value.h"

namespace VkDAI {

class ApplicationInstance : public VkRxObject {
  VK_RX_DECLARE_MEMBERS(ApplicationInstance);

 public:
  // The entity name in lower case ("ifcwall").
  const VkAnsiString& typeName() const { return m_entity->lowerName(); }
  const Entity* getInstanceType() const { return m_entity; }
  Model* owningModel() const { return m_model; }
  // Null until the instance is appended.
  VkDAIObjectId id() const { return VkDAIObjectId(m_model, m_handle); }
  bool isInstanceOf(const Entity* entity) const { return entity == m_entity; }
  bool isInstanceKindOf(const Entity* entity) const { return entity && entity->isSupertypeOf(m_entity); }

  VkResult putAttr(std::string_view name, const VkRxValue& value);
  VkResult putAttrCaseInsensitive(std::string_view name, const VkRxValue& value) {
    return putAttr(name, value);
  }
  VkRxValue getAttr(std::string_view name) const;
  VkRxValue getAttrCaseInsensitive(std::string_view name) const { return getAttr(name); }
  // True when the explicit attribute holds a value.
  bool testAttr(std::string_view name) const;
  // The same by the attribute's position in the entity (Entity::findAttribute),
  // for callers that resolve an attribute once rather than per value; inline,
  // as every instance made is tested for its required attributes.
  bool testAttrAt(unsigned position) const {
    return position < m_entity->attributeCount() && m_attributes[position].isSet();
  }
  // The literal index of the enumeration value at the position (Entity::
  // findAttribute), read where it is stored; -1 when the position is beyond
  // the entity's or holds no enumeration literal. For callers that compare
  // one attribute's literal across many instances without a value per read.
  int enumLiteralAt(unsigned position) const;

 protected:
  // An instance handed out counted holds a count of its model.
  ApplicationInstance(VkSmartPtr<Model> model, const Entity* entity, detail::Value* attributes,
                      std::uint32_t handle);
  // An instance whose holder keeps the model alive for as long as the
  // instance lives (one filled and appended on the stack) takes no count:
  // made and dropped for most instances of a run.
  ApplicationInstance(Model& model, const Entity* entity, detail::Value* attributes, std::uint32_t handle);

  // Writes a stored value at a position after the checks of the caller.
  VkResult putAt(int position, const VkRxValue& value);
  // targetsKnown: see putKnownReferenceAt.
  template <class T>
  VkResult putNative(int position, const T& value, bool targetsKnown = false);
  // putNative for a text (UTF-8), straight into the values of an instance
  // not yet appended when the attribute is a plain STRING, as most that
  // take a text are.
  VkResult putText(int position, std::string_view text);
  VkRxValue getAt(int position) const;
  VkRxValue getInverse(const InverseAttribute* inverse) const;

  Model* m_model;
  VkSmartPtr<Model> m_modelHold;  // null for an instance that takes no count
  const Entity* m_entity;
  detail::Value* m_attributes;
  std::uint32_t m_handle;
  friend class Model;
};

}  // namespace VkDAI

namespace VkIfc {

class VkIfcInstance : public VkDAI::ApplicationInstance {
  VK_RX_DECLARE_MEMBERS(VkIfcInstance);

 public:
  using ApplicationInstance::getAttr;
  using ApplicationInstance::isInstanceKindOf;
  using ApplicationInstance::isInstanceOf;
  using ApplicationInstance::putAttr;
  using ApplicationInstance::testAttr;

  VkResult putAttr(AttributeId attribute, const VkRxValue& value);
  // The common kinds without wrapping them into a VkRxValue first.
  VkResult putAttr(AttributeId attribute, const VkDAIObjectId& value);
  VkResult putAttr(AttributeId attribute, double value);
  VkResult putAttr(AttributeId attribute, int value);
  VkResult putAttr(AttributeId attribute, bool value);
  VkResult putAttr(AttributeId attribute, const char* value);
  VkResult putAttr(AttributeId attribute, const VkAnsiString& value);
  VkResult putAttr(AttributeId attribute, const VkString& value);
  VkResult putAttr(AttributeId attribute, const VkDAI::Enum& value);
  VkResult putAttr(AttributeId attribute, const VkDAI::CompressedGUID& value);
  VkResult putAttr(AttributeId attribute, const VkArray<double>& value);
  VkResult putAttr(AttributeId attribute, const VkArray<VkDAIObjectId>& value);
  VkResult putAttr(AttributeId attribute, const VkArray<int>& value);
  VkResult putAttr(AttributeId attribute, const VkArray<VkArray<int>>& value);
  VkResult putAttr(AttributeId attribute, const VkArray<VkArray<double>>& value);
  // The same writes by the attribute's position in the entity
  // (Entity::findAttribute; -1 gives eKeyNotFound), for callers that resolve
  // an attribute once rather than per value.
  VkResult putAttrAt(int position, const VkRxValue& value);
  VkResult putAttrAt(int position, const VkDAIObjectId& value);
  VkResult putAttrAt(int position, double value);
  VkResult putAttrAt(int position, int value);
  VkResult putAttrAt(int position, bool value);
  VkResult putAttrAt(int position, const char* value);
  VkResult putAttrAt(int position, const VkAnsiString& value);
  VkResult putAttrAt(int position, const VkString& value);
  VkResult putAttrAt(int position, const VkDAI::Enum& value);
  VkResult putAttrAt(int position, const VkDAI::CompressedGUID& value);
  VkResult putAttrAt(int position, const VkArray<double>& value);
  VkResult putAttrAt(int position, const VkArray<VkDAIObjectId>& value);
  VkResult putAttrAt(int position, const VkArray<int>& value);
  VkResult putAttrAt(int position, const VkArray<VkArray<int>>& value);
  VkResult putAttrAt(int position, const VkArray<VkArray<double>>& value);
  VkResult putAttrAt(int position, const VkDAI::Rows<double>& value);
  // A list of numbers held by the caller (a point's coordinates on the stack).
  VkResult putAttrAt(int position, std::span<const double> value);
  // A reference, or a list of them, whose every non-null id the caller has
  // found to name a live instance of an entity the attribute takes (the
  // creator engine checks each reference it writes first): written without
  // looking the targets up again. An id of another model is still refused.
  VkResult putKnownReferenceAt(int position, const VkDAIObjectId& value);
  VkResult putKnownReferencesAt(int position, const VkArray<VkDAIObjectId>& value);

  VkRxValue getAttr(AttributeId attribute) const;
  bool testAttr(AttributeId attribute) const;
  // The members of an explicit aggregate attribute, counted where they are
  // stored rather than read out; 0 when it is unset or no aggregate.
  unsigned memberCount(AttributeId attribute) const;
  // The least and the greatest integer of an explicit aggregate attribute,
  // nested lists included, read where they are stored; false when it holds
  // no integer.
  bool integerRange(AttributeId attribute, std::int64_t& least, std::int64_t& greatest) const;
  // The exact entity / the entity or one of its subtypes; false when the
  // model's schema has no entity of that identifier.
  bool isInstanceOf(EntityId entity) const;
  bool isInstanceKindOf(EntityId entity) const;

 protected:
  using ApplicationInstance::ApplicationInstance;
};

}  // namespace VkIfc

using VkIfc::VkIfcInstance;
using VkIfcInstancePtr = VkSmartPtr<VkIfcInstance>;
