// Element, type and spatial creators: which attributes each schema gets.

#include <gtest/gtest.h>

#include "hv/vk_hv_family.h"
#include "hv/vk_hv_spatial.h"
#include "ifc/creators_elements.h"
#include "ifc/creators_geometry.h"
#include "ifc/creators_resources.h"
#include "ifc/creators_spatial.h"
#include "ifc/creators_types.h"
#include "ifc/entity_factory.h"
#include "ifc/global_id.h"
#include "run/export_context.h"
#include "run/ifc_properties.h"
#include "src/ifc/creator_cases.h"
#include "src/ifc/hv_test_model.h"

namespace WQ_IFCEXPORT::testing {
namespace {

using namespace VkIfc;
using M = IfcTestModel;

// A wall of type "Generic 200" of the family "Basic Wall", a level and a room.
struct Building {
  // The family is added first because the type stores its object id, and the type before the wall
  // for the same reason. The three names come back joined by colons in the expected attributes,
  // for example "Basic Wall:Generic 200" as the ObjectType of the wall.
  Building() {
    auto family = hv.add<VkHvFamily>(L"Basic Wall");
    type = hv.add<VkHvFamilySymbol>(L"Generic 200");
    // Without this link the type has no way to its family, and the "Basic Wall" prefix expected in
    // Name and ObjectType would have no source.
    type->setFamilyId(family->objectId());
    wall = hv.add(L"Wall A");
    wall->setTypeId(type->objectId());
    level = hv.add(L"Level 1");
    // The room element itself has an empty name. The space cases expect Name "101" and LongName
    // "Kitchen", so both must be read from the two parameters set below.
    room = hv.add<VkHvRoomElem>(L"");
    room->setParam(VkHv::BuiltInParameter::kRoomNumber, VkString(L"101"));
    room->setParam(VkHv::BuiltInParameter::kRoomName, VkString(L"Kitchen"));
  }
  // Declared first so that it is destroyed last: members go in reverse order, and the smart
  // pointers below release their objects while the model still exists.
  HvTestModel hv;
  VkSmartPtr<VkHvFamilySymbol> type;
  VkSmartPtr<VkHvElement> wall, level;
  VkSmartPtr<VkHvRoomElem> room;
};

// Built on the first call and then shared by the tests of this file, so handles and ids stay the
// same for the whole run. Cases compare a created entity with values read from the same objects,
// so a case must not modify them.
Building& building() {
  static Building b;
  return b;
}

// Gives the handle as decimal text, the form expected in Tag and as the last part of an element's
// Name.
std::string handleOf(const VkHvElement& e) {
  return std::to_string(e.objectId().getHandle());
}

// A null name becomes a null definition, which is how a case states that the record has no entity
// or no type entity. Names are looked up in the model of the running case, so one helper serves
// every schema. The predefined type is passed on as plain text.
EntityTypeInfo choice(M& m, const char* entity, const char* typeEntity, const char* predefined) {
  return EntityTypeInfo(entity ? m.model()->getEntityDefinition(entity) : nullptr,
                        typeEntity ? m.model()->getEntityDefinition(typeEntity) : nullptr, predefined,
                        m.model());
}

// The enumeration is created from the model of the case and gets its text afterwards, so the
// literal belongs to the schema under test.
VkDAI::Enum literal(M& m, const char* type, const char* value) {
  VkDAI::Enum e = createEnumValue(m.model(), type);
  e.setTextValue(value);
  return e;
}

// The element creators' first six arguments with a null element.
#define NO_ELEMENT m.model(), nullptr, m.nextGuid(), m.ownerHistory(), m.localPlacement(), VkDAIObjectId()

// Each entry gives a label, the schemas it applies to, the expected entity name, the creator call
// and the expected attributes, with an error code last when the call must fail. Many calls appear
// twice, once for IFC2X3 and once for later schemas, with equal arguments: "BEAM" must arrive in
// PredefinedType from IFC4 on and leave it unset in IFC2X3.
TEST(ElementCreatorsTest, SchemaBranchesOfElements) {
  // The door creators take measures by pointer, and the door lambdas capture these two by
  // reference, so they must outlive the call that runs the table. A null pointer stands for a
  // missing measure, as in the window case, where OverallHeight stays unset.
  const double height = 2.1;
  const double width = 0.9;
  runCreatorCases({
      {"beam",
       kFrom4,
       "IfcBeam",
       [](M& m) { return createIfcBeam(NO_ELEMENT, "BEAM"); },
       {text(kPredefinedType, "BEAM")}},
      {"beam without predefined type",
       k2x3,
       "IfcBeam",
       [](M& m) { return createIfcBeam(NO_ELEMENT, "BEAM"); },
       {unset(kPredefinedType)}},
      {"column",
       kFrom4,
       "IfcColumn",
       [](M& m) { return createIfcColumn(NO_ELEMENT, "COLUMN"); },
       {text(kPredefinedType, "COLUMN")}},
      {"column without predefined type",
       k2x3,
       "IfcColumn",
       [](M& m) { return createIfcColumn(NO_ELEMENT, "COLUMN"); },
       {unset(kPredefinedType)}},
      {"member",
       kFrom4,
       "IfcMember",
       [](M& m) { return createIfcMember(NO_ELEMENT, "MULLION"); },
       {text(kPredefinedType, "MULLION")}},
      {"member without predefined type",
       k2x3,
       "IfcMember",
       [](M& m) { return createIfcMember(NO_ELEMENT, "MULLION"); },
       {unset(kPredefinedType)}},
      {"plate",
       kFrom4,
       "IfcPlate",
       [](M& m) { return createIfcPlate(NO_ELEMENT, "CURTAIN_PANEL"); },
       {text(kPredefinedType, "CURTAIN_PANEL")}},
      {"plate without predefined type",
       k2x3,
       "IfcPlate",
       [](M& m) { return createIfcPlate(NO_ELEMENT, "CURTAIN_PANEL"); },
       {unset(kPredefinedType)}},
      {"proxy NOTDEFINED",
       k2x3,
       "IfcBuildingElementProxy",
       [](M& m) { return createIfcBuildingElementProxy(NO_ELEMENT, "notdefined"); },
       {unset(kCompositionType)}},
      {"proxy ELEMENT",
       k2x3,
       "IfcBuildingElementProxy",
       [](M& m) { return createIfcBuildingElementProxy(NO_ELEMENT, "ELEMENT"); },
       {text(kCompositionType, "ELEMENT")}},
      {"proxy of an empty type",
       kFrom4,
       "IfcBuildingElementProxy",
       [](M& m) { return createIfcBuildingElementProxy(NO_ELEMENT, ""); },
       {unset(kPredefinedType)}},
      {"door of a user-defined operation",
       kFrom4,
       "IfcDoor",
       [&](M& m) {
         // The operation is given in mixed case and expected back as "USERDEFINED", so matching
         // must ignore case. Only this operation makes room for the free text "Revolving" in
         // UserDefinedOperationType.
         return createIfcDoor(NO_ELEMENT, &height, &width, L"DOOR", L"userDefined", L"Revolving");
       },
       {real(kOverallHeight, 2.1), text(kOperationType, "USERDEFINED"),
        text(kUserDefinedOperationType, "Revolving"), text(kPredefinedType, "DOOR")}},
      {"door in IFC2X3",
       k2x3,
       "IfcDoor",
       [&](M& m) {
         // IfcDoor of IFC2X3 has no operation or predefined type, so these texts must be dropped
         // without an error while the measures are still written.
         return createIfcDoor(NO_ELEMENT, &height, &width, L"DOOR", L"USERDEFINED", L"Revolving");
       },
       {real(kOverallWidth, 0.9), unset(kUserDefinedOperationType)}},
      {"window of user-defined partitioning without text",
       kFrom4,
       "IfcWindow",
       [](M& m) { return createIfcWindow(NO_ELEMENT, nullptr, nullptr, L"", "USERDEFINED", L""); },
       {text(kPartitioningType, "USERDEFINED"), unset(kUserDefinedPartitioningType), unset(kOverallHeight)}},
      {"wall standard case of IFC2X3", k2x3, "IfcWallStandardCase",
       [](M& m) { return createIfcWallStandardCase(NO_ELEMENT, L"STANDARD"); }},
      {"wall standard case of later schemas",
       kFrom4,
       "IfcWall",
       [](M& m) { return createIfcWallStandardCase(NO_ELEMENT, L"STANDARD"); },
       {text(kPredefinedType, "STANDARD")}},
      {"wall with its element",
       kAll,
       "IfcWall",
       [](M& m) {
         // The one wall case with a real element: Name is family, element name and handle,
         // ObjectType is family and type, and Tag is the handle alone. The empty placement id
         // leaves ObjectPlacement unset, whereas Description is expected as an empty string and
         // not as unset.
         return createIfcWall(m.model(), building().wall.get(), m.nextGuid(), m.ownerHistory(), {}, {}, L"");
       },
       {text(kName, "Basic Wall:Wall A:" + handleOf(*building().wall)),
        text(kObjectType, "Basic Wall:Generic 200"), text(kTag, handleOf(*building().wall)),
        text(kDescription, ""), unset(kObjectPlacement)}},
      {"wall with an invalid GlobalId",
       kAll,
       "IfcWall",
       [](M& m) {
         // A compressed GlobalId has 22 characters, so this one of three must be refused with
         // eInvalidInput instead of being written.
         return createIfcWall(m.model(), nullptr, VkDAI::CompressedGUID("bad"), m.ownerHistory(), {}, {},
                              L"");
       },
       {},
       eInvalidInput},
      {"wall without owner history",
       kAll,
       "IfcWall",
       [](M& m) { return createIfcWall(m.model(), nullptr, m.nextGuid(), {}, {}, {}, L""); },
       {},
       eNullObjectPointer},
      {"wall placed by a direction",
       kAll,
       "IfcWall",
       [](M& m) {
         // A direction is a valid entity of the model but no object placement. The creator has to
         // check the kind of the entity, not just that the id is set.
         return createIfcWall(m.model(), nullptr, m.nextGuid(), m.ownerHistory(), m.direction(1, 0, 0), {},
                              L"");
       },
       {},
       eWrongEntityType},
      {"ramp of an empty type",
       k2x3,
       "IfcRamp",
       [](M& m) { return createIfcRamp(NO_ELEMENT, ""); },
       {text(kShapeType, "NOTDEFINED")}},
      {"ramp of an empty type",
       kFrom4,
       "IfcRamp",
       [](M& m) { return createIfcRamp(NO_ELEMENT, ""); },
       {unset(kPredefinedType)}},
      {"roof",
       k2x3,
       "IfcRoof",
       [](M& m) { return createIfcRoof(NO_ELEMENT, "GABLE_ROOF"); },
       {text(kShapeType, "GABLE_ROOF")}},
      {"roof",
       kFrom4,
       "IfcRoof",
       [](M& m) { return createIfcRoof(NO_ELEMENT, "GABLE_ROOF"); },
       {text(kPredefinedType, "GABLE_ROOF")}},
      {"stair flight of IFC2X3",
       k2x3,
       "IfcStairFlight",
       [](M& m) {
         // The pointers are, in order, number of risers, number of treads, riser height and tread
         // length. IFC2X3 spells the first attribute NumberOfRiser, in the singular, and the null
         // tread count must stay unset rather than become 0.
         const int risers = 17;
         const double riser = 0.17;
         return createIfcStairFlight(NO_ELEMENT, &risers, nullptr, &riser, nullptr, "STRAIGHT");
       },
       {real(kNumberOfRiser, 17), real(kRiserHeight, 0.17), unset(kNumberOfTreads)}},
      {"stair flight of IFC4",
       kFrom4,
       "IfcStairFlight",
       [](M& m) {
         // From IFC4 on the same count of 17 goes to NumberOfRisers. This case swaps the given
         // length, so tread length is written and riser height stays unset, which shows that the
         // two are not mixed up.
         const int risers = 17;
         const double tread = 0.28;
         return createIfcStairFlight(NO_ELEMENT, &risers, nullptr, nullptr, &tread, "STRAIGHT");
       },
       {text(kPredefinedType, "STRAIGHT"), real(kNumberOfRisers, 17), real(kTreadLength, 0.28),
        unset(kNumberOfTreads), unset(kRiserHeight)}},
      {"opening",
       kFrom4,
       "IfcOpeningElement",
       [](M& m) { return createIfcOpeningElement(NO_ELEMENT); },
       {text(kPredefinedType, "OPENING")}},
      {"port on an axis placement",
       kAll,
       "IfcDistributionPort",
       [](M& m) {
         // An axis placement only describes a position; ObjectPlacement needs an object placement
         // such as the local placement the other cases use, so the call must fail.
         return createIfcDistributionPort(m.model(), nullptr, m.nextGuid(), m.ownerHistory(), m.placement3D(),
                                          {}, literal(m, "IfcFlowDirectionEnum", "SOURCE"));
       },
       {},
       eWrongEntityType},
      {"port",
       kAll,
       "IfcDistributionPort",
       [](M& m) {
         // A port is no IfcElement and has no Tag, so the tag must stay unset even though an
         // element with a handle is passed.
         return createIfcDistributionPort(m.model(), building().wall.get(), m.nextGuid(), m.ownerHistory(),
                                          {}, {}, literal(m, "IfcFlowDirectionEnum", "SINK"));
       },
       {text(kFlowDirection, "SINK"), unset(kTag)}},
  });
}

// Two sources can give the predefined type: the text recorded in the type info and the argument of
// the call. With record "NOTDEFINED" and argument "FLOOR", a slab gets "FLOOR" from IFC4 on but
// "NOTDEFINED" in IFC2X3. With an empty argument the record is used, as the roof cases show.
TEST(ElementCreatorsTest, GenericElementsFollowTheRecordAndTheSchema) {
  const auto generic = [](const char* entity, const char* recorded, const char* argument) {
    // Captures by copy, because the returned lambda runs after the parameters of the outer one are
    // gone. The copied pointers stay valid since the cases pass string literals.
    return [=](M& m) {
      return createGenericElement(choice(m, entity, nullptr, recorded), m.model(), nullptr, m.nextGuid(),
                                  m.ownerHistory(), {}, {}, argument);
    };
  };
  // The target attribute depends on the entity as well as the schema: "FLAT_ROOF" goes to
  // ShapeType in IFC2X3 and to PredefinedType later. Entities with a required enumeration get a
  // default when both texts are empty, "ELEMENT" for the site's CompositionType and "NOTDEFINED"
  // for the IFC2X3 stair's ShapeType.
  runCreatorCases({
      {"flat roof", k2x3, "IfcRoof", generic("IfcRoof", "FLAT_ROOF", ""), {text(kShapeType, "FLAT_ROOF")}},
      {"flat roof",
       kFrom4,
       "IfcRoof",
       generic("IfcRoof", "FLAT_ROOF", ""),
       {text(kPredefinedType, "FLAT_ROOF")}},
      {"the argument wins outside IFC2X3",
       kFrom4,
       "IfcSlab",
       generic("IfcSlab", "NOTDEFINED", "FLOOR"),
       {text(kPredefinedType, "FLOOR")}},
      {"IFC2X3 takes the record",
       k2x3,
       "IfcSlab",
       generic("IfcSlab", "NOTDEFINED", "FLOOR"),
       {text(kPredefinedType, "NOTDEFINED")}},
      {"no entity gives a proxy", kAll, "IfcBuildingElementProxy", generic(nullptr, "", ""), {}},
      {"port of IFC2X3 drops the text",
       k2x3,
       "IfcDistributionPort",
       generic("IfcDistributionPort", "SOURCE", ""),
       {unset(kFlowDirection)}},
      {"site", kAll, "IfcSite", generic("IfcSite", "", ""), {text(kCompositionType, "ELEMENT")}},
      {"IFC2X3 stair without shape gets NOTDEFINED",
       k2x3,
       "IfcStair",
       generic("IfcStair", "", ""),
       {text(kShapeType, "NOTDEFINED")}},
  });
}

#undef NO_ELEMENT

// Covers the generic path, where the type info selects the entity, and the creators for single
// types, which must fill attributes the schema requires even when the caller gives nothing usable.
TEST(ElementCreatorsTest, TypesAndTheirProperties) {
  const auto genericType = [](const char* entity, const char* typeEntity, const char* predefined) {
    return [=](M& m) {
      // The GlobalId is passed empty, so the creator has to derive it from the type element; the
      // proxy type case compares it with getElementGuid of the same element.
      return createGenericType(choice(m, entity, typeEntity, predefined), building().type.get(),
                               VkDAI::CompressedGUID(), m.model(), {}, {});
    };
  };
  // A missing type entity is made up for with the proxy type when the entity is a proxy, but for a
  // wall nothing is created, which the empty entity name states. "ELEMENT" is no literal of the
  // IFC2X3 proxy type enumeration, so "NOTDEFINED" takes its place there. A property set list
  // holding just a null id must leave HasPropertySets unset.
  runCreatorCases({
      {"a literal IFC2X3 lacks leaves the required type NOTDEFINED",
       k2x3,
       "IfcBuildingElementProxyType",
       genericType("IfcBuildingElementProxy", nullptr, "ELEMENT"),
       {text(kPredefinedType, "NOTDEFINED")}},
      {"proxy type without type entity",
       kFrom4,
       "IfcBuildingElementProxyType",
       genericType("IfcBuildingElementProxy", nullptr, "ELEMENT"),
       {text(kPredefinedType, "ELEMENT"), text(kName, "Generic 200"), text(kTag, handleOf(*building().type)),
        text(kGlobalId, getElementGuid(building().type.get()).c_str())}},
      {"wall without type entity", kAll, "", genericType("IfcWall", nullptr, "STANDARD")},
      {"door type",
       kFrom4,
       "IfcDoorType",
       genericType("IfcDoor", "IfcDoorType", "DOOR"),
       {text(kPredefinedType, "DOOR"), text(kOperationType, "NOTDEFINED")}},
      {"furniture type of IFC2X3",
       k2x3,
       "IfcFurnitureType",
       genericType("IfcFurnishingElement", "IfcFurnitureType", "CHAIR"),
       {text(kAssemblyPlace, "NOTDEFINED")}},
      {"door style is completed",
       k2x3,
       "IfcDoorStyle",
       genericType("IfcDoor", "IfcDoorStyle", "DOOR"),
       {text(kOperationType, "NOTDEFINED"), text(kConstructionType, "NOTDEFINED"), truth(kSizeable, false)}},
      {"footing type of IFC4",
       k4,
       "IfcFootingType",
       [](M& m) { return createIfcFootingType(m.model(), building().type.get(), {}, {}, L"PAD_FOOTING"); },
       {text(kPredefinedType, "PAD_FOOTING")}},
      {"footing type elsewhere", k2x3 | k4x3, "IfcTypeObject",
       [](M& m) { return createIfcFootingType(m.model(), building().type.get(), {}, {}, L"PAD_FOOTING"); }},
      {"wall type of an empty predefined type",
       kAll,
       "IfcWallType",
       [](M& m) { return createIfcWallType(m.model(), building().type.get(), {VkDAIObjectId()}, {}, L""); },
       {text(kPredefinedType, "NOTDEFINED"), unset(kHasPropertySets)}},
      {"system furniture type",
       kFrom4,
       "IfcSystemFurnitureElementType",
       [](M& m) {
         // The last argument is the predefined type, which this entity has from IFC4 on.
         return createIfcSystemFurnitureElementType(m.model(), building().type.get(), {}, {}, "PANEL");
       },
       {text(kPredefinedType, "PANEL")}},
      {"system furniture type without predefined type",
       k2x3,
       "IfcSystemFurnitureElementType",
       [](M& m) {
         // Same call as above, but IFC2X3 has no predefined type on this entity, so "PANEL" must
         // be dropped and the type still created.
         return createIfcSystemFurnitureElementType(m.model(), building().type.get(), {}, {}, "PANEL");
       },
       {unset(kPredefinedType)}},
      {"furniture type without assembly place",
       kAll,
       "IfcFurnitureType",
       [](M& m) { return createIfcFurnitureType(m.model(), building().type.get(), {}, {}, "", "CHAIR"); },
       {text(kAssemblyPlace, "NOTDEFINED")}},
      {"door type of a user-defined operation without text",
       kFrom4,
       "IfcDoorType",
       [](M& m) {
         // For doors an empty user-defined text is still written as an empty string, unlike the
         // window type below. A false precedence flag must be written as well, not left out.
         return createIfcDoorType(m.model(), building().type.get(), {}, {}, "DOOR", "userdefined", false, "");
       },
       {text(kUserDefinedOperationType, ""), truth(kParameterTakesPrecedence, false)}},
      {"window type of a user-defined partitioning without text",
       kFrom4,
       "IfcWindowType",
       [](M& m) {
         // Same situation as the door type above with the opposite result: the empty text leaves
         // UserDefinedPartitioningType unset. Code shared between the two creators has to keep
         // this difference.
         return createIfcWindowType(m.model(), building().type.get(), {}, {}, "WINDOW", "userdefined", false,
                                    "");
       },
       {unset(kUserDefinedPartitioningType)}},
      {"door lining with one measure",
       kAll,
       "IfcDoorLiningProperties",
       [](M& m) {
         // Measures are told apart by position only. The first is the lining depth, so 0.2 must
         // show up in LiningDepth and nowhere else, with LiningThickness unset. The empty id at
         // the end is the shape aspect style.
         const double depth = 0.2;
         return createIfcDoorLiningProperties(m.model(), m.nextGuid(), m.ownerHistory(), L"Lining", L"",
                                              &depth, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                              nullptr, nullptr, nullptr, {});
       },
       {real(kLiningDepth, 0.2), unset(kLiningThickness), unset(kShapeAspectStyle), text(kName, "Lining")}},
      {"door lining styled by a point",
       kAll,
       "IfcDoorLiningProperties",
       [](M& m) {
         // With every measure null, the point in the style position is the only thing wrong, so
         // the error must come from checking that last id against the shape aspect it should be.
         return createIfcDoorLiningProperties(m.model(), m.nextGuid(), m.ownerHistory(), L"", L"", nullptr,
                                              nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                              nullptr, nullptr, m.point(0, 0, 0));
       },
       {},
       eWrongEntityType},
  });
}

// Both passes use the same IFC4 schema and the same arguments, so only the export context built
// from the file version can decide whether ParameterTakesPrecedence is written.
TEST(ElementCreatorsTest, TheReferenceViewTakesNoParameterPrecedence) {
  // Precedence is requested as true in both passes, so an unset attribute cannot be explained by
  // the argument.
  const auto doorType = [](M& m) {
    return createIfcDoorType(m.model(), building().type.get(), {}, {}, "DOOR", "SINGLE_SWING_LEFT", true, "");
  };
  // File version 9 must leave the attribute unset, and 10 must write it.
  for (const auto& [fileVersion, written] : {std::pair{9, false}, std::pair{10, true}}) {
    // A new model for each pass keeps the type of the first pass out of the second.
    IfcTestModel m(VkDAI::kIfc4);
    auto options = IfcProperties::createObject();
    options->m_Database = VkSmartPtr<VkHvDatabase>(building().hv.db());
    options->m_FileVersion = fileVersion;
    // The context has to be in place before the type is created, because the creator receives no
    // options of its own.
    setExportContext(resolveExportContext(*m.model(), *options, {}));
    const VkDAIObjectId type = doorType(m);
    // Tests presence, not the value. The file version is added to the message because both passes
    // fail on the same line.
    EXPECT_EQ(m.isSet(type, kParameterTakesPrecedence), written) << "FileVersion " << fileVersion;
  }
  // The context outlives this test, so the default is put back for the tests that follow. The
  // check in the loop is an EXPECT, which does not leave the function, so a failed pass still gets
  // here.
  setExportContext(ExportContext());
}

// Spatial entities take Name and GlobalId partly from the source element and partly from
// arguments. The cases also separate optional input, which is left unset when empty, from required
// input, whose absence is an error.
TEST(ElementCreatorsTest, SpatialStructureAndGrids) {
  runCreatorCases({
      {"storey",
       kAll,
       "IfcBuildingStorey",
       [](M& m) {
         // An elevation of 0.0 is a real value and must be written, not taken as missing. The
         // level name fills both Name and LongName, and the GlobalId is derived from the level
         // because none is passed.
         return createIfcBuildingStorey(m.model(), *building().level, m.ownerHistory(), L"",
                                        m.localPlacement(), L"ELEMENT", 0.0);
       },
       {real(kElevation, 0.0), text(kName, "Level 1"), text(kLongName, "Level 1"), unset(kRepresentation),
        text(kGlobalId, getElementGuid(building().level.get()).c_str())}},
      {"storey without composition",
       k2x3,
       "IfcBuildingStorey",
       [](M& m) {
         // CompositionType is mandatory in IFC2X3, so an empty text is refused there instead of
         // being left unset.
         return createIfcBuildingStorey(m.model(), *building().level, m.ownerHistory(), L"", {}, L"", 0.0);
       },
       {},
       eInvalidInput},
      {"bridge part without predefined type",
       k4x3,
       "IfcBridgePart",
       [](M& m) {
         // An empty predefined type stays unset, but UsageType is expected as "VERTICAL" although
         // no argument supplies it: the creator has to fill in this default.
         return createIfcBridgePart(m.model(), *building().level, m.ownerHistory(), L"", {}, L"ELEMENT", L"");
       },
       {unset(kPredefinedType), text(kUsageType, "VERTICAL")}},
      {"bridge part is no IFC4 entity", k4, "",
       [](M& m) {
         // The same call in IFC4, which lacks the entity, must create nothing and is not expected
         // to report an error.
         return createIfcBridgePart(m.model(), *building().level, m.ownerHistory(), L"", {}, L"ELEMENT", L"");
       }},
      {"site without latitude or elevation",
       kAll,
       "IfcSite",
       [](M& m) {
         // Empty angle lists and a null elevation must leave the attributes unset; writing empty
         // lists or 0 would state a position nobody gave.
         return createIfcSite(m.model(), nullptr, m.nextGuid(), m.ownerHistory(), L"Site", L"", L"", {}, {},
                              L"", L"ELEMENT", {}, {}, nullptr, L"", {});
       },
       {unset(kRefLatitude), unset(kRefLongitude), unset(kRefElevation), text(kName, "Site")}},
      {"site of a latitude",
       kAll,
       "IfcSite",
       [](M& m) {
         // Angles are lists of degrees, minutes and seconds, so {47, 22, 10} must arrive as a
         // latitude of three entries. The check looks at their number, not at their values.
         const double elevation = 12.5;
         return createIfcSite(m.model(), nullptr, m.nextGuid(), m.ownerHistory(), L"Site", L"", L"", {}, {},
                              L"", L"ELEMENT", {47, 22, 10}, {8, 32, 5}, &elevation, L"", {});
       },
       {count(kRefLatitude, 3), real(kRefElevation, 12.5)}},
      {"building addressed by a point",
       kAll,
       "IfcBuilding",
       [](M& m) {
         // The last argument is the postal address, and a point in its place must be refused.
         return createIfcBuilding(m.model(), m.nextGuid(), m.ownerHistory(), L"B", L"", L"", {}, {}, L"",
                                  L"ELEMENT", nullptr, nullptr, m.point(0, 0, 0));
       },
       {},
       eWrongEntityType},
      {"space of IFC2X3",
       k2x3,
       "IfcSpace",
       [](M& m) {
         // The second literal lands in InteriorOrExteriorSpace, which only IFC2X3 has. No flooring
         // elevation is passed, so that attribute must stay unset rather than become 0.
         return createIfcSpace(m.model(), *building().room, m.nextGuid(), m.ownerHistory(), {}, {},
                               literal(m, "IfcElementCompositionEnum", "ELEMENT"),
                               literal(m, "IfcInternalOrExternalEnum", "INTERNAL"));
       },
       {text(kInteriorOrExteriorSpace, "INTERNAL"), text(kName, "101"), text(kLongName, "Kitchen"),
        unset(kElevationWithFlooring), text(kCompositionType, "ELEMENT")}},
      {"space of later schemas",
       kFrom4,
       "IfcSpace",
       [](M& m) {
         // Same arguments as in the IFC2X3 case, yet PredefinedType is expected as "SPACE" and not
         // as the "INTERNAL" that was passed.
         return createIfcSpace(m.model(), *building().room, m.nextGuid(), m.ownerHistory(), {}, {},
                               literal(m, "IfcElementCompositionEnum", "ELEMENT"),
                               literal(m, "IfcInternalOrExternalEnum", "INTERNAL"));
       },
       {text(kPredefinedType, "SPACE"), unset(kElevationWithFlooring)}},
      {"grid without W axes",
       kAll,
       "IfcGrid",
       [](M& m) {
         // One line serves as the curve of both axes, since only the axis lists matter here. The W
         // axes are optional, so their empty list must leave the attribute unset, not write an
         // empty list.
         const VkDAIObjectId line = createIfcPolyline(m.model(), {m.point2D(0, 0), m.point2D(10, 0)});
         return createIfcGrid(m.model(), m.nextGuid(), m.ownerHistory(), L"Grid", {}, {},
                              {createIfcGridAxis(m.model(), L"A", line, true)},
                              {createIfcGridAxis(m.model(), L"", line, true)}, {});
       },
       {count(kUAxes, 1), count(kVAxes, 1), unset(kWAxes), text(kName, "Grid")}},
      {"grid without U axes",
       kAll,
       "IfcGrid",
       [](M& m) {
         // The first axis list is empty here. U axes are mandatory for a grid, so this is an error
         // where empty W axes are not.
         const VkDAIObjectId line = createIfcPolyline(m.model(), {m.point2D(0, 0), m.point2D(10, 0)});
         return createIfcGrid(m.model(), m.nextGuid(), m.ownerHistory(), L"Grid", {}, {}, {},
                              {createIfcGridAxis(m.model(), L"1", line, true)}, {});
       },
       {},
       eInvalidInput},
      {"grid axis without tag",
       kAll,
       "IfcGridAxis",
       [](M& m) {
         // The empty tag is left out, while a false SameSense must still be written, because for a
         // boolean false is a value and not a missing one.
         return createIfcGridAxis(m.model(), L"",
                                  createIfcPolyline(m.model(), {m.point2D(0, 0), m.point2D(1, 0)}), false);
       },
       {unset(kAxisTag), truth(kSameSense, false)}},
  });
}

}  // namespace
}  // namespace WQ_IFCEXPORT::testing
