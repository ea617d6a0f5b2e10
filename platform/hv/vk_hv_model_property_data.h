#pragma once
// The model file's material assets and schedule content (see
// docs/model-format.md, "Material assets" and "Schedules"), read for the
// model reader.

#include <functional>

#include "hv/vk_hv_material.h"
#include "hv/vk_hv_model_read_context.h"
#include "hv/vk_hv_schedule.h"

// Takes an object the reader made, to be added to the database under its handle.
using VkHvModelObjectSink = std::function<void(VkHvHandle, const VkHvElementPtr&)>;

// The "structuralAssets" and "thermalAssets" sections of the document.
void vkhvReadMaterialAssets(VkHvModelReadContext& context, const VkHvJsonCursor& document,
                            const VkHvModelObjectSink& sink);
// A material's "structuralAsset" and "thermalAsset" ids.
void vkhvReadMaterialAssetIds(VkHvModelReadContext& context, const VkHvJsonCursor& entry,
                              VkHvMaterialElem& material);
// A schedule view's "elements" and "fields".
void vkhvReadScheduleContent(VkHvModelReadContext& context, const VkHvJsonCursor& entry,
                             VkHvDBViewSchedule& schedule);
