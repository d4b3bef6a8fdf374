/*
 * Parses the back-to-app table from text and finds the row for a game time. For example,
 * "0;600;40;1" becomes a row for times from 0 up to but excluding 600, with 40 seconds away and
 * showDirectly false.
 */
#include "ads_analytics/InterstitialTimeIntervalConfig.h"

#include <charconv>

namespace {

// Empty pieces are dropped, so "0;;40;1" yields three fields and Create skips that item. Fields
// after the fourth are ignored.
std::vector<std::string> SplitNonEmpty(const std::string& s, char sep) {
  std::vector<std::string> out;
  size_t start = 0;
  while (start <= s.size()) {
    size_t end = s.find(sep, start);
    if (end == std::string::npos) end = s.size();
    if (end > start) out.push_back(s.substr(start, end - start));
    start = end + 1;
  }
  return out;
}

bool ParseInt(const std::string& s, int& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}

}  // namespace

std::shared_ptr<InterstitialTimeIntervalConfig> InterstitialTimeIntervalConfig::Create(const std::string& str) {
  auto table = std::make_shared<InterstitialTimeIntervalConfig>();
  for (const std::string& item : SplitNonEmpty(str, '|')) {
    auto fields = SplitNonEmpty(item, ';');
    if (fields.size() < 4) continue;
    int v[4];
    bool ok = true;
    for (int i = 0; i < 4 && ok; ++i) ok = ParseInt(fields[i], v[i]);
    if (!ok) continue;
    table->m_ConfigInfoList.push_back(
        {static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2]), v[3] != 1});
  }
  return table;
}

bool InterstitialTimeIntervalConfig::TryGetBackDurationAndShowType(float currentGameTime, float& backDuration,
                                                                   bool& showDirectly) const {
  if (m_ConfigInfoList.empty()) {
    backDuration = -1;
    showDirectly = true;
    return false;
  }
  // The last row is the fallback for times in a gap, before the first row or past the end. Rows
  // are tried in text order, so the earlier of two overlapping rows wins.
  const ConfigInfo* hit = &m_ConfigInfoList.back();
  for (const ConfigInfo& c : m_ConfigInfoList) {
    if (c.startTime <= currentGameTime && currentGameTime < c.endTime) {
      hit = &c;
      break;
    }
  }
  backDuration = hit->backDuration;
  showDirectly = hit->showDirectly;
  return true;
}
