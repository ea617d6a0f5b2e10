// The calculators of stairs and their runs: a parameter of the property's
// name first (set name "." property name, then the property name), then
// the counts and sizes the stair and its runs hold. Lengths in export units.
#include "hv/vk_hv_spec_units.h"
#include "hv/vk_hv_stairs.h"
#include "ifc/parameter_getters.h"
#include "properties/calculator_inputs.h"
#include "properties/property_calculators.h"

namespace WQ_IFCEXPORT {

namespace {

namespace S = VkHvSpecTypeId;
namespace BuiltIn = VkHv::BuiltInParameter;
using Result = std::optional<CalculatedValue>;

// The element as a stair or a run of exactly that class; null otherwise.
const VkHvStairsElement* asStair(const VkHvElement& element) {
  return element.isA() == VkHvStairsElement::desc() ? static_cast<const VkHvStairsElement*>(&element)
                                                    : nullptr;
}
const VkHvStairsRun* asRun(const VkHvElement& element) {
  return element.isA() == VkHvStairsRun::desc() ? static_cast<const VkHvStairsRun*>(&element) : nullptr;
}

// The integer of the override name, else of the property name, whatever it is.
Result overrideCount(const CalculationRequest& request) {
  int value = 0;
  const ElementWithTypeInUse element(*request.element, request.elementWithType);
  if (getParameterAsIntOrType(*element, request.overrideParameter, value) ||
      getParameterAsIntOrType(*element, request.propertyParameter, value))
    return value;
  return std::nullopt;
}

// A positive length of the override name, else of the property name; the
// first name that exists ends the lookup.
Result overrideLength(const CalculationRequest& request) {
  double value = 0.0;
  if (readPositiveOverride(request, nullptr, S::kLength, value)) return value;
  return std::nullopt;
}

Result positiveLength(double internal) {
  return positiveValue(toExport(S::kLength, internal));
}

// The stair a run belongs to; null without one.
VkSmartPtr<VkHvStairsElement> stairOfRun(const VkHvStairsRun& run) {
  return run.getStairsId().openAs<VkHvStairsElement>();
}

// Calls visit(run) for each run of the stair, in the stair's order.
template <class Visit>
void forEachRun(const VkHvStairsElement& stair, Visit&& visit) {
  for (const VkHvObjectId& id : stair.getRunsAndLandings()) {
    const VkSmartPtr<VkHvStairsRunAndLanding> part = id.openAs<VkHvStairsRunAndLanding>();
    if (part && part->isA() == VkHvStairsRun::desc()) {
      if (visit(static_cast<const VkHvStairsRun&>(*part))) return;
    }
  }
}

Result treadDepth(const CalculationRequest& request) {
  if (const Result value = overrideLength(request)) return value;
  if (!request.element) return std::nullopt;
  if (const VkHvStairsElement* stair = asStair(*request.element))
    return toExport(S::kLength, stair->getActualTreadDepth());
  if (const VkHvStairsRun* run = asRun(*request.element)) {
    if (const VkSmartPtr<VkHvStairsElement> stair = stairOfRun(*run))
      return toExport(S::kLength, stair->getActualTreadDepth());
  }
  return std::nullopt;
}

// The nosing length of the run's type; none for a run without a type.
Result nosingOfRun(const VkHvStairsRun& run) {
  if (run.getTypeID().isNull()) return std::nullopt;
  const VkSmartPtr<VkHvStairsRunType> type = run.getTypeID().openAs<VkHvStairsRunType>();
  if (!type) return std::nullopt;
  return toExport(S::kLength, type->getNosingLength());
}

}  // namespace

Result NosingLengthCalculator::calculate(const CalculationRequest& request) const {
  if (!request.element) return std::nullopt;
  if (const VkHvStairsRun* run = asRun(*request.element)) return nosingOfRun(*run);
  const VkHvStairsElement* stair = asStair(*request.element);
  if (!stair) return std::nullopt;
  // The first run that has a type decides for the whole stair.
  Result nosing;
  forEachRun(*stair, [&](const VkHvStairsRun& run) {
    nosing = nosingOfRun(run);
    return nosing.has_value();
  });
  return nosing;
}

Result NumberOfRiserCalculator::calculate(const CalculationRequest& request) const {
  if (!request.element) return std::nullopt;
  if (const Result count = overrideCount(request)) return count;
  if (const VkHvStairsElement* stair = asStair(*request.element)) return stair->getActualNumberOfRisers();
  int risers = 0;
  if (asRun(*request.element) && request.element->getParam(BuiltIn::kStairsRunActualRisers, risers) == eOk)
    return risers;
  return std::nullopt;
}

Result NumberOfTreadsCalculator::calculate(const CalculationRequest& request) const {
  if (!request.element) return std::nullopt;
  if (const Result count = overrideCount(request)) return count;
  int treads = 0;
  if (asRun(*request.element))
    return request.element->getParam(BuiltIn::kStairsRunActualTreads, treads) == eOk ? Result(treads)
                                                                                     : std::nullopt;
  const VkHvStairsElement* stair = asStair(*request.element);
  if (!stair) return std::nullopt;
  int sum = 0;
  forEachRun(*stair, [&](const VkHvStairsRun& run) {
    if (run.getParam(BuiltIn::kStairsRunActualTreads, treads) == eOk) sum += treads;
    return false;
  });
  return sum;
}

Result RiserHeightCalculator::calculate(const CalculationRequest& request) const {
  if (const Result value = overrideLength(request)) return value;
  if (!request.element) return std::nullopt;
  if (const VkHvStairsElement* stair = asStair(*request.element))
    return positiveLength(stair->getActualRiserHeight());
  const VkHvStairsRun* run = asRun(*request.element);
  if (!run) return std::nullopt;
  // A run whose riser indices do not climb has no riser height.
  const int risers = run->getTopRiserIndex() - run->getBaseRiserIndex();
  if (risers <= 0) return std::nullopt;
  return positiveLength((run->getTopElevation() - run->getBottomElevation()) / static_cast<double>(risers));
}

Result TreadLengthCalculator::calculate(const CalculationRequest& request) const {
  return treadDepth(request);
}

Result TreadLengthAtOffsetCalculator::calculate(const CalculationRequest& request) const {
  return treadDepth(request);
}

Result TreadLengthAtInnerSideCalculator::calculate(const CalculationRequest& request) const {
  if (const Result value = overrideLength(request)) return value;
  if (!request.element) return std::nullopt;
  const VkHvStairsElement* stair = asStair(*request.element);
  VkSmartPtr<VkHvStairsElement> stairOfThisRun;
  if (const VkHvStairsRun* run = asRun(*request.element)) stair = (stairOfThisRun = stairOfRun(*run)).get();
  if (!stair) return std::nullopt;
  // The stair type's depth at the inner side where it sets one; the tread
  // depth of the stair everywhere else.
  if (!stair->getTypeID().isNull()) {
    const VkSmartPtr<VkHvStairsType> type = stair->getTypeID().openAs<VkHvStairsType>();
    double inner = 0.0;
    if (type && type->getParam(BuiltIn::kStairsTypeInnerTreadDepth, inner) == eOk) {
      if (const Result length = positiveLength(inner)) return length;
    }
  }
  return toExport(S::kLength, stair->getActualTreadDepth());
}

Result WaistThicknessCalculator::calculate(const CalculationRequest& request) const {
  double value = 0.0;
  if (readOverrideParameter(request, nullptr, value)) return toExport(S::kLength, value);
  return std::nullopt;
}

Result WalkingLineOffsetCalculator::calculate(const CalculationRequest& request) const {
  if (const Result value = overrideLength(request)) return value;
  if (!request.element) return std::nullopt;
  if (const VkHvStairsRun* run = asRun(*request.element))
    return toExport(S::kLength, 0.5 * run->getActualRunWidth());
  const VkHvStairsElement* stair = asStair(*request.element);
  if (!stair) return std::nullopt;
  Result offset;
  forEachRun(*stair, [&](const VkHvStairsRun& run) {
    offset = toExport(S::kLength, 0.5 * run.getActualRunWidth());
    return true;
  });
  return offset;
}

}  // namespace WQ_IFCEXPORT
