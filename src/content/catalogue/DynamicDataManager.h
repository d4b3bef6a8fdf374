#pragma once

#include <functional>
#include <memory>

#include "content/agents/LV_DianzanConfigAgent.h"
#include "content/agents/LV_EventConfigAgent.h"
#include "content/agents/LV_ShengDanConfigAgent.h"
#include "framework/SceneSingleton.h"

// The registry of the runtime configuration agents (events, Christmas activity, like counts) and the runner of
// their auto-reload routines. This version starts none of their loads: LoadData does nothing, so the agents hold
// no data unless a caller loads one of them.
class DynamicDataManager : public SceneSingleton<DynamicDataManager> {
 public:
  DynamicDataManager();
  ~DynamicDataManager() override;

  // Does nothing; the callback is never called.
  void LoadData(std::function<void()> /*callback*/) {}

  LV_EventConfigAgent* eventDataProxy() const { return m_EventDataProxy.get(); }
  LV_ShengDanConfigAgent* christmasDataProxy() const { return m_ChristmasDataProxy.get(); }
  LV_DianzanConfigAgent* likeDataProxy() const { return m_LikeDataProxy.get(); }

 protected:
  void OnInit() override {}

 private:
  std::unique_ptr<LV_EventConfigAgent> m_EventDataProxy;
  std::unique_ptr<LV_ShengDanConfigAgent> m_ChristmasDataProxy;
  std::unique_ptr<LV_DianzanConfigAgent> m_LikeDataProxy;
};
