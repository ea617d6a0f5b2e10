// Writing and reading attributes: which values each kind of attribute takes,
// how they are written, and how they read back.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "dai/vk_dai_open_instance.h"
#include "platform/dai/dai_test_support.h"

namespace VkDAI {
namespace {

using test::add;
using test::newFile;

class Attributes : public ::testing::Test {
 protected:
  void SetUp() override {
    file = newFile(kIfc4);
    m = file->getModel().get();
    point = add(*m, "IfcCartesianPoint", {{"Coordinates", VkArray<double>{0., 0., 0.}}});
    direction = add(*m, "IfcDirection", {{"DirectionRatios", VkArray<double>{0., 0., 1.}}});
  }
  // The record written for one attribute value, or the refusal.
  struct Outcome {
    VkResult result;
    std::string record;
  };
  Outcome put(const char* entity, const char* attribute, const VkRxValue& value) {
    VkSmartPtr<VkIfcInstance> i = m->createEntityInstance(entity);
    const VkResult r = i->putAttr(attribute, value);
    return {r, test::recordOf(*file, m->appendEntityInstance(i))};
  }
  VkIfcFilePtr file;
  Model* m = nullptr;
  VkDAIObjectId point, direction;
};

TEST_F(Attributes, ValuesByKindOfAttribute) {
  const auto typeOfEnum = [&](const char* name) {
    const auto* d = m->underlyingSchema()->findDefinedType(name);
    return static_cast<const ConstructedType*>(d->underlyingType())->enumerationType();
  };
  Enum solid(typeOfEnum("IfcWallTypeEnum"));
  solid.setTextValue("SOLIDWALL");
  Enum floor(typeOfEnum("IfcSlabTypeEnum"));
  floor.setTextValue("FLOOR");
  Enum slabNotDefined(typeOfEnum("IfcSlabTypeEnum"));
  slabNotDefined.setTextValue("NOTDEFINED");
  const struct {
    const char* entity;
    const char* attribute;
    VkRxValue value;
    VkResult result;
    const char* record;  // for accepted values
  } cases[] = {
      // texts: narrow and wide, with everything that needs escaping
      {"IfcWall", "Name", VkAnsiString("Wall 'A' \\ K\xC3\xB6ln"), eOk,
       "IFCWALL($,$,'Wall ''A'' \\\\ K\\X2\\00F6\\X0\\ln',$,$,$,$,$,$)"},
      {"IfcWall", "Name", VkString(L"\u65e5\u672c"), eOk, "IFCWALL($,$,'\\X2\\65E5672C\\X0\\',$,$,$,$,$,$)"},
      {"IfcWall", "name", VkAnsiString("by any case"), eOk, "IFCWALL($,$,'by any case',$,$,$,$,$,$)"},
      {"IfcWall", "Name", 3.5, eInvalidInput, nullptr},
      // enumerations: by text in any case, by value of the right enumeration only
      {"IfcWall", "PredefinedType", VkAnsiString("solidwall"), eOk, "IFCWALL($,$,$,$,$,$,$,$,.SOLIDWALL.)"},
      {"IfcWall", "PredefinedType", solid, eOk, "IFCWALL($,$,$,$,$,$,$,$,.SOLIDWALL.)"},
      {"IfcWall", "PredefinedType", VkAnsiString("FLOOR"), eInvalidInput, nullptr},
      {"IfcWall", "PredefinedType", floor, eInvalidInput, nullptr},
      {"IfcWall", "PredefinedType", slabNotDefined, eInvalidInput, nullptr},  // the literal exists in both
      // attributes the entity lacks or derives
      {"IfcWall", "Elevation", 3.0, eKeyNotFound, nullptr},
      {"IfcSIUnit", "Dimensions", VkDAIObjectId(), eNotApplicable, nullptr},
      // numbers
      {"IfcExtrudedAreaSolid", "Depth", 3, eOk, "IFCEXTRUDEDAREASOLID($,$,$,3.)"},
      {"IfcExtrudedAreaSolid", "Depth", -2.5e-05, eOk, "IFCEXTRUDEDAREASOLID($,$,$,-2.5E-05)"},
      {"IfcExtrudedAreaSolid", "Depth", std::nan(""), eInvalidInput, nullptr},
      {"IfcGeometricRepresentationContext", "CoordinateSpaceDimension", 3, eOk,
       "IFCGEOMETRICREPRESENTATIONCONTEXT($,$,3,$,$,$)"},
      {"IfcGeometricRepresentationContext", "CoordinateSpaceDimension", 3.0, eInvalidInput, nullptr},
      // truth values
      {"IfcFaceBound", "Orientation", false, eOk, "IFCFACEBOUND($,.F.)"},
      {"IfcFaceBound", "Orientation", Logical::kUnknown, eInvalidInput, nullptr},
      {"IfcBooleanClippingResult", "Operator", VkAnsiString("DIFFERENCE"), eOk,
       "IFCBOOLEANCLIPPINGRESULT(.DIFFERENCE.,$,$)"},
      {"IfcPropertySingleValue", "NominalValue", TypedValue("IfcLogical", Logical::kUnknown), eOk,
       "IFCPROPERTYSINGLEVALUE($,$,IFCLOGICAL(.U.),$)"},
      // references: checked against the attribute's entity; a null id unsets
      {"IfcAxis2Placement3D", "Location", VkRxValue(), eOk, "IFCAXIS2PLACEMENT3D($,$,$)"},
      {"IfcExtrudedAreaSolid", "ExtrudedDirection", VkDAIObjectId(), eOk, "IFCEXTRUDEDAREASOLID($,$,$,$)"},
      // typed values for selects, and plain values given a type from the select
      {"IfcPropertySingleValue", "NominalValue", TypedValue("IfcLabel", VkAnsiString("x")), eOk,
       "IFCPROPERTYSINGLEVALUE($,$,IFCLABEL('x'),$)"},
      {"IfcPropertySingleValue", "NominalValue", TypedValue("ifcnormalisedratiomeasure", 0.5), eOk,
       "IFCPROPERTYSINGLEVALUE($,$,IFCNORMALISEDRATIOMEASURE(0.5),$)"},
      {"IfcPropertySingleValue", "NominalValue", TypedValue("IfcLengthMeasure", 2), eOk,
       "IFCPROPERTYSINGLEVALUE($,$,IFCLENGTHMEASURE(2.),$)"},
      {"IfcPropertySingleValue", "NominalValue", TypedValue("IfcWallTypeEnum", VkAnsiString("SOLIDWALL")),
       eInvalidInput, nullptr},
      {"IfcPropertySingleValue", "NominalValue", TypedValue("IfcFooMeasure", 1.0), eInvalidInput, nullptr},
      {"IfcPropertySingleValue", "NominalValue", TypedValue("IfcBoolean", VkAnsiString("yes")), eInvalidInput,
       nullptr},
      {"IfcPropertySingleValue", "NominalValue", VkAnsiString("plain"), eOk,
       "IFCPROPERTYSINGLEVALUE($,$,IFCLABEL('plain'),$)"},
      {"IfcPropertySingleValue", "NominalValue", 2.5, eOk, "IFCPROPERTYSINGLEVALUE($,$,IFCREAL(2.5),$)"},
      {"IfcPropertySingleValue", "NominalValue", 7, eOk, "IFCPROPERTYSINGLEVALUE($,$,IFCINTEGER(7),$)"},
      {"IfcPropertySingleValue", "NominalValue", true, eOk, "IFCPROPERTYSINGLEVALUE($,$,IFCBOOLEAN(.T.),$)"},
      // a typed value for a plain attribute is written as the attribute's type
      {"IfcWall", "Name", TypedValue("IfcLabel", VkAnsiString("t")), eOk, "IFCWALL($,$,'t',$,$,$,$,$,$)"},
      // aggregates: lists, nested lists, lists of selects; null entries left out
      {"IfcCartesianPointList3D", "CoordList", VkArray<VkArray<double>>{{0., 0., 0.}, {1., 2., 3.}}, eOk,
       "IFCCARTESIANPOINTLIST3D(((0.,0.,0.),(1.,2.,3.)))"},
      {"IfcTriangulatedFaceSet", "CoordIndex", VkArray<VkArray<int>>{{1, 2, 3}}, eOk,
       "IFCTRIANGULATEDFACESET($,$,$,((1,2,3)),$)"},
      {"IfcWall", "Name", VkArray<VkAnsiString>{"a"}, eInvalidInput, nullptr},
      {"IfcCartesianPoint", "Coordinates", 1.0, eInvalidInput, nullptr},
      {"IfcPostalAddress", "AddressLines", VkArray<VkString>{L"Stra\u00dfe 1", L"Ost"}, eOk,
       "IFCPOSTALADDRESS($,$,$,$,('Stra\\X2\\00DF\\X0\\e 1','Ost'),$,$,$,$,$)"},
      // an empty list where the attribute is optional and needs one item: unset
      {"IfcPostalAddress", "AddressLines", VkArray<VkString>{}, eOk, "IFCPOSTALADDRESS($,$,$,$,$,$,$,$,$,$)"},
      {"IfcRelAggregates", "RelatedObjects", VkArray<VkDAIObjectId>{}, eOk, "IFCRELAGGREGATES($,$,$,$,$,())"},
      // aggregate bounds: a point has 1 to 3 coordinates, a coordinate list
      // entry exactly 3, a triangle exactly 3 indices
      {"IfcCartesianPoint", "Coordinates", VkArray<double>{1., 2., 3., 4.}, eInvalidInput, nullptr},
      {"IfcCartesianPoint", "Coordinates", VkArray<double>{1.}, eOk, "IFCCARTESIANPOINT((1.))"},
      {"IfcCartesianPointList3D", "CoordList", VkArray<VkArray<double>>{{0., 0.}}, eInvalidInput, nullptr},
      {"IfcCartesianPointList3D", "CoordList", VkArray<VkArray<double>>{{}}, eInvalidInput, nullptr},
      {"IfcTriangulatedFaceSet", "CoordIndex", VkArray<VkArray<int>>{{1, 2, 3, 4}}, eInvalidInput, nullptr},
      {"IfcDirection", "DirectionRatios", VkArray<double>{1., 0., 0., 0.}, eInvalidInput, nullptr},
      // lists of numbers: integers where reals are declared are written as
      // reals; reals where integers are, and reals that are not finite, are
      // refused wherever they stand in the list
      {"IfcCartesianPoint", "Coordinates", VkArray<int>{1, -2}, eOk, "IFCCARTESIANPOINT((1.,-2.))"},
      {"IfcCartesianPoint", "Coordinates", VkArray<double>{1., std::numeric_limits<double>::infinity()},
       eInvalidInput, nullptr},
      {"IfcCartesianPoint", "Coordinates", VkArray<double>{std::numeric_limits<double>::quiet_NaN()},
       eInvalidInput, nullptr},
      {"IfcIndexedPolygonalFace", "CoordIndex", VkArray<double>{1., 2., 3.}, eInvalidInput, nullptr},
      {"IfcTriangulatedFaceSet", "CoordIndex", VkArray<VkArray<double>>{{1., 2., 3.}}, eInvalidInput,
       nullptr},
  };
  for (const auto& c : cases) {
    const Outcome o = put(c.entity, c.attribute, c.value);
    EXPECT_EQ(o.result, c.result) << c.entity << "." << c.attribute;
    if (c.record) {
      EXPECT_EQ(o.record, c.record) << c.entity << "." << c.attribute;
    }
  }
}

TEST_F(Attributes, ReferencesAreCheckedAgainstTheDeclaredEntity) {
  VkSmartPtr<VkIfcInstance> solid = m->createEntityInstance("IfcExtrudedAreaSolid");
  EXPECT_EQ(solid->putAttr(VkIfc::kExtrudedDirection, point), eWrongEntityType);
  EXPECT_EQ(solid->putAttr(VkIfc::kExtrudedDirection, direction), eOk);
  VkSmartPtr<VkIfcInstance> placement = m->createEntityInstance("IfcLocalPlacement");
  // A select of entities (IfcAxis2Placement) takes only its members.
  EXPECT_EQ(placement->putAttr(VkIfc::kRelativePlacement, direction), eWrongEntityType);
  const VkDAIObjectId axes = add(*m, "IfcAxis2Placement3D", {{"Location", point}});
  EXPECT_EQ(placement->putAttr(VkIfc::kRelativePlacement, axes), eOk);
  // A list drops null entries and refuses a wrong one as a whole.
  VkSmartPtr<VkIfcInstance> polyline = m->createEntityInstance("IfcPolyline");
  EXPECT_EQ(polyline->putAttr(VkIfc::kPoints, VkArray<VkDAIObjectId>{point, VkDAIObjectId(), point}), eOk);
  EXPECT_EQ(polyline->putAttr(VkIfc::kPoints, VkArray<VkDAIObjectId>{point, direction}), eWrongEntityType);
  EXPECT_EQ(test::recordOf(*file, m->appendEntityInstance(polyline)), "IFCPOLYLINE((#1,#1))");
  // A deleted instance is no longer a valid target.
  m->deleteInstance(direction);
  EXPECT_EQ(solid->putAttr(VkIfc::kExtrudedDirection, direction), eInvalidObjectId);
}

// A reference whose target the caller has checked is stored as a checked
// one is, on an instance appended or not yet; one of another model, or one
// where no reference may go, is refused as any other write refuses it.
TEST_F(Attributes, KnownReferencesAreStoredAndRefusedAsCheckedOnesAre) {
  const VkIfcFilePtr other = newFile(kIfc4);
  const VkDAIObjectId foreign =
      add(*other->getModel(), "IfcDirection", {{"DirectionRatios", VkArray<double>{1., 0., 0.}}});
  const struct {
    const char* entity;
    const char* attribute;
    VkDAIObjectId id;
    VkResult result;
    const char* record;
  } cases[] = {
      {"IfcExtrudedAreaSolid", "ExtrudedDirection", direction, eOk, "IFCEXTRUDEDAREASOLID($,$,#2,$)"},
      {"IfcExtrudedAreaSolid", "ExtrudedDirection", VkDAIObjectId(), eOk, "IFCEXTRUDEDAREASOLID($,$,$,$)"},
      {"IfcExtrudedAreaSolid", "ExtrudedDirection", foreign, eInvalidInput, "IFCEXTRUDEDAREASOLID($,$,$,$)"},
      {"IfcExtrudedAreaSolid", "Depth", direction, eInvalidInput, "IFCEXTRUDEDAREASOLID($,$,$,$)"},
      {"IfcExtrudedAreaSolid", "Width", direction, eKeyNotFound, "IFCEXTRUDEDAREASOLID($,$,$,$)"},
      {"IfcSIUnit", "Dimensions", direction, eNotApplicable, "IFCSIUNIT(*,$,$,$)"},  // derived
  };
  for (const auto& c : cases) {
    for (const bool appended : {false, true}) {
      VkSmartPtr<VkIfcInstance> i = m->createEntityInstance(c.entity);
      const VkDAIObjectId early = appended ? m->appendEntityInstance(i) : VkDAIObjectId();
      const int position = i->getInstanceType()->findAttribute(std::string_view(c.attribute));
      EXPECT_EQ(i->putKnownReferenceAt(position, c.id), c.result) << c.attribute << " appended " << appended;
      const VkDAIObjectId written = appended ? early : m->appendEntityInstance(i);
      EXPECT_EQ(test::recordOf(*file, written), c.record) << c.attribute << " appended " << appended;
    }
  }
}

// Ids take a path of their own (alone, in a list, or held by a value): an
// id where no reference fits is refused by each of them, and the attribute
// stays as it was.
TEST_F(Attributes, AnIdIsRefusedWhereNoReferenceFitsWhicheverWayItIsGiven) {
  const struct {
    const char* entity;
    VkIfc::AttributeId attribute;
    const char* record;  // after the refusals
  } cases[] = {
      {"IfcWall", VkIfc::kName, "IFCWALL($,$,$,$,$,$,$,$,$)"},                   // a text
      {"IfcWall", VkIfc::kPredefinedType, "IFCWALL($,$,$,$,$,$,$,$,$)"},         // an enumeration
      {"IfcCartesianPoint", VkIfc::kCoordinates, "IFCCARTESIANPOINT($)"},        // a list of numbers
      {"IfcExtrudedAreaSolid", VkIfc::kDepth, "IFCEXTRUDEDAREASOLID($,$,$,$)"},  // a number
      {"IfcFaceBound", VkIfc::kOrientation, "IFCFACEBOUND($,$)"},                // a truth value
  };
  for (const auto& c : cases) {
    VkSmartPtr<VkIfcInstance> i = m->createEntityInstance(c.entity);
    const VkArray<VkDAIObjectId> ids{point};
    EXPECT_EQ(i->putAttr(c.attribute, point), eInvalidInput) << c.entity;
    EXPECT_EQ(i->putAttr(c.attribute, ids), eInvalidInput) << c.entity;
    // A null ahead of the id does not let it through.
    EXPECT_EQ(i->putAttr(c.attribute, VkArray<VkDAIObjectId>{VkDAIObjectId(), point}), eInvalidInput)
        << c.entity;
    EXPECT_EQ(i->putAttr(c.attribute, VkRxValue(point)), eInvalidInput) << c.entity;
    EXPECT_EQ(i->putAttr(c.attribute, VkRxValue(ids)), eInvalidInput) << c.entity;
    EXPECT_FALSE(i->testAttr(c.attribute)) << c.entity;
    // Null ids are no values at all: taken, and nothing written.
    EXPECT_EQ(i->putAttr(c.attribute, VkDAIObjectId()), eOk) << c.entity;
    EXPECT_EQ(test::recordOf(*file, m->appendEntityInstance(i)), c.record) << c.entity;
  }
}

TEST_F(Attributes, ARefusedValueLeavesTheAttributeAsItWas) {
  VkSmartPtr<VkIfcInstance> wall = m->createEntityInstance("IfcWall");
  ASSERT_EQ(wall->putAttr(VkIfc::kPredefinedType, "SHEAR"), eOk);
  EXPECT_EQ(wall->putAttr(VkIfc::kPredefinedType, "NOSUCHLITERAL"), eInvalidInput);
  EXPECT_EQ(wall->putAttr(VkIfc::kPredefinedType, 3.0), eInvalidInput);
  EXPECT_EQ(test::recordOf(*file, m->appendEntityInstance(wall)), "IFCWALL($,$,$,$,$,$,$,$,.SHEAR.)");
  // An empty value unsets it again.
  EXPECT_EQ(wall->putAttr("PredefinedType", VkRxValue()), eOk);
  EXPECT_FALSE(wall->testAttr("PredefinedType"));
}

// Callers that resolve an attribute's position once write and test through
// it: the same checks and records as by identifier, and no position that
// the entity lacks is reached.
TEST_F(Attributes, ByPositionAsByIdentifier) {
  VkSmartPtr<VkIfcInstance> byId = m->createEntityInstance("IfcWall");
  VkSmartPtr<VkIfcInstance> byPosition = m->createEntityInstance("IfcWall");
  const Entity& wall = *byId->getInstanceType();
  const auto at = [&](VkIfc::AttributeId a) { return wall.findAttribute(a); };
  EXPECT_EQ(byId->putAttr(VkIfc::kName, VkString(L"W\u00e4nd")), eOk);
  EXPECT_EQ(byPosition->putAttrAt(at(VkIfc::kName), VkString(L"W\u00e4nd")), eOk);
  EXPECT_EQ(byId->putAttr(VkIfc::kObjectPlacement, point), eWrongEntityType);
  EXPECT_EQ(byPosition->putAttrAt(at(VkIfc::kObjectPlacement), point), eWrongEntityType);
  EXPECT_EQ(byId->putAttr(VkIfc::kPredefinedType, "SHEAR"), eOk);
  EXPECT_EQ(byPosition->putAttrAt(at(VkIfc::kPredefinedType), "SHEAR"), eOk);
  EXPECT_EQ(byPosition->putAttrAt(-1, 1.0), eKeyNotFound);
  EXPECT_EQ(test::recordOf(*file, m->appendEntityInstance(byPosition)),
            test::recordOf(*file, m->appendEntityInstance(byId)));

  for (const VkIfc::AttributeId a : {VkIfc::kName, VkIfc::kDescription, VkIfc::kPredefinedType}) {
    const bool set = byId->testAttr(VkIfc::attributeName(a));
    EXPECT_EQ(byId->testAttr(a), set) << VkIfc::attributeName(a);
    EXPECT_EQ(byId->testAttrAt(static_cast<unsigned>(at(a))), set) << VkIfc::attributeName(a);
  }
  EXPECT_FALSE(byId->testAttr(VkIfc::kCoordinates));  // not an attribute of a wall
  EXPECT_FALSE(byId->testAttrAt(wall.attributeCount()));

  // A literal reads back as the index the enumeration gives it; a position
  // unset, holding no literal, or beyond the entity's reads as none.
  const auto* wallTypes = static_cast<const EnumerationType*>(
      wall.attribute(static_cast<unsigned>(at(VkIfc::kPredefinedType))).type()->finalType());
  EXPECT_EQ(byId->enumLiteralAt(static_cast<unsigned>(at(VkIfc::kPredefinedType))),
            wallTypes->findLiteral("SHEAR", true));
  VkSmartPtr<VkIfcInstance> plain = m->createEntityInstance("IfcWall");
  for (const VkIfc::AttributeId a : {VkIfc::kName, VkIfc::kTag, VkIfc::kPredefinedType})
    EXPECT_EQ(plain->enumLiteralAt(static_cast<unsigned>(at(a))), -1) << VkIfc::attributeName(a);
  EXPECT_EQ(byId->enumLiteralAt(static_cast<unsigned>(at(VkIfc::kName))), -1);
  EXPECT_EQ(byId->enumLiteralAt(wall.attributeCount()), -1);
}

// A wide text is stored as its UTF-8, whichever way it is converted: short
// ASCII texts, texts at and past the length converted without a string of
// their own, and texts that leave ASCII at their start, middle or end.
TEST_F(Attributes, WideTextsAreWrittenAsTheirUtf8) {
  const std::wstring ascii1024(1024, L'a');
  const std::wstring wide1024(1024, L'\U0001F600');  // four bytes each, the most
  const std::wstring cases[] = {L"", L"Wall", ascii1024, ascii1024 + L"b", wide1024, wide1024 + L"\u00e4",
                                L"\u00e4" + ascii1024.substr(1),
                                std::wstring(40, L'c') + L"\u201c" + std::wstring(40, L'd') + L"\u201d",
                                ascii1024.substr(3) + L"\U0001F600",
                                // Control characters, which the STEP text escapes, stay as they are.
                                std::wstring{L'a', L'\x01', L'\t', L'\n', L'\x1f', L'\x7f', L'b'},
                                // A pair from a 16-bit source is joined; a lone half of one,
                                // and a low half that file names use for raw bytes, give U+FFFD.
                                std::wstring{L'x', wchar_t(0xD83D), wchar_t(0xDE00), L'y'},
                                std::wstring{wchar_t(0xD800), L'z', wchar_t(0xDBFF)},
                                std::wstring{wchar_t(0xDC80), wchar_t(0xDCFF)},
                                std::wstring(300, wchar_t(0xDE00))};
  const int name = m->getEntityDefinition("IfcWall")->findAttribute(VkIfc::kName);
  for (const std::wstring& text : cases) {
    const VkString wide(text);
    VkSmartPtr<VkIfcInstance> byWide = m->createEntityInstance("IfcWall");
    VkSmartPtr<VkIfcInstance> byUtf8 = m->createEntityInstance("IfcWall");
    ASSERT_EQ(byWide->putAttrAt(name, wide), eOk);
    ASSERT_EQ(byUtf8->putAttrAt(name, VkAnsiString(wide.toUtf8())), eOk);
    VkAnsiString stored;
    EXPECT_TRUE(byWide->getAttr(VkIfc::kName).getValue(stored) || text.empty());
    EXPECT_EQ(stored.str(), wide.toUtf8()) << text.size();
    EXPECT_EQ(test::recordOf(*file, m->appendEntityInstance(byWide)),
              test::recordOf(*file, m->appendEntityInstance(byUtf8)));
  }
  // The bytes the STEP text's encoding relies on, spelled out.
  const struct {
    std::wstring text;
    std::string utf8;
  } spelled[] = {{{L'x', wchar_t(0xD83D), wchar_t(0xDE00), L'y'}, "x\xF0\x9F\x98\x80y"},
                 {{wchar_t(0xD800), L'z', wchar_t(0xDC80)}, "\xEF\xBF\xBDz\xEF\xBF\xBD"},
                 {{L'\x01', L'\x7f', wchar_t(0xE4)}, "\x01\x7f\xC3\xA4"}};
  for (const auto& c : spelled) {
    VkSmartPtr<VkIfcInstance> wall = m->createEntityInstance("IfcWall");
    ASSERT_EQ(wall->putAttrAt(name, VkString(c.text)), eOk);
    VkAnsiString stored;
    ASSERT_TRUE(wall->getAttr(VkIfc::kName).getValue(stored));
    EXPECT_EQ(stored.str(), c.utf8);
  }
}

// A text written by its own type (wide, narrow, C text) is taken and stored
// as the same text given in a value is, whatever the attribute's type: a
// STRING, a select, an enumeration, a number, a derived attribute, one the
// entity lacks; in an instance not yet appended and in one appended before.
TEST_F(Attributes, TextsByTheirOwnTypeAsInAValue) {
  const struct {
    const char* entity;
    const char* attribute;
    const char* text;
    bool appendedFirst;
  } cases[] = {
      {"IfcWall", "Name", "Wall 'A' K\xC3\xB6ln", false},
      {"IfcWall", "Name", "", false},
      {"IfcWall", "Name", "written after the append", true},
      {"IfcPropertySingleValue", "NominalValue", "plain", false},
      {"IfcPropertySingleValue", "NominalValue", "plain", true},
      {"IfcWall", "PredefinedType", "solidwall", false},
      {"IfcWall", "PredefinedType", "NO SUCH LITERAL", false},
      {"IfcExtrudedAreaSolid", "Depth", "3.5", false},
      {"IfcSIUnit", "Dimensions", "derived", false},
      {"IfcWall", "Elevation", "none", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.entity) + "." + c.attribute + (c.appendedFirst ? ", appended first" : ""));
    const VkAnsiString narrow(c.text);
    const VkString wide(narrow);
    // Each instance written by one form of the text: the value, then the
    // wide, narrow and C text.
    std::vector<std::function<VkResult(VkIfcInstance&, int)>> writes = {
        [&](VkIfcInstance& i, int) { return i.putAttr(c.attribute, VkRxValue(narrow)); },
        [&](VkIfcInstance& i, int at) { return i.putAttrAt(at, wide); },
        [&](VkIfcInstance& i, int at) { return i.putAttrAt(at, narrow); },
        [&](VkIfcInstance& i, int at) { return i.putAttrAt(at, c.text); },
    };
    std::vector<Outcome> outcomes;
    for (const auto& write : writes) {
      VkSmartPtr<VkIfcInstance> made = m->createEntityInstance(c.entity);
      const int at = made->getInstanceType()->findAttribute(std::string_view(c.attribute));
      VkDAIObjectId id;
      if (c.appendedFirst) {
        id = m->appendEntityInstance(made);
        made = openInstance(id);
      }
      const VkResult result = write(*made, at);
      if (!c.appendedFirst) id = m->appendEntityInstance(made);
      outcomes.push_back({result, test::recordOf(*file, id)});
    }
    for (std::size_t i = 1; i < outcomes.size(); ++i) {
      EXPECT_EQ(outcomes[i].result, outcomes[0].result) << "form " << i;
      EXPECT_EQ(outcomes[i].record, outcomes[0].record) << "form " << i;
    }
  }
}

// A wide text is encoded straight into the model's free room; where the
// model does not keep it (a refused value, an enumeration's literal, a text
// equal to one stored before), the room must read as zeros again, since new
// instances take their unset values from it.
TEST_F(Attributes, WideTextsNotKeptLeaveNoBytesBehind) {
  const std::wstring description(600, L'd');
  const struct {
    const char* entity;
    VkIfc::AttributeId attribute;
    std::wstring text;
    VkResult result;
  } cases[] = {
      {"IfcCartesianPoint", VkIfc::kCoordinates, L"not a list", eInvalidInput},
      {"IfcWall", VkIfc::kPredefinedType, L"SOLIDWALL", eOk},
      {"IfcWall", VkIfc::kPredefinedType, L"NO SUCH \u00e4 LITERAL", eInvalidInput},
      {"IfcPropertySet", VkIfc::kDescription, description, eOk},
      {"IfcPropertySet", VkIfc::kDescription, description, eOk},  // shared with the one before
  };
  for (const auto& c : cases) {
    VkSmartPtr<VkIfcInstance> target = m->createEntityInstance(c.entity);
    EXPECT_EQ(target->putAttr(c.attribute, VkString(c.text)), c.result) << c.entity;
    VkSmartPtr<VkIfcInstance> next = m->createEntityInstance("IfcRelAggregates");
    for (const char* name :
         {"GlobalId", "OwnerHistory", "Name", "Description", "RelatingObject", "RelatedObjects"})
      EXPECT_FALSE(next->testAttr(name)) << c.entity << " " << name;
    next->putAttr(VkIfc::kName, VkString(L"after"));
    EXPECT_EQ(test::recordOf(*file, m->appendEntityInstance(next)), "IFCRELAGGREGATES($,$,'after',$,$,$)");
  }
}

// Lists written by their own type take the same checks and give the same
// records as the same lists wrapped in a value.
TEST_F(Attributes, ListsByTheirOwnTypeAsInAValue) {
  const auto same = [&](const char* entity, VkIfc::AttributeId attribute, const auto& list) {
    VkSmartPtr<VkIfcInstance> direct = m->createEntityInstance(entity);
    VkSmartPtr<VkIfcInstance> wrapped = m->createEntityInstance(entity);
    const int at = direct->getInstanceType()->findAttribute(attribute);
    const VkResult result = direct->putAttrAt(at, list);
    EXPECT_EQ(result, wrapped->putAttrAt(at, VkRxValue(list))) << entity;
    EXPECT_EQ(direct->putAttr(attribute, list), result) << entity;
    if (result == eOk) {
      EXPECT_EQ(test::recordOf(*file, m->appendEntityInstance(direct)),
                test::recordOf(*file, m->appendEntityInstance(wrapped)))
          << entity;
    }
    return result;
  };
  EXPECT_EQ(same("IfcIndexedPolygonalFace", VkIfc::kCoordIndex, VkArray<int>{1, 2, 3}), eOk);
  EXPECT_EQ(same("IfcIndexedPolygonalFace", VkIfc::kCoordIndex, VkArray<int>{1, 2}), eInvalidInput);
  EXPECT_EQ(same("IfcTriangulatedFaceSet", VkIfc::kCoordIndex, VkArray<VkArray<int>>{{1, 2, 3}, {3, 2, 4}}),
            eOk);
  EXPECT_EQ(same("IfcTriangulatedFaceSet", VkIfc::kCoordIndex, VkArray<VkArray<int>>{{1, 2, 3, 4}}),
            eInvalidInput);
  EXPECT_EQ(same("IfcTriangulatedFaceSet", VkIfc::kCoordIndex, VkArray<VkArray<int>>{}), eOk);
  EXPECT_EQ(same("IfcCartesianPointList3D", VkIfc::kCoordList, VkArray<VkArray<double>>{{0., 0.5, 1e-3}}),
            eOk);
  EXPECT_EQ(same("IfcCartesianPointList3D", VkIfc::kCoordList, VkArray<VkArray<double>>{{0., 0.}}),
            eInvalidInput);
  EXPECT_EQ(same("IfcWall", VkIfc::kName, VkArray<int>{1}), eInvalidInput);
  EXPECT_EQ(same("IfcCartesianPoint", VkIfc::kCoordinates, VkArray<int>{1, 2}), eOk);
  EXPECT_EQ(same("IfcIndexedPolygonalFace", VkIfc::kCoordIndex, VkArray<double>{1., 2., 3.}), eInvalidInput);
  EXPECT_EQ(same("IfcCartesianPoint", VkIfc::kCoordinates,
                 VkArray<double>{0., -std::numeric_limits<double>::infinity()}),
            eInvalidInput);
}

// Numbers given in one run as rows take the checks and give the records of
// the list of lists the rows make; a run of no whole rows is refused.
TEST_F(Attributes, RowsAsTheListsTheyMake) {
  const double nan = std::nan("");
  const struct {
    const char* entity;
    VkIfc::AttributeId attribute;
    std::vector<double> numbers;
    std::size_t width;
    VkResult result;
  } cases[] = {
      {"IfcCartesianPointList3D", VkIfc::kCoordList, {0., 0.5, 1e-3, -1., 2., 3.}, 3, eOk},
      {"IfcCartesianPointList3D", VkIfc::kCoordList, {1., 2., 3.}, 3, eOk},
      {"IfcCartesianPointList3D", VkIfc::kCoordList, {}, 3, eOk},
      {"IfcCartesianPointList2D", VkIfc::kCoordList, {0., 1., 2., 3.}, 2, eOk},
      // a row the inner bound refuses, a number the type refuses
      {"IfcCartesianPointList3D", VkIfc::kCoordList, {0., 1., 2., 3.}, 2, eInvalidInput},
      {"IfcCartesianPointList3D", VkIfc::kCoordList, {0., nan, 2.}, 3, eInvalidInput},
      // attributes that take no list of lists
      {"IfcCartesianPoint", VkIfc::kCoordinates, {0., 1., 2.}, 3, eInvalidInput},
      {"IfcWall", VkIfc::kName, {0., 1., 2.}, 3, eInvalidInput},
  };
  for (const auto& c : cases) {
    VkArray<VkArray<double>> lists;
    for (std::size_t k = 0; k < c.numbers.size(); k += c.width) {
      VkArray<double> row;
      for (std::size_t i = k; i < k + c.width; ++i) row.append(c.numbers[i]);
      lists.append(row);
    }
    VkSmartPtr<VkIfcInstance> byRows = m->createEntityInstance(c.entity);
    VkSmartPtr<VkIfcInstance> byLists = m->createEntityInstance(c.entity);
    const int at = byRows->getInstanceType()->findAttribute(c.attribute);
    const VkResult result = byRows->putAttrAt(at, Rows<double>(c.numbers, c.width));
    EXPECT_EQ(result, c.result) << c.entity << " " << c.numbers.size();
    EXPECT_EQ(byLists->putAttrAt(at, lists), result) << c.entity << " " << c.numbers.size();
    if (result == eOk) {
      EXPECT_EQ(test::recordOf(*file, m->appendEntityInstance(byRows)),
                test::recordOf(*file, m->appendEntityInstance(byLists)))
          << c.entity;
    }
  }
  // Runs that make no whole rows: a point short of a coordinate, no width.
  VkSmartPtr<VkIfcInstance> list = m->createEntityInstance("IfcCartesianPointList3D");
  const int at = list->getInstanceType()->findAttribute(VkIfc::kCoordList);
  const std::vector<double> four{0., 1., 2., 3.};
  EXPECT_EQ(list->putAttrAt(at, Rows<double>(four, 3)), eInvalidInput);
  EXPECT_EQ(list->putAttrAt(at, Rows<double>(four, 0)), eInvalidInput);
  EXPECT_FALSE(list->testAttrAt(static_cast<unsigned>(at)));
}

TEST_F(Attributes, MembersAreCountedAsTheyWouldReadBack) {
  VkSmartPtr<VkIfcInstance> list = m->createEntityInstance("IfcCartesianPointList3D");
  VkSmartPtr<VkIfcInstance> emptyList = m->createEntityInstance("IfcCartesianPointList3D");
  ASSERT_EQ(list->putAttr(VkIfc::kCoordList, VkRxValue(VkArray<VkArray<double>>{
                                                 {0., 0., 0.}, {1., 0., 0.}, {1., 1., 0.}, {0., 1., 0.}})),
            eOk);
  const VkSmartPtr<VkIfcInstance> opened =
      VkSmartPtr<VkIfcInstance>(m->appendEntityInstance(list).openObject().get());
  const VkSmartPtr<VkIfcInstance> wall = m->createEntityInstance("IfcWall");
  ASSERT_EQ(wall->putAttr(VkIfc::kName, "W1"), eOk);
  const struct {
    const VkIfcInstance* instance;
    VkIfc::AttributeId attribute;
    unsigned members;
  } cases[] = {
      {list.get(), VkIfc::kCoordList, 4},       // the outer list, not the numbers
      {opened.get(), VkIfc::kCoordList, 4},     // the same once stored and opened again
      {emptyList.get(), VkIfc::kCoordList, 0},  // unset
      {wall.get(), VkIfc::kName, 0},            // no aggregate
      {wall.get(), VkIfc::kCoordList, 0},       // no attribute of a wall
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.instance->memberCount(c.attribute), c.members) << VkIfc::attributeName(c.attribute);
    VkArray<VkArray<double>> read;
    if (c.members) {
      ASSERT_TRUE(c.instance->getAttr(c.attribute).getValue(read));
      EXPECT_EQ(read.size(), c.members);
    }
  }
}

// The range of the integers of a list, nested lists included, as stored.
TEST_F(Attributes, IntegerRangesOfListsAsStored) {
  VkSmartPtr<VkIfcInstance> face = m->createEntityInstance("IfcIndexedPolygonalFaceWithVoids");
  ASSERT_EQ(face->putAttr(VkIfc::kCoordIndex, VkArray<int>{3, 1, 2}), eOk);
  ASSERT_EQ(face->putAttr(VkIfc::kInnerCoordIndices, VkArray<VkArray<int>>{{4, 9, 5}, {2, 7, 3}}), eOk);
  const VkSmartPtr<VkIfcInstance> opened =
      VkSmartPtr<VkIfcInstance>(m->appendEntityInstance(face).openObject().get());
  const VkSmartPtr<VkIfcInstance> bare = m->createEntityInstance("IfcIndexedPolygonalFace");
  const VkSmartPtr<VkIfcInstance> reals(point.openObject());
  const struct {
    const VkIfcInstance* instance;
    VkIfc::AttributeId attribute;
    bool any;
    std::int64_t least, greatest;
  } cases[] = {
      {face.get(), VkIfc::kCoordIndex, true, 1, 3},    {opened.get(), VkIfc::kInnerCoordIndices, true, 2, 9},
      {bare.get(), VkIfc::kCoordIndex, false, 0, 0},    // unset
      {opened.get(), VkIfc::kName, false, 0, 0},        // no attribute of a face
      {reals.get(), VkIfc::kCoordinates, false, 0, 0},  // a list of reals
  };
  for (const auto& c : cases) {
    std::int64_t least = -1, greatest = -1;
    EXPECT_EQ(c.instance->integerRange(c.attribute, least, greatest), c.any)
        << VkIfc::attributeName(c.attribute);
    if (c.any) {
      EXPECT_EQ(least, c.least) << VkIfc::attributeName(c.attribute);
      EXPECT_EQ(greatest, c.greatest) << VkIfc::attributeName(c.attribute);
    }
  }
}

TEST_F(Attributes, ReadBackInTheirForms) {
  VkSmartPtr<VkIfcInstance> wall = m->createEntityInstance("IfcWall");
  wall->putAttr(VkIfc::kName, VkString(L"W\u00e4nd"));
  wall->putAttr(VkIfc::kPredefinedType, "PARAPET");
  m->appendEntityInstance(wall);
  VkAnsiString name;
  ASSERT_TRUE(wall->getAttr(VkIfc::kName).getValue(name));
  EXPECT_EQ(name.str(), "W\xC3\xA4nd");
  VkString wide;
  ASSERT_TRUE(wall->getAttr("NAME").getValue(wide));  // through the kernel's conversion
  EXPECT_EQ(wide, VkString(L"W\u00e4nd"));
  const VkRxValue type = wall->getAttr("predefinedtype");
  ASSERT_TRUE(type.holds<Enum>());
  EXPECT_EQ(type.as<Enum>()->getTextValue().str(), "PARAPET");
  VkAnsiString literal;
  EXPECT_TRUE(type.getValue(literal));
  EXPECT_EQ(literal.str(), "PARAPET");
  EXPECT_TRUE(wall->getAttr("Description").isEmpty());
  EXPECT_TRUE(wall->getAttr("NoSuchAttribute").isEmpty());

  VkArray<double> coordinates;
  ASSERT_TRUE(VkSmartPtr<VkIfcInstance>(point.openObject())->getAttr("coordinates").getValue(coordinates));
  EXPECT_EQ(coordinates, (VkArray<double>{0., 0., 0.}));

  const VkDAIObjectId faces =
      add(*m, "IfcTriangulatedFaceSet", {{"CoordIndex", VkArray<VkArray<int>>{{1, 2, 3}}}});
  VkArray<VkArray<double>> asReals;  // integers read as reals through the conversion
  ASSERT_TRUE(VkSmartPtr<VkIfcInstance>(faces.openObject())->getAttr("CoordIndex").getValue(asReals));
  EXPECT_EQ(asReals[0][2], 3.0);

  const VkDAIObjectId property =
      add(*m, "IfcPropertySingleValue",
          {{"Name", VkAnsiString("p")}, {"NominalValue", TypedValue("IfcAreaMeasure", 1.5)}});
  const VkRxValue nominal = VkSmartPtr<VkIfcInstance>(property.openObject())->getAttr(VkIfc::kNominalValue);
  ASSERT_TRUE(nominal.holds<TypedValue>());
  EXPECT_EQ(nominal.as<TypedValue>()->typeName().str(), "IfcAreaMeasure");
  double area = 0;
  EXPECT_TRUE(nominal.getValue(area));
  EXPECT_EQ(area, 1.5);

  // Integers beyond 32 bits keep their value in lists too.
  const VkArray<std::int64_t> big{5000000000, -2};
  const VkDAIObjectId curve = add(*m, "IfcBSplineCurveWithKnots", {{"KnotMultiplicities", big}});
  const VkRxValue multiplicities =
      VkSmartPtr<VkIfcInstance>(curve.openObject())->getAttr("KnotMultiplicities");
  ASSERT_TRUE(multiplicities.holds<VkArray<std::int64_t>>()) << multiplicities.type().name();
  EXPECT_EQ(*multiplicities.as<VkArray<std::int64_t>>(), big);
  const VkDAIObjectId copy = add(*m, "IfcBSplineCurveWithKnots", {{"KnotMultiplicities", multiplicities}});
  EXPECT_EQ(test::recordOf(*file, copy), "IFCBSPLINECURVEWITHKNOTS($,$,$,$,$,(5000000000,-2),$,$)");

  const VkDAIObjectId polyline = add(*m, "IfcPolyline", {{"Points", VkArray<VkDAIObjectId>{point, point}}});
  VkArray<VkDAIObjectId> points;
  ASSERT_TRUE(VkSmartPtr<VkIfcInstance>(polyline.openObject())->getAttr("Points").getValue(points));
  EXPECT_EQ(points, (VkArray<VkDAIObjectId>{point, point}));
}

TEST_F(Attributes, WritingThroughAnOpenedInstanceChangesTheModel) {
  const VkDAIObjectId wall = add(*m, "IfcWall");
  {
    VkSmartPtr<VkIfcInstance> opened = wall.openObject();
    EXPECT_EQ(opened->putAttr(VkIfc::kTag, "T-1"), eOk);
  }
  EXPECT_EQ(test::recordOf(*file, wall), "IFCWALL($,$,$,$,$,$,$,'T-1',$)");
  m->deleteInstance(wall);
  VkSmartPtr<VkIfcInstance> erased = wall.openObject(0, true);
  EXPECT_EQ(erased->putAttr(VkIfc::kTag, "T-2"), eInvalidObjectId);
}

// The typed open and the untyped one open the same instances: live ones,
// erased ones only when asked, and nothing for a null id or a number that
// names no instance.
TEST_F(Attributes, TypedAndUntypedOpenAgree) {
  const VkDAIObjectId wall = add(*m, "IfcWall", {{"Tag", VkAnsiString("T-1")}});
  const VkDAIObjectId erased = add(*m, "IfcWall");
  m->deleteInstance(erased);
  const struct {
    VkDAIObjectId id;
    bool openErased;
    bool opens;
  } cases[] = {{wall, false, true},
               {erased, false, false},
               {erased, true, true},
               {VkDAIObjectId(), false, false},
               {VkDAIObjectId(m, erased.getHandle() + 100), true, false}};
  for (const auto& c : cases) {
    const VkSmartPtr<VkIfcInstance> typed = openInstance(c.id, c.openErased);
    const VkRxObjectPtr untyped = c.id.openObject(0, c.openErased);
    ASSERT_EQ(typed != nullptr, c.opens) << c.id.getHandle();
    ASSERT_EQ(untyped != nullptr, c.opens) << c.id.getHandle();
    if (!c.opens) continue;
    EXPECT_EQ(typed->id(), c.id);
    EXPECT_EQ(VkSmartPtr<VkIfcInstance>(untyped.get())->id(), c.id);
    EXPECT_EQ(typed->getInstanceType(), m->getEntityDefinition("IfcWall"));
  }
  VkAnsiString tag;
  EXPECT_TRUE(openInstance(wall)->getAttr(VkIfc::kTag).getValue(tag));
  EXPECT_EQ(tag.str(), "T-1");
}

// A stored text read without opening the instance is the text the opened
// instance reads, and nothing where that reads no text: an unset attribute,
// one of another kind, one the entity lacks, an instance that is not live
// or not of this model, a null id. A text written again reads anew.
TEST_F(Attributes, StoredTextsReadAsTheOpenedInstanceReadsThem) {
  const VkAnsiString globalId("2G0L2OFD9FiDQMFtqeuNzo");
  const VkDAIObjectId wall = add(*m, "IfcWall",
                                 {{"GlobalId", globalId},
                                  {"Name", VkString(L"W\u00e4nd")},
                                  {"Tag", VkAnsiString("")},
                                  {"ObjectPlacement", VkDAIObjectId()}});
  const VkDAIObjectId erased = add(*m, "IfcWall", {{"GlobalId", globalId}});
  m->deleteInstance(erased);
  const VkIfcFilePtr otherFile = newFile(kIfc4);
  const VkDAIObjectId other = add(*otherFile->getModel(), "IfcWall", {{"GlobalId", globalId}});
  const struct {
    VkDAIObjectId id;
    VkIfc::AttributeId attribute;
    std::string text;
  } cases[] = {
      {wall, VkIfc::kGlobalId, globalId.str()},
      {wall, VkIfc::kName, "W\xC3\xA4nd"},  // as stored: UTF-8
      {wall, VkIfc::kTag, ""},              // an empty text
      {wall, VkIfc::kDescription, ""},      // unset
      {wall, VkIfc::kObjectPlacement, ""},  // a reference
      {point, VkIfc::kCoordinates, ""},     // a list of numbers
      {point, VkIfc::kGlobalId, ""},        // the entity has none
      {erased, VkIfc::kGlobalId, ""},       // deleted
      {VkDAIObjectId(m, erased.getHandle() + 100), VkIfc::kGlobalId, ""},
      {VkDAIObjectId(), VkIfc::kGlobalId, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(std::string(m->storedText(c.id, c.attribute)), c.text)
        << c.id.getHandle() << " " << c.attribute;
    VkAnsiString opened;
    if (const VkSmartPtr<VkIfcInstance> instance = openInstance(c.id)) {
      instance->getAttr(c.attribute).getValue(opened);
    }
    EXPECT_EQ(opened.str(), c.text) << c.id.getHandle() << " " << c.attribute;
  }
  // Asked of the model that holds it; another model names no instance by it.
  EXPECT_EQ(m->storedText(other, VkIfc::kGlobalId), std::string_view());
  EXPECT_EQ(otherFile->getModel()->storedText(other, VkIfc::kGlobalId), globalId.view());
  ASSERT_EQ(openInstance(wall)->putAttr(VkIfc::kGlobalId, VkAnsiString("0K7OpPZm2o1Ec02PZi_49_")), eOk);
  EXPECT_EQ(m->storedText(wall, VkIfc::kGlobalId), "0K7OpPZm2o1Ec02PZi_49_");
}

}  // namespace
}  // namespace VkDAI
