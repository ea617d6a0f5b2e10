#pragma once
// Elements that serve others and are no building elements of their own:
// sketches and sketch planes, fill and line patterns, arrays of elements,
// structural loads, curtain grid lines, face splitters, reinforcement fabric
// areas and analytical models.

#include "hv/vk_hv_element.h"

VK_HV_DECLARE_ELEMENT_CLASS(VkHvSketchBase, VkHvElement);
VK_HV_DECLARE_ELEMENT_CLASS(VkHvSketchPlane, VkHvElement);
VK_HV_DECLARE_ELEMENT_CLASS(VkHvFillPatternElem, VkHvElement);
VK_HV_DECLARE_ELEMENT_CLASS(VkHvLinePatternElem, VkHvElement);
VK_HV_DECLARE_ELEMENT_CLASS(VkHvBaseArray, VkHvElement);
VK_HV_DECLARE_ELEMENT_CLASS(VkHvLoadBase, VkHvElement);
VK_HV_DECLARE_ELEMENT_CLASS(VkHvCurtainGridLine, VkHvElement);
VK_HV_DECLARE_ELEMENT_CLASS(VkHvFaceSplitter, VkHvElement);
VK_HV_DECLARE_ELEMENT_CLASS(VkHvFabricArea, VkHvElement);
VK_HV_DECLARE_ELEMENT_CLASS(VkHvAnalyticalModel, VkHvElement);
