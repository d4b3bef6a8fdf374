/*
 * Changes and queries the player's save records and keeps fast lookups beside them. The stored
 * lists and maps are what is written out; the lookups for pictures, likes, shared comments and
 * hung pictures are derived from them, so Preprocess has to run after a load before those are
 * queried. Most changes follow one pattern: look for the record, create it if it is missing, then
 * update list and lookup together. Changes to shared comments are also announced through
 * GameResponse events.
 */
#include "storage/LV_PlayerSaveConfig.h"

#include <algorithm>
#include <charconv>

#include "engine/core/log.h"
#include "framework/hubs/GameResponse.h"
#include "storage/StorageName.h"

namespace {

bool Empty(const std::string& s) { return s.empty(); }

template <class C>
bool Contains(const C& c, const typename C::value_type& v) {
  return std::find(c.begin(), c.end(), v) != c.end();
}

}  // namespace

// These names are the keys of the stored counters, so changing one would cut existing saves off
// from their counts. A value outside the enum gives the empty text.
const char* ToString(PlayerAttribute a) {
  switch (a) {
    case PlayerAttribute::finishedVideoNum: return "finishedVideoNum";
    case PlayerAttribute::finishedCpNum: return "finishedCpNum";
    case PlayerAttribute::finishedPicNum: return "finishedPicNum";
    case PlayerAttribute::unlockPicNum: return "unlockPicNum";
    case PlayerAttribute::fillBlockNum: return "fillBlockNum";
    case PlayerAttribute::propUsedNum: return "propUsedNum";
    case PlayerAttribute::hangPicNum: return "hangPicNum";
    case PlayerAttribute::removeWaterMarkNum: return "removeWaterMarkNum";
    case PlayerAttribute::savePicNum: return "savePicNum";
    case PlayerAttribute::sharePicNum: return "sharePicNum";
    case PlayerAttribute::gameTime: return "gameTime";
  }
  return "";
}

std::optional<PlayerAttribute> PlayerAttributeFromName(std::string_view name) {
  // The bound relies on the enumerators running from 0 without gaps and on gameTime being the
  // last. A value added after it would not be found until the bound is moved.
  for (int i = 0; i <= static_cast<int>(PlayerAttribute::gameTime); ++i) {
    const auto a = static_cast<PlayerAttribute>(i);
    if (name == ToString(a)) return a;
  }
  return std::nullopt;
}

// ---- PlayerEventInfo ------------------------------------------------------------------------------------------

int PlayerEventInfo::GetAttribute(PlayerAttribute type) {
  // The key is left in a member, so even this read changes the object, and AddAttribute builds on
  // that. A counter that was never stored reads as 0 and is not created.
  attributeKey = ToString(type);
  const auto it = attribute.find(attributeKey);
  return it == attribute.end() ? 0 : it->second;
}

void PlayerEventInfo::UpdateAttribute(PlayerAttribute type, int num) {
  attributeKey = ToString(type);
  attribute[attributeKey] = num;
}

void PlayerEventInfo::AddAttribute(PlayerAttribute type) {
  const int old = GetAttribute(type);
  // GetAttribute has just set attributeKey for this type, so the write goes to the counter that
  // was read. A missing counter becomes 0 + 1 = 1.
  attribute[attributeKey] = old + 1;
  if (attributeKey != gameTime_attributeKey) LOG_ERROR(std::string("增加属性:") + StorageName::Printable(attributeKey));
}

void PlayerEventInfo::SetUniqueEvent(const std::string& name, const std::string& data) {
  if (uniqueEvent.find(name) == uniqueEvent.end()) uniqueEvent[name] = data;
}

bool PlayerEventInfo::CheckUniqueEvent(const std::string& name, std::string& value) const {
  return GetUniqueEventValue(name, value);
}

bool PlayerEventInfo::GetUniqueEventValue(const std::string& name, std::string& value) const {
  const auto it = uniqueEvent.find(name);
  if (it == uniqueEvent.end()) {
    // Clearing on a miss keeps a value from an earlier query from being taken for this one.
    value.clear();
    return false;
  }
  value = it->second;
  return true;
}

// ---- Christmas and story collectibles -------------------------------------------------------------------------

void MyChristmasData::Preprocess() {
  // The union is in order of first appearance: events holding a, b and then b, c give a, b, c.
  _AllCollections.clear();
  for (const auto& e : christmasEvents) {
    for (const auto& item : e.collections) {
      if (!Contains(_AllCollections, item)) _AllCollections.push_back(item);
    }
  }
}

// The pointer leads into the vector, so adding another event record can invalidate it. An unset ID
// compares as the empty text.
MyChristmasEventInfo* MyChristmasData::Find(const std::string& configID) {
  for (auto& e : christmasEvents) {
    if (SaveTextOf(e.configID) == configID) return &e;
  }
  return nullptr;
}

MyChristmasEventInfo* MyChristmasData::AddChristmasEventInfo(const std::string& configID) {
  if (Empty(configID) || Find(configID)) return nullptr;
  christmasEvents.push_back(MyChristmasEventInfo{configID, {}});
  return &christmasEvents.back();
}

void MyChristmasData::AddCollections(const std::string& configID, const std::vector<std::string>& items) {
  if (Empty(configID) || items.empty()) return;
  MyChristmasEventInfo* info = Find(configID);
  // This cannot leave info null: the ID is not empty and Find has just missed, and those are the
  // only cases in which AddChristmasEventInfo returns null.
  if (!info) info = AddChristmasEventInfo(configID);
  for (const auto& item : items) {
    if (Contains(info->collections, item)) continue;
    info->collections.push_back(item);
    _AllCollections.push_back(item);
  }
}

// Works down two levels, the story by name and then the item by ID, creating whichever is missing.
// Incomplete input is turned away first, so no half-filled record is made.
void MyStorySaveData::AddCollections(const std::string& storyName, const std::string& storyID,
                                     const std::string& picNameID, const std::vector<std::string>& items) {
  if (Empty(storyName) || Empty(storyID) || items.empty()) return;
  MyStoryInfo* story = nullptr;
  for (auto& s : myStorys) {
    if (SaveTextOf(s.storyName) == storyName) {
      story = &s;
      break;
    }
  }
  if (!story) {
    myStorys.push_back(MyStoryInfo{storyName, {}});
    // The pointer is taken after push_back because growing the vector may move its elements.
    story = &myStorys.back();
  }
  MyStoryItemInfo* item = nullptr;
  for (auto& i : story->storyItems) {
    if (SaveTextOf(i.storyID) == storyID) {
      item = &i;
      break;
    }
  }
  if (!item) {
    // The picture name is stored only when the item is created; a later call with the same story
    // ID adds collectibles but leaves the name alone.
    story->storyItems.push_back(MyStoryItemInfo{storyID, picNameID, {}});
    item = &story->storyItems.back();
  }
  for (const auto& name : items) {
    if (!Contains(item->collections, name)) item->collections.push_back(name);
  }
}

// ---- rooms ----------------------------------------------------------------------------------------------------

void RoomDetailInfo::UnLockPicPos(const std::string& posID) {
  if (unLockPicPosDict.find(posID) == unLockPicPosDict.end()) unLockPicPosDict[posID] = RoomPicVideoInfo{posID, true};
}

void RoomDetailInfo::UnLockWallPos(const std::string& wallID) {
  if (unLockWallPosDict.find(wallID) == unLockWallPosDict.end())
    unLockWallPosDict[wallID] = RoomWallVideoInfo{wallID, true};
}

bool RoomDetailInfo::IsWatchedVideoPicPos(const std::string& posID) const {
  const auto it = unLockPicPosDict.find(posID);
  // An absent position and a stored one whose flag is false both count as not watched.
  return it != unLockPicPosDict.end() && it->second.watchedVideo;
}

bool RoomDetailInfo::IsWatchedVideoWallPos(const std::string& wallID) const {
  const auto it = unLockWallPosDict.find(wallID);
  return it != unLockWallPosDict.end() && it->second.watchedVideo;
}

// ---- the root -------------------------------------------------------------------------------------------------

int64_t ParseSaveTimestamp(const SaveText& stamp) {
  const std::string& s = SaveTextOf(stamp);
  int64_t v = 0;
  // The whole text has to be a number: 1700000000 parses, while 1700000000x stops early and gives
  // 0. Leading spaces, a plus sign and values beyond 64 bits are refused as well.
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size() || s.empty()) {
    LOG_WARNING("无法解析排序时间,可能保存填图时间戳报错");
    return 0;
  }
  return v;
}

void LV_PlayerSaveConfig::Preprocess() {
  // Null records have to go before the loops below, which dereference every pointer.
  std::erase(myPictures, nullptr);
  std::erase(myTalkTextInfos, nullptr);

  _MyInRoomRecordSet = {myInRoomRecord.begin(), myInRoomRecord.end()};
  _MyTalkTextInfoDict.clear();
  // With emplace the first record of a repeated name wins; a later one stays in the list but
  // cannot be reached through the lookup.
  for (const auto& t : myTalkTextInfos) _MyTalkTextInfoDict.emplace(SaveTextOf(t->picName), t);
  _MyPicDic.clear();
  for (const auto& p : myPictures) _MyPicDic.emplace(SaveTextOf(p->picNameID), p);
  _MyLikePicSet = {myLikePictures.begin(), myLikePictures.end()};
  _MyTalkTextLikeSet = {myLikeTalkText.begin(), myLikeTalkText.end()};
  _MyWatchUnlockVideoPicSet = {myWatchUnlockVideoPictures.begin(), myWatchUnlockVideoPictures.end()};
  christmasData.Preprocess();
}

void LV_PlayerSaveConfig::SortPictures() {
  // Stamps are parsed once; the comparison is of the whole 64-bit values, so stamps far apart cannot wrap.
  std::vector<std::pair<int64_t, std::shared_ptr<MyPictureInfo>>> keyed;
  keyed.reserve(myPictures.size());
  // The move only takes effect inside emplace_back, after the stamp has been parsed. Until the
  // last loop puts the records back, myPictures holds null pointers. Null entries must already be
  // gone, as Preprocess ensures.
  for (auto& p : myPictures) keyed.emplace_back(ParseSaveTimestamp(p->timestamp), std::move(p));
  // Stamps 100, 300, 200 come out as 300, 200, 100. A stamp that does not parse counts as 0 and
  // lands behind all positive ones.
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  for (size_t i = 0; i < keyed.size(); ++i) myPictures[i] = std::move(keyed[i].second);
}

void LV_PlayerSaveConfig::AddPic(std::shared_ptr<MyPictureInfo> info) {
  if (!info) return;
  const std::string id = SaveTextOf(info->picNameID);
  // A second record with a known name is dropped and the first one stays. Otherwise the lookup and
  // the list share the same record, so edits made through GetPic reach the saved data.
  if (_MyPicDic.count(id)) return;
  _MyPicDic.emplace(id, info);
  myPictures.push_back(std::move(info));
}

void LV_PlayerSaveConfig::RemovePic(const std::string& id) {
  if (Empty(id)) return;
  // Erasing by name also removes repeated records that the lookup does not hold. A pointer
  // obtained earlier from GetPic may dangle afterwards.
  std::erase_if(myPictures, [&](const auto& p) { return SaveTextOf(p->picNameID) == id; });
  _MyPicDic.erase(id);
}

MyPictureInfo* LV_PlayerSaveConfig::GetPic(const std::string& id) const {
  if (Empty(id)) return nullptr;
  const auto it = _MyPicDic.find(id);
  return it == _MyPicDic.end() ? nullptr : it->second.get();
}

void LV_PlayerSaveConfig::AddLikePic(const std::string& id) {
  // The insert both tests and updates the set, so the stored list gets each new ID once and a
  // repeated like changes nothing.
  if (Empty(id) || !_MyLikePicSet.insert(id).second) return;
  myLikePictures.push_back(id);
}

void LV_PlayerSaveConfig::UnAddLikePic(const std::string& id) {
  // The erase count shows whether the ID was liked at all, which spares the scan of the list when
  // it was not.
  if (Empty(id) || !_MyLikePicSet.erase(id)) return;
  std::erase(myLikePictures, id);
}

bool LV_PlayerSaveConfig::IsMyLikePicContains(const std::string& id) const {
  return !Empty(id) && _MyLikePicSet.count(id) > 0;
}

void LV_PlayerSaveConfig::AddLikeTalkTex(int id) {
  if (!_MyTalkTextLikeSet.insert(id).second) return;
  myLikeTalkText.push_back(id);
}

void LV_PlayerSaveConfig::UnAddLikeTalkTex(int id) {
  if (!_MyTalkTextLikeSet.erase(id)) return;
  std::erase(myLikeTalkText, id);
}

bool LV_PlayerSaveConfig::IsMyLikeTalkTexContains(int id) const { return _MyTalkTextLikeSet.count(id) > 0; }

bool LV_PlayerSaveConfig::IsContainSharePicTalkText(const std::string& picName) const {
  return _MyTalkTextInfoDict.count(picName) > 0;
}

void LV_PlayerSaveConfig::AddSharePicTalkText(const std::string& /*picName*/, std::shared_ptr<MyTalkTextInfo> info) {
  if (!info || SaveTextOf(info->picName).empty()) return;
  // The key comes from the record itself. Both texts are copied because info is moved away before
  // the event is raised.
  const std::string name = SaveTextOf(info->picName);
  const std::string text = SaveTextOf(info->talktext);
  if (!_MyTalkTextInfoDict.count(name)) {
    // The lookup has to take its share before the next line moves info into the list; the other
    // way round it would store a null pointer. New comments go to the front of the list.
    _MyTalkTextInfoDict.emplace(name, info);
    myTalkTextInfos.insert(myTalkTextInfos.begin(), std::move(info));
    GameResponse::Data::OnAddShareTalkTex.Raise(name, text);
  } else {
    GameResponse::Data::OnUpdateShareTalkTex.Raise(name, text);
  }
}

void LV_PlayerSaveConfig::UnAddSharePicTalkText(const std::string& picName) {
  const auto it = _MyTalkTextInfoDict.find(picName);
  if (it == _MyTalkTextInfoDict.end()) return;
  const MyTalkTextInfo* stored = it->second.get();
  // Matches by identity, not by name. The lookup still owns the record during this step, so its
  // entry is erased only afterwards.
  std::erase_if(myTalkTextInfos, [&](const auto& t) { return t.get() == stored; });
  _MyTalkTextInfoDict.erase(it);
  GameResponse::Data::OnUnAddShareTalkTex.Raise(picName);
}

MyTalkTextInfo* LV_PlayerSaveConfig::GetSharePicTalkText(const std::string& picName) const {
  const auto it = _MyTalkTextInfoDict.find(picName);
  return it == _MyTalkTextInfoDict.end() ? nullptr : it->second.get();
}

bool LV_PlayerSaveConfig::AddWatchUnlockVideoPic(const std::string& id) {
  // True is returned only when the ID is new, so a caller can tell the first unlock from a repeat.
  if (Empty(id) || !_MyWatchUnlockVideoPicSet.insert(id).second) return false;
  myWatchUnlockVideoPictures.push_back(id);
  return true;
}

bool LV_PlayerSaveConfig::IsMyWatchUnlockVideoPicContains(const std::string& id) const {
  return !Empty(id) && _MyWatchUnlockVideoPicSet.count(id) > 0;
}

void LV_PlayerSaveConfig::RecordPictureEnterCount(const std::string& picName) {
  if (Empty(picName)) return;
  for (auto& e : picEnterInfoList) {
    if (SaveTextOf(e.picName) == picName) {
      ++e.count;
      return;
    }
  }
  // The first entry stores 1 and the next call makes it 2. A picture without an entry reads as 0
  // in GetPictureEnterCount.
  picEnterInfoList.push_back(PictureEnterInfo{picName, 1});
}

int LV_PlayerSaveConfig::GetPictureEnterCount(const std::string& picName) const {
  if (Empty(picName)) return 0;
  for (const auto& e : picEnterInfoList) {
    if (SaveTextOf(e.picName) == picName) return e.count;
  }
  return 0;
}

void LV_PlayerSaveConfig::AddOrChangeRoomPicInfo(const std::string& roomName, const std::string& posID,
                                                 const std::string& picName) {
  // Indexing creates the room when its first picture is hung.
  RoomPositions& room = myAllRoomPicInfos[roomName];
  std::string replaced;
  if (const auto pos = room.find(posID); pos != room.end()) replaced = SaveTextOf(pos->second.picNameID);
  // The new picture has to be in place before the check below. Otherwise IsHungAnywhere would
  // still find the replaced one at this very position and it would never leave the record. Hanging
  // B over A drops A from the record, but if A also hangs at another position it stays.
  room[posID] = RoomPicInfo{posID, picName};
  // The picture taken down by the replacement is no longer hung, unless it still hangs at another position.
  if (!replaced.empty() && replaced != picName && !IsHungAnywhere(replaced)) {
    std::erase(myInRoomRecord, replaced);
    _MyInRoomRecordSet.erase(replaced);
  }
  // A picture hung at several positions is recorded once.
  if (!Contains(myInRoomRecord, picName)) {
    myInRoomRecord.push_back(picName);
    _MyInRoomRecordSet.insert(picName);
  }
}

// Reads the positions themselves, since the record lists a picture once and cannot tell at how
// many places it hangs. The search covers all rooms.
bool LV_PlayerSaveConfig::IsHungAnywhere(const std::string& picName) const {
  for (const auto& [room, positions] : myAllRoomPicInfos)
    for (const auto& [pos, info] : positions)
      if (SaveTextOf(info.picNameID) == picName) return true;
  return false;
}

void LV_PlayerSaveConfig::RemoveRoomPicInfo(const std::string& roomName, const std::string& posID) {
  const auto room = myAllRoomPicInfos.find(roomName);
  if (room == myAllRoomPicInfos.end()) return;
  const auto pos = room->second.find(posID);
  if (pos == room->second.end()) return;
  const std::string pic = SaveTextOf(pos->second.picNameID);
  std::erase(myInRoomRecord, pic);
  _MyInRoomRecordSet.erase(pic);
  room->second.erase(pos);
}

// An unknown room, an unknown position and a position without a picture name all give the empty
// text, so the caller cannot tell them apart.
std::string LV_PlayerSaveConfig::GetPicNameInRoomAndPosID(const std::string& roomName, const std::string& posID) const {
  const auto room = myAllRoomPicInfos.find(roomName);
  if (room == myAllRoomPicInfos.end()) return {};
  const auto pos = room->second.find(posID);
  return pos == room->second.end() ? std::string() : SaveTextOf(pos->second.picNameID);
}

RoomDetailInfo* LV_PlayerSaveConfig::GetRoomDetailInfo(const std::string& roomName, const std::string& /*posID*/) {
  // Indexing adds an empty entry for an unknown room. The result is therefore never null, but even
  // the watched queries below can add a room to the save.
  return &myAllRoomDetailInfo[roomName];
}

bool LV_PlayerSaveConfig::IsWathedVideoToUnLockGalleryPos(const std::string& roomName, const std::string& posID) {
  return GetRoomDetailInfo(roomName, posID)->IsWatchedVideoPicPos(posID);
}

void LV_PlayerSaveConfig::UnLockGalleryPos(const std::string& roomName, const std::string& posID) {
  GetRoomDetailInfo(roomName, posID)->UnLockPicPos(posID);
}

bool LV_PlayerSaveConfig::IsWatchVidetoToUnLockGalleryWall(const std::string& roomName, const std::string& posID) {
  // Here posID is looked up among the walls, which are kept apart from the picture positions; the
  // same text unlocked as a picture position does not count.
  return GetRoomDetailInfo(roomName, posID)->IsWatchedVideoWallPos(posID);
}

void LV_PlayerSaveConfig::UnLockGalleryWall(const std::string& roomName, const std::string& posID) {
  GetRoomDetailInfo(roomName, posID)->UnLockWallPos(posID);
}

RoomPositions* LV_PlayerSaveConfig::GetAllPicInfoInRoom(const std::string& roomName) {
  // Unlike GetRoomDetailInfo, this does not create the room and gives null for an unknown one. A
  // room whose last picture was removed still exists and gives an empty map.
  const auto room = myAllRoomPicInfos.find(roomName);
  return room == myAllRoomPicInfos.end() ? nullptr : &room->second;
}
