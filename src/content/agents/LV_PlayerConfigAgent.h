#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "content/configuration/ConfigSections.h"
#include "content/agents/LV_ConfigAgent.h"
#include "content/configuration/PushRecordData.h"
#include "framework/hubs/GameResponseArgs.h"
#include "framework/hubs/UIEventActionArgs.h"
#include "storage/LV_PlayerSaveConfig.h"

// The player save for the whole run: loads it (the file, else the plain backup in the preference store, else a
// new save), makes the once-per-install grants, keeps the own-picture and push records, reacts to painting and
// activity events, and answers every query and change of the save (LV_PlayerConfigAgent_Operations.cpp).
// Main thread only.
class LV_PlayerConfigAgent : public LV_ConfigAgent {
 public:
  static constexpr const char* kPlayerSaveDataBackupKey = "__PlayerSaveData";
  static constexpr const char* kOwnerPicKey = "__OwnerPic";
  static constexpr const char* kSaveFileName = "user";

  LV_PlayerConfigAgent();
  ~LV_PlayerConfigAgent() override;

  // Subscribes the event reactions, once. (The analytics read the save through their own sources, which the
  // services register.)
  void Init();
  void Load() override;
  // Stores the save (and refreshes its plain backup), the own-picture record and the push record. asyncWrite
  // hands the save bytes to the file writer's background queue. True when every write made here succeeded (a
  // queued save counts as made; its request tells its own outcome); each failure is logged.
  [[nodiscard]] bool WriteToFile(bool asyncWrite);

  LV_PlayerSaveConfig* GetSaveData() const { return m_SaveData.get(); }
  MyOwnPicRecord* GetOwnPicRecord() const { return m_OwnPicRecord.get(); }
  PushRecordData* GetPushRecordData() const { return m_PushRecordData.get(); }
  // Records this start as a login and plans the reminder (no text: schedule nothing). Once per start.
  PushResultInfo GetPushDate(engine::DateTime now) {
    return m_PushRecordData ? m_PushRecordData->GetPushTime(now) : PushResultInfo{};
  }

  bool isNewUser = true;

  // The bonus tip window belongs to the paint-screen windows: when one is set, a bonus reward opens it with the
  // picture id and the action its watch button runs. Without one the reward waits (nothing is stored).
  static inline std::function<void(const std::string& picName, std::function<void()> onWatch)> openBonusTip;

  // The painting model's total progress (0..1) of a runtime record; set by the paint engine, which owns the
  // record's type. Without it an unfinished painting records progress 0.
  static inline std::function<float(const IPaintRuntimeData*)> paintProgressOf;

  // ---- my pictures ----
  // Sets aside the painting records of pictures the catalogue no longer lists (a remade picture ships under a new
  // id and the old one leaves): they stay in the save, untouched, but no list or query below shows them, so no
  // screen offers to reopen them. Story pictures are left alone (the story books own their ids). One log line an
  // id. Runs once the catalogue is loaded; returns the ids set aside.
  std::vector<std::string> SetAsideRecordsOfUnknownPictures(const std::function<bool(const std::string&)>& isKnown);
  bool IsSetAside(const std::string& id) const { return m_SetAside.count(id) > 0; }
  // The save's own list (newest first): a later save of a painting reorders what the caller holds.
  std::vector<std::shared_ptr<MyPictureInfo>>* GetAllMyPicLive() const;
  // A snapshot of the records (they are the stored ones), story pictures left out unless asked for.
  std::vector<std::shared_ptr<MyPictureInfo>> GetAllMyPic(bool includeStoryPic) const;
  std::vector<std::shared_ptr<MyPictureInfo>> GetAllMyFinishedPic() const;
  std::vector<std::shared_ptr<MyPictureInfo>> GetAllMyUnFinishedPic() const;
  MyPictureInfo* GetMyPic(const std::string& id) const;
  bool IsPictureHasPainted(const std::string& id) const;
  bool IsPictureHasFinished(const std::string& id) const;
  bool IsPictureHasRemoveWatermark(const std::string& id) const;
  void DeletePicSaveData(const std::string& id);
  bool RemovePicWatermark(const std::string& id);
  void RecordPictureEnterCount(const std::string& picName);
  int GetPictureEnterCount(const std::string& picName) const;
  std::vector<PictureClass> GetPicClassRankList(int picNum, int rankNum) const;
  void CalPicRoomNumber_Average_StandardDeviation(int picNum, int& average, int& standard) const;

  // ---- counters and settings ----
  int HintCount() const;
  void HintCount(int value) { SetHintCount(value, false); }
  void SetHintCount(int count, bool triggerCallback);
  int BucketCount() const;
  void BucketCount(int value);
  int AdToken() const;
  void AdToken(int value);
  bool GDRP() const;
  void GDRP(bool value);
  int WatchVideoCount() const;
  void WatchVideoCount(int value);
  bool IsEditChat() const;
  void IsEditChat(bool value);
  SaveText FirstOpenTick() const;
  void FirstOpenTick(const SaveText& value);
  SaveText FirstWatchVideoTick() const;
  void FirstWatchVideoTick(const SaveText& value);
  SaveText OpenFreeCoinTick() const;
  void OpenFreeCoinTick(const SaveText& value);
  int OpenFreeCoinSecons() const;
  void OpenFreeCoinSecons(int value);
  std::shared_ptr<Remote_FaceBookActivityInfo> FacebookActivityInfo() const;
  void FacebookActivityInfo(std::shared_ptr<Remote_FaceBookActivityInfo> value);
  bool OpenCrossPromotion() const;
  void OpenCrossPromotion(bool value);
  SaveText OpenCrossPromotionURL() const;
  void OpenCrossPromotionURL(const SaveText& value);
  bool Open_cross_condition_finishCount() const;
  void Open_cross_condition_finishCount(bool value);
  int Cross_condition_finishCount() const;
  void Cross_condition_finishCount(int value);
  bool Open_cross_condition_days() const;
  void Open_cross_condition_days(bool value);
  int Cross_condition_days() const;
  void Cross_condition_days(int value);
  int Check_open_promotionMin() const;
  void Check_open_promotionMin(int value);
  int Check_close_promotionMin() const;
  void Check_close_promotionMin(int value);
  int Record_clickpromotion_num() const;
  void Record_clickpromotion_num(int value);
  SaveText Big_banner_promotin_icon() const;
  void Big_banner_promotin_icon(const SaveText& value);
  SaveText Small_promotion_icon() const;
  void Small_promotion_icon(const SaveText& value);
  bool Open_big_banner_promotin_icon() const;
  void Open_big_banner_promotin_icon(bool value);
  bool Open_small_promotion_icon() const;
  void Open_small_promotion_icon(bool value);
  SaveText LastLeaveTime() const;
  void LastLeaveTime(const SaveText& value);
  bool IsPlayerEventInfoNewUser() const;
  void IsPlayerEventInfoNewUser(bool value);

  // ---- likes and comments ----
  void AddLikePic(const std::string& id);
  void UnAddLikePic(const std::string& id);
  bool IsPicMyLike(const std::string& id) const;
  std::vector<std::string>& GetAllMyLikePic() const;
  void AddLikeTalkTex(int talkID);
  void UnAddLikeTalkTex(int talkID);
  bool IsTalkTexMyLike(int talkID) const;
  std::vector<int32_t>& GetAllMyLikeTalkTex() const;
  void AddSharePicTalkTex(const std::string& picNameID, std::shared_ptr<MyTalkTextInfo> info);
  void UnAddSharePicTalkText(const std::string& picNameID);
  bool IsContainSharePicTalkText(const std::string& picNameID) const;
  MyTalkTextInfo* GetSharePicTalkTex(const std::string& picNameID) const;
  std::vector<std::shared_ptr<MyTalkTextInfo>>& GetAllSharePicTalkTexts() const;

  // ---- video unlocks and gallery rooms ----
  void AddWatchUnlockVideoPic(const std::string& id);
  bool IsPicHasWatchedUnlockVideo(const std::string& id) const;
  void AddOrChangeRoomPicInfo(const std::string& roomName, const std::string& posID, const std::string& picName);
  void RemoveRoomPicInfo(const std::string& roomName, const std::string& posID);
  std::string GetPicNameByRoomAndPosID(const std::string& roomName, const std::string& posID) const;
  bool IsWathedVideoToUnLockGalleryPos(const std::string& roomName, const std::string& posID);
  void UnLockGalleryPos(const std::string& roomName, const std::string& posID);
  bool IsWatchVideotoToUnLockGalleryWall(const std::string& roomName, const std::string& posID);
  void UnLockGalleryWall(const std::string& roomName, const std::string& posID);
  bool IsInGalleryRoom(const std::string& picName) const;
  RoomPositions* GetAllPicInfoInRoom(const std::string& roomName);
  bool IsFixedGallery2LongItemRecord() const;
  void FixedGallery2LongItemRecord();
  void ClearFixedGallery2LongItemRecord();
  bool IsFinishGalleryTutorial() const;
  void FinishGalleryRoomTutorial();
  void ClearFinishGalleryRoomTutorial();
  void ClearLockAreaData();
  void ClearLockPicData();
  void ClearGalleryPicData();

  // ---- collected events ----
  bool IsBonusEventIdHasCollected(const std::string& eventId) const;
  std::optional<std::vector<std::string>> GetAllBonusCollectedEventPicIDs() const;
  bool HasCollectedEvent() const;
  bool IsEventIdHasCollected(const std::string& eventId) const;
  std::optional<std::vector<std::string>> GetAllCollectedEventIds() const;
  std::optional<std::vector<std::string>> GetAllCollectedEventPicIDs() const;

  // ---- Christmas and story collectibles ----
  std::vector<std::string>& GetAllChristmasCollections() const;
  bool IsChristmasCollectionsHasGet(const std::string& collectionName) const;
  std::vector<std::string>* GetChristmasCollections(const std::string& christmasConfigID) const;
  bool IsChristmasEventHasGet(const std::string& christmasConfigID) const;
  bool IsStoryCollectionsHasGet(const std::string& collectionName) const;
  std::vector<std::string> GetAllStoryCollections() const;

  // ---- analytics state ----
  void AddAttribute(PlayerAttribute type);
  void UpdateAttribute(PlayerAttribute type, int num);
  int GetAttribute(PlayerAttribute type) const;
  bool CheckUniqueEvent(const std::string& name, std::string& value) const;
  void SetUniqueEvent(const std::string& name, const std::string& value);
  bool GetUniqueEventValue(const std::string& name, std::string& value) const;

  // The watch-button action of a bonus reward: stores one claim (a second press stores nothing).
  void CollectBonusEvent(const BonusData& bonus);

 private:
  void OnPaintInitFinish(std::shared_ptr<PaintInitFinishArgs>);
  void OnPaintRoom(std::shared_ptr<PaintRoomArgs> args);
  void OnPaintCollectionNewItem(std::shared_ptr<PaintCollectionNewItemArgs> args);
  void OnExitPaint(std::shared_ptr<ExitPaintArgs>);
  void OnFinishAllPaint(std::shared_ptr<FinishAllPaintArgs>);
  void OnSavePaintedData(std::shared_ptr<SavePaintedDataArgs> args);
  void OnActivityRewardGetBtnClick(std::shared_ptr<ActivityRewardGetBtnClickArgs> args);
  void OnUnLockActivityPicture(std::shared_ptr<UnLockActivityPictureArgs> args);
  void OnActivityBonusGetBtnClick(std::string bonusId);

  std::optional<LV_PlayerSaveConfig> ReadSaveFile();
  void LoadOwnPicRecord();
  void MakeGrants(bool newSave);

  std::unique_ptr<LV_PlayerSaveConfig> m_SaveData;
  std::unique_ptr<MyOwnPicRecord> m_OwnPicRecord;
  std::unordered_set<std::string> m_SetAside;
  std::unique_ptr<PushRecordData> m_PushRecordData;
  std::vector<std::function<void()>> m_Unsubscribe;
  bool m_Inited = false;
};
