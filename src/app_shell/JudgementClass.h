#pragma once

#include <functional>
#include <string>

// The player's switches of the settings and paint-settings windows, each read with its default, and a few derived
// checks. Switches are stored as 1 or 0. Three defaults come from remote switches: once the player has set such a
// switch (the key exists) the remote value no longer matters. The keys are GamePrefsKey's.
class JudgementClass {
 public:
  // What the data layer answers (ServerConfigHelper, DataHelper); neutral defaults until it registers.
  struct Sources {
    std::function<bool(const std::string& key)> remoteSwitch;  // "number_switch", "auto_switch", "minimap"
    std::function<bool()> resumeSwitch;
    std::function<bool()> isEventDefaultUseFacebook;
    std::function<bool(const std::string& pic)> isPicHasWatchedUnlockVideo;
    static Sources& Get();
    static void Reset();
    // The remote switches and the resume switch from the server configuration (part of the app's start-up).
    static void RegisterServerSwitches();
  };

  static bool GetShakeSwitch();
  static void SetShakeSwitch(bool on);
  static bool GetSoundSwitch();
  static void SetSoundSwitch(bool on);
  static bool GetIsHideFinishedColorBlockSwitch();
  static void SetIsHideFinishedColorBlockSwitch(bool on);
  static bool GetAutoSwitchStatus();
  static void SetAutoSwitchStatus(bool on);
  static bool GetMiniMapSwitch();
  static void SetMiniMapSwitch(bool on);
  static bool GetHideColoredSwitch();
  static void SetHideColoredSwitch(bool on);
  static bool GetHideEventMsgSwitch();
  static void SetHideEventMsgSwitch(bool on);

  static bool ChargeIsShowRemoveMarkNotice();
  static bool IsCanRecovery();
  static bool ChargeIsShowWatchingAdNotice();
  static bool ChargeIsActivtiyInUse();
  static bool IsPictureShowAdTabel(const std::string& picName);
  static bool AddDataInGamePrefs(const std::string& key, char data);
};
