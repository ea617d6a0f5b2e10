#pragma once
// The curtain-wall exporter: walls and roofs with a curtain grid become an
// IfcCurtainWall (or IfcRoof) aggregating their panels and mullions.

#include "dai/vk_dai_model.h"
#include "module/element_geometry.h"

class VkHvElement;

namespace WQ_IFCEXPORT {

class ProductCollector;

// True when the host carries a curtain grid.
bool hasCurtainGrid(const VkHvElement& element);
void exportCurtainWall(VkDAI::Model& model, const VkHvElement& element, const ElementGeometry& geometry,
                       ProductCollector& collector);

}  // namespace WQ_IFCEXPORT
