// The description model: coverage of entities and instances, the
// entity-name filter, the sources of entries, and the descriptions chosen
// for an instance.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "properties/applicable_property_sets.h"
#include "properties/property_calculator.h"
#include "properties/property_registries.h"
#include "properties/property_set_description.h"
#include "run/export_state.h"
#include "src/properties/properties_run.h"

namespace WQ_IFCEXPORT::testing {
namespace {

// Gives only a name. The tests need its address to tell that a source or entry holds this
// calculator; none of them asks it for a value.
class NamedCalculator final : public PropertyCalculator {
 public:
  VkArray<VkAnsiString> getCalculatorNames() const override { return {VkAnsiString("Test")}; }
};

// Coverage runs down the schema tree only: with IfcWall in the set, its subtype
// IfcWallStandardCase is covered, while its supertype IfcBuildingElement and the unrelated IfcSlab
// are not. A description without entities covers nothing, and a null definition or null id is
// answered with false.
TEST(PropertySetDescription, CoversTheSetsEntitiesAndTheirSubtypesOnly) {
  PropertiesRun run;
  PropertySetDescription empty;
  EXPECT_FALSE(empty.coversEntity(run.entity("IfcWall")));
  EXPECT_FALSE(empty.coversInstance(run.instance("IfcWall")));

  PropertySetDescription walls;
  walls.getEntityDefinitions().insert(run.entity("IfcWall"));
  EXPECT_TRUE(walls.coversEntity(run.entity("IfcWall")));
  EXPECT_TRUE(walls.coversEntity(run.entity("IfcWallStandardCase")));
  EXPECT_FALSE(walls.coversEntity(run.entity("IfcSlab")));
  EXPECT_FALSE(walls.coversEntity(run.entity("IfcBuildingElement")));
  EXPECT_FALSE(walls.coversEntity(nullptr));
  EXPECT_TRUE(walls.coversInstance(run.instance("IfcWallStandardCase")));
  EXPECT_FALSE(walls.coversInstance(run.instance("IfcSlab")));
  EXPECT_FALSE(walls.coversInstance(VkDAIObjectId()));
}

// The entity's name is looked for inside the filter, not the other way round.
// IfcDistributionChamberElement therefore matches the longer filter
// IfcDistributionChamberElementType, of which it is the beginning, and so does the full name
// itself.
TEST(PropertySetDescription, EntityNameFilterMatchesNamesItContainsIgnoringCase) {
  PropertiesRun run;
  PropertySetDescription chambers;
  chambers.setEntityNameFilter(L"IfcDistributionChamberElementType");
  const struct {
    const char* entity;
    bool matches;
  } cases[] = {
      {"IfcDistributionChamberElementType", true},
      {"IfcDistributionChamberElement", true},
      {"IfcWall", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(chambers.matchesEntityNameFilter(run.entity(c.entity)), c.matches) << c.entity;
  EXPECT_FALSE(chambers.matchesEntityNameFilter(nullptr));

  chambers.setEntityNameFilter(L"ifcdistributionchamberelementtype");
  EXPECT_TRUE(chambers.matchesEntityNameFilter(run.entity("IfcDistributionChamberElementType")));

  // With no filter set there is no text that could contain a name, so the answer is false rather
  // than a match for everything.
  PropertySetDescription unfiltered;
  EXPECT_FALSE(unfiltered.matchesEntityNameFilter(run.entity("IfcWall")));
}

// Two conditions are joined here: the instance's entity must be covered, and its ObjectType must
// equal the filter if one is set. The first two checks run before a filter is set, so the entity
// alone decides them and the slab fails despite its ObjectType.
TEST(PropertySetDescription, AppliesToCoveredInstancesWhoseObjectTypeEqualsTheFilter) {
  PropertiesRun run;
  PropertySetDescription description;
  description.getEntityDefinitions().insert(run.entity("IfcWall"));
  const VkDAIObjectId wall = run.instance("IfcWall", "Fire Wall");
  EXPECT_TRUE(description.appliesToInstance(wall));
  EXPECT_FALSE(description.appliesToInstance(run.instance("IfcSlab", "Fire Wall")));

  const struct {
    const wchar_t* filter;
    bool applies;
  } cases[] = {
      {L"Fire_Wall", true},  // blanks and underscores do not count
      {L"FireWall", true},
      {L"fire wall", false},  // letter case does
      {L"Other", false},
  };
  // One description is reused, so each filter has to replace the one before it. Fire_Wall and Fire
  // Wall both reduce to FireWall and are equal, whereas fire wall reduces to firewall and differs.
  for (const auto& c : cases) {
    description.setEntityNameFilter(c.filter);
    EXPECT_EQ(description.appliesToInstance(wall), c.applies) << VkAnsiString(VkString(c.filter)).c_str();
  }
}

// No entity is put in the description, so only the filter decides. It holds two names, compared
// without regard to case: a plain wall matches IFCWALL by its entity, the first slab matches
// Louvre by its ObjectType, and the slab without an ObjectType matches neither.
TEST(PropertySetDescription, MatchesInstanceNameByEntityOrObjectType) {
  PropertiesRun run;
  PropertySetDescription description;
  description.setEntityNameFilter(L"IFCWALL, Louvre");
  EXPECT_TRUE(description.matchesInstanceName(run.instance("IfcWall")));
  EXPECT_TRUE(description.matchesInstanceName(run.instance("IfcSlab", "louvre")));
  EXPECT_FALSE(description.matchesInstanceName(run.instance("IfcSlab")));
  EXPECT_FALSE(description.matchesInstanceName(VkDAIObjectId()));
}

TEST(PropertySource, IsUsableByNameOrBuiltInParameterButNotByCalculatorAlone) {
  NamedCalculator calculator;
  PropertySource named(VkString(L"FireRating"));
  PropertySource calculated(&calculator);
  PropertySource disabled(VkString(L"FireRating"));
  disabled.setDisabled(true);
  EXPECT_FALSE(named.isUsable()) << "flag is stale until recomputed";
  // The loop goes over pointers so that the flag is recomputed in the three sources themselves; a
  // list of values would update copies.
  for (PropertySource* source : {&named, &calculated, &disabled}) source->updateUsable();
  EXPECT_TRUE(named.isUsable());
  EXPECT_FALSE(calculated.isUsable());
  EXPECT_EQ(calculated.getCalculator(), &calculator);
  EXPECT_FALSE(disabled.isUsable());
}

// The further names are kept between reads but follow a new set name or a
// new parameter name.
TEST(PropertySource, ParameterNamesFollowTheSetAndTheParameterName) {
  PropertySource source(VkString(L"Fire Rating"));
  // Copies the four texts out, because the source hands back a reference to names it keeps and
  // changes on a later call. They are the name, its type variant, the name within the set and the
  // key of the latter, from which the blank is dropped but not the underscore or the dot.
  const auto names = [&](const wchar_t* set) {
    const ParameterNames& made = source.getParameterNames(set);
    return std::vector<VkString>{made.name.text(), made.typeVariant, made.inSet.text(),
                                 VkString(made.inSet.key().text())};
  };
  using Names = std::vector<VkString>;
  EXPECT_EQ(names(L"Pset_A"),
            (Names{L"Fire Rating", L"Fire Rating[Type]", L"Pset_A.Fire Rating", L"Pset_A.FireRating"}));
  EXPECT_EQ(names(L"Pset_A"),
            (Names{L"Fire Rating", L"Fire Rating[Type]", L"Pset_A.Fire Rating", L"Pset_A.FireRating"}));
  EXPECT_EQ(names(L"Pset_B")[2], VkString(L"Pset_B.Fire Rating"));
  source.setParameterName(L"Mark");
  EXPECT_EQ(names(L"Pset_B"), (Names{L"Mark", L"Mark[Type]", L"Pset_B.Mark", L"Pset_B.Mark"}));
}

// An entry's own names (for its calculator: the name and the override
// parameter "<set>.<name>", with their keys) follow the set and a new name.
TEST(PropertySetEntry, NamesFollowTheSetAndTheEntrysName) {
  PropertySetEntry entry(L"Fire Rating");
  const auto names = [&](const wchar_t* set) {
    const ParameterNames& made = entry.getNames(set);
    return std::vector<VkString>{made.name.text(), VkString(made.name.key().text()), made.inSet.text(),
                                 VkString(made.inSet.key().text())};
  };
  using Names = std::vector<VkString>;
  EXPECT_EQ(names(L"Pset_A"),
            (Names{L"Fire Rating", L"FireRating", L"Pset_A.Fire Rating", L"Pset_A.FireRating"}));
  EXPECT_EQ(names(L"Pset_B")[2], VkString(L"Pset_B.Fire Rating"));
  entry.setName(L"Mark");
  EXPECT_EQ(names(L"Pset_B"), (Names{L"Mark", L"Mark", L"Pset_B.Mark", L"Pset_B.Mark"}));
  // The copy is asked under a third set, so it has to build its names from its own entry name, not
  // repeat those kept for Pset_B.
  const PropertySetEntry copy = entry;
  EXPECT_EQ(copy.getNames(L"Pset_C").inSet.text(), VkString(L"Pset_C.Mark"));
}

// A calculator alone creates no source, so the bare entry stays empty after the first setter. A
// parameter name or a built-in parameter does append one when there is none, and with a source
// present the setter works on that first one.
TEST(PropertySetEntry, SettersChangeTheFirstSourceAndAppendOnlyWhereTheyMay) {
  PropertiesRun run;
  NamedCalculator calculator;
  PropertySetEntry bare;
  bare.setCalculator(&calculator);
  EXPECT_TRUE(bare.getSources().isEmpty());
  bare.setSourceParameterName(L"Width");
  ASSERT_EQ(bare.getSources().size(), 1u);
  EXPECT_EQ(bare.getSources()[0].getParameterName(), VkString(L"Width"));

  const VkHvObjectId fireRating = getDatabase()->getObjectId(-1001206, false);
  ASSERT_FALSE(fireRating.isNull());
  PropertySetEntry entry(PropertyValueTypes::kLabel, L"FireRating", fireRating, &calculator);
  ASSERT_EQ(entry.getSources().size(), 1u);
  EXPECT_EQ(entry.getSources()[0].getParameterName(), VkString(L"FireRating"));
  EXPECT_EQ(entry.getSources()[0].getBuiltInParameter(), fireRating);
  EXPECT_EQ(entry.getSources()[0].getCalculator(), &calculator);
  // A null id clears the parameter but leaves the source in place.
  entry.setBuiltInParameter(VkHvObjectId());
  EXPECT_TRUE(entry.getSources()[0].getBuiltInParameter().isNull());

  PropertySetEntry noSource;
  noSource.setBuiltInParameter(fireRating);
  ASSERT_EQ(noSource.getSources().size(), 1u);
  EXPECT_EQ(noSource.getSources()[0].getBuiltInParameter(), fireRating);
  EXPECT_TRUE(noSource.getSources()[0].getParameterName().isEmpty());
}

TEST(PropertySetDescription, CopiesAreIndependentOfTheOriginal) {
  PropertySetDescription original;
  original.setName(L"Pset_Test");
  original.appendEntry(PropertySetEntry(VkString(L"A")));
  PropertySetDescription copy = original;
  copy.appendEntry(PropertySetEntry(VkString(L"B")));
  copy.setName(L"Other");
  EXPECT_EQ(original.getEntries().size(), 1u);
  EXPECT_EQ(original.getName(), VkString(L"Pset_Test"));
}

// The descriptions chosen for an entity are kept for its later instances,
// chosen afresh once another description is registered, and never those
// chosen for another entity or from another registry.
TEST(ApplicablePropertySets, FollowTheEntityAndEveryRegistration) {
  PropertiesRun run;
  const auto describe = [&](const wchar_t* name, const char* entity) {
    PropertySetDescription description;
    description.setName(name);
    description.getEntityDefinitions().insert(run.entity(entity));
    return description;
  };
  using Names = std::vector<std::string>;
  const auto chosen = [](const VkDAIObjectId& instance, const PropertySetDescriptions& registry) {
    Names names;
    for (const PropertySetDescription* description : selectApplicablePropertySets(instance, registry))
      names.push_back(description->getName().toUtf8());
    return names;
  };
  PropertySetDescriptions registry;
  registry.append({describe(L"Walls", "IfcWall")});
  const VkDAIObjectId wall = run.instance("IfcWall");
  const VkDAIObjectId slab = run.instance("IfcSlab");
  EXPECT_EQ(chosen(wall, registry), Names{"Walls"});
  EXPECT_EQ(chosen(slab, registry), Names{});
  EXPECT_EQ(chosen(VkDAIObjectId(), registry), Names{});

  const std::uint64_t before = registry.generation();
  // IfcElement is a supertype of both IfcWall and IfcSlab, so Elements is added to the answer for
  // each. An answer kept from before this append would still lack it.
  registry.append({describe(L"Slabs", "IfcSlab"), describe(L"Elements", "IfcElement")});
  EXPECT_NE(registry.generation(), before);
  EXPECT_EQ(chosen(run.instance("IfcWall"), registry), (Names{"Walls", "Elements"}));
  EXPECT_EQ(chosen(slab, registry), (Names{"Slabs", "Elements"}));

  // This registry has had one append, as the first one had when the wall was first asked about. An
  // answer kept by entity alone would give Walls here.
  PropertySetDescriptions another;
  another.append({describe(L"Slabs", "IfcSlab")});
  EXPECT_EQ(chosen(wall, another), Names{});
  // Going back to the first registry must give its own full answer again, not the one just chosen
  // from the other.
  EXPECT_EQ(chosen(slab, registry), (Names{"Slabs", "Elements"}));
}

}  // namespace
}  // namespace WQ_IFCEXPORT::testing
