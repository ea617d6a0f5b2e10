#pragma once
// The exporters of stairs, ramps, railings, grids and annotations. Railings
// pass twice: the first meeting only records their rails and supports, the
// second exports them. Grids are exported by their own phase once every
// element has been met (the ports of MEP connectors: element_connectors.h,
// connector_ports.h).

#include "hv/vk_hv_object_id.h"
#include "kernel/vk_array.h"
#include "kernel/vk_string.h"

class VkHvDatabase;
class VkHvElement;
class VkHvBaseRailing;
class VkHvCurveElem;
class VkHvFilledRegion;
class VkHvTextNote;
namespace VkDAI {
class Model;
}

namespace WQ_IFCEXPORT {

class ProductCollector;
struct ElementGeometry;

// The railing's continuous rails, each followed by its supports, in key
// order; a rail id naming anything but a continuous rail throws
// VkError_NotThatKindOfClass.
VkArray<VkHvObjectId> getRailAndSupportIds(const VkHvBaseRailing& railing);
// The stair or ramp the railing stands on when the run recorded its parts;
// null otherwise.
VkHvObjectId getRailingHost(const VkHvBaseRailing& railing);
void cacheRailingParts(const VkHvBaseRailing& railing);
void exportRailing(VkDAI::Model& model, const VkHvBaseRailing& railing, ProductCollector& collector);
void exportRamp(VkDAI::Model& model, const VkHvElement& ramp, const ElementGeometry& geometry,
                ProductCollector& collector);
void exportStair(VkDAI::Model& model, const VkHvElement& stair, const ElementGeometry& geometry,
                 ProductCollector& collector);
void exportAnnotationCurve(VkDAI::Model& model, const VkHvCurveElem& curve, const ElementGeometry& geometry,
                           ProductCollector& collector);
void exportFilledRegion(VkDAI::Model& model, const VkHvFilledRegion& region, const ElementGeometry& geometry,
                        ProductCollector& collector);
void exportTextNote(VkDAI::Model& model, const VkHvTextNote& note, ProductCollector& collector);
// Phase 5: the grids remembered by the dispatcher, grouped into IfcGrid objects.
void exportGridGroups(VkDAI::Model& model, VkHvDatabase& database);

}  // namespace WQ_IFCEXPORT
