#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/canvas/text.h"
#include "engine/core/date_time.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "framework/SceneSingleton.h"

// The daily free-coin countdown: once a local day, while a rewarded video can be shown, the free-coin button shows
// 30 minutes counting down as "mm:ss" and disappears when they are up. The seconds left are written to the player
// save every second, so a restart on the same day resumes; the time left is measured on the real-time clock from
// the start of the running countdown (time in the background counts), while the one-second steps follow game time
// (no step and no save while the time scale is 0). No screen registers its button yet, so nothing runs the check.
class FreeCoinTickMgr : public SceneSingleton<FreeCoinTickMgr> {
 public:
  static constexpr int kDailySeconds = 1800;

  bool tickEnable = false;
  bool tickInit = false;
  int currentSeconds = 0;
  float deltaTimeSecond = 0.f;
  double beginTime = 0.0;
  engine::Handle<engine::Text> m_targetText;
  engine::Handle<engine::SceneObject> m_freeCoinObj;
  bool stop_feature = false;

  void RegisterTextComp(engine::Text* m_text, engine::SceneObject* parent);
  void StopFeature() { stop_feature = true; }
  void CheckIsOpenFreeCoinTick();
  void OnWatchVideoEnd();
  void OnVideoLoad();
  void ShowFreeCoin();
  void HideFreeCoin();
  void Reset();

  static bool IsSameDay(engine::DateTime a, engine::DateTime b);
  // 1800 -> "30:00", 65 -> "01:05".
  static std::string ConvertSecondsToMinutesAndSeconds(int seconds);
  // The saved start stamp as local-time seconds since 1970; none for an absent or non-numeric text.
  static std::optional<long long> ParseTick(std::string_view text);

  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;

 protected:
  void OnInit() override;

 private:
  void ShowSeconds(int seconds);
};
