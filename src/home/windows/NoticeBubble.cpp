/*
 * Hides a bubble once a delay has passed. RestartTimer drops any earlier timer and starts the
 * HideAfter routine on the host; Stop and running act on the handle it stored.
 */
#include "home/windows/NoticeBubble.h"

#include <utility>

#include "engine/core/scene_object.h"

namespace {

// The handle is taken by value because the coroutine frame must own it through the wait. It is
// resolved only afterwards, so a bubble gone by then is skipped.
engine::Routine HideAfter(engine::Handle<engine::RectTransform> bubble, float seconds) {
  co_yield engine::WaitSeconds{seconds};
  if (engine::RectTransform* rt = bubble.Get()) rt->sceneObject()->SetActive(false);
}

}  // namespace

void NoticeBubble::RestartTimer(engine::Behaviour& host, engine::Handle<engine::RectTransform> bubble, float seconds) {
  // Without this, an old 2 s timer restarted after 1.5 s would still hide the bubble 0.5 s later.
  Stop();
  m_routine = host.StartRoutine(HideAfter(std::move(bubble), seconds));
  m_started = true;
}

void NoticeBubble::Stop() {
  // m_started keeps the default handle from reaching the runner before the first start.
  if (m_started && engine::RoutineRunner::IsRunning(m_routine)) engine::RoutineRunner::Stop(m_routine);
  m_started = false;
}

// A timer that ran out leaves m_started true, so the runner has to confirm it.
bool NoticeBubble::running() const { return m_started && engine::RoutineRunner::IsRunning(m_routine); }
