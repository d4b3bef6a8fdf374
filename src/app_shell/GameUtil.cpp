/*
 * Stateless helpers that turn raw values into hashes, dates, display text and yes-or-no answers.
 * Hashing and date parsing report unusable input as an empty optional, so callers must check
 * before use. Date text is trimmed, split at its separators, converted field by field and
 * range-checked before a DateTime is built from it. The numeric formatters work in integers, so
 * their rounding is exact up to the final conversion.
 */
#include "app_shell/GameUtil.h"

#include <charconv>

#include "engine/core/log.h"
#include "engine/io/codec/md5.h"
#include "engine/io/files.h"
#include "engine/io/roots.h"
#include "engine/net/reachability.h"

namespace {

// Succeeds only if the whole view is one decimal integer that fits an int: "12a", "+5", " 5" and
// an overflowing number fail, while "-5" passes, so callers check the range themselves.
bool ParseInt(std::string_view s, int& out) {
  if (s.empty()) return false;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}

// Keeps empty fields, so "2024--5" gives three parts and the empty one then fails in ParseInt. The
// parts point into the caller's text, which must outlive them.
std::vector<std::string_view> Split(std::string_view s, char sep) {
  std::vector<std::string_view> out;
  size_t start = 0;
  while (true) {
    size_t end = s.find(sep, start);
    out.push_back(s.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return out;
}

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// The month must already be within 1 to 12, because it indexes the table directly.
int DaysIn(int y, int m) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

std::string Trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return {};
  size_t e = s.find_last_not_of(" \t\r\n");
  return s.substr(b, e - b + 1);
}

std::string TwoDigits(int n) { return n < 10 ? "0" + std::to_string(n) : std::to_string(n); }

}  // namespace

std::optional<std::string> GameUtil::ComputeMD5FromBytes(const std::vector<uint8_t>* bytes, bool toBase64) {
  // Null and empty input yield no hash and no log entry, unlike a hashing exception, which is
  // logged.
  if (!bytes || bytes->empty()) return std::nullopt;
  try {
    return toBase64 ? engine::Md5Base64(*bytes) : engine::Md5Hex(*bytes);
  } catch (const std::exception& e) {
    LOG_ERROR(std::string("ComputeMD5FromBytes() failed, error: ") + e.what());
    return std::nullopt;
  }
}

std::optional<std::string> GameUtil::ComputeMD5FromFile(const std::string& filePath, bool toBase64) {
  auto bytes = engine::files::ReadAllBytes(filePath);
  if (!bytes) {
    LOG_ERROR("ComputeMD5FromFile() failed, error: cannot read " + filePath);
    return std::nullopt;
  }
  // An empty file is treated like an empty buffer: no hash, and no error logged.
  if (bytes->empty()) return std::nullopt;
  return toBase64 ? engine::Md5Base64(*bytes) : engine::Md5Hex(*bytes);
}

int64_t GameUtil::GetTimestampFromDateTime(DateTime local) { return LocalTime::UtcSecondsFromLocal(local); }

int64_t GameUtil::GetCurrentTimestamp() {
  int64_t ms = LocalTime::NowUtcMs();
  // Rounds down on both sides of zero, where plain division would round toward it: -1 ms gives -1
  // s and -1500 ms gives -2 s.
  return ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
}

DateTime GameUtil::GetDateTimeFromTimestamp(int64_t timestamp) { return LocalTime::LocalFromUtcSeconds(timestamp); }

std::optional<DateTime> GameUtil::TryParseDateTime(const std::string& raw) {
  std::string text = Trim(raw);
  if (text.empty()) return std::nullopt;
  // Both views point into the local trimmed copy, so they must not leave this function.
  std::string_view datePart = text, timePart;
  if (size_t space = text.find(' '); space != std::string::npos) {
    datePart = std::string_view(text).substr(0, space);
    timePart = std::string_view(text).substr(space + 1);
    while (!timePart.empty() && timePart.front() == ' ') timePart.remove_prefix(1);
  }
  // One separator serves the whole date, so a mix such as "2024/5-6" splits into two fields and is
  // refused.
  char sep = datePart.find('/') != std::string_view::npos ? '/' : '-';
  auto fields = Split(datePart, sep);
  int y, m, d;
  if (fields.size() != 3 || !ParseInt(fields[0], y) || !ParseInt(fields[1], m) || !ParseInt(fields[2], d))
    return std::nullopt;
  // The month test has to come before DaysIn, which short-circuiting keeps from seeing a bad
  // month. 2023-2-29 fails here, 2024-2-29 passes.
  if (y < 1 || y > 9999 || m < 1 || m > 12 || d < 1 || d > DaysIn(y, m)) return std::nullopt;
  int hh = 0, mm = 0, ss = 0;
  if (!timePart.empty()) {
    auto t = Split(timePart, ':');
    // Seconds are optional and stay 0 when left out, so "7:05" reads as 07:05:00; an hour alone is
    // refused.
    if (t.size() < 2 || t.size() > 3 || !ParseInt(t[0], hh) || !ParseInt(t[1], mm) ||
        (t.size() == 3 && !ParseInt(t[2], ss)))
      return std::nullopt;
    if (hh < 0 || hh > 23 || mm < 0 || mm > 59 || ss < 0 || ss > 59) return std::nullopt;
  }
  return DateTime::FromDate(y, m, d, hh, mm, ss);
}

DateTime GameUtil::ParseToDateTime(const std::string& text, DateTime defaultDate) {
  return TryParseDateTime(text).value_or(defaultDate);
}

// The sign is dropped, so the order of the two dates does not matter.
int GameUtil::CalculateDayInterval(DateTime date1, DateTime date2) {
  int64_t days = date1.DayNumber() - date2.DayNumber();
  return static_cast<int>(days < 0 ? -days : days);
}

// Month and day are not padded, as in "2024-5-6", a form TryParseDateTime reads back.
std::string GameUtil::DateText(DateTime date) {
  return std::to_string(date.Year()) + "-" + std::to_string(date.Month()) + "-" + std::to_string(date.Day());
}

float GameUtil::BytesCountToKB(int64_t byteCount, int digits) {
  // Exact in integers: round(byteCount * 10^digits / 1000) with halves to even, then scale back.
  if (digits < 0) digits = 0;
  // At 15 digits even the largest 64-bit count times the scale fits in 128 bits.
  if (digits > 15) digits = 15;
  __int128 scale = 1;
  for (int i = 0; i < digits; ++i) scale *= 10;
  __int128 num = static_cast<__int128>(byteCount) * scale;
  __int128 q = num / 1000, r = num % 1000;
  // Division truncates toward zero, so a negative remainder is shifted to make q the floor. For
  // -1250 bytes at one digit, q goes from -12 to -13 with r 500, and the tie then returns it to
  // -12, giving -1.2.
  if (r < 0) {
    r += 1000;
    q -= 1;
  }
  if (r > 500 || (r == 500 && (q % 2 != 0))) q += 1;
  return static_cast<float>(static_cast<double>(q) / static_cast<double>(scale));
}

bool GameUtil::IsNetworkAvailable() {
  return engine::net::Reachability() != engine::net::NetworkReachability::NotReachable;
}

bool GameUtil::IsWifi() { return engine::net::Reachability() == engine::net::NetworkReachability::ViaLocalArea; }

bool GameUtil::IsIPad(float canvasWidth, float canvasHeight) {
  // The height test runs first and prevents a division by zero. A 3:4 canvas (0.75) counts as a
  // tablet, a 9:16 one (0.5625) does not.
  return canvasHeight > 0.f && canvasWidth / canvasHeight >= 0.65f;
}

std::string GameUtil::ReplaceBreakingSpaceToNonBreakingSpace(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    // These two bytes are the UTF-8 no-break space. Going byte by byte cannot split a character,
    // since a space byte never occurs inside a multi-byte UTF-8 sequence.
    if (c == ' ') out += "\xC2\xA0";
    else out += c;
  }
  return out;
}

std::string GameUtil::TimeSecondsToString(int totalSeconds, bool includeZeroHour) {
  if (totalSeconds < 0) totalSeconds = 0;
  int h = totalSeconds / 3600, m = totalSeconds % 3600 / 60, s = totalSeconds % 60;
  // 3599 gives "59:59" and 3600 gives "01:00:00". Hours are not wrapped into days, so they can
  // grow past two digits.
  if (totalSeconds >= 3600 || includeZeroHour) return TwoDigits(h) + ":" + TwoDigits(m) + ":" + TwoDigits(s);
  return TwoDigits(m) + ":" + TwoDigits(s);
}

// Accepts ASCII digits without sign or point; length is unchecked, so a passing text may still
// overflow an int.
bool GameUtil::IsNumber(const std::string& text) {
  if (text.empty()) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

void GameUtil::GetLevelNumberInfo(int levelId, int& stage, int& subIndex) {
  // Eight levels make a stage and both results count from 1: 10001 gives stage 1, index 1; 10008
  // gives stage 1, index 8; 10009 gives stage 2, index 1.
  int n = levelId - 10001;
  stage = (n >= 0 ? n / 8 : -((-n + 7) / 8)) + 1;  // floor
  subIndex = n % 8 + 1;
}

// Channels are scaled but not clamped, so an input above 255 gives a value above 1.
engine::Color GameUtil::Color255(float r, float g, float b, float a) {
  return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
}

std::string GameUtil::GetPackageAssetUrl() { return "file://" + engine::Roots::PackageFiles() + "/"; }
