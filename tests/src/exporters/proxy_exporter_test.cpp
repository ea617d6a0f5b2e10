// The proxy and generic exporter: elements exported as products of their
// mapped class with a body of their own, IfcBuildingElementProxy without
// one, nothing for an excluded class; narrow texts of run-time values.

#include <gtest/gtest.h>

#include "exporters/building_element_exporters.h"
#include "exporters/proxy_exporter.h"
#include "geometry/geometry_options.h"
#include "hv/vk_hv_family_instance.h"
#include "ifc/product_collector.h"
#include "src/exporters/family_model.h"
#include "src/structure/structure_run.h"

namespace WQ_IFCEXPORT::testing {
namespace {

class ProxyRun : public StructureRun {
 public:
  explicit ProxyRun(const std::string& excluded = "") : StructureRun(familyModelText()) {
    options().m_FileVersion = 10;
    if (!excluded.empty()) options().m_ExcludeList = {VkString::fromUtf8(excluded)};
    setUp();
    exportSpatialElements();
  }
  // The chair exported by the proxy exporter with the choice given.
  VkDAIObjectId exportChair(const EntityTypeInfo& choice) {
    const VkSmartPtr<VkHvElement> chair = database().getObjectId(kFirstChairId, false).openAs<VkHvElement>();
    ProductCollector collector(true);
    const ElementGeometry geometry{chair->getGeometry(makeGeometryOptions()), VkGeMatrix3d()};
    const bool exported = exportProxyElement(*model(), *chair, geometry, collector, choice);
    collector.close();
    return exported ? collector.getFirstInstance() : VkDAIObjectId();
  }
  // The chair exported as an instance of its symbol: whether it was
  // handled, and what the collector holds.
  bool exportChairAsSymbolInstance(const EntityTypeInfo& choice, VkArray<VkDAIObjectId>& collected) {
    const VkSmartPtr<VkHvElement> chair = database().getObjectId(kFirstChairId, false).openAs<VkHvElement>();
    ProductCollector collector(true);
    const ElementGeometry geometry{chair->getGeometry(makeGeometryOptions()), VkGeMatrix3d()};
    const bool handled = exportMappedSymbolInstance(*model(), *chair, geometry, choice, collector);
    collected = collector.getAllInstances();
    collector.close();
    return handled;
  }
};

TEST(ProxyExporterTest, ProductOfTheChoiceWithItsBodyAndType) {
  ProxyRun run;
  const VkDAIObjectId proxy = run.exportChair(EntityTypeInfo());
  ASSERT_TRUE(proxy.isValid());
  EXPECT_EQ(run.entityName(proxy), "IfcBuildingElementProxy");
  EXPECT_EQ(run.text(proxy, "PredefinedType"), "NOTDEFINED");
  const VkArray<VkDAIObjectId> representations =
      run.refs(run.ref(proxy, "Representation"), "Representations");
  ASSERT_FALSE(representations.isEmpty());
  EXPECT_EQ(run.text(representations[0], "RepresentationIdentifier"), "Body");
  EXPECT_EQ(run.instances("IfcBuildingElementProxyType").size(), 1u);

  EntityTypeInfo furniture;
  furniture.setFromClassName(run.model(), "IfcFurniture", "NOTDEFINED");
  EXPECT_EQ(run.entityName(run.exportChair(furniture)), "IfcFurniture");
}

// A choice that gives no product (an abstract entity) leaves the element to
// the caller's other ways and registers nothing; a choice that gives one
// is handled here, its product collected.
TEST(ProxyExporterTest, ASymbolInstanceWithoutAProductIsNotHandled) {
  struct Case {
    const char* entity;
    bool handled;
  };
  for (const Case& c : {Case{"IfcBuildingElement", false}, Case{"IfcFurniture", true}}) {
    SCOPED_TRACE(c.entity);
    ProxyRun run;
    const EntityTypeInfo choice = EntityTypeInfo::fromNames(run.model(), VkString::fromUtf8(c.entity),
                                                            L"IfcFurnitureType", "NOTDEFINED");
    VkArray<VkDAIObjectId> collected;
    EXPECT_EQ(run.exportChairAsSymbolInstance(choice, collected), c.handled);
    EXPECT_EQ(collected.size(), c.handled ? 1u : 0u);
    for (const VkDAIObjectId& product : collected) EXPECT_EQ(run.entityName(product), c.entity);
  }
}

TEST(ProxyExporterTest, AnExcludedClassExportsNothing) {
  ProxyRun run("IfcBuildingElementProxy");
  EXPECT_FALSE(run.exportChair(EntityTypeInfo()).isValid());
  EXPECT_TRUE(run.instances("IfcBuildingElementProxy").isEmpty());
}

TEST(ProxyExporterTest, RunTimeValuesAsNarrowTexts) {
  VkAnsiString text = "kept";
  EXPECT_TRUE(rxValueToAnsiString(VkRxValue(VkAnsiString("Gutter")), text));
  EXPECT_EQ(text, "Gutter");
  text = "kept";
  EXPECT_FALSE(rxValueToAnsiString(VkRxValue(3.5), text));
  EXPECT_EQ(text, "kept");
}

}  // namespace
}  // namespace WQ_IFCEXPORT::testing
