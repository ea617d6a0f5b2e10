#include "ifc/global_id_registry.h"

#include "ifc/global_id.h"
#include "run/export_state.h"

namespace WQ_IFCEXPORT {

VkDAI::CompressedGUID GlobalIdRegistry::claim(const VkDAI::CompressedGUID& wanted) {
  const GlobalIdKey key = globalIdKey(wanted.view());
  if (m_claimed.insert(key)) return wanted;
  // Every number below the one last given for this GlobalId is taken, so
  // the search goes on from there: many instances asking for one GlobalId
  // (the types of instances of their own geometry) cost one step each.
  unsigned& last = m_lastSuffix[key];
  for (unsigned n = last + 1;; ++n) {
    const VkDAI::CompressedGUID derived = nameBasedGuid(VkAnsiString::formatted("%s#%u", wanted.c_str(), n));
    if (m_claimed.insert(globalIdKey(derived.view()))) {
      last = n;
      return derived;
    }
  }
}

void GlobalIdRegistry::clear() {
  m_claimed.clear();
  m_lastSuffix.clear();
  m_sequence = 0;
  m_hasScope = false;
  m_scopeDatabase = nullptr;
  m_scopeLength = 0;
  std::string().swap(m_sequenceText);
}

GlobalIdRegistry& getGlobalIdRegistry() {
  return exportStateItem<GlobalIdRegistry>();
}

}  // namespace WQ_IFCEXPORT
