#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/scoped_connection.h"

class IPaintRuntimeData;

// Watches a painting through the paint events: how long and how far the player painted, how many hints were used,
// the paint start and exit analytics, and the rewarded-hint offer (onADAwardHintShow) when the player stops
// painting for a while. Lives on the paint manager's object; main thread.
class LV_DrawListener : public engine::Behaviour {
 public:
  // Kept for the painting-habit analytics, which this version does not send.
  class HabitChecker {
   public:
    void Reset() {}
    void DoCheck(const std::string& /*picNameID*/, const IPaintRuntimeData* /*runtimeData*/) {}
  };

  // Real seconds since the paint started (onPaintInitFinish).
  float GetDurationFromPaintStart() const;
  // The seconds the open picture has been painted; none unless the paint manager is ready with its listener.
  static std::optional<float> CurrentPaintSeconds();
  void DoHintAward(bool triggerbyPaintInterval);
  void StartHintAwardCheck();
  void StopHintAwardCheck();
  void ResetHintAwardTime() { m_HintAwardTimer_PaintInterval = 0; }
  void SendEvent();
  // Reads the remote settings (at the first frame and on every refresh of the extra configuration).
  void RefreshConfig();

  // ---- read accessors ----
  const std::string& picNameID() const { return m_PicNameID; }
  float startProgress() const { return m_StartProgress; }
  float endProgress() const { return m_EndProgress; }
  int hintSuccessCount() const { return m_HintSuccessCount; }
  int hintFailedCount() const { return m_HintFailedCount; }
  bool IsHintAwardCheckArmed() const { return m_StartCheckHintAward; }
  bool IsPaintIntervalCheckOn() const { return m_StartCheckPaintInterval; }
  float hintAwardTimer() const { return m_HintAwardTimer_PaintInterval; }
  int popupAdSwitch() const { return m_popupAd_Switch; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void StopChecks();

  std::string m_PicNameID;
  float m_StartProgress = 0, m_EndProgress = 0;
  float m_StartTime = 0, m_EndTime = 0;
  int m_HintSuccessCount = 0, m_HintFailedCount = 0;
  bool m_StartCheckHintAward = false;
  bool m_StartCheckPaintInterval = false;
  float m_HintAwardTimer_PaintInterval = 0;
  // Remote settings; only the popup switch takes part in the offer.
  bool m_PopupSwitch = true;
  float m_PopupOnTime = 300, m_PopupPaintTime = 120;
  int m_PopupTimes = 2;
  float m_NoClickTime = 2, m_IncreaseTime_PopupAd = 10, m_TimeLimitMax_PopupAd = 300;
  int m_popupAd_Switch = 1;
  HabitChecker m_HabitChecker;
  std::vector<engine::ScopedConnection> m_Connections;
  engine::ScopedConnection m_RefreshConnection;
};
