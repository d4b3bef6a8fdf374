#pragma once

#include <functional>
#include <optional>
#include <string>

#include "framework/time/LocalTime.h"
#include "engine/render/color.h"

// The app's small persistent values under fixed preference keys, plus two run-time flags. Every read goes to the
// store (nothing is cached); writes off the main thread are dropped by the store.
class GlobalData {
 public:
  struct Key {
    static constexpr const char* lastCollectRewardTime = "last_openReward_time";
    static constexpr const char* lastLoginDateTime = "last_login_time";
    static constexpr const char* activeDayCount = "active_day_count";
    static constexpr const char* activeDateCount = "active_date_count";
    static constexpr const char* HideDebugFlag = "hide_debug_flag";
    static constexpr const char* lastLoginGameVersion = "last_Login_GameVersion";
    static constexpr const char* hasInitAdToken_NewUser = "_hasInitAdToken_NewUser";
    static constexpr const char* hasInitOldCoin_NewUser = "hasInitOldCoin_NewUser";
    static constexpr const char* hasAlreadyGetHintAward_NewUser = "_hasAlreadyGetHintAward_NewUser";
    static constexpr const char* hasInitCoin_NewUser = "_hasInitCoin_NewUser";
    static constexpr const char* hasInitBucket_NewUser = "_hasInitBucket_NewUser";
    static constexpr const char* lastPaintingPicNameID_OnQuit = "_lastPaintingPicNameID_OnQuit";
    static constexpr const char* paintHighlightTextureName = "_PaintHighlightTextureName";
    static constexpr const char* paintHighlightColor = "_PaintHighlightColor";
    static constexpr const char* choosingGameMusicName = "_ChoosingGameMusicName";
    static constexpr const char* registerDate = "user_register_date";
  };

  static bool isNewUser;  // first run ever (set at start while the active-day counter is 0)
  static bool isInApp;    // false while the app is in the background

  static engine::DateTime lastCollectRewardTime();
  static void setLastCollectRewardTime(engine::DateTime date);
  static engine::DateTime lastLoginDateTime();
  static void setLastLoginDateTime(engine::DateTime date);
  static int activeDayCount();
  static void setActiveDayCount(int count);
  static int activeDateCount();
  static void setActiveDateCount(int count);
  static bool HideDebugFlag();
  static void setHideDebugFlag(bool hide);
  static std::string lastLoginGameVersion();
  static void setLastLoginGameVersion(const std::string& version);

  static bool hasInitAdToken_NewUser();
  static void setHasInitAdToken_NewUser(bool done);
  static bool hasInitOldCoin_NewUser();
  static void setHasInitOldCoin_NewUser(bool done);
  static bool hasAlreadyGetHintAward_NewUser();
  static void setHasAlreadyGetHintAward_NewUser(bool done);
  static bool hasInitCoin_NewUser();
  static void setHasInitCoin_NewUser(bool done);
  static bool hasInitBucket_NewUser();
  static void setHasInitBucket_NewUser(bool done);

  // None and empty are stored as empty text; empty text reads back as none.
  static std::optional<std::string> lastPaintingPicNameID_OnQuit();
  static void setLastPaintingPicNameID_OnQuit(const std::optional<std::string>& id);
  static std::string paintHighlightTextureName();
  static void setPaintHighlightTextureName(const std::string& name);
  // Never chosen: opaque white.
  static engine::Color paintHighlightColor();
  static void setPaintHighlightColor(const engine::Color& colour);
  static std::string choosingGameMusicName();
  static void setChoosingGameMusicName(const std::string& name);

  // True when the music controller's chosen track is 0 (music off); the controller registers its index source.
  static bool isGameMusicMute();
  static std::function<int()> musicTrackIndex;

  static void SetRegisterDateTime(engine::DateTime date);
  // The stored registration date and true; the current local time and false when missing, empty or not a number.
  static bool TryGetRegisterDateTime(engine::DateTime& date);

  static void ResetRunFlags();

 private:
  static engine::DateTime ReadDate(const char* key);
};
