#pragma once
// Elements that serve others and are no building elements of their own:
// sketches and sketch planes, fill and line patterns (in headers of their
// own, included here), arrays of elements, structural loads, curtain grid
// lines, face splitters, reinforcement fabric areas and analytical models.

#include "hv/vk_hv_element.h"
#include "hv/vk_hv_patterns.h"
#include "hv/vk_hv_sketch.h"

VK_HV_DECLARE_ELEMENT_CLASS(VkHvBaseArray, VkHvElement);
VK_HV_DECLARE_ELEMENT_CLASS(VkHvLoadBase, VkHvElement);
VK_HV_DECLARE_ELEMENT_CLASS(VkHvCurtainGridLine, VkHvElement);
VK_HV_DECLARE_ELEMENT_CLASS(VkHvFaceSplitter, VkHvElement);
VK_HV_DECLARE_ELEMENT_CLASS(VkHvFabricArea, VkHvElement);
VK_HV_DECLARE_ELEMENT_CLASS(VkHvAnalyticalModel, VkHvElement);
