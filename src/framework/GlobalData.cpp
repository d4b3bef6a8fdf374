/*
 * Typed accessors over GamePrefs, each pairing one key with a default for when nothing is stored.
 * Three encodings are layered on the store: one-time marks are integers 0 and 1, reward and login
 * dates are year-month-day text made and parsed by GameUtil, and the registration date is a
 * decimal tick count. A getter and its setter must keep using the same encoding, or values already
 * stored stop reading back. The run-time flags and the music index source live only in memory.
 */
#include "framework/GlobalData.h"

#include <charconv>

#include "framework/GameUtil.h"
#include "framework/LVColTools.h"
#include "framework/GamePrefs.h"

bool GlobalData::isNewUser = false;
bool GlobalData::isInApp = true;
// Starts as track 1, so the music counts as on until a source is registered.
std::function<int()> GlobalData::musicTrackIndex = [] { return 1; };

// The source is tested first because calling an empty std::function throws; without one the answer
// is not muted.
bool GlobalData::isGameMusicMute() { return musicTrackIndex && musicTrackIndex() == 0; }

namespace {

// The same day as the fallback text in ReadDate, so a missing key and an unparsable value give the
// same date.
const engine::DateTime kDefaultDate = engine::DateTime::Of(1980, 1, 1);

// Exactly 1 means set; a missing key or any other number reads as false.
bool Flag(const char* key) { return GamePrefs::GetInt(key, 0) == 1; }
void SetFlag(const char* key, bool on) { GamePrefs::SetInt(key, on ? 1 : 0); }

}  // namespace

engine::DateTime GlobalData::ReadDate(const char* key) {
  return GameUtil::ParseToDateTime(GamePrefs::GetString(key, "1980-1-1"), kDefaultDate);
}

engine::DateTime GlobalData::lastCollectRewardTime() { return ReadDate(Key::lastCollectRewardTime); }
void GlobalData::setLastCollectRewardTime(engine::DateTime date) {
  // DateText drops the time of day: 5 March 2024 14:30 is stored as "2024-3-5" and reads back
  // without the 14:30.
  GamePrefs::SetString(Key::lastCollectRewardTime, GameUtil::DateText(date));
}
engine::DateTime GlobalData::lastLoginDateTime() { return ReadDate(Key::lastLoginDateTime); }
void GlobalData::setLastLoginDateTime(engine::DateTime date) {
  GamePrefs::SetString(Key::lastLoginDateTime, GameUtil::DateText(date));
}

int GlobalData::activeDayCount() { return GamePrefs::GetInt(Key::activeDayCount, 0); }
void GlobalData::setActiveDayCount(int count) { GamePrefs::SetInt(Key::activeDayCount, count); }
int GlobalData::activeDateCount() { return GamePrefs::GetInt(Key::activeDateCount, 0); }
void GlobalData::setActiveDateCount(int count) { GamePrefs::SetInt(Key::activeDateCount, count); }
// Unlike the one-time marks below, this defaults to true, so the flag stays on until someone
// stores false.
bool GlobalData::HideDebugFlag() { return GamePrefs::GetBool(Key::HideDebugFlag, true); }
void GlobalData::setHideDebugFlag(bool hide) { GamePrefs::SetBool(Key::HideDebugFlag, hide); }
std::string GlobalData::lastLoginGameVersion() { return GamePrefs::GetString(Key::lastLoginGameVersion, ""); }
void GlobalData::setLastLoginGameVersion(const std::string& version) {
  GamePrefs::SetString(Key::lastLoginGameVersion, version);
}

bool GlobalData::hasInitAdToken_NewUser() { return Flag(Key::hasInitAdToken_NewUser); }
void GlobalData::setHasInitAdToken_NewUser(bool done) { SetFlag(Key::hasInitAdToken_NewUser, done); }
bool GlobalData::hasInitOldCoin_NewUser() { return Flag(Key::hasInitOldCoin_NewUser); }
void GlobalData::setHasInitOldCoin_NewUser(bool done) { SetFlag(Key::hasInitOldCoin_NewUser, done); }
bool GlobalData::hasAlreadyGetHintAward_NewUser() { return Flag(Key::hasAlreadyGetHintAward_NewUser); }
void GlobalData::setHasAlreadyGetHintAward_NewUser(bool done) { SetFlag(Key::hasAlreadyGetHintAward_NewUser, done); }
bool GlobalData::hasInitCoin_NewUser() { return Flag(Key::hasInitCoin_NewUser); }
void GlobalData::setHasInitCoin_NewUser(bool done) { SetFlag(Key::hasInitCoin_NewUser, done); }
bool GlobalData::hasInitBucket_NewUser() { return Flag(Key::hasInitBucket_NewUser); }
void GlobalData::setHasInitBucket_NewUser(bool done) { SetFlag(Key::hasInitBucket_NewUser, done); }

std::optional<std::string> GlobalData::lastPaintingPicNameID_OnQuit() {
  std::string id = GamePrefs::GetString(Key::lastPaintingPicNameID_OnQuit, "");
  if (id.empty()) return std::nullopt;
  return id;
}
void GlobalData::setLastPaintingPicNameID_OnQuit(const std::optional<std::string>& id) {
  GamePrefs::SetString(Key::lastPaintingPicNameID_OnQuit, id.value_or(""));
}

std::string GlobalData::paintHighlightTextureName() { return GamePrefs::GetString(Key::paintHighlightTextureName, ""); }
void GlobalData::setPaintHighlightTextureName(const std::string& name) {
  GamePrefs::SetString(Key::paintHighlightTextureName, name);
}

engine::Color GlobalData::paintHighlightColor() {
  std::string text = GamePrefs::GetString(Key::paintHighlightColor, "");
  // Handled before parsing, so ParseColor32 only ever gets non-empty text.
  if (text.empty()) return engine::Color::White();
  return LVColTools::ParseColor32(text);
}
void GlobalData::setPaintHighlightColor(const engine::Color& colour) {
  GamePrefs::SetString(Key::paintHighlightColor, LVColTools::EncodeColor32(colour));
}

std::string GlobalData::choosingGameMusicName() { return GamePrefs::GetString(Key::choosingGameMusicName, ""); }
void GlobalData::setChoosingGameMusicName(const std::string& name) {
  GamePrefs::SetString(Key::choosingGameMusicName, name);
}

void GlobalData::SetRegisterDateTime(engine::DateTime date) {
  // Ticks keep the time of day, which the text form of the other dates would lose.
  GamePrefs::SetString(Key::registerDate, std::to_string(date.Ticks()));
}

// Sets date on every path, so the caller must look at the result to tell a stored date from the
// fallback.
bool GlobalData::TryGetRegisterDateTime(engine::DateTime& date) {
  if (GamePrefs::HasKey(Key::registerDate)) {
    std::string text = GamePrefs::GetString(Key::registerDate, "");
    int64_t ticks = 0;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), ticks);
    // The whole text must be one number in range: for "123x" parsing stops at the x, p falls short
    // of the end and the value is rejected.
    if (!text.empty() && ec == std::errc() && p == text.data() + text.size()) {
      date = engine::DateTime::FromTicks(ticks);
      return true;
    }
  }
  // The fallback is not stored, so a later call gives a later time until SetRegisterDateTime is
  // called.
  date = LocalTime::Now();
  return false;
}

// Restores only the two flags; stored preferences and the music index source stay as they are.
void GlobalData::ResetRunFlags() {
  isNewUser = false;
  isInApp = true;
}
