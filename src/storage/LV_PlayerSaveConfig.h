#pragma once

// The player save: everything the player has done and owns outside the progress of single paintings. Plain
// records stored as one JSON document; each lists its stored members in stored order. Texts that start unset
// are optional so that they are written as null, as the stored files have them. A null record or list in a
// stored file reads as the constructed default (the JSON layer resets it), so a damaged save never leaves a
// hole that a later call trips over.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "storage/Remote_FaceBookActivityInfo.h"
#include "engine/io/codec/json.h"

using SaveText = std::optional<std::string>;

// The text of an optional save text; the empty text for none.
inline const std::string& SaveTextOf(const SaveText& t) {
  static const std::string kEmpty;
  return t ? *t : kEmpty;
}

struct PlayerExtraInfo {
  int32_t hintCount = 0;
  int32_t bucketCount = 0;
  int32_t coin = 0;
  int32_t adToken = 0;
  SaveText firstOpenGameTick;
  bool agreeGDPR = false;
  SaveText OpenFreeCoinTick;
  int32_t OpenFreeCoinSeconds = 0;
  bool isEditChat = false;
  SaveText firstWatchVideoTick;
  int32_t watchVideoCount = 0;
  bool needOpenCrossPromotion = false;
  SaveText crossPromotionURL;
  bool open_cross_condition_finishCount = false;
  int32_t cross_condition_finishCount = 0;
  bool open_cross_condition_days = false;
  int32_t cross_condition_days = 0;
  int32_t check_open_promotionMin = 0;
  int32_t check_close_promotionMin = 0;
  int32_t record_clickpromotion_num = 0;
  bool open_big_banner_promotin_icon = false;
  SaveText big_banner_promotin_icon;
  bool open_small_promotion_icon = false;
  SaveText small_promotion_icon;
  std::shared_ptr<Remote_FaceBookActivityInfo> m_facebookActivityInfo;

  BRIMVALE_JSON(PlayerExtraInfo, hintCount, bucketCount, coin, adToken, firstOpenGameTick, agreeGDPR, OpenFreeCoinTick,
                OpenFreeCoinSeconds, isEditChat, firstWatchVideoTick, watchVideoCount, needOpenCrossPromotion,
                crossPromotionURL, open_cross_condition_finishCount, cross_condition_finishCount,
                open_cross_condition_days, cross_condition_days, check_open_promotionMin, check_close_promotionMin,
                record_clickpromotion_num, open_big_banner_promotin_icon, big_banner_promotin_icon,
                open_small_promotion_icon, small_promotion_icon, m_facebookActivityInfo)
};

// Attribute counter names; the stored key is the value's name.
enum class PlayerAttribute {
  finishedVideoNum = 0,
  finishedCpNum = 1,
  finishedPicNum = 2,
  unlockPicNum = 3,
  fillBlockNum = 4,
  propUsedNum = 5,
  hangPicNum = 6,
  removeWaterMarkNum = 7,
  savePicNum = 8,
  sharePicNum = 9,
  gameTime = 10,
};
const char* ToString(PlayerAttribute a);
std::optional<PlayerAttribute> PlayerAttributeFromName(std::string_view name);

struct PlayerEventInfo {
  engine::OrderedMap<std::string, std::string> uniqueEvent;
  engine::OrderedMap<std::string, int32_t> attribute;
  SaveText appId, version, country, platform, accountId, mobile_brand_name, mobile_model_name, mobile_marketing_name,
      mobile_os_hardware_model;

  int GetAttribute(PlayerAttribute type);
  void UpdateAttribute(PlayerAttribute type, int num);
  // Old value plus one; every type but gameTime is logged.
  void AddAttribute(PlayerAttribute type);
  // Stores data only when the name is absent.
  void SetUniqueEvent(const std::string& name, const std::string& data);
  bool CheckUniqueEvent(const std::string& name, std::string& value) const;
  bool GetUniqueEventValue(const std::string& name, std::string& value) const;

  BRIMVALE_JSON(PlayerEventInfo, uniqueEvent, attribute, appId, version, country, platform, accountId,
                mobile_brand_name, mobile_model_name, mobile_marketing_name, mobile_os_hardware_model)

 private:
  std::string gameTime_attributeKey = "gameTime";
  std::string attributeKey;
};

struct MyPictureInfo {
  SaveText picNameID;
  SaveText picClassName;
  float paintProgress = 0;
  bool isFinished = false;
  int32_t specialEventType = 0;  // 0 ordinary, 1 Christmas, 2 story book
  bool isRemoveWatermark = false;
  SaveText timestamp;  // Unix seconds as decimal text
  int32_t usedtime = 0;

  BRIMVALE_JSON(MyPictureInfo, picNameID, picClassName, paintProgress, isFinished, specialEventType, isRemoveWatermark,
                timestamp, usedtime)
};

struct MyTalkTextInfo {
  SaveText picName;
  int32_t sortID = 0;
  SaveText talktext;
  bool isLike = false;
  int32_t totalLike = 0;

  BRIMVALE_JSON(MyTalkTextInfo, picName, sortID, talktext, isLike, totalLike)
};

struct MyBonusEventInfo {
  SaveText eventId;
  std::vector<std::string> picNameIDs;
  SaveText timestamp;

  BRIMVALE_JSON(MyBonusEventInfo, eventId, picNameIDs, timestamp)
};

struct MyEventInfo {
  SaveText eventId;
  std::vector<std::string> picNameIDs;
  SaveText timestamp;

  BRIMVALE_JSON(MyEventInfo, eventId, picNameIDs, timestamp)
};

struct PictureEnterInfo {
  SaveText picName;
  int32_t count = 0;

  BRIMVALE_JSON(PictureEnterInfo, picName, count)
};

struct MyChristmasEventInfo {
  SaveText configID;
  std::vector<std::string> collections;

  BRIMVALE_JSON(MyChristmasEventInfo, configID, collections)
};

struct MyChristmasData {
  std::vector<MyChristmasEventInfo> christmasEvents;

  // Rebuilds the union of collected items, each once.
  void Preprocess();
  // Null for an empty id or one that has a record; else the new record.
  MyChristmasEventInfo* AddChristmasEventInfo(const std::string& configID);
  void AddCollections(const std::string& configID, const std::vector<std::string>& items);
  MyChristmasEventInfo* Find(const std::string& configID);
  std::vector<std::string>& GetAllCollections() { return _AllCollections; }

  BRIMVALE_JSON(MyChristmasData, christmasEvents)

 private:
  std::vector<std::string> _AllCollections;
};

struct MyStoryItemInfo {
  SaveText storyID;
  SaveText picNameID;
  std::vector<std::string> collections;

  BRIMVALE_JSON(MyStoryItemInfo, storyID, picNameID, collections)
};

struct MyStoryInfo {
  SaveText storyName;
  std::vector<MyStoryItemInfo> storyItems;

  BRIMVALE_JSON(MyStoryInfo, storyName, storyItems)
};

struct MyStorySaveData {
  std::vector<MyStoryInfo> myStorys;

  void AddCollections(const std::string& storyName, const std::string& storyID, const std::string& picNameID,
                      const std::vector<std::string>& items);

  BRIMVALE_JSON(MyStorySaveData, myStorys)
};

struct RoomPicInfo {
  SaveText posID;
  SaveText picNameID;

  BRIMVALE_JSON(RoomPicInfo, posID, picNameID)
};

struct RoomPicVideoInfo {
  SaveText posID;
  bool watchedVideo = false;

  BRIMVALE_JSON(RoomPicVideoInfo, posID, watchedVideo)
};

struct RoomWallVideoInfo {
  SaveText wallID;
  bool watchedVideo = false;

  BRIMVALE_JSON(RoomWallVideoInfo, wallID, watchedVideo)
};

struct RoomDetailInfo {
  engine::OrderedMap<std::string, RoomPicVideoInfo> unLockPicPosDict;
  engine::OrderedMap<std::string, RoomWallVideoInfo> unLockWallPosDict;

  // Adds a watched entry when the position is absent; an existing entry stays.
  void UnLockPicPos(const std::string& posID);
  void UnLockWallPos(const std::string& wallID);
  bool IsWatchedVideoPicPos(const std::string& posID) const;
  bool IsWatchedVideoWallPos(const std::string& wallID) const;

  BRIMVALE_JSON(RoomDetailInfo, unLockPicPosDict, unLockWallPosDict)
};

using RoomPositions = engine::OrderedMap<std::string, RoomPicInfo>;

// The root of the save. Picture and comment records are shared so that the lookups and the callers point at the
// stored records themselves.
struct LV_PlayerSaveConfig {
  std::string appVersion;
  int32_t dataVersion = 0;
  SaveText lastLeaveGame;
  bool isPlayerEventInfoNewUser = false;
  PlayerExtraInfo extraInfo;
  PlayerEventInfo eventInfo;
  std::vector<std::shared_ptr<MyPictureInfo>> myPictures;
  std::vector<std::string> myLikePictures;
  std::vector<int32_t> myLikeTalkText;
  bool isFinishGalleryRoomTutorial = false;
  bool isFixedGallry2LongItem = false;
  std::vector<std::shared_ptr<MyTalkTextInfo>> myTalkTextInfos;
  std::vector<std::string> myWatchUnlockVideoPictures;
  std::vector<MyBonusEventInfo> collectedBonusEvents;
  std::vector<MyEventInfo> collectedEvents;
  MyChristmasData christmasData;
  MyStorySaveData storySaveData;
  std::vector<PictureEnterInfo> picEnterInfoList;
  engine::OrderedMap<std::string, RoomPositions> myAllRoomPicInfos;
  engine::OrderedMap<std::string, RoomDetailInfo> myAllRoomDetailInfo;
  std::vector<std::string> myInRoomRecord;

  BRIMVALE_JSON(LV_PlayerSaveConfig, appVersion, dataVersion, lastLeaveGame, isPlayerEventInfoNewUser, extraInfo,
                eventInfo, myPictures, myLikePictures, myLikeTalkText, isFinishGalleryRoomTutorial,
                isFixedGallry2LongItem, myTalkTextInfos, myWatchUnlockVideoPictures, collectedBonusEvents,
                collectedEvents, christmasData, storySaveData, picEnterInfoList, myAllRoomPicInfos, myAllRoomDetailInfo,
                myInRoomRecord)

  // Rebuilds the lookups from the stored lists (after every load). Null entries of the record lists (a damaged
  // save) are dropped here so no caller meets them.
  void Preprocess();
  // Newest first by the 64-bit value of the time stamps; equal stamps keep their order.
  void SortPictures();
  bool IsValid() const { return !myPictures.empty(); }

  void AddPic(std::shared_ptr<MyPictureInfo> info);
  void RemovePic(const std::string& id);
  MyPictureInfo* GetPic(const std::string& id) const;

  void AddLikePic(const std::string& id);
  void UnAddLikePic(const std::string& id);
  bool IsMyLikePicContains(const std::string& id) const;
  void AddLikeTalkTex(int id);
  void UnAddLikeTalkTex(int id);
  bool IsMyLikeTalkTexContains(int id) const;

  bool IsContainSharePicTalkText(const std::string& picName) const;
  void AddSharePicTalkText(const std::string& picName, std::shared_ptr<MyTalkTextInfo> info);
  void UnAddSharePicTalkText(const std::string& picName);
  MyTalkTextInfo* GetSharePicTalkText(const std::string& picName) const;

  bool AddWatchUnlockVideoPic(const std::string& id);
  bool IsMyWatchUnlockVideoPicContains(const std::string& id) const;

  void RecordPictureEnterCount(const std::string& picName);
  int GetPictureEnterCount(const std::string& picName) const;

  void ClearMyInRoomRecordSet() { _MyInRoomRecordSet.clear(); }
  void AddOrChangeRoomPicInfo(const std::string& roomName, const std::string& posID, const std::string& picName);
  void RemoveRoomPicInfo(const std::string& roomName, const std::string& posID);
  std::string GetPicNameInRoomAndPosID(const std::string& roomName, const std::string& posID) const;
  RoomDetailInfo* GetRoomDetailInfo(const std::string& roomName, const std::string& posID);
  bool IsWathedVideoToUnLockGalleryPos(const std::string& roomName, const std::string& posID);
  void UnLockGalleryPos(const std::string& roomName, const std::string& posID);
  bool IsWatchVidetoToUnLockGalleryWall(const std::string& roomName, const std::string& posID);
  void UnLockGalleryWall(const std::string& roomName, const std::string& posID);
  bool IsInGalleryRoom(const std::string& picName) const { return _MyInRoomRecordSet.count(picName) > 0; }
  RoomPositions* GetAllPicInfoInRoom(const std::string& roomName);

  // Only for the gallery's clearing operations.
  void ClearInRoomRecord() {
    myInRoomRecord.clear();
    _MyInRoomRecordSet.clear();
  }

 private:
  bool IsHungAnywhere(const std::string& picName) const;

  std::unordered_map<std::string, std::shared_ptr<MyPictureInfo>> _MyPicDic;
  std::unordered_set<std::string> _MyLikePicSet;
  std::unordered_set<int32_t> _MyTalkTextLikeSet;
  std::unordered_set<std::string> _MyWatchUnlockVideoPicSet;
  std::unordered_map<std::string, std::shared_ptr<MyTalkTextInfo>> _MyTalkTextInfoDict;
  std::unordered_set<std::string> _MyInRoomRecordSet;
};

// The time stamp as a 64-bit number; 0 (and a log line) when it does not parse.
int64_t ParseSaveTimestamp(const SaveText& stamp);

struct MyOwnPicInfo {
  SaveText picNameID;
  BRIMVALE_JSON(MyOwnPicInfo, picNameID)
};

// Every picture started on this install, in the order started; only ever appended to.
struct MyOwnPicRecord {
  std::vector<MyOwnPicInfo> myOwnPics;
  BRIMVALE_JSON(MyOwnPicRecord, myOwnPics)
};
