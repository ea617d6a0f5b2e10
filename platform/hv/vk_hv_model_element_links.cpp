/*
 * Reads the parts of an element's entry that tie it to other elements or give it a sketch, after
 * its own fields have been read. Control enters at vkhvReadElementLinks, which tests what the
 * element is at run time and hands the entry to a reader for each class that fits. References go
 * through linkedOf, which turns an id into an element and checks its class. Some links are written
 * on the other element, not on the one being read, so all elements must have been made before.
 */
#include "hv/vk_hv_model_element_links.h"

#include <string>

#include "hv/vk_hv_auxiliary_elements.h"
#include "hv/vk_hv_element_cells.h"
#include "hv/vk_hv_family_instance.h"
#include "hv/vk_hv_host_obj.h"
#include "hv/vk_hv_model_geometry.h"
#include "kernel/vk_rx_object_impl.h"

namespace {

using Kind = VkHvModelReadContext::Kind;

// An element the file links to: its id (the elements' ids are given only
// once the whole file is read) and the element, which is of the class.
struct Linked {
  VkHvObjectId id;
  VkHvElement& element;
};

// A missing element and one of the wrong class fail alike, at the path of the reference itself.
// The return dereferences the pointer, so this relies on fail not returning. Callers may cast the
// result to cls without another test.
Linked linkedOf(const VkHvModelReadContext& context, const VkHvModelElementLookup& lookup,
                const VkHvJsonCursor& where, const VkRxClass* cls, const char* what) {
  const VkHvObjectId id = context.refer(where, {Kind::kElement});
  VkHvElement* element = lookup(id);
  if (!element || !element->isKindOf(cls)) where.fail(std::string("not ") + what);
  return {id, *element};
}

template <class Add>
void forEachItem(const VkHvJsonCursor& list, Add add) {
  for (std::size_t i = 0; i < list.size(); ++i) add(list.at(i));
}

// "curtainGrid": {"panels": [ids], "mullions": [ids]}: panels are family
// instances or embedded walls, mullions family instances or grid lines.
void readCurtainGrid(const VkHvModelReadContext& context, const VkHvJsonCursor& grid, VkHvHostObj& host,
                     const VkHvModelElementLookup& lookup) {
  // The driver is added before the lists are read and is filled in place. "panels" has to be
  // there, while "mullions" may be left out.
  VkHvCGDriver& driver = host.miscData().addCGDriver();
  forEachItem(grid["panels"], [&](const VkHvJsonCursor& where) {
    // This first check lets any element through, so that the test below can fail with a message
    // naming both classes a panel may have.
    const Linked panel = linkedOf(context, lookup, where, VkHvElement::desc(), "an element");
    if (!panel.element.isKindOf(VkHvFamilyInstance::desc()) && !panel.element.isKindOf(VkHvVWall::desc()))
      where.fail("a panel is a family instance or a wall");
    driver.grid().addPanel(panel.id);
  });
  if (const auto mullions = grid.optional("mullions")) {
    forEachItem(*mullions, [&](const VkHvJsonCursor& where) {
      const Linked mullion = linkedOf(context, lookup, where, VkHvElement::desc(), "an element");
      if (!mullion.element.isKindOf(VkHvFamilyInstance::desc()) &&
          !mullion.element.isKindOf(VkHvCurtainGridLine::desc()))
        where.fail("a mullion is a family instance or a curtain grid line");
      driver.mullions().addMullion(mullion.id);
    });
  }
}

// "sketch": {plane, "loops": [...], "complete": true}: the loops as curve
// loops in model coordinates.
void readSketch(const VkHvModelReadContext& context, const VkHvJsonCursor& sketch, VkHvElement& host) {
  // Filled because vkhvReadProfileLoops asks for it. A sketch takes straight and curved edges
  // alike, so the answer is not used.
  bool hasCurves = false;
  const VkArray<VkBrProfileLoop> loops =
      vkhvReadProfileLoops(context, sketch["loops"], context.frame(sketch), hasCurves);
  auto cell = VkRxObjectImpl<VkHvElementExtrusionHelper>::createObject();
  cell->setIsComplete(sketch.boolean("complete", true));
  for (const VkBrProfileLoop& curves : loops) {
    VkSmartPtr<VkHvCurveLoop> loop;
    // The loops were read as closed already, so this catches what the curve loop itself refuses.
    // The failure is put on the whole list, not on the one loop.
    if (VkHvCurveLoop::makeCurveLoop(curves, loop) != eOk) sketch["loops"].fail("a loop that does not close");
    cell->addCurveLoop(loop);
  }
  host.cellList().addCell(VkHvCellPtr(cell.get()));
}

// The position of a name is the value stored as the join's reach: "axis" is 0, "nearFace" 1 and
// "farFace" 2. Reordering the names changes what is stored, and the search in readJoins counts to
// 3.
const char* const kReaches[] = {"axis", "nearFace", "farFace"};

// "joins": {"start": {"wall": id, "reach": "axis"}, "end": ...}.
void readJoins(const VkHvModelReadContext& context, const VkHvJsonCursor& joins, const VkHvObjectId& self,
               VkHvVWall& wall, const VkHvModelElementLookup& lookup) {
  // The location curve is set by wallFields, which runs before the links are read. A wall with no
  // line or with an arc fails here as soon as it has "joins", even when neither end is given.
  const VkHvGCurvePtr location = wall.getLocationCurve();
  if (!location || location->getCurveType() != VkGe::kLineSeg3d)
    joins.fail("a join needs a straight location line");
  const char* const ends[] = {"start", "end"};
  // The index doubles as the end's number for setJoin: 0 is the start, 1 the end. An end that is
  // not given is left untouched.
  for (int end = 0; end < 2; ++end) {
    const auto join = joins.optional(ends[end]);
    if (!join) continue;
    VkHvVWall::Join made;
    const VkHvJsonCursor other = (*join)["wall"];
    made.wall = linkedOf(context, lookup, other, VkHvVWall::desc(), "a wall").id;
    if (made.wall == self) other.fail("a wall does not join itself");
    // Without "reach" the join keeps the value a new Join starts with.
    if (const auto reach = join->optional("reach")) {
      const std::string name = reach->text();
      // The mark for no match. It replaces the starting value, so an unknown name cannot pass as
      // the default.
      made.reach = -1;
      for (int r = 0; r < 3; ++r)
        if (name == kReaches[r]) made.reach = r;
      if (made.reach < 0) reach->fail("unknown value \"" + name + "\" (axis, nearFace, farFace)");
    }
    wall.setJoin(end, made);
  }
}

void readWall(VkHvModelReadContext& context, const VkHvJsonCursor& entry, const VkHvObjectId& self,
              VkHvVWall& wall, const VkHvModelElementLookup& lookup) {
  // "basic" is accepted but sets nothing, since it leaves the wall as it was made.
  if (const auto kind = entry.optional("kind")) {
    const std::string name = kind->text();
    if (name == "curtain") {
      wall.setWallKind(VkHvVWall::kCurtain);
    } else if (name != "basic") {
      kind->fail("unknown value \"" + name + "\" (basic, curtain; a stacked wall is a \"stackedWall\")");
    }
  }
  if (const auto offset = entry.optional("keyRefOffset")) wall.setKeyRefOffset(context.length(*offset));
  if (const auto joins = entry.optional("joins")) readJoins(context, *joins, self, wall, lookup);
  // Both "wall" and "stackedWall" entries come through here. For a stacked wall "members" is
  // required; for another wall it is not looked at.
  if (auto* stacked = VkHvSWall::cast(&wall).get()) {
    forEachItem(entry["members"], [&](const VkHvJsonCursor& where) {
      const Linked linked = linkedOf(context, lookup, where, VkHvVWall::desc(), "a wall");
      auto& member = static_cast<VkHvVWall&>(linked.element);
      if (member.isKindOf(VkHvSWall::desc())) where.fail("a stacked wall holds basic walls");
      // Earlier members have their id set by the line below, so this also catches a wall listed
      // twice in one list: with members 7, 7 the second 7 fails.
      if (!member.getStackedWallId().isNull()) where.fail("the wall is a member of another stacked wall");
      // The link is kept on both sides: the member names the stacked wall, and the stacked wall
      // lists the member. Both take ids from the file.
      member.setStackedWallId(self);
      stacked->addMemberWall(linked.id);
    });
  }
}

// The position is the number given to setBaseStructType, so "none" is 0 and "column" is 3. The
// order must stay, and the loop in readFraming must cover all five.
const char* const kStructuralTypes[] = {"none", "beam", "brace", "column", "footing"};

// Both members are optional, and an instance without them is left as it is.
void readFraming(VkHvModelReadContext& context, const VkHvJsonCursor& entry, VkHvFamilyInstance& instance) {
  if (const auto curve = entry.optional("locationCurve"))
    instance.setCurveDriver(VkHvCurveDriver::create(vkhvReadCurve(context, *curve)));
  if (const auto role = entry.optional("structuralType")) {
    const std::string name = role->text();
    int type = -1;
    for (int t = 0; t < 5; ++t)
      if (name == kStructuralTypes[t]) type = t;
    if (type < 0) role->fail("unknown value \"" + name + "\" (none, beam, brace, column, footing)");
    instance.setBaseStructType(type);
  }
}

}  // namespace

void vkhvReadElementLinks(VkHvModelReadContext& context, const VkHvJsonCursor& entry, VkHvElement& element,
                          const VkHvModelElementLookup& lookup) {
  // These tests are independent of each other, not a chain of alternatives: an element goes
  // through each branch whose class it is or derives from.
  if (auto* host = VkHvHostObj::cast(&element).get()) {
    if (const auto grid = entry.optional("curtainGrid")) readCurtainGrid(context, *grid, *host, lookup);
    if (const auto sketch = entry.optional("sketch")) readSketch(context, *sketch, *host);
  }
  const VkHvObjectId self = context.refer(entry["id"], {Kind::kElement});
  if (auto* wall = VkHvVWall::cast(&element).get()) readWall(context, entry, self, *wall, lookup);
  if (auto* instance = VkHvFamilyInstance::cast(&element).get()) readFraming(context, entry, *instance);
  // An opening is listed on its host, in file order, which is the table's.
  if (const auto* opening = VkHvOpeningBase::cast(&element).get()) {
    // The host id was set by openingFields, which has run by now. An opening whose host is not a
    // host object is not listed anywhere.
    if (auto* host = VkHvHostObj::cast(lookup(opening->getHostId())).get()) host->addHostedOpening(self);
  }
  // A cut is written in the entry of the cutting element but stored on the host it cuts.
  if (const auto cuts = entry.optional("cuts")) {
    forEachItem(*cuts, [&](const VkHvJsonCursor& where) {
      const Linked host = linkedOf(context, lookup, where, VkHvHostObj::desc(), "a host object");
      if (host.id == self) where.fail("an element does not cut itself");
      // The cast holds because linkedOf has checked the class.
      static_cast<VkHvHostObj&>(host.element).addCuttingElement(self);
    });
  }
}
