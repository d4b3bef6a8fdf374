#pragma once

#include <optional>
#include <string>

#include "paint/session/LV_DrawHandle.h"
#include "paint/processing/LV_DrawImgHandleTask.h"
#include "storage/LV_ImageData.h"

namespace pic {

// Bad input: the message is the one line the tool prints before exiting with code 2.
struct BadInput {
  std::string message;
};

// The real processing pipeline, headless: task manager, room finder, processing task, paint processor.
struct Processed {
  LV_DrawTextureDataPtr data;
  LV_DrawImgHandleTask::StageTimes stages;
  double processorMs = 0;  // the paint processor's textures and initial fill
  double totalMs = 0;
};

// Reads a stored (scrambled) container; throws BadInput.
LV_ImageDataPtr ReadPicture(const std::string& path, std::string* rawBytes = nullptr);
// Checks what processing relies on (decodable line art, ids, seeds) so that bad files fail loudly; throws BadInput.
void CheckForProcessing(const LV_ImageData& image);
// Runs the pipeline; `handle` receives the processed picture. Throws BadInput when processing fails.
Processed Process(const LV_ImageDataPtr& image, LV_DrawHandle& handle);

}  // namespace pic
