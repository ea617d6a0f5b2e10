#include "module/finalize_model.h"

#include <array>

#include "dai/vk_dai_model.h"
#include "run/export_context.h"
#include "run/export_state.h"
#include "run/messages.h"

namespace WQ_IFCEXPORT {

namespace {

// The kinds that mean nothing unless something refers to them: geometry and
// topology, placements, presentation styles, quantities, profiles, shape
// representations and classifications. Left out are the roots and the
// kinds that attach themselves by referring to what they describe (styled
// items, material representations, shape aspects, colour maps,
// representation contexts).
class OrphanKinds {
 public:
  explicit OrphanKinds(const VkDAI::Model& model) {
    for (unsigned i = 0; i < kKinds.size(); ++i) m_kinds[i] = model.getEntityDefinition(kKinds[i]);
    m_styledItem = model.getEntityDefinition("IfcStyledItem");
  }

  bool isOrphanKind(const VkDAI::Entity& entity) const {
    if (m_styledItem && m_styledItem->isSupertypeOf(&entity)) return false;
    for (const VkDAI::Entity* kind : m_kinds) {
      if (kind && kind->isSupertypeOf(&entity)) return true;
    }
    return false;
  }

 private:
  static constexpr std::array<const char*, 13> kKinds = {
      "IfcRepresentationItem",     "IfcObjectPlacement",     "IfcShapeModel",
      "IfcProductDefinitionShape", "IfcRepresentationMap",   "IfcProfileDef",
      "IfcPhysicalQuantity",       "IfcPresentationStyle",   "IfcPresentationStyleAssignment",
      "IfcSurfaceStyleShading",    "IfcColourSpecification", "IfcClassification",
      "IfcClassificationReference"};
  std::array<const VkDAI::Entity*, kKinds.size()> m_kinds{};
  const VkDAI::Entity* m_styledItem = nullptr;
};

}  // namespace

void finalizeModel() {
  VkDAI::Model& model = *getIfcModel();
  printMessage(L"Calculating inverse attributes.\n");
  model.recalcInverseAttributes();
  printMessage(L"Validating and clearing model.\n");
  // What the run made and then replaced or left unused (a filling's
  // placement before it moved into its opening, the parts of a failed
  // element, shared points and directions no element needed) goes, and with
  // it whatever only it referred to.
  const OrphanKinds kinds(model);
  if (model.deleteUnreferenced([&](const VkDAI::Entity& entity) { return kinds.isOrphanKind(entity); }) != 0)
    model.recalcInverseAttributes();
}

}  // namespace WQ_IFCEXPORT
