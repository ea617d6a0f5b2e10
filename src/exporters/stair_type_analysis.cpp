/*
 * Finds the predefined type literal of a stair or flight, either from a shape name looked up in a
 * table or from the geometry of the runs. For the geometry, countRuns opens the ids of the runs
 * and landings, sorts each run by its first known cell and gathers the totals and straight base
 * lines in RunCounts. stairTypeFromRuns then picks a rule by the number of straight plus curved
 * runs. The rules compare neighbouring lines, so the order of the ids decides the result. A
 * combination that fits no rule ends as NOTDEFINED.
 */
#include "exporters/stair_type_analysis.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "hv/vk_hv_built_in_category.h"
#include "hv/vk_hv_family_instance.h"
#include "hv/vk_hv_group.h"
#include "hv/vk_hv_spatial.h"
#include "hv/vk_hv_stairs.h"
#include "ifc/element_naming.h"
#include "kernel/vk_error.h"

namespace WQ_IFCEXPORT {

namespace {

// Serves two measures: heights in feet in equalWithin, and in turnBetween the product of two
// direction lengths, which is a divisor there.
constexpr double kTolerance = 1e-10;
// Base lines that turn by less than this (radians) run the same way, or at
// a right angle, or against each other.
constexpr double kDirectionTolerance = 1e-4;

bool equalWithin(double a, double b) {
  return std::abs(a - b) <= kTolerance;
}

// Accepts derived cell classes too. The pointer is borrowed from the cell and is good only while
// the cell lives.
const VkHvStairsCommonRunCell* runCell(const VkHvCellPtr& cell) {
  return cell && cell->isKindOf(VkHvStairsCommonRunCell::desc())
             ? static_cast<const VkHvStairsCommonRunCell*>(cell.get())
             : nullptr;
}

// How two base lines turn: the angle between their directions, whatever
// length the directions come with; a zero direction turns by no known angle.
enum class Turn { kSame, kRight, kOpposite, kOther };

Turn turnBetween(const VkHvGLine& from, const VkHvGLine& to) {
  const VkGeVector3d a = from.getDirectionVector();
  const VkGeVector3d b = to.getDirectionVector();
  const double lengths = a.length() * b.length();
  // A zero length would make the division below give NaN, which no comparison recognises.
  if (lengths <= kTolerance) return Turn::kOther;
  // Rounding can push the cosine of parallel lines just past 1, where acos gives NaN, hence the
  // clamp. With (3,0,0) and (0,2,0) the quotient is 0 / 6 = 0 and the angle pi/2, a right turn.
  const double angle = std::acos(std::clamp(a.dot(b) / lengths, -1.0, 1.0));
  if (angle <= kDirectionTolerance) return Turn::kSame;
  // The angle lies between 0 and pi and has no sign, so a turn to the left and one to the right
  // both count as kRight.
  if (std::abs(angle - std::numbers::pi / 2) <= kDirectionTolerance) return Turn::kRight;
  if (std::numbers::pi - angle <= kDirectionTolerance) return Turn::kOpposite;
  return Turn::kOther;
}

// Winder runs are kept out of straight and curved, so two flights joined by a winder are still
// judged as two runs. The size of lines can be below straight, because a straight run without a
// line is counted too; the rules therefore check both before indexing.
struct RunCounts {
  int straight = 0;
  int curved = 0;
  int winder = 0;
  int landings = 0;
  bool spiral = false;
  VkArray<VkSmartPtr<VkHvGLine>> lines;
};

// A sketched run counts only when all its cells together hold exactly one base curve: one line
// makes it straight, one curve of another class curved. A line followed by an arc leaves the
// counts as they were.
void countSketchedRun(const VkHvElement& run, RunCounts& counts) {
  int lineCount = 0;
  int curveCount = 0;
  VkSmartPtr<VkHvGLine> line;
  for (const VkHvCellPtr& cell : run.getCellList().getCells()) {
    const VkHvStairsCommonRunCell* common = runCell(cell);
    if (!common) continue;
    for (const VkHvGCurvePtr& curve : common->getBaseLines()) {
      if (curve && curve->isA() == VkHvGLine::desc()) {
        ++lineCount;
        line = VkSmartPtr<VkHvGLine>(static_cast<VkHvGLine*>(curve.get()));
      } else {
        ++curveCount;
      }
    }
  }
  if (lineCount == 1 && curveCount == 0) {
    ++counts.straight;
    counts.lines.append(line);
  } else if (lineCount == 0 && curveCount == 1) {
    ++counts.curved;
  }
}

// A straight run's cells give their leading lines; more than one line in
// all makes the run count as nothing.
void countStraightRun(const VkHvElement& run, RunCounts& counts) {
  // Gathered apart from counts, so that a run given up below leaves no line behind.
  VkArray<VkSmartPtr<VkHvGLine>> lines;
  for (const VkHvCellPtr& cell : run.getCellList().getCells()) {
    const VkHvStairsCommonRunCell* common = runCell(cell);
    if (!common) continue;
    for (const VkHvGCurvePtr& curve : common->getBaseLines()) {
      // Ends this cell only; the next cell can still add its own leading lines.
      if (!curve || curve->isA() != VkHvGLine::desc()) break;
      lines.append(VkSmartPtr<VkHvGLine>(static_cast<VkHvGLine*>(curve.get())));
    }
  }
  if (lines.size() > 1) return;
  // Reached with no line as well: a stair with this single run is still a straight run stair,
  // while the rules for several runs fail on the number of lines.
  ++counts.straight;
  counts.lines.append(lines);
}

RunCounts countRuns(const VkHvElement& stair) {
  RunCounts counts;
  for (const VkHvObjectId& id : getStairRunsAndLandings(stair)) {
    const VkRxObjectPtr object = id.openObject();
    // An id that opens to nothing is passed over and does not spoil the type of the remaining
    // parts.
    if (!object) continue;
    if (!object->isKindOf(VkHvElement::desc()))
      throw VkError_NotThatKindOfClass(object->isA(), VkHvElement::desc());
    const auto& part = static_cast<const VkHvElement&>(*object);
    // Landings and runs are matched by exact class; parts of other classes, derived ones included,
    // add nothing.
    if (part.isA() == VkHvStairsLanding::desc()) {
      ++counts.landings;
    } else if (part.isA() == VkHvStairsRun::desc()) {
      switch (getRunCellKind(part)) {
        case RunCellKind::kWinder:
          ++counts.winder;
          break;
        case RunCellKind::kSketched:
          countSketchedRun(part, counts);
          break;
        case RunCellKind::kStraight:
          countStraightRun(part, counts);
          break;
        case RunCellKind::kSpiral:
          counts.spiral = true;
          break;
        case RunCellKind::kNone:
          break;
      }
    }
  }
  return counts;
}

// Expects straight and curved to add up to 2. One straight and one curved run fail the second test
// and stay NOTDEFINED.
const char* twoRunType(const RunCounts& c) {
  if (c.curved == 2 && c.landings == 1) return "TWO_CURVED_RUN_STAIR";
  if (c.straight != 2 || c.lines.size() != 2) return "NOTDEFINED";
  switch (turnBetween(*c.lines[0], *c.lines[1])) {
    case Turn::kSame:
      return c.landings == 1 ? "TWO_STRAIGHT_RUN_STAIR" : "NOTDEFINED";
    case Turn::kRight:
      // The landing is asked first here, but the winder first for opposite runs. With one of each,
      // a right turn is thus QUARTER_TURN_STAIR and a reversal HALF_WINDING_STAIR.
      if (c.landings == 1) return "QUARTER_TURN_STAIR";
      return c.winder == 1 ? "QUARTER_WINDING_STAIR" : "NOTDEFINED";
    case Turn::kOpposite:
      if (c.winder == 1) return "HALF_WINDING_STAIR";
      return c.landings == 1 ? "HALF_TURN_STAIR" : "NOTDEFINED";
    case Turn::kOther:
      break;
  }
  return "NOTDEFINED";
}

// Compares each line with the one before it only. It is true for fewer than two lines, so callers
// check the number of lines first.
bool allRightTurns(const RunCounts& c) {
  for (unsigned i = 1; i < c.lines.size(); ++i) {
    if (turnBetween(*c.lines[i - 1], *c.lines[i]) != Turn::kRight) return false;
  }
  return true;
}

const char* threeRunType(const RunCounts& c) {
  if (c.straight != 3 || c.lines.size() != 3 || !allRightTurns(c)) return "NOTDEFINED";
  // Two winders settle the type whatever the number of landings; only without them do the landings
  // and heights matter.
  if (c.winder == 2) return "TWO_QUARTER_WINDING_STAIR";
  if (c.landings != 2) return "NOTDEFINED";
  // Two flights that begin at the same height leave the same landing side by side, which marks a
  // double return. Starts at 0, 5 and 5 give DOUBLE_RETURN_STAIR; 0, 4 and 8 give
  // TWO_QUARTER_TURN_STAIR.
  const double z0 = c.lines[0]->getEndPoint(0).z;
  const double z1 = c.lines[1]->getEndPoint(0).z;
  const double z2 = c.lines[2]->getEndPoint(0).z;
  return equalWithin(z0, z1) || equalWithin(z0, z2) || equalWithin(z1, z2) ? "DOUBLE_RETURN_STAIR"
                                                                           : "TWO_QUARTER_TURN_STAIR";
}

// Four runs have three joints, which must be all winders or all landings: two landings and one
// winder give NOTDEFINED.
const char* fourRunType(const RunCounts& c) {
  if (c.straight != 4 || c.lines.size() != 4 || !allRightTurns(c)) return "NOTDEFINED";
  if (c.winder == 3) return "THREE_QUARTER_WINDING_STAIR";
  return c.landings == 3 ? "THREE_QUARTER_TURN_STAIR" : "NOTDEFINED";
}

// The names must be written without spaces and underscores, since these are dropped from the given
// shape only; a name containing one could not match. Letter case is free.
constexpr ShapeName kShapes[] = {
    {"StraightRun", "STRAIGHT_RUN_STAIR"},
    {"StraightRunStair", "STRAIGHT_RUN_STAIR"},
    {"QuarterWinding", "QUARTER_WINDING_STAIR"},
    {"QuarterWindingStair", "QUARTER_WINDING_STAIR"},
    {"QuarterTurn", "QUARTER_TURN_STAIR"},
    {"QuarterTurnStair", "QUARTER_TURN_STAIR"},
    {"HalfWinding", "HALF_WINDING_STAIR"},
    {"HalfWindingStair", "HALF_WINDING_STAIR"},
    {"HalfTurn", "HALF_TURN_STAIR"},
    {"HalfTurnStair", "HALF_TURN_STAIR"},
    {"TwoQuarterWinding", "TWO_QUARTER_WINDING_STAIR"},
    {"TwoQuarterWindingStair", "TWO_QUARTER_WINDING_STAIR"},
    {"TwoStraightRun", "TWO_STRAIGHT_RUN_STAIR"},
    {"TwoStraightRunStair", "TWO_STRAIGHT_RUN_STAIR"},
    {"TwoQuarterTurn", "TWO_QUARTER_TURN_STAIR"},
    {"TwoQuarterTurnStair", "TWO_QUARTER_TURN_STAIR"},
    {"ThreeQuarterWinding", "THREE_QUARTER_WINDING_STAIR"},
    {"ThreeQuarterWindingStair", "THREE_QUARTER_WINDING_STAIR"},
    {"ThreeQuarterTurn", "THREE_QUARTER_TURN_STAIR"},
    {"ThreeQuarterTurnStair", "THREE_QUARTER_TURN_STAIR"},
    {"Spiral", "SPIRAL_STAIR"},
    {"SpiralStair", "SPIRAL_STAIR"},
    {"DoubleReturn", "DOUBLE_RETURN_STAIR"},
    {"DoubleReturnStair", "DOUBLE_RETURN_STAIR"},
    {"CurvedRun", "CURVED_RUN_STAIR"},
    {"CurvedRunStair", "CURVED_RUN_STAIR"},
    {"TwoCurvedRun", "TWO_CURVED_RUN_STAIR"},
    {"TwoCurvedRunStair", "TWO_CURVED_RUN_STAIR"},
    {"UserDefined", "USERDEFINED"},
};

}  // namespace

bool isStair(const VkHvElement& element) {
  return element.getHeaderCategoryId().getHandle() == VkHv::BuiltInCategory::kStairs;
}

bool isOtherStairElement(const VkHvElement& element) {
  return isStair(element) && !element.isKindOf(VkHvStairsElement::desc()) &&
         !element.isKindOf(VkHvFamilyInstance::desc()) && !element.isKindOf(VkHvDirectShape::desc());
}

VkAnsiString typeFromShapeName(const VkAnsiString& shape, std::span<const ShapeName> names) {
  VkAnsiString name = shape;
  // Edits the string in place, hence the copy. "two_quarter turn" becomes "twoquarterturn", which
  // equals "TwoQuarterTurn" and gives TWO_QUARTER_TURN_STAIR.
  removeSpacesAndUnderscoresA(name);
  for (const ShapeName& s : names) {
    if (name.iEquals(s.name)) return s.type;
  }
  return "NOTDEFINED";
}

VkAnsiString stairTypeFromShape(const VkAnsiString& shape) {
  return typeFromShapeName(shape, kShapes);
}

// Null cells and cells of other classes are skipped until one of the four is met. Classes are
// compared exactly, so a cell of a derived class is skipped here although runCell would accept it.
RunCellKind getRunCellKind(const VkHvElement& run) {
  for (const VkHvCellPtr& cell : run.getCellList().getCells()) {
    if (!cell) continue;
    const VkRxClass* cls = cell->isA();
    if (cls == VkHvStairsWinderRunCell::desc()) return RunCellKind::kWinder;
    if (cls == VkHvStairsSketchedRunCell::desc()) return RunCellKind::kSketched;
    if (cls == VkHvStairsStraightRunCell::desc()) return RunCellKind::kStraight;
    if (cls == VkHvStairsSpiralRunCell::desc()) return RunCellKind::kSpiral;
  }
  return RunCellKind::kNone;
}

VkAnsiString flightTypeFromRun(const VkHvElement& run) {
  switch (getRunCellKind(run)) {
    case RunCellKind::kWinder:
      return "WINDER";
    case RunCellKind::kSketched:
      return "FREEFORM";
    case RunCellKind::kStraight:
      return "STRAIGHT";
    case RunCellKind::kSpiral:
      return "SPIRAL";
    case RunCellKind::kNone:
      break;
  }
  return "NOTDEFINED";
}

VkArray<VkHvObjectId> getStairRunsAndLandings(const VkHvElement& stair) {
  if (const auto* component = VkHvStairsElement::cast(&stair).get()) {
    // An empty list does not end the search; the helper cell is asked next.
    if (!component->getRunsAndLandings().isEmpty()) return component->getRunsAndLandings();
  }
  const auto helper = stair.getCellList().firstOfExactClass<VkHvStairsElementGroupHelper>();
  return helper ? helper->getRunAndLandings() : VkArray<VkHvObjectId>();
}

// Falls back independently of getStairRunsAndLandings, so the supports may come from the helper
// while the runs come from the stair.
VkArray<VkHvObjectId> getStairSupports(const VkHvElement& stair) {
  if (const auto* component = VkHvStairsElement::cast(&stair).get()) {
    if (!component->getSupports().isEmpty()) return component->getSupports();
  }
  const auto helper = stair.getCellList().firstOfExactClass<VkHvStairsElementGroupHelper>();
  return helper ? helper->getSupports() : VkArray<VkHvObjectId>();
}

VkAnsiString stairTypeFromRuns(const VkHvElement& stair) {
  const RunCounts counts = countRuns(stair);
  // One spiral run outweighs everything else that was counted.
  if (counts.spiral) return "SPIRAL_STAIR";
  switch (counts.straight + counts.curved) {
    case 1:
      // Landings and winders are not looked at for a single run: one straight run with a winder is
      // still STRAIGHT_RUN_STAIR.
      return counts.straight == 1 ? "STRAIGHT_RUN_STAIR" : "CURVED_RUN_STAIR";
    case 2:
      return twoRunType(counts);
    case 3:
      return threeRunType(counts);
    case 4:
      return fourRunType(counts);
    default:
      return "NOTDEFINED";
  }
}

double getRunBaseLineLength(const VkHvElement& element) {
  double length = 0.0;
  for (const VkHvCellPtr& cell : element.getCellList().getCells()) {
    const VkHvStairsCommonRunCell* common = runCell(cell);
    if (!common) continue;
    for (const VkHvGCurvePtr& curve : common->getBaseLines()) {
      // Adds curves of any class and however many a run has, unlike the counting above; entries
      // without geometry add nothing. Lines of 10 and 4 give 14.
      if (curve && curve->geCurve()) length += curve->getApproximateLength();
    }
  }
  return length;
}

}  // namespace WQ_IFCEXPORT
