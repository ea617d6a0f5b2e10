// The delayed openings of doors and windows, written once every element is
// exported: one IfcOpeningElement per cut profile and per cutting solid of a
// record, the door or window filling the first one (and placed relative to
// it), and the door's or window's overall height and width from its cut.

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "exporters/building_element_exporters.h"
#include "exporters/deferred_opening_registry.h"
#include "exporters/opening_elements.h"
#include "hv/vk_hv_element.h"
#include "hv/vk_hv_type_id.h"
#include "ifc/creator_table.h"
#include "ifc/creators_relationships.h"
#include "ifc/global_id.h"
#include "ifc/instance_checks.h"
#include "ifc/instance_readers.h"
#include "ifc/snapped_geometry.h"
#include "ifc/unit_registry.h"
#include "kernel/vk_error.h"
#include "placement/placement_matrices.h"
#include "run/export_state.h"
#include "run/fatal_errors.h"
#include "run/messages.h"
#include "selection/level_instance_registry.h"

namespace WQ_IFCEXPORT {

namespace {

VkIfcInstancePtr openFilling(const VkDAIObjectId& filling) {
  const VkIfcInstancePtr instance = openInstance(filling);
  if (!instance) throw VkError(eInvalidObjectId, L"The filling of an opening has no instance in the model");
  return instance;
}

// The filling keeps its position, now relative to its opening. Its old
// placement stays: others may still be placed relative to it, and the final
// clean-up removes it when nothing is.
void placeInOpening(VkDAI::Model& model, VkIfcInstance& filling, const VkDAIObjectId& opening) {
  const VkDAIObjectId openingPlacement = getObjectPlacement(opening);
  if (!openingPlacement.isValid()) return;
  const VkDAIObjectId oldPlacement = getObjectPlacement(filling.id());
  const VkGeMatrix3d relative = getPlacementMatrixRelativeTo(oldPlacement, openingPlacement);
  const VkGePoint3d origin = relative.getCsOrigin();
  const VkGeVector3d zAxis = relative.getCsZAxis(), xAxis = relative.getCsXAxis();
  creator::put(filling, VkIfc::kObjectPlacement,
               createLocalPlacementAt(&model, openingPlacement, &origin, &zAxis, &xAxis));
}

void fillOpenings(VkDAI::Model& model, const DeferredOpening& record,
                  const std::vector<std::unique_ptr<OpeningResult>>& results) {
  const VkIfcInstancePtr filling = openFilling(record.fillingInstance);
  const bool doorOrWindow = filling->isInstanceOf(model.getEntityDefinition("IfcDoor")) ||
                            filling->isInstanceOf(model.getEntityDefinition("IfcWindow"));
  const UnitRegistry& units = getUnitRegistry();
  bool heightSet = false, widthSet = false;
  for (unsigned i = 0; i < results.size(); ++i) {
    const OpeningResult& result = *results[i];
    if (i == 0) {
      const VkDAIObjectId opening = result.getOpening();
      createIfcRelFillsElement(
          &model,
          resolveGuidSource(makeTwoInstanceGuidSource("IfcRelFillsElement", opening, record.fillingInstance)),
          getOwnerHistory(), VkString(), VkString(), opening, record.fillingInstance);
      placeInOpening(model, *filling, opening);
    }
    if (!doorOrWindow || (heightSet && widthSet)) break;
    if (std::abs(result.getHeight()) > 1e-10) {
      creator::put(*filling, VkIfc::kOverallHeight,
                   units.scaleByUnit(VkHvSpecTypeId::kLength, result.getHeight()));
      heightSet = true;
    }
    if (std::abs(result.getWidth()) > 1e-10) {
      creator::put(*filling, VkIfc::kOverallWidth,
                   units.scaleByUnit(VkHvSpecTypeId::kLength, result.getWidth()));
      widthSet = true;
    }
  }
}

void exportDeferredOpening(const DeferredOpening& record, VkDAI::Model& model) {
  const VkDAIObjectId host = record.hostInstance.isValid()
                                 ? record.hostInstance
                                 : findElementInstanceForLevel(record.hostElementId, record.level);
  if (!host.isValid()) return;
  const VkSmartPtr<VkHvElement> cutting = record.cuttingElementId.openAs<VkHvElement>();
  const UnitRegistry& units = getUnitRegistry();

  std::vector<std::unique_ptr<OpeningResult>> results;
  const auto nextGuid = [&]() {
    VkAnsiString text;
    text.format("Level: %d IfcOpeningElement: %d", static_cast<std::int32_t>(record.level.getHandle()),
                static_cast<int>(results.size()));
    return resolveGuidSource(makeSubElementGuidSource(cutting.get(), text));
  };
  const auto keep = [&](std::unique_ptr<OpeningResult> result) {
    if (result && result->getOpening().isValid()) results.push_back(std::move(result));
  };
  for (const ExtrusionProfileData& profile : record.profiles)
    keep(createProfileOpening(model, host, record.hostElementId, record.cuttingElementId, nextGuid(),
                              profile.getLoops(), profile.getDirection(),
                              units.unscaleByUnit(VkHvSpecTypeId::kLength, profile.getDepth()),
                              record.onPositiveSide, false));
  for (const PlacedSolid& solid : record.solids)
    keep(createSolidOpening(model, host, record.hostElementId, record.cuttingElementId, nextGuid(), solid,
                            record.depth, false));
  if (record.fillingInstance.isValid() && !results.empty()) fillOpenings(model, record, results);
}

}  // namespace

void exportOpenings(DeferredOpeningRegistry& openings, VkDAI::Model& model) {
  for (const auto& [cutting, levels] : openings.entries()) {
    for (const auto& [level, record] : levels) {
      // One door's opening that fails is its own fault: the other doors and
      // windows still get theirs, as an element's error spares the others.
      try {
        exportDeferredOpening(DeferredOpening(record), model);
      } catch (const VkError& e) {
        passOnOutOfMemory(e);
        printMessage(L"\nWQ_IfcExport Error exporting the opening of element ID %lld: %ls\n",
                     static_cast<long long>(cutting.getHandle()), e.description());
      }
    }
  }
}

}  // namespace WQ_IFCEXPORT
