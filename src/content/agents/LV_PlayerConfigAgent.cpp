/*
 * Holds the player's save in memory between one load at start-up and explicit writes. Load settles
 * on a single source for the save, then prepares the own-picture record and the grants, which both
 * read that save and so must come after it. Init hooks the handlers to the event hubs, where they
 * change the loaded save or a global value; those that need the save return at once while it is
 * null. No handler writes the save file: their changes reach it when WriteToFile runs.
 */
#include "content/agents/LV_PlayerConfigAgent.h"

#include "framework/GameUtil.h"
#include "framework/GlobalData.h"
#include "framework/HostServices.h"
#include "framework/StaticConfig.h"
#include "content/catalogue/DataHelper.h"
#include "content/catalogue/DataManager.h"
#include "content/configuration/EventConfig.h"
#include "content/configuration/TotalConfigData.h"
#include "engine/core/log.h"
#include "engine/io/files.h"
#include "framework/hubs/GameResponse.h"
#include "framework/hubs/LorviResponse.h"
#include "framework/StringFormat.h"
#include "framework/hubs/UIEventAction.h"
#include "storage/FileUtil.h"
#include "framework/GamePrefs.h"
#include "storage/LV_FileWriter.h"
#include "storage/PathDefine.h"
#include "storage/SerializeUtil.h"
#include "storage/StorageName.h"

namespace {

std::string AppVersion() { return HostServices::Get().appVersion(); }

std::string NowText() { return std::to_string(GameUtil::GetCurrentTimestamp()); }

std::string ToText(const engine::Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

// The file's bytes, untoggled; none when the file is missing or unreadable.
std::optional<engine::Bytes> ReadToggled(const std::string& path) {
  if (path.empty() || !engine::files::Exists(path)) return std::nullopt;
  auto bytes = engine::files::ReadAllBytes(path);
  if (!bytes) return std::nullopt;
  // Decoding works in place, so callers receive plain JSON bytes, which can be parsed or copied
  // into the preference backup as they are.
  SerializeUtil::DecodeBytes(*bytes);
  return bytes;
}

// The record as toggled JSON bytes; none when it cannot be written.
template <class T>
std::optional<engine::Bytes> ToToggled(const T& record) {
  auto bytes = SerializeUtil::ToBytes(record);
  if (bytes) SerializeUtil::EncodeBytes(*bytes);
  return bytes;
}

}  // namespace

LV_PlayerConfigAgent::LV_PlayerConfigAgent() = default;

LV_PlayerConfigAgent::~LV_PlayerConfigAgent() {
  // The hubs outlive the agent (a test or a scene can drop the data manager), so the handlers go with it.
  for (auto& unsubscribe : m_Unsubscribe) unsubscribe();
}

// Adds the handler and returns the closure that takes it off again. The closure refers to the
// hub's event itself, not to a copy, so the event must still exist when the closure runs.
template <class Event, class Handler>
static std::function<void()> Subscribe(Event& event, Handler&& handler) {
  const auto token = event.Add(std::forward<Handler>(handler));
  return [&event, token] { event.Remove(token); };
}

void LV_PlayerConfigAgent::Init() {
  // A second pass would add every handler again, and one raised event would then be handled twice.
  // The handlers hold a bare pointer to this agent, which is why each removal closure is kept for
  // the destructor.
  if (m_Inited) return;
  m_Inited = true;
  using P = GameResponse::Paint;
  m_Unsubscribe.push_back(Subscribe(P::onPaintInitFinish, [this](auto a) { OnPaintInitFinish(a); }));
  m_Unsubscribe.push_back(Subscribe(P::onPaintRoom, [this](auto a) { OnPaintRoom(a); }));
  m_Unsubscribe.push_back(Subscribe(P::onPaintCollectionNewItem, [this](auto a) { OnPaintCollectionNewItem(a); }));
  m_Unsubscribe.push_back(Subscribe(P::onExitPaint, [this](auto a) { OnExitPaint(a); }));
  m_Unsubscribe.push_back(Subscribe(P::onFinishAllPaint, [this](auto a) { OnFinishAllPaint(a); }));
  m_Unsubscribe.push_back(Subscribe(P::onSavePaintedData, [this](auto a) { OnSavePaintedData(a); }));
  m_Unsubscribe.push_back(
      Subscribe(UIEventAction::onActivityRewardGetBtnClick, [this](auto a) { OnActivityRewardGetBtnClick(a); }));
  m_Unsubscribe.push_back(
      Subscribe(UIEventAction::onUnLockActivityPicture, [this](auto a) { OnUnLockActivityPicture(a); }));
  m_Unsubscribe.push_back(Subscribe(LorviResponse::onActivityBonusGetBtnClick,
                                    [this](std::string id) { OnActivityBonusGetBtnClick(std::move(id)); }));
}

// ---- load -----------------------------------------------------------------------------------------------------

std::optional<LV_PlayerSaveConfig> LV_PlayerConfigAgent::ReadSaveFile() {
  const std::string path = PathDefine::GetPlayerSavePath(kSaveFileName);
  if (path.empty() || !engine::files::Exists(path)) return std::nullopt;
  // Decided by the file's presence, before its content is read: a player whose file turns out to
  // be damaged still does not count as new.
  isNewUser = false;
  auto bytes = ReadToggled(path);
  if (!bytes) {
    LOG_ERROR(FormatComposite("存档数据解析失败, json = {0}", {std::string()}));
    return std::nullopt;
  }
  auto save = SerializeUtil::ToObject<LV_PlayerSaveConfig>(*bytes);
  // The failed parse returns before the backup is touched, so Load can still fall back on the last
  // good copy.
  if (!save) {
    LOG_ERROR(FormatComposite("存档数据解析失败, json = {0}", {StorageName::Printable(ToText(*bytes))}));
    return std::nullopt;
  }
  // Only a save that holds pictures replaces the backup, so an emptied file never wipes a good copy.
  if (save->IsValid()) GamePrefs::SetString(kPlayerSaveDataBackupKey, ToText(*bytes));
  return save;
}

void LV_PlayerConfigAgent::Load() {
  auto fromFile = ReadSaveFile();

  // The push record has its own file and is read independently of the save. A missing or
  // unparsable one leaves the pointer null, and a default record is made further down.
  if (auto pushBytes = ReadToggled(PathDefine::GetPlayerOtherSavePath())) {
    if (auto push = SerializeUtil::ToObject<PushRecordData>(*pushBytes))
      m_PushRecordData = std::make_unique<PushRecordData>(std::move(*push));
  }

  bool newSave = false;
  if (fromFile) {
    m_SaveData = std::make_unique<LV_PlayerSaveConfig>(std::move(*fromFile));
    m_SaveData->appVersion = AppVersion();
    m_SaveData->Preprocess();
    m_SaveData->SortPictures();
    LOG_INFO("正常加载存档");
  } else {
    const std::string backup = GamePrefs::GetString(kPlayerSaveDataBackupKey, "");
    std::optional<LV_PlayerSaveConfig> restored;
    if (!backup.empty()) {
      // The backup is kept as plain JSON, so it is parsed straight from the string's bytes without
      // the decoding step the file needs.
      restored = SerializeUtil::ToObject<LV_PlayerSaveConfig>(
          std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(backup.data()), backup.size()));
      if (!restored) LOG_ERROR("LV_PlayerConfigAgent: the save backup does not parse; starting a new save");
    }
    if (restored) {
      m_SaveData = std::make_unique<LV_PlayerSaveConfig>(std::move(*restored));
      m_SaveData->appVersion = AppVersion();
      m_SaveData->Preprocess();
      m_SaveData->SortPictures();
      LOG_INFO("通过备份加载存档");
    } else {
      // Reached only when the file gave no save and the backup was empty or did not parse. This
      // flag is what lets MakeGrants assign the starting counters.
      newSave = true;
      m_SaveData = std::make_unique<LV_PlayerSaveConfig>();
      m_SaveData->appVersion = AppVersion();
      m_SaveData->dataVersion = 0;
      m_SaveData->extraInfo.firstOpenGameTick = NowText();
      m_SaveData->isPlayerEventInfoNewUser = true;
      m_SaveData->Preprocess();
      LOG_INFO("没有存档，新数据");
    }
  }

  // Needs m_SaveData in place, because a lost own-picture record is rebuilt from the save's
  // pictures.
  LoadOwnPicRecord();

  if (!m_PushRecordData) {
    m_PushRecordData = std::make_unique<PushRecordData>();
    m_PushRecordData->Check();
  }

  MakeGrants(newSave);
  m_IsDone = true;
}

void LV_PlayerConfigAgent::LoadOwnPicRecord() {
  const std::string text = GamePrefs::GetString(kOwnerPicKey, "");
  if (!text.empty()) {
    try {
      // Bad text makes FromJson throw before the assignment happens, so the pointer stays null and
      // the rebuild below takes over.
      m_OwnPicRecord = std::make_unique<MyOwnPicRecord>(engine::FromJson<MyOwnPicRecord>(text));
    } catch (const std::exception&) {
      LOG_ERROR(
          FormatComposite("PlayerDataProxy: CheckOwnPicRecord(): error! json = {0}", {StorageName::Printable(text)}));
    }
  }
  // The rebuilt list holds one entry for each picture now in the save; with a new save it starts
  // from whatever that save's picture list holds.
  if (!m_OwnPicRecord) {
    m_OwnPicRecord = std::make_unique<MyOwnPicRecord>();
    for (const auto& p : m_SaveData->myPictures) m_OwnPicRecord->myOwnPics.push_back(MyOwnPicInfo{p->picNameID});
  }
}

void LV_PlayerConfigAgent::MakeGrants(bool newSave) {
  // The flags live in the preference store and the counters in the save; either can be lost alone. A grant
  // assigns its counter only on a new save: a save read back (from the file or the backup) keeps what it holds,
  // so losing the preferences never resets a balance the player earned or spent.
  PlayerExtraInfo& extra = m_SaveData->extraInfo;
  // The flag is set even when no counter was assigned. A restored save with lost preferences
  // therefore passes here once, keeps its balance, and is not considered again while the flag
  // lasts.
  if (!GlobalData::hasAlreadyGetHintAward_NewUser()) {
    if (newSave) extra.hintCount = 3;
    GlobalData::setHasAlreadyGetHintAward_NewUser(true);
  }
  if (!GlobalData::hasInitBucket_NewUser()) {
    if (newSave) extra.bucketCount = 1;
    GlobalData::setHasInitBucket_NewUser(true);
  }
  if (!GlobalData::hasInitAdToken_NewUser()) {
    if (newSave) extra.adToken = StaticConfig::beginToken;
    GlobalData::setHasInitAdToken_NewUser(true);
  }
  // Unlike the grants above, this exchange also applies to restored saves. It adds to adToken, so
  // it has to follow the block that assigns adToken. Clearing coin means that a repeat after a
  // lost flag finds nothing left to exchange.
  if (!GlobalData::hasInitOldCoin_NewUser()) {
    if (extra.coin > 0) {
      // Integer division gives one token per full 80 coins: 200 coins add 2 tokens, 79 add none,
      // and in both cases coin ends at 0.
      if (extra.coin >= 80) extra.adToken += extra.coin / 80;
      extra.coin = 0;
    }
    GlobalData::setHasInitOldCoin_NewUser(true);
  }
}

// ---- write ----------------------------------------------------------------------------------------------------

bool LV_PlayerConfigAgent::WriteToFile(bool asyncWrite) {
  if (!m_SaveData) return true;
  bool written = true;
  if (auto bytes = ToToggled(*m_SaveData); bytes && !bytes->empty()) {
    const std::string path = PathDefine::GetPlayerSavePath(kSaveFileName);
    // The plain backup follows every written save, so a kill in the middle of a file write still leaves
    // the newest state in the preference store (flushed with it by the full save).
    if (m_SaveData->IsValid()) {
      // The bytes are already encoded for the file, so a copy is decoded for the backup. The copy
      // must be made before the asynchronous branch moves the original away.
      engine::Bytes plain = *bytes;
      SerializeUtil::DecodeBytes(plain);
      GamePrefs::SetString(kPlayerSaveDataBackupKey, ToText(plain));
    }
    // Without a writer instance, an asynchronous request falls back to the direct durable write,
    // whose failure shows in the result.
    LV_FileWriter* writer = asyncWrite ? LV_FileWriter::Instance() : nullptr;
    if (writer) {
      writer->WriteFileAsync(path, std::move(*bytes), {});
    } else if (!FileUtil::WriteAllBytesDurable(path, *bytes)) {
      LOG_ERROR("LV_PlayerConfigAgent: writing the player save failed: " + path);
      written = false;
    }
  }
  // This record goes to the preference store as plain JSON, so it has no part in the returned
  // result.
  if (m_OwnPicRecord) {
    auto text = engine::ToJson(*m_OwnPicRecord);
    if (text && !text->empty()) GamePrefs::SetString(kOwnerPicKey, *text);
  }
  if (m_PushRecordData) {
    // Written directly even when asyncWrite is set; only the save itself can go through the queue.
    if (auto bytes = ToToggled(*m_PushRecordData); bytes && !bytes->empty()) {
      const std::string path = PathDefine::GetPlayerOtherSavePath();
      if (!FileUtil::WriteAllBytesDurable(path, *bytes)) {
        LOG_ERROR("LV_PlayerConfigAgent: writing the push record failed: " + path);
        written = false;
      }
    }
  }
  return written;
}

// ---- event reactions ------------------------------------------------------------------------------------------

void LV_PlayerConfigAgent::OnPaintInitFinish(std::shared_ptr<PaintInitFinishArgs>) {
  // Entering, leaving and finishing a painting each clear the id, and OnPaintRoom sets it again.
  // An id that is still set therefore means that a room was painted and neither an exit nor a
  // finish followed.
  GlobalData::setLastPaintingPicNameID_OnQuit(std::nullopt);
}

void LV_PlayerConfigAgent::OnExitPaint(std::shared_ptr<ExitPaintArgs>) {
  GlobalData::setLastPaintingPicNameID_OnQuit(std::nullopt);
}

void LV_PlayerConfigAgent::OnFinishAllPaint(std::shared_ptr<FinishAllPaintArgs>) {
  GlobalData::setLastPaintingPicNameID_OnQuit(std::nullopt);
}

void LV_PlayerConfigAgent::OnPaintRoom(std::shared_ptr<PaintRoomArgs> args) {
  // Only a successful paint counts. The comparison further down skips the store when the id is
  // already recorded, so painting many rooms of one picture sets it once.
  if (!args || args->result != PaintResultType::Success || args->picNameID.empty()) return;
  // The painted picture's id comes with the event (the paint manager raises it for its current picture).
  if (GlobalData::lastPaintingPicNameID_OnQuit() != args->picNameID)
    GlobalData::setLastPaintingPicNameID_OnQuit(args->picNameID);
}

void LV_PlayerConfigAgent::OnPaintCollectionNewItem(std::shared_ptr<PaintCollectionNewItemArgs> args) {
  if (!args || !m_SaveData) return;
  // Story items are filed under the story and the picture, Christmas items under their
  // configuration id. Other picture types collect nothing here.
  if (args->picType == PicDataType::Storybook) {
    m_SaveData->storySaveData.AddCollections(args->storyName, args->storyID, args->picNameID,
                                             {args->collectedItemName});
  } else if (args->picType == PicDataType::Christmas) {
    m_SaveData->christmasData.AddCollections(args->christmasConfigID, {args->collectedItemName});
  }
}

void LV_PlayerConfigAgent::OnSavePaintedData(std::shared_ptr<SavePaintedDataArgs> args) {
  if (!args || !m_SaveData) return;
  const auto progress = [&]() -> float {
    // A finished painting counts as 1 without asking the paint engine, so the runtime record
    // matters only for unfinished ones.
    if (args->isFinishPaint) return 1.f;
    return args->runtimeData && paintProgressOf ? paintProgressOf(args->runtimeData.get()) : 0.f;
  };
  // A known picture is updated in place, keeping its class name and event type; only state,
  // progress and time change.
  if (MyPictureInfo* info = m_SaveData->GetPic(args->picNameID)) {
    info->isFinished = args->isFinishPaint;
    info->paintProgress = progress();
    info->timestamp = NowText();
  } else {
    const IPicData* data = DataHelper::GetGenericPicData(args->picNameID);
    // A picture that the catalogue lookup does not find gets no new record, since its class and
    // type could not be filled in.
    if (!data) return;
    auto fresh = std::make_shared<MyPictureInfo>();
    fresh->picNameID = args->picNameID;
    fresh->picClassName = data->GetClassName();
    fresh->isFinished = args->isFinishPaint;
    fresh->paintProgress = progress();
    const PicDataType type = data->GetPicDataType();
    // Stored as a number: 1 for Christmas, 2 for a story picture, 0 for everything else.
    fresh->specialEventType = type == PicDataType::Christmas ? 1 : type == PicDataType::Storybook ? 2 : 0;
    fresh->timestamp = NowText();
    m_SaveData->AddPic(std::move(fresh));
    // Reached only for a picture new to the save, so repeated saves of one painting do not add
    // further entries.
    if (m_OwnPicRecord) m_OwnPicRecord->myOwnPics.push_back(MyOwnPicInfo{args->picNameID});
  }
  // Both branches changed a timestamp or added a record, so the list is put back in order each
  // time.
  m_SaveData->SortPictures();
}

void LV_PlayerConfigAgent::OnActivityRewardGetBtnClick(std::shared_ptr<ActivityRewardGetBtnClickArgs> args) {
  if (!args || !args->activityReward || !m_SaveData) return;
  const EventConfig& reward = *args->activityReward;
  // A reward is claimed once: a second press (or a second raise) changes nothing and announces nothing.
  if (IsEventIdHasCollected(reward.c_Eventid)) return;
  // The claim is recorded before the catalogue changes and the event goes out, so a listener that
  // asks about this event already finds it collected.
  m_SaveData->collectedEvents.push_back(MyEventInfo{reward.c_Eventid, reward.c_event_pic, NowText()});
  // Does not create a data manager. If none exists, the claim still stands and only the update of
  // the "All" tab is skipped. With three pictures the sort flag runs false, false, true; with
  // none, no sort takes place.
  if (DataManager* data = DataManager::InstanceNotAutoCreate(); data && data->picDataProxy()) {
    // One sort, after the last picture.
    for (size_t i = 0; i < reward.c_event_pic.size(); ++i)
      data->picDataProxy()->AddEventPicToAll(reward.c_event_pic[i], i + 1 == reward.c_event_pic.size());
  }
  RaiseEvent(GameResponse::Data::onCollectedEventPics,
             [&](CollectedEventPicsArgs& a) { a.picNameIDs = reward.c_event_pic; });
}

void LV_PlayerConfigAgent::OnUnLockActivityPicture(std::shared_ptr<UnLockActivityPictureArgs> args) {
  if (!args || !m_SaveData) return;
  // Other activity types are ignored here.
  if (args->picType == ActivityPictureType::Christmas) m_SaveData->christmasData.AddChristmasEventInfo(args->configId);
}

void LV_PlayerConfigAgent::OnActivityBonusGetBtnClick(std::string bonusId) {
  if (!m_SaveData || IsBonusEventIdHasCollected(bonusId)) return;
  const TotalConfigData* config = DataManager::CurrentConfig();
  if (!DataManager::InstanceNotAutoCreate() || !config) return;
  const auto it = config->bonusDataDict.find(bonusId);
  // An id that the current configuration does not list ends quietly; a listed bonus without
  // pictures is logged instead, and the tip window needs the first picture.
  if (it == config->bonusDataDict.end()) return;
  const BonusData bonus = it->second;
  if (bonus.picList.empty()) {
    LOG_ERROR("没有获取到奖励图片");
    return;
  }
  // The action carries its own copy of the bonus, so the later button press does not depend on the
  // configuration's entry. Nothing is stored until that press.
  if (openBonusTip) openBonusTip(bonus.picList.front(), [this, bonus] { CollectBonusEvent(bonus); });
}

void LV_PlayerConfigAgent::CollectBonusEvent(const BonusData& bonus) {
  if (!m_SaveData) return;
  // The claim is stored under the decimal text of c_id, so 12 becomes "12". The check made before
  // the tip opened used the dictionary key, so key and c_id must agree for it to recognise a
  // claimed bonus.
  const std::string id = std::to_string(bonus.c_id);
  if (IsBonusEventIdHasCollected(id)) return;
  m_SaveData->collectedBonusEvents.push_back(MyBonusEventInfo{id, bonus.picList, NowText()});
  // Raised after the claim is stored and without arguments, so listeners have to read the
  // collected pictures from the save.
  GameResponse::Data::onCollectedBonusEventPics.Raise();
}
