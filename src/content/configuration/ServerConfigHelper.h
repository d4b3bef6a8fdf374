#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/hubs/HubEnums.h"

// The typed door to the remote-configuration store: one switch per call, each with its built-in default for a
// missing store, an absent key or a value that does not parse. Never throws. Main thread.
struct ServerConfigHelper {
  // What the paint screen's listener answers; neutral until the paint session connects it.
  struct Sources {
    // Seconds since the paint started, none unless the paint manager is ready with its listener.
    std::function<std::optional<float>()> paintSecondsSinceStart;
    static Sources& Get();
  };

  static bool GetCanShowHintAward();
  static bool ShouldRecommendPicOnFinishPaint();
  static bool GetSetting_AutoSwitch();
  static bool GetSetting_NumberSwitch();
  static bool GetEnterForegroundInterstitial_MainSwitch();
  static float GetNoThanks_Showtime();
  static bool IsEnterPicture_Rewardvideo();
  static bool ShouldPopupLike();
  static bool CanPopupLikeNow_OnExitPaint();
  static bool GetRemovemarkSwitch();
  static int GetRoomGroupSortType(const std::string& picNameID);
  static int GetRoomGroupHighlightBlinkType() { return 0; }
  static bool GetTopBannerSwitch();
  static std::vector<BottomMainMenuType> GetAndParseBottomMainMenuTypes();
  static bool GetResumeSwitch();
  static std::shared_ptr<const std::vector<int>> GetFirebase_Ints(const std::string& key);
  static bool CheckCanSendFirebase(int hour);
  static bool UseNewNOADPopWindow();
  static float NoADCountValue();
  static int UseNewOrOldPaintView();
  static std::string GetBgMusicName();
  static bool GetMiniMapSwitch();
  static float GetHintToolDuration();
};
