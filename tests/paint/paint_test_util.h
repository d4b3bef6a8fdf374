#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <thread>

namespace paint_test {

// Runs fn on this thread with a reaper: if it has not returned within the bound, the test binary fails at once
// instead of hanging.
template <class Fn>
void Bounded(Fn&& fn, std::chrono::seconds bound = std::chrono::seconds(20)) {
  std::promise<void> done;
  auto finished = done.get_future();
  std::thread reaper([&finished, bound] {
    if (finished.wait_for(bound) == std::future_status::timeout) {
      std::fprintf(stderr, "paint test: still waiting after %lld s\n", static_cast<long long>(bound.count()));
      std::_Exit(3);
    }
  });
  fn();
  done.set_value();
  reaper.join();
}

}  // namespace paint_test

#include "paint/processing/LV_ATaskMgr.h"
#include "paint/processing/LV_DrawImgHandleTask.h"
#include "paint/authoring/PictureBuilder.h"
#include "paint/authoring/SyntheticPicture.h"

namespace paint_test {

// A built picture of cols x rows cells.
inline LV_ImageDataPtr CellPicture(int w, int h, int cols, int rows, std::uint32_t seed = 1, int palette = 12) {
  const auto pic = SyntheticPicture::Cells(w, h, cols, rows, seed, palette);
  PictureBuilder::Options options;
  options.minRoom = 1;
  auto built = PictureBuilder::Build(pic.pixels, w, h, options);
  EXPECT_TRUE(built.ok()) << built.error;
  return std::make_shared<LV_ImageData>(std::move(built.data));
}

// Pumps the manager's per-frame pass until the task has completed; fails the test after the bound.
inline bool PumpUntilCompleted(LV_ATaskMgr& mgr, const Task& task,
                               std::chrono::milliseconds bound = std::chrono::seconds(20)) {
  const auto until = std::chrono::steady_clock::now() + bound;
  while (!task.IsCompleted()) {
    if (std::chrono::steady_clock::now() > until) {
      ADD_FAILURE() << "task " << task.Name() << " did not complete within the bound";
      return false;
    }
    mgr.Update();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

}  // namespace paint_test
