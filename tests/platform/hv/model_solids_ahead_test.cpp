// The extrusion and sweep solids of the elements are made on threads ahead
// of the reader: the database read is the same as the reader makes alone
// (every solid on its element, in file order), and a bad item is refused
// with the same message, the first fault in file order winning whether the
// threads or the reader met it.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "hv/vk_hv_geometry_source.h"
#include "hv/vk_hv_host_obj.h"
#include "hv/vk_hv_model_geometry.h"
#include "hv/vk_hv_model_solids_ahead.h"
#include "hv_test_support.h"

namespace {

constexpr unsigned kThreads = 3;
// Enough elements for several blocks of the threads.
constexpr int kElements = 5 * 64 + 7;

VkHvModelReadSettings withThreads(unsigned threads) {
  VkHvModelReadSettings settings;
  settings.solidThreads = threads;
  return settings;
}

// The floor of element e: two extrusions of sizes of its own, every third
// one a sweep as well and every fifth a mesh between them, which the reader
// reads itself. faults replaces the text of the elements it names.
std::string building(const std::map<int, std::string>& faults = {}) {
  std::string text = R"({"version": 1, "units": {"length": "m"}, "materials": [{"id": 2, "name": "M"}],
    "levels": [{"id": 1, "name": "L0", "elevation": 0}], "elements": [)";
  for (int e = 0; e < kElements; ++e) {
    if (e > 0) text += ",\n";
    if (const auto fault = faults.find(e); fault != faults.end()) {
      text += fault->second;
      continue;
    }
    const std::string x = std::to_string(e), w = std::to_string(1 + e % 7);
    text += R"({"id": )" + std::to_string(100 + e) + R"(, "class": "floor", "level": 1, "geometry": [)";
    text += R"({"kind": "extrusion", "origin": [)" + x + R"(, 0, 0], "loops": [[[0, 0], [)" + w +
            R"(, 0], [)" + w + R"(, 1], [0, 1], [0, 0]]], "depth": 0.)" + w + "}";
    if (e % 5 == 0) {
      text += R"(, {"kind": "mesh", "points": [[0, 0, 0], [1, 0, 0], [0, 1, 0]], "facets": [[0, 1, 2]]})";
    }
    text += R"(, {"kind": "extrusion", "origin": [0, )" + x + R"(, 1], "rotation": )" + w +
            R"(, "loops": [[[0, 0], [2, 0], [2, 0.)" + w + R"(], [0, 0.)" + w + R"(], [0, 0]]], "depth": 3})";
    if (e % 3 == 0) {
      text += R"(, {"kind": "sweep", "profile": [[[0, 0], [0.1, 0], [0.1, 0.1], [0, 0.1], [0, 0]]],
                "path": [[)" +
              x + R"(, 0, 0], [)" + x + R"(, 5, 0]], "material": 2})";
    }
    text += "]}";
  }
  return text + "]}";
}

// The boxes of each floor's geometry items, by the floor's name order.
std::vector<std::vector<VkGeExtents3d>> boxesOf(const VkHvDatabase& db) {
  std::vector<std::vector<VkGeExtents3d>> boxes;
  for (const VkHvElementPtr& element :
       VkHvFilteredElementCollector(&db).ofClass(VkHvFloor::desc()).collect()) {
    std::vector<VkGeExtents3d>& items = boxes.emplace_back();
    for (const auto& source : element->geometrySources()) {
      VkGeExtents3d box;
      source->addToExtents(box);
      items.push_back(box);
    }
  }
  return boxes;
}

TEST(HvModelSolidsAhead, TheDatabaseIsTheOneTheReaderMakesAlone) {
  const std::string text = building();
  const VkHvDatabasePtr alone = vkhvReadModelText(text, L"test.json", withThreads(0));
  const VkHvDatabasePtr ahead = vkhvReadModelText(text, L"test.json", withThreads(kThreads));
  const auto expected = boxesOf(*alone), found = boxesOf(*ahead);
  ASSERT_EQ(expected.size(), static_cast<std::size_t>(kElements));
  ASSERT_EQ(found.size(), expected.size());
  for (std::size_t e = 0; e < expected.size(); ++e) {
    ASSERT_EQ(found[e].size(), expected[e].size()) << "floor " << e;
    for (std::size_t i = 0; i < expected[e].size(); ++i) {
      EXPECT_TRUE(found[e][i].minPoint() == expected[e][i].minPoint() &&
                  found[e][i].maxPoint() == expected[e][i].maxPoint())
          << "floor " << e << ", item " << i;
    }
  }
}

// Asked for each item of the building, the threads hand over a solid for
// every extrusion and sweep (none for a mesh), wherever its block lies, and
// raise what making a bad one raised; without threads they hand over none.
TEST(HvModelSolidsAhead, EverySolidItemIsMadeAheadAndItsFaultKept) {
  const std::string text = building({{200, R"({"id": 300, "class": "floor", "geometry": [)" +
                                               std::string(R"({"kind": "extrusion", "loops": [[[0, 0], [1, 0],
                                                [1, 1], [0, 1]]], "depth": 1}]})")}});
  VkHvJsonInput input(text);
  const VkHvJsonDocument document = VkHvJsonDocument::parse(input);
  const VkHvJsonCursor root(document);
  const VkHvDatabasePtr db = VkHvDatabase::createObject();
  VkHvModelReadContext context(*db);
  context.readUnits(root["units"]);
  const VkHvModelSolidsAhead ahead(context, document, kThreads), none(context, document, 0);
  const VkHvJsonCursor elements = root["elements"];
  int solids = 0;
  for (std::size_t e = 0; e < elements.size(); ++e) {
    const VkHvJsonCursor geometry = elements.at(e)["geometry"];
    for (std::size_t i = 0; i < geometry.size(); ++i) {
      const VkHvJsonCursor item = geometry.at(i);
      EXPECT_FALSE(none.take(item.node())) << "elements[" << e << "].geometry[" << i << "]";
      if (!vkhvIsSolidItemKind(item["kind"].textView())) {
        EXPECT_FALSE(ahead.take(item.node())) << "elements[" << e << "].geometry[" << i << "]";
        continue;
      }
      ++solids;
      if (e == 200) {
        try {
          ahead.take(item.node());
          ADD_FAILURE() << "the open loop of elements[200] was taken";
        } catch (const VkError& error) {
          EXPECT_EQ(error.description().toUtf8().rfind("elements[200].geometry[0].loops[0]: not closed", 0),
                    0u)
              << error.description().toUtf8();
        }
        continue;
      }
      EXPECT_TRUE(ahead.take(item.node())) << "elements[" << e << "].geometry[" << i << "]";
    }
  }
  EXPECT_GT(solids, kElements);
}

std::string floorWith(int id, const std::string& fields, const std::string& item) {
  return R"({"id": )" + std::to_string(id) + R"(, "class": "floor")" + fields + R"(, "geometry": [)" + item +
         "]}";
}

const std::string kOpenLoop =
    R"({"kind": "extrusion", "loops": [[[0, 0], [1, 0], [1, 1], [0, 1]]], "depth": 1})";
const std::string kBadSweep =
    R"({"kind": "sweep", "profile": [[[0, 0], [1, 0], [1, 1], [0, 1], [0, 0]]], "path": [[0, 0, 0]]})";
const std::string kGoodItem =
    R"({"kind": "extrusion", "loops": [[[0, 0], [1, 0], [1, 1], [0, 0]]], "depth": 1})";

TEST(HvModelSolidsAhead, TheFirstFaultInFileOrderIsRefusedAsTheReaderAloneRefusesIt) {
  const struct {
    const char* what;
    std::map<int, std::string> faults;
    std::string message;
  } cases[] = {
      {"a bad solid on a thread",
       {{250, floorWith(350, "", kOpenLoop)}},
       "elements[250].geometry[0].loops[0]: not closed"},
      {"two bad solids in different blocks",
       {{100, floorWith(200, "", kBadSweep)}, {250, floorWith(350, "", kOpenLoop)}},
       "elements[100].geometry[0].path: a path needs at least 2 points"},
      {"a fault of the reader's before a bad solid",
       {{120, floorWith(220, R"(, "level": 99)", kGoodItem)}, {250, floorWith(350, "", kOpenLoop)}},
       "elements[120].level: no level has id 99"},
      {"a bad solid before a fault of the reader's",
       {{70, floorWith(170, "", kOpenLoop)}, {200, floorWith(300, R"(, "level": 99)", kGoodItem)}},
       "elements[70].geometry[0].loops[0]: not closed"},
      {"a fault of the same element's read before its geometry",
       {{130, floorWith(230, R"(, "level": 99)", kOpenLoop)}},
       "elements[130].level: no level has id 99"},
      {"a fault of the item read after its solid",
       {{140, floorWith(240, "", R"({"kind": "extrusion",
       "loops": [[[0, 0], [1, 0], [1, 1], [0, 0]]], "depth": 1, "material": 99})")}},
       "elements[140].geometry[0].material: no material has id 99"},
      {"a bad solid after a good one in the same element",
       {{300, floorWith(400, "", kGoodItem + ", " + kGoodItem + ", " + kOpenLoop)}},
       "elements[300].geometry[2].loops[0]: not closed"},
  };
  for (const auto& c : cases) {
    const std::string text = building(c.faults);
    std::string messages[2];
    for (const unsigned threads : {0u, kThreads}) {
      try {
        vkhvReadModelText(text, L"test.json", withThreads(threads));
        ADD_FAILURE() << c.what << ": read with " << threads << " threads";
      } catch (const VkError& e) {
        messages[threads == 0 ? 0 : 1] = e.description().toUtf8();
      }
    }
    EXPECT_EQ(messages[1], messages[0]) << c.what;
    EXPECT_EQ(messages[1].rfind("test.json: " + c.message, 0), 0u) << c.what << ": " << messages[1];
  }
}

}  // namespace
