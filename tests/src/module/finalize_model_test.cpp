/*
 * Builds a small IFC4 model by hand and checks which instances finalizeModel removes. Instances
 * that nothing refers to should go together with whatever only they referred to, while roots,
 * styled items and what they use stay. The model reaches finalizeModel through the shared export
 * state, not as an argument, so it is set before the call and reset at the end. Since instances
 * refer to each other by ID, the referenced one is always created first.
 */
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

// Appending yields the ID by which later instances refer to this one. A rejected attribute is
// reported with entity and attribute name but does not stop the test.
VkDAIObjectId add(VkDAI::Model& model, const char* entity, const Attributes& attributes = {}) {
  const VkSmartPtr<VkDAI::ApplicationInstance> instance = model.createEntityInstance(entity);
  for (const auto& [name, value] : attributes)
    EXPECT_EQ(instance->putAttr(name, value), eOk) << entity << name;
  return model.appendEntityInstance(instance);
}

TEST(FinalizeModel, OrphansGoWithWhatOnlyTheyReferTo) {
  const VkIfcFilePtr file = VkIfcFile::createObject(VkDAI::Schema::get(VkDAI::kIfc4));
  VkDAI::Model& model = *file->getModel();
  auto point = [&](double x) {
    return add(model, "IfcCartesianPoint", {{"Coordinates", VkArray<double>{x, 0, 0}}});
  };
  const VkDAIObjectId shared = point(0);
  const VkDAIObjectId sharedAxes = add(model, "IfcAxis2Placement3D", {{"Location", shared}});
  auto placement = [&](const VkDAIObjectId& axes, const VkDAIObjectId& relTo) {
    Attributes attributes = {{"RelativePlacement", axes}};
    // A null ID stands for a placement without a parent; the attribute is then left unset.
    if (!relTo.isNull()) attributes.emplace_back("PlacementRelTo", relTo);
    return add(model, "IfcLocalPlacement", attributes);
  };
  const VkDAIObjectId placesProduct = placement(sharedAxes, {});
  // A chain of orphans: a placement only an orphan refers to, its own axes
  // and their point go too; the shared point stays.
  const VkDAIObjectId ownPoint = point(1);
  const VkDAIObjectId ownAxes = add(model, "IfcAxis2Placement3D", {{"Location", ownPoint}});
  const VkDAIObjectId underOrphan = placement(ownAxes, {});
  // Nothing refers to this placement. It goes first, which leaves underOrphan without a reference,
  // then ownAxes and finally ownPoint, so a single pass over the direct orphans would not be
  // enough. sharedAxes survives because placesProduct, host and hosted still use it.
  const VkDAIObjectId orphanAbove = placement(sharedAxes, underOrphan);
  const VkDAIObjectId host = placement(sharedAxes, {});
  // host has no product of its own and is kept only because this placement refers to it.
  const VkDAIObjectId hosted = placement(sharedAxes, host);
  // A layer quantity that reaches no quantity set, with its part.
  const VkDAIObjectId width =
      add(model, "IfcQuantityLength", {{"Name", VkString(L"Width")}, {"LengthValue", 300.0}});
  // The layer is the orphan here; width is referenced by it alone and has to follow.
  const VkDAIObjectId layer = add(model, "IfcPhysicalComplexQuantity",
                                  {{"Name", VkString(L"Brick")},
                                   {"HasQuantities", VkArray<VkDAIObjectId>{width}},
                                   {"Discrimination", VkString(L"Layer")}});
  // A root stays even when nothing refers to it, and so does what a styled
  // item (which nothing refers to by design) refers to.
  const VkDAIObjectId styled = point(2);
  const VkDAIObjectId styledItem = add(model, "IfcStyledItem", {{"Item", styled}});
  const VkDAIObjectId lone =
      add(model, "IfcBuildingElementProxy", {{"GlobalId", VkAnsiString("3vB2YO$MX4xv5uCqZZG07x")}});
  add(model, "IfcBuildingElementProxy",
      {{"GlobalId", VkAnsiString("3vB2YO$MX4xv5uCqZZG05x")}, {"ObjectPlacement", placesProduct}});
  add(model, "IfcBuildingElementProxy",
      {{"GlobalId", VkAnsiString("3vB2YO$MX4xv5uCqZZG06x")}, {"ObjectPlacement", hosted}});

  const auto exporter = VkRxObjectImpl<VkIfcExportImpl>::createObject();
  // finalizeModel reads the file and the model from here, so both must be set before the call.
  setIfcFile(file);
  setIfcModel(file->getModel());
  const MessageCapture capture;
  finalizeModel();
  EXPECT_EQ(MessageCapture::text(), L"Calculating inverse attributes.\nValidating and clearing model.\n");
  // The instance set comes in order of creation, so the list also shows that the survivors were
  // not reordered.
  EXPECT_EQ(model.getEntityExtent_("IfcLocalPlacement")->getInstanceSet().asVector(),
            (std::vector<VkDAIObjectId>{placesProduct, host, hosted}));
  for (const VkDAIObjectId& gone : {orphanAbove, underOrphan, ownAxes, ownPoint, layer, width})
    EXPECT_TRUE(gone.isErased()) << gone.getHandle();
  for (const VkDAIObjectId& kept : {shared, sharedAxes, styled, styledItem, lone})
    EXPECT_TRUE(kept.isValid()) << kept.getHandle();
  // Otherwise this model would stay in the shared state for the tests that run after this one.
  resetExportState();
}

}  // namespace
