/*
 * Reads the fields of stairs, their parts, multistory stairs, railings and rails into elements the
 * caller has already made, and ties parts to owners. Links are made with ids taken from the file,
 * since the elements have none yet. A part that names its owner looks it up and changes it
 * directly, so the owner must be available to the lookup by then. The functions cast the element
 * they are given without a check, so the caller must pick the function that fits the element's
 * class.
 */
#include "hv/vk_hv_model_circulation.h"

#include <limits>
#include <string>

#include "hv/vk_hv_model_geometry.h"
#include "hv/vk_hv_stairs.h"
#include "kernel/vk_rx_object_impl.h"

namespace {
using Kind = VkHvModelReadContext::Kind;
// These two limits are passed where an entry may hold any int, negative numbers included.
constexpr int kMinInt = std::numeric_limits<int>::min();
constexpr int kMaxInt = std::numeric_limits<int>::max();

// The element an entry names, which must be of class T, with its id (the
// element itself has none yet while the file is read).
template <class T>
struct Named {
  // Borrowed from the lookup's element and not kept alive by this struct.
  T& element;
  VkHvObjectId id;
};

// The reference is resolved as a plain element, which says nothing about its class, so the cast
// does the real check. A wrong class fails at the naming value, for example with "not a railing".
template <class T>
Named<T> namedElement(const VkHvModelReadContext& context, const VkHvJsonCursor& where,
                      const VkHvModelElementLookup& lookup, const char* what) {
  const VkHvObjectId id = context.refer(where, {Kind::kElement});
  T* element = T::cast(lookup(id)).get();
  if (!element) where.fail(std::string("not a ") + what);
  return {*element, id};
}

// The id of the entry's own element: elements get their ids only once the
// whole file is read, so a part tells its owner the id the file gives it.
VkHvObjectId ownId(const VkHvModelReadContext& context, const VkHvJsonCursor& entry) {
  // Goes through refer with the same kind as namedElement, so an owner and its parts get their ids
  // in the same way.
  return context.refer(entry["id"], {Kind::kElement});
}

// A run's cell: its kind and base lines.
VkSmartPtr<VkHvStairsCommonRunCell> makeRunCell(const VkHvJsonCursor& kind) {
  const std::string name = kind.text();
  if (name == "straight")
    return VkRxObjectImpl<VkHvStairsStraightRunCell, VkHvStairsCommonRunCell>::createObject();
  if (name == "winder")
    return VkRxObjectImpl<VkHvStairsWinderRunCell, VkHvStairsCommonRunCell>::createObject();
  if (name == "sketched")
    return VkRxObjectImpl<VkHvStairsSketchedRunCell, VkHvStairsCommonRunCell>::createObject();
  if (name == "spiral")
    return VkRxObjectImpl<VkHvStairsSpiralRunCell, VkHvStairsCommonRunCell>::createObject();
  // No return follows, so this relies on fail not coming back.
  kind.fail("unknown run kind \"" + name + "\"");
}

void readRunCell(const VkHvModelReadContext& context, const VkHvJsonCursor& entry, VkHvElement& run) {
  // Without a kind there is no cell to hold base lines, so lines alone are an error, while neither
  // of them means a run without a cell. A kind without lines gives a cell to which no lines are
  // added.
  const auto kind = entry.optional("runKind");
  const auto lines = entry.optional("baseLines");
  if (!kind) {
    if (lines) lines->fail("base lines need a runKind");
    return;
  }
  const VkSmartPtr<VkHvStairsCommonRunCell> cell = makeRunCell(*kind);
  if (lines) {
    // The cell gets its own copy of each curve, in file order.
    for (std::size_t i = 0; i < lines->size(); ++i)
      cell->addBaseLine(VkHvGCurve::create(vkhvReadCurve(context, lines->at(i))->copy()));
  }
  run.cellList().addCell(cell);
}
}  // namespace

void vkhvReadStairsFields(VkHvModelReadContext& context, const VkHvJsonCursor& entry, VkHvElement& element,
                          const VkHvModelElementLookup&) {
  auto& stairs = static_cast<VkHvStairsElement&>(element);
  // At least one riser is required, and both the riser height and the tread depth must be
  // positive.
  stairs.setRisers(entry["risers"].integer(1, kMaxInt), context.positiveLength(entry["riserHeight"]),
                   context.positiveLength(entry["treadDepth"]));
  if (const auto top = entry.optional("multistoryTopLevel")) {
    stairs.setMultistoryUpToLevelId(context.refer(*top, {Kind::kLevel}));
  }
  // False and missing are alike: no call is made, so a setting already on the stairs is not
  // undone.
  if (entry.boolean("partsInCell", false)) stairs.keepPartsInCell();
}

void vkhvReadSketchedStairsFields(VkHvModelReadContext&, const VkHvJsonCursor& entry, VkHvElement& element,
                                  const VkHvModelElementLookup&) {
  static_cast<VkHvStairs&>(element).setIsRailingsCreated(entry.boolean("railingsCreated", false));
}

// A run or landing names its stairs, which lists it in file order.
void vkhvReadStairsPartFields(VkHvModelReadContext& context, const VkHvJsonCursor& entry,
                              VkHvElement& element, const VkHvModelElementLookup& lookup) {
  auto& part = static_cast<VkHvStairsRunAndLanding&>(element);
  const VkHvJsonCursor stairsCursor = entry["stairs"];
  // Resolved before the part is changed, so a wrong stairs reference leaves the part as it was.
  const auto stairs = namedElement<VkHvStairsElement>(context, stairsCursor, lookup, "stairs element");
  const int baseRiser = entry.has("baseRiser") ? entry["baseRiser"].integer(kMinInt, kMaxInt) : 0;
  part.setStairs(stairs.id, baseRiser, context.length(entry["bottom"]), context.length(entry["top"]));
  // A landing gives null here and skips the width, the top riser and the cell, which belong to
  // runs.
  if (auto* run = VkHvStairsRun::cast(&element).get()) {
    run->setRun(context.positiveLength(entry["width"]), entry["topRiser"].integer(kMinInt, kMaxInt));
    readRunCell(context, entry, *run);
  }
  // Done last, so the stairs do not list a part whose fields failed to read.
  stairs.element.addRunOrLanding(ownId(context, entry));
}

// Nothing is set on the support itself; the link is recorded on the stairs alone.
void vkhvReadStairsSupportFields(VkHvModelReadContext& context, const VkHvJsonCursor& entry, VkHvElement&,
                                 const VkHvModelElementLookup& lookup) {
  namedElement<VkHvStairsElement>(context, entry["stairs"], lookup, "stairs element")
      .element.addSupport(ownId(context, entry));
}

// Every member gets the membership of the group and the group's levels,
// each with its position in the list.
void vkhvReadMultistoryStairsFields(VkHvModelReadContext& context, const VkHvJsonCursor& entry, VkHvElement&,
                                    const VkHvModelElementLookup& lookup) {
  // All levels are checked before the first member is touched, so a bad level changes no stair.
  const VkHvJsonCursor levels = entry["levels"];
  VkArray<VkHvObjectId> levelIds;
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const VkHvObjectId id = context.refer(levels.at(i), {Kind::kLevel});
    // A level's position in the list is its number below, so a repeated level would have two
    // numbers.
    if (levelIds.contains(id)) levels.at(i).fail("a level listed twice");
    levelIds.append(id);
  }
  const VkHvJsonCursor members = entry["members"];
  for (std::size_t i = 0; i < members.size(); ++i) {
    VkHvElement& member = namedElement<VkHvElement>(context, members.at(i), lookup, "element").element;
    // Also catches a member listed twice in this entry: its first turn adds the membership cell,
    // and its second turn finds it.
    if (member.getCellList().firstOfExactClass<VkHvMultistoryStairsMembership>())
      members.at(i).fail("the stair belongs to another multistory stair");
    member.cellList().addCell(
        VkRxObjectImpl<VkHvMultistoryStairsMembership, VkHvCell>::createObject(ownId(context, entry)));
    // Each member gets a data cell of its own. Levels A, B, C are added to it with the numbers 0,
    // 1, 2.
    auto data = VkRxObjectImpl<VkHvMultistoryStairsDataCell>::createObject();
    for (VkArray<VkHvObjectId>::size_type j = 0; j < levelIds.size(); ++j)
      data->addLevel(levelIds[j], static_cast<int>(j));
    member.cellList().addCell(data);
  }
}

void vkhvReadRailingFields(VkHvModelReadContext& context, const VkHvJsonCursor& entry, VkHvElement& element,
                           const VkHvModelElementLookup&) {
  // The link goes one way: the railing stores the id, and the stairs are not told.
  if (const auto stairs = entry.optional("stairs")) {
    static_cast<VkHvBaseRailing&>(element).setStairsId(context.refer(*stairs, {Kind::kElement}));
  }
}

// A rail names its railing, which keeps it under its key (by default the
// number of rails it has so far).
void vkhvReadContinuousRailFields(VkHvModelReadContext& context, const VkHvJsonCursor& entry,
                                  VkHvElement& element, const VkHvModelElementLookup& lookup) {
  auto& rail = static_cast<VkHvContinuousRail&>(element);
  const VkHvJsonCursor railingCursor = entry["railing"];
  const auto named = namedElement<VkHvBaseRailing>(context, railingCursor, lookup, "railing");
  VkHvBaseRailing& railing = named.element;
  rail.setRailingId(named.id);
  // The count is not a search for a free key. With two rails under keys 0 and 1 the next gets 2,
  // but with keys 0 and 2 it also gets 2 and is refused below.
  const int key = entry.has("key") ? entry["key"].integer(kMinInt, kMaxInt)
                                   : static_cast<int>(railing.getContinuousRailIdsMap().size());
  // A taken key is reported at "key" when the file gives one, else at "railing", as there is no
  // key value to point at.
  if (!railing.addContinuousRail(key, ownId(context, entry)))
    (entry.has("key") ? entry["key"] : railingCursor)
        .fail("the railing has a rail with key " + std::to_string(key));
  // Supports may be elements of any class; just their ids are kept.
  if (const auto supports = entry.optional("supports")) {
    for (std::size_t i = 0; i < supports->size(); ++i)
      rail.addSupport(namedElement<VkHvElement>(context, supports->at(i), lookup, "element").id);
  }
}
