#pragma once
// The curtain-wall exporter: walls, curtain systems and roofs with a curtain
// grid become an IfcCurtainWall (or IfcRoof for sloped glazing) without a
// body of their own, aggregating their panels (IfcPlate CURTAIN_PANEL),
// mullions (IfcMember MULLION), grid lines (proxies) and embedded walls.

#include <vector>

#include "dai/vk_dai_model.h"
#include "hv/vk_hv_object_id.h"
#include "kernel/vk_array.h"

class VkHvCurtainGrid;
class VkHvElement;

namespace WQ_IFCEXPORT {

class ProductCollector;

// Per curtain-grid driver in order: its panels, then its mullions; an id may
// occur more than once.
using CurtainMemberIds = VkArray<VkHvObjectId>;

// The element's curtain grids in driver order; empty for an element that is
// not a host object.
std::vector<const VkHvCurtainGrid*> getCurtainGrids(const VkHvElement& element);
// True when the element (may be null) carries a curtain grid.
bool hasCurtainGrid(const VkHvElement* element);
inline bool hasCurtainGrid(const VkHvElement& element) {
  return hasCurtainGrid(&element);
}
CurtainMemberIds getCurtainGridMemberIds(const VkHvElement& host);
// True when every member that is a family instance, a grid line or a wall
// gives a geometry; ids that open to no element are passed over.
bool curtainMembersHaveGeometry(const CurtainMemberIds& members);

// Nothing for a host without curtain grid.
void exportCurtainGridHost(VkDAI::Model& model, const VkHvElement& host, ProductCollector& collector);
void exportCurtainWall(VkDAI::Model& model, const CurtainMemberIds& members, const VkHvElement& host,
                       ProductCollector& collector);
// Each distinct member as its own product placed relative to the host; an
// error in one member leaves it incomplete and the next follows.
void exportCurtainPanelsAndMullions(const CurtainMemberIds& members, const VkHvElement& host,
                                    VkDAI::Model& model, ProductCollector& memberCollector,
                                    const VkDAIObjectId& hostPlacement);
// The IfcCurtainWallType of the host's type element, shared through the
// run's type-object cache.
void exportCurtainWallType(VkDAI::Model& model, ProductCollector& collector, const VkDAIObjectId& product,
                           const VkHvElement& host);

}  // namespace WQ_IFCEXPORT
