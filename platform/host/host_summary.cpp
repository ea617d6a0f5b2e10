/*
 * Prints a model's counts, levels and extents on standard output, one keyword-led line for each.
 * One display unit is chosen per model and used for all its lengths, which stay in the database's
 * internal unit until lengthText converts them. A model that fails to load throws before anything
 * is printed.
 */
#include <cstdio>
#include <iostream>

#include "host/host_exit.h"
#include "host/host_model.h"
#include "host/host_verbs.h"
#include "hv/vk_hv_app_info.h"
#include "hv/vk_hv_model_summary.h"
#include "hv/vk_hv_units.h"
#include "kernel/vk_rx_object_impl.h"

namespace {

// The decimals follow from the size of the unit: one decimal of a millimetre and four of a metre
// are both 0.1 mm.
struct LengthUnit {
  const VkHvTypeId* unit;
  const char* symbol;
  int decimals;  // about a tenth of a millimetre
};

namespace U = VkHvUnitTypeId;

// The display units of lengths; a unit not here is shown in feet, the
// database's own unit.
const LengthUnit kLengthUnits[] = {
    {&U::kFeet, "ft", 4},        {&U::kFeetFractionalInches, "ft", 4},
    {&U::kInches, "in", 3},      {&U::kFractionalInches, "in", 3},
    {&U::kMeters, "m", 4},       {&U::kMetersCentimeters, "m", 4},
    {&U::kDecimeters, "dm", 3},  {&U::kCentimeters, "cm", 2},
    {&U::kMillimeters, "mm", 1},
};

// The unit the model shows lengths in: its project units say, else its unit
// system's default does.
const LengthUnit& displayLengthUnit(const VkHvDatabase& db) {
  const auto tracking =
      VkSmartPtr<VkHvUnitsTracking>(db.getAppInfo(VkHv::ManagerType::kUnitsTracking, false).get());
  VkSmartPtr<VkHvAUnits> units;
  if (tracking) {
    if (const auto element = tracking->getUnitsElemId().openAs<VkHvUnitsElem>()) units = element->getUnits();
  }
  // Still null when the model has no units tracking or its units element does not open; the
  // defaults are then built for metric or not.
  if (!units) {
    units = VkRxObjectImpl<VkHvAUnits>::createObject(db.getDisplayUnitSystem() ==
                                                     VkHv::DisplayUnitSystem::kMetric);
  }
  const VkHvTypeId unit = units->getFormatOptions(VkHvSpecTypeId::kLength).getUnitTypeId();
  for (const LengthUnit& u : kLengthUnits) {
    if (u.unit->nameEquals(unit)) return u;
  }
  // This fallback relies on feet being the first row of the table.
  return kLengthUnits[0];
}

// Ten feet give "3048.0" in millimetres and "3.0480" in metres. snprintf cuts a text longer than
// the buffer instead of writing past it.
std::string lengthText(double internal, const LengthUnit& unit) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", unit.decimals,
                VkHvUnitUtils::convertFromInternalUnits(internal, *unit.unit));
  return text;
}

std::string pointText(const VkGePoint3d& p, const LengthUnit& unit) {
  return "(" + lengthText(p.x, unit) + ", " + lengthText(p.y, unit) + ", " + lengthText(p.z, unit) + ")";
}

}  // namespace

int hostSummary(const SummaryRequest& request) {
  const VkSmartPtr<VkHvDatabase> db = loadHostModel(request.model, SummaryRequest::kVerb);
  const VkHvModelSummary summary = vkhvSummarizeModel(*db);
  const LengthUnit& unit = displayLengthUnit(*db);
  std::cout << "elements " << summary.elementCount << "\n";
  for (const auto& [cls, count] : summary.countsByClass)
    std::cout << "class " << cls.toUtf8() << " " << count << "\n";
  for (const auto& level : summary.levels) {
    std::cout << "level " << lengthText(level.elevation, unit) << " " << unit.symbol << " "
              << level.name.toUtf8() << (level.isBuildingStorey ? "" : " (not a storey)") << "\n";
  }
  const VkGeExtents3d& e = summary.extents;
  // The keyword is printed in either case, so the output has an extents line even when there are
  // no corners to show.
  if (e.isValidExtents()) {
    std::cout << "extents " << pointText(e.minPoint(), unit) << " " << pointText(e.maxPoint(), unit) << " "
              << unit.symbol << "\n";
  } else {
    std::cout << "extents none\n";
  }
  return kExitDone;
}
