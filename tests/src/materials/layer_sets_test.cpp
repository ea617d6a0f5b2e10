/*
 * Checks how the layers of an element's type, or the materials of a family symbol, become material
 * layers or constituents, with their names, widths, priorities and quantities. A builder is made
 * for an element, with a product collector and a geometry node where needed, and its getters give
 * the analysed layers, the written set and the thickest material. The results are kept by type in
 * a cache outside the builder, so a change to a type must come before its first builder or be
 * followed by clearing that cache. File version 9 writes constituent sets, while 3, 10 and 11
 * write layer sets.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "dai/vk_dai_values.h"
#include "hv/vk_hv_database.h"
#include "hv/vk_hv_gstyle.h"
#include "hv/vk_hv_host_obj.h"
#include "ifc/product_collector.h"
#include "materials/material_caches.h"
#include "materials/material_definitions.h"
#include "materials/material_layer_sets.h"
#include "run/export_state.h"
#include "src/materials/materials_run.h"

using namespace WQ_IFCEXPORT;
using namespace WQ_IFCEXPORT::testing;

namespace {

// Thicknesses are converted to export units before they are written, so they are compared within
// this tolerance and not exactly.
constexpr double kMillimetre = 1e-6;

class LayerRun : public MaterialsRun {
 public:
  explicit LayerRun(int fileVersion, const std::string& moreElements = "")
      : MaterialsRun(fileVersion, moreElements) {}

  VkDAIObjectId material(VkHvHandle handle) { return exportMaterial(model(), id(handle)); }
  // Gives the structure the type itself holds, not a copy: a layer appended through it changes
  // every element of the type. Append before the first layer set of the type is built.
  VkHvCompoundStructure& structure(VkHvHandle type) {
    return *VkSmartPtr<VkHvHostObjAttr>(element(type).get())->getCompoundStructure();
  }
  // In the units of the model, as appendLayer takes them, not in those of the exported thickness.
  double layerWidth(VkHvHandle type, int layer) { return structure(type).getLayerWidth(layer); }
  // Makes a new builder for each call, so when two calls return the same set it comes from the
  // cache and not from the builder's own memory.
  VkDAIObjectId layerSet(VkHvHandle handle, ProductCollector* collector = nullptr) {
    MaterialLayerSetBuilder builder(model(), element(handle).get(), collector, nullptr);
    return builder.getLayerSet();
  }
  // Starts from kUnknown, so an attribute that yields no value matches neither true nor false.
  VkDAI::Logical ventilation(const VkDAIObjectId& layer) {
    VkDAI::Logical value = VkDAI::Logical::kUnknown;
    open(layer)->getAttr("IsVentilated").getValue(value);
    return value;
  }
  // The two kinds of set keep their parts under different attribute names. An entity other than a
  // layer set is read as a constituent set.
  VkArray<VkDAIObjectId> parts(const VkDAIObjectId& set) {
    return refs(set, entityName(set) == "IfcMaterialLayerSet" ? "MaterialLayers" : "MaterialConstituents");
  }
};

}  // namespace

// The number in "Plaster (3)" is the position of the layer: it is the third layer, though only the
// second of plaster. The first use of a name stays without a number.
TEST(MaterialLayerSets, LayersOfTheTypeNamedOnceFromIfc4OnInExportUnits) {
  struct Case {
    int fileVersion;
    std::vector<std::string> names;  // empty where the schema writes no layer names
  } const cases[] = {
      {3, {"", "", ""}},
      {10, {"Plaster", "Brick", "Plaster (3)"}},
      {11, {"Plaster", "Brick", "Plaster (3)"}},
  };
  for (const Case& c : cases) {
    LayerRun run(c.fileVersion);
    const VkDAIObjectId set = run.layerSet(kWall);
    ASSERT_EQ(run.entityName(set), "IfcMaterialLayerSet");
    EXPECT_EQ(run.text(set, "LayerSetName"), "Wall");
    const VkArray<VkDAIObjectId> layers = run.parts(set);
    // The loop below reads three layers, so the test must stop here if there are fewer.
    ASSERT_EQ(layers.size(), 3u);
    const double widths[] = {10.0, 200.0, 10.0};
    const VkHvHandle materials[] = {kPlaster, kBrick, kPlaster};
    for (unsigned i = 0; i < 3; ++i) {
      EXPECT_NEAR(run.real(layers[i], "LayerThickness"), widths[i], kMillimetre) << c.fileVersion;
      EXPECT_EQ(run.ref(layers[i], "Material"), run.material(materials[i]));
      EXPECT_EQ(run.text(layers[i], "Name"), c.names[i]) << c.fileVersion;
    }
    // Every later element of the type takes the same set.
    EXPECT_EQ(run.layerSet(kSecondWall), set);
  }
}

// The type has three layers and gets two more, a zero one of concrete and a negative one of glass.
// Version 10 drops only the negative one and writes 3 + 1 = 4 parts; versions 3 and 9 drop both
// and write 3.
TEST(MaterialLayerSets, ZeroAndNegativeLayers) {
  struct Case {
    int fileVersion;
    unsigned parts;
    const char* entity;
  } const cases[] = {
      {3, 3, "IfcMaterialLayerSet"},        // no zero layer before IFC4
      {10, 4, "IfcMaterialLayerSet"},       // a zero layer from IFC4 on
      {9, 3, "IfcMaterialConstituentSet"},  // the Reference View: no constituent of no width
  };
  for (const Case& c : cases) {
    LayerRun run(c.fileVersion);
    // Both layers are appended before the set is asked for, since a set already kept for the type
    // would not show them.
    run.structure(kPlasterBrickPlaster)
        .appendLayer(VkHvCompoundStructureLayer::kFinish1, 0.0, run.id(kConcrete));
    run.structure(kPlasterBrickPlaster)
        .appendLayer(VkHvCompoundStructureLayer::kFinish1, -0.1, run.id(kGlass));
    const VkDAIObjectId set = run.layerSet(kWall);
    ASSERT_EQ(run.entityName(set), c.entity) << c.fileVersion;
    const VkArray<VkDAIObjectId> parts = run.parts(set);
    ASSERT_EQ(parts.size(), c.parts) << c.fileVersion;
    if (c.fileVersion == 10) {
      // The zero layer was appended after the first three, so it has the index 3. Zero stays exact
      // through the conversion and needs no tolerance.
      EXPECT_EQ(run.real(parts[3], "LayerThickness"), 0.0);
    }
    // No part of the negative layer's material in any schema.
    for (const VkDAIObjectId& part : parts) EXPECT_NE(run.ref(part, "Material"), run.material(kGlass));
  }
}

TEST(MaterialLayerSets, TheFirstOfTheThickestLayersGivesTheThickestMaterial) {
  LayerRun run(10);
  // The width is read back from the type and not written as a number, so that the new glass layer
  // ties exactly with the brick.
  const double brick = run.layerWidth(kConcreteBrickConcrete, 1);
  run.structure(kConcreteBrickConcrete)
      .appendLayer(VkHvCompoundStructureLayer::kStructure, brick, run.id(kGlass));
  MaterialLayerSetBuilder builder(run.model(), run.element(kThirdWall).get(), nullptr, nullptr);
  EXPECT_EQ(builder.getThickestLayerMaterial(), run.material(kBrick));
  // The cache answers by the id of the type, without a builder.
  EXPECT_EQ(getMaterialLayerSetCache().findThickestMaterial(run.id(kConcreteBrickConcrete)),
            run.material(kBrick));
}

// A priority of 40 is written in versions 10 and 11, while -1 and 150 leave the attribute unset.
TEST(MaterialLayerSets, VentilationAndPriorityOfTheLayerMaterial) {
  struct Case {
    int fileVersion;
    int priority;  // of the glass; -1 for none
    bool written;
  } const cases[] = {{10, 40, true}, {10, -1, false}, {10, 150, false}, {11, 40, true}};
  for (const Case& c : cases) {
    LayerRun run(c.fileVersion);
    // The priority is a parameter of the material, not of the layer, so it is set on the glass
    // itself.
    run.element(kGlass)->setParam(21, VkHvParamValue(c.priority));
    const VkArray<VkDAIObjectId> layers = run.parts(run.layerSet(kGlassWall));
    ASSERT_EQ(layers.size(), 2u);
    EXPECT_EQ(run.ventilation(layers[0]), VkDAI::Logical::kTrue) << c.fileVersion;
    EXPECT_EQ(run.ventilation(layers[1]), VkDAI::Logical::kFalse);
    EXPECT_EQ(run.isSet(layers[0], "Priority"), c.written) << c.fileVersion << " " << c.priority;
    // Keeps -1 if the attribute has no value; it is compared only in the cases that expect one.
    int priority = -1;
    run.open(layers[0])->getAttr("Priority").getValue(priority);
    if (c.written) {
      EXPECT_EQ(priority, c.priority);
    }
  }
}

TEST(MaterialLayerSets, LaterElementsOfATypeSeeItsLayersInEverySchema) {
  for (const int fileVersion : {3, 4, 9, 10, 11}) {
    LayerRun run(fileVersion);
    MaterialLayerSetBuilder first(run.model(), run.element(kWall).get(), nullptr, nullptr);
    // The set must be built before the second builder is made, as this is what fills the cache the
    // second one reads.
    const VkDAIObjectId set = first.getLayerSet();
    MaterialLayerSetBuilder second(run.model(), run.element(kSecondWall).get(), nullptr, nullptr);
    // The cache must give back the analysed layers and the thickest material as well as the set,
    // or the second builder would answer with an empty list.
    EXPECT_EQ(second.getLayers().size(), 3u) << fileVersion;
    EXPECT_EQ(second.getLayerSet(), set);
    EXPECT_EQ(second.getThickestLayerMaterial(), run.material(kBrick));
    // Only one set of layers for the type.
    EXPECT_EQ(run.instances("IfcMaterialLayerSet").size() + run.instances("IfcMaterialConstituentSet").size(),
              1u);
  }
}

TEST(MaterialLayerSets, TheReferenceViewWritesWidthQuantitiesAndOneLayerAsItsMaterial) {
  LayerRun run(9);
  MaterialLayerSetBuilder wall(run.model(), run.element(kWall).get(), nullptr, nullptr);
  ASSERT_EQ(run.entityName(wall.getLayerSet()), "IfcMaterialConstituentSet");
  // Three widths, three complex quantities of one width each, and the total.
  EXPECT_EQ(wall.getConstituentQuantities().size(), 7u);
  const VkArray<VkDAIObjectId> complexes = run.instances("IfcPhysicalComplexQuantity");
  ASSERT_EQ(complexes.size(), 3u);
  EXPECT_EQ(run.text(complexes[2], "Name"), "Plaster (3)");
  EXPECT_EQ(run.text(complexes[2], "Discrimination"), "Layer");
  double total = 0.0;
  for (const VkDAIObjectId& quantity : run.instances("IfcQuantityLength")) {
    // The width quantities belong to a complex quantity each; the total belongs to none, which is
    // how it is told apart. It is 10 + 200 + 10 = 220.
    if (run.refs(quantity, "PartOfComplex").isEmpty()) total = run.real(quantity, "LengthValue");
  }
  EXPECT_NEAR(total, 220.0, kMillimetre);
  // One layer: the layer's material itself, or the element's override; nothing kept for the type.
  EXPECT_EQ(run.layerSet(kFloor), run.material(kConcrete));
  // The override belongs to this one ceiling. If its material were kept for the type, the other
  // elements of the type would receive it too.
  run.element(kCeiling)->setParam(22, VkHvParamValue(VkString(L"Screed")));
  const VkDAIObjectId screed = run.layerSet(kCeiling);
  EXPECT_EQ(run.materialName(screed), "Screed");
  EXPECT_TRUE(getMaterialLayerSetCache().findByObjectId(run.id(kConcreteFloorType)).isNull());
}

// Elements of one type share the type's analysed layers only where the type
// names every layer's material: a layer without one takes the material of the
// element's category, whichever element of the type came first.
TEST(MaterialLayerSets, ALayerWithoutMaterialTakesEachElementsCategoryMaterial) {
  constexpr VkHvHandle kScreedFloor = 1050;
  // The expected plaster comes from category 50, as neither the floor nor its type names a
  // material.
  const std::string screedFloor = R"(, {"id": 1050, "class": "floor", "type": 111, "level": 30,
      "category": 50, "name": "Screed Floor",
      "geometry": [{"kind": "extrusion", "loops": [[[0, 0], [1, 0], [1, 1], [0, 1], [0, 0]]], "depth": 0.25}]})";
  const struct { VkHvHandle first, second; } cases[] = {{kScreedFloor, kFloor}, {kFloor, kScreedFloor}};
  for (const auto& c : cases) {
    LayerRun run(9, screedFloor);
    auto unnamed = VkRxObjectImpl<VkHvCompoundStructure>::createObject();
    // The null id makes this a layer without a material.
    unnamed->appendLayer(VkHvCompoundStructureLayer::kStructure, 0.25, VkHvObjectId());
    // Replaces the structure for both floors at once, before either of them is looked up.
    VkSmartPtr<VkHvHostObjAttr>(run.element(kConcreteFloorType).get())->setCompoundStructure(unnamed.get());
    std::map<VkHvHandle, std::string> materials;
    // With a single layer, version 9 returns the material itself and not a set, so its name can be
    // read directly.
    for (VkHvHandle floor : {c.first, c.second}) materials[floor] = run.materialName(run.layerSet(floor));
    EXPECT_EQ(materials[kScreedFloor], "Plaster") << c.first;
    // The plain floor's category has no material: its layer has none either.
    EXPECT_EQ(materials[kFloor], " <Unnamed>") << c.first;
  }
}

TEST(MaterialLayerSets, TheCollectorGetsTheFinishMaterials) {
  LayerRun run(10);
  ProductCollector collector(true);
  // Put in beforehand to show that the builder replaces the list and does not add to it.
  collector.layerMaterials().append(run.material(kGlass));
  run.layerSet(kWall, &collector);
  // There is one entry for each finish layer, so the plaster appears twice; the brick is not a
  // finish and is left out.
  EXPECT_EQ(collector.layerMaterials(),
            (VkArray<VkDAIObjectId>{run.material(kPlaster), run.material(kPlaster)}));
  collector.close();
}

TEST(MaterialLayerSets, FamilyInstancesShareTheirSymbolsThicknessAmongItsMaterials) {
  LayerRun run(10);
  double thickness = 0.0;
  // The thickness would stay 0 if the parameter could not be read, and the halves below would mean
  // nothing.
  ASSERT_EQ(run.element(kDeskType)->getParam(VkHv::BuiltInParameter::kFamilyThickness, thickness), eOk);
  MaterialLayerSetBuilder desk(run.model(), run.element(kDesk).get(), nullptr, nullptr);
  const VkArray<LayerRecord> layers = desk.getLayers();
  ASSERT_EQ(layers.size(), 2u);
  // The layers together are as thick as the symbol, not each of them.
  EXPECT_GT(thickness, 0.0);
  // The symbol lists two materials, so each layer gets half of its thickness.
  EXPECT_DOUBLE_EQ(layers[0].getWidth(), thickness / 2);
  EXPECT_DOUBLE_EQ(layers[1].getWidth(), thickness / 2);
  // No category material: the layers carry none.
  EXPECT_TRUE(layers[0].getMaterialId().isNull());
  // A thickness of zero drops every listed material.
  run.element(kDeskType)->setParam(VkHv::BuiltInParameter::kFamilyThickness, VkHvParamValue(0.0));
  // Without this the second builder would take over the two layers kept for the symbol and not see
  // the new thickness.
  getMaterialLayerSetCache().clear();
  MaterialLayerSetBuilder thin(run.model(), run.element(kDesk).get(), nullptr, nullptr);
  EXPECT_TRUE(thin.getLayers().isEmpty());
  EXPECT_TRUE(thin.getLayerSet().isNull());
}

TEST(MaterialLayerSets, AFamilyCategoryMaterialNamesTheLayersOrStandsForASymbolOfNoMaterials) {
  LayerRun run(10);
  const auto tracking = run.database().appInfo<VkHvCategoryTracking>(VkHv::ManagerType::kCategoryTracking);
  const VkSmartPtr<VkHvGStyleElem> style =
      tracking
          ->getGStyleId(run.element(kDesk)->getHeaderCategoryId().getHandle(), VkHvGStyleElem::kProjection)
          .openAs<VkHvGStyleElem>();
  ASSERT_TRUE(style);
  // Both desks are of this category, so the one change gives them both the concrete. It must come
  // before the first builder analyses the symbol.
  style->setStyle(style->getGStyleCategoryId(), VkHvCmColor(), run.id(kConcrete));
  MaterialLayerSetBuilder desk(run.model(), run.element(kDesk).get(), nullptr, nullptr);
  ASSERT_EQ(desk.getLayers().size(), 2u);
  // The category's material gives the layer only its name; the id stays that of the symbol's own
  // material, the brick.
  EXPECT_EQ(desk.getLayers()[0].getMaterialId(), run.id(kBrick));
  EXPECT_EQ(desk.getLayers()[0].getName(), L"Concrete");
  // A symbol of no materials takes the category's at its thickness, even none.
  MaterialLayerSetBuilder plain(run.model(), run.element(kPlainDesk).get(), nullptr, nullptr);
  ASSERT_EQ(plain.getLayers().size(), 1u);
  EXPECT_EQ(plain.getLayers()[0].getMaterialId(), run.id(kConcrete));
  // A width of zero does not drop this layer, unlike the materials a symbol lists itself.
  EXPECT_EQ(plain.getLayers()[0].getWidth(), 0.0);
  const VkArray<VkDAIObjectId> layers = run.parts(plain.getLayerSet());
  ASSERT_EQ(layers.size(), 1u);
  EXPECT_EQ(run.real(layers[0], "LayerThickness"), 0.0);
}

TEST(MaterialLayerSets, AnElementWithoutLayersHasItsGeometryMaterialAssociated) {
  LayerRun run(10);
  const VkDAIObjectId shape = run.product(kShape);
  const PlacedNode node{VkHvGNodePtr(run.element(kShape)->getGeometry(VkHvGeometryOptions()).get()),
                        VkGeMatrix3d()};
  ProductCollector collector(true);
  // The product must be in the collector before the builder runs, as the geometry's material is
  // associated with the products found there.
  collector.addProduct(run.id(kShape), shape, nullptr, nullptr, false, nullptr);
  MaterialLayerSetBuilder builder(run.model(), run.element(kShape).get(), &collector, &node);
  EXPECT_TRUE(builder.getLayerSet().isNull());
  // The builder returns no set here; its result is the association of the brick with the collected
  // product.
  EXPECT_EQ(getMaterialAssociations().at(run.material(kBrick)), (std::pmr::set<VkDAIObjectId>{shape}));
  // A geometry node without a collector is refused with an error, since there would be no products
  // to associate its material with.
  EXPECT_THROW(MaterialLayerSetBuilder(run.model(), run.element(kShape).get(), nullptr, &node), VkError);
  collector.close();
}
