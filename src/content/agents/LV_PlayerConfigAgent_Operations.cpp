// The queries and changes of the player save that the rest of the app makes through the agent.

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "content/catalogue/DataHelper.h"
#include "engine/core/log.h"
#include "storage/StorageName.h"
#include "content/catalogue/PictureData.h"
#include "framework/hubs/GameResponse.h"
#include "framework/hubs/LorviResponse.h"
#include "content/agents/LV_PlayerConfigAgent.h"

namespace {

// The specialEventType value that IsStory tests for. Story pictures share the myPictures list with
// ordinary ones, so this value decides which records the finished and unfinished lists, the class
// ranking and the room statistics leave out.
constexpr int kStoryPic = 2;

bool IsStory(const MyPictureInfo& p) { return p.specialEventType == kStoryPic; }

// The picture ids of event records, newest record first, each id once. Stamps compare as whole 64-bit values.
template <class Record>
std::optional<std::vector<std::string>> CollectedPicIDs(const std::vector<Record>& records) {
  // No records gives nullopt, while records that hold no pictures give an empty list, so a caller
  // can tell "nothing collected" from "collected, but without pictures".
  if (records.empty()) return std::nullopt;
  // Each stamp is parsed once, before the sort, and paired with a pointer to its record instead of
  // a copy. The pointers lead into the caller's vector, which must stay unchanged until the ids
  // have been gathered.
  std::vector<std::pair<int64_t, const Record*>> sorted;
  sorted.reserve(records.size());
  for (const auto& r : records) sorted.emplace_back(ParseSaveTimestamp(r.timestamp), &r);
  // The sort must be stable so that records with equal stamps keep their order in the save. Stamps
  // 5, 9, 5 come out as 9, then the first 5, then the second 5.
  std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  std::vector<std::string> ids;
  std::unordered_set<std::string> seen;
  for (const auto& [stamp, r] : sorted) {
    for (const auto& id : r->picNameIDs) {
      // insert() reports true only the first time an id is seen, so an id takes its place from the
      // newest record holding it. A newest record with a, b and an older one with b, c give a, b,
      // c.
      if (seen.insert(id).second) ids.push_back(id);
    }
  }
  return ids;
}

}  // namespace

// ---- my pictures ----------------------------------------------------------------------------------------------

std::vector<std::shared_ptr<MyPictureInfo>>* LV_PlayerConfigAgent::GetAllMyPicLive() const {
  // Hands out the save's own list, with story pictures and set-aside records still in it. Adding
  // or removing entries through the pointer changes the save directly; for a filtered copy use
  // GetAllMyPic.
  return &m_SaveData->myPictures;
}

// Rebuilds the set of ids that GetAllMyPic hides and returns those ids, each once. The records
// themselves stay in the save, so a picture that isKnown accepts on a later call shows up again
// with its record intact.
std::vector<std::string> LV_PlayerConfigAgent::SetAsideRecordsOfUnknownPictures(
    const std::function<bool(const std::string&)>& isKnown) {
  // Cleared before the early return, so a call without a save or without isKnown leaves nothing
  // hidden, and no id from an earlier call lingers.
  m_SetAside.clear();
  std::vector<std::string> ids;
  if (!m_SaveData || !isKnown) return ids;
  for (const auto& p : m_SaveData->myPictures) {
    const std::string id = SaveTextOf(p->picNameID);
    // The order of the tests matters: insert() changes the set, so it may run only once the
    // picture is found to be neither a story picture nor known. Its false answer for an id already
    // in the set keeps a duplicate record from being logged and returned twice.
    if (IsStory(*p) || isKnown(id) || !m_SetAside.insert(id).second) continue;
    ids.push_back(id);
    LOG_WARNING("LV_PlayerConfigAgent: the saved picture '" + StorageName::Printable(id) +
                "' is no longer in the catalogue; its record is kept but ignored");
  }
  return ids;
}

// Returns a new vector in save order whose pointers share the records with the save. Editing a
// record through it edits the save, but adding or removing entries in the vector does not, so a
// caller may delete pictures from the save while walking the result.
std::vector<std::shared_ptr<MyPictureInfo>> LV_PlayerConfigAgent::GetAllMyPic(bool includeStoryPic) const {
  std::vector<std::shared_ptr<MyPictureInfo>> out;
  for (const auto& p : m_SaveData->myPictures)
    if ((includeStoryPic || !IsStory(*p)) && !IsSetAside(SaveTextOf(p->picNameID))) out.push_back(p);
  return out;
}

// Together with GetAllMyUnFinishedPic this splits GetAllMyPic(false) in two: each record there
// lands in exactly one of the lists by its isFinished flag, and story pictures land in neither.
std::vector<std::shared_ptr<MyPictureInfo>> LV_PlayerConfigAgent::GetAllMyFinishedPic() const {
  std::vector<std::shared_ptr<MyPictureInfo>> out;
  for (const auto& p : GetAllMyPic(false))
    if (p->isFinished) out.push_back(p);
  return out;
}

std::vector<std::shared_ptr<MyPictureInfo>> LV_PlayerConfigAgent::GetAllMyUnFinishedPic() const {
  std::vector<std::shared_ptr<MyPictureInfo>> out;
  for (const auto& p : GetAllMyPic(false))
    if (!p->isFinished) out.push_back(p);
  return out;
}

// No story or set-aside filter is applied here, unlike in GetAllMyPic. The three queries below
// build on this lookup and treat a null result as "no record".
MyPictureInfo* LV_PlayerConfigAgent::GetMyPic(const std::string& id) const { return m_SaveData->GetPic(id); }
// The mere presence of a record counts as painted; no progress or finish flag is looked at.
bool LV_PlayerConfigAgent::IsPictureHasPainted(const std::string& id) const { return GetMyPic(id) != nullptr; }
bool LV_PlayerConfigAgent::IsPictureHasFinished(const std::string& id) const {
  const MyPictureInfo* p = GetMyPic(id);
  return p && p->isFinished;
}
bool LV_PlayerConfigAgent::IsPictureHasRemoveWatermark(const std::string& id) const {
  const MyPictureInfo* p = GetMyPic(id);
  return p && p->isRemoveWatermark;
}
// Goes straight to the save and leaves m_SetAside as it is; that set is refreshed only when
// SetAsideRecordsOfUnknownPictures runs again.
void LV_PlayerConfigAgent::DeletePicSaveData(const std::string& id) { m_SaveData->RemovePic(id); }

// True means that this call took the watermark off. An unknown picture and one whose watermark is
// already gone both give false, with no event and no count.
bool LV_PlayerConfigAgent::RemovePicWatermark(const std::string& id) {
  MyPictureInfo* p = GetMyPic(id);
  if (!p || p->isRemoveWatermark) return false;
  // Set before the event goes out, so a handler that asks IsPictureHasRemoveWatermark already gets
  // true.
  p->isRemoveWatermark = true;
  RaiseEvent(GameResponse::Data::onPicWatermarkRemoved, [&](PicWatermarkRemovedArgs& a) { a.picNameID = id; });
  // Reached only after the flag has changed, so repeated calls for one record do not raise the
  // count again.
  AddAttribute(PlayerAttribute::removeWaterMarkNum);
  return true;
}

void LV_PlayerConfigAgent::RecordPictureEnterCount(const std::string& picName) {
  m_SaveData->RecordPictureEnterCount(picName);
}
int LV_PlayerConfigAgent::GetPictureEnterCount(const std::string& picName) const {
  return m_SaveData->GetPictureEnterCount(picName);
}

// Counts the classes of the first picNum non-story pictures in save order and returns them by
// falling count. With classes A, B, B, C, A and picNum 5 the counts are A 2, B 2, C 1; rankNum 2
// then keeps A and B.
std::vector<PictureClass> LV_PlayerConfigAgent::GetPicClassRankList(int picNum, int rankNum) const {
  const auto pics = GetAllMyPic(false);
  // The clamp to zero has to come before the cast, since a negative picNum would turn into a huge
  // size_t and select every picture. The upper bound keeps the index inside the list.
  const size_t n = std::min(static_cast<size_t>(std::max(picNum, 0)), pics.size());
  std::vector<PictureClass> result;
  for (size_t i = 0; i < n; ++i) {
    const std::string& cls = SaveTextOf(pics[i]->picClassName);
    // A linear search keeps the result in order of first appearance, which the stable sort below
    // relies on to settle ties.
    auto it = std::find_if(result.begin(), result.end(), [&](const PictureClass& c) { return c.name == cls; });
    if (it != result.end()) {
      ++it->count;
    } else {
      PictureClass c;
      c.name = cls;
      c.count = 1;
      result.push_back(std::move(c));
    }
  }
  std::stable_sort(result.begin(), result.end(),
                   [](const PictureClass& a, const PictureClass& b) { return a.count > b.count; });
  // A negative rankNum means no limit, and zero gives an empty list. The size test makes sure that
  // resize() only shortens, so no blank classes are appended when there are fewer than rankNum.
  if (rankNum >= 0 && result.size() > static_cast<size_t>(rankNum)) result.resize(rankNum);
  return result;
}

// Works in whole numbers on the first picNum non-story pictures. Room counts 10, 20 and 25 sum to
// 55, so the average is 18; the squared distances 64, 4 and 49 sum to 117, the variance is 39 and
// its root, about 6.24, is stored as 6.
void LV_PlayerConfigAgent::CalPicRoomNumber_Average_StandardDeviation(int picNum, int& average, int& standard) const {
  const auto pics = GetAllMyPic(false);
  const size_t n = std::min(static_cast<size_t>(std::max(picNum, 0)), pics.size());
  std::vector<int64_t> rooms;
  for (size_t i = 0; i < n; ++i) {
    // A picture without catalogue data is skipped, not counted as zero rooms, so the divisor is
    // the number of pictures found and may be smaller than picNum.
    if (const PictureData* data = DataHelper::GetPicData(SaveTextOf(pics[i]->picNameID), true))
      rooms.push_back(data->c_room_number);
  }
  // Both outputs keep the caller's values when no picture qualifies, so the caller must set them
  // beforehand. The return also guards the divisions below against a zero count.
  if (rooms.empty()) return;
  int64_t sum = 0;
  for (const int64_t r : rooms) sum += r;
  const int64_t count = static_cast<int64_t>(rooms.size());
  const int64_t avg = sum / count;
  int64_t squares = 0;
  // Measured from the truncated average and summed in 64 bits, because squares of large room
  // counts would soon outgrow an int.
  for (const int64_t r : rooms) squares += (r - avg) * (r - avg);
  const int64_t variance = squares / count;
  average = static_cast<int>(avg);
  standard = static_cast<int>(std::floor(std::sqrt(static_cast<float>(variance))));
}

// ---- counters and settings ------------------------------------------------------------------------------------

int LV_PlayerConfigAgent::HintCount() const { return m_SaveData->extraInfo.hintCount; }

// Stores the count with a floor of zero and reports the stored value, not the requested one: with
// 5 in the save, a request for -3 stores 0 and the event carries 5 and 0. A request equal to the
// stored count returns without an event.
void LV_PlayerConfigAgent::SetHintCount(int count, bool /*triggerCallback*/) {
  PlayerExtraInfo& e = m_SaveData->extraInfo;
  if (count == e.hintCount) return;
  // Taken before the write, as the event carries both the old and the new count.
  const int old = e.hintCount;
  e.hintCount = std::max(count, 0);
  RaiseEvent(GameResponse::Data::onHintCountChanged, [&](HintCountChangedArgs& a) {
    a.hintCount_old = old;
    a.hintCount_new = e.hintCount;
  });
}

int LV_PlayerConfigAgent::BucketCount() const { return m_SaveData->extraInfo.bucketCount; }
// Unlike SetHintCount, this stores the value as given, with no floor at zero, and raises the event
// on every call, even when the value is the same. The save is written first, so a handler that
// reads BucketCount() sees the new value. AdToken below works the same way.
void LV_PlayerConfigAgent::BucketCount(int value) {
  m_SaveData->extraInfo.bucketCount = value;
  GameResponse::Data::onBucketCountChanged.Raise(value);
}
int LV_PlayerConfigAgent::AdToken() const { return m_SaveData->extraInfo.adToken; }
void LV_PlayerConfigAgent::AdToken(int value) {
  m_SaveData->extraInfo.adToken = value;
  GameResponse::Data::onAdTokenChanged.Raise(value);
}
bool LV_PlayerConfigAgent::GDRP() const { return m_SaveData->extraInfo.agreeGDPR; }
// Raised through LorviResponse, not GameResponse::Data like the counters above, so a listener has
// to subscribe there. It is raised on every call, whether or not the answer changed.
void LV_PlayerConfigAgent::GDRP(bool value) {
  m_SaveData->extraInfo.agreeGDPR = value;
  LorviResponse::OnGDRPChange.Raise(value);
}

// Defines a getter and a setter as overloads of one name. This form takes the new value by const
// reference, for text fields; LV_SAVE_VALUE takes it by value.
#define LV_SAVE_FIELD(Name, Type, field)                                \
  Type LV_PlayerConfigAgent::Name() const { return m_SaveData->field; } \
  void LV_PlayerConfigAgent::Name(const Type& value) { m_SaveData->field = value; }
#define LV_SAVE_VALUE(Name, Type, field)                                \
  Type LV_PlayerConfigAgent::Name() const { return m_SaveData->field; } \
  void LV_PlayerConfigAgent::Name(Type value) { m_SaveData->field = value; }

// This line becomes int WatchVideoCount() const and void WatchVideoCount(int), both on
// extraInfo.watchVideoCount. The setters in this list only write the save: they raise no event and
// check no range, so a setting that others must hear about needs a written-out setter like
// BucketCount. FacebookActivityInfo passes a shared pointer, so the save and its callers hold the
// same object.
LV_SAVE_VALUE(WatchVideoCount, int, extraInfo.watchVideoCount)
LV_SAVE_VALUE(IsEditChat, bool, extraInfo.isEditChat)
LV_SAVE_FIELD(FirstOpenTick, SaveText, extraInfo.firstOpenGameTick)
LV_SAVE_FIELD(FirstWatchVideoTick, SaveText, extraInfo.firstWatchVideoTick)
LV_SAVE_FIELD(OpenFreeCoinTick, SaveText, extraInfo.OpenFreeCoinTick)
LV_SAVE_VALUE(OpenFreeCoinSecons, int, extraInfo.OpenFreeCoinSeconds)
LV_SAVE_VALUE(FacebookActivityInfo, std::shared_ptr<Remote_FaceBookActivityInfo>, extraInfo.m_facebookActivityInfo)
LV_SAVE_VALUE(OpenCrossPromotion, bool, extraInfo.needOpenCrossPromotion)
LV_SAVE_FIELD(OpenCrossPromotionURL, SaveText, extraInfo.crossPromotionURL)
LV_SAVE_VALUE(Open_cross_condition_finishCount, bool, extraInfo.open_cross_condition_finishCount)
LV_SAVE_VALUE(Cross_condition_finishCount, int, extraInfo.cross_condition_finishCount)
LV_SAVE_VALUE(Open_cross_condition_days, bool, extraInfo.open_cross_condition_days)
LV_SAVE_VALUE(Cross_condition_days, int, extraInfo.cross_condition_days)
LV_SAVE_VALUE(Check_open_promotionMin, int, extraInfo.check_open_promotionMin)
LV_SAVE_VALUE(Check_close_promotionMin, int, extraInfo.check_close_promotionMin)
LV_SAVE_VALUE(Record_clickpromotion_num, int, extraInfo.record_clickpromotion_num)
LV_SAVE_FIELD(Big_banner_promotin_icon, SaveText, extraInfo.big_banner_promotin_icon)
LV_SAVE_FIELD(Small_promotion_icon, SaveText, extraInfo.small_promotion_icon)
LV_SAVE_VALUE(Open_big_banner_promotin_icon, bool, extraInfo.open_big_banner_promotin_icon)
LV_SAVE_VALUE(Open_small_promotion_icon, bool, extraInfo.open_small_promotion_icon)
LV_SAVE_FIELD(LastLeaveTime, SaveText, lastLeaveGame)
LV_SAVE_VALUE(IsPlayerEventInfoNewUser, bool, isPlayerEventInfoNewUser)

#undef LV_SAVE_FIELD
#undef LV_SAVE_VALUE

// ---- likes and comments ---------------------------------------------------------------------------------------

void LV_PlayerConfigAgent::AddLikePic(const std::string& id) { m_SaveData->AddLikePic(id); }
void LV_PlayerConfigAgent::UnAddLikePic(const std::string& id) { m_SaveData->UnAddLikePic(id); }
bool LV_PlayerConfigAgent::IsPicMyLike(const std::string& id) const { return m_SaveData->IsMyLikePicContains(id); }
// A reference to the save's own list, so a change made through it lands in the save without
// passing through AddLikePic or UnAddLikePic. GetAllMyLikeTalkTex and GetAllSharePicTalkTexts hand
// out their lists the same way.
std::vector<std::string>& LV_PlayerConfigAgent::GetAllMyLikePic() const { return m_SaveData->myLikePictures; }
void LV_PlayerConfigAgent::AddLikeTalkTex(int talkID) { m_SaveData->AddLikeTalkTex(talkID); }
void LV_PlayerConfigAgent::UnAddLikeTalkTex(int talkID) { m_SaveData->UnAddLikeTalkTex(talkID); }
bool LV_PlayerConfigAgent::IsTalkTexMyLike(int talkID) const { return m_SaveData->IsMyLikeTalkTexContains(talkID); }
std::vector<int32_t>& LV_PlayerConfigAgent::GetAllMyLikeTalkTex() const { return m_SaveData->myLikeTalkText; }
// The caller's share of the info is moved on to the save; a caller that still needs the object
// must keep its own shared pointer.
void LV_PlayerConfigAgent::AddSharePicTalkTex(const std::string& picNameID, std::shared_ptr<MyTalkTextInfo> info) {
  m_SaveData->AddSharePicTalkText(picNameID, std::move(info));
}
void LV_PlayerConfigAgent::UnAddSharePicTalkText(const std::string& picNameID) {
  m_SaveData->UnAddSharePicTalkText(picNameID);
}
bool LV_PlayerConfigAgent::IsContainSharePicTalkText(const std::string& picNameID) const {
  return m_SaveData->IsContainSharePicTalkText(picNameID);
}
MyTalkTextInfo* LV_PlayerConfigAgent::GetSharePicTalkTex(const std::string& picNameID) const {
  return m_SaveData->GetSharePicTalkText(picNameID);
}
std::vector<std::shared_ptr<MyTalkTextInfo>>& LV_PlayerConfigAgent::GetAllSharePicTalkTexts() const {
  return m_SaveData->myTalkTextInfos;
}

// ---- video unlocks and gallery rooms --------------------------------------------------------------------------

void LV_PlayerConfigAgent::AddWatchUnlockVideoPic(const std::string& id) {
  // The save's answer decides whether listeners are told: on false the call ends here and no event
  // goes out.
  if (!m_SaveData->AddWatchUnlockVideoPic(id)) return;
  RaiseEvent(GameResponse::Data::onPicUnlockByWatchVideo, [&](PicUnlockByWatchVideoArgs& a) { a.picNameID = id; });
}
bool LV_PlayerConfigAgent::IsPicHasWatchedUnlockVideo(const std::string& id) const {
  return m_SaveData->IsMyWatchUnlockVideoPicContains(id);
}
void LV_PlayerConfigAgent::AddOrChangeRoomPicInfo(const std::string& roomName, const std::string& posID,
                                                  const std::string& picName) {
  m_SaveData->AddOrChangeRoomPicInfo(roomName, posID, picName);
}
void LV_PlayerConfigAgent::RemoveRoomPicInfo(const std::string& roomName, const std::string& posID) {
  m_SaveData->RemoveRoomPicInfo(roomName, posID);
}
std::string LV_PlayerConfigAgent::GetPicNameByRoomAndPosID(const std::string& roomName,
                                                           const std::string& posID) const {
  return m_SaveData->GetPicNameInRoomAndPosID(roomName, posID);
}
bool LV_PlayerConfigAgent::IsWathedVideoToUnLockGalleryPos(const std::string& roomName, const std::string& posID) {
  return m_SaveData->IsWathedVideoToUnLockGalleryPos(roomName, posID);
}
void LV_PlayerConfigAgent::UnLockGalleryPos(const std::string& roomName, const std::string& posID) {
  m_SaveData->UnLockGalleryPos(roomName, posID);
}
bool LV_PlayerConfigAgent::IsWatchVideotoToUnLockGalleryWall(const std::string& roomName, const std::string& posID) {
  return m_SaveData->IsWatchVidetoToUnLockGalleryWall(roomName, posID);
}
void LV_PlayerConfigAgent::UnLockGalleryWall(const std::string& roomName, const std::string& posID) {
  m_SaveData->UnLockGalleryWall(roomName, posID);
}
bool LV_PlayerConfigAgent::IsInGalleryRoom(const std::string& picName) const {
  return m_SaveData->IsInGalleryRoom(picName);
}
RoomPositions* LV_PlayerConfigAgent::GetAllPicInfoInRoom(const std::string& roomName) {
  return m_SaveData->GetAllPicInfoInRoom(roomName);
}
bool LV_PlayerConfigAgent::IsFixedGallery2LongItemRecord() const { return m_SaveData->isFixedGallry2LongItem; }
void LV_PlayerConfigAgent::FixedGallery2LongItemRecord() { m_SaveData->isFixedGallry2LongItem = true; }
void LV_PlayerConfigAgent::ClearFixedGallery2LongItemRecord() { m_SaveData->isFixedGallry2LongItem = false; }
bool LV_PlayerConfigAgent::IsFinishGalleryTutorial() const { return m_SaveData->isFinishGalleryRoomTutorial; }
void LV_PlayerConfigAgent::FinishGalleryRoomTutorial() { m_SaveData->isFinishGalleryRoomTutorial = true; }
void LV_PlayerConfigAgent::ClearFinishGalleryRoomTutorial() { m_SaveData->isFinishGalleryRoomTutorial = false; }
// Forgets the unlocked walls of every room but keeps the room entries and their unlocked picture
// positions, which ClearLockPicData clears separately. The binding must stay a reference, or only
// copies would be emptied.
void LV_PlayerConfigAgent::ClearLockAreaData() {
  for (auto& [room, detail] : m_SaveData->myAllRoomDetailInfo) detail.unLockWallPosDict.clear();
}
void LV_PlayerConfigAgent::ClearLockPicData() {
  for (auto& [room, detail] : m_SaveData->myAllRoomDetailInfo) detail.unLockPicPosDict.clear();
}
// Takes down the pictures of all rooms. The placements and the in-room record are separate state
// in the save and have to be cleared together, or one would still speak of pictures the other has
// lost.
void LV_PlayerConfigAgent::ClearGalleryPicData() {
  m_SaveData->myAllRoomPicInfos.clear();
  m_SaveData->ClearInRoomRecord();
}

// ---- collected events -----------------------------------------------------------------------------------------

bool LV_PlayerConfigAgent::IsBonusEventIdHasCollected(const std::string& eventId) const {
  for (const auto& e : m_SaveData->collectedBonusEvents)
    if (SaveTextOf(e.eventId) == eventId) return true;
  return false;
}
// Nullopt when no bonus event was collected; otherwise the ids newest event first, each once.
// GetAllCollectedEventPicIDs applies the same rules to the ordinary events.
std::optional<std::vector<std::string>> LV_PlayerConfigAgent::GetAllBonusCollectedEventPicIDs() const {
  return CollectedPicIDs(m_SaveData->collectedBonusEvents);
}
// Looks at the ordinary events only; bonus events are kept in a list of their own and do not count
// here.
bool LV_PlayerConfigAgent::HasCollectedEvent() const { return !m_SaveData->collectedEvents.empty(); }
bool LV_PlayerConfigAgent::IsEventIdHasCollected(const std::string& eventId) const {
  for (const auto& e : m_SaveData->collectedEvents)
    if (SaveTextOf(e.eventId) == eventId) return true;
  return false;
}
// Ids come in save order, not by time, and a repeated id stays repeated, unlike in the picture id
// lists. Nullopt stands for no events, so a returned list has at least one entry.
std::optional<std::vector<std::string>> LV_PlayerConfigAgent::GetAllCollectedEventIds() const {
  if (m_SaveData->collectedEvents.empty()) return std::nullopt;
  std::vector<std::string> ids;
  for (const auto& e : m_SaveData->collectedEvents) ids.push_back(SaveTextOf(e.eventId));
  return ids;
}
std::optional<std::vector<std::string>> LV_PlayerConfigAgent::GetAllCollectedEventPicIDs() const {
  return CollectedPicIDs(m_SaveData->collectedEvents);
}

// ---- Christmas and story collectibles -------------------------------------------------------------------------

std::vector<std::string>& LV_PlayerConfigAgent::GetAllChristmasCollections() const {
  return m_SaveData->christmasData.GetAllCollections();
}
bool LV_PlayerConfigAgent::IsChristmasCollectionsHasGet(const std::string& collectionName) const {
  // An empty name is answered with no before the search, so a blank entry in the save can't pass
  // for a collected item. The other collectible lookups below guard against empty names in the
  // same way.
  if (collectionName.empty()) return false;
  const auto& all = GetAllChristmasCollections();
  return std::find(all.begin(), all.end(), collectionName) != all.end();
}
// Null covers both an empty id and an event without a record; an event that has a record but no
// items yet gives a pointer to an empty list. The pointer leads into the save, so changes through
// it are changes to the save.
std::vector<std::string>* LV_PlayerConfigAgent::GetChristmasCollections(const std::string& christmasConfigID) const {
  if (christmasConfigID.empty()) return nullptr;
  MyChristmasEventInfo* info = m_SaveData->christmasData.Find(christmasConfigID);
  return info ? &info->collections : nullptr;
}
bool LV_PlayerConfigAgent::IsChristmasEventHasGet(const std::string& christmasConfigID) const {
  return !christmasConfigID.empty() && m_SaveData->christmasData.Find(christmasConfigID) != nullptr;
}
bool LV_PlayerConfigAgent::IsStoryCollectionsHasGet(const std::string& collectionName) const {
  if (collectionName.empty()) return false;
  for (const auto& s : m_SaveData->storySaveData.myStorys)
    for (const auto& i : s.storyItems)
      if (std::find(i.collections.begin(), i.collections.end(), collectionName) != i.collections.end()) return true;
  return false;
}
// Joins the collections of all stories into a copy, by story and then by item, keeping duplicates.
// Changing the result leaves the save alone, unlike the reference from GetAllChristmasCollections.
std::vector<std::string> LV_PlayerConfigAgent::GetAllStoryCollections() const {
  std::vector<std::string> out;
  for (const auto& s : m_SaveData->storySaveData.myStorys)
    for (const auto& i : s.storyItems) out.insert(out.end(), i.collections.begin(), i.collections.end());
  return out;
}

// ---- analytics state ------------------------------------------------------------------------------------------

void LV_PlayerConfigAgent::AddAttribute(PlayerAttribute type) { m_SaveData->eventInfo.AddAttribute(type); }
void LV_PlayerConfigAgent::UpdateAttribute(PlayerAttribute type, int num) {
  m_SaveData->eventInfo.UpdateAttribute(type, num);
}
int LV_PlayerConfigAgent::GetAttribute(PlayerAttribute type) const { return m_SaveData->eventInfo.GetAttribute(type); }
// value is handed on as a non-const reference, so the caller must pass a variable of its own and
// may find it changed after the call. The same holds for GetUniqueEventValue.
bool LV_PlayerConfigAgent::CheckUniqueEvent(const std::string& name, std::string& value) const {
  return m_SaveData->eventInfo.CheckUniqueEvent(name, value);
}
void LV_PlayerConfigAgent::SetUniqueEvent(const std::string& name, const std::string& value) {
  m_SaveData->eventInfo.SetUniqueEvent(name, value);
}
bool LV_PlayerConfigAgent::GetUniqueEventValue(const std::string& name, std::string& value) const {
  return m_SaveData->eventInfo.GetUniqueEventValue(name, value);
}
