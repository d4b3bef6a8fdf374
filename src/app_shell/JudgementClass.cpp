/*
 * Answers the app's yes-or-no questions from saved player preferences, falling back on a
 * replaceable table of functions for what the preferences don't settle. Setters write the
 * preference; getters read it on each call, so nothing is cached here. The function table starts
 * with built-in answers, and RegisterServerSwitches points part of it at the server configuration,
 * which changes the result of later reads.
 */
#include "app_shell/JudgementClass.h"

#include "ads_analytics/ExtraConfigManager.h"
#include "content/configuration/ServerConfigHelper.h"
#include "framework/GlobalData.h"
#include "framework/GamePrefs.h"
#include "framework/GamePrefsKey.h"

namespace {

JudgementClass::Sources Defaults() {
  JudgementClass::Sources s;
  // The remote switches' built-in default is on: on unless the extra configuration holds another value than 1.
  s.remoteSwitch = [](const std::string& key) {
    int value = 1;
    ExtraConfigManager::Instance().GetInt_NoSubKey(key, value);
    return value == 1;
  };
  s.resumeSwitch = [] { return false; };
  s.isEventDefaultUseFacebook = [] { return true; };
  s.isPicHasWatchedUnlockVideo = [](const std::string&) { return false; };
  return s;
}

// The fallback is an argument, so it is worked out even when the preference exists.
bool Read(const char* key, bool fallback) { return GamePrefs::GetBool(key, fallback); }
void Write(const char* key, bool on) { GamePrefs::SetBool(key, on); }

// A stored choice wins over the remote switch. The remote answer is not saved, so until the
// player's setting is written the result follows whatever the remote side says at each call.
bool ReadWithRemoteDefault(const char* key, const char* remoteKey) {
  if (GamePrefs::HasKey(key)) return GamePrefs::GetBool(key, false);
  return JudgementClass::Sources::Get().remoteSwitch(remoteKey);
}

}  // namespace

JudgementClass::Sources& JudgementClass::Sources::Get() {
  // Built on first use, so it is ready even for a caller running during static initialisation.
  static Sources sources = Defaults();
  return sources;
}

// Assigns into the existing object, so references from Get stay valid, but functions installed
// earlier, including the server switches, are replaced by the defaults.
void JudgementClass::Sources::Reset() { Get() = Defaults(); }

// Replaces just the remote and resume switches; the other two entries keep what they had.
void JudgementClass::Sources::RegisterServerSwitches() {
  auto& judge = Get();
  judge.remoteSwitch = [](const std::string& key) {
    if (key == "number_switch") return ServerConfigHelper::GetSetting_NumberSwitch();
    if (key == "auto_switch") return ServerConfigHelper::GetSetting_AutoSwitch();
    if (key == "minimap") return ServerConfigHelper::GetMiniMapSwitch();
    // A key not listed above reads as off, whereas the default function reads a key through the
    // extra configuration with on as its starting value. A new remote-backed setting therefore
    // needs its own line here.
    return false;
  };
  judge.resumeSwitch = [] { return ServerConfigHelper::GetResumeSwitch(); };
}

bool JudgementClass::GetShakeSwitch() { return Read(GamePrefsKey::ShakeSwitchStatus, true); }
void JudgementClass::SetShakeSwitch(bool on) { Write(GamePrefsKey::ShakeSwitchStatus, on); }
bool JudgementClass::GetSoundSwitch() { return Read(GamePrefsKey::PlaySoundStatus, true); }
void JudgementClass::SetSoundSwitch(bool on) { Write(GamePrefsKey::PlaySoundStatus, on); }
bool JudgementClass::GetIsHideFinishedColorBlockSwitch() {
  return ReadWithRemoteDefault(GamePrefsKey::IsHideFinishedColorBlock, "number_switch");
}
void JudgementClass::SetIsHideFinishedColorBlockSwitch(bool on) { Write(GamePrefsKey::IsHideFinishedColorBlock, on); }
bool JudgementClass::GetAutoSwitchStatus() {
  return ReadWithRemoteDefault(GamePrefsKey::IsAutoSwitchColorBlock, "auto_switch");
}
void JudgementClass::SetAutoSwitchStatus(bool on) { Write(GamePrefsKey::IsAutoSwitchColorBlock, on); }
bool JudgementClass::GetMiniMapSwitch() { return ReadWithRemoteDefault(GamePrefsKey::IsShowMiniMap, "minimap"); }
void JudgementClass::SetMiniMapSwitch(bool on) { Write(GamePrefsKey::IsShowMiniMap, on); }
bool JudgementClass::GetHideColoredSwitch() { return Read(GamePrefsKey::HideColoredStatus, false); }
void JudgementClass::SetHideColoredSwitch(bool on) { Write(GamePrefsKey::HideColoredStatus, on); }
bool JudgementClass::GetHideEventMsgSwitch() {
  // With nothing stored, the event default is inverted: the built-in true means messages are not
  // hidden.
  return Read(GamePrefsKey::IsHideEventMsg, !Sources::Get().isEventDefaultUseFacebook());
}
void JudgementClass::SetHideEventMsgSwitch(bool on) { Write(GamePrefsKey::IsHideEventMsg, on); }

bool JudgementClass::ChargeIsShowRemoveMarkNotice() { return Read(GamePrefsKey::IsHideWatchAdRemoveMark, false); }
bool JudgementClass::IsCanRecovery() {
  auto id = GlobalData::lastPaintingPicNameID_OnQuit();
  // Needs both the switch and a non-empty saved picture id. The built-in resume switch is off, so
  // the answer stays false until another one is installed.
  return Sources::Get().resumeSwitch() && id && !id->empty();
}
bool JudgementClass::ChargeIsShowWatchingAdNotice() { return Read(GamePrefsKey::IsHideWatchAdRemoveMark, false); }
bool JudgementClass::ChargeIsActivtiyInUse() {
  bool inUse = !Read(GamePrefsKey::IsHideEventMsg, true) || Sources::Get().isEventDefaultUseFacebook();
  // A stored true in this preference overrules the result above; when absent it has no effect.
  return inUse && !Read(GamePrefsKey::isHideEventByConfig, false);
}
bool JudgementClass::IsPictureShowAdTabel(const std::string& picName) {
  // The built-in source reports no picture as watched, so this is true for every picture until
  // that entry is replaced.
  return !Sources::Get().isPicHasWatchedUnlockVideo(picName);
}
bool JudgementClass::AddDataInGamePrefs(const std::string&, char) { return true; }
