#pragma once
// Units. The database holds lengths in feet, areas in square feet, volumes
// in cubic feet, angles in radians, temperatures in kelvin, and derived
// quantities in the matching combinations (force kg*ft/s^2, pressure
// kg/(ft*s^2), power kg*ft^2/s^3, flow ft^3/s, illuminance lm/ft^2). VkHvUnitUtils converts
// between them and the units of a unit type id; the units element of a
// project tells which unit each spec type is shown in.

#include <map>

#include "hv/vk_hv_element.h"
#include "hv/vk_hv_type_id.h"

class VkHvUnitUtils {
 public:
  // The value, given in internal units, expressed in the unit.
  static double convertFromInternalUnits(double value, const VkHvTypeId& unit);
  // The value, given in the unit, expressed in internal units.
  static double convertToInternalUnits(double value, const VkHvTypeId& unit);
  // The value from one unit to another of the same quantity.
  static double convert(double value, const VkHvTypeId& from, const VkHvTypeId& to);
  // True when the database knows the unit. Every conversion of an unknown
  // unit, or between units of different quantities, throws
  // VkError(eInvalidArgument).
  static bool isValidUnit(const VkHvTypeId& unit);
};

// How one spec type is shown: its unit and the symbol beside it.
class VkHvFormatOptions {
 public:
  VkHvFormatOptions() = default;
  VkHvFormatOptions(VkHvTypeId unit, VkHvTypeId symbol)
      : m_unit(std::move(unit)), m_symbol(std::move(symbol)) {}
  const VkHvTypeId& getUnitTypeId() const { return m_unit; }
  const VkHvTypeId& getSymbolTypeId() const { return m_symbol; }

 private:
  VkHvTypeId m_unit;
  VkHvTypeId m_symbol;
};

// The project's display units, by spec type. A spec type without an entry
// is shown in the default unit of the project's unit system.
class VkHvAUnits : public VkRxObject {
  VK_RX_DECLARE_MEMBERS(VkHvAUnits);

 public:
  explicit VkHvAUnits(bool metric = true) : m_metric(metric) {}
  VkHvFormatOptions getFormatOptions(const VkHvTypeId& spec) const;
  void setFormatOptions(const VkHvTypeId& spec, const VkHvFormatOptions& options) {
    m_options[spec] = options;
  }
  bool isMetric() const { return m_metric; }

 private:
  bool m_metric;
  std::map<VkHvTypeId, VkHvFormatOptions> m_options;
};

class VkHvUnitsElem : public VkHvElement {
  VK_RX_DECLARE_MEMBERS(VkHvUnitsElem);

 public:
  // The project units; null when the element holds none.
  VkHvAUnits* getUnits() const { return m_units.get(); }
  void setUnits(VkHvAUnits* units) { m_units = units; }

 private:
  VkSmartPtr<VkHvAUnits> m_units;
};
