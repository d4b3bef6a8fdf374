#pragma once

#include <memory>
#include <string>
#include <vector>

#include "content/configuration/LV_StatisticsConfig.h"
#include "content/agents/LV_ConfigAgent.h"
#include "engine/core/scoped_connection.h"

// The data agent of the threshold analytics: local counters of painting time, pictures entered and finished,
// hints used and activity rewards, loaded from "Zodure" in the player-save folder, ticked every frame and saved
// with everything else. Each change is reported on the StatisticsRequest hub; the services send the hour-gated
// plain event when a counter reaches a value of its remote list (CounterAnalytics).
class LV_StatisticsAgent : public LV_ConfigAgent {
 public:
  void Init();
  void Load() override;
  void Tick(float deltaTime);
  void WriteToFile();
  const LV_StatisticsConfig* SaveData() const { return m_SaveData.get(); }
  bool IsInPainting() const { return m_IsInPainting; }

  // The record's file form: Base64 of its JSON, as bytes, toggled with the save key.
  static std::vector<uint8_t> Encode(const LV_StatisticsConfig& config);
  static std::unique_ptr<LV_StatisticsConfig> Decode(std::vector<uint8_t> bytes);

  struct StatisticsPatch {
    static constexpr const char* kPrefKey = "_StatisticsPatch_FinishPaint_IsAlreadySend";
    static void Patch();
  };

  void OnPaintInitFinish();
  void OnExitPaint();
  void OnFinishAllPaint(const std::string& picNameID);
  void OnPaintHintFree();
  void OnCollectedEventPics();
  void OnShowRewardPanel();
  void OnActivityRewardGetBtnClick();

 private:
  std::unique_ptr<LV_StatisticsConfig> m_SaveData;
  bool m_IsInPainting = false;
  std::vector<engine::ScopedConnection> connections_;
};
