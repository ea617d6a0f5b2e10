#include "ifc/global_id_registry.h"

#include "ifc/global_id.h"
#include "run/export_state.h"

namespace WQ_IFCEXPORT {

VkDAI::CompressedGUID GlobalIdRegistry::claim(const VkDAI::CompressedGUID& wanted) {
  if (m_claimed.emplace(wanted.view()).second) return wanted;
  // Every number below the one last given for this GlobalId is taken, so
  // the search goes on from there: many instances asking for one GlobalId
  // (the types of instances of their own geometry) cost one step each.
  unsigned& last = m_lastSuffix[std::string(wanted.view())];
  for (unsigned n = last + 1;; ++n) {
    const VkDAI::CompressedGUID derived = nameBasedGuid(VkAnsiString::formatted("%s#%u", wanted.c_str(), n));
    if (m_claimed.emplace(derived.view()).second) {
      last = n;
      return derived;
    }
  }
}

void GlobalIdRegistry::clear() {
  m_claimed.clear();
  m_lastSuffix.clear();
  m_sequence = 0;
}

GlobalIdRegistry& getGlobalIdRegistry() {
  return exportStateItem<GlobalIdRegistry>();
}

}  // namespace WQ_IFCEXPORT
