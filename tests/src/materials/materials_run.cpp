/*
 * Builds the small model the material tests work on and readies it for export in a chosen file
 * version. The constructor composes the model as JSON text, hands it to the base run, sets the
 * version and then calls setUp. After that, handles from the header can be turned into object ids,
 * opened elements or registered products. The numbers in the JSON and the enumerators in the
 * header must stay equal, since nothing but the number links them.
 */
#include "src/materials/materials_run.h"

#include "ifc/creators_elements.h"
#include "ifc/element_instance_registry.h"
#include "ifc/global_id.h"
#include "run/export_state.h"

namespace WQ_IFCEXPORT::testing {

namespace {

// The fragment begins with a comma because it continues an object that modelText has begun. Its
// elements array stays open until moreElements and the closing bracket are appended, so
// moreElements must be empty or start with a comma of its own.
std::string materialsModel(const std::string& moreElements) {
  // Tests rely on these values, so a change here changes what they expect. Materials 4 to 7 have
  // names but no colour, and "A" and "B" each occur twice, which separates handling by name from
  // handling by id. Lengths are in metres although the display unit is millimetres: the layers of
  // type 101 add up to 0.01 + 0.2 + 0.01 = 0.22, the depth of the extrusion of wall 1000. In type
  // 141 the Plaster top starts at 0.7, where the Brick part ends, and its depth of 0.04 equals
  // FAMILY_THICKNESS_PARAM.
  return modelText(R"(, "project": {"displayUnits": {"length": "millimeters"}},
    "parameters": [{"id": 20, "name": "IfcMaterialLayer.IsVentilated", "storage": "integer"},
                   {"id": 21, "name": "IfcMaterialLayer.Priority", "storage": "integer"},
                   {"id": 22, "name": "IfcSingleMaterialOverride", "storage": "text"}],
    "materials": [{"id": 1, "name": "Brick", "color": [255, 128, 0], "transparency": 25, "shininess": 32,
                   "smoothness": 40, "materialCategory": "Masonry"},
                  {"id": 2, "name": "Plaster", "color": [240, 240, 235]},
                  {"id": 3, "name": "Concrete", "color": [170, 170, 165], "materialCategory": "Concrete"},
                  {"id": 4, "name": "A"}, {"id": 5, "name": "B"}, {"id": 6, "name": "A"}, {"id": 7, "name": "B"},
                  {"id": 8, "name": "Glass", "parameters": {"IfcMaterialLayer.IsVentilated": 1,
                                                            "IfcMaterialLayer.Priority": 40}}],
    "levels": [{"id": 30, "name": "Ground", "elevation": 0}],
    "categories": [{"id": 50, "name": "Screed", "parent": "FLOORS", "material": 2}],
    "families": [
      {"id": 100, "name": "Basic Wall", "kind": "system", "category": "WALLS", "types": [
        {"id": 101, "name": "Plaster Brick Plaster", "layers": [
          {"function": "finish2", "width": 0.01, "material": 2}, {"function": "structure", "width": 0.2, "material": 1},
          {"function": "finish1", "width": 0.01, "material": 2}]},
        {"id": 102, "name": "Concrete Brick Concrete", "layers": [
          {"function": "structure", "width": 0.1, "material": 3}, {"function": "structure", "width": 0.2, "material": 1},
          {"function": "structure", "width": 0.1, "material": 3}]},
        {"id": 103, "name": "Glass Brick", "layers": [
          {"function": "membrane", "width": 0.05, "material": 8}, {"function": "structure", "width": 0.2, "material": 1}]}]},
      {"id": 110, "name": "Floor", "kind": "system", "category": "FLOORS", "types": [
        {"id": 111, "name": "Concrete 250", "layers": [{"function": "structure", "width": 0.25, "material": 3}]}]},
      {"id": 140, "name": "Desk", "category": "FURNITURE", "types": [
        {"id": 141, "name": "Desk 1600", "parameters": {"FAMILY_THICKNESS_PARAM": 0.04}, "geometry": [
          {"kind": "extrusion", "loops": [[[0, 0], [1, 0], [1, 1], [0, 1], [0, 0]]], "depth": 0.7, "material": 1},
          {"kind": "extrusion", "origin": [0, 0, 0.7], "loops": [[[0, 0], [1, 0], [1, 1], [0, 1], [0, 0]]],
           "depth": 0.04, "material": 2}]},
        {"id": 142, "name": "Plain Desk", "geometry": [
          {"kind": "extrusion", "loops": [[[0, 0], [1, 0], [1, 1], [0, 1], [0, 0]]], "depth": 0.7}]}]}],
    "elements": [
      {"id": 1000, "class": "wall", "type": 101, "level": 30, "name": "Wall",
       "locationLine": {"start": [0, 0, 0], "end": [5, 0, 0]},
       "geometry": [{"kind": "extrusion", "origin": [0, -0.11, 0], "xAxis": [1, 0, 0], "yAxis": [0, 0, 1],
                     "loops": [[[0, 0], [5, 0], [5, 3], [0, 3], [0, 0]]], "depth": 0.22}]},
      {"id": 1001, "class": "wall", "type": 101, "level": 30, "name": "Second Wall"},
      {"id": 1002, "class": "wall", "type": 102, "level": 30, "name": "Third Wall"},
      {"id": 1003, "class": "wall", "type": 103, "level": 30, "name": "Glass Wall", "flipped": true},
      {"id": 1010, "class": "floor", "type": 111, "level": 30, "name": "Floor"},
      {"id": 1011, "class": "ceiling", "type": 111, "level": 30, "name": "Ceiling"},
      {"id": 1020, "class": "familyInstance", "type": 141, "level": 30, "name": "Desk"},
      {"id": 1021, "class": "familyInstance", "type": 142, "level": 30, "name": "Plain Desk"},
      {"id": 1030, "class": "directShape", "level": 30, "name": "Shape",
       "geometry": [{"kind": "extrusion", "loops": [[[0, 0], [1, 0], [1, 1], [0, 1], [0, 0]]], "depth": 1,
                     "material": 1}]},
      {"id": 1040, "class": "pipe", "category": "PLUMBING_FIXTURES", "level": 30, "name": "Pipe"},
      {"id": 1041, "class": "pipe", "category": "PLUMBING_FIXTURES", "level": 30, "name": "Other Pipe"})" +
                   moreElements + "]");
}

}  // namespace

MaterialsRun::MaterialsRun(int fileVersion, const std::string& moreElements)
    : StructureRun(materialsModel(moreElements)) {
  // The version has to be in the options before setUp runs, so that the run is prepared for that
  // version and not for a default one.
  options().m_FileVersion = fileVersion;
  setUp();
}

// The cast is needed because database() asks for a non-const run. It lets const helpers and const
// references to the run look up ids; the lookup goes to the database each time and nothing is
// stored in the run.
VkHvObjectId MaterialsRun::id(VkHvHandle handle) const {
  return const_cast<MaterialsRun*>(this)->database().getObjectId(handle, false);
}

// Goes through id, so the handle is resolved and the element opened anew on each call.
VkHvElementPtr MaterialsRun::element(VkHvHandle handle) const {
  return id(handle).openAs<VkHvElement>();
}

// Gives any element a proxy, whatever its class, so that materials can be attached without running
// the exporter for that kind of element. The proxy starts without a placement; a test that writes
// a file sets ObjectPlacement afterwards.
VkDAIObjectId MaterialsRun::product(VkHvHandle handle) {
  const VkHvElementPtr e = element(handle);
  const VkDAIObjectId instance = createIfcBuildingElementProxy(model(), e.get(), getElementGuid(e.get()),
                                                               getOwnerHistory(), VkDAIObjectId(), {}, "");
  // Registered under the element's id, so that code looking the element up in the registry finds
  // this proxy as its instance. Each call creates another proxy and sets the entry again, so call
  // it once per element in a run.
  getExportedElementRegistry().set(e->objectId(), instance, nullptr);
  return instance;
}

}  // namespace WQ_IFCEXPORT::testing
