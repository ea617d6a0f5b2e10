/*
 * Builds a model in millimetres with the styles, levels, plan views and types that drawing tests
 * refer to, adds the test's own elements, and sets the schema and the plan drawing option. The
 * other methods look into the exported file: they find an instance by an attribute's text, or
 * follow references from a grid, product or item to its tags, shapes and style. They read the
 * result only, so the export has to have run before them.
 */
#include "src/exporters/drawing_run.h"

#include "dai/vk_dai_values.h"

namespace WQ_IFCEXPORT::testing {

namespace {

// The test's elements follow the two sketch planes in the same list; the comma is added here, so
// they are passed without a leading one. Their ids must keep clear of those used below.
std::string drawingModel(const std::string& elements) {
  // Some entries are there for their edge cases: line weight 9 lies beyond the three listed, type
  // 65 has no text size, and types 67 and 70 share pattern and colour under different names while
  // 68 differs in colour only.
  return modelText(R"(,
    "project": {"name": "Drawing", "displayUnits": {"length": "millimeters"}},
    "parameters": [{"id": 1, "name": "IfcName", "storage": "text"}],
    "lineWeights": [0.1, 0.25, 0.5],
    "linePatterns": [{"id": 10, "name": "Dash", "segments": [{"kind": "dash", "length": 500}, {"kind": "space", "length": 250}]}],
    "fillPatterns": [{"id": 11, "name": "Hatch", "grids": [{"angle": 45, "spacing": 300}, {"angle": -45, "spacing": 500, "shift": 100, "dashes": [20, 10, 5]}]},
                     {"id": 12, "name": "Solid"}],
    "categories": [{"id": 20, "name": "Dashed", "parent": "LINES", "lineColor": [0, 0, 160], "linePattern": 10, "lineWeight": 3}],
    "levels": [{"id": 30, "name": "L0", "elevation": 0}, {"id": 31, "name": "L1", "elevation": 3000}],
    "views": [{"id": 50, "name": "L0", "kind": "floorPlan", "level": 30},
              {"id": 51, "name": "L1", "kind": "floorPlan", "level": 31, "underlayLevel": 30}],
    "families": [
      {"id": 60, "name": "Grid", "kind": "system", "category": "GRIDS",
       "types": [{"id": 61, "name": "Grid 2", "lineWeight": 2, "color": [255, 128, 0]},
                 {"id": 62, "name": "Grid 9", "lineWeight": 9}]},
      {"id": 63, "name": "Text", "kind": "system", "category": "TEXT_NOTES",
       "types": [{"id": 64, "name": "Text 2.5", "font": "Arial", "size": 2.5, "color": [0, 0, 255]},
                 {"id": 65, "name": "Text without size"}]},
      {"id": 66, "name": "Filled region", "kind": "system", "category": "DETAIL_ITEMS",
       "types": [{"id": 67, "name": "Blue hatch", "fillPattern": 11, "color": [0, 0, 200]},
                 {"id": 68, "name": "Green hatch", "fillPattern": 11, "color": [0, 200, 0]},
                 {"id": 69, "name": "Grey", "fillPattern": 12, "color": [128, 128, 128]},
                 {"id": 70, "name": "Blue hatch again", "fillPattern": 11, "color": [0, 0, 200]}]}],
    "elements": [
      {"id": 80, "class": "sketchPlane", "name": "L0"},
      {"id": 81, "class": "sketchPlane", "name": "Off the origin", "origin": [5000, 5000, 0]})" +
                       (elements.empty() ? std::string() : ", " + elements) + "]",
                   "mm");
}

}  // namespace

// Only the options are set here, so a test can still change others before it runs the export.
DrawingRun::DrawingRun(const std::string& elements, int fileVersion, bool planDrawings)
    : StructureRun(drawingModel(elements)) {
  options().m_FileVersion = fileVersion;
  options().m_2DPlanViewEl = planDrawings;
}

// Returns the first match in the order of instances(), or a null id when there is none.
VkDAIObjectId DrawingRun::findBy(const char* entity, const char* attribute, const std::string& value) const {
  for (const VkDAIObjectId& id : instances(entity)) {
    if (text(id, attribute) == value) return id;
  }
  return VkDAIObjectId();
}

VkArray<std::string> DrawingRun::axisTags(const VkDAIObjectId& grid, const char* family) const {
  VkArray<std::string> tags;
  // An axis list the grid does not have gives no tags.
  if (!isSet(grid, family)) return tags;
  for (const VkDAIObjectId& axis : refs(grid, family)) tags.append(text(axis, "AxisTag"));
  return tags;
}

VkArray<VkDAIObjectId> DrawingRun::items(const VkDAIObjectId& product) const {
  // Looks at the first representation only, so the product must have at least one.
  return refs(refs(ref(product, "Representation"), "Representations")[0], "Items");
}

bool DrawingRun::flag(const VkDAIObjectId& id, const char* attribute) const {
  bool value = false;
  open(id)->getAttr(attribute).getValue(value);
  return value;
}

// A measure chosen through a select type comes wrapped in a typed value, a plain one as the bare
// number; both are read here.
double DrawingRun::measure(const VkDAIObjectId& id, const char* attribute) const {
  const VkRxValue value = open(id)->getAttr(attribute);
  const auto* typed = value.as<VkDAI::TypedValue>();
  double number = 0.0;
  (typed ? typed->value() : value).getValue(number);
  return number;
}

// The styled item points at the geometry and not the other way round, so all of them are searched.
// The first style of the first match counts; an unstyled item gives a null id.
VkDAIObjectId DrawingRun::styleOf(const VkDAIObjectId& item) const {
  for (const VkDAIObjectId& styled : instances("IfcStyledItem")) {
    if (ref(styled, "Item") != item) continue;
    const VkDAIObjectId style = refs(styled, "Styles")[0];
    // IFC2X3 puts an IfcPresentationStyleAssignment between the styled item and its style, which
    // is stepped through so that callers get the style itself in either schema.
    return entityName(style) == "IfcPresentationStyleAssignment" ? refs(style, "Styles")[0] : style;
  }
  return VkDAIObjectId();
}

}  // namespace WQ_IFCEXPORT::testing
