/*
 * Checks the decision whether an element is exported, which weighs its own export setting, its
 * type's setting, the class its category maps to and the list of excluded classes. The fixture
 * writes rows into the shared category class table, and exclude() replaces the exclusion list and
 * resolves the options again. The tests then ask isElementKindExportable about elements that
 * differ in one of these inputs. The last test covers the separate checks for proxies with
 * connectors and for distribution elements.
 */
#include <gtest/gtest.h>

#include "hv/vk_hv_family.h"
#include "hv/vk_hv_family_instance.h"
#include "hv/vk_hv_group.h"
#include "hv/vk_hv_host_obj.h"
#include "hv/vk_hv_mep.h"
#include "hv/vk_hv_spatial.h"
#include "ifc/class_names.h"
#include "selection/category_class_table.h"
#include "selection/class_mapping.h"
#include "selection/exportability.h"
#include "src/selection/selection_test_run.h"

using namespace WQ_IFCEXPORT;
using WQ_IFCEXPORT::testing::SelectionTestRun;

namespace {

constexpr VkHvHandle kWalls = -2000011;

class ExportabilityTest : public ::testing::Test {
 protected:
  // Members are constructed before this body runs, so the row is written after whatever the
  // construction of m_run does to the table.
  ExportabilityTest() { getCategoryClassTable()[kWalls] = "IfcWall"; }
  // Replaces the whole list; an empty one lifts an earlier exclusion. resolve() follows so that
  // the new list is applied.
  void exclude(std::initializer_list<const wchar_t*> names) {
    VkArray<VkString> list;
    for (const wchar_t* name : names) list.append(name);
    m_run.options().m_ExcludeList = list;
    m_run.resolve();
  }
  bool exportable(const VkHvElement& element) const {
    // With false as the last argument, elements mapped to IfcOpeningElement are refused; with true
    // they are accepted.
    return isElementKindExportable(m_run.model(), element, false);
  }
  // An element of a category mapped to the class.
  VkHvElementPtr mapped(const VkAnsiString& ifcClass) {
    // A subcategory has its own row in the table, so mapping it leaves the row of kWalls alone.
    const VkHvObjectId category = m_run.addSubCategory(kWalls, L"mapped");
    getCategoryClassTable()[category.getHandle()] = ifcClass;
    return m_run.add(category.getHandle());
  }

  SelectionTestRun m_run;
};

// The export settings of an element and its type, and the outcome with IfcWall excluded or not.
struct SettingCase {
  int own;   // -1: not set
  int type;  // -1: not set; -2: no type
  bool excluded;
  bool exported;
};

TEST_F(ExportabilityTest, ExportSettingsOfTheElementAndItsTypeBeforeTheClass) {
  // The element's own value comes first: 1 exports even an excluded class and 2 drops the element
  // even if its type says 1. With 0 or no value the type is asked, where 1 and 2 mean the same.
  // The value 3 leaves the decision to the class, so {0, 3} is exported until IfcWall is excluded.
  const SettingCase cases[] = {
      {1, -2, false, true}, {1, -2, true, true},   {2, -2, false, false}, {3, -2, false, true},
      {3, -2, true, false}, {5, -2, false, false}, {-1, -2, false, true}, {-1, -2, true, false},
      {0, 1, true, true},   {0, 2, false, false},  {0, 3, false, true},   {0, 3, true, false},
      {0, 7, false, true},  {-1, 1, true, true},   {-1, -1, true, false}, {2, 1, false, false},
  };
  for (const SettingCase& c : cases) {
    // Set for every case, also to an empty list, so that the exclusion of one case does not reach
    // the next.
    exclude(c.excluded ? std::initializer_list<const wchar_t*>{L"IfcWall"}
                       : std::initializer_list<const wchar_t*>{});
    auto wall = m_run.add(kWalls);
    if (c.own >= 0) wall->setParam(VkHv::BuiltInParameter::kIfcExportElement, VkHvParamValue(c.own));
    if (c.type != -2) {
      auto type = m_run.add<VkHvSymbol>(kWalls);
      // A type that exists but has no setting (-1) is a case apart from an element without a type
      // (-2).
      if (c.type >= 0) type->setParam(VkHv::BuiltInParameter::kIfcExportElementType, VkHvParamValue(c.type));
      wall->setTypeId(type->objectId());
    }
    EXPECT_EQ(exportable(*wall), c.exported)
        << "own " << c.own << ", type " << c.type << (c.excluded ? ", IfcWall excluded" : "");
  }
}

TEST_F(ExportabilityTest, TheClassDecidesWhenTheSettingsDoNot) {
  EXPECT_TRUE(exportable(*mapped("IfcWall")));
  EXPECT_TRUE(exportable(*mapped("IfcWallType")));
  EXPECT_TRUE(exportable(*mapped("Default")));
  EXPECT_TRUE(exportable(*mapped("IfcMisspelt"))) << "an unknown Ifc name is exported as a proxy";
  EXPECT_FALSE(exportable(*mapped("Not Exported")));
  EXPECT_FALSE(exportable(*mapped("Wall")));
  EXPECT_FALSE(exportable(*mapped("")));
  EXPECT_FALSE(exportable(*mapped("IfcOpeningElement")))
      << "openings are not admitted by the per-element step";
  EXPECT_TRUE(isElementKindExportable(m_run.model(), *mapped("IfcOpeningElement"), true));
  auto notExported = mapped("Not Exported");
  // The element's own setting overrides a class text that would otherwise keep it out.
  notExported->setParam(VkHv::BuiltInParameter::kIfcExportElement, VkHvParamValue(1));
  EXPECT_TRUE(exportable(*notExported));

  exclude({L"IfcWall", L"IfcSlab"});
  EXPECT_FALSE(exportable(*mapped("IfcWall")));
  // Excluding an entity also excludes the class text that names its type.
  EXPECT_FALSE(exportable(*mapped("IfcWallType")));
  EXPECT_TRUE(exportable(*mapped("Default"))) << "Default is exported without any entity test";
  EXPECT_TRUE(exportable(*mapped("IfcColumn")));
}

TEST_F(ExportabilityTest, AnExcludedExportAsEntityDropsAnElementOfAnotherClass) {
  exclude({L"IfcWall"});
  auto column = mapped("IfcColumn");
  // The category's class, IfcColumn, is not excluded. The export-as text is compared without the
  // part after the dot, so it counts as IfcWall.
  column->setParam(VkHv::BuiltInParameter::kIfcExportElementAs,
                   VkHvParamValue(VkString(L"IfcWall.STANDARD")));
  EXPECT_FALSE(exportable(*column));
  auto typed = mapped("IfcColumn");
  auto type = m_run.add<VkHvSymbol>(kWalls);
  type->setParam(VkHv::BuiltInParameter::kIfcExportElementTypeAs, VkHvParamValue(VkString(L"IfcWallType")));
  typed->setTypeId(type->objectId());
  EXPECT_FALSE(exportable(*typed)) << "an element without its own text takes its type's";
  auto slab = mapped("IfcColumn");
  // Shows that the text drops an element only when it names an excluded class, not merely because
  // it differs from the category's class.
  slab->setParam(VkHv::BuiltInParameter::kIfcExportElementAs, VkHvParamValue(VkString(L"IfcSlab")));
  EXPECT_TRUE(exportable(*slab));
}

TEST_F(ExportabilityTest, AnEmptyClassExportsGroupsAndElectricalSystemsAndNothingElse) {
  // Gives the group's category a row with an empty text; the other elements here have no category
  // and so no class either.
  getCategoryClassTable()[-2000095] = "";
  EXPECT_TRUE(exportable(*m_run.add<VkHvAreaMeasureElem>()));
  EXPECT_TRUE(exportable(*m_run.add<VkHvElementGroup>(-2000095)));
  EXPECT_TRUE(exportable(*m_run.add<VkHvRbsElectricalSystem>()));
  EXPECT_FALSE(exportable(*m_run.add<VkHvRbsSystem>()));
  EXPECT_FALSE(exportable(*m_run.add()));
  exclude({L"IfcGroup"});
  // An exported area counts as a group, so excluding IfcGroup drops it.
  EXPECT_FALSE(exportable(*m_run.add<VkHvAreaMeasureElem>()));
}

class DerivedFamilyInstance : public VkHvFamilyInstance {
  VK_RX_DECLARE_MEMBERS(DerivedFamilyInstance);
};
VK_RX_DEFINE_MEMBERS(DerivedFamilyInstance, VkHvFamilyInstance)

TEST_F(ExportabilityTest, ProxiesWithConnectorsAndDistributionElements) {
  const VkDAI::Model* model = &m_run.model();
  const EntityTypeInfo proxy = entityTypeInfoFromClassName(model, "IfcBuildingElementProxy");
  // Fills the info from the type name and then clears the entity, which leaves a proxy known by
  // its type alone.
  const EntityTypeInfo proxyType = [&] {
    EntityTypeInfo info;
    info.setFromClassName(model, "IfcBuildingElementProxyType", "");
    info.setEntity(nullptr);
    return info;
  }();
  const EntityTypeInfo wall = entityTypeInfoFromClassName(model, "IfcWall");
  auto fitting = m_run.add<VkHvFamilyInstance>(-2008010);
  fitting->setConnectorManager(VkRxObjectImpl<VkHvConnectorManager>::createObject());
  // Same class and category as the fitting but without a connector manager, which is the only
  // reason it fails.
  auto plain = m_run.add<VkHvFamilyInstance>(-2008010);
  auto derived = m_run.add<DerivedFamilyInstance>(-2008010);
  // Has connectors but is not an exact family instance, and is therefore not counted.
  derived->setConnectorManager(VkRxObjectImpl<VkHvConnectorManager>::createObject());
  EXPECT_TRUE(isProxyWithConnectors(*fitting, proxy));
  EXPECT_TRUE(isProxyWithConnectors(*fitting, proxyType)) << "the proxy type alone makes a proxy";
  EXPECT_FALSE(isProxyWithConnectors(*fitting, wall));
  EXPECT_FALSE(isProxyWithConnectors(*plain, proxy));
  EXPECT_FALSE(isProxyWithConnectors(*derived, proxy));

  EXPECT_TRUE(isDistributionElementEntity(entityTypeInfoFromClassName(model, "IfcDuctFitting")));
  // The base entity counts as well as its subtypes, such as IfcDuctFitting above; an info without
  // an entity does not.
  EXPECT_TRUE(isDistributionElementEntity(entityTypeInfoFromClassName(model, "IfcDistributionElement")));
  EXPECT_FALSE(isDistributionElementEntity(wall));
  EXPECT_FALSE(isDistributionElementEntity(EntityTypeInfo()));
}

}  // namespace
