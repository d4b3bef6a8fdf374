#pragma once

#include "engine/canvas/rect_transform.h"
#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/core/routine_runner.h"

// The bubble timer the two notice windows share: a restarted timer hides the bubble after a number of seconds of
// game time (so a paused game keeps it on screen). The routine runs on the window component, which stays active
// while only the bubble comes and goes.
class NoticeBubble {
 public:
  // Stops a running timer, then hides `bubble` `seconds` after now.
  void RestartTimer(engine::Behaviour& host, engine::Handle<engine::RectTransform> bubble, float seconds);
  void Stop();
  bool running() const;

 private:
  engine::RoutineHandle m_routine{};
  bool m_started = false;
};
