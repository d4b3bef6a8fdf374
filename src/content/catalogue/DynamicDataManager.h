#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "content/agents/LV_DianzanConfigAgent.h"
#include "content/agents/LV_EventConfigAgent.h"
#include "content/agents/LV_ShengDanConfigAgent.h"
#include "framework/SceneSingleton.h"

// The registry of the runtime configuration agents (events, Christmas activity, like counts) and the runner of
// their auto-reload routines. By default it starts none of their loads: LoadData does nothing, so the agents hold
// no data unless a caller loads one of them. With the event list switched on (the composition root's option), LoadData
// loads the event list and raises onFBEventDataLoadFinish when that load ends, whatever its outcome.
class DynamicDataManager : public SceneSingleton<DynamicDataManager> {
 public:
  // Set by the composition root at every start.
  static inline bool withEventList = false;

  DynamicDataManager();
  ~DynamicDataManager() override;

  // Without the event list: nothing, and the callback is never called.
  void LoadData(std::function<void()> callback);
  // One load of the event agent (its kept copy standing in while the network fails); a call while one runs joins
  // it. Every callback runs once, when the load ends.
  void LoadEventList(std::function<void()> callback);

  LV_EventConfigAgent* eventDataProxy() const { return m_EventDataProxy.get(); }
  LV_ShengDanConfigAgent* christmasDataProxy() const { return m_ChristmasDataProxy.get(); }
  LV_DianzanConfigAgent* likeDataProxy() const { return m_LikeDataProxy.get(); }

 protected:
  void OnInit() override {}

 private:
  std::vector<std::function<void()>> m_EventListWaiters;  // non-empty while an event load runs
  std::unique_ptr<LV_EventConfigAgent> m_EventDataProxy;
  std::unique_ptr<LV_ShengDanConfigAgent> m_ChristmasDataProxy;
  std::unique_ptr<LV_DianzanConfigAgent> m_LikeDataProxy;
};
