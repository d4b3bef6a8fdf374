/*
 * Loads a stored picture, checks it and runs the paint processing to its end in a blocking call.
 * Process polls the task manager until the task completes, then gives the result to the caller's
 * draw handle. Failures found here are thrown as BadInput.
 */
#include "pic_pipeline.h"

#include <chrono>
#include <thread>

#include "engine/io/files.h"
#include "engine/render/image_codec.h"
#include "paint/processing/LV_DrawTaskMgr.h"
#include "paint/processing/LV_ImageDataResolver.h"
#include "paint/processing/LV_ImgBlockSearcher.h"
#include "paint/processing/RoomDataCheck.h"
#include "storage/SerializeUtil.h"

namespace pic {

namespace {
constexpr auto kProcessBound = std::chrono::seconds(60);

double MsSince(std::chrono::steady_clock::time_point t) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count();
}
}  // namespace

LV_ImageDataPtr ReadPicture(const std::string& path, std::string* rawBytes) {
  auto bytes = engine::files::ReadAllBytes(path);
  if (!bytes) throw BadInput{path + ": cannot be read"};
  SerializeUtil::DecodeBytes(*bytes);
  // Copied after unscrambling but before parsing, so the caller has the bytes even when the
  // container is then refused.
  if (rawBytes) rawBytes->assign(bytes->begin(), bytes->end());
  std::string error;
  auto image = LV_ImageDataResolver::TryReadContainer(*bytes, error);
  if (!image) throw BadInput{path + ": not a picture container: " + error};
  return image;
}

void CheckForProcessing(const LV_ImageData& image) {
  if (!image.metaData) throw BadInput{"the picture has no metadata"};
  const auto decoded = engine::DecodeImage(image.imageBytes);
  if (!decoded.ok()) throw BadInput{"the line art cannot be decoded: " + decoded.error};
  RoomDataCheck check(decoded.image.width, decoded.image.height);
  for (const RoomData& room : image.metaData->roomDatas) {
    if (const auto problem = check.Problem(room)) throw BadInput{*problem};
  }
  if (image.metaData->roomDatas.empty()) throw BadInput{"the picture has no rooms"};
}

Processed Process(const LV_ImageDataPtr& image, LV_DrawHandle& handle) {
  LV_ImgBlockSearcher::Instance();
  LV_DrawTaskMgr mgr;
  Processed out;
  const auto begin = std::chrono::steady_clock::now();
  auto task = std::make_shared<LV_DrawImgHandleTask>(image, "picture");
  bool failed = false;
  // Keeps the result in locals, because the task is disposed before the result is used.
  task->onComplete = [&](Task& t) {
    failed = t.IsFailed();
    out.data = static_cast<LV_DrawImgHandleTask&>(t).GetResult();
  };
  task->Start();
  while (!task->IsCompleted()) {
    if (std::chrono::steady_clock::now() - begin > kProcessBound) throw BadInput{"processing did not finish"};
    // The task is driven from this loop; the short sleep keeps the wait from occupying a whole
    // core.
    mgr.Update();
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  // Read before Dispose, while the task still holds its times.
  out.stages = task->stageTimes();
  task->Dispose();
  if (failed || !out.data) throw BadInput{"processing failed"};
  const auto processorBegin = std::chrono::steady_clock::now();
  handle.Create(out.data);
  handle.Tick();
  out.processorMs = MsSince(processorBegin);
  // Counts from before the task was made, so it includes the processor's part: 120 ms of task and
  // 30 ms of processor give about 150.
  out.totalMs = MsSince(begin);
  return out;
}

}  // namespace pic
