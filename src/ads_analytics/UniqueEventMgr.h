#pragma once

#include <functional>
#include <string>

#include "ads_analytics/AnalyticsDict.h"
#include "framework/SceneSingleton.h"

// Once-per-user milestone events (first picture opened, painted rooms, minutes of play) for players whose save
// was created fresh on this device; which milestones were sent is kept in the player save.
class UniqueEventMgr : public SceneSingleton<UniqueEventMgr> {
 public:
  // The player save's answers (LV_PlayerConfigAgent, DataHelper); until the save registers them the feature is
  // off, as for a player whose save was not created on this device.
  struct Save {
    std::function<bool()> isPlayerEventInfoNewUser = [] { return false; };
    std::function<bool(const std::string&)> checkUniqueEvent = [](const std::string&) { return false; };
    std::function<void(const std::string&)> setUniqueEvent = [](const std::string&) {};
    std::function<int(const std::string&)> getAttribute = [](const std::string&) { return 0; };
    std::function<void(const std::string&)> addAttribute = [](const std::string&) {};
    std::function<int()> promotionMin = [] { return -1; };  // LV_PlayerConfigAgent.Check_open_promotionMin
    static Save& Get();
  };

  bool feature_enable = false;
  AnalyticsDict TempDic;
  float deltaTimeSecond = 0.f;
  bool checkMinEvent = true;

  void SendFirstOpenEvent();
  void SendSessionStartEvent();
  void Send_first_open_pic(const std::string& picName);
  void Send_PaintBlockEvent();
  void Send_MinEvent(const std::string& eventName);
  void Update() override;

 protected:
  void OnInit() override;
};
