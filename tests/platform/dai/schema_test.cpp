// The schema tables: what the generator must have carried over from the
// EXPRESS files, checked on entities whose definitions differ between the
// schemas, and once across every entity against the EXPRESS text itself.

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "dai/vk_dai_enum.h"
#include "dai/vk_dai_schema.h"
#include "dai/vk_ifc_ids.h"

namespace VkDAI {
namespace {

// Lists the names by position, which is also the order of the values in a STEP record, so
// comparing the whole list checks order and count together.
std::vector<std::string> attributeNames(const Entity& e) {
  std::vector<std::string> names;
  for (unsigned i = 0; i < e.attributeCount(); ++i) names.push_back(e.attribute(i).name().str());
  return names;
}

TEST(Schema, SelectorsAndFileSchemaNames) {
  EXPECT_EQ(Schema::get(kIfc2x3)->name().str(), "IFC2X3");
  EXPECT_EQ(Schema::get(kIfc4)->name().str(), "IFC4");
  EXPECT_EQ(Schema::get(kIfc4x3)->name().str(), "IFC4X3_ADD2");
  // The values 0 and 4 belong to no schema and give null instead of reading outside the tables.
  EXPECT_EQ(Schema::get(static_cast<SchemaId>(0)), nullptr);
  EXPECT_EQ(Schema::get(static_cast<SchemaId>(4)), nullptr);
  // Names from file headers are matched in any case, and a name with a release suffix leads to the
  // same table as the plain one.
  EXPECT_EQ(Schema::findByFileSchemaName("ifc2x3_tc1"), Schema::get(kIfc2x3));
  EXPECT_EQ(Schema::findByFileSchemaName("IFC4_ADD2_TC1"), Schema::get(kIfc4));
  // It also works the other way round: the table calls itself IFC4X3_ADD2, and the shorter name
  // still finds it.
  EXPECT_EQ(Schema::findByFileSchemaName("IFC4X3"), Schema::get(kIfc4x3));
  EXPECT_EQ(Schema::findByFileSchemaName("IFC5"), nullptr);
}

TEST(Schema, ExplicitAttributesInheritedFirstPerSchema) {
  // The eight attributes a wall inherits, from the root entity down. In IFC2X3 the wall adds none
  // of its own, so this is its whole list.
  const std::vector<std::string> root = {"GlobalId",   "OwnerHistory",    "Name",           "Description",
                                         "ObjectType", "ObjectPlacement", "Representation", "Tag"};
  const Entity* wall2x3 = Schema::get(kIfc2x3)->findEntity("IFCWALL");
  ASSERT_TRUE(wall2x3);
  EXPECT_EQ(attributeNames(*wall2x3), root);
  std::vector<std::string> ifc4 = root;
  // From IFC4 on the wall has one attribute of its own; it follows the inherited ones, at position
  // 8.
  ifc4.push_back("PredefinedType");
  EXPECT_EQ(attributeNames(*Schema::get(kIfc4)->findEntity("ifcwall")), ifc4);
  EXPECT_EQ(attributeNames(*Schema::get(kIfc4x3)->findEntity("IfcWall")), ifc4);
  // IFC4X3 renamed the property's Description.
  EXPECT_EQ(attributeNames(*Schema::get(kIfc4x3)->findEntity("IfcPropertySingleValue")),
            (std::vector<std::string>{"Name", "Specification", "NominalValue", "Unit"}));
}

TEST(Schema, AttributeTypesOptionalityAndBounds) {
  const Entity* point = Schema::get(kIfc4)->findEntity("IfcCartesianPoint");
  const ExplicitAttribute& coordinates = point->attribute(0);
  EXPECT_FALSE(coordinates.isOptional());
  // The cast itself checks nothing, so the form is asserted on the next line before the list is
  // read.
  const auto* list = static_cast<const AggregationType*>(coordinates.type()->finalType());
  ASSERT_EQ(coordinates.type()->form(), BaseType::kAggregationForm);
  EXPECT_EQ(list->aggregateKind(), AggregationType::kList);
  EXPECT_EQ(list->lowerBound(), 1);
  EXPECT_EQ(list->upperBound(), 3);
  // The element type is still the named type and is not reduced to the real number beneath it.
  EXPECT_EQ(static_cast<const DefinedType*>(list->elementType())->name().str(), "IfcLengthMeasure");

  const Entity* wall = Schema::get(kIfc4)->findEntity("IfcWall");
  // findAttribute returns a signed position, negative when there is no such attribute, while
  // attribute() takes an unsigned one; hence the cast.
  EXPECT_TRUE(wall->attribute(static_cast<unsigned>(wall->findAttribute("PredefinedType"))).isOptional());
  const Entity* rel = Schema::get(kIfc4)->findEntity("IfcRelAggregates");
  const auto* related = static_cast<const AggregationType*>(
      rel->attribute(static_cast<unsigned>(rel->findAttribute("relatedobjects"))).type()->finalType());
  EXPECT_EQ(related->aggregateKind(), AggregationType::kSet);
  // An upper bound written as '?' in EXPRESS is held as this constant, so code that compares sizes
  // has to handle it separately.
  EXPECT_EQ(related->upperBound(), AggregationType::kUnbounded);
  // A defined type resolves to its final simple type through other defined types.
  const DefinedType* positive = Schema::get(kIfc4)->findDefinedType("IfcPositiveLengthMeasure");
  // IfcPositiveLengthMeasure is defined by IfcLengthMeasure, which is a REAL; the form reported is
  // that of the end of this chain.
  ASSERT_EQ(positive->form(), BaseType::kSimpleForm);
  EXPECT_EQ(static_cast<const SimpleType*>(positive->finalType())->primitive(), SimpleType::kReal);
}

TEST(Schema, AttributesRedeclaredAsDerived) {
  const Entity* unit = Schema::get(kIfc2x3)->findEntity("IfcSIUnit");
  // A derived attribute keeps its position, so those after it do not move up: Dimensions stays 0
  // and the next is still 1.
  EXPECT_TRUE(unit->isDerived(0));  // Dimensions
  EXPECT_FALSE(unit->isDerived(1));
  const Entity* sub = Schema::get(kIfc4)->findEntity("IfcGeometricRepresentationSubContext");
  std::vector<unsigned> derived;
  for (unsigned i = 0; i < sub->attributeCount(); ++i) {
    if (sub->isDerived(i)) derived.push_back(i);
  }
  // The first two inherited attributes stay explicit, the next four are derived, and what the
  // subcontext adds itself begins at 6.
  EXPECT_EQ(derived, (std::vector<unsigned>{2, 3, 4, 5}));
  // The supertype keeps them explicit.
  EXPECT_FALSE(Schema::get(kIfc4)->findEntity("IfcGeometricRepresentationContext")->isDerived(2));
}

TEST(Schema, InverseAttributesWithEntityForAttributeAndBounds) {
  const Entity* placement = Schema::get(kIfc2x3)->findEntity("IfcLocalPlacement");
  // Inverse attributes are found in any case too.
  const InverseAttribute* places = placement->findInverse("placesobject");
  ASSERT_TRUE(places);
  EXPECT_EQ(places->referencingEntity()->name().str(), "IfcProduct");
  // The inverse names the attribute that refers back: a product points to its placement through
  // ObjectPlacement.
  EXPECT_EQ(places->forAttributeId(), VkIfc::kObjectPlacement);
  EXPECT_EQ(places->lowerBound(), 1);
  EXPECT_EQ(places->upperBound(), 1);
  // The bounds come from each schema by itself: at least one product in IFC2X3, none needed in
  // IFC4.
  EXPECT_EQ(Schema::get(kIfc4)->findEntity("IfcLocalPlacement")->findInverse("PlacesObject")->lowerBound(),
            0);
  // The wall does not declare this inverse itself; the search has to find what it inherits.
  const InverseAttribute* decomposes = Schema::get(kIfc4)->findEntity("IfcWall")->findInverse("Decomposes");
  ASSERT_TRUE(decomposes);
  EXPECT_EQ(decomposes->referencingEntity()->name().str(), "IfcRelAggregates");
  EXPECT_EQ(decomposes->aggregate(), InverseAttribute::kSet);
  // A set with an upper bound of 1: a wall is part of one aggregate at most.
  EXPECT_EQ(decomposes->upperBound(), 1);
}

TEST(Schema, SubtypeTreeFollowsTheSchema) {
  const Schema& s2x3 = *Schema::get(kIfc2x3);
  const Schema& s4x3 = *Schema::get(kIfc4x3);
  EXPECT_TRUE(s2x3.findEntity("IfcWall")->isSupertypeOf(s2x3.findEntity("IfcWallStandardCase")));
  EXPECT_TRUE(s2x3.findEntity("IfcBuildingElement")->isSupertypeOf(s2x3.findEntity("IfcWall")));
  // An entity counts as its own supertype, so callers need no separate test for equality.
  EXPECT_TRUE(s2x3.findEntity("IfcWall")->isSupertypeOf(s2x3.findEntity("IfcWall")));
  EXPECT_FALSE(s2x3.findEntity("IfcWallStandardCase")->isSupertypeOf(s2x3.findEntity("IfcWall")));
  // Two entities under the same supertype are not related to each other.
  EXPECT_FALSE(s2x3.findEntity("IfcSlab")->isSupertypeOf(s2x3.findEntity("IfcWall")));
  ASSERT_TRUE(s4x3.findEntity("IfcWallStandardCase"));
  EXPECT_EQ(s4x3.findEntity("IfcDoorStyle"), nullptr);
  // Looking up by identifier must give null as well: the identifiers are shared by all schemas, so
  // one can exist without an entity in this schema.
  EXPECT_EQ(s4x3.entity(VkIfc::kIfcDoorStyle), nullptr);
  EXPECT_TRUE(s2x3.findEntity("IfcDoorStyle"));
  // IFC4X3 put IfcBuiltElement where IFC4 has IfcBuildingElement.
  EXPECT_TRUE(s4x3.findEntity("IfcBuiltElement")->isSupertypeOf(s4x3.findEntity("IfcWall")));
  EXPECT_EQ(s2x3.findEntity("IfcBuiltElement"), nullptr);
  // Definitions of different schemas never relate.
  EXPECT_FALSE(s2x3.findEntity("IfcRoot")->isSupertypeOf(s4x3.findEntity("IfcWall")));
}

TEST(Schema, EnumerationsKeepTheirLiteralsInSchemaOrder) {
  const auto* type = Schema::get(kIfc4)->findDefinedType("IfcWallTypeEnum");
  ASSERT_TRUE(type);
  // The defined type carries the name and its underlying type the construction; enumerationType()
  // is checked for null before it is used.
  const EnumerationType* e = static_cast<const ConstructedType*>(type->underlyingType())->enumerationType();
  ASSERT_TRUE(e);
  const VkArray<VkAnsiString>& literals = e->elements();
  // Asserted first because the literals are indexed below.
  ASSERT_GE(literals.size(), 3u);
  EXPECT_EQ(literals[0].str(), "MOVABLE");
  EXPECT_EQ(literals[1].str(), "PARAPET");
  EXPECT_EQ(literals.last().str(), "NOTDEFINED");
  // The link also leads back from the enumeration to the type that names it.
  EXPECT_EQ(e->definedType(), type);
}

TEST(Schema, SelectsKnowTheirMembersAndNestedSelects) {
  const Schema& s = *Schema::get(kIfc4);
  // IfcValue is a select made of other selects, so its members are found by going down through
  // those.
  const auto* value =
      static_cast<const ConstructedType*>(s.findDefinedType("IfcValue")->underlyingType())->selectType();
  ASSERT_TRUE(value);
  EXPECT_TRUE(value->findDefinedType("IfcLabel"));          // through IfcSimpleValue
  EXPECT_TRUE(value->findDefinedType("IfcLengthMeasure"));  // through IfcMeasureValue
  EXPECT_FALSE(value->findDefinedType("IfcWallTypeEnum"));
  const auto* placement =
      static_cast<const ConstructedType*>(s.findDefinedType("IfcAxis2Placement")->underlyingType())
          ->selectType();
  // Entities among the members are asked for separately from defined types. The point is refused
  // although a placement refers to one.
  EXPECT_TRUE(placement->acceptsEntity(s.findEntity("IfcAxis2Placement3D")));
  EXPECT_FALSE(placement->acceptsEntity(s.findEntity("IfcCartesianPoint")));
}

// What a walk over references may skip: a position is left out only when
// no value its type takes can hold a reference, however deeply nested.
TEST(Schema, PositionsThatMayHoldReferences) {
  struct Case {
    const char* entity;
    const char* attribute;
    bool mayHold;
  };
  const Case cases[] = {
      {"IfcProduct", "ObjectPlacement", true},                 // an entity
      {"IfcPolyline", "Points", true},                         // a list of entities
      {"IfcBSplineSurface", "ControlPointsList", true},        // a list of lists of entities
      {"IfcRelAssociatesMaterial", "RelatingMaterial", true},  // a select of entities
      {"IfcLocalPlacement", "RelativePlacement", true},        // a select, in IFC2X3 an entity
      {"IfcRoot", "GlobalId", false},
      {"IfcCartesianPoint", "Coordinates", false},        // a list of numbers
      {"IfcCartesianPointList3D", "CoordList", false},    // a list of lists of numbers
      {"IfcPropertySingleValue", "NominalValue", false},  // a select of defined types only
      {"IfcWall", "PredefinedType", false},               // an enumeration
  };
  // The set compares the pointers and not the text. That is enough here, since both the insertions
  // and the final lookups use the pointers stored in the cases table.
  std::set<const char*> found;
  for (SchemaId schema : {kIfc2x3, kIfc4, kIfc4x3}) {
    const Schema& s = *Schema::get(schema);
    for (const Case& c : cases) {
      const Entity* entity = s.findEntity(c.entity);
      // Stands at -1 both when the schema lacks the entity and when the entity lacks the
      // attribute, so one test skips either.
      const int position = entity ? entity->findAttribute(c.attribute) : -1;
      if (position < 0) continue;  // not in every schema
      found.insert(c.attribute);
      // Bit n of the mask stands for the attribute at position n: for position 5 the mask is
      // shifted right by 5 and its lowest bit read.
      EXPECT_EQ(((entity->referenceMask() >> position) & 1u) != 0, c.mayHold)
          << s.name().str() << " " << c.entity << "." << c.attribute;
    }
    // The inverse attributes look at references only.
    for (unsigned i = 0; i < s.entityCount(); ++i) {
      const Entity& e = *s.entityAt(i);
      // Nothing may remain after the reference bits are taken away. Sources 0100 with references
      // 0110 leave 0; sources 1000 would leave a bit and fail.
      EXPECT_EQ(e.inverseSourceMask() & ~e.referenceMask(), 0u) << s.name().str() << " " << e.name().str();
    }
  }
  // A misspelt name would be skipped in every schema without a failure, so each case must have
  // been met at least once.
  for (const Case& c : cases) EXPECT_TRUE(found.count(c.attribute)) << c.entity << "." << c.attribute;
}

TEST(Schema, DictionaryOfNamedTypesByLowerCaseName) {
  // The way an enumeration value is made for a type name.
  const Schema& s = *Schema::get(kIfc4);
  const VkRxObjectPtr found = s.types()->getAt(VkString(L"ifcelementassemblytypeenum"));
  ASSERT_TRUE(found);
  // Building the typed pointer checks the class of the object, as the entity further down shows by
  // throwing.
  const VkSmartPtr<DefinedType> defined(found.get());
  const EnumerationType* e =
      static_cast<const ConstructedType*>(defined->underlyingType())->enumerationType();
  ASSERT_TRUE(e);
  // The value is tied to the enumeration type and accepts a text that is among its literals.
  Enum value(e);
  EXPECT_TRUE(value.setTextValue("TRUSS"));
  EXPECT_EQ(value.getTextValue().str(), "TRUSS");
  // An entity is a named type but no defined type.
  const VkRxObjectPtr wall = s.types()->getAt(VkString(L"ifcwall"));
  // Asserted before the conversion, so that the exception expected next comes from the wrong class
  // and not from a null pointer.
  ASSERT_TRUE(wall);
  EXPECT_THROW(VkSmartPtr<DefinedType>(wall.get()), VkError_NotThatKindOfClass);
  EXPECT_FALSE(s.types()->getAt(VkString(L"IfcWall")));  // keys are lower case
}

// Every entity and attribute name is found in any case, and only whole: a
// name the table holds with a letter more or less, or with a NUL after it,
// is none of its names.
TEST(Schema, IdentifiersOfNamesInAnyCaseAndOnlyWhole) {
  const auto spellings = [](std::string name) {
    std::string lower = name, upper = name;
    // The cast is needed because tolower and toupper are undefined for negative values other than
    // EOF, which a plain char may hold.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return std::vector<std::string>{name, lower, upper};
  };
  for (unsigned i = 0; i < VkIfc::kEntityIdCount; ++i) {
    for (const std::string& name : spellings(VkIfc::entityName(static_cast<VkIfc::EntityId>(i)))) {
      VkIfc::EntityId id{};
      // The identifier must be the very one that the name came from, so two names that differ in
      // case alone would fail here.
      EXPECT_TRUE(VkIfc::findEntityId(name, id) && id == static_cast<VkIfc::EntityId>(i)) << name;
    }
  }
  for (unsigned i = 0; i < VkIfc::kAttributeIdCount; ++i) {
    for (const std::string& name : spellings(VkIfc::attributeName(static_cast<VkIfc::AttributeId>(i)))) {
      VkIfc::AttributeId id{};
      EXPECT_TRUE(VkIfc::findAttributeId(name, id) && id == static_cast<VkIfc::AttributeId>(i)) << name;
    }
  }
  using namespace std::string_view_literals;
  // The sv suffix keeps the length of the literal, so "IfcWall\0" has 8 characters and its NUL
  // takes part in the comparison. The others are empty, cut short, too long, or begin with a
  // character that starts no name.
  for (const std::string_view name :
       {""sv, "IfcWal"sv, "IfcWallx"sv, "IfcWall\0"sv, "Ifc"sv, "zzz"sv, "\x7f"sv}) {
    VkIfc::EntityId id{};
    EXPECT_FALSE(VkIfc::findEntityId(name, id)) << name;
  }
  // The last one is negative where char is signed, which a lookup that indexes by character has to
  // survive.
  for (const std::string_view name : {"GlobalI"sv, "GlobalIdx"sv, "GlobalId\0"sv, "A"sv, "\xff"sv}) {
    VkIfc::AttributeId id{};
    EXPECT_FALSE(VkIfc::findAttributeId(name, id)) << name;
  }
}

// Every entity of each EXPRESS file is in its table with the same abstract
// flag and supertype, and the table has no others. A cheap reading of the
// EXPRESS text, independent of the generator's parser.
TEST(Schema, TablesMatchTheExpressFiles) {
  const std::filesystem::path dir =
      std::filesystem::path(VK_SOURCE_DIR) / ".." / "shared" / "data" / "schemas";
  // The schema files lie outside the source directory, so a checkout without them skips the test
  // instead of failing it.
  if (!std::filesystem::exists(dir)) GTEST_SKIP() << "no EXPRESS files at " << dir;
  const std::pair<const char*, SchemaId> files[] = {
      {"IFC2X3_TC1.exp", kIfc2x3}, {"IFC4_ADD2_TC1.exp", kIfc4}, {"IFC4X3_ADD2.exp", kIfc4x3}};
  for (const auto& [file, id] : files) {
    std::ifstream in(dir / file);
    std::stringstream text;
    text << in.rdbuf();
    const std::string exp = text.str();
    const Schema& schema = *Schema::get(id);
    std::set<std::string> names;
    // The newline in front keeps END_ENTITY out, since there the word follows an underscore. The
    // first match is therefore the start of a declaration.
    for (std::size_t at = exp.find("\nENTITY "); at != std::string::npos;
         at = exp.find("\nENTITY ", at + 1)) {
      // Eight characters are matched: the newline, the six letters and the space.
      const std::size_t start = at + 8;
      std::size_t end = start;
      while (end < exp.size() && (std::isalnum(static_cast<unsigned char>(exp[end])) || exp[end] == '_'))
        ++end;
      const std::string name = exp.substr(start, end - start);
      // The header runs from the name to the first semicolon, which takes in the ABSTRACT and
      // SUBTYPE clauses but none of the attributes.
      const std::string header = exp.substr(end, exp.find(';', end) - end);
      names.insert(name);
      const Entity* e = schema.findEntity(name);
      ASSERT_TRUE(e) << name << " missing in " << file;
      // The lookup ignores case, so the exact spelling is compared here.
      EXPECT_EQ(e->name().str(), name);
      EXPECT_EQ(e->isAbstract(), header.find("ABSTRACT") != std::string::npos) << name;
      // A SUPERTYPE clause in the same header does not match this text.
      const std::size_t sub = header.find("SUBTYPE OF (");
      if (sub != std::string::npos) {
        // "SUBTYPE OF (" has 12 characters, so this is where the name of the supertype begins; it
        // ends at the next closing bracket.
        const std::size_t first = sub + 12;
        ASSERT_TRUE(e->supertype()) << name;
        EXPECT_EQ(e->supertype()->name().str(), header.substr(first, header.find(')', first) - first))
            << name;
      } else {
        EXPECT_FALSE(e->supertype()) << name;
      }
    }
    // Each name was found in the table above, so equal counts mean that the table has no entity
    // beyond those in the file.
    EXPECT_EQ(names.size(), schema.entityCount()) << file;
  }
}

}  // namespace
}  // namespace VkDAI
