/*
 * Looks units up by spec in a map, with a short array of shortcuts in front for the specs asked
 * for most. addUnit keeps the shortcuts in step with the map and clear resets them, so find can
 * return a shortcut's entry even when it is null. The scaling methods all go through find.
 */
#include "ifc/unit_registry.h"

#include "run/export_state.h"

namespace WQ_IFCEXPORT {

void UnitRegistry::addUnit(const VkHvTypeId& spec, const VkDAIObjectId& unit, double scale, double offset) {
  const auto [added, isNew] = m_bySpec.try_emplace(spec, UnitEntry{unit, scale, offset});
  if (!isNew) return;
  for (AtHand& known : m_atHand) {
    // Compares by value, since the caller may pass a copy of the constant. The pointer kept stays
    // valid because inserting into a std::map moves no entry.
    if (*known.spec == spec) known.entry = &added->second;
  }
}

const UnitEntry* UnitRegistry::find(const VkHvTypeId& spec) const {
  for (const AtHand& known : m_atHand) {
    // An equal spec held in another object fails this address test and reaches the same entry
    // through the map below.
    if (known.spec == &spec) return known.entry;
  }
  const auto found = m_bySpec.find(spec);
  return found == m_bySpec.end() ? nullptr : &found->second;
}

double UnitRegistry::getScale(const VkHvTypeId& spec) const {
  const UnitEntry* entry = find(spec);
  return entry ? entry->scale : 1.0;
}

double UnitRegistry::scaleByUnit(const VkHvTypeId& spec, double value) const {
  const UnitEntry* entry = find(spec);
  return entry ? value * entry->scale + entry->offset : value;
}

double UnitRegistry::unscaleByUnit(const VkHvTypeId& spec, double value) const {
  const UnitEntry* entry = find(spec);
  // Undoes scaleByUnit, so the offset goes first: with scale 2 and offset 1, 3 becomes 7, and (7 -
  // 1) / 2 is 3 again. The scale must not be 0.
  return entry ? (value - entry->offset) / entry->scale : value;
}

void UnitRegistry::scale2d(const VkHvTypeId& spec, double& x, double& y) const {
  const double s = getScale(spec);
  x *= s;
  y *= s;
}

void UnitRegistry::scalePoint(const VkHvTypeId& spec, double& x, double& y, double& z) const {
  const double s = getScale(spec);
  x *= s;
  y *= s;
  z *= s;
}

void UnitRegistry::unscalePoint(const VkHvTypeId& spec, double& x, double& y, double& z) const {
  const UnitEntry* entry = find(spec);
  if (!entry) return;
  x /= entry->scale;
  y /= entry->scale;
  z /= entry->scale;
}

void UnitRegistry::addNamedUnit(const VkAnsiString& name, const VkDAIObjectId& unit) {
  if (m_byName.try_emplace(name, unit).second) m_unitTypes.insert(name);
}

VkDAIObjectId UnitRegistry::findNamedUnit(const VkAnsiString& name) const {
  const auto found = m_byName.find(name);
  return found == m_byName.end() ? VkDAIObjectId() : found->second;
}

void UnitRegistry::clear() {
  // These point into m_bySpec and would dangle once it is cleared.
  for (AtHand& known : m_atHand) known.entry = nullptr;
  m_bySpec.clear();
  m_byName.clear();
  m_unitTypes.clear();
}

UnitRegistry& getUnitRegistry() {
  return exportStateItem<UnitRegistry>();
}

}  // namespace WQ_IFCEXPORT
