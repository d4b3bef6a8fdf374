#pragma once

#include <cstdint>
#include <functional>

#include "paint/processing/LV_DrawImgHandleTask.h"

// Starts an image-handling task held in its owner's `slot`. On completion the result is handed to `onResult` only
// while the owner is still in the session it was started in and still holds this task; a late result (the owner
// reset meanwhile) is disposed, as nobody owns it. The owner outlives the task: slot and session are its members.
void StartImgHandleTask(LV_DrawImgHandleTaskPtr task, LV_DrawImgHandleTaskPtr& slot, const std::uint64_t& session,
                        std::function<void(LV_DrawTextureDataPtr)> onResult);
