#include "module/finalize_model.h"

#include "dai/vk_dai_instance.h"
#include "dai/vk_dai_model.h"
#include "hv/vk_hv_database.h"
#include "run/export_context.h"
#include "run/export_state.h"
#include "run/messages.h"

namespace WQ_IFCEXPORT {

namespace {

// The instances an inverse attribute lists; none when it holds no list.
bool listsNothing(const VkDAI::ApplicationInstance& instance, const char* inverse) {
  VkArray<VkDAIObjectId> ids;
  instance.getAttr(inverse).getValue(ids);
  return ids.isEmpty();
}

}  // namespace

void finalizeModel() {
  VkDAI::Model& model = *getIfcModel();
  printMessage(L"Calculating inverse attributes.\n");
  model.recalcInverseAttributes();
  printMessage(L"Validating and clearing model.\n");
  // The ids are taken before anything is deleted.
  const VkArray<VkDAIObjectId> placements = model.getEntityExtent_("IfcLocalPlacement")->getInstanceSet();
  for (const VkDAIObjectId& id : placements) {
    const auto placement = VkSmartPtr<VkDAI::ApplicationInstance>(id.openObject(0, false).get());
    if (placement && listsNothing(*placement, "PlacesObject") &&
        listsNothing(*placement, "ReferencedByPlacements")) {
      model.deleteInstance(id);
    }
  }
}

}  // namespace WQ_IFCEXPORT
