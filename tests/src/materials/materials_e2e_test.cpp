// Walls, floors and shapes given their materials (layer-set usages, single
// materials, lists or constituent sets, profile sets) with the materials'
// styles and identity property sets, written in every schema and read by
// the independent IFC checkers.

#include <gtest/gtest.h>

#include "dai/vk_ifc_file.h"
#include "e2e/e2e_folder.h"
#include "e2e/ifc_checkers.h"
#include "ifc/creators_elements.h"
#include "ifc/creators_geometry.h"
#include "ifc/creators_profiles.h"
#include "ifc/element_instance_registry.h"
#include "ifc/entity_factory.h"
#include "ifc/global_id.h"
#include "ifc/product_collector.h"
#include "materials/host_layer_set_usage.h"
#include "materials/material_association.h"
#include "materials/material_property_sets.h"
#include "materials/material_usages.h"
#include "placement/element_placement.h"
#include "run/export_state.h"
#include "src/materials/materials_run.h"

using namespace WQ_IFCEXPORT;
using namespace WQ_IFCEXPORT::testing;

namespace {

class MaterialsFile : public ::testing::TestWithParam<int> {};

// Placed in and contained by the storey of the element's level.
VkDAIObjectId contained(MaterialsRun& run, VkHvHandle handle, const VkDAIObjectId& product) {
  const ElementPlacement placement = ElementPlacement::fromElement(run.model(), *run.element(handle));
  run.open(product)->putAttr("ObjectPlacement", placement.placement);
  ProductCollector collector(true);
  collector.addProduct(run.id(handle), product, placement.levelInfo, nullptr, true, nullptr);
  collector.close();
  return product;
}

VkDAIObjectId wall(MaterialsRun& run, VkHvHandle handle) {
  const VkHvElementPtr e = run.element(handle);
  return contained(
      run, handle,
      createIfcWall(run.model(), e.get(), getElementGuid(e.get()), getOwnerHistory(), {}, {}, L""));
}

VkDAIObjectId rectangle(MaterialsRun& run) {
  VkDAI::Enum area = createEnumValue(run.model(), "IfcProfileTypeEnum");
  area.setTextValue("AREA");
  const VkDAIObjectId position = createIfcAxis2Placement2D(
      run.model(), createIfcCartesianPoint(run.model(), {0.0, 0.0}), VkDAIObjectId());
  return createIfcRectangleProfileDef(run.model(), area, L"", position, 0.1, 0.2);
}

TEST_P(MaterialsFile, MaterialsOfEveryKindPassTheCheckers) {
  E2eFolder folder;
  MaterialsRun run(GetParam());
  run.exportSpatialElements();
  for (const VkHvHandle handle : {kWall, kSecondWall, kGlassWall}) {
    assignMaterialLayerSetUsage(run.model(), run.element(handle).get(), wall(run, handle), nullptr, nullptr,
                                VkHvObjectId(), kLayerAxis2, false, nullptr);
  }
  for (const VkHvHandle handle : {kFloor, kCeiling}) {
    assignMaterialLayerSetUsage(run.model(), run.element(handle).get(),
                                contained(run, handle, run.product(handle)), nullptr, nullptr, VkHvObjectId(),
                                kLayerAxis3, false, nullptr);
  }
  associateMaterials(run.model(), contained(run, kShape, run.product(kShape)),
                     {run.id(kBrick), run.id(kPlaster)});
  associateMaterialById(run.model(), contained(run, kPipe, run.product(kPipe)), run.id(kGlass));
  MaterialProfileInfo profiles;
  profiles.addProfile(run.id(kConcrete), rectangle(run));
  associateMaterialProfileSet(run.model(), *run.element(kDeskType), contained(run, kDesk, run.product(kDesk)),
                              profiles);
  run.createFinalRelations();
  exportMaterialPropertySets(*run.model());
  EXPECT_GE(run.instances("IfcRelAssociatesMaterial").size(), 4u);
  const bool referenceView = GetParam() == 9;
  EXPECT_EQ(run.instances("IfcMaterialLayerSetUsage").isEmpty(), referenceView);
  EXPECT_EQ(run.instances("IfcMaterialProfileSet").isEmpty(), GetParam() < 8 || referenceView);
  const std::string path = folder / "materials.ifc";
  ASSERT_EQ(getIfcFile()->writeFile(VkString(VkAnsiString(path)), true), eOk);
  // IFC++ reads IFC2X3 files into its IFC4 classes and so refuses the IFC2X3-only
  // IfcExtendedMaterialProperties of the material property sets; the schema validator reads them.
  expectCheckersFindNothing(path, GetParam() < 8 ? "ifcpp" : "");
}

// IFC2X3, IFC2X3 Coordination View 2.0, IFC4 Reference View, IFC4 Design Transfer View, IFC4X3.
INSTANTIATE_TEST_SUITE_P(FileVersions, MaterialsFile, ::testing::Values(3, 4, 9, 10, 11));

}  // namespace
