/*
 * Keeps three tables from property or quantity names to built-in parameter numbers, and turns a
 * number into an object id of the run's database on lookup. The first lookup fills the tables; the
 * add functions do not trigger that. addEntry uses the property lookup to complete an entry before
 * appending it to its description, while quantities have a lookup of their own.
 */
#include "properties/parameter_overrides.h"

#include <map>
#include <mutex>
#include <utility>

#include "hv/vk_hv_database.h"
#include "run/export_state.h"

namespace WQ_IFCEXPORT {

namespace {

using NamePair = std::pair<VkString, VkString>;

// A function-local static, so the table exists whenever the first add call arrives, even during
// static initialisation.
std::map<VkString, long long>& getPropertyOverrides() {
  static std::map<VkString, long long> table;
  return table;
}

std::map<NamePair, long long>& getSetPropertyOverrides() {
  static std::map<NamePair, long long> table;
  return table;
}

std::map<NamePair, long long>& getQuantityOverrides() {
  static std::map<NamePair, long long> table;
  return table;
}

// Fills the tables on first use in the module's life; later calls only read.
void ensureOverrideTables() {
  static std::once_flag filled;
  // Concurrent first callers wait here until the tables are complete. Rows added earlier survive
  // the filling, because emplace does not overwrite.
  std::call_once(filled, initBuiltInParameterOverrides);
}

VkHvObjectId builtInParameterId(long long number) {
  const VkSmartPtr<VkHvDatabase> database = getDatabase();
  return database ? database->getObjectId(number, false) : VkHvObjectId();
}

template <class Key>
VkHvObjectId resolveIn(const std::map<Key, long long>& table, const Key& key) {
  const auto found = table.find(key);
  return found == table.end() ? VkHvObjectId() : builtInParameterId(found->second);
}

}  // namespace

void addPropertyOverride(const VkString& propertyName, long long builtInParameter) {
  // The first row for a name stays: adding the same name again with another number has no effect.
  getPropertyOverrides().emplace(propertyName, builtInParameter);
}

void addSetPropertyOverride(const VkString& setName, const VkString& propertyName,
                            long long builtInParameter) {
  getSetPropertyOverrides().emplace(NamePair(setName, propertyName), builtInParameter);
}

void addQuantityOverride(const VkString& quantitySetName, const VkString& quantityName,
                         long long builtInParameter) {
  getQuantityOverrides().emplace(NamePair(quantitySetName, quantityName), builtInParameter);
}

void initBuiltInParameterOverrides() {
  addPropertyOverride(L"Span", -1001375);
  addPropertyOverride(L"CeilingCovering", -1006905);
  addPropertyOverride(L"WallCovering", -1006904);
  addPropertyOverride(L"FloorCovering", -1006903);
  addPropertyOverride(L"FireRating", -1001206);
  addPropertyOverride(L"ThermalTransmittance", -1005430);

  addSetPropertyOverride(L"Pset_ManufacturerTypeInformation", L"Manufacturer", -1010108);
  addSetPropertyOverride(L"Pset_CoveringCommon", L"TotalThickness", -1002206);
  addSetPropertyOverride(L"Pset_LightFixtureTypeCommon", L"TotalWattage", -1010500);
  addSetPropertyOverride(L"Pset_RoofCommon", L"TotalArea", -1012805);

  addQuantityOverride(L"Qto_CoveringBaseQuantities", L"GrossCeilingArea", -1012805);
  addQuantityOverride(L"Qto_CoveringBaseQuantities", L"NetArea", -1012805);
  addQuantityOverride(L"Qto_DoorBaseQuantities", L"Height", -1001300);
  addQuantityOverride(L"Qto_DoorBaseQuantities", L"Width", -1001301);
  addQuantityOverride(L"Qto_WindowBaseQuantities", L"Height", -1001300);
  addQuantityOverride(L"Qto_WindowBaseQuantities", L"Width", -1001301);
  addQuantityOverride(L"Qto_RailingBaseQuantities", L"Length", -1004005);
  addQuantityOverride(L"Qto_RampFlightBaseQuantities", L"Width", -1007204);
  addQuantityOverride(L"Qto_SlabBaseQuantities", L"NetArea", -1012805);
}

VkHvObjectId resolveBuiltInParameterOverride(const VkString& setName, const VkString& propertyName) {
  ensureOverrideTables();
  const auto& properties = getPropertyOverrides();
  // Tests for the row, not for a usable id. FireRating resolves to -1001206 in every set, and if
  // the database lacks that parameter the result is null; the set table is not tried as a second
  // chance.
  if (properties.count(propertyName)) return resolveIn(properties, propertyName);
  return resolveIn(getSetPropertyOverrides(), NamePair(setName, propertyName));
}

VkHvObjectId resolveQuantityParameterOverride(const VkString& quantitySetName, const VkString& quantityName) {
  ensureOverrideTables();
  return resolveIn(getQuantityOverrides(), NamePair(quantitySetName, quantityName));
}

void addEntry(PropertySetDescription& description, PropertySetEntry entry) {
  // The tables name the parameter that holds a property's value; an entry
  // that knows its parameter already (a schedule's column) keeps it.
  const VkHvObjectId builtIn = resolveBuiltInParameterOverride(description.getName(), entry.getName());
  // A null id is written only to an entry without sources, so a parameter already held by a source
  // is not wiped out.
  if (!builtIn.isNull() || entry.getSources().isEmpty()) entry.setBuiltInParameter(builtIn);
  // Must follow the line above, so that the flags reflect the parameter just set, and precede the
  // append.
  entry.updateSourceUsability();
  description.appendEntry(entry);
}

}  // namespace WQ_IFCEXPORT
