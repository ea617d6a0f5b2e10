// Schedules as property sets (option Schedules): one set per exported
// schedule, a property per shown column, written for the elements the
// schedule lists only.

#include <gtest/gtest.h>

#include "hv/vk_hv_database.h"
#include "hv/vk_hv_schedule.h"
#include "properties/property_registries.h"
#include "src/properties/property_export.h"

namespace WQ_IFCEXPORT::testing {
namespace {

// Exports one small JSON model and checks which of its schedules become property sets and what
// those sets hold for its two doors. The callback from schedules() sets the options while a
// PropertyExport is constructed. After that, scheduleNames() reads the registered descriptions
// from global state, and the run itself gives the sets written for a product. A run must therefore
// exist before any of the checks. The expected names and values all follow from the JSON below, so
// a change to a schedule, column or door there shifts several tests.
const std::string kModel = R"json(,
  "project": {"displayUnits": {"length": "millimeters"}},
  "parameters": [{"id": 1, "name": "Fire Rating", "storage": "text", "group": "identityData"},
                 {"id": 2, "name": "Mark", "storage": "text"},
                 {"id": 3, "name": "Panels", "storage": "integer"}],
  "levels": [{"id": 20, "name": "L0", "elevation": 0}],
  "views": [
    {"id": 50, "name": "Door Schedule PSET", "kind": "schedule", "elements": [41],
     "fields": [{"parameter": "FIRE_RATING", "heading": "Rating"},
                {"parameter": "Panels", "source": "type"},
                {"heading": "Label", "source": "combined",
                 "parts": [{"parameter": "Mark", "prefix": "<", "suffix": ">", "separator": "|"},
                           {"parameter": "FAMILY_WIDTH_PARAM", "separator": ";"},
                           {"parameter": "Panels"}]},
                {"parameter": "Mark", "hidden": true},
                {"parameter": "Mark", "heading": "Quantity", "source": "materialQuantity"}]},
    {"id": 51, "name": "", "kind": "schedule", "elements": [41], "fields": [{"parameter": "Mark"}]},
    {"id": 52, "name": "Doors", "kind": "schedule", "elements": [41], "fields": [{"parameter": "Mark"}]},
    {"id": 53, "name": "", "kind": "schedule", "elements": [41], "fields": [{"parameter": "Mark"}]},
    {"id": 54, "name": "Template PSET", "kind": "schedule", "template": true, "elements": [41],
     "fields": [{"parameter": "Mark"}]},
    {"id": 55, "name": "Hidden PSET", "kind": "schedule", "elements": [41], "fields": [{"parameter": "Mark"}],
     "parameters": {"IFC_EXPORT_ELEMENT": 2}},
    {"id": 56, "name": "Empty PSET", "kind": "schedule", "elements": [41]}],
  "families": [{"id": 32, "name": "Door", "category": "DOORS",
    "types": [{"id": 33, "name": "D", "parameters": {"Panels": 2},
               "geometry": [{"kind": "extrusion", "loops": [[[0, 0], [0.9, 0], [0.9, 0.05], [0, 0.05], [0, 0]]], "depth": 2.1}]}]}],
  "elements": [
    {"id": 41, "class": "familyInstance", "type": 33, "level": 20, "origin": [0, 0, 0],
     "parameters": {"Mark": "D-1", "FAMILY_WIDTH_PARAM": 0.9, "FIRE_RATING": "EI 30", "Fire Rating": "wrong one"}},
    {"id": 42, "class": "familyInstance", "type": 33, "level": 20, "origin": [3, 0, 0],
     "parameters": {"Mark": "D-2"}}])json";

// The flag is captured by value because the returned callback outlives this call.
std::function<void(IfcProperties&)> schedules(bool filtered) {
  return [filtered](IfcProperties& o) {
    o.m_FileVersion = 9;
    o.m_Schedules = true;
    o.m_SchedFilter = filtered;
  };
}

// Keeps the order in which groups and descriptions are registered, and the tests compare that
// order too.
std::vector<std::string> scheduleNames() {
  std::vector<std::string> names;
  for (const auto& group : getPropertySetDescriptions()) {
    for (const PropertySetDescription& description : group) {
      // A null source id means the description was not made from a schedule, so other registered
      // sets cannot disturb the comparison.
      if (!description.getSourceScheduleId().isNull()) names.push_back(description.getName().toUtf8());
    }
  }
  return names;
}

TEST(ScheduleSets, ExportedSchedulesOfTheFilterBecomeDescriptions) {
  {
    // Of the seven schedules, 54 to 56 drop out, leaving 50 to 53. The named schedule 52 uses up
    // no number, so 51 and 53 become 1 and 2. The block ends this run before the next one starts.
    PropertyExport run(kModel, schedules(false));
    // Unnamed schedules are numbered in order; templates, schedules marked not
    // to be exported and schedules without columns give none.
    EXPECT_EQ(scheduleNames(), (std::vector<std::string>{"Door Schedule PSET", "Unnamed Schedule 1", "Doors",
                                                         "Unnamed Schedule 2"}));
  }
  PropertyExport filtered(kModel, schedules(true));
  // Templates, hidden and empty schedules stay out here as well, although their names also contain
  // PSET.
  EXPECT_EQ(scheduleNames(), (std::vector<std::string>{"Door Schedule PSET"}));
}

// Label joins its three parts in order: Mark with prefix and suffix gives <D-1>, then the
// separator |, then the width of 0.9 m as 900 in the project's millimeters, then ; and the 2 of
// the door's type.
TEST(ScheduleSets, TheSetHoldsTheShownColumnsOfTheListedElementsOnly) {
  PropertyExport run(kModel, schedules(true));
  const auto properties = run.propertiesOf(run.product(41), "Door Schedule PSET");
  std::vector<std::string> names;
  for (const auto& [name, record] : properties) names.push_back(name);
  // The expected names are alphabetical, while the columns run Rating, Panels, Label. The hidden
  // Mark column and the material quantity column must both be missing. Panels has no heading and
  // takes its parameter's name.
  EXPECT_EQ(names, (std::vector<std::string>{"Label", "Panels", "Rating"}));
  // The column's parameter is read by its id, not by a caption another
  // parameter shares.
  EXPECT_NE(properties.at("Rating").find("'EI 30'"), std::string::npos) << properties.at("Rating");
  // The bracket pins the 2 to the start of a value.
  EXPECT_NE(properties.at("Panels").find("(2"), std::string::npos) << properties.at("Panels");
  // A part the door does not carry shows its type's value, as the
  // schedule's row does.
  EXPECT_NE(properties.at("Label").find("IFCTEXT('<D-1>|900;2')"), std::string::npos)
      << properties.at("Label");
  // Door 42 shares type 33 with door 41, so only the schedule's element list keeps the set from
  // it.
  EXPECT_FALSE(run.setsOf(run.product(42)).contains("Door Schedule PSET"));
}

TEST(ScheduleSets, AListedObjectThatIsNoElementIsSkippedAndSaidSo) {
  // The callback already uses the database, so the model has to be loaded before it is called, and
  // the export has to come after it to see the changed list.
  PropertyExport run(kModel, [](IfcProperties& o) {
    schedules(true)(o);
    const VkHvDatabase& db = *o.m_Database;
    const auto schedule = db.getObjectId(50, true).openAs<VkHvDBViewSchedule>();
    // No object in the model has id 999. It stands before door 41 so that the last check proves
    // the export carries on past it.
    schedule->setFilteredElementIds({db.getObjectId(999, true), db.getObjectId(41, true)});
  });
  EXPECT_NE(run.run().printed().find(L"schedule Door Schedule PSET lists 999"), std::wstring::npos)
      << run.run().printed();
  EXPECT_TRUE(run.setsOf(run.product(41)).contains("Door Schedule PSET"));
}

}  // namespace
}  // namespace WQ_IFCEXPORT::testing
