#pragma once

#include <functional>
#include <memory>

#include "engine/core/routine.h"
#include "framework/CoroutineInfo.h"
#include "framework/SceneSingleton.h"

// The scene singleton that runs waiting routines for plain objects (main thread):
//   DoCoroutine(r)                          starts r on the instance (a null routine does nothing)
//   DelayDoAction(delay, action)            = DelayDoAction(delay, false, action)
//   DelayDoAction(delay, realtime, action)  waits max(delay, 0) seconds (real time, or scaled game time, which
//                                           stands still at time scale 0), then runs the action; never inside the
//                                           call (a delay of 0 or less runs it at the next frame)
//   DelayDoActionNextFrame(action)          runs the action at the next frame
//   CreateCoroutine(r)                      a new, not started CoroutineInfo holding r (none for a null routine)
// Null actions are ignored. Its object survives scene changes and is hidden from the hierarchy.
class CoroutineCtr : public SceneSingleton<CoroutineCtr> {
 public:
  static void DoCoroutine(engine::Routine routine);
  static void DelayDoAction(double delay, std::function<void()> action);
  static void DelayDoAction(double delay, bool realtime, std::function<void()> action);
  static void DelayDoActionNextFrame(std::function<void()> action);
  static std::shared_ptr<CoroutineInfo> CreateCoroutine(engine::Routine routine);

 protected:
  void OnInit() override;
};
