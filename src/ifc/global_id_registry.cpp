#include "ifc/global_id_registry.h"

#include "ifc/global_id.h"
#include "run/export_state.h"

namespace WQ_IFCEXPORT {

VkDAI::CompressedGUID GlobalIdRegistry::claim(const VkDAI::CompressedGUID& wanted) {
  if (m_claimed.emplace(wanted.view()).second) return wanted;
  for (unsigned n = 1;; ++n) {
    const VkDAI::CompressedGUID derived = nameBasedGuid(VkAnsiString::formatted("%s#%u", wanted.c_str(), n));
    if (m_claimed.emplace(derived.view()).second) return derived;
  }
}

void GlobalIdRegistry::clear() {
  m_claimed.clear();
  m_sequence = 0;
}

GlobalIdRegistry& getGlobalIdRegistry() {
  return exportStateItem<GlobalIdRegistry>();
}

}  // namespace WQ_IFCEXPORT
