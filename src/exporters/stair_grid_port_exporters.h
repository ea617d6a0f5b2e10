#pragma once
// The exporters of stairs, ramps, railings, grids and annotations. Railings
// pass twice: the first meeting only records their rails and supports, the
// second exports them. Grids are exported by their own phase once every
// element has been met (the ports of MEP connectors: element_connectors.h,
// connector_ports.h).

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
bool isRamp(const VkHvElement& element);
bool isStair(const VkHvElement& element);
// The IfcStairTypeEnum and IfcRampTypeEnum literal of a shape text.
VkAnsiString stairTypeFromShape(const VkAnsiString& shape);
VkAnsiString rampTypeFromShape(const VkAnsiString& shape);

}  // namespace WQ_IFCEXPORT
