/*
 * Answers questions about schema types: which literal a text is, which entities or defined types a
 * select takes, and whether a reference fits a type. Selects are searched through their flattened
 * closures, so nested selects need no recursion here. Those lists and the final types must be in
 * place before the lookups are used.
 */
#include "dai/vk_dai_types.h"

#include "dai/vk_dai_entity.h"
#include "dai/vk_dai_text.h"
#include "kernel/vk_rx_object_impl.h"

namespace VkDAI {

VK_RX_DEFINE_MEMBERS(BaseType, VkRxObject)
VK_RX_DEFINE_MEMBERS(SimpleType, BaseType)
VK_RX_DEFINE_MEMBERS(AggregationType, BaseType)
VK_RX_DEFINE_MEMBERS(ConstructedType, BaseType)
VK_RX_DEFINE_MEMBERS(EnumerationType, ConstructedType)
VK_RX_DEFINE_MEMBERS(SelectType, ConstructedType)
VK_RX_DEFINE_MEMBERS(NamedType, BaseType)
VK_RX_DEFINE_MEMBERS(DefinedType, NamedType)

const SimpleType* SimpleType::get(Primitive primitive) {
  static const VkStaticRxObject<SimpleType> real(kReal), integer(kInteger), number(kNumber), string(kString),
      boolean(kBoolean), logical(kLogical), binary(kBinary);
  // Indexed by the primitive's number, so the order must be that of the Primitive enum; a new
  // primitive needs its entry at the same position.
  static const SimpleType* const kTypes[] = {&real, &integer, &number, &string, &boolean, &logical, &binary};
  return kTypes[primitive];
}

const EnumerationType* ConstructedType::enumerationType() const {
  return m_form == kEnumerationForm ? static_cast<const EnumerationType*>(this) : nullptr;
}

const SelectType* ConstructedType::selectType() const {
  return m_form == kSelectForm ? static_cast<const SelectType*>(this) : nullptr;
}

int EnumerationType::findLiteral(std::string_view text, bool caseSensitive) const {
  for (unsigned i = 0; i < m_elements.size(); ++i) {
    const std::string_view literal = m_elements[i].view();
    // Spelling is compared exactly or with ASCII case folded: "notdefined" finds NOTDEFINED only
    // when caseSensitive is false.
    if (caseSensitive ? literal == text : asciiIEquals(literal, text)) return static_cast<int>(i);
  }
  return -1;
}

bool SelectType::acceptsEntity(const Entity* entity) const {
  for (const Entity* member : m_entityClosure) {
    if (member->isSupertypeOf(entity)) return true;
  }
  return false;
}

bool takesReferenceTo(const BaseType& type, const Entity* entity) {
  // Defined types are looked through first, so one whose final type is a select is judged as that
  // select.
  const BaseType& final = *type.finalType();
  switch (final.form()) {
    case BaseType::kEntityForm:
      return static_cast<const Entity&>(final).isSupertypeOf(entity);
    case BaseType::kSelectForm:
      return static_cast<const SelectType&>(final).acceptsEntity(entity);
    default:
      return false;
  }
}

const DefinedType* SelectType::findDefinedType(std::string_view name) const {
  for (const DefinedType* member : m_definedClosure) {
    if (asciiIEquals(member->name().view(), name)) return member;
  }
  return nullptr;
}

// The name is moved into the base, so the upper-case form is made from this->name() and not from
// the emptied parameter. kSimpleForm is only the type's own mark: form() answers from the final
// type.
DefinedType::DefinedType(const Schema* schema, VkAnsiString name, unsigned index)
    : NamedType(kSimpleForm, schema, std::move(name)),
      m_index(index),
      m_stepName(asciiUpperCopy(this->name().view())) {}

}  // namespace VkDAI
