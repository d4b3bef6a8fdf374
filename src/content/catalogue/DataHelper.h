#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/configuration/ConfigSections.h"
#include "content/catalogue/IPicData.h"
#include "content/configuration/LanguageType.h"
#include "engine/core/date_time.h"
#include "content/catalogue/PaintToolbarEnum.h"

class PictureData;
struct LV_PlayerSaveConfig;
struct MyPictureInfo;
enum class PlayerAttribute;
struct CrossPromotionRemote;
struct Remote_FaceBookActivityInfo;

// The static data facade every screen queries. Answers neutral values while the data registry does not exist.
struct DataHelper {
  // The catalogue record of a picture id: the catalogue's pictures, the daily choice and the bonus pictures (the
  // flag leaves the bonus pictures out when false). Null for an empty or unknown id.
  static PictureData* GetPicData(const std::string& picNameID, bool includeBonusPic = true);
  // The same lookup as GetPicData, then the story books' pages, as the picture view every kind of record shares.
  static const IPicData* GetGenericPicData(const std::string& picNameID);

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
  // The picture's comment bubble layout (the default one, kept in memory, when the document has none).
  static TalkTextPosData GetTalkTextPosData(const std::string& picNameID);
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

  // ---- catalogue, daily pictures, long pictures, tool bar and the rest of the player save
  //      (DataHelper_Catalogue.cpp); every one answers its neutral value without the registry ----
  static std::optional<std::vector<std::shared_ptr<MyPictureInfo>>> GetAllMyPic(bool includeStoryPic);
  static std::optional<std::vector<std::shared_ptr<MyPictureInfo>>> GetAllMyFinishedPic();
  static std::optional<std::vector<std::shared_ptr<MyPictureInfo>>> GetAllMyUnFinishedPic();
  // Registry required (null without it).
  static LV_PlayerSaveConfig* GetSaveData();
  // Registry required (nothing happens / 0 without it).
  static void AddAttribute(PlayerAttribute type);
  static void UpdateAttribute(PlayerAttribute type, int value);
  static int GetAttribute(PlayerAttribute type);
  static void AddWatchVideoCount();
  static bool CheckUniqueEvent(const std::string& eventName, std::string& value);
  static void SetUniqueEvent(const std::string& eventName, const std::string& value);
  static bool GetUniqueEventValue(const std::string& eventName, std::string& value);
  static bool IsBonusEventIdHasCollected(const std::string& eventId);
  static std::optional<std::vector<std::string>> GetAllBonusCollectedEventPicIDs();
  static bool IsEventIdHasCollected(const std::string& eventId);
  static std::optional<std::vector<std::string>> GetAllCollectedEventIds();
  static std::optional<std::vector<std::string>> GetAllCollectedEventPicIDs();
  static std::vector<std::string>* player_GetAllChristmasCollections();
  static bool player_IsChristmasCollectionsHasGet(const std::string& collectionName);
  static std::vector<std::string>* player_GetChristmasCollections(const std::string& christmasConfigID);
  static bool player_IsChristmasEventHasGet(const std::string& christmasConfigID);
  static bool player_IsStoryCollectionsHasGet(const std::string& collectionName);
  static std::optional<std::vector<std::string>> player_GetAllStoryCollections();
  static std::vector<std::string>* GetAllMyLikePic();
  static bool IsPicHasWatchedUnlockVideo(const std::string& picNameID);
  static void AddWatchUnlockVideoPic(const std::string& picNameID);
  // Registry required (false without it).
  static bool IsInGallery(const std::string& picNameID);
  // False only for a Simplified-Chinese player who has collected no event.
  static bool IsEventDefaultUseFacebook();
  // Deletes the progress file and painted thumbnails (with the flag), the save's record and the cached textures.
  static void DeletePicSaveData(const std::string& picNameID, bool deletePicProgressData);

  // The tools of global value 3002 in its order; the default order without the registry or the value.
  static std::vector<paint_toolbar::PaintToolbarEnum> GetPaintToolbarArray();

  static std::vector<PictureClass>* GetAllPicClass();
  static std::vector<PictureData*>* GetPicDatas(const std::string& className);
  static std::vector<PictureData*>* GetDailyChoicePicDatas();
  static std::vector<PictureData*>* GetTop100PicDatas();
  static std::vector<PictureData*>* GetTopWeekPicDatas();
  static PictureData* GetLongPicData(int allOrder);
  // A long picture is two catalogue pictures with consecutive all-orders, the first half having the higher one.
  // Halves are found by all-order, so a picture sharing its all-order with a half is answered as that half.
  static PictureData* GetOtherHalfLongPicData(int allOrder);
  static bool GetLongPicDataResult(const std::string& picNameID, bool& isFirstLongPic);
  static bool IsLongPicData(const std::string& picNameID);
  static bool TryGetLongPicData(const std::string& picNameID, PictureData*& result);
  static bool IsAnimatePic(const std::string& picNameID);
  static bool IsPictureHasNewFlag(const std::string& picNameID);
  static std::vector<PictureData*>* GetRecommendedPicture(const std::string& picNameID, int refreshCount, int count);
  // The lookup finds catalogue records only, which are never story-book pictures.
  static bool CheckPicIsStoryPic(const std::string& picNameID);
  static bool IsWallpaperPic(const std::string& picNameID);

  // The daily group also answers its neutral value while the registry has no daily agent.
  static const DailyConfig* GetDailyData(engine::DateTime date);
  static const DailyConfig* GetDailyData(const std::string& picNameID);
  static bool AddDailyData(engine::DateTime date);
  static std::optional<DailyRangeInfo> GetDailyRange();
  static std::optional<DailyRangeInfo> GetTodayDailyRange();
  static bool IsDailyPictureHasFinished(engine::DateTime date);
  static bool IsDailyPictureHasPaintedOrFinished(const std::string& picNameID);
  // The date part of now, held at the last configured day (and the flag set) once now is past it.
  static engine::DateTime GetLastConfigureInfoTime(engine::DateTime now, bool& overConfigureRange);

  static bool CheckNeedShowWatchVideoLimitTip() { return false; }

  // ---- story books (none, or false, without the registry) ----
  static const std::vector<StoryDataObj>* GetAllStory();
  static const StoryDataObj* GetStory(const std::string& storyName);
  static const std::vector<StoryItemConfig>* GetStoryItems(const std::string& storyName);
  static const StoryItemConfig* GetStoryItem_FromPic(const std::string& picNameID);
  static bool CanUnlockStoryItem(const std::string& storyName, const std::string& storyItemID);
  static const StoryPicConfig* GetStoryPic(const std::string& picNameID);

  // False (changing nothing) within 0.5 s of the last accepted click on the game clock; else true and remembered.
  static bool CheckAndSetClickGolalCD();
  static constexpr double globalClickCD = 0.5;
  static inline double lastGlobalClickTime = 0;
};
