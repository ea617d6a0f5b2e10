// What the property export reads from the model file: material assets with
// their values converted to internal units (and no value where the file
// gives none), schedules with their listed elements and fields, and
// parameter values of the further spec types converted as their measure.

#include <gtest/gtest.h>

#include <cmath>

#include "hv/vk_hv_material.h"
#include "hv/vk_hv_material_asset.h"
#include "hv/vk_hv_param.h"
#include "hv/vk_hv_schedule.h"
#include "hv/vk_hv_units.h"
#include "hv_test_support.h"
#include "kernel/vk_error.h"

namespace {

namespace P = VkHv::BuiltInParameter;
namespace U = VkHvUnitTypeId;

// Each test reads a JSON text made in memory and checks either the values the database then gives
// or the message the read is refused with. The head here starts the documents built through
// read(): it sets millimetres as the length unit and defines one level and six parameters, and the
// body of a test adds its own members behind it. Objects are then looked up by the ids of the
// text, which become their handles, so a body uses numbers other than 1 and 5 to 10. The last test
// writes its whole document itself, since it needs metres and a display unit.
const std::string kHead = R"("version": 1, "units": {"length": "mm"},
  "levels": [{"id": 1, "name": "L0", "elevation": 0}],
  "parameters": [{"id": 5, "name": "Acoustic Rating", "storage": "text"},
                 {"id": 6, "name": "Bar", "storage": "double", "spec": "barDiameter"},
                 {"id": 7, "name": "Section", "storage": "double", "spec": "crossSection"},
                 {"id": 8, "name": "Load", "storage": "double", "spec": "electricalPower"},
                 {"id": 9, "name": "Lamp", "storage": "double", "spec": "wattage"},
                 {"id": 10, "name": "Turn", "storage": "double", "spec": "rotation"}])";

// The leading comma joins this text to the head. The concrete gives its modulus as one number and
// the spruce as three, one for each direction; material 31 names no asset, for the case of an
// absent link.
const std::string kAssets = R"(,
  "structuralAssets": [
    {"id": 20, "name": "Concrete C30/37", "class": "concrete", "behavior": "isotropic", "youngModulus": 33e9,
     "poissonRatio": 0.2, "thermalExpansionCoefficient": 1e-5, "description": "Normal weight",
     "lightWeight": false},
    {"id": 21, "name": "Spruce", "class": "wood", "behavior": "orthotropic", "youngModulus": [11e9, 0.37e9, 0.37e9],
     "tensionParallel": 14e6, "construction": 1, "species": "Spruce"}],
  "thermalAssets": [{"id": 22, "name": "Concrete", "type": "solid", "thermalConductivity": 1.6, "transmitsLight": false}],
  "materials": [{"id": 30, "name": "Concrete", "structuralAsset": 20, "thermalAsset": 22}, {"id": 31, "name": "Plain"}])";

// The head has no braces of its own, so they are added here. A body must be empty or begin with a
// comma, and a text the reader refuses leaves here as a VkError, which the refusal test catches.
VkHvDatabasePtr read(const std::string& body) {
  return hvtest::readText("{" + kHead + body + "}");
}

// Structural and thermal assets are both property set elements; the caller picks the helper that
// fits the kind. Callers use the result unchecked, so the handle must be that of an asset in the
// text.
VkSmartPtr<VkHvPropertySetElement> asset(const VkHvDatabase& db, VkHvHandle handle) {
  return VkHvPropertySetElement::cast(db.getObjectId(handle, true).openObject().get());
}

TEST(HvMaterialAssets, ValuesAreInInternalUnitsAndAbsentOnesAreReportedAbsent) {
  const VkHvDatabasePtr db = read(kAssets);
  const auto material = db->getObjectId(30, true).openAs<VkHvMaterialElem>();
  EXPECT_EQ(material->getStructuralAssetId().getHandle(), 20);
  EXPECT_EQ(material->getThermalAssetId().getHandle(), 22);
  // A material without an asset answers with a null id, which a caller must test before opening
  // it.
  EXPECT_TRUE(db->getObjectId(31, true).openAs<VkHvMaterialElem>()->getStructuralAssetId().isNull());

  const auto concrete = asset(*db, 20);
  const VkHvStructuralAssetHelper structural(*concrete);
  int value = -1;
  EXPECT_EQ(structural.getStructuralAssetClass(value), eOk);
  EXPECT_EQ(value, VkHv::StructuralAssetClass::kConcrete);
  EXPECT_EQ(structural.getBehavior(value), eOk);
  EXPECT_EQ(value, VkHv::StructuralBehavior::kIsotropic);
  VkGeVector3d young;
  ASSERT_EQ(structural.getYoungModulus(young), eOk);
  // An isotropic value holds in every direction, in internal stress units.
  EXPECT_DOUBLE_EQ(young.z, VkHvUnitUtils::convertToInternalUnits(33e9, U::kPascals));
  VkGeVector3d ratio;
  ASSERT_EQ(structural.getPoissonModulus(ratio), eOk);
  // A ratio has no unit, so the 0.2 of the text comes back unconverted, here too in a direction
  // other than the first.
  EXPECT_DOUBLE_EQ(ratio.y, 0.2);
  double strength = 7.0;
  // An absent value is told by the code, and the variable is set to zero, so the 7.0 is lost. Only
  // the code tells an absent strength from one of zero.
  EXPECT_EQ(structural.getMinimumTensileStrength(strength), eKeyNotFound);
  EXPECT_EQ(strength, 0.0);
  VkGeVector3d shear;
  EXPECT_EQ(structural.getShearModulus(shear), eKeyNotFound);
  VkString text;
  // The name and description of an asset are ordinary parameters of its element. Keywords, which
  // the text does not give, are reported missing rather than as an empty text.
  EXPECT_EQ(concrete->getParam(P::kPropertySetName, text), eOk);
  EXPECT_EQ(text, VkString(L"Concrete C30/37"));
  EXPECT_EQ(concrete->getParam(P::kPropertySetDescription, text), eOk);
  EXPECT_EQ(text, VkString(L"Normal weight"));
  EXPECT_EQ(concrete->getParam(P::kPropertySetKeywords, text), eKeyNotFound);

  const VkHvStructuralAssetHelper wood(*asset(*db, 21));
  ASSERT_EQ(wood.getYoungModulus(young), eOk);
  // The second of the three numbers is expected in y. Had the first been spread over the
  // directions, this would be the converted 11e9.
  EXPECT_DOUBLE_EQ(young.y, VkHvUnitUtils::convertToInternalUnits(0.37e9, U::kPascals));
  EXPECT_EQ(wood.getSpecies(text), eOk);
  double tension = 0.0;
  // Strengths are converted from pascals too when they are read as plain parameters, without a
  // helper.
  EXPECT_EQ(asset(*db, 21)->getParam(P::kTensionParallel, tension), eOk);
  EXPECT_DOUBLE_EQ(tension, VkHvUnitUtils::convertToInternalUnits(14e6, U::kPascals));
  // The construction is a plain integer and is stored as written; the reader takes 0 to 4, as the
  // refusals below show.
  EXPECT_EQ(asset(*db, 21)->getParam(P::kWoodConstruction, value), eOk);
  EXPECT_EQ(value, 1);

  const auto thermalAsset = asset(*db, 22);
  const VkHvThermalAssetHelper thermal(*thermalAsset);
  EXPECT_EQ(thermal.getThermalMaterialType(value), eOk);
  EXPECT_EQ(value, VkHv::ThermalMaterialType::kSolid);
  // Starting from true makes sure that the false comes from the asset and not from the variable.
  bool transmits = true;
  EXPECT_EQ(thermal.getIsTransmitsLight(transmits), eOk);
  EXPECT_FALSE(transmits);
  double conductivity = 0.0;
  // The text gives a single conductivity, and it is found under the Z parameter as well, with its
  // number unchanged.
  EXPECT_EQ(thermalAsset->getParam(P::kThermalConductivityZ, conductivity), eOk);
  EXPECT_DOUBLE_EQ(conductivity, 1.6);
  // No behavior is written for this asset, and none is assumed for it.
  EXPECT_EQ(thermal.getBehavior(value), eKeyNotFound);
}

TEST(HvSchedules, ListTheirElementsAndFieldsInOrder) {
  const VkHvDatabasePtr db = read(R"(,
    "elements": [{"id": 40, "class": "wall", "level": 1, "parameters": {"Acoustic Rating": "Rw 52"}},
                 {"id": 41, "class": "wall", "level": 1}],
    "views": [{"id": 50, "name": "Wall Schedule PSET", "kind": "schedule", "elements": [41, 40],
               "fields": [{"parameter": "FIRE_RATING"},
                          {"parameter": "Acoustic Rating", "heading": "Sound", "source": "type", "hidden": true},
                          {"heading": "Size", "source": "combined",
                           "parts": [{"parameter": "FAMILY_WIDTH_PARAM", "prefix": "W ", "suffix": " mm", "separator": ";"},
                                     {"parameter": "Acoustic Rating"}]}]},
              {"id": 51, "name": "Empty", "kind": "schedule", "template": true}])");
  const auto schedule = db->getObjectId(50, true).openAs<VkHvDBViewSchedule>();
  ASSERT_TRUE(schedule);
  EXPECT_EQ(schedule->getViewType(), VkHv::ViewType::kSchedule);
  ASSERT_EQ(schedule->getFilteredElementIds().length(), 2u);
  // The order is that of the schedule's own list: 41 comes first although wall 40 has the lower id
  // and stands earlier among the elements.
  EXPECT_EQ(schedule->getFilteredElementIds()[0].getHandle(), 41);
  const auto& fields = schedule->getSchema()->getFields();
  ASSERT_EQ(fields.length(), 3u);
  // The first field gives only its parameter. The heading then falls back to the parameter's
  // display name, the source to the instance, and the column is shown.
  EXPECT_EQ(fields[0].getColumnHeading(), VkString(L"Fire Rating"));
  EXPECT_EQ(fields[0].getParamElemId().getHandle(), P::kFireRating);
  EXPECT_EQ(fields[0].getSourceType(), VkHv::ScheduleFieldSourceType::kInstance);
  EXPECT_FALSE(fields[0].getIsHidden());
  EXPECT_EQ(fields[1].getColumnHeading(), VkString(L"Sound"));
  // A user parameter is named in the text by its caption and resolves to the id it was defined
  // with, 5; a built-in one is named by its key and resolves to its built-in number.
  EXPECT_EQ(fields[1].getParamElemId().getHandle(), 5);
  EXPECT_EQ(fields[1].getSourceType(), VkHv::ScheduleFieldSourceType::kElementType);
  EXPECT_TRUE(fields[1].getIsHidden());
  // A combined field names no parameter of its own; its parameters are in its parts, each with its
  // own prefix, suffix and separator.
  EXPECT_EQ(fields[2].getSourceType(), VkHv::ScheduleFieldSourceType::kCombinedParameter);
  const auto& parts = fields[2].getCombineParameters();
  ASSERT_EQ(parts.length(), 2u);
  EXPECT_EQ(parts[0]->getParamId().getHandle(), P::kFamilyWidth);
  EXPECT_EQ(parts[0]->getPrefix(), VkString(L"W "));
  EXPECT_EQ(parts[0]->getSuffix(), VkString(L" mm"));
  EXPECT_EQ(parts[0]->getSeparator(), VkString(L";"));
  // Texts left out of a part are empty, not a default separator.
  EXPECT_TRUE(parts[1]->getSeparator().isEmpty());

  const auto empty = db->getObjectId(51, true).openAs<VkHvDBViewSchedule>();
  EXPECT_TRUE(empty->getIsTemplate());
  // A schedule without fields has no schema at all, so callers must test for null before they ask
  // it for its fields.
  EXPECT_TRUE(empty->getSchema().isNull());
  EXPECT_TRUE(empty->getFilteredElementIds().isEmpty());
}

TEST(HvParameterSpecs, FurtherSpecTypesConvertAsTheirMeasure) {
  const VkHvDatabasePtr db = read(R"(, "elements": [{"id": 40, "class": "wall", "level": 1,
        "parameters": {"Bar": 16, "Section": 500000, "Load": 100, "Lamp": 60, "Turn": 90}}])");
  const auto wall = db->getObjectId(40, true).openAs<VkHvElement>();
  // Takes the id the parameter has in the head. A failed read is recorded here and the test goes
  // on, so the other specs are still checked.
  const auto value = [&](VkHvHandle parameter) {
    double v = 0.0;
    EXPECT_EQ(wall->getParam(db->getObjectId(parameter, true), v), eOk);
    return v;
  };
  // Millimetres of the file to feet, square millimetres to square feet.
  EXPECT_NEAR(value(6), 0.016 / hvtest::kFoot, 1e-12);
  // The length unit counts twice for an area: 500000 times 0.001 times 0.001 is 0.5 square metres,
  // which is then divided by the square of a foot in metres.
  EXPECT_NEAR(value(7), 0.5 / (hvtest::kFoot * hvtest::kFoot), 1e-9);
  // Watts of every kind of power to the internal power unit.
  EXPECT_DOUBLE_EQ(value(8), VkHvUnitUtils::convertToInternalUnits(100, U::kWatts));
  // The length unit of the head has no part in a power: the 60 is taken as watts.
  EXPECT_DOUBLE_EQ(value(9), VkHvUnitUtils::convertToInternalUnits(60, U::kWatts));
  // Angles are written in degrees and kept in radians: 90 becomes half of pi, which is the arc
  // cosine of zero.
  EXPECT_NEAR(value(10), std::acos(0.0), 1e-12);
}

// The body is passed to read() and so starts with a comma. The message is the part of the refusal
// that begins at the path, without the document name in front.
struct Refusal {
  const char* what;
  std::string body;
  std::string message;
};

// Paths count list items from zero. Two of the cases name an id that exists but is of the wrong
// kind, asset 22 and level 1 of the head, and their messages tell both the kind found and the kind
// expected.
const Refusal kRefusals[] = {
    {"a thermal asset named as structural",
     R"(, "thermalAssets": [{"id": 22, "type": "gas"}], "materials": [{"id": 30, "name": "M", "structuralAsset": 22}])",
     "materials[0].structuralAsset: id 22 is of kind thermal asset, expected structural asset"},
    {"an asset class the file does not know", R"(, "structuralAssets": [{"id": 20, "class": "stone"}])",
     "structuralAssets[0].class: unknown value \"stone\""},
    {"a structural asset without class", R"(, "structuralAssets": [{"id": 20}])",
     "structuralAssets[0].class: missing"},
    {"a directional value of two numbers",
     R"(, "structuralAssets": [{"id": 20, "class": "metal", "youngModulus": [1, 2]}])",
     "structuralAssets[0].youngModulus: expected a number or [x, y, z]"},
    {"a wood construction out of range",
     R"(, "structuralAssets": [{"id": 20, "class": "wood", "construction": 7}])",
     "structuralAssets[0].construction: must be from 0 to 4"},
    {"a schedule field of a parameter the file does not have",
     R"(, "views": [{"id": 50, "kind": "schedule", "fields": [{"parameter": "Colour"}]}])",
     "views[0].fields[0].parameter: no parameter is named \"Colour\""},
    {"a combined field without parts",
     R"(, "views": [{"id": 50, "kind": "schedule", "fields": [{"heading": "H", "source": "combined", "parts": []}]}])",
     "views[0].fields[0].parts: a combined field needs at least one part"},
    {"a field source the file does not know",
     R"(, "views": [{"id": 50, "kind": "schedule", "fields": [{"parameter": "FIRE_RATING", "source": "room"}]}])",
     "views[0].fields[0].source: unknown field source \"room\""},
    {"a schedule listing a level", R"(, "views": [{"id": 50, "kind": "schedule", "elements": [1]}])",
     "views[0].elements[0]: id 1 is of kind level, expected element or type"},
};

TEST(HvPropertyDataRefusals, NameThePathOfTheBadValue) {
  for (const Refusal& r : kRefusals) {
    try {
      read(r.body);
      // Reached only when the read did not throw. It does not end the loop, so the cases after it
      // still run.
      ADD_FAILURE() << r.what << ": accepted";
    } catch (const VkError& e) {
      // The message is searched for instead of compared whole, because the description begins with
      // the name of the document.
      EXPECT_NE(e.description().toUtf8().find(r.message), std::string::npos)
          << r.what << ": " << e.description().toUtf8();
    }
  }
}

}  // namespace

namespace {

// Three units meet here: the width is written as 0.9 metres, kept as about 2.953 feet, and shown
// as 900 because the project displays millimetres. The text is the bare number, without a unit
// sign.
TEST(HvParameterText, RealsReadInTheUnitTheProjectShowsThemIn) {
  const VkHvDatabasePtr db = hvtest::readText(R"({"version": 1, "units": {"length": "m"},
    "project": {"displayUnits": {"length": "millimeters"}},
    "parameters": [{"id": 5, "name": "Ratio", "storage": "double", "spec": "number"}],
    "levels": [{"id": 1, "name": "L0", "elevation": 0}],
    "elements": [{"id": 40, "class": "wall", "level": 1, "parameters": {"FAMILY_WIDTH_PARAM": 0.9, "Ratio": 0.25}}]})");
  const auto wall = db->getObjectId(40, true).openAs<VkHvElement>();
  VkString text;
  EXPECT_EQ(wall->getParamValueAsString(db->getObjectId(VkHv::BuiltInParameter::kFamilyWidth, false), text),
            eOk);
  EXPECT_EQ(text, VkString(L"900"));
  // A plain number is not a length, so the display unit leaves the ratio at 0.25.
  EXPECT_EQ(wall->getParamValueAsString(db->getObjectId(5, true), text), eOk);
  EXPECT_EQ(text, VkString(L"0.25"));
}

}  // namespace
