/*
 * Gives the rest of the app static access to the event list, the Christmas activity, likes and
 * share texts. Each call looks its owner up afresh, either the runtime manager's agents or the
 * loaded player save, and a missing owner yields null, false or placeholder dates instead of a
 * crash. Likes on pictures go to both owners, while likes on talk texts and the share texts
 * themselves live in the player save. Changes made here stay in memory until the owning agent is
 * written to its file.
 */
#include "content/catalogue/DynamicDataHelper.h"

#include <algorithm>

#include "content/catalogue/DataHelper.h"
#include "content/catalogue/DataManager.h"
#include "content/catalogue/DynamicDataManager.h"
#include "content/agents/LoadedPlayerSave.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/io/codec/utf8.h"
#include "framework/hubs/StatisticsRequest.h"
#include "content/agents/LV_PlayerConfigAgent.h"

namespace {

// Looks up without creating, so a query made during start-up or teardown does not bring a manager
// into being. Callers should not keep the pointer beyond the call.
DynamicDataManager* Runtime() { return DynamicDataManager::InstanceNotAutoCreate(); }
LV_EventConfigAgent* Events() { return Runtime() ? Runtime()->eventDataProxy() : nullptr; }
LV_ShengDanConfigAgent* Christmas() { return Runtime() ? Runtime()->christmasDataProxy() : nullptr; }
LV_DianzanConfigAgent* Likes() { return Runtime() ? Runtime()->likeDataProxy() : nullptr; }

LV_PlayerConfigAgent* Player() { return LoadedPlayerSave(); }

// The two names are static and would otherwise outlive the world they were set in. Both setters
// call this, so the reset is in place before there is anything to clear, and the flag keeps it to
// one registration.
void RegisterReset() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  engine::World::AddStaticReset([] {
    DynamicDataHelper::editingTalkTextPicName.clear();
    DynamicDataHelper::topTalkTextPicName.clear();
  });
}

}  // namespace

// ---- events ----

void DynamicDataHelper::LoadEventData(const std::function<void()>& callback) {
  if (!DynamicDataManager::withEventList) return;
  if (DynamicDataManager* runtime = Runtime()) {
    runtime->LoadEventList(callback);
    return;
  }
  // The callback still runs in this case, so a flow waiting for the list can go on; it must cope
  // with GetAllEventConfig returning null.
  LOG_WARNING("DynamicDataHelper: LoadEventData(): no runtime registry; no event list is loaded");
  if (callback) callback();
}

std::shared_ptr<EventConfigData> DynamicDataHelper::GetAllEventConfig() {
  return Events() ? Events()->GetData() : nullptr;
}

const EventConfig* DynamicDataHelper::GetEventConfig(const std::string& eventID, bool checkValid) {
  return Events() ? Events()->GetEventConfig(eventID, checkValid) : nullptr;
}

// ---- the Christmas activity ----

std::pair<engine::DateTime, engine::DateTime> DynamicDataHelper::GetChristmasDateRange() {
  // The agent's own placeholder dates stand in, so callers receive a pair either way and have no
  // null to test.
  if (!Christmas()) return {LV_ShengDanConfigAgent::NoStartDate(), LV_ShengDanConfigAgent::NoEndDate()};
  return {Christmas()->StartDate(), Christmas()->EndDate()};
}

const std::string* DynamicDataHelper::GetChristmasMetaDataStr(int id) {
  return Christmas() ? Christmas()->GetChristmasMetaDataStr(id) : nullptr;
}

// Null means there is no list to ask, which is different from a list with no entries.
const std::vector<std::shared_ptr<ChristmasConfig>>* DynamicDataHelper::GetAllChristmasConfig() {
  return Christmas() ? Christmas()->GetAllChristmasConfig() : nullptr;
}

const ChristmasConfig* DynamicDataHelper::GetChristmasConfig(const std::string& configID) {
  return Christmas() ? Christmas()->GetChristmasConfig(configID) : nullptr;
}

const ChristmasConfig* DynamicDataHelper::GetChristmasConfig_FromPic(const std::string& picNameID) {
  return Christmas() ? Christmas()->GetChristmasConfig_FromPic(picNameID) : nullptr;
}

const ChristmasPicConfig* DynamicDataHelper::GetChristmasPic(const std::string& picNameID) {
  return Christmas() ? Christmas()->GetChristmasPic(picNameID) : nullptr;
}

bool DynamicDataHelper::CanUnlockChristmasConfig(const std::string& configID) {
  return Christmas() && Christmas()->CanUnlockChristmasConfig(configID);
}

// Decided by the type in the general picture record, not by the Christmas agent, so it draws on
// another source than GetChristmasPic. Without a runtime manager the answer is false whatever the
// record says.
bool DynamicDataHelper::CheckPicIsChristmasPic(const std::string& picNameID) {
  if (!Runtime()) return false;
  const IPicData* record = DataHelper::GetGenericPicData(picNameID);
  return record && record->GetPicDataType() == PicDataType::Christmas;
}

// ---- likes ----

LikeData* DynamicDataHelper::GetPicLikeData(const std::string& picNameID) {
  return Likes() ? Likes()->GetPicLikeData(picNameID) : nullptr;
}

// The two stores are updated independently: with no player save loaded, the likes agent still
// records the like. Only the likes agent receives the like type. UnAddLike has to undo both
// halves, so a change here needs its mirror there.
void DynamicDataHelper::AddLike(const std::string& picNameID, StatisticsKinds::LikeType likeType) {
  if (LV_PlayerConfigAgent* player = Player()) player->AddLikePic(picNameID);
  if (LV_DianzanConfigAgent* likes = Likes()) likes->AddLike(picNameID, likeType);
}

void DynamicDataHelper::UnAddLike(const std::string& picNameID) {
  if (LV_PlayerConfigAgent* player = Player()) player->UnAddLikePic(picNameID);
  if (LV_DianzanConfigAgent* likes = Likes()) likes->UnAddLike(picNameID);
}

void DynamicDataHelper::AddTalkTexLike(int talkID) {
  if (LV_PlayerConfigAgent* player = Player()) player->AddLikeTalkTex(talkID);
}

void DynamicDataHelper::UnAddLikeTalkTex(int talkID) {
  if (LV_PlayerConfigAgent* player = Player()) player->UnAddLikeTalkTex(talkID);
}

// ---- share texts ----

bool DynamicDataHelper::IsContainSharePicTalkText(const std::string& picNameID) {
  return Player() && Player()->IsContainSharePicTalkText(picNameID);
}

MyTalkTextInfo* DynamicDataHelper::GetSharePicTalkTex(const std::string& picNameID) {
  return Player() ? Player()->GetSharePicTalkTex(picNameID) : nullptr;
}

// Points at the save's own list, not a copy, so edits through it change the save.
std::vector<std::shared_ptr<MyTalkTextInfo>>* DynamicDataHelper::GetAllSharePicTalkTexs() {
  return Player() ? &Player()->GetAllSharePicTalkTexts() : nullptr;
}

// Edits the stored record in place; a picture without a share text is silently ignored.
void DynamicDataHelper::UpdateMyLikeToPicTalkTex(const std::string& picNameID, bool isLike) {
  if (MyTalkTextInfo* info = GetSharePicTalkTex(picNameID)) info->isLike = isLike;
}

void DynamicDataHelper::UpdateTotalLikeToPicTalkTex(const std::string& picNameID, int totalLike) {
  if (MyTalkTextInfo* info = GetSharePicTalkTex(picNameID)) info->totalLike = totalLike;
}

void DynamicDataHelper::AddSharePicTalkTex(const std::string& picNameID, const std::string& text) {
  std::shared_ptr<MyTalkTextInfo> record;
  // A record found here proves that the player save is loaded, which is why the loop may use
  // Player() unchecked.
  if (const MyTalkTextInfo* existing = GetSharePicTalkTex(picNameID)) {
    // The player save owns its records as shared pointers; the stored one is updated in place.
    for (const auto& stored : Player()->GetAllSharePicTalkTexts()) {
      // The owning pointer is found by address. Wrapping the raw pointer in a new shared_ptr would
      // create a second owner and free the record twice.
      if (stored.get() == existing) record = stored;
    }
  }
  // Only a new record gets zeroed likes. If the stored one has totalLike 12 and isLike true, a
  // changed text keeps both values.
  if (!record) {
    record = std::make_shared<MyTalkTextInfo>();
    record->picName = picNameID;
    record->totalLike = 0;
    record->isLike = false;
  }
  record->talktext = text;
  AddSharePicTalkTex(picNameID, std::move(record));
}

void DynamicDataHelper::AddSharePicTalkTex(const std::string& picNameID, std::shared_ptr<MyTalkTextInfo> info) {
  if (!info) return;
  // Cut once, before storing and reporting, so the record and the statistics event carry the same
  // text.
  const std::string text = CutToCharacters(SaveTextOf(info->talktext), kMaxTalkTextLength);
  // A record without a text stays without one; only the report receives what SaveTextOf made of
  // it.
  if (info->talktext) info->talktext = text;
  // The event below is raised even when no save is loaded to take the record.
  if (LV_PlayerConfigAgent* player = Player()) player->AddSharePicTalkTex(picNameID, info);
  RaiseEvent(StatisticsRequest::onShareTalkText, [&](ShareTalkTextReportArgs& a) {
    a.picNameID = picNameID;
    a.text = text;
  });
}

void DynamicDataHelper::UnAddSharePicTalkText(const std::string& picNameID) {
  if (LV_PlayerConfigAgent* player = Player()) player->UnAddSharePicTalkText(picNameID);
}

void DynamicDataHelper::UpdateEditingTalkText(const std::string& picName) {
  RegisterReset();
  editingTalkTextPicName = picName;
}

void DynamicDataHelper::UpdateNewTopTalkText(const std::string& picName) {
  RegisterReset();
  topTalkTextPicName = picName;
}

// A name alone is not enough: UnAddSharePicTalkText can remove the text while the name stays set.
bool DynamicDataHelper::IsContainTopTalkTextPicName() {
  return !topTalkTextPicName.empty() && IsContainSharePicTalkText(topTalkTextPicName);
}

MyTalkTextInfo* DynamicDataHelper::GetTopTalkTextInfo() { return GetSharePicTalkTex(topTalkTextPicName); }

// Counts UTF-8 characters, not bytes, so a multi-byte character is never split. For "aé中b"
// (1+2+3+1 bytes) and a limit of 3, end moves to 1, 3 and 6, and the first 6 bytes are returned.
// With a limit of 10 the loop stops at end 7, the size, and the whole text comes back. A limit of
// 0 gives an empty string unless
std::string DynamicDataHelper::CutToCharacters(const std::string& text, size_t maxCharacters) {
  size_t end = 0;
  for (size_t characters = 0; end < text.size() && characters < maxCharacters; ++characters) {
    end += engine::NextUtf8(text, end).length;
  }
  return end >= text.size() ? text : text.substr(0, end);
}
