#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/configuration/ChristmasConfigData.h"
#include "content/configuration/EventConfig.h"
#include "content/catalogue/LikeData.h"
#include "engine/core/date_time.h"
#include "framework/hubs/StatisticsRequestArgs.h"

struct MyTalkTextInfo;

// The static facade over the runtime data (events, the Christmas activity, like counts) and the player's share
// texts. Every query answers a neutral value while its registry (DynamicDataManager for the runtime agents, the
// data registry for the player save) does not exist, or before the player save is loaded.
struct DynamicDataHelper {
  // A share text keeps at most this many characters (whole UTF-8 characters, never a part of one).
  static constexpr size_t kMaxTalkTextLength = 80;

  // ---- events ----
  // With the event list switched on (DynamicDataManager::withEventList), starts or joins the event agent's load and
  // calls back when it ends (at once, with a warning, without the runtime registry); otherwise nothing, and the
  // callback is never called.
  static void LoadEventData(const std::function<void()>& callback);
  static std::shared_ptr<EventConfigData> GetAllEventConfig();
  static const EventConfig* GetEventConfig(const std::string& eventID, bool checkValid);

  // ---- the Christmas activity ----
  static void LoadChristmasData(const std::function<void()>& /*callback*/) {}
  // (3008-01-01, 3108-01-01) without the runtime registry.
  static std::pair<engine::DateTime, engine::DateTime> GetChristmasDateRange();
  static const std::string* GetChristmasMetaDataStr(int id);
  static const std::vector<std::shared_ptr<ChristmasConfig>>* GetAllChristmasConfig();
  static const ChristmasConfig* GetChristmasConfig(const std::string& configID);
  static const ChristmasConfig* GetChristmasConfig_FromPic(const std::string& picNameID);
  static const ChristmasPicConfig* GetChristmasPic(const std::string& picNameID);
  static bool CanUnlockChristmasConfig(const std::string& configID);
  // Looks among the records the data facade finds, which are all catalogue pictures: false for every id in
  // this version.
  static bool CheckPicIsChristmasPic(const std::string& picNameID);

  // ---- likes ----
  static void LoadLikeData(const std::function<void()>& /*callback*/) {}
  static LikeData* GetPicLikeData(const std::string& picNameID);
  // The player save marks the like first, then the like agent counts it; each step needs only its own registry.
  static void AddLike(const std::string& picNameID, StatisticsKinds::LikeType likeType);
  static void UnAddLike(const std::string& picNameID);
  static void AddTalkTexLike(int talkID);
  static void UnAddLikeTalkTex(int talkID);

  // ---- share texts ----
  static bool IsContainSharePicTalkText(const std::string& picNameID);
  static MyTalkTextInfo* GetSharePicTalkTex(const std::string& picNameID);
  // Null without the registry.
  static std::vector<std::shared_ptr<MyTalkTextInfo>>* GetAllSharePicTalkTexs();
  static void UpdateMyLikeToPicTalkTex(const std::string& picNameID, bool isLike);
  static void UpdateTotalLikeToPicTalkTex(const std::string& picNameID, int totalLike);
  // The picture's share text becomes text (a new record when it has none), then goes on as the record form.
  static void AddSharePicTalkTex(const std::string& picNameID, const std::string& text);
  // Cuts the text to its first 80 characters, stores the record in the player save when there is one, and sends
  // the share analytics with the (cut) text in any case. Nothing for a null record.
  static void AddSharePicTalkTex(const std::string& picNameID, std::shared_ptr<MyTalkTextInfo> info);
  static void UnAddSharePicTalkText(const std::string& picNameID);

  // The two picture names of the share-text screens; both start empty (and again after a world reset).
  static void UpdateEditingTalkText(const std::string& picName);
  static const std::string& GetEditingTalkText() { return editingTalkTextPicName; }
  static void UpdateNewTopTalkText(const std::string& picName);
  static const std::string& GetTopTalkTextPicName() { return topTalkTextPicName; }
  static bool IsContainTopTalkTextPicName();
  static MyTalkTextInfo* GetTopTalkTextInfo();

  // The first maxCharacters characters of a UTF-8 text; a text that is not longer stays as it is.
  static std::string CutToCharacters(const std::string& text, size_t maxCharacters);

  static inline std::string editingTalkTextPicName;
  static inline std::string topTalkTextPicName;
};
