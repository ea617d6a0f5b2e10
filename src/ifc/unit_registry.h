#pragma once
// The bridge from the database's internal units to the IFC units of the
// export: for each spec type (length, area, angle, ...) the IFC unit made for
// it and the conversion value * scale + offset. Points and vectors scale
// without the offset. A spec without an entry passes values unchanged. The
// unit set-up fills the registry at the start of a run; the first
// registration of a spec stays. The export-wide reset clears it.

#include <array>
#include <map>
#include <set>

#include "dai/vk_dai_object_id.h"
#include "hv/vk_hv_type_id.h"
#include "kernel/vk_string.h"

namespace WQ_IFCEXPORT {

struct UnitEntry {
  VkDAIObjectId unit;
  double scale = 1.0;
  double offset = 0.0;
};

class UnitRegistry {
 public:
  UnitRegistry() = default;
  // The specs kept at hand point into the registry's own entries.
  UnitRegistry(const UnitRegistry&) = delete;
  UnitRegistry& operator=(const UnitRegistry&) = delete;

  // Registers the spec's unit unless the spec has one already.
  void addUnit(const VkHvTypeId& spec, const VkDAIObjectId& unit, double scale, double offset);
  // The spec's entry; null when it has none.
  const UnitEntry* find(const VkHvTypeId& spec) const;
  // 1.0 for a spec without an entry.
  double getScale(const VkHvTypeId& spec) const;

  double scaleByUnit(const VkHvTypeId& spec, double value) const;
  double unscaleByUnit(const VkHvTypeId& spec, double value) const;
  // Scale only, no offset, for coordinates of points and vectors.
  void scale2d(const VkHvTypeId& spec, double& x, double& y) const;
  void scalePoint(const VkHvTypeId& spec, double& x, double& y, double& z) const;
  void unscalePoint(const VkHvTypeId& spec, double& x, double& y, double& z) const;

  // Names of units the set-up made ("CURRENCY" when it made a monetary unit).
  std::set<VkAnsiString>& unitTypes() { return m_unitTypes; }
  const std::set<VkAnsiString>& unitTypes() const { return m_unitTypes; }
  // A unit known by name ("LUX", "CURRENCY", ...) rather than by spec type;
  // the first registration of a name stays. The name joins unitTypes().
  void addNamedUnit(const VkAnsiString& name, const VkDAIObjectId& unit);
  // Null when no unit has the name.
  VkDAIObjectId findNamedUnit(const VkAnsiString& name) const;

  void clear();

 private:
  // A spec constant and its entry (null while it has none).
  struct AtHand {
    const VkHvTypeId* spec;
    const UnitEntry* entry;
  };

  std::set<VkAnsiString> m_unitTypes;
  std::map<VkAnsiString, VkDAIObjectId> m_byName;
  std::map<VkHvTypeId, UnitEntry> m_bySpec;
  // The specs that nearly every coordinate and quantity written asks for,
  // found by the address of their constant rather than by comparing type
  // names down the map. Entries of the map stay where they are until it is
  // cleared.
  std::array<AtHand, 4> m_atHand = {{{&VkHvSpecTypeId::kLength, nullptr},
                                     {&VkHvSpecTypeId::kArea, nullptr},
                                     {&VkHvSpecTypeId::kVolume, nullptr},
                                     {&VkHvSpecTypeId::kAngle, nullptr}}};
};

// The run's registry (export-wide state).
UnitRegistry& getUnitRegistry();

}  // namespace WQ_IFCEXPORT
