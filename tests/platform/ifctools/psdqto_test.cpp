// The definition store: definition files become instances read by attribute
// name; files that are not safe or not definitions are skipped with a message
// and leave the store usable; applicability follows the entity, its
// supertypes, the predefined type and type-driven templates.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "dai/vk_dai_instance.h"
#include "ifctools/vk_ifc_psdqto.h"
#include "platform/dai/dai_test_support.h"

namespace {

namespace fs = std::filesystem;
using VkDAI::test::add;

// Gives each test a new store and a folder of its own. Files written there, or taken from the
// source tree, are imported into m_store, and applicable() turns the store's answers into names
// that can be compared as lists.
class DefinitionStore : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time out of each other's folders;
    // tests within one process run in turn and reuse the name after TearDown has removed the
    // folder.
    m_folder = fs::temp_directory_path() / ("wq-psdqto-" + std::to_string(::getpid()));
    fs::create_directories(m_folder);
  }
  void TearDown() override { fs::remove_all(m_folder); }

  std::string write(const std::string& name, const std::string& text) const {
    const fs::path path = m_folder / name;
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // file is complete before its path is imported. Binary mode keeps line breaks as given, on
    // which the expected line numbers depend.
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
  }

  static std::string committed(const char* relative) {
    return std::string(VK_SOURCE_DIR) + "/data/psdqto/" + relative;
  }

  // The names of the definitions that apply to the instance.
  std::vector<std::string> applicable(const VkDAIObjectId& instance, bool quantities = false) const {
    return applicable(m_store, instance, quantities);
  }
  // Takes the store as a parameter so that a test can put the same question to a second store and
  // compare the answers. The names keep the order in which the store lists the definitions, and
  // the tests rely on that order.
  static std::vector<std::string> applicable(const PSDQTO& store, const VkDAIObjectId& instance,
                                             bool quantities) {
    // Kept in a variable so that the instance stays open while the store reads it through a
    // reference.
    const VkSmartPtr<VkDAI::ApplicationInstance> opened = instance.openObject();
    VkArray<VkDAIObjectId> ids;
    if (quantities) {
      store.getApplicableQTO(*opened, ids);
    } else {
      store.getApplicablePSD(*opened, ids);
    }
    std::vector<std::string> names;
    for (const VkDAIObjectId& id : ids) {
      VkAnsiString name;
      VkSmartPtr<VkDAI::ApplicationInstance>(id.openObject())->getAttr("name").getValue(name);
      // Copied into a string, because the view points into name, which ends with this round of the
      // loop.
      names.emplace_back(name.view());
    }
    return names;
  }

  // A minimal definition of the classes, of the template given.
  static std::string definition(const std::string& name, const std::string& classes,
                                const std::string& templateType = "PSET_OCCURRENCEDRIVEN") {
    // The list of properties stays empty: these definitions serve the questions of applicability,
    // and an empty list must not keep a file from being imported. The quote just before each
    // closing parenthesis belongs to the XML and encloses the template type.
    return R"(<?xml version="1.0"?><PropertySetDef templatetype=")" + templateType + R"("><Name>)" + name +
           "</Name><ApplicableClasses>" + classes + "</ApplicableClasses><PropertyDefs/></PropertySetDef>";
  }

  fs::path m_folder;
  PSDQTO m_store;
};

TEST_F(DefinitionStore, ReadsPropertyDefinitionsAsInstances) {
  ASSERT_TRUE(m_store.importFromXML(committed("IFC4/psd/Pset_WallCommon.xml").c_str()));
  ASSERT_TRUE(m_store.importFromXML(committed("IFC4/psd/Pset_AirTerminalPHistory.xml").c_str()));
  const VkSmartPtr<VkIfcFile> file = VkDAI::test::newFile(VkDAI::kIfc4);
  const VkDAIObjectId wall = add(*file->getModel(), "IfcWall");
  const VkSmartPtr<VkDAI::ApplicationInstance> opened = wall.openObject();
  VkArray<VkDAIObjectId> ids;
  ASSERT_TRUE(m_store.getApplicablePSD(*opened, ids));
  // Two sets are in the store, yet a wall gets one: the set for air terminals must not be among
  // the answers.
  ASSERT_EQ(ids.length(), 1u);
  const VkSmartPtr<VkDAI::ApplicationInstance> set = ids[0].openObject();
  EXPECT_EQ(set->typeName().view(), "propertysetdef");
  VkAnsiString text;
  ASSERT_TRUE(set->getAttr("definition").getValue(text));
  // The first 28 characters are enough to tell that the definition's text was read, without
  // repeating the whole of it.
  EXPECT_EQ(text.view().substr(0, 28), "Properties common to the def");
  VkArray<VkDAIObjectId> properties;
  ASSERT_TRUE(set->getAttr("propertydefs").getValue(properties));
  ASSERT_GT(properties.length(), 8u);
  // Reference, an identifier of a single value; Status, an enumeration.
  const VkSmartPtr<VkDAI::ApplicationInstance> reference = properties[0].openObject();
  reference->getAttr("name").getValue(text);
  EXPECT_EQ(text.view(), "Reference");
  VkDAIObjectId type;
  ASSERT_TRUE(reference->getAttr("propertytype").getValue(type));
  const VkSmartPtr<VkDAI::ApplicationInstance> single = type.openObject();
  EXPECT_EQ(single->typeName().view(), "typepropertysinglevalue");
  VkDAIObjectId dataType;
  // Two steps with the same attribute name: the "datatype" of the property type refers to another
  // instance, and the "datatype" of that one is the name of the type as text.
  ASSERT_TRUE(single->getAttr("datatype").getValue(dataType));
  VkSmartPtr<VkDAI::ApplicationInstance>(dataType.openObject())->getAttr("datatype").getValue(text);
  EXPECT_EQ(text.view(), "IfcIdentifier");
  VkSmartPtr<VkDAI::ApplicationInstance>(properties[1].openObject())->getAttr("propertytype").getValue(type);
  EXPECT_EQ(VkSmartPtr<VkDAI::ApplicationInstance>(type.openObject())->typeName().view(),
            "typepropertyenumeratedvalue");

  // A table property names the data types of its defining and defined values.
  const VkDAIObjectId terminal = add(*file->getModel(), "IfcAirTerminal");
  // The lambda returns a smart pointer, so the instance stays open after the list of ids it was
  // found through is gone.
  const VkSmartPtr<VkDAI::ApplicationInstance> history = [&] {
    VkArray<VkDAIObjectId> found;
    m_store.getApplicablePSD(*VkSmartPtr<VkDAI::ApplicationInstance>(terminal.openObject()), found);
    return VkSmartPtr<VkDAI::ApplicationInstance>(found[0].openObject());
  }();
  history->getAttr("propertydefs").getValue(properties);
  // Without this flag a set in which no property was recognised as a table would pass, since the
  // checks in the loop would not run.
  bool foundTable = false;
  for (const VkDAIObjectId& property : properties) {
    VkSmartPtr<VkDAI::ApplicationInstance>(property.openObject())->getAttr("propertytype").getValue(type);
    const VkSmartPtr<VkDAI::ApplicationInstance> table = type.openObject();
    // Properties of other kinds have no defining value to read, so they are passed over.
    if (table->typeName().view() != "typepropertytablevalue") continue;
    foundTable = true;
    VkDAIObjectId defining;
    ASSERT_TRUE(table->getAttr("definingvalue").getValue(defining));
    VkSmartPtr<VkDAI::ApplicationInstance>(defining.openObject())->getAttr("datatype").getValue(dataType);
    VkSmartPtr<VkDAI::ApplicationInstance>(dataType.openObject())->getAttr("datatype").getValue(text);
    EXPECT_FALSE(text.isEmpty());
  }
  EXPECT_TRUE(foundTable);
}

TEST_F(DefinitionStore, QuantityDefinitionsAreHeldApartFromPropertyDefinitions) {
  ASSERT_TRUE(m_store.importFromXML(committed("IFC4X3/qto/Qto_WallBaseQuantities.xml").c_str()));
  ASSERT_TRUE(m_store.importFromXML(committed("IFC4X3/psd/Pset_WallCommon.xml").c_str()));
  const VkSmartPtr<VkIfcFile> file = VkDAI::test::newFile(VkDAI::kIfc4x3);
  const VkDAIObjectId wall = add(*file->getModel(), "IfcWall");
  // Both definitions are for the same wall; each query must return its own kind and leave out the
  // other, although one store holds both.
  EXPECT_EQ(applicable(wall), std::vector<std::string>{"Pset_WallCommon"});
  EXPECT_EQ(applicable(wall, true), std::vector<std::string>{"Qto_WallBaseQuantities"});
  VkArray<VkDAIObjectId> ids;
  m_store.getApplicableQTO(*VkSmartPtr<VkDAI::ApplicationInstance>(wall.openObject()), ids);
  VkArray<VkDAIObjectId> quantities;
  VkSmartPtr<VkDAI::ApplicationInstance>(ids[0].openObject())->getAttr("qtodefs").getValue(quantities);
  ASSERT_FALSE(quantities.isEmpty());
  VkAnsiString kind;
  VkSmartPtr<VkDAI::ApplicationInstance>(quantities[0].openObject())->getAttr("qtotype").getValue(kind);
  // The kind of a quantity is held as text in the definition itself, where a property refers to a
  // separate type instance.
  EXPECT_EQ(kind.view(), "Q_LENGTH");
}

TEST_F(DefinitionStore, UnsafeOrForeignFilesAreSkippedWithAMessageNamingThem) {
  struct Case {
    const char* name;
    std::string text;
    const char* reason;
  };
  // Each file fails at a different stage: the parser, the ban on document types, the root element,
  // and the name, where a single blank counts as no name. The entity is used inside the name, so
  // resolving it would put the content of another file into the store.
  const Case cases[] = {
      {"malformed.xml", "<PropertySetDef><Name>Pset_Broken</Name>", "not well-formed XML"},
      {"entity.xml",
       R"(<?xml version="1.0"?><!DOCTYPE PropertySetDef [<!ENTITY secret SYSTEM "file:///etc/passwd">]>)"
       R"(<PropertySetDef><Name>&secret;</Name><ApplicableClasses><ClassName>IfcWall</ClassName>)"
       R"(</ApplicableClasses></PropertySetDef>)",
       "declares a document type"},
      {"foreign.xml", "<Project><Name>x</Name></Project>", "not a property-set or quantity-set definition"},
      {"nameless.xml", "<PropertySetDef><Name> </Name></PropertySetDef>", "has no name"},
  };
  for (const Case& c : cases) {
    const std::string path = write(c.name, c.text);
    // Messages go to standard output. Capturing anew for each file keeps the message of one from
    // satisfying the check of the next.
    testing::internal::CaptureStdout();
    EXPECT_FALSE(m_store.importFromXML(path.c_str())) << c.name;
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_NE(printed.find(path), std::string::npos) << printed;
    EXPECT_NE(printed.find(c.reason), std::string::npos) << printed;
  }
  // Beyond the size limit the file is not even read.
  const std::string large = (m_folder / "large.xml").string();
  { std::ofstream(large) << definition("Pset_Large", "<ClassName>IfcWall</ClassName>"); }
  // Grows the file to one byte beyond the limit. The added bytes read as zeros, which are no XML
  // either, so the reason printed below, and not the refusal alone, shows that it was the size
  // that counted.
  fs::resize_file(large, PSDQTO::kMaxDefinitionFileSize + 1);
  testing::internal::CaptureStdout();
  EXPECT_FALSE(m_store.importFromXML(large.c_str()));
  EXPECT_NE(testing::internal::GetCapturedStdout().find("larger than"), std::string::npos);
  testing::internal::CaptureStdout();
  EXPECT_FALSE(m_store.importFromXML((m_folder / "missing.xml").string().c_str()));
  EXPECT_NE(testing::internal::GetCapturedStdout().find("cannot be read"), std::string::npos);

  // The store goes on with the files that are definitions.
  const std::string good = write("good.xml", definition("Pset_Good", "<ClassName>IfcWall</ClassName>"));
  EXPECT_TRUE(m_store.importFromXML(good.c_str()));
  // Skipped files are listed as well: the four of the table, the large one, the missing one and
  // the good one make seven.
  EXPECT_EQ(m_store.importedFiles().size(), 7u);
  const VkSmartPtr<VkIfcFile> file = VkDAI::test::newFile(VkDAI::kIfc4);
  // The set in the large file was meant for walls too, so its absence here shows that nothing of a
  // skipped file remained.
  EXPECT_EQ(applicable(add(*file->getModel(), "IfcWall")), std::vector<std::string>{"Pset_Good"});
}

// A list of files imports as the files one by one: the same definitions in
// the same order and the same messages, in order, for the files skipped,
// though the list is parsed on several threads and runs longer than the
// parsing may run ahead of the import. Each malformed file names its own
// line, and an empty one none, whatever was parsed before it.
TEST_F(DefinitionStore, AListOfFilesImportsAsTheFilesOneByOne) {
  std::vector<std::string> paths;
  // The names expected for each instance, gathered in file order while the files are written. A
  // slab takes the sets for building elements, which are those of even number; a wall takes these
  // and its own.
  std::vector<std::string> allWalls;
  std::vector<std::string> allSlabs;
  for (int i = 0; i < 150; ++i) {
    const std::string name = "Pset_" + std::to_string(i);
    const bool ofElements = i % 2 == 0;
    std::string text = definition(
        name, ofElements ? "<ClassName>IfcBuildingElement</ClassName>" : "<ClassName>IfcWall</ClassName>");
    if (i % 17 == 5) {
      text = std::string(static_cast<std::size_t>(i % 4), '\n') + "<PropertySetDef><Name>" + name + "</Name>";
    } else if (i % 17 == 6) {
      text.clear();
    } else {
      allWalls.push_back(name);
      if (ofElements) allSlabs.push_back(name);
    }
    paths.push_back(write(name + ".xml", text));
  }
  // Put between files 39 and 40, so that a file that cannot be read sits in the middle of the
  // list, right behind a malformed one.
  paths.insert(paths.begin() + 40, (m_folder / "missing.xml").string());
  // A quantity definition at the very end shows that the import reaches the last file and still
  // keeps the two kinds apart.
  paths.push_back(committed("IFC4/qto/Qto_WallBaseQuantities.xml"));

  // The reference: a second store that takes the same files by single calls, with its output
  // captured separately.
  PSDQTO oneByOne;
  testing::internal::CaptureStdout();
  for (const std::string& path : paths) oneByOne.importFromXML(path.c_str());
  const std::string printedOneByOne = testing::internal::GetCapturedStdout();
  testing::internal::CaptureStdout();
  m_store.importFromXML(paths);
  const std::string printed = testing::internal::GetCapturedStdout();
  // Comparing the whole output covers the number, the wording and the order of the messages at
  // once; the checks below then fix some of them, so that two equally wrong outputs do not pass.
  EXPECT_EQ(printed, printedOneByOne);
  for (const auto& [name, reason] : std::vector<std::pair<std::string, std::string>>{
           {"Pset_22.xml", "it is not well-formed XML (line 3)"},
           {"Pset_23.xml", "it is not well-formed XML."},
           {"Pset_39.xml", "it is not well-formed XML (line 4)"},
           {"missing.xml", "it cannot be read"},
       }) {
    // The full stop expected for file 23 follows directly on "XML", which rules out a line number
    // in between.
    EXPECT_NE(printed.find(name + " skipped: " + reason), std::string::npos) << name << "\n" << printed;
  }
  // Files that were skipped stay in the list, in the place they had in the call.
  EXPECT_EQ(m_store.importedFiles(), paths);

  const VkSmartPtr<VkIfcFile> file = VkDAI::test::newFile(VkDAI::kIfc4);
  VkDAI::Model& model = *file->getModel();
  const VkDAIObjectId wall = add(model, "IfcWall");
  const VkDAIObjectId slab = add(model, "IfcSlab");
  EXPECT_EQ(applicable(wall), allWalls);
  EXPECT_EQ(applicable(slab), allSlabs);
  EXPECT_EQ(applicable(wall, true), std::vector<std::string>{"Qto_WallBaseQuantities"});
  // Besides the expected lists, both stores must agree on every pairing of instance and kind,
  // including the slab's quantities, for which no list is given above.
  for (const VkDAIObjectId& instance : {wall, slab}) {
    for (const bool quantities : {false, true})
      EXPECT_EQ(applicable(instance, quantities), applicable(oneByOne, instance, quantities));
  }
}

TEST_F(DefinitionStore, ApplicabilityFollowsSupertypesPredefinedTypesAndTypeDrivenTemplates) {
  for (const auto& [name, classes, templateType] :
       std::vector<std::tuple<std::string, std::string, std::string>>{
           {"Pset_Element", "<ClassName>IfcBuildingElement</ClassName>", "PSET_OCCURRENCEDRIVEN"},
           {"Pset_Wall", "<ClassName>IfcWall</ClassName>", "PSET_TYPEDRIVENOVERRIDE"},
           {"Pset_Shear", "<ClassName>IfcWall/SHEAR</ClassName>", "PSET_OCCURRENCEDRIVEN"},
           {"Pset_Acoustic", "<ClassName>IfcWall/Acoustic</ClassName>", "PSET_OCCURRENCEDRIVEN"},
           {"Pset_Door", "<ClassName>IfcDoor</ClassName>", "PSET_OCCURRENCEDRIVEN"},
       }) {
    // Imported in the order of the table, which is also the order expected in the answers below.
    ASSERT_TRUE(m_store.importFromXML(write(name + ".xml", definition(name, classes, templateType)).c_str()));
  }
  const VkSmartPtr<VkIfcFile> file = VkDAI::test::newFile(VkDAI::kIfc4);
  VkDAI::Model& model = *file->getModel();
  using Names = std::vector<std::string>;
  // The wall takes Pset_Element through its supertype. The sets for SHEAR and Acoustic stay out
  // because the instance has no predefined type.
  EXPECT_EQ(applicable(add(model, "IfcWall")), (Names{"Pset_Element", "Pset_Wall"}));
  // IfcWallStandardCase is a subtype of IfcWall, so a class name with a predefined type is matched
  // through supertypes as well: "IfcWall/SHEAR" applies here.
  EXPECT_EQ(applicable(add(model, "IfcWallStandardCase", {{"PredefinedType", VkAnsiString("SHEAR")}})),
            (Names{"Pset_Element", "Pset_Wall", "Pset_Shear"}));
  // A user-defined predefined type is matched by the object type, in any case.
  EXPECT_EQ(applicable(add(
                model, "IfcWall",
                {{"PredefinedType", VkAnsiString("USERDEFINED")}, {"ObjectType", VkAnsiString("ACOUSTIC")}})),
            (Names{"Pset_Element", "Pset_Wall", "Pset_Acoustic"}));
  // A predefined type that no definition names adds nothing, and it does not take away the sets
  // meant for walls in general.
  EXPECT_EQ(applicable(add(model, "IfcWall", {{"PredefinedType", VkAnsiString("PARTITIONING")}})),
            (Names{"Pset_Element", "Pset_Wall"}));
  // The type object carries the sets of a type-driven template only.
  EXPECT_EQ(applicable(add(model, "IfcWallType", {{"PredefinedType", VkAnsiString("SHEAR")}})),
            Names{"Pset_Wall"});
  // Pset_Door is driven by occurrences and applies to the door on the next line, but not to its
  // type.
  EXPECT_EQ(applicable(add(model, "IfcDoorType")), Names{});
  EXPECT_EQ(applicable(add(model, "IfcDoor")), (Names{"Pset_Element", "Pset_Door"}));
  // A space is a spatial element and not a building element, so even the most general of the five
  // sets does not apply.
  EXPECT_EQ(applicable(add(model, "IfcSpace")), Names{});
}

// The answers kept for one predefined type are not handed to an instance of
// another, nor to one without a predefined type, nor to a user-defined one
// whose own names decide: instances of one entity asked in turn, twice round.
TEST_F(DefinitionStore, InstancesOfOneEntityTakeTheSetsOfTheirOwnPredefinedType) {
  for (const auto& [name, classes] : std::vector<std::pair<std::string, std::string>>{
           {"Pset_Wall", "<ClassName>IfcWall</ClassName>"},
           {"Pset_Shear", "<ClassName>IfcWall/SHEAR</ClassName>"},
           {"Pset_Acoustic", "<ClassName>IfcWall/ACOUSTIC</ClassName>"},
       }) {
    ASSERT_TRUE(m_store.importFromXML(write(name + ".xml", definition(name, classes)).c_str()));
  }
  const VkSmartPtr<VkIfcFile> file = VkDAI::test::newFile(VkDAI::kIfc4);
  VkDAI::Model& model = *file->getModel();
  using Names = std::vector<std::string>;
  // The object type is the one thing that differs between these walls; entity and predefined type
  // are the same, so an answer kept under those two alone would be wrong for some of them.
  const auto userDefined = [&](const char* objectType) {
    return add(model, "IfcWall",
               {{"PredefinedType", VkAnsiString("USERDEFINED")}, {"ObjectType", VkAnsiString(objectType)}});
  };
  // The order matters: the SHEAR wall is asked first and the plain wall right after it, so sets
  // kept for the entity as a whole would hand Pset_Shear on. "Shear" as an object type takes the
  // same set as the predefined type SHEAR, while "PLAIN" matches no definition.
  const std::vector<std::pair<VkDAIObjectId, Names>> cases{
      {add(model, "IfcWall", {{"PredefinedType", VkAnsiString("SHEAR")}}), Names{"Pset_Wall", "Pset_Shear"}},
      {add(model, "IfcWall"), Names{"Pset_Wall"}},
      {userDefined("acoustic"), Names{"Pset_Wall", "Pset_Acoustic"}},
      {userDefined("Shear"), Names{"Pset_Wall", "Pset_Shear"}},
      {add(model, "IfcWall", {{"PredefinedType", VkAnsiString("PARTITIONING")}}), Names{"Pset_Wall"}},
      {userDefined("PLAIN"), Names{"Pset_Wall"}},
  };
  // In the first round answers are worked out while others are already kept; in the second every
  // instance has been asked before and must get the same sets again.
  for (int round = 0; round < 2; ++round) {
    for (std::size_t i = 0; i < cases.size(); ++i)
      EXPECT_EQ(applicable(cases[i].first), cases[i].second) << "case " << i << ", round " << round;
  }
}

// The store keeps what each entity may take between questions: a file
// imported after an answer still counts in the next answers, for the entity
// asked before and for its predefined types, and only in its own kind of
// definitions.
TEST_F(DefinitionStore, DefinitionsImportedAfterAnAnswerCountInTheNextAnswers) {
  // An assertion that fails in here leaves the lambda alone; the test goes on and reports the
  // missing sets in its later checks.
  const auto import = [&](const std::string& name, const std::string& classes,
                          const std::string& templateType = "PSET_OCCURRENCEDRIVEN") {
    ASSERT_TRUE(m_store.importFromXML(write(name + ".xml", definition(name, classes, templateType)).c_str()));
  };
  const VkSmartPtr<VkIfcFile> file = VkDAI::test::newFile(VkDAI::kIfc4);
  VkDAI::Model& model = *file->getModel();
  // The same three instances are asked before and after further imports, so an answer that has
  // gone stale cannot hide behind a new instance.
  const VkDAIObjectId wall = add(model, "IfcWall");
  const VkDAIObjectId shearWall = add(model, "IfcWall", {{"PredefinedType", VkAnsiString("SHEAR")}});
  const VkDAIObjectId wallType = add(model, "IfcWallType");
  using Names = std::vector<std::string>;

  import("Pset_Wall", "<ClassName>IfcWall</ClassName>");
  EXPECT_EQ(applicable(wall), Names{"Pset_Wall"});
  EXPECT_EQ(applicable(shearWall), Names{"Pset_Wall"});
  // An empty answer counts as an answer too: the wall type gets nothing now and must still take up
  // Pset_Element later.
  EXPECT_EQ(applicable(wallType), Names{});

  import("Pset_Element", "<ClassName>IfcBuildingElement</ClassName>", "PSET_TYPEDRIVENOVERRIDE");
  import("Pset_Shear", "<ClassName>IfcWall/SHEAR</ClassName>");
  // The order is that of the imports, not that of the class hierarchy: the set of the supertype
  // was imported later and so comes second.
  EXPECT_EQ(applicable(wall), (Names{"Pset_Wall", "Pset_Element"}));
  EXPECT_EQ(applicable(shearWall), (Names{"Pset_Wall", "Pset_Element", "Pset_Shear"}));
  // The template is driven by types, so the set reaches the wall type, and the walls above take it
  // as well.
  EXPECT_EQ(applicable(wallType), Names{"Pset_Element"});
  // Asked while there are no quantity definitions, so that an empty answer for this kind already
  // exists when the next file is imported.
  EXPECT_EQ(applicable(wall, true), Names{});

  ASSERT_TRUE(m_store.importFromXML(committed("IFC4/qto/Qto_WallBaseQuantities.xml").c_str()));
  EXPECT_EQ(applicable(wall, true), Names{"Qto_WallBaseQuantities"});
  // The quantity file must leave the answers for properties as they were, with no set lost,
  // repeated or moved.
  EXPECT_EQ(applicable(shearWall), (Names{"Pset_Wall", "Pset_Element", "Pset_Shear"}));
}

}  // namespace
