/*
 * Turns the entries of a model file into elements by way of a table that gives each "class" name a
 * maker, a default category and a reader for its own fields. An element is made in one call and
 * filled in a later one, and both look up the same table row. Filling goes from the category and
 * type through the common fields to the class's fields and then the links. That order matters:
 * rooms use the level, parameters and geometry set before them, and wall joins need the location
 * curve. The lookup passed along gives access to the other elements, which some readers change.
 */
#include "hv/vk_hv_model_elements.h"

#include <limits>
#include <string_view>

#include "hv/vk_hv_annotation.h"
#include "hv/vk_hv_auxiliary_elements.h"
#include "hv/vk_hv_built_in_category.h"
#include "hv/vk_hv_datum.h"
#include "hv/vk_hv_family_instance.h"
#include "hv/vk_hv_group.h"
#include "hv/vk_hv_host_obj.h"
#include "hv/vk_hv_hosted_sweeps.h"
#include "hv/vk_hv_level.h"
#include "hv/vk_hv_mep.h"
#include "hv/vk_hv_model_annotations.h"
#include "hv/vk_hv_model_circulation.h"
#include "hv/vk_hv_model_element_links.h"
#include "hv/vk_hv_model_geometry.h"
#include "hv/vk_hv_model_mep.h"
#include "hv/vk_hv_model_names.h"
#include "hv/vk_hv_sketch.h"
#include "hv/vk_hv_spatial.h"
#include "hv/vk_hv_stairs.h"
#include "kernel/vk_rx_object_impl.h"

namespace {
using Kind = VkHvModelReadContext::Kind;
namespace C = VkHv::BuiltInCategory;
// The bounds given when "structuralUsage" is read, so that the number fits the int it is stored
// in.
constexpr int kMinInt = std::numeric_limits<int>::min();
constexpr int kMaxInt = std::numeric_limits<int>::max();
// Elevations and offsets are in feet here, while the smallest length allowed is in metres. This
// brings a room's height to the same unit before they are compared.
constexpr double kMetresPerFoot = 0.3048;
using Fields = void (*)(VkHvModelReadContext&, const VkHvJsonCursor&, VkHvElement&,
                        const VkHvModelElementLookup&);

// Gives each class a plain function of one signature, so that the table can hold a pointer to it.
template <class T>
VkHvElementPtr make() {
  return VkRxObjectImpl<T, VkHvElement>::createObject();
}

// Fills a list of element ids; link, when given, is told of each member.
template <class T>
void readIds(VkHvModelReadContext& context, const VkHvJsonCursor& list, T&& add) {
  // The callback gets the cursor along with the id, so that a member it refuses can be failed at
  // its own place in the list.
  for (std::size_t i = 0; i < list.size(); ++i) add(context.refer(list.at(i), {Kind::kElement}), list.at(i));
}

// Does not test for null, so the id must be one that the lookup knows. The callers pass ids that
// refer has just resolved as elements.
VkHvElement& linked(const VkHvModelElementLookup& lookup, const VkHvObjectId& id) {
  return *lookup(id);
}

// Serves both "wall" and "stackedWall". The cast rests on the table row, which pairs this reader
// with makers of walls.
void wallFields(VkHvModelReadContext& context, const VkHvJsonCursor& entry, VkHvElement& element,
                const VkHvModelElementLookup&) {
  auto& wall = static_cast<VkHvVWall&>(element);
  // A missing usage is stored as 0. A given one is limited to the range of int and to nothing
  // narrower.
  wall.setWallStructuralUsage(
      entry.has("structuralUsage") ? entry["structuralUsage"].integer(kMinInt, kMaxInt) : 0);
  wall.setIsFlipped(entry.boolean("flipped", false));
  // A wall without this line is valid, but it cannot have "joins", which are read later and need a
  // straight one.
  if (const auto line = entry.optional("locationLine")) {
    wall.setLocationCurve(vkhvReadCurve(context, *line)->copy());
  }
}

void instanceFields(VkHvModelReadContext& context, const VkHvJsonCursor& entry, VkHvElement& element,
                    const VkHvModelElementLookup& lookup) {
  auto& instance = static_cast<VkHvFamilyInstance&>(element);
  // A family instance shows its type: without one, reading "type" fails as missing.
  if (instance.getTypeID().isNull()) static_cast<void>(entry["type"]);
  // The placement is read from the entry itself, not from a member of it.
  instance.setTransform(context.frame(entry));
  if (const auto host = entry.optional("host")) instance.setHostId(context.refer(*host, {Kind::kElement}));
  if (const auto super = entry.optional("superInstance")) {
    instance.setSuperInstanceId(context.refer(*super, {Kind::kElement}));
  }
  instance.setFlipped(entry.boolean("handFlipped", false), entry.boolean("facingFlipped", false));
  // Comes last, when the instance already has its transform and host.
  vkhvReadInstanceConnectors(context, entry, instance, lookup);
}

// A null level, an id without an element and an element that is not a level all count as elevation
// 0, so a room without a level is measured from zero.
double levelElevation(const VkHvModelElementLookup& lookup, const VkHvObjectId& level) {
  const VkHvElement* element = level.isNull() ? nullptr : lookup(level);
  const auto* datum = element ? VkHvLevel::cast(element).get() : nullptr;
  return datum ? datum->getElevation() : 0.0;
}

// The room's volume: from its level raised by ROOM_LOWER_OFFSET up to
// ROOM_UPPER_LEVEL (its own level when not given) raised by
// ROOM_UPPER_OFFSET. A room of no height has none.
void addRoomVolume(const VkArray<VkBrProfileLoop>& loops, VkHvRoomElem& room,
                   const VkHvModelElementLookup& lookup) {
  namespace P = VkHv::BuiltInParameter;
  VkHvObjectId upper;
  // A parameter that is missing and one that holds a null id both fall back to the room's own
  // level. The height is then the difference of the two offsets.
  if (room.getParam(P::kRoomUpperLevel, upper) != eOk || upper.isNull()) upper = room.getLevelId();
  double upperOffset = 0.0, lowerOffset = 0.0;
  // Set back to zero when the read fails, so the result does not depend on what a failed getParam
  // leaves in its argument.
  if (room.getParam(P::kRoomUpperOffset, upperOffset) != eOk) upperOffset = 0.0;
  if (room.getParam(P::kRoomLowerOffset, lowerOffset) != eOk) lowerOffset = 0.0;
  // For a level at 10 with a lower offset of 0.5 the base is 10.5. With the upper level at 20 and
  // an upper offset of -1 the height is 20 - 1 - 10.5 = 8.5.
  const double base = levelElevation(lookup, room.getLevelId()) + lowerOffset;
  const double height = levelElevation(lookup, upper) + upperOffset - base;
  // Also catches a negative height, as when the upper level lies below the room's own.
  if (height * kMetresPerFoot < kVkHvMinPositiveLengthMetres) return;
  // The volume is null when no solid can be made of the loops. The room then stays without
  // geometry, and reading goes on.
  if (const VkHvGeometrySourcePtr volume = vkhvBoundaryVolume(loops, base, height)) room.addGeometry(volume);
}

// Relies on vkhvReadCommonFields having run: the name, the level, the offset parameters and any
// geometry of the room are taken from the element, not from the entry.
void roomFields(VkHvModelReadContext& context, const VkHvJsonCursor& entry, VkHvElement& element,
                const VkHvModelElementLookup& lookup) {
  auto& room = static_cast<VkHvRoomElem&>(element);
  // The element's name is written to the room's name parameter after "parameters" has been read,
  // so it is the value that stays.
  room.setParam(VkHv::BuiltInParameter::kRoomName, room.getElementName());
  if (const auto number = entry.optional("number"))
    room.setParam(VkHv::BuiltInParameter::kRoomNumber, number->wideText());
  room.setIsLocationless(entry.boolean("unplaced", false));
  if (const auto scheme = entry.optional("areaScheme")) {
    const VkHvObjectId id = context.refer(*scheme, {Kind::kElement});
    // The scheme's class is known from the moment it is made, so the scheme may stand later in the
    // file than the room.
    if (!linked(lookup, id).isKindOf(VkHvAreaMeasureElem::desc())) scheme->fail("not an area scheme");
    room.setAreaSpaceElemId(id);
  }
  if (const auto boundary = entry.optional("boundary")) {
    // Collects the same curves as the boundaries below, but in the form the solid maker takes.
    VkArray<VkBrProfileLoop> loops;
    for (std::size_t i = 0; i < boundary->size(); ++i) {
      const VkHvJsonCursor loop = boundary->at(i);
      VkHvRoomElem::Boundary segments;
      VkBrProfileLoop curves;
      for (std::size_t j = 0; j < loop.size(); ++j) {
        // Each curve is used twice: in the loop for the volume and, through last(), in the
        // boundary segment.
        curves.append(vkhvReadCurve(context, loop.at(j)));
        segments.append(VkHvRoomBoundarySegment(curves.last()));
      }
      room.addBoundary(segments);
      loops.append(curves);
    }
    // A placed room drawn by its boundary alone is the volume it encloses, as
    // a room of the database is; an area is flat.
    if (room.geometrySources().isEmpty() && !room.getIsLocationless() && room.getAreaSchemeId().isNull())
      addRoomVolume(loops, room, lookup);
  }
}

// Stores the required host on the opening. The opposite link, from the host to the opening, is
// made by vkhvReadElementLinks, which reads this id back.
void openingFields(VkHvModelReadContext& context, const VkHvJsonCursor& entry, VkHvElement& element,
                   const VkHvModelElementLookup&) {
  static_cast<VkHvOpeningBase&>(element).setHostId(context.refer(entry["host"], {Kind::kElement}));
}

// Insulation and lining have no meaning without what they cover, so both the host and a thickness
// above zero are required.
void insulationFields(VkHvModelReadContext& context, const VkHvJsonCursor& entry, VkHvElement& element,
                      const VkHvModelElementLookup&) {
  static_cast<VkHvRbsInsulationLiningBase&>(element).setHost(context.refer(entry["host"], {Kind::kElement}),
                                                             context.positiveLength(entry["thickness"]));
}

// A gutter or fascia: its profile carried along the roof's edge.
void hostedSweepFields(VkHvModelReadContext& context, const VkHvJsonCursor& entry, VkHvElement& element,
                       const VkHvModelElementLookup&) {
  // The entry itself is read as the sweep, so "profile" and "path" stand directly in it and not in
  // a "geometry" list.
  const VkHvGeometrySourcePtr sweep = vkhvReadSweep(context, entry);
  // The same key is the default for the items of "geometry" in the common fields. This sweep is
  // not one of those, so its material is set here.
  if (const auto material = entry.optional("material"))
    sweep->setMaterial(context.refer(*material, {Kind::kMaterial}));
  element.addGeometry(sweep);
}

void zoneFields(VkHvModelReadContext& context, const VkHvJsonCursor& entry, VkHvElement& element,
                const VkHvModelElementLookup& lookup) {
  auto& zone = static_cast<VkHvZoneElement&>(element);
  readIds(context, entry["spaces"], [&](const VkHvObjectId& id, const VkHvJsonCursor& where) {
    // The class is tested before the id is added, and the failure is put on the member, not on the
    // list.
    if (!linked(lookup, id).isKindOf(VkHvRoomElem::desc())) where.fail("a zone holds rooms");
    zone.addSpace(id);
  });
}

// Groups, assemblies, beam systems and trusses: members name them back.
template <class T>
void memberFields(VkHvModelReadContext& context, const VkHvJsonCursor& entry, VkHvElement& element,
                  const VkHvModelElementLookup& lookup) {
  // T has to be the class the table row makes, since the cast is not checked.
  auto& holder = static_cast<T&>(element);
  // Elements have no object ids of their own before the database holds them.
  const VkHvObjectId self = vkhvEntryId(context, entry);
  readIds(context, entry["members"], [&](const VkHvObjectId& id, const VkHvJsonCursor&) {
    holder.addMember(id);
    // Assemblies have a back link of their own. The other three kinds of holder share the group
    // id.
    if constexpr (std::is_same_v<T, VkHvAssemblyInstance>) {
      linked(lookup, id).setAssemblyInstanceId(self);
    } else {
      linked(lookup, id).setGroupId(self);
    }
  });
}

// The space type may be left out and is then grossBuilding, given as the last argument.
void areaSchemeFields(VkHvModelReadContext&, const VkHvJsonCursor& entry, VkHvElement& element,
                      const VkHvModelElementLookup&) {
  auto& scheme = static_cast<VkHvAreaMeasureElem&>(element);
  scheme.setAreaElemDescription(entry.wideText("description", VkString()));
  const VkHvNamed<int> spaceTypes[] = {{"grossBuilding", VkHv::AreaSpaceType::kGrossBuilding},
                                       {"rentable", VkHv::AreaSpaceType::kRentable}};
  scheme.setAreaSpaceType(vkhvValueNamed(entry, "areaSpaceType", spaceTypes,
                                         static_cast<int>(VkHv::AreaSpaceType::kGrossBuilding)));
}

// A row of the class table. The create and fields functions belong together, because a field
// reader casts the element to the class it expects. A null fields means that the common fields and
// the links are all there is to read.
struct ElementClass {
  std::string_view name;
  VkHvElementPtr (*create)();
  C::Enum category;  // kInvalid: none by default
  Fields fields;
};

// Names are compared exactly. Two names may make the same class and differ in category, as
// "sketchedStairs" and "ramp" do. Classes that can be many things, such as "familyInstance", have
// kInvalid here and get a category from their type or their entry. A new row needs a field reader
// that casts to its own class or to a base of it.
const ElementClass kClasses[] = {
    {"wall", make<VkHvVWall>, C::kWalls, wallFields},
    {"stackedWall", make<VkHvSWall>, C::kWalls, wallFields},
    {"faceWall", make<VkHvFaceWall>, C::kWalls, nullptr},
    {"floor", make<VkHvFloor>, C::kFloors, nullptr},
    {"ceiling", make<VkHvCeiling>, C::kCeilings, nullptr},
    {"roof", make<VkHvRoof>, C::kRoofs, nullptr},
    {"footing", make<VkHvContFooting>, C::kStructuralFoundation, nullptr},
    {"curtainSystem", make<VkHvCurtaSystem>, C::kCurtainSystems, nullptr},
    {"curtainGridLine", make<VkHvCurtainGridLine>, C::kCurtainGrids, nullptr},
    {"sweepHost", make<VkHvSweepHost>, C::kInvalid, nullptr},
    {"gutter", make<VkHvGutter>, C::kGutters, hostedSweepFields},
    {"fascia", make<VkHvFascia>, C::kFascias, hostedSweepFields},
    {"wallSweep", make<VkHvWallSweep>, C::kInvalid, nullptr},
    {"hostObject", make<VkHvHostObj>, C::kInvalid, nullptr},
    {"opening", make<VkHvOpeningBase>, C::kInvalid, openingFields},
    {"familyInstance", make<VkHvFamilyInstance>, C::kInvalid, instanceFields},
    {"room", make<VkHvRoomElem>, C::kRooms, roomFields},
    {"areaScheme", make<VkHvAreaMeasureElem>, C::kInvalid, areaSchemeFields},
    {"zone", make<VkHvZoneElement>, C::kHvacZones, zoneFields},
    {"siteSurface", make<VkHvSiteSurface>, C::kTopography, nullptr},
    {"stairs", make<VkHvStairsElement>, C::kStairs, vkhvReadStairsFields},
    {"sketchedStairs", make<VkHvStairs>, C::kStairs, vkhvReadSketchedStairsFields},
    {"ramp", make<VkHvStairs>, C::kRamps, vkhvReadSketchedStairsFields},
    {"stairsRun", make<VkHvStairsRun>, C::kStairsRuns, vkhvReadStairsPartFields},
    {"stairsLanding", make<VkHvStairsLanding>, C::kStairsLandings, vkhvReadStairsPartFields},
    {"stairsSupport", make<VkHvStairsSupport>, C::kStairsSupports, vkhvReadStairsSupportFields},
    {"multistoryStairs", make<VkHvMultistoryStairs>, C::kInvalid, vkhvReadMultistoryStairsFields},
    {"railing", make<VkHvBaseRailing>, C::kRailings, vkhvReadRailingFields},
    {"continuousRail", make<VkHvContinuousRail>, C::kTopRails, vkhvReadContinuousRailFields},
    {"grid", make<VkHvGrid>, C::kGrids, vkhvReadGridFields},
    {"modelCurve", make<VkHvCurveElem>, C::kLines, vkhvReadCurveFields},
    {"sketchPlane", make<VkHvSketchPlane>, C::kInvalid, vkhvReadSketchPlaneFields},
    {"sketch", make<VkHvSketch>, C::kInvalid, nullptr},
    {"duct", make<VkHvRbsDuctCurve>, C::kDuctCurves, vkhvReadMepCurveFields},
    {"pipe", make<VkHvRbsPipeCurve>, C::kPipeCurves, vkhvReadMepCurveFields},
    {"conduit", make<VkHvRbsConduitCurve>, C::kConduit, vkhvReadMepCurveFields},
    {"cableTray", make<VkHvCableTray>, C::kCableTray, vkhvReadMepCurveFields},
    {"wire", make<VkHvRbsWireCurve>, C::kWire, vkhvReadMepCurveFields},
    {"ductInsulation", make<VkHvRbsDuctInsulation>, C::kDuctInsulations, insulationFields},
    {"ductLining", make<VkHvRbsDuctLining>, C::kDuctLinings, insulationFields},
    {"pipeInsulation", make<VkHvRbsPipeInsulation>, C::kInvalid, insulationFields},
    {"mepSystem", make<VkHvRbsSystem>, C::kDuctSystem, vkhvReadMepSystemFields},
    {"electricalSystem", make<VkHvRbsElectricalSystem>, C::kElectricalCircuit, vkhvReadMepSystemFields},
    {"fabricationPart", make<VkHvFabricationPart>, C::kInvalid, nullptr},
    {"group", make<VkHvElementGroup>, C::kModelGroups, memberFields<VkHvElementGroup>},
    {"assembly", make<VkHvAssemblyInstance>, C::kAssemblies, memberFields<VkHvAssemblyInstance>},
    {"beamSystem", make<VkHvJoistSystem>, C::kInvalid, memberFields<VkHvJoistSystem>},
    {"truss", make<VkHvTrussElement>, C::kInvalid, memberFields<VkHvTrussElement>},
    {"directShape", make<VkHvDirectShape>, C::kGenericModels, nullptr},
    {"textNote", make<VkHvTextNote>, C::kTextNotes, vkhvReadTextNoteFields},
    {"filledRegion", make<VkHvFilledRegion>, C::kDetailItems, vkhvReadFilledRegionFields},
    {"text3d", make<VkHvText3dElem>, C::kInvalid, nullptr},
};

// Searches the table from the top. The failure at the end must not return, as there is no row to
// give back. It is called once to make an element and again to fill it.
const ElementClass& classOf(const VkHvJsonCursor& entry) {
  const VkHvJsonCursor cls = entry["class"];
  const std::string_view name = cls.textView();
  for (const ElementClass& c : kClasses) {
    if (c.name == name) return c;
  }
  cls.fail("unknown element class \"" + std::string(name) + "\"");
}
}  // namespace

VkHvObjectId vkhvEntryId(const VkHvModelReadContext& context, const VkHvJsonCursor& entry) {
  return context.db().getObjectId(entry["id"].integer(), true);
}

// The element comes back empty. The same entry must be passed to vkhvReadModelElement later,
// because the casts there trust that the element was made from its "class".
VkHvElementPtr vkhvCreateModelElement(const VkHvJsonCursor& entry) {
  return classOf(entry).create();
}

void vkhvReadCommonFields(VkHvModelReadContext& context, const VkHvJsonCursor& entry, VkHvElement& element) {
  element.setElementName(entry.wideText("name", VkString()));
  // Overrides a category set before this call, which is how the entry's own category wins over
  // those of the type and the class.
  if (const auto category = entry.optional("category")) element.setCategoryId(context.category(*category));
  if (const auto level = entry.optional("level")) element.setLevelId(context.refer(*level, {Kind::kLevel}));
  if (const auto view = entry.optional("view")) element.setOwnerViewId(context.refer(*view, {Kind::kView}));
  const auto created = entry.optional("phaseCreated");
  const auto demolished = entry.optional("phaseDemolished");
  // Both phases are set in one call even when neither is given, so a missing one is stored as
  // null.
  element.setPhases(created ? context.refer(*created, {Kind::kPhase}) : VkHvObjectId::kNull,
                    demolished ? context.refer(*demolished, {Kind::kPhase}) : VkHvObjectId::kNull);
  if (const auto option = entry.optional("designOption")) {
    element.setHeader(context.refer(*option, {Kind::kOption}), VkHvObjectId::kNull, VkHvObjectId::kNull);
  }
  // Must come before the readers of single classes, since roomFields takes levels and offsets from
  // the parameters.
  if (const auto parameters = entry.optional("parameters")) context.readParameters(*parameters, element);
  if (const auto geometry = entry.optional("geometry")) {
    const auto material = entry.optional("material");
    // Stays null when the entry has no material, and setting it below then changes nothing.
    const VkHvObjectId defaultMaterial =
        material ? context.refer(*material, {Kind::kMaterial}) : VkHvObjectId::kNull;
    for (std::size_t i = 0; i < geometry->size(); ++i) {
      VkHvGeometrySourcePtr source = vkhvReadGeometryItem(context, geometry->at(i));
      // An item's own material wins; the default fills in where the item named none.
      if (source->material().isNull()) source->setMaterial(defaultMaterial);
      element.addGeometry(source);
    }
  }
}

// Later steps overwrite earlier ones. A wall starts with the walls category, takes its type's if
// that has one, and then the one written in its entry.
void vkhvReadModelElement(VkHvModelReadContext& context, const VkHvJsonCursor& entry, VkHvElement& element,
                          const VkHvModelElementLookup& lookup) {
  const ElementClass& cls = classOf(entry);
  // The category: the entry's own, else its type's, else the class's.
  if (cls.category != C::kInvalid) element.setCategoryId(context.db().getObjectId(cls.category, false));
  if (const auto type = entry.optional("type")) {
    const VkHvObjectId typeId = context.refer(*type, {Kind::kType});
    element.setTypeId(typeId);
    // The type's category counts only if it is set by now, so a type has to be filled before the
    // elements that use it.
    const VkHvElement* typeElement = lookup(typeId);
    if (typeElement && !typeElement->getHeaderCategoryId().isNull()) {
      element.setCategoryId(typeElement->getHeaderCategoryId());
    }
  }
  vkhvReadCommonFields(context, entry, element);
  // Comes after the common fields and before the links, since each of these steps reads what the
  // one before it has set.
  if (cls.fields) cls.fields(context, entry, element, lookup);
  vkhvReadElementLinks(context, entry, element, lookup);
}
