#pragma once

#include <functional>

#include "engine/core/routine.h"

// The base of every data agent: a done flag, a progress callback, and the waitable form through which the
// start-up load waits for the agent.
class LV_ConfigAgent : public engine::Waitable {
 public:
  ~LV_ConfigAgent() override = default;

  // The waitable step: keeps waiting while the agent is not done; once it is, runs OnDone and finishes. OnDone
  // therefore runs once for each wait that ends.
  bool KeepWaiting() override {
    if (!IsDone()) return true;
    OnDone();
    return false;
  }

  // Starts the agent's load; it may finish at once or later, and ends by setting m_IsDone.
  virtual void Load() = 0;
  virtual bool IsDone() const { return m_IsDone; }
  virtual void OnDone() {}

  // Calls the progress callback, when set, with the value clamped to 0..1.
  void CallLoadProgress(float progress) const;

  std::function<void(float)> onProgressCallback;

 protected:
  bool m_IsDone = false;
};
