#pragma once
// Names read together of many elements with their types through the
// getters' fallback from an element to its type (getParameterAsDoubleOrType,
// getParameterStringOrType), such as the classification code parameters.
// Most elements carry none of them, and which they carry depends only on
// the caption keys of the element and of its type: that is worked out once
// per set of keys (see ParameterKeyList), not looked up name by name.

#include <cstddef>
#include <vector>

#include "ifc/parameter_cache.h"
#include "ifc/parameter_getters.h"

namespace WQ_IFCEXPORT {

class ParameterNameList {
 public:
  explicit ParameterNameList(std::vector<ParameterName> names = {});
  const std::vector<ParameterName>& names() const { return m_names; }
  bool isEmpty() const { return m_names.empty(); }

  // What one element with its type carries of the list's names. The type
  // is opened, as by the getters, only once a name is not the element's.
  class Presence {
   public:
    // False when a read of the name at the position can find nothing: the
    // element lacks it, and its type lacks it and its "[Type]" variant.
    bool mayFind(std::size_t position) const;

   private:
    friend class ParameterNameList;
    Presence(const ParameterNameList& list, const ElementWithType& element);
    const ParameterNameList& m_list;
    const ElementWithType& m_element;
    const std::vector<bool>& m_onElement;
    mutable const std::vector<bool>* m_onType = nullptr;
    mutable const std::vector<bool>* m_typeVariantOnType = nullptr;
  };
  // Both must outlive the presence.
  Presence presenceOn(const ElementWithType& element) const { return Presence(*this, element); }

 private:
  std::vector<ParameterName> m_names;
  ParameterKeyList m_keys;
  ParameterKeyList m_typeVariantKeys;
};

}  // namespace WQ_IFCEXPORT
