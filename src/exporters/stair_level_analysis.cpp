/*
 * Works out on which storeys a stair repeats, as a list of vertical offsets from its base whose
 * first entry is 0. A stair in a multistorey group takes the offsets from the elevations of its
 * levels; any other is repeated evenly, by a storey count and a height. Such counts go through
 * countStoreysInRange, which answers 1 for unusable input, so a missing level or height leads to a
 * single stair and not to none. Only a group member without a usable base level yields an empty
 * list.
 */
#include "exporters/stair_level_analysis.h"

#include <cmath>

#include "hv/vk_hv_database.h"
#include "hv/vk_hv_level.h"
#include "hv/vk_hv_stairs.h"
#include "kernel/vk_error.h"

namespace WQ_IFCEXPORT {

namespace P = VkHv::BuiltInParameter;

namespace {

// Serves both as the smallest height that counts as one and as the slack for rounding in level
// comparisons and divisions.
constexpr double kTolerance = 1e-10;

// The level a parameter names: null when the parameter is unreadable or
// null or names nothing; VkError_NotThatKindOfClass when it names another
// kind of object.
VkSmartPtr<VkHvLevel> openLevel(const VkHvObjectId& id) {
  const VkRxObjectPtr object = id.openObject();
  if (!object) return VkSmartPtr<VkHvLevel>();
  if (!object->isKindOf(VkHvLevel::desc()))
    throw VkError_NotThatKindOfClass(object->isA(), VkHvLevel::desc());
  return VkSmartPtr<VkHvLevel>(static_cast<VkHvLevel*>(object.get()));
}

VkSmartPtr<VkHvLevel> levelParameter(const VkHvElement& element, P::Enum parameter) {
  VkHvObjectId id;
  if (element.getParam(parameter, id) != eOk) return VkSmartPtr<VkHvLevel>();
  return openLevel(id);
}

// An offset parameter that cannot be read counts as no offset.
double offsetParameter(const VkHvElement& element, P::Enum parameter) {
  double value = 0.0;
  return element.getParam(parameter, value) == eOk && std::isfinite(value) ? value : 0.0;
}

}  // namespace

// An element without a database gets the second value.
double getDefaultStairHeight(const VkHvElement& element) {
  const VkHvDatabase* database = element.getDatabase();
  return database && database->getDisplayUnitSystem() == 1 ? 12.0 : 11.482939632545932;
}

// Only the exact stairs class knows its height; the 0 for others makes countStoreysInRange return
// 1.
double getStairsHeightOrZero(const VkHvElement& element) {
  return element.isA() == VkHvStairsElement::desc()
             ? static_cast<const VkHvStairsElement&>(element).getStairsHeight()
             : 0.0;
}

// Without a base level the result is 0. Without a top level the default height is measured from
// the base, offset included. With a base at 0 offset by 0.5 and a top at 10 the height is 9.5.
double getHeightFromLevelParameters(const VkHvElement& element, double defaultHeight) {
  const VkSmartPtr<VkHvLevel> baseLevel = levelParameter(element, P::kStairsBaseLevel);
  if (!baseLevel) return 0.0;
  const double base = baseLevel->getElevation() + offsetParameter(element, P::kStairsBaseOffset);
  const VkSmartPtr<VkHvLevel> topLevel = levelParameter(element, P::kStairsTopLevel);
  const double top = topLevel ? topLevel->getElevation() + offsetParameter(element, P::kStairsTopOffset)
                              : base + defaultHeight;
  return top - base;
}

int countStoreysInRange(double base, double top, double height) {
  // Written as a negated comparison so that NaN is turned away together with zero and negative
  // heights.
  if (!(height > kTolerance) || !std::isfinite(height) || !std::isfinite(top - base)) return 1;
  // The slack keeps a quotient such as 2.99999999999 from losing a storey: it is counted as 3.
  const double fits = std::floor((top - base) / height + kTolerance);
  if (!(fits >= 1.0)) return 1;
  // Checked before the cast, so a huge quotient cannot overflow the int; it gives 1, not the
  // maximum.
  return fits > kMaxStoreyCount ? 1 : static_cast<int>(fits);
}

// Counts how often the height fits between the base level and the multistorey top level. With a
// base at 0, a top at 10 and a limit of 30, the result is 3.
int getStoreyCountFromParameters(const VkHvElement& element, double defaultHeight) {
  const VkSmartPtr<VkHvLevel> multistoryTop = levelParameter(element, P::kStairsMultistoryTopLevel);
  const VkSmartPtr<VkHvLevel> base = levelParameter(element, P::kStairsBaseLevel);
  if (!multistoryTop || !base) return 1;
  const VkSmartPtr<VkHvLevel> topLevel = levelParameter(element, P::kStairsTopLevel);
  const double elementTop =
      topLevel ? topLevel->getElevation()
               : base->getElevation() + offsetParameter(element, P::kStairsBaseOffset) + defaultHeight;
  const double limit = multistoryTop->getElevation();
  // A stair that already reaches above the limit, or starts above it, is not repeated.
  if (elementTop > limit + kTolerance || base->getElevation() > limit + kTolerance) return 1;
  return countStoreysInRange(base->getElevation(), limit,
                             getHeightFromLevelParameters(element, defaultHeight));
}

// Takes the level ids from the stairs element where it has them and falls back to the parameters.
// The height comes from the element alone, so a stair of another class counts as 1.
int getStairStoreyCount(const VkHvElement& stair) {
  const auto* component = VkHvStairsElement::cast(&stair).get();
  VkHvObjectId topId = component ? component->getMultistoryUpToLevelId() : VkHvObjectId();
  if (topId.isNull() && stair.getParam(P::kStairsMultistoryTopLevel, topId) != eOk) return 1;
  VkHvObjectId baseId = component ? component->getBaseLevelId() : VkHvObjectId();
  if (baseId.isNull() && stair.getParam(P::kStairsBaseLevel, baseId) != eOk) return 1;
  const VkSmartPtr<VkHvLevel> top = openLevel(topId);
  const VkSmartPtr<VkHvLevel> base = openLevel(baseId);
  if (!top || !base) return 1;
  return countStoreysInRange(base->getElevation(), top->getElevation(), getStairsHeightOrZero(stair));
}

// A null id means that the element belongs to no group.
VkHvObjectId getMultistoryGroupId(const VkHvElement& element) {
  const auto membership = element.getCellList().firstOfExactClass<VkHvMultistoryStairsMembership>();
  return membership ? membership->getGroupId() : VkHvObjectId();
}

// Empty without a data cell; otherwise in the order of the stored set, which callers must not take
// for an order by elevation.
VkArray<VkHvObjectId> getMultistoryLevelIds(const VkHvElement& element) {
  VkArray<VkHvObjectId> levels;
  if (const auto data = element.getCellList().firstOfExactClass<VkHvMultistoryStairsDataCell>()) {
    for (const auto& [level, index] : data->getLevelIdIndexPairSet()) levels.append(level);
  }
  return levels;
}

// Multiplies instead of adding up, so rounding does not build up over many storeys. A count of 0
// gives an empty list.
StairLevelOffsets evenLevelOffsets(int count, double height) {
  StairLevelOffsets offsets;
  for (int i = 0; i < count; ++i) offsets.append(i * height);
  return offsets;
}

StairLevelOffsets getStairLevelOffsets(const VkHvElement& stair) {
  if (getMultistoryGroupId(stair).isNull())
    return evenLevelOffsets(getStairStoreyCount(stair), getStairsHeightOrZero(stair));
  VkHvObjectId baseId;
  if (stair.getParam(P::kStairsBaseLevel, baseId) != eOk || baseId.isNull()) return StairLevelOffsets();
  const VkSmartPtr<VkHvLevel> base = openLevel(baseId);
  if (!base) return StairLevelOffsets();
  // The stair's own storey must come first, since the copies are made for the offsets after it.
  StairLevelOffsets offsets{0.0};
  for (const VkHvObjectId& id : getMultistoryLevelIds(stair)) {
    // The base is already in the list as 0; adding it again would put a copy on top of the
    // original.
    if (id == baseId) continue;
    // A level below the base gives a negative offset, and an id that opens nothing is left out.
    if (const VkSmartPtr<VkHvLevel> level = openLevel(id))
      offsets.append(level->getElevation() - base->getElevation());
  }
  return offsets;
}

}  // namespace WQ_IFCEXPORT
