/*
 * Turns a list of parameter names into two key lists kept in the same order, so that one position
 * addresses a name, its key and its type variant key. A Presence answers by that position from
 * flags worked out per key list.
 */
#include "ifc/parameter_name_list.h"

#include <utility>

namespace WQ_IFCEXPORT {

namespace {

template <class KeyOf>
std::vector<ParameterKey> keysOf(const std::vector<ParameterName>& names, KeyOf keyOf) {
  std::vector<ParameterKey> keys;
  keys.reserve(names.size());
  for (const ParameterName& name : names) keys.push_back(keyOf(name));
  return keys;
}

}  // namespace

// Both key lists are built from m_names, not from the moved argument, so m_names must stay
// declared before them.
ParameterNameList::ParameterNameList(std::vector<ParameterName> names)
    : m_names(std::move(names)),
      m_keys(keysOf(m_names, [](const ParameterName& name) { return name.key(); })),
      m_typeVariantKeys(keysOf(m_names, [](const ParameterName& name) { return name.typeVariantKey(); })) {}

ParameterNameList::Presence::Presence(const ParameterNameList& list, const ElementWithType& element)
    : m_list(list), m_element(element), m_onElement(list.m_keys.presentOn(element.parameters())) {}

bool ParameterNameList::Presence::mayFind(std::size_t position) const {
  if (m_onElement[position]) return true;
  // Both type pointers are set together, so testing one covers both.
  if (!m_onType) {
    const ElementParameters& type = m_element.typeParameters();
    m_onType = &m_list.m_keys.presentOn(type);
    m_typeVariantOnType = &m_list.m_typeVariantKeys.presentOn(type);
  }
  return (*m_onType)[position] || (*m_typeVariantOnType)[position];
}

}  // namespace WQ_IFCEXPORT
