/*
 * Builds small IFC models for the tests and reads back what a write left behind. Instances go
 * through add, which returns the id that later instances refer to, so buildBuilding works from the
 * bottom up: each referenced instance is appended before the one naming it. recordOf cuts its
 * answer out of stepText, which writes the whole model again on each call. Failed expectations are
 * recorded without stopping, so a helper still returns and its caller goes on.
 */
#include "platform/dai/dai_test_support.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "dai/vk_dai_guid.h"
#include "kernel/vk_rx_object_impl.h"

namespace VkDAI::test {

VkIfcFilePtr newFile(SchemaId schema) {
  // The services object lasts only for this call, while the returned file lives on in the caller.
  VkStaticRxObject<VkIfcHostAppServices> services;
  return services.createDatabase(schema);
}

VkDAIObjectId add(Model& model, const char* entity, const std::vector<Attr>& attributes) {
  VkSmartPtr<VkIfcInstance> instance = model.createEntityInstance(entity);
  EXPECT_TRUE(instance) << entity << " in " << model.underlyingSchemaName().str();
  // EXPECT, not ASSERT, because a function that returns a value cannot use ASSERT. An unknown
  // entity therefore fails the test and yields a null id.
  if (!instance) return {};
  for (const auto& [name, value] : attributes) {
    // A refused attribute fails the test, but the instance is still appended without it, so ids
    // handed to later instances stay usable.
    EXPECT_EQ(instance->putAttr(name, value), eOk) << entity << "." << name;
  }
  return model.appendEntityInstance(instance);
}

std::string stepText(VkIfcFile& file) {
  auto stream = VkMemoryStreamBuf::createObject();
  // The local pointer holds the stream through the write, so its bytes can still be read
  // afterwards.
  EXPECT_EQ(file.writeFile(VkStreamBufPtr(stream.get())), eOk);
  return stream->data();
}

std::string recordOf(VkIfcFile& file, const VkDAIObjectId& id) {
  const std::string text = stepText(file);
  // The line break and the equals sign pin the match to a record's start: for handle 12 the key
  // "\n#12=" matches neither "#112=" nor "#123=", nor a reference to #12 inside another record.
  const std::string key = "\n#" + std::to_string(id.getHandle()) + "=";
  const std::size_t start = text.find(key);
  if (start == std::string::npos) return {};
  // A semicolon alone may occur inside a quoted text, so the end is sought as a semicolon followed
  // by a line break.
  const std::size_t end = text.find(";\n", start + key.size());
  return text.substr(start + key.size(), end - start - key.size());
}

namespace {

// New on each call, so two buildings differ in their GlobalIds and their STEP texts cannot be
// compared whole.
VkRxValue guid() {
  return CompressedGUID::generate();
}
VkRxValue text(const char* s) {
  return VkAnsiString(s);
}
// Wraps even a single id in an array, as aggregate attributes such as Items or RelatedObjects
// need.
VkRxValue ids(std::initializer_list<VkDAIObjectId> list) {
  return VkArray<VkDAIObjectId>(list);
}

// Attributes one schema has and another lacks are written only where they exist.
void putWhereKnown(Model& model, const VkDAIObjectId& id, const char* name, const VkRxValue& value) {
  VkSmartPtr<VkIfcInstance> instance = id.openObject();
  const VkResult r = instance->putAttr(name, value);
  // Only a missing attribute is tolerated; a value refused for another reason still fails the
  // test.
  EXPECT_TRUE(r == eOk || r == eKeyNotFound) << name << " in " << model.underlyingSchemaName().str();
}

}  // namespace

BuildingModel buildBuilding(VkIfcFile& file) {
  Model& m = *file.getModel();
  const bool ifc2x3 = m.underlyingSchema()->schemaId() == kIfc2x3;
  BuildingModel b;
  const VkDAIObjectId person =
      add(m, "IfcPerson", {{"FamilyName", text("O'Brien")}, {"GivenName", text("Ann")}});
  // Names enter the model by three routes on purpose of coverage: wide literals as here, plain
  // bytes through text, and VkString::fromUtf8 in spatial.
  const VkDAIObjectId organization =
      add(m, "IfcOrganization", {{"Name", VkString(L"B\u00fcro \\ Tokyo \u6771")}});
  const VkDAIObjectId user =
      add(m, "IfcPersonAndOrganization", {{"ThePerson", person}, {"TheOrganization", organization}});
  const VkDAIObjectId application = add(m, "IfcApplication",
                                        {{"ApplicationDeveloper", organization},
                                         {"Version", text("0.1")},
                                         {"ApplicationFullName", text("WQ IfcExport tests")},
                                         {"ApplicationIdentifier", text("WQTEST")}});
  // CreationDate is a constant rather than the clock, so this record does not change from run to
  // run.
  const VkDAIObjectId history = add(m, "IfcOwnerHistory",
                                    {{"OwningUser", user},
                                     {"OwningApplication", application},
                                     {"ChangeAction", text("ADDED")},
                                     {"CreationDate", 1704067200}});
  std::vector<VkDAIObjectId> units;
  for (const auto& [type, name] :
       std::vector<std::pair<const char*, const char*>>{{"LENGTHUNIT", "METRE"},
                                                        {"AREAUNIT", "SQUARE_METRE"},
                                                        {"VOLUMEUNIT", "CUBIC_METRE"},
                                                        {"PLANEANGLEUNIT", "RADIAN"}}) {
    units.push_back(add(m, "IfcSIUnit", {{"UnitType", text(type)}, {"Name", text(name)}}));
  }
  const VkDAIObjectId unitAssignment =
      add(m, "IfcUnitAssignment", {{"Units", VkArray<VkDAIObjectId>(units)}});
  const VkDAIObjectId origin = add(m, "IfcCartesianPoint", {{"Coordinates", VkArray<double>{0., 0., 0.}}});
  const VkDAIObjectId zAxis = add(m, "IfcDirection", {{"DirectionRatios", VkArray<double>{0., 0., 1.}}});
  const VkDAIObjectId xAxis = add(m, "IfcDirection", {{"DirectionRatios", VkArray<double>{1., 0., 0.}}});
  // Used both as the context's coordinate system and as the position of the extruded solid;
  // changing it affects both.
  const VkDAIObjectId world =
      add(m, "IfcAxis2Placement3D", {{"Location", origin}, {"Axis", zAxis}, {"RefDirection", xAxis}});
  const VkDAIObjectId north = add(m, "IfcDirection", {{"DirectionRatios", VkArray<double>{0., 1.}}});
  const VkDAIObjectId context = add(m, "IfcGeometricRepresentationContext",
                                    {{"ContextIdentifier", text("Model")},
                                     {"ContextType", text("Model")},
                                     {"CoordinateSpaceDimension", 3},
                                     {"Precision", 1e-5},
                                     {"WorldCoordinateSystem", world},
                                     {"TrueNorth", north}});
  // Sets neither dimension nor precision: in IFC a subcontext derives them from its ParentContext.
  // The wall's shape refers to this one, the project to the parent.
  const VkDAIObjectId body = add(m, "IfcGeometricRepresentationSubContext",
                                 {{"ContextIdentifier", text("Body")},
                                  {"ContextType", text("Model")},
                                  {"ParentContext", context},
                                  {"TargetView", text("MODEL_VIEW")}});
  b.project = add(m, "IfcProject",
                  {{"GlobalId", guid()},
                   {"OwnerHistory", history},
                   {"Name", text("Project 'Nord' \\ K\xC3\xB6ln")},
                   {"RepresentationContexts", ids({context})},
                   {"UnitsInContext", unitAssignment}});
  // Makes its own point and axes on each call, so one placement can be altered without moving
  // another. With no Axis or RefDirection given, the parent's directions apply.
  const auto placement = [&](const VkDAIObjectId& parent, VkArray<double> at) {
    const VkDAIObjectId point = add(m, "IfcCartesianPoint", {{"Coordinates", at}});
    const VkDAIObjectId axes = add(m, "IfcAxis2Placement3D", {{"Location", point}});
    return add(m, "IfcLocalPlacement", {{"PlacementRelTo", parent}, {"RelativePlacement", axes}});
  };
  const auto spatial = [&](const char* entity, const char* name, const VkDAIObjectId& place) {
    const VkDAIObjectId id = add(m, entity,
                                 {{"GlobalId", guid()},
                                  {"OwnerHistory", history},
                                  {"Name", VkString::fromUtf8(name)},
                                  {"ObjectPlacement", place},
                                  {"CompositionType", text("ELEMENT")}});
    return id;
  };
  // A null parent makes this the root of the placement chain; building, storey and wall are each
  // placed relative to the one before.
  const VkDAIObjectId sitePlacement = placement(VkDAIObjectId(), {0., 0., 0.});
  b.site = spatial("IfcSite", "Site", sitePlacement);
  const VkDAIObjectId buildingPlacement = placement(sitePlacement, {0., 0., 0.});
  b.building = spatial("IfcBuilding", "Geb\xC3\xA4ude \xE6\x97\xA5", buildingPlacement);
  b.storeyPlacement = placement(buildingPlacement, {0., 0., 0.});
  b.storey = spatial("IfcBuildingStorey", "Erdgeschoss", b.storeyPlacement);
  putWhereKnown(m, b.storey, "Elevation", 0.);
  const auto aggregate = [&](const VkDAIObjectId& whole, const VkDAIObjectId& part) {
    add(m, "IfcRelAggregates",
        {{"GlobalId", guid()},
         {"OwnerHistory", history},
         {"RelatingObject", whole},
         {"RelatedObjects", ids({part})}});
  };
  aggregate(b.project, b.site);
  aggregate(b.site, b.building);
  aggregate(b.building, b.storey);

  // The placements above are all at zero, so the wall's origin is (1, 2, 0) in world coordinates
  // too.
  b.wallPlacement = placement(b.storeyPlacement, {1., 2., 0.});
  // A rectangle profile is centred on its position. Half of 5 by 0.2 is (2.5, 0.1), which puts a
  // corner at the wall's origin; extruded by 3, the body spans x 1 to 6, y 2 to 2.2 and z 0 to 3
  // in the world.
  const VkDAIObjectId profileOrigin =
      add(m, "IfcCartesianPoint", {{"Coordinates", VkArray<double>{2.5, 0.1}}});
  const VkDAIObjectId profilePlacement = add(m, "IfcAxis2Placement2D", {{"Location", profileOrigin}});
  const VkDAIObjectId profile = add(m, "IfcRectangleProfileDef",
                                    {{"ProfileType", text("AREA")},
                                     {"ProfileName", text("Wall profile")},
                                     {"Position", profilePlacement},
                                     {"XDim", 5.},
                                     {"YDim", 0.2}});
  const VkDAIObjectId solid =
      add(m, "IfcExtrudedAreaSolid",
          {{"SweptArea", profile}, {"Position", world}, {"ExtrudedDirection", zAxis}, {"Depth", 3.}});
  const VkDAIObjectId shape = add(m, "IfcShapeRepresentation",
                                  {{"ContextOfItems", body},
                                   {"RepresentationIdentifier", text("Body")},
                                   {"RepresentationType", text("SweptSolid")},
                                   {"Items", ids({solid})}});
  const VkDAIObjectId definition = add(m, "IfcProductDefinitionShape", {{"Representations", ids({shape})}});
  b.wall = add(m, ifc2x3 ? "IfcWallStandardCase" : "IfcWall",
               {{"GlobalId", guid()},
                {"OwnerHistory", history},
                {"Name", VkString(L"Wand 'A' \\ \u00e4 \u65e5")},
                {"ObjectPlacement", b.wallPlacement},
                {"Representation", definition},
                {"Tag", text("W-001")}});
  // The IFC2x3 wall has no PredefinedType, so there the write is skipped.
  putWhereKnown(m, b.wall, "PredefinedType", text("SOLIDWALL"));
  // Spatial parts are joined by aggregation, but a product such as the wall belongs to its storey
  // by containment.
  add(m, "IfcRelContainedInSpatialStructure",
      {{"GlobalId", guid()},
       {"OwnerHistory", history},
       {"RelatedElements", ids({b.wall})},
       {"RelatingStructure", b.storey}});
  // NominalValue can hold many types, so each value carries its type's name; a bare 0.5 would not
  // say which measure it is.
  const VkDAIObjectId external =
      add(m, "IfcPropertySingleValue",
          {{"Name", text("IsExternal")}, {"NominalValue", TypedValue("IfcBoolean", true)}});
  const VkDAIObjectId rating =
      add(m, "IfcPropertySingleValue",
          {{"Name", text("FireRating")}, {"NominalValue", TypedValue("IfcLabel", text("REI 60"))}});
  const VkDAIObjectId ratio =
      add(m, "IfcPropertySingleValue",
          {{"Name", text("Ratio")}, {"NominalValue", TypedValue("IfcNormalisedRatioMeasure", 0.5)}});
  b.propertySet = add(m, "IfcPropertySet",
                      {{"GlobalId", guid()},
                       {"OwnerHistory", history},
                       {"Name", text("Pset_WallCommon")},
                       {"HasProperties", ids({external, rating, ratio})}});
  // Neither the wall nor the property set refers to the other; this relation alone links them.
  add(m, "IfcRelDefinesByProperties",
      {{"GlobalId", guid()},
       {"OwnerHistory", history},
       {"RelatedObjects", ids({b.wall})},
       {"RelatingPropertyDefinition", b.propertySet}});
  return b;
}

std::string readFileText(const std::string& path) {
  // Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
  // string, just like an empty file.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string tempFolder(const std::string& name) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("vk_dai_" + name + "_" + std::to_string(::getpid()));
  // The process id keeps test programs running side by side apart. Within one process the same
  // name means the same folder, so a second call deletes what the first one held.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir.string();
}

std::vector<std::string> folderContents(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder))
    names.push_back(e.path().filename().string());
  // Directory iteration has no specified order, so sorting is what lets tests compare the lists.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace VkDAI::test
