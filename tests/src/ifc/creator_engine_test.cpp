// The creator engine's own rules, on tables written for the test: which
// attributes an entity has comes from the schema, and a value the
// data-access layer refuses is reported.
#include <gtest/gtest.h>

#include <memory>

#include "ifc/creator_table.h"
#include "src/ifc/ifc_test_model.h"

namespace WQ_IFCEXPORT::testing {
namespace {

using namespace VkIfc;

struct SchemaCase {
  VkDAI::SchemaId schema;
  bool hasDescription;
};

TEST(CreatorEngine, AnAttributeTheSchemaLacksIsLeftOutWithoutAMask) {
  // IfcMaterial has a Description from IFC4 on; the table does not say so.
  static const creator::EntitySpec spec{kIfcMaterial,
                                        {creator::val(0, kName), creator::val(1, kDescription)}};
  const VkString name = L"Brick", description = L"Fired clay";
  for (const SchemaCase& c : {SchemaCase{VkDAI::kIfc2x3, false}, SchemaCase{VkDAI::kIfc4, true},
                              SchemaCase{VkDAI::kIfc4x3, true}}) {
    SCOPED_TRACE(schemaName(c.schema));
    IfcTestModel m(c.schema);
    const VkDAIObjectId material = creator::create(m.model(), spec, {name, description});
    ASSERT_FALSE(material.isNull());
    EXPECT_EQ(m.text(material, kName), "Brick");
    EXPECT_EQ(m.isSet(material, kDescription), c.hasDescription);
    if (c.hasDescription) {
      EXPECT_EQ(m.text(material, kDescription), "Fired clay");
    }
  }
}

// One table serves instances of several entities in turn, in every schema:
// each instance gets the attributes its own entity has, wherever they stand
// in it (the table's positions follow the entity).
TEST(CreatorEngine, ATableServesSeveralEntitiesInTurn) {
  static const creator::Fields fields{creator::val(0, kName), creator::val(1, kDescription),
                                      creator::val(2, kIdentification)};
  const VkString name = L"N", description = L"D", identification = L"I";
  const struct {
    VkDAI::SchemaId schema;
    EntityId entity;
    bool hasDescription, hasIdentification;
  } cases[] = {
      {VkDAI::kIfc4, kIfcMaterial, true, false},      {VkDAI::kIfc4, kIfcOrganization, true, true},
      {VkDAI::kIfc4, kIfcMaterial, true, false},      {VkDAI::kIfc2x3, kIfcOrganization, true, false},
      {VkDAI::kIfc2x3, kIfcMaterial, false, false},   {VkDAI::kIfc2x3, kIfcOrganization, true, false},
      {VkDAI::kIfc4x3, kIfcOrganization, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(schemaName(c.schema));
    IfcTestModel m(c.schema);
    const VkDAIObjectId made =
        creator::append(m.model(), creator::build(m.model(), creator::entityIn(*m.model(), c.entity), fields,
                                                  {name, description, identification}));
    ASSERT_FALSE(made.isNull());
    EXPECT_EQ(m.text(made, kName), "N");
    EXPECT_EQ(m.isSet(made, kDescription), c.hasDescription);
    EXPECT_EQ(m.isSet(made, kIdentification), c.hasIdentification);
  }
}

// A table keeps what its fields come to in each entity for as long as it
// lives: a copy of a table used before, or one assigned from it, works it
// out for itself and outlives the original.
TEST(CreatorEngine, ACopiedTableServesWithoutTheOriginal) {
  IfcTestModel m(VkDAI::kIfc4);
  const VkString name = L"N", description = L"D", identification = L"I";
  const auto make = [&](const creator::Fields& fields, EntityId entity) {
    return creator::append(m.model(), creator::build(m.model(), creator::entityIn(*m.model(), entity), fields,
                                                     {name, description, identification}));
  };
  auto original = std::make_unique<creator::Fields>(creator::Fields{
      creator::val(0, kName), creator::val(1, kDescription), creator::val(2, kIdentification)});
  ASSERT_FALSE(make(*original, kIfcOrganization).isNull());
  const creator::Fields copy = *original;
  creator::Fields assigned;
  assigned = *original;
  original.reset();
  for (const creator::Fields* fields : std::initializer_list<const creator::Fields*>{&copy, &assigned}) {
    for (const EntityId entity : {kIfcOrganization, kIfcMaterial, kIfcOrganization}) {
      const VkDAIObjectId made = make(*fields, entity);
      ASSERT_FALSE(made.isNull());
      EXPECT_EQ(m.text(made, kName), "N");
      EXPECT_EQ(m.text(made, kDescription), "D");
      EXPECT_EQ(m.isSet(made, kIdentification), entity == kIfcOrganization);
    }
  }
}

// What a table comes to in an entity is read from its fields as they are:
// fields added after the table was used (its fields moved to new storage
// meanwhile) are written, and those before them still are.
TEST(CreatorEngine, ATableGrownAfterUseIsReadAgain) {
  IfcTestModel m(VkDAI::kIfc4);
  const VkString name = L"N", description = L"D", identification = L"I";
  creator::Fields fields{creator::val(0, kName)};
  fields.shrink_to_fit();
  const auto make = [&] {
    return creator::append(m.model(),
                           creator::build(m.model(), creator::entityIn(*m.model(), kIfcOrganization), fields,
                                          {name, description, identification}));
  };
  const VkDAIObjectId before = make();
  ASSERT_FALSE(before.isNull());
  EXPECT_FALSE(m.isSet(before, kDescription));
  fields.push_back(creator::val(1, kDescription));
  fields.push_back(creator::val(2, kIdentification));
  const VkDAIObjectId after = make();
  ASSERT_FALSE(after.isNull());
  EXPECT_EQ(m.text(after, kName), "N");
  EXPECT_EQ(m.text(after, kDescription), "D");
  EXPECT_EQ(m.text(after, kIdentification), "I");
}

TEST(CreatorEngine, AValueTheAttributeRefusesIsReportedAndNothingIsMade) {
  // A text where IfcMaterialLayer takes a length.
  static const creator::EntitySpec spec{kIfcMaterialLayer, {creator::val(0, kLayerThickness)}};
  const VkString thickness = L"thick";
  for (const VkDAI::SchemaId schema : {VkDAI::kIfc2x3, VkDAI::kIfc4, VkDAI::kIfc4x3}) {
    SCOPED_TRACE(schemaName(schema));
    IfcTestModel m(schema);
    try {
      static_cast<void>(creator::create(m.model(), spec, {thickness}));
      ADD_FAILURE() << "no error";
    } catch (const VkError& error) {
      EXPECT_EQ(VkString(error.description()).toUtf8(),
                "IfcMaterialLayer.LayerThickness refuses the value given");
    }
    const auto layers = m.model()->getEntityExtent_("IfcMaterialLayer");
    EXPECT_TRUE(!layers || layers->getInstanceSet().isEmpty());
  }
}

// A table that names an argument the call does not have, as a value or as
// the element a field reads, is a fault of its creator: refused before
// anything is made. A field of an attribute the entity lacks in the model's
// schema names nothing.
TEST(CreatorEngine, ATableNamingAnArgumentTheCallLacksIsRefused) {
  creator::Field nameFromElement = creator::val(0, kName);
  nameFromElement.role = creator::Field::kName;
  nameFromElement.element = 1;
  const VkString name = L"N";
  const struct {
    const char* what;
    VkDAI::SchemaId schema;
    creator::Fields fields;
    bool refused;
  } cases[] = {
      {"a value past the arguments",
       VkDAI::kIfc4,
       {creator::val(0, kName), creator::val(1, kDescription)},
       true},
      {"a check past them", VkDAI::kIfc4, {creator::val(0, kName), creator::val(2, kName).checkOnly()}, true},
      {"an element past them", VkDAI::kIfc4, {nameFromElement}, true},
      {"an attribute the schema lacks",
       VkDAI::kIfc2x3,
       {creator::val(0, kName), creator::val(1, kDescription)},
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    IfcTestModel m(c.schema);
    const creator::EntitySpec material{kIfcMaterial, c.fields};
    if (!c.refused) {
      const VkDAIObjectId made = creator::create(m.model(), material, {name});
      ASSERT_FALSE(made.isNull());
      EXPECT_EQ(m.text(made, kName), "N");
      continue;
    }
    try {
      static_cast<void>(creator::create(m.model(), material, {name}));
      ADD_FAILURE() << "no error";
    } catch (const VkError& error) {
      EXPECT_EQ(error.code(), eInvalidArgument);
    }
    const auto materials = m.model()->getEntityExtent_("IfcMaterial");
    EXPECT_TRUE(!materials || materials->getInstanceSet().isEmpty());
  }
}

// The engine checks every reference against the field's kinds before it
// writes it; where every kind fits the attribute, the store takes the
// reference without a second check. Kinds broader than the attribute, and an
// id of another model (live there, and of the right kind), still meet the
// store's check: refused, and nothing made.
TEST(CreatorEngine, AReferenceTheKindsLetThroughButTheAttributeRefusesIsReported) {
  using creator::ref;
  using creator::refs;
  static const creator::EntitySpec broadPlacement{
      kIfcLocalPlacement, {ref(0, kRelativePlacement, {kIfcGeometricRepresentationItem})}};
  static const creator::EntitySpec broadPoints{kIfcPolyline,
                                               {refs(0, kPoints, {kIfcGeometricRepresentationItem})}};
  static const creator::EntitySpec exactLocation{kIfcAxis2Placement3D,
                                                 {ref(0, kLocation, {kIfcCartesianPoint})}};
  static const creator::EntitySpec exactPoints{kIfcPolyline, {refs(0, kPoints, {kIfcCartesianPoint})}};
  for (const VkDAI::SchemaId schema : {VkDAI::kIfc2x3, VkDAI::kIfc4, VkDAI::kIfc4x3}) {
    SCOPED_TRACE(schemaName(schema));
    IfcTestModel m(schema);
    const VkDAIObjectId point = m.point(0, 0, 0), direction = m.direction(0, 0, 1),
                        placement = m.placement3D();
    // Made after the placement: a test model takes over the run's shared instances.
    IfcTestModel other(schema);
    const VkDAIObjectId foreign = other.point(0, 0, 0);
    const VkArray<VkDAIObjectId> mixed{point, direction}, foreignPoints{point, foreign}, points{point, point};
    const struct {
      const creator::EntitySpec& spec;
      creator::Arg arg;
      const char* refusal;  // nullptr: made
    } cases[] = {
        {broadPlacement, direction, "IfcLocalPlacement.RelativePlacement refuses the value given"},
        {broadPlacement, placement, nullptr},
        {broadPoints, mixed, "IfcPolyline.Points refuses the value given"},
        {broadPoints, points, nullptr},
        {exactLocation, foreign, "IfcAxis2Placement3D.Location refuses the value given"},
        {exactLocation, point, nullptr},
        {exactPoints, foreignPoints, "IfcPolyline.Points refuses the value given"},
        {exactPoints, points, nullptr},
    };
    for (const auto& c : cases) {
      const unsigned before = m.instanceCount();
      try {
        const VkDAIObjectId made = creator::create(m.model(), c.spec, {c.arg});
        EXPECT_EQ(c.refusal, nullptr) << "made where refused: " << c.refusal;
        EXPECT_FALSE(made.isNull());
      } catch (const VkError& error) {
        ASSERT_NE(c.refusal, nullptr) << VkString(error.description()).toUtf8();
        EXPECT_EQ(VkString(error.description()).toUtf8(), c.refusal);
        EXPECT_EQ(m.instanceCount(), before);
      }
    }
  }
}

// An instance is appended only with every required attribute set; the
// first one unset, in the entity's order, is named. Optional attributes and
// those a subtype derives (the Dimensions of IfcSIUnit) need no value.
TEST(CreatorEngine, AnInstanceLackingARequiredValueIsRefused) {
  const struct {
    VkDAI::SchemaId schema;
    const char* entity;
    const char* unitType;  // nullptr: not set
    const char* name;
    const char* error;  // nullptr: appended
  } cases[] = {
      {VkDAI::kIfc2x3, "IfcSIUnit", "LENGTHUNIT", "METRE", nullptr},
      {VkDAI::kIfc4, "IfcSIUnit", "LENGTHUNIT", "METRE", nullptr},
      {VkDAI::kIfc4x3, "IfcSIUnit", nullptr, "METRE", "IfcSIUnit.UnitType needs a value"},
      {VkDAI::kIfc4, "IfcSIUnit", nullptr, nullptr, "IfcSIUnit.UnitType needs a value"},
      {VkDAI::kIfc4, "IfcSIUnit", "LENGTHUNIT", nullptr, "IfcSIUnit.Name needs a value"},
      {VkDAI::kIfc2x3, "IfcOrganization", nullptr, "Office", nullptr},
      {VkDAI::kIfc4, "IfcOrganization", nullptr, nullptr, "IfcOrganization.Name needs a value"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(schemaName(c.schema)) + " " + c.entity);
    IfcTestModel m(c.schema);
    VkIfcInstancePtr instance(
        m.model()->createEntityInstance(m.model()->getEntityDefinition(c.entity)).get());
    if (c.unitType) creator::put(*instance, kUnitType, c.unitType);
    if (c.name) creator::put(*instance, kName, c.name);
    try {
      EXPECT_FALSE(creator::append(m.model(), instance).isNull());
      EXPECT_EQ(c.error, nullptr) << "appended";
    } catch (const VkError& error) {
      EXPECT_EQ(VkString(error.description()).toUtf8(), c.error ? c.error : "");
    }
  }
}

// The schema's rules for what a table writes, by the attribute in each
// entity: a required list needs its members (null entries do not count), an
// empty optional one stays unset; an empty or unknown literal leaves an
// optional enumeration unset and gives a required one NOTDEFINED, or fails
// where it has none.
TEST(CreatorEngine, ListsAndEnumerationsFollowTheirAttributes) {
  const VkArray<VkDAIObjectId> none, onlyNull{VkDAIObjectId()};
  const VkArray<VkString> noLines;
  const VkString empty, unknown = L"NO SUCH LITERAL", shear = L"SHEAR";
  const struct {
    EntityId entity;
    AttributeId attribute;
    creator::Arg value;
    const char* written;  // nullptr: left unset
    const char* error;    // nullptr: made
  } cases[] = {
      {kIfcPropertySet, kHasProperties, none, nullptr,
       "IfcPropertySet.HasProperties needs at least 1 members, not 0"},
      {kIfcPropertySet, kHasProperties, onlyNull, nullptr,
       "IfcPropertySet.HasProperties needs at least 1 members, not 0"},
      {kIfcPostalAddress, kAddressLines, noLines, nullptr, nullptr},
      {kIfcWall, kPredefinedType, empty, nullptr, nullptr},
      {kIfcWall, kPredefinedType, unknown, nullptr, nullptr},
      {kIfcWall, kPredefinedType, shear, "SHEAR", nullptr},
      {kIfcDoorType, kPredefinedType, empty, "NOTDEFINED", nullptr},
      {kIfcDoorType, kPredefinedType, unknown, "NOTDEFINED", nullptr},
      {kIfcSIUnit, kUnitType, empty, nullptr, "IfcSIUnit.UnitType needs a value"},
  };
  IfcTestModel m(VkDAI::kIfc4);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(VkIfc::entityName(c.entity)) + "." + VkIfc::attributeName(c.attribute));
    const creator::Fields fields{creator::val(0, c.attribute)};
    VkIfcInstancePtr made;
    try {
      made = creator::build(m.model(), creator::entityIn(*m.model(), c.entity), fields, {c.value});
      ASSERT_TRUE(made);
      EXPECT_EQ(c.error, nullptr) << "made";
    } catch (const VkError& error) {
      EXPECT_EQ(VkString(error.description()).toUtf8(), c.error ? c.error : "");
      continue;
    }
    const int position = made->getInstanceType()->findAttribute(c.attribute);
    EXPECT_EQ(made->testAttrAt(static_cast<unsigned>(position)), c.written != nullptr);
    if (c.written) {
      VkDAI::Enum literal;
      ASSERT_TRUE(made->getAttr(c.attribute).getValue(literal));
      EXPECT_STREQ(literal.getTextValue().c_str(), c.written);
    }
  }
}

TEST(CreatorEngine, AWriteOutsideTheTableFollowsTheSameRules) {
  IfcTestModel m(VkDAI::kIfc2x3);
  VkIfcInstancePtr wall(m.model()->createEntityInstance(m.model()->getEntityDefinition("IfcWall")).get());
  creator::put(*wall, kPredefinedType, "STANDARD");  // IfcWall has none in IFC2X3: left out
  EXPECT_FALSE(wall->testAttr("PredefinedType"));
  EXPECT_THROW(creator::put(*wall, kName, 2.5), VkError);
  creator::put(*wall, kName, VkString(L"W1"));
  EXPECT_TRUE(wall->testAttr("Name"));
}

TEST(CreatorEngine, TextsOfEveryKindAreWrittenAsUtf8) {
  // A narrow text is written as it stands when it is ASCII; other bytes go
  // through the wide form, which keeps UTF-8 and replaces what is none.
  static const creator::EntitySpec spec{kIfcMaterial, {creator::val(0, kName)}};
  const VkAnsiString ascii("Brick"), utf8("Ziegel \xc3\xa4"), broken("bad \xff byte");
  const VkString wide(L"Ziegel \u00e4");
  const struct {
    creator::Arg arg;
    const char* written;
  } cases[] = {
      {ascii, "Brick"},
      {utf8, "Ziegel \xc3\xa4"},
      {broken, "bad \xef\xbf\xbd byte"},
      {wide, "Ziegel \xc3\xa4"},
      {"Ziegel \xc3\xa4", "Ziegel \xc3\xa4"},
  };
  for (const auto& c : cases) {
    IfcTestModel m(VkDAI::kIfc4);
    const VkDAIObjectId material = creator::create(m.model(), spec, {c.arg});
    ASSERT_FALSE(material.isNull()) << c.written;
    EXPECT_EQ(m.text(material, kName), c.written);
  }
}

}  // namespace
}  // namespace WQ_IFCEXPORT::testing
