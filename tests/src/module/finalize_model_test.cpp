#include <gtest/gtest.h>

#include "dai/vk_dai_instance.h"
#include "dai/vk_ifc_file.h"
#include "kernel/vk_rx_object_impl.h"
#include "message_capture.h"
#include "module/finalize_model.h"
#include "module/vk_ifc_export_impl.h"
#include "run/export_state.h"

using namespace WQ_IFCEXPORT;

namespace {

using Attributes = std::vector<std::pair<const char*, VkRxValue>>;

VkDAIObjectId add(VkDAI::Model& model, const char* entity, const Attributes& attributes = {}) {
  const VkSmartPtr<VkDAI::ApplicationInstance> instance = model.createEntityInstance(entity);
  for (const auto& [name, value] : attributes)
    EXPECT_EQ(instance->putAttr(name, value), eOk) << entity << name;
  return model.appendEntityInstance(instance);
}

TEST(FinalizeModel, OrphanPlacementsGoInOnePass) {
  const VkIfcFilePtr file = VkIfcFile::createObject(VkDAI::Schema::get(VkDAI::kIfc4));
  VkDAI::Model& model = *file->getModel();
  const VkDAIObjectId axes =
      add(model, "IfcAxis2Placement3D",
          {{"Location", add(model, "IfcCartesianPoint", {{"Coordinates", VkArray<double>{0, 0, 0}}})}});
  auto placement = [&](const VkDAIObjectId& relTo) {
    Attributes attributes = {{"RelativePlacement", axes}};
    if (!relTo.isNull()) attributes.emplace_back("PlacementRelTo", relTo);
    return add(model, "IfcLocalPlacement", attributes);
  };
  const VkDAIObjectId placesProduct = placement({});
  const VkDAIObjectId underOrphan = placement({});
  const VkDAIObjectId orphanAbove = placement(underOrphan);
  const VkDAIObjectId alone = placement({});
  const VkDAIObjectId host = placement({});
  const VkDAIObjectId hosted = placement(host);
  add(model, "IfcBuildingElementProxy",
      {{"GlobalId", VkAnsiString("3vB2YO$MX4xv5uCqZZG05x")}, {"ObjectPlacement", placesProduct}});
  add(model, "IfcBuildingElementProxy",
      {{"GlobalId", VkAnsiString("3vB2YO$MX4xv5uCqZZG06x")}, {"ObjectPlacement", hosted}});

  const auto exporter = VkRxObjectImpl<VkIfcExportImpl>::createObject();
  setIfcFile(file);
  setIfcModel(file->getModel());
  const MessageCapture capture;
  finalizeModel();
  EXPECT_EQ(MessageCapture::text(), L"Calculating inverse attributes.\nValidating and clearing model.\n");
  // A placement that only an orphan refers to stays: the inverses were computed before the deletions.
  EXPECT_EQ(model.getEntityExtent_("IfcLocalPlacement")->getInstanceSet().asVector(),
            (std::vector<VkDAIObjectId>{placesProduct, underOrphan, host, hosted}));
  EXPECT_TRUE(orphanAbove.isErased());
  EXPECT_TRUE(alone.isErased());
  resetExportState();
}

}  // namespace
