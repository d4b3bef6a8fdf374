#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/ConfigSections.h"
#include "content/IPicData.h"
#include "content/LanguageType.h"
#include "engine/core/date_time.h"

class PictureData;
struct MyPictureInfo;
struct CrossPromotionRemote;
struct Remote_FaceBookActivityInfo;

// The static data facade every screen queries. Answers neutral values while the data registry does not exist.
struct DataHelper {
  // The record of a picture id among the catalogue, event, story-book and daily pictures, or null.
  static const IPicData* GetGenericPicData(const std::string& picNameID);
  // The catalogue record of a picture id (with the event pictures when asked), or null.
  static const PictureData* GetPicData(const std::string& picNameID, bool includeEventPic);

  // The trusted current date (midnight) and date-time; the device's local time while there is no registry.
  static engine::DateTime GetNowTime();
  static engine::DateTime GetNowTimeExactly();

  // ---- player save (neutral answers without the registry) ----
  static MyPictureInfo* GetMyPic(const std::string& picNameID);
  static bool IsPictureHasPainted(const std::string& picNameID);
  static bool IsPictureHasFinished(const std::string& picNameID);
  static bool IsPictureHasRemoveWatermark(const std::string& picNameID);
  // Coins and ad tokens are one balance.
  static int GetCoin();
  static int GetAdToken();
  static int GetBucketCount();
  static int GetAwardHintCount();
  static void SetAwardHintCount(int count, bool triggerCallback);
  static bool GetGDPRStatus();
  static void SetGDPRStatus(bool consent);
  static bool GetIsEditChatStatus();
  static void SetEditChatStatus(bool value);
  static bool IsPicMyLike(const std::string& picNameID);
  static bool IsTalkTexMyLike(int talkID);
  static bool IsContainSharePicTalkText(const std::string& picNameID);
  static void RecordPictureEnterCount(const std::string& picNameID);
  static int GetPictureEnterCount(const std::string& picNameID);
  static std::optional<std::string> GetLastPaintingPicNameID_OnQuit();
  // Whole days since the first opening (0 for a first-open tick that is missing or not a number).
  static int GetDisFirstOpenDays();
  static bool CheckTutorialSort() { return GetDisFirstOpenDays() <= 0; }
  // Registry required. Switches cross-promotion on with the settings when the current language is listed.
  static void ProcessPromotionRemoteConfig(const CrossPromotionRemote& config);
  static void ProcessPromotionRemoteConfig(const Remote_FaceBookActivityInfo& info);

  // ---- language and global values ----
  static std::string GetLocalizationText(const std::string& key);
  static LanguageType GetCurrentLanguage();
  // The document column of the current language ("c_english", "c_chs", ...).
  static std::string GetLanguageText();
  // The global text with every backslash-n turned into a line break; none for an unknown id.
  static std::optional<std::string> GetGlobalConfigStr(int id);

  // ---- covers and banners ----
  static std::shared_ptr<const std::vector<CoverConfig>> GetTodayCoverList();
  static const std::vector<BannerConfig>* GetTodayBannerConfigs();
  static void RefreshBanner(engine::DateTime date);

  // False (changing nothing) within 0.5 s of the last accepted click on the game clock; else true and remembered.
  static bool CheckAndSetClickGolalCD();
  static constexpr double globalClickCD = 0.5;
  static inline double lastGlobalClickTime = 0;
};
