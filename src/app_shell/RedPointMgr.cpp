/*
 * Adds invented likes to the player's shared comments and supplies the wording of the daily
 * notification. Two paths feed the same unread total: a timer that restarts itself after each
 * firing, and CheckLeavLike, which makes up for the time away using the leave time stored at the
 * last pause. Both raise the like message while the total is above zero, and the total stays until
 * ReadFakeLikeMessage clears it. The notification text depends on whether any shared comments
 * exist.
 */
#include "app_shell/RedPointMgr.h"

#include <charconv>

#include "content/agents/LV_PlayerConfigAgent.h"
#include "content/agents/LoadedPlayerSave.h"
#include "content/catalogue/DataHelper.h"
#include "content/catalogue/DynamicDataHelper.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/io/codec/utf8.h"
#include "framework/hubs/LorviResponse.h"
#include "framework/time/LocalTime.h"
#include "storage/LV_PlayerSaveConfig.h"

const std::string RedPointMgr::likePushTitle1 = "Your work gets new likes! ! !";
const std::vector<std::string> RedPointMgr::likePushContents1 = {
    "Your sharing has gained new likes, let’s enter the game and have a look~",
    "Your sharing has gained new likes, please complete the new anime picture to get more likes~",
    "The anime girls you shared get more new likes, let’s enter the game and have a look~",
    "The anime boys you shared get more new likes, let’s enter the game and have a look~",
    "Your sharing gets new likes from players. Players want you to share more conversations~",
};
const std::string RedPointMgr::likePushTitle2 = "More pictures are waiting for you! ! !";
const std::vector<std::string> RedPointMgr::likePushContents2 = {
    "Finish the anime picture and enter the anime square, you can talk to the anime characters you like~",
    "Go to the anime square and share your favorite anime characters with other players~",
    "Complete the anime picture and enter the anime square, you can share your favorite comic characters with other "
    "players~",
    "Complete the anime picture and talk to your favorite anime characters~",
    "Tired of work? Go to the anime square to see the anime characters that other players like~",
};
const std::vector<std::string> RedPointMgr::emojList = {
    "F0 9F 94 A5", "E2 8F B0",    "F0 9F 8E 89", "F0 9F 91 8F", "F0 9F 98 88", "F0 9F 98 86", "F0 9F 98 8D",
    "F0 9F 98 BB", "E2 9C 8C",    "F0 9F 8E A8", "E2 9C 8F",    "E2 9C A8",    "E2 8F B3",    "F0 9F 8C B9",
    "F0 9F 8D 89", "F0 9F 8D 92", "F0 9F 8D 93", "F0 9F 8D 99", "F0 9F 8D A6", "F0 9F 8D A7", "F0 9F 8D A9",
    "F0 9F 8D AA", "F0 9F 8D AD", "F0 9F 8D B0", "F0 9F 8E 88", "F0 9F 90 AC", "F0 9F 90 BC", "F0 9F 91 88",
    "F0 9F 91 89", "F0 9F 91 8D", "F0 9F 92 95", "F0 9F 92 93", "F0 9F 92 96", "F0 9F 92 AF", "F0 9F 94 94",
    "F0 9F 98 80", "F0 9F 8F 86",
};

namespace {

bool HasSharedComments() {
  const auto* records = DynamicDataHelper::GetAllSharePicTalkTexs();
  return records && !records->empty();
}

// A key without a text in the language table (or before the table is loaded) shows as itself, never as nothing.
std::string Localised(const std::string& key) {
  std::string text = DataHelper::GetLocalizationText(key);
  return text.empty() ? key : text;
}

// Seconds of local wall time, the same scale in which the leave time is recorded, so the two can
// be subtracted directly.
int64_t LocalWallNow() { return LocalTime::WallSeconds(LocalTime::Now()); }

}  // namespace

void RedPointMgr::OnInit() { StartCheck(); }

void RedPointMgr::OnDestroy() {
  StopCheck();
  SceneSingleton<RedPointMgr>::OnDestroy();
}

// Waits once and then calls MakeFakeMyTalkShareLike, which starts a new routine with a newly drawn
// delay; there is no loop here.
engine::Routine RedPointMgr::Timer(double seconds) {
  co_yield engine::WaitRealSeconds{seconds};
  MakeFakeMyTalkShareLike();
}

void RedPointMgr::StartCheck() {
  // The upper bound is exclusive, so the delay is 1800 to 7199 seconds.
  const int seconds = engine::Random::Range(kTimerMinSeconds, kTimerMaxSeconds);
  _timer = StartRoutine(Timer(seconds));
}

void RedPointMgr::StopCheck() {
  if (_timer) StopRoutine(_timer);
  // Cleared even when nothing was running, which lets StopCheck be called repeatedly.
  _timer = {};
}

void RedPointMgr::MakeFakeMyTalkShareLike() {
  // This runs inside the timer routine, which is about to end, so its handle is dropped rather
  // than stopped.
  _timer = {};
  totalFakeLike += CalculateTotalLike();
  // The test is on the whole unread total, not on this round's likes. Earlier unread likes
  // therefore raise the message again even when this round added none.
  if (totalFakeLike > 0 && LorviResponse::OnGetTalkTextLikeMessage.HasHandlers())
    LorviResponse::OnGetTalkTextLikeMessage.Raise();
  StartCheck();
}

int RedPointMgr::CalculateTotalLike() {
  auto* records = DynamicDataHelper::GetAllSharePicTalkTexs();
  if (!records) return 0;
  int sum = 0;
  for (const auto& record : *records) {
    if (!record) continue;
    const int add = engine::Random::Range(1, 3);
    // The likes are added to the catalogue's own records through the pointer, so every call
    // changes them; this is not a mere calculation.
    record->totalLike += add;
    sum += add;
  }
  return sum;
}

// Subtracts the two wall times and drops the started minute: leaving at 1000 and returning at 4700
// is 3700 seconds, which gives 61. The result is negative if the local clock was set back, and
// CheckLeavLike then adds nothing.
std::optional<int64_t> RedPointMgr::AwayMinutes(const std::optional<std::string>& lastLeaveTime, int64_t localWallNow) {
  if (!lastLeaveTime || lastLeaveTime->empty()) return std::nullopt;
  int64_t left = 0;
  const char* begin = lastLeaveTime->data();
  const char* end = begin + lastLeaveTime->size();
  const auto [at, error] = std::from_chars(begin, end, left);
  // Both tests are needed: the error code catches text with no leading number or one out of range,
  // and the end check catches trailing characters, as in "1700x".
  if (error != std::errc() || at != end) {
    LOG_WARNING("RedPointMgr: the last leave time '" + *lastLeaveTime +
                "' is not a number; no likes for the time away");
    return std::nullopt;
  }
  return (localWallNow - left) / 60;
}

// Turns the time away into rounds of likes. One period length is drawn for the whole absence: 200
// minutes away with a period of 45 gives 4 rounds, so each shared comment gains 4 to 8 likes.
void RedPointMgr::CheckLeavLike() {
  LV_PlayerConfigAgent* player = LoadedPlayerSave();
  if (!player) return;
  const std::optional<int64_t> away = AwayMinutes(player->LastLeaveTime(), LocalWallNow());
  if (!away) return;
  const int period = engine::Random::Range(InGamePushTimeMin, InGamePushTimeMax);
  const int64_t periods = *away / period;
  // An absence shorter than the drawn period gives 0 rounds and no message, even if unread likes
  // remain from before.
  if (periods <= 0) return;
  for (int64_t i = 0; i < periods; ++i) totalFakeLike += CalculateTotalLike();
  if (totalFakeLike > 0 && LorviResponse::OnGetTalkTextLikeMessage.HasHandlers())
    LorviResponse::OnGetTalkTextLikeMessage.Raise();
}

void RedPointMgr::OnApplicationPause(bool paused) {
  if (paused) {
    // Without a loaded save nothing is recorded for this pause.
    if (LV_PlayerConfigAgent* player = LoadedPlayerSaveToChange("the last leave time"))
      player->LastLeaveTime(std::to_string(LocalWallNow()));
    return;
  }
  // The old timer is stopped first, because StartCheck overwrites the handle and a routine still
  // running could then no longer be stopped.
  StopCheck();
  StartCheck();
}

std::string RedPointMgr::GetPushTitle() {
  const std::string emoji = GetOneEmoji();
  // One emoji is drawn and shown twice. The title and the content both choose by
  // HasSharedComments, which keeps them on the same theme as long as the records do not change
  // between the two calls.
  return emoji + emoji + Localised(HasSharedComments() ? likePushTitle1 : likePushTitle2);
}

std::string RedPointMgr::GetPushContent() {
  const auto& list = HasSharedComments() ? likePushContents1 : likePushContents2;
  // The exclusive upper bound makes size() the right limit: five texts give an index from 0 to 4.
  const int index = engine::Random::Range(0, static_cast<int>(list.size()));
  const std::string emoji = GetOneEmoji();
  return emoji + Localised(list[static_cast<size_t>(index)]);
}

std::string RedPointMgr::GetOneEmoji() {
  // With an empty list the draw below would have no valid index, so a fixed emoji is used instead.
  if (emojList.empty()) return UnHex("F0 9F 92 AF");
  return UnHex(emojList[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(emojList.size())))]);
}

// Strips separators, reads the digits in pairs and decodes the resulting bytes together: "E2 8F
// B0" becomes "E28FB0", then the three bytes E2, 8F and B0, which form one character.
std::string RedPointMgr::UnHex(const std::string& hex) {
  if (hex.empty()) {
    LOG_ERROR("hex is empty");
    return {};
  }
  std::string digits;
  for (char c : hex)
    if (c != ' ' && c != '\n' && c != '\\') digits += c;
  if (digits.size() % 2 != 0) {
    LOG_ERROR("hex 格式错误");
    // Dropping the last digit keeps the loop below from reading a pair past the end of the text.
    digits.pop_back();
  }
  std::string bytes;
  for (size_t i = 0; i < digits.size(); i += 2) {
    unsigned value = 0;
    const char* begin = digits.data() + i;
    const auto [at, error] = std::from_chars(begin, begin + 2, value, 16);
    // The end check catches half-valid pairs such as "4G", where from_chars stops after the 4
    // without reporting an error.
    if (error != std::errc() || at != begin + 2) {
      LOG_ERROR("不是正确的hex number");
      value = 0;
    }
    bytes += static_cast<char>(value);
  }
  return engine::DecodeUtf8(std::string_view(bytes));
}

std::string RedPointMgr::testAllEmoji() {
  std::string all;
  for (const std::string& hex : emojList) all += UnHex(hex);
  return all;
}
