// Classification references of exported elements: the parts of a code
// value, the field names of the options, the classifications made once and
// their references shared by every object of one code, the Uniformat
// classification, and the edition date in the form of the schema.

#include <gtest/gtest.h>

#include "kernel/vk_time_stamp.h"
#include "properties/classification_manager.h"
#include "properties/classification_references.h"
#include "src/properties/property_export.h"

namespace WQ_IFCEXPORT::testing {
namespace {

// Tests classification export from the text of a parameter to the written IFC records. Two tests
// call the value parser and the field name splitter directly. The others describe a few walls in
// JSON, export them with options set by classification(), and read the instances back. Most of
// those follow one path: from a relation to its reference, then to the classification it comes
// from and to the objects it relates. The helper here converts kernel strings to UTF-8 so that
// they compare with plain literals.
std::string text(const VkString& s) {
  return s.toUtf8();
}

TEST(ClassificationValues, SplitIntoClassificationCodeAndTitle) {
  PropertyExport run("", [](IfcProperties&) {});
  struct Case {
    const char* value;
    const char* source;
    const char* code;
    const char* name;
    int parts;
  };
  // The last column is the parser's return value. Empty brackets still count as a part, so
  // "[]B2010" gives 2 although the default source name is used, while the empty title of "B2010:"
  // does not count and gives 1. The title starts after the last colon: "A:B:C" becomes code "A:B"
  // and title "C".
  const Case cases[] = {
      {"[Uniformat]B2010:Exterior Walls", "Uniformat", "B2010", "Exterior Walls", 3},
      {"B2010", "Default Classification", "B2010", "", 1},
      {"[]B2010", "Default Classification", "B2010", "", 2},
      {"B2010:", "Default Classification", "B2010", "", 1},
      {"A:B:C", "Default Classification", "A:B", "C", 2},
      {"[Uniformat]", "Uniformat", "", "", 2},
      {"  [OmniClass] 23-17 11 00: Doors", "OmniClass", "23-17 11 00", "Doors", 3},
      {"", "", "", "", 0},
  };
  for (const Case& c : cases) {
    // Declared inside the loop so that no output carries over from the case before. For the empty
    // value all three must be empty, without even the default source name.
    VkString source, code, name;
    EXPECT_EQ(
        parseClassificationValue(VkString::fromUtf8(c.value), L"ClassificationCode", source, code, name),
        c.parts)
        << c.value;
    EXPECT_EQ(text(source), c.source) << c.value;
    EXPECT_EQ(text(code), c.code) << c.value;
    EXPECT_EQ(text(name), c.name) << c.value;
  }
}

TEST(ClassificationFieldNames, SplitAtTheirSeparatorsWithoutEmptyNames) {
  struct Case {
    const wchar_t* option;
    std::vector<std::string> names;
  };
  // Semicolon, comma, tab and newline separate names; a space does not, so "Assembly Code" stays
  // whole. Space after a separator is dropped, but space before one stays in the name: "Code
  // ,Title" gives "Code " and "Title".
  const Case cases[] = {
      {L"Assembly Code; OmniClass Number", {"Assembly Code", "OmniClass Number"}},
      {L"Code ,Title", {"Code ", "Title"}},
      {L"Code;", {"Code"}},
      {L"A\tB\nC,,D", {"A", "B", "C", "D"}},
      {L"", {}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> names;
    for (const VkString& name : splitClassificationFieldNames(c.option)) names.push_back(text(name));
    EXPECT_EQ(names, c.names) << text(c.option);
  }
}

// Both walls get B2010 from type 31, as a classification code and as the built-in assembly code.
// Only wall 40 has C1 and the cost group 330. The object counts of 2, 1 and 1 expected below rest
// on this, so a change to the parameters here changes them too.
const std::string kClassifiedWalls = R"json(,
  "parameters": [{"id": 1, "name": "ClassificationCode", "storage": "text"},
                 {"id": 2, "name": "ClassificationCode(3)", "storage": "text"},
                 {"id": 3, "name": "Cost Group", "storage": "text"}],
  "levels": [{"id": 20, "name": "L0", "elevation": 0}],
  "families": [{"id": 30, "name": "Basic Wall", "kind": "system", "category": "WALLS",
    "types": [{"id": 31, "name": "W", "parameters": {"ClassificationCode": "[Uniformat]B2010:Exterior Walls",
                                                     "UNIFORMAT_CODE": "B2010", "UNIFORMAT_DESCRIPTION": "Exterior Walls"}}]}],
  "elements": [
    {"id": 40, "class": "wall", "type": 31, "level": 20, "parameters": {"ClassificationCode(3)": "C1", "Cost Group": "330"},
     "geometry": [{"kind": "extrusion", "loops": [[[0, 0], [5, 0], [5, 0.2], [0, 0.2], [0, 0]]], "depth": 3}]},
    {"id": 41, "class": "wall", "type": 31, "level": 20,
     "geometry": [{"kind": "extrusion", "loops": [[[0, 1], [5, 1], [5, 1.2], [0, 1.2], [0, 1]]], "depth": 3}]}])json";

// Returns a function that fills in the options for one run. It captures the two pointers, not the
// text they point to, so the strings must outlive the run; the literals passed by the tests do.
// The tests use version 9 for the IFC4 form and 4 for the form before it.
std::function<void(IfcProperties&)> classification(int fileVersion, const wchar_t* name,
                                                   const wchar_t* fields) {
  return [=](IfcProperties& o) {
    o.m_FileVersion = fileVersion;
    o.m_ClName = name;
    o.m_ClFieldName = fields;
    o.m_ClSource = L"Publisher";
    o.m_ClEdition = L"2024";
    o.m_ClDocLocation = L"https://example.org/costs";
    VkTimeStamp date;
    // The month comes first: this is 31 May 2024, which the tests expect as "2024-05-31" or as
    // IFCCALENDARDATE(31,5,2024).
    date.setDate(5, 31, 2024);
    o.m_ClEditTime = date.packedValue();
  };
}

// The references of each object by item reference and classification name.
std::map<std::string, std::vector<std::string>> referencesOf(PropertyExport& run) {
  std::map<std::string, std::vector<std::string>> byObject;
  StructureRun& r = run.run();
  // The attribute that holds the code has another name in IFC2X3, so the schema decides which one
  // is read.
  const bool ifc4 = run.model().underlyingSchemaName().view() != "IFC2X3";
  for (const VkDAIObjectId& relation : r.instances("IfcRelAssociatesClassification")) {
    const VkDAIObjectId reference = r.ref(relation, "RelatingClassification");
    const std::string code = r.text(reference, ifc4 ? "Identification" : "ItemReference");
    const std::string source = r.text(r.ref(reference, "ReferencedSource"), "Name");
    // One relation can name several objects, so its reference is entered under each of them, as
    // source and code in one string such as "Costs 330". Objects with equal names would share an
    // entry.
    for (const VkDAIObjectId& object : r.refs(relation, "RelatedObjects"))
      byObject[r.text(object, "Name")].push_back(source + " " + code);
  }
  return byObject;
}

TEST(Classifications, EachCodeIsOneReferenceOfItsClassificationForAllItsObjects) {
  PropertyExport run(kClassifiedWalls, classification(9, L"Costs", L"Cost Group"));
  StructureRun& r = run.run();
  // Uniformat (from the code and from the assembly code), the default
  // classification and the options' one: each made once.
  std::vector<std::string> classifications;
  for (const VkDAIObjectId& id : r.instances("IfcClassification"))
    classifications.push_back(r.text(id, "Name"));
  // Sorted because the order of the instances does not matter here. Duplicates are kept, so a
  // classification made twice would fail the comparison.
  std::sort(classifications.begin(), classifications.end());
  EXPECT_EQ(classifications, (std::vector<std::string>{"Costs", "Default Classification", "Uniformat"}));
  // One relation per reference, relating every wall that carries its code.
  const VkArray<VkDAIObjectId> relations = r.instances("IfcRelAssociatesClassification");
  std::map<std::string, std::size_t> objects;
  for (const VkDAIObjectId& relation : relations)
    objects[r.text(relation, "Name")] = r.refs(relation, "RelatedObjects").size();
  // The key is the relation's name, title and code joined by a colon, so a code without a title
  // begins with the colon, as in ":C1". A missing relation reads as 0 and fails.
  EXPECT_EQ(objects["Exterior Walls:B2010"], 2u);
  EXPECT_EQ(objects[":C1"], 1u);
  EXPECT_EQ(objects[":330"], 1u);
  // The options' classification carries their settings and its references
  // their documentation location.
  for (const VkDAIObjectId& id : r.instances("IfcClassification")) {
    // A classification without an edition date leaves the date unset.
    if (r.text(id, "Name") == "Uniformat") {
      EXPECT_EQ(
          run.record(id),
          "IFCCLASSIFICATION('https://www.csiresources.org/standards/uniformat','1998',$,'Uniformat',$,$,$)");
    }
    if (r.text(id, "Name") != "Costs") continue;
    EXPECT_EQ(r.text(id, "Source"), "Publisher");
    EXPECT_EQ(r.text(id, "Edition"), "2024");
    // IFC4 has no calendar dates: the date is the text of an IfcDate.
    EXPECT_EQ(r.text(id, "EditionDate"), "2024-05-31");
  }
  for (const VkDAIObjectId& id : r.instances("IfcClassificationReference")) {
    if (r.text(id, "Identification") == "330") {
      EXPECT_EQ(r.text(id, "Location"), "https://example.org/costs");
    }
  }
}

TEST(Classifications, BeforeIfc4TheEditionDateIsACalendarDate) {
  PropertyExport run(kClassifiedWalls, classification(4, L"Costs", L"Cost Group"));
  StructureRun& r = run.run();
  for (const VkDAIObjectId& id : r.instances("IfcClassification")) {
    if (r.text(id, "Name") != "Costs") continue;
    // In this schema the date is an instance of its own, so it is followed as a reference instead
    // of being read as text.
    const VkDAIObjectId date = r.ref(id, "EditionDate");
    // Ends the test here on a null id, before its record is asked for.
    ASSERT_FALSE(date.isNull());
    EXPECT_EQ(run.record(date), "IFCCALENDARDATE(31,5,2024)");
  }
}

TEST(Classifications, FieldNamesNeedAClassificationNameAndSaySo) {
  // The classification name is empty while the field name is set, and wall 40 still holds 330 in
  // that field. The run must print that the field is not read.
  PropertyExport run(kClassifiedWalls, classification(9, L"", L"Cost Group"));
  EXPECT_NE(run.run().printed().find(L"\"Cost Group\" are not read"), std::wstring::npos)
      << run.run().printed();
  // The other codes of the walls may still be exported; only 330, which can come from nowhere but
  // the unread field, must be absent.
  for (const auto& [object, references] : referencesOf(run)) {
    for (const std::string& reference : references) EXPECT_EQ(reference.find("330"), std::string::npos);
  }
}

TEST(Classifications, AnAssemblyCodeFieldReplacesTheUniformatClassification) {
  PropertyExport withField(kClassifiedWalls, classification(9, L"Uniformat", L"Assembly Code"));
  PropertyExport without(kClassifiedWalls, classification(9, L"Costs", L"Cost Group"));
  // Counts references by their location, since the name cannot tell the two kinds apart: in the
  // first run the options' classification is called "Uniformat" as well.
  const auto uniformatLocations = [](PropertyExport& run) {
    std::size_t published = 0;
    for (const VkDAIObjectId& id : run.run().instances("IfcClassificationReference"))
      published += run.run().text(id, "Location") == text(getUniformatPublisherAddress()) ? 1 : 0;
    return published;
  };
  // The built-in assembly code is read as the field, under the options' name
  // and with the title of its description; no separate Uniformat reference.
  EXPECT_EQ(uniformatLocations(withField), 0u);
  // Both walls carry B2010 through their type, so a count of 1 also shows that they share the
  // reference.
  EXPECT_EQ(uniformatLocations(without), 1u);
}

// Without the built-in assembly code, the Uniformat reference comes from
// parameters of its caption: the element's own, else its type's, else the
// type's "[Type]" variant; the title likewise from the description's caption.
TEST(Classifications, TheUniformatCodeIsReadByCaptionFromTheElementThenItsType) {
  // Wall 40 has no values of its own and takes those of its type. Wall 41 has the same type but
  // its own code and description, which must win. Wall 42's type has only the "[Type]" variant of
  // the code and no description.
  const std::string walls = R"json(,
  "parameters": [{"id": 1, "name": "Assembly Code", "storage": "text"},
                 {"id": 2, "name": "Assembly Description", "storage": "text"},
                 {"id": 3, "name": "Assembly Code[Type]", "storage": "text"}],
  "levels": [{"id": 20, "name": "L0", "elevation": 0}],
  "families": [{"id": 30, "name": "Basic Wall", "kind": "system", "category": "WALLS",
    "types": [{"id": 31, "name": "Typed", "parameters": {"Assembly Code": "B2010", "Assembly Description": "Exterior Walls"}},
              {"id": 32, "name": "Variant", "parameters": {"Assembly Code[Type]": "C1010"}}]}],
  "elements": [
    {"id": 40, "class": "wall", "type": 31, "level": 20, "name": "FromType",
     "geometry": [{"kind": "extrusion", "loops": [[[0, 0], [5, 0], [5, 0.2], [0, 0.2], [0, 0]]], "depth": 3}]},
    {"id": 41, "class": "wall", "type": 31, "level": 20, "name": "Own",
     "parameters": {"Assembly Code": "B2020", "Assembly Description": "Exterior Windows"},
     "geometry": [{"kind": "extrusion", "loops": [[[0, 1], [5, 1], [5, 1.2], [0, 1.2], [0, 1]]], "depth": 3}]},
    {"id": 42, "class": "wall", "type": 32, "level": 20, "name": "FromVariant",
     "geometry": [{"kind": "extrusion", "loops": [[[0, 2], [5, 2], [5, 2.2], [0, 2.2], [0, 2]]], "depth": 3}]}])json";
  // No wall or type here has a "Cost Group", so the options' classification adds no reference.
  PropertyExport run(walls, classification(9, L"Costs", L"Cost Group"));
  StructureRun& r = run.run();
  std::map<std::string, std::string> titles;
  for (const VkDAIObjectId& relation : r.instances("IfcRelAssociatesClassification")) {
    const VkDAIObjectId reference = r.ref(relation, "RelatingClassification");
    // Keeps only the references that point to the Uniformat publisher.
    if (r.text(reference, "Location") != text(getUniformatPublisherAddress())) continue;
    for (const VkDAIObjectId& object : r.refs(relation, "RelatedObjects"))
      titles[r.text(object, "Name")] = r.text(reference, "Identification") + " " + r.text(reference, "Name");
  }
  // Objects are named by family, element name and id. The space that ends "C1010 " is the joining
  // one, followed by an empty title.
  const std::map<std::string, std::string> expected = {{"Basic Wall:FromType:40", "B2010 Exterior Walls"},
                                                       {"Basic Wall:Own:41", "B2020 Exterior Windows"},
                                                       {"Basic Wall:FromVariant:42", "C1010 "}};
  // Comparing whole maps also fails if an object other than the three walls has such a reference.
  EXPECT_EQ(titles, expected);
}

// The numbered code parameters end at "ClassificationCode(10)", which the
// type may also carry as its "[Type]" variant; a field name is read before
// them, with spaces in its name.
TEST(Classifications, CodesAreReadFromTheFieldsThenUpToTheTenthNumberedParameter) {
  // The type carries X10 under the tenth parameter's "[Type]" variant and 330 under the field
  // name. The wall carries X11 under an eleventh parameter, which must not be read.
  const std::string walls = R"json(,
  "parameters": [{"id": 1, "name": "ClassificationCode(10)[Type]", "storage": "text"},
                 {"id": 2, "name": "ClassificationCode(11)", "storage": "text"},
                 {"id": 3, "name": "Cost Group", "storage": "text"}],
  "levels": [{"id": 20, "name": "L0", "elevation": 0}],
  "families": [{"id": 30, "name": "Basic Wall", "kind": "system", "category": "WALLS",
    "types": [{"id": 31, "name": "W", "parameters": {"ClassificationCode(10)[Type]": "X10", "Cost Group": "330"}}]}],
  "elements": [
    {"id": 40, "class": "wall", "type": 31, "level": 20, "parameters": {"ClassificationCode(11)": "X11"},
     "geometry": [{"kind": "extrusion", "loops": [[[0, 0], [5, 0], [5, 0.2], [0, 0.2], [0, 0]]], "depth": 3}]}])json";
  PropertyExport run(walls, classification(9, L"Costs", L"Cost Group"));
  std::vector<std::string> references;
  for (const auto& [object, ofObject] : referencesOf(run))
    references.insert(references.end(), ofObject.begin(), ofObject.end());
  // Sorting makes the check independent of the order in which the references were written, so it
  // covers which codes are read, not their sequence.
  std::sort(references.begin(), references.end());
  // X10 has no source in brackets and so falls under the default classification, while 330 belongs
  // to the one named in the options.
  EXPECT_EQ(references, (std::vector<std::string>{"Costs 330", "Default Classification X10"}));
}

}  // namespace
}  // namespace WQ_IFCEXPORT::testing
