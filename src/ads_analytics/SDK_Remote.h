#pragma once

#include <functional>
#include <optional>
#include <string>

#include "content/configuration/CrossPromotionRemote.h"
#include "storage/Remote_FaceBookActivityInfo.h"

// Reads the five values of the analytics service's remote configuration: the interstitial cool-down and switches,
// the cross-promotion record and the social-activity record. One load per run: defaults, one fetch, at most one
// activation.
class SDK_Remote {
 public:
  static constexpr const char* config_insert_cd = "config_insert_cd";
  static constexpr const char* config_begin_insert_switch = "config_begin_insert_switch";
  static constexpr const char* config_end_insert_switch = "config_end_insert_switch";
  static constexpr const char* config_promotion = "config_promotion_new";
  static constexpr const char* config_facebook_activity = "config_facebook_activity";

  static void InitializeFirebaseRemote(std::function<void(bool)> onDataLoaded);
  static void FetchDataAsync();

  static int GetConfigInsertCD();
  static bool GetConfigBeginInsertSwitch();
  static bool GetConfigEndInsertSwitch();
  static const CrossPromotionRemote* GetCrossPromotionRemote();
  static const Remote_FaceBookActivityInfo* GetRemote_FaceBookActivityInfo();
  static const CrossPromotionRemote* GetPromotionRemote();

  // The SDK services' completion: applies the values to the ad pacing and, after the data load, to the save.
  static void ApplyRemoteValues(bool loaded);
  // Polled once per frame: the promotion and social-activity routines wait for the data load.
  static void OnFrame();

  static void Reset();
};
