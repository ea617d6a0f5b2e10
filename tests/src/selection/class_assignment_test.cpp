/*
 * Checks which IFC entity and predefined type an element gets from its parameters, type, group,
 * mapped category, structural type and geometry. The base fixture builds elements in a test
 * database, writes classes straight into the global table and gathers the returned record and the
 * out argument of getElementEntityType in one answer. A class once looked up is kept in a global
 * cache, so a test that maps the same category anew clears that cache before it classifies again.
 * Derived fixtures change the schema or prepare walls with functions and elements whose meshes
 * carry sub-categories.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "dai/vk_dai_entity.h"
#include "hv/vk_hv_family.h"
#include "hv/vk_hv_family_instance.h"
#include "hv/vk_hv_geometry_source.h"
#include "hv/vk_hv_group.h"
#include "hv/vk_hv_gstyle.h"
#include "hv/vk_hv_host_obj.h"
#include "ifc/assembly_group_registries.h"
#include "kernel/vk_error.h"
#include "run/export_state.h"
#include "selection/category_class_table.h"
#include "selection/class_mapping.h"
#include "selection/element_class.h"
#include "selection/entity_type_rules.h"
#include "selection/mapped_class.h"
#include "src/selection/selection_test_run.h"

using namespace WQ_IFCEXPORT;
using WQ_IFCEXPORT::testing::SelectionTestRun;

namespace {

constexpr VkHvHandle kWalls = -2000011;
constexpr VkHvHandle kFloors = -2000032;
constexpr VkHvHandle kGenericModels = -2000151;
constexpr VkHvHandle kSubcategoryClass = -2003400;
constexpr VkHvHandle kFloorSubcategory = -2003403;

// A null entity becomes "none", so a missing class can be expected like a name.
std::string nameOf(const VkDAI::Entity* entity) {
  return entity ? entity->name().str() : "none";
}

// The record and the out argument are kept apart because they can differ: for an excluded built-in
// slab the record is empty while the out argument still receives FLOOR.
struct Answer {
  std::string entity;
  std::string predefinedType;  // the record's
  std::string reported;        // what the out argument received
};

class ClassAssignmentTest : public ::testing::Test {
 protected:
  // The schema is a constructor argument because m_run is built with it; a derived fixture cannot
  // change it afterwards.
  explicit ClassAssignmentTest(VkDAI::SchemaId schema = VkDAI::kIfc4) : m_run(schema) {}

  // Writes only the table and leaves the class cache alone. Map a category before its first
  // classification, or clear the cache as well.
  static void map(VkHvHandle category, const char* ifcClass) { getCategoryClassTable()[category] = ifcClass; }
  // A sub-category of generic models with the class given.
  VkHvHandle mappedCategory(const char* ifcClass) {
    // A new sub-category per call has no cached class and no built-in entity, so several mappings
    // can stand side by side in one test without disturbing each other.
    const VkHvHandle category = m_run.addSubCategory(kGenericModels, L"mapped").getHandle();
    map(category, ifcClass);
    return category;
  }
  void exclude(const wchar_t* name) {
    // Null empties the list and so lifts an earlier exclusion. The options are resolved again
    // after the change, so that the run works with the new list.
    m_run.options().m_ExcludeList = name ? VkArray<VkString>{name} : VkArray<VkString>();
    m_run.resolve();
  }
  Answer classify(const VkHvElement& element, std::string_view base = "IfcProduct") {
    // The starting text is one that no test expects, so an out argument left untouched shows up as
    // "unset" instead of passing for an empty value.
    VkAnsiString reported = "unset";
    const EntityTypeInfo info = getElementEntityType(m_run.model(), element, base, reported);
    return {nameOf(info.getEntity()), info.getPredefinedType().str(), reported.str()};
  }
  VkHvObjectId category(VkHvHandle handle) const { return m_run.id(handle); }

  SelectionTestRun m_run;
};

void expectAnswer(const Answer& got, const char* entity, const char* predefinedType,
                  const std::string& what) {
  EXPECT_EQ(got.entity, entity) << what;
  // Without an entity the predefined types are not compared here, because the reported one may
  // still be filled; the caller checks it where it matters.
  if (std::string(entity) != "none") {
    EXPECT_EQ(got.predefinedType, predefinedType) << what;
    EXPECT_EQ(got.reported, predefinedType) << what;
  }
}

// One row describes which sources of a class are present, with null leaving a source out, and what
// the element must become.
struct PrecedenceCase {
  const char* what;
  bool inFurnitureGroup;
  const wchar_t* exportAs;      // the element's own; null: none
  const wchar_t* typeExportAs;  // its type's
  const char* floorClass;       // the mapped class of floors; null: no entry
  const wchar_t* predefinedParameter;
  const wchar_t* excluded;
  const char* entity;
  const char* predefinedType;
  const char* reported;  // for the excluded cases
};

TEST_F(ClassAssignmentTest, TheSourcesOfTheClassInTheirOrderOfPrecedence) {
  // Floors suit this table because a built-in IfcSlab with FLOOR stands behind the other sources,
  // so a source that is passed over becomes visible. For example, IfcGroup.SPECIAL is not under
  // IfcProduct: the class and SPECIAL are dropped together, and the mapped IfcCovering answers
  // with NOTDEFINED.
  const PrecedenceCase cases[] = {
      {"the built-in entity of the category comes last", false, nullptr, nullptr, nullptr, nullptr, nullptr,
       "IfcSlab", "FLOOR", ""},
      {"the mapped class comes before it", false, nullptr, nullptr, "IfcCovering", nullptr, nullptr,
       "IfcCovering", "NOTDEFINED", ""},
      {"Default skips the mapped class", false, nullptr, nullptr, "Default", nullptr, nullptr, "IfcSlab",
       "FLOOR", ""},
      {"a mapping that names no entity falls through", false, nullptr, nullptr, "Not Exported", nullptr,
       nullptr, "IfcSlab", "FLOOR", ""},
      {"the export-as class comes before the mapping", false, L"IfcWall.STANDARD", nullptr, "IfcCovering",
       nullptr, nullptr, "IfcWall", "STANDARD", ""},
      {"the type's export-as class serves an element without one", false, nullptr, L"IfcColumn",
       "IfcCovering", nullptr, nullptr, "IfcColumn", "NOTDEFINED", ""},
      {"the element's own export-as class before its type's", false, L" IfcBeam . JOIST ", L"IfcColumn",
       nullptr, nullptr, nullptr, "IfcBeam", "JOIST", ""},
      {"an export-as class that is no product goes with its predefined type", false, L"IfcGroup.SPECIAL",
       nullptr, "IfcCovering", nullptr, nullptr, "IfcCovering", "NOTDEFINED", ""},
      {"the furniture group comes first", true, L"IfcWall.STANDARD", nullptr, "IfcCovering", nullptr, nullptr,
       "IfcSystemFurnitureElement", "NOTDEFINED", ""},
      {"the predefined-type parameter overrides the export-as one", false, L"IfcWall.STANDARD", nullptr,
       nullptr, L"PARAPET", nullptr, "IfcWall", "PARAPET", ""},
      {"and the built-in one", false, nullptr, nullptr, nullptr, L"BASESLAB", nullptr, "IfcSlab", "BASESLAB",
       ""},
      {"an excluded mapped entity gives no record, the parameter notwithstanding", false, nullptr, nullptr,
       "IfcCovering", L"CEILING", L"IfcCovering", "none", "", ""},
      {"an excluded built-in entity reports its predefined type", false, nullptr, nullptr, nullptr, nullptr,
       L"IfcSlab", "none", "", "FLOOR"},
  };
  // It is the mapped class IfcFurniture that makes a group of this category a furniture group.
  const VkHvHandle furnitureGroups = mappedCategory("IfcFurniture");
  for (const PrecedenceCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The rows share the category of floors, so both the mapping and the cached class of the row
    // before must go. With only the mapping erased, its class could still be answered from the
    // cache.
    getCategoryClassTable().erase(kFloors);
    getCategoryClassCache().clear();
    if (c.floorClass) map(kFloors, c.floorClass);
    // Called for rows without an exclusion too, since the list of the previous row would otherwise
    // stay in force.
    exclude(c.excluded);
    auto element = m_run.add(kFloors);
    if (c.exportAs) element->setParam(VkHv::BuiltInParameter::kIfcExportElementAs, VkString(c.exportAs));
    if (c.predefinedParameter)
      element->setParam(VkHv::BuiltInParameter::kIfcExportPredefinedType, VkString(c.predefinedParameter));
    if (c.typeExportAs) {
      auto type = m_run.add<VkHvFamilySymbol>();
      // The export-as text is set on a type under a parameter of its own, different from the one
      // used on the element above.
      type->setParam(VkHv::BuiltInParameter::kIfcExportElementTypeAs, VkString(c.typeExportAs));
      element->setTypeId(type->objectId());
    }
    if (c.inFurnitureGroup) element->setGroupId(m_run.add<VkHvElementGroup>(furnitureGroups)->objectId());
    const Answer got = classify(*element);
    expectAnswer(got, c.entity, c.predefinedType, c.what);
    // The helper skips the reported value in these rows. An excluded mapped class reports nothing,
    // while an excluded built-in entity reports FLOOR.
    if (std::string(c.entity) == "none") {
      EXPECT_EQ(got.reported, c.reported);
    }
  }
}

struct SplitCase {
  const char* text;
  const char* className;
  const char* predefinedType;
};

TEST(ExportAsText, SplitsIntoATrimmedClassAndPredefinedType) {
  // Two dots in a row act as one, so "IfcSlab..FLOOR" still yields FLOOR. A third piece is
  // dropped, and a lone dot leaves both parts empty.
  const SplitCase cases[] = {
      {"IfcWall.STANDARD", "IfcWall", "STANDARD"},
      {" IfcBeam . JOIST ", "IfcBeam", "JOIST"},
      {"IfcWall", "IfcWall", ""},
      {"IfcSlab.FLOOR.EXTRA", "IfcSlab", "FLOOR"},
      {"IfcSlab..FLOOR", "IfcSlab", "FLOOR"},
      // A lone class is trimmed like a pair's, so that it still names its
      // entity instead of a class no schema holds.
      {" IfcWall ", "IfcWall", ""},
      {"IfcWall.", "IfcWall", ""},
      {".", "", ""},
  };
  for (const SplitCase& c : cases) {
    // Both outputs start with a text that must disappear, which proves that a missing part is
    // written as empty and not left as it was.
    VkAnsiString className = "unset", predefinedType = "unset";
    splitExportAsValue(c.text, className, predefinedType);
    EXPECT_EQ(className.str(), c.className) << '"' << c.text << '"';
    EXPECT_EQ(predefinedType.str(), c.predefinedType) << '"' << c.text << '"';
  }
}

// The record of a class name is kept for the run, so every element of that
// class shares it; a model of another schema must not be handed the records
// of the first, whose entities are not its own.
TEST_F(ClassAssignmentTest, AClassNameResolvesOncePerModelToItsSchemasEntity) {
  // A type name leads to the entity of its occurrences, an unknown name beginning with Ifc becomes
  // a proxy, and a name without that beginning has no entity.
  const std::pair<const char*, const char*> cases[] = {
      {"IfcWall", "IfcWall"},
      {"IfcWallType", "IfcWall"},
      {"IfcNoSuchEntity", "IfcBuildingElementProxy"},
      {"Wall", "none"},
  };
  const VkSmartPtr<VkDAI::Model> other = VkDAI::Model::createObject(VkDAI::Schema::get(VkDAI::kIfc4x3));
  // Looks the entity up in the schema of the given model, so the comparisons below are between
  // pointers and not merely between names.
  const auto entityIn = [](const VkDAI::Model& model, const char* name) {
    return std::string(name) == "none" ? nullptr : model.getEntityDefinition(name);
  };
  for (const auto& [className, entity] : cases) {
    const EntityTypeInfo& first = classNameEntity(m_run.model(), className);
    EXPECT_EQ(nameOf(first.getEntity()), entity) << className;
    // Equal addresses show that the second lookup returned the stored record and did not build
    // another.
    EXPECT_EQ(&classNameEntity(m_run.model(), className), &first) << className;
    // The other model is asked between two lookups of the first one, so a record stored under the
    // class name alone would give one of them an entity of the wrong schema.
    EXPECT_EQ(classNameEntity(*other, className).getEntity(), entityIn(*other, entity)) << className;
    EXPECT_EQ(classNameEntity(m_run.model(), className).getEntity(), entityIn(m_run.model(), entity))
        << className;
  }
  // The name is the same in both schemas but the definitions are different objects. If they were
  // one, the pointer comparisons in the loop would prove nothing.
  EXPECT_NE(entityIn(*other, "IfcWall"), entityIn(m_run.model(), "IfcWall"));
}

TEST_F(ClassAssignmentTest, AnExportAsClassWithATrailingDotIsThatClassNotAProxy) {
  // The mapping to IfcCovering is there to be beaten: if the text with the dot were rejected, the
  // answer would be a covering.
  auto element = m_run.add(mappedCategory("IfcCovering"));
  element->setParam(VkHv::BuiltInParameter::kIfcExportElementAs, VkString(L"IfcColumn."));
  const Answer got = classify(*element);
  EXPECT_EQ(got.entity, "IfcColumn");
  EXPECT_EQ(got.predefinedType, "NOTDEFINED");
}

TEST_F(ClassAssignmentTest, AnElementWithoutHeaderCategoryHasNoClassWhateverItsParametersSay) {
  // Added without a category. Even a complete export-as text does not help then, and the out
  // argument is emptied.
  auto element = m_run.add();
  element->setParam(VkHv::BuiltInParameter::kIfcExportElementAs, VkString(L"IfcWall.STANDARD"));
  element->setParam(VkHv::BuiltInParameter::kIfcExportPredefinedType, VkString(L"PARAPET"));
  const Answer got = classify(*element);
  EXPECT_EQ(got.entity, "none");
  EXPECT_EQ(got.reported, "");
}

TEST_F(ClassAssignmentTest, GroupsAndSystemsMayBeExportedAsObjectsThatAreNoProducts) {
  // IfcZone is a group in the IFC schema, thus an IfcObject but no IfcProduct. The base entity
  // decides whether the parameter counts or the mapping to IfcCovering takes over.
  auto element = m_run.add(mappedCategory("IfcCovering"));
  element->setParam(VkHv::BuiltInParameter::kIfcExportElementAs, VkString(L"IfcZone"));
  EXPECT_EQ(classify(*element, "IfcProduct").entity, "IfcCovering");
  EXPECT_EQ(classify(*element, "IfcObject").entity, "IfcZone");
  VkAnsiString predefinedType;
  // The two named functions must agree with passing IfcObject or IfcProduct as the base above.
  EXPECT_EQ(nameOf(getElementEntityTypeAsObject(m_run.model(), *element, predefinedType).getEntity()),
            "IfcZone");
  EXPECT_EQ(nameOf(getElementEntityTypeAsProduct(m_run.model(), *element, predefinedType).getEntity()),
            "IfcCovering");
}

TEST_F(ClassAssignmentTest, ATypeReadsItsTypeExportAsParameter) {
  auto type = m_run.add<VkHvFamilySymbol>(mappedCategory("IfcCovering"));
  type->setParam(VkHv::BuiltInParameter::kIfcExportElementAs, VkString(L"IfcWall"));
  EXPECT_EQ(classify(*type).entity, "IfcCovering") << "the occurrence parameter is not a type's";
  // The type's own parameters are read in the same manner as an element's: IfcColumnType leads to
  // IfcColumn, and the separate predefined-type parameter with PILASTER overrides COLUMN from the
  // text.
  type->setParam(VkHv::BuiltInParameter::kIfcExportElementTypeAs, VkString(L"IfcColumnType.COLUMN"));
  type->setParam(VkHv::BuiltInParameter::kIfcExportPredefinedTypeType, VkString(L"PILASTER"));
  const Answer got = classify(*type);
  EXPECT_EQ(got.entity, "IfcColumn");
  EXPECT_EQ(got.predefinedType, "PILASTER");
}

TEST_F(ClassAssignmentTest, ThePredefinedTypeOfTheTypeServesAnElementWithoutOne) {
  auto type = m_run.add<VkHvFamilySymbol>();
  type->setParam(VkHv::BuiltInParameter::kIfcExportPredefinedTypeType, VkString(L"SHEAR"));
  auto element = m_run.add(mappedCategory("IfcWall"));
  element->setTypeId(type->objectId());
  // With no parameter of its own the element takes SHEAR from its type; once its own is set below,
  // that one wins.
  EXPECT_EQ(classify(*element).predefinedType, "SHEAR");
  element->setParam(VkHv::BuiltInParameter::kIfcExportPredefinedType, VkString(L"PARAPET"));
  EXPECT_EQ(classify(*element).predefinedType, "PARAPET");
  // This new element has no type id, so SHEAR can only come from the type passed as the second
  // argument.
  EXPECT_EQ(getPredefinedTypeParameter(*m_run.add(), type.get()), VkString(L"SHEAR"))
      << "a type given in the call stands for the element's own";
}

TEST_F(ClassAssignmentTest, MembersOfAFurnitureGroupAreSystemFurnitureAndTheGroupIsRecorded) {
  auto group = m_run.add<VkHvElementGroup>(mappedCategory("IfcFurniture"));
  auto chair = m_run.add<VkHvFamilyInstance>(mappedCategory("IfcFurniture"));
  chair->setGroupId(group->objectId());
  // The parameter still applies after the group has decided the entity, so the chair keeps CHAIR
  // as a system furniture element.
  chair->setParam(VkHv::BuiltInParameter::kIfcExportPredefinedType, VkString(L"CHAIR"));
  const Answer got = classify(*chair);
  EXPECT_EQ(got.entity, "IfcSystemFurnitureElement");
  EXPECT_EQ(got.predefinedType, "CHAIR");
  // Only the chair was classified, yet its group has an entry now: classifying a member records
  // the group as a side effect.
  const GroupEntry* entry = getGroupRegistry().find(group->objectId());
  // Has to stop the test on failure, because the entry is dereferenced next.
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(nameOf(entry->getEntityType().getEntity()), "IfcFurniture");

  // The counterpart: a group mapped to IfcGroup is no furniture group, so its member keeps the
  // class of its own category.
  auto plainGroup = m_run.add<VkHvElementGroup>(mappedCategory("IfcGroup"));
  auto lamp = m_run.add<VkHvFamilyInstance>(mappedCategory("IfcFurniture"));
  lamp->setGroupId(plainGroup->objectId());
  EXPECT_EQ(classify(*lamp).entity, "IfcFurniture");
}

TEST_F(ClassAssignmentTest, GroupsThatContainThemselvesEndTheClimb) {
  const VkHvHandle furniture = mappedCategory("IfcFurniture");
  auto a = m_run.add<VkHvElementGroup>(furniture);
  auto b = m_run.add<VkHvElementGroup>(furniture);
  // The two groups contain each other and the third contains itself, so a climb that did not
  // remember the groups it had met would not end.
  a->setGroupId(b->objectId());
  b->setGroupId(a->objectId());
  auto self = m_run.add<VkHvElementGroup>(furniture);
  self->setGroupId(self->objectId());
  auto member = m_run.add(furniture);
  member->setGroupId(a->objectId());
  // The climb stops where it meets a group again: a is a member of the
  // furniture group b, so a part of a furniture system, and its member is
  // plain furniture; the group in itself is a member of a furniture group.
  EXPECT_EQ(classify(*member).entity, "IfcFurniture");
  EXPECT_EQ(classify(*self, "IfcObject").entity, "IfcSystemFurnitureElement");
}

struct StructuralCase {
  // The numbers 1 to 4 stand for beam, brace, column and footing, as their rows show; 0 and 5
  // leave the proxy as it is.
  int structType;
  const char* mappedClass;  // null: a category without class or built-in entity
  const char* entity;
  const char* predefinedType;
};

TEST_F(ClassAssignmentTest, AFamilyInstanceLeftAProxyTakesTheEntityOfItsStructuralType) {
  // Only a proxy gives way to the structural type. IfcBuildingElementProxyType counts as one,
  // since it resolves to the same entity, and so does a category without a class, whereas a mapped
  // IfcWall stays a wall even with structural type 3.
  const StructuralCase cases[] = {
      {1, "IfcBuildingElementProxy", "IfcBeam", "NOTDEFINED"},
      {2, "IfcBuildingElementProxy", "IfcMember", "NOTDEFINED"},
      {3, "IfcBuildingElementProxy", "IfcColumn", "NOTDEFINED"},
      {4, "IfcBuildingElementProxy", "IfcFooting", "NOTDEFINED"},
      {0, "IfcBuildingElementProxy", "IfcBuildingElementProxy", "NOTDEFINED"},
      {5, "IfcBuildingElementProxy", "IfcBuildingElementProxy", "NOTDEFINED"},
      {3, "IfcBuildingElementProxyType", "IfcColumn", "NOTDEFINED"},
      {3, "IfcWall", "IfcWall", "NOTDEFINED"},
      {1, nullptr, "IfcBeam", "NOTDEFINED"},
  };
  for (const StructuralCase& c : cases) {
    const VkHvHandle category = c.mappedClass ? mappedCategory(c.mappedClass)
                                              : m_run.addSubCategory(kGenericModels, L"x").getHandle();
    // The structural type belongs to family instances, so a plain element would not do here.
    auto instance = m_run.add<VkHvFamilyInstance>(category);
    instance->setBaseStructType(c.structType);
    expectAnswer(classify(*instance), c.entity, c.predefinedType,
                 std::string(c.mappedClass ? c.mappedClass : "no class") + " with structural type " +
                     std::to_string(c.structType));
  }
}

TEST_F(ClassAssignmentTest, TheStructuralEntityKeepsTheProxysPredefinedTypeAndIsExcludedLikeAnyOther) {
  const VkHvHandle proxies = mappedCategory("IfcBuildingElementProxy");
  // The key pairs the category with a number, here -1 because no wall function is involved.
  // COMPLEX belongs to the proxies and has to survive the change to IfcColumn.
  getCategoryPredefinedTypes()[{category(proxies), -1}] = "COMPLEX";
  auto column = m_run.add<VkHvFamilyInstance>(proxies);
  column->setBaseStructType(3);
  const Answer got = classify(*column);
  EXPECT_EQ(got.entity, "IfcColumn");
  EXPECT_EQ(got.predefinedType, "COMPLEX");

  // The list names the entity that results from the structural type and not the proxy that was
  // mapped, so exclusion has to be tested on the final entity.
  exclude(L"IfcColumn");
  EXPECT_EQ(classify(*column).entity, "none") << "an excluded structural entity is not exported as one";
  // Not a family instance, so it remains a proxy, which the list does not name.
  auto plain = m_run.add(proxies);
  EXPECT_EQ(classify(*plain).entity, "IfcBuildingElementProxy") << "only the instance's entity is excluded";
}

TEST_F(ClassAssignmentTest, TheStructuralDefaultsReplaceOnlyAnEmptyPredefinedType) {
  EntityTypeInfo empty;
  // The record is built by hand with an empty predefined type. For the same structural types
  // classify answers NOTDEFINED, so these defaults are seen only by calling the adjustment
  // directly.
  empty.setFromClassName(&m_run.model(), "IfcBuildingElementProxy", "");
  // A footing has no default and its predefined type stays empty.
  const std::pair<int, const char*> defaults[] = {{1, "BEAM"}, {2, "BRACE"}, {3, "COLUMN"}, {4, ""}};
  for (const auto& [structType, predefinedType] : defaults) {
    auto instance = m_run.add<VkHvFamilyInstance>();
    instance->setBaseStructType(structType);
    EXPECT_EQ(adjustProxyByStructuralType(m_run.model(), *instance, empty).getPredefinedType(),
              VkAnsiString(predefinedType))
        << structType;
  }
  auto instance = m_run.add<VkHvFamilyInstance>();
  instance->setBaseStructType(1);
  // A copy, so that the empty record is still unchanged for the last check.
  EntityTypeInfo given = empty;
  given.setPredefinedType("HOLLOWCORE");
  EXPECT_EQ(adjustProxyByStructuralType(m_run.model(), *instance, given).getPredefinedType(),
            VkAnsiString("HOLLOWCORE"));
  // An element that is no family instance has no structural type, and its record comes back with
  // the proxy entity.
  auto notAnInstance = m_run.add();
  EXPECT_EQ(adjustProxyByStructuralType(m_run.model(), *notAnInstance, empty).getEntity(), empty.getEntity());
}

class ClassAssignmentIfc2x3Test : public ClassAssignmentTest {
 protected:
  // Runs the inherited helpers on an IFC2x3 model.
  ClassAssignmentIfc2x3Test() : ClassAssignmentTest(VkDAI::kIfc2x3) {}
};

TEST_F(ClassAssignmentIfc2x3Test, AStructuralFootingHasNoTypeEntityBeforeIfc4) {
  auto footing = m_run.add<VkHvFamilyInstance>(mappedCategory("IfcBuildingElementProxy"));
  footing->setBaseStructType(4);
  VkAnsiString predefinedType;
  // The full record is fetched because the answer of classify does not carry the type entity.
  // IFC2x3 knows IfcFooting but no IfcFootingType, so the type entity must be null while the
  // entity itself is found.
  const EntityTypeInfo info = getElementEntityTypeAsProduct(m_run.model(), *footing, predefinedType);
  EXPECT_EQ(nameOf(info.getEntity()), "IfcFooting");
  EXPECT_EQ(nameOf(info.getTypeEntity()), "none");
}

// Walls of one category whose types have different functions.
class WallFunctionTest : public ClassAssignmentTest {
 protected:
  WallFunctionTest() { map(kWalls, "IfcWall"); }
  // A negative function leaves the parameter off the wall type, which is how a test asks for a
  // type that lacks it.
  VkSmartPtr<VkHvVWall> wallOfFunction(int function) {
    auto type = m_run.add<VkHvWallType>();
    if (function >= 0) type->setParam(VkHv::BuiltInParameter::kFunctionParam, function);
    auto wall = m_run.add<VkHvVWall>(kWalls);
    wall->setTypeId(type->objectId());
    return wall;
  }
};

TEST_F(WallFunctionTest, EachFunctionIsItsOwnKeyAndCanHaveItsOwnPredefinedType) {
  // For walls the second half of the key is the function of the wall type, so this entry serves
  // function 3 and not function 1.
  getCategoryPredefinedTypes()[{category(kWalls), 3}] = "SHEAR";
  auto exterior = wallOfFunction(1);
  auto retaining = wallOfFunction(3);
  // Looking up function 1 finds no predefined type, which gives NOTDEFINED here and leaves an
  // empty entry under that key, checked at the end.
  const Answer a = classify(*exterior);
  const Answer b = classify(*retaining);
  EXPECT_EQ(a.entity, "IfcWall");
  EXPECT_EQ(a.predefinedType, "NOTDEFINED");
  EXPECT_EQ(b.entity, "IfcWall");
  EXPECT_EQ(b.predefinedType, "SHEAR");
  const CategoryClassCache& classes = getCategoryClassCache();
  // The class is the same for both walls but is cached once per function, because the function is
  // part of this key too.
  EXPECT_EQ(classes.at({category(kWalls), 1}), VkAnsiString("IfcWall"));
  EXPECT_EQ(classes.at({category(kWalls), 3}), VkAnsiString("IfcWall"));
  EXPECT_EQ(getCategoryPredefinedTypes().at({category(kWalls), 1}), VkAnsiString())
      << "a key looked up once is kept, also without value";
}

TEST_F(WallFunctionTest, AWallWhoseTypeLacksTheFunctionTakesItsCategorysEntries) {
  // The number -1 marks the entry of the category as a whole, used when there is no function to
  // look up.
  getCategoryPredefinedTypes()[{category(kWalls), -1}] = "STANDARD";
  auto wall = wallOfFunction(-1);
  const Answer got = classify(*wall);
  EXPECT_EQ(got.entity, "IfcWall");
  EXPECT_EQ(got.predefinedType, "STANDARD");
  // A wall without a type id is treated like one whose type lacks the function; it is not an
  // error.
  auto untyped = m_run.add<VkHvVWall>(kWalls);
  EXPECT_EQ(classify(*untyped).predefinedType, "STANDARD");
}

TEST_F(WallFunctionTest, AWallTypeThatDoesNotOpenOrIsNoWallTypeIsAnError) {
  auto wall = m_run.add<VkHvVWall>(kWalls);
  // This type opens but is a family symbol and no wall type, so the failure is one of kind.
  wall->setTypeId(m_run.add<VkHvFamilySymbol>()->objectId());
  VkHvObjectId categoryId;
  EXPECT_THROW(getElementIfcClass(&m_run.model(), *wall, categoryId), VkError_NotThatKindOfClass);
  // A fresh handle yields an id with no object behind it, so here opening the type itself fails,
  // with a different error than above.
  wall->setTypeId(m_run.db().getObjectId(m_run.db().newHandle(), true));
  EXPECT_THROW(getElementIfcClass(&m_run.model(), *wall, categoryId), VkError_WithId);
}

// Elements of the category whose class follows the sub-category of their
// geometry, drawn with the sub-categories given.
class SubcategoryClassTest : public ClassAssignmentTest {
 protected:
  SubcategoryClassTest() {
    // The parent has to be added first, since the next line looks up its id.
    addCategory(kSubcategoryClass, VkHvObjectId());
    addCategory(kFloorSubcategory, category(kSubcategoryClass));
    m_other = m_run.addSubCategory(kSubcategoryClass, L"other");
    for (const VkHvObjectId& drawn : {category(kSubcategoryClass), category(kFloorSubcategory), m_other}) {
      auto style = m_run.add<VkHvGStyleElem>();
      // The style names its category here, and the tracking below names the style for the
      // category, so the link can be followed in both directions.
      style->setStyle(drawn, VkHvCmColor(1, 2, 3), VkHvObjectId());
      m_run.db()
          .appInfo<VkHvCategoryTracking>(VkHv::ManagerType::kCategoryTracking)
          ->setGStyleId(drawn.getHandle(), VkHvGStyleElem::kProjection, style->objectId());
    }
    // A class that the tests do not give to a sub-category, so falling back to the category's own
    // class can be recognised.
    map(kSubcategoryClass, "IfcBuildingElementProxy");
  }
  // Takes a fixed handle, which addSubCategory does not offer, because the tests depend on these
  // two particular categories. A null parent makes a top-level category.
  void addCategory(VkHvHandle handle, const VkHvObjectId& parent) {
    auto element = VkRxObjectImpl<VkHvCategoryElem>::createObject();
    element->setParentCategoryId(parent);
    m_run.db().addElement(handle, element.get());
  }
  // An element with one mesh per sub-category given (null: its own category).
  VkHvElementPtr drawnWith(std::initializer_list<VkHvObjectId> subcategories) {
    auto element = m_run.add(kSubcategoryClass);
    for (const VkHvObjectId& subcategory : subcategories) {
      // A single triangle is enough, since only the sub-category of the mesh matters to these
      // tests.
      auto mesh = VkRxObjectImpl<VkHvMeshSource>::createObject(
          VkArray<VkGePoint3d>{VkGePoint3d(0, 0, 0), VkGePoint3d(1, 0, 0), VkGePoint3d(0, 1, 0)},
          VkArray<VkArray<std::int32_t>>{{0, 1, 2}});
      mesh->setSubcategory(subcategory);
      element->addGeometry(mesh);
    }
    return element;
  }

  VkHvObjectId m_other;
};

TEST_F(SubcategoryClassTest, FloorsAreSlabsOrCoveringsOfTheirFloorPredefinedType) {
  const VkHvObjectId floor = category(kFloorSubcategory);
  map(kFloorSubcategory, "IfcSlab");
  // Two meshes of the same sub-category count as one answer and not as a mixture.
  const Answer slab = classify(*drawnWith({floor, floor}));
  EXPECT_EQ(slab.entity, "IfcSlab");
  EXPECT_EQ(slab.predefinedType, "FLOOR");

  // The same sub-category is mapped to another class next, so the class cached by the previous
  // check must be dropped.
  getCategoryClassCache().clear();
  map(kFloorSubcategory, "IfcCovering");
  const Answer covering = classify(*drawnWith({floor}));
  EXPECT_EQ(covering.entity, "IfcCovering");
  // The floor sub-category gives a covering FLOORING where it gives a slab FLOOR, so the
  // predefined type depends on the class as well as on the sub-category.
  EXPECT_EQ(covering.predefinedType, "FLOORING");

  getCategoryClassCache().clear();
  map(kFloorSubcategory, "IfcWall");
  const Answer wall = classify(*drawnWith({floor}));
  EXPECT_EQ(wall.entity, "IfcWall");
  EXPECT_EQ(wall.predefinedType, "NOTDEFINED") << "only slabs and coverings are floors";
}

TEST_F(SubcategoryClassTest, GeometryOfMixedOrNoSubcategoriesTakesTheCategorysOwnClass) {
  map(kFloorSubcategory, "IfcSlab");
  // Both mappings are made before the first classification, so the cache needs no clearing in this
  // test.
  map(m_other.getHandle(), "IfcRoof");
  // The meshes would say slab and roof. As neither speaks for the whole element, the proxy of its
  // own category is used; the next check shows that the second sub-category alone does give a
  // roof.
  EXPECT_EQ(classify(*drawnWith({category(kFloorSubcategory), m_other})).entity, "IfcBuildingElementProxy");
  EXPECT_EQ(classify(*drawnWith({m_other})).entity, "IfcRoof");
  EXPECT_EQ(classify(*drawnWith({})).entity, "IfcBuildingElementProxy") << "no geometry";
  // A mesh with a null sub-category is geometry of the element's own category, so it ends at the
  // same class as an element with no mesh.
  const Answer own = classify(*drawnWith({VkHvObjectId()}));
  EXPECT_EQ(own.entity, "IfcBuildingElementProxy");
  EXPECT_EQ(own.predefinedType, "NOTDEFINED");
}

}  // namespace
