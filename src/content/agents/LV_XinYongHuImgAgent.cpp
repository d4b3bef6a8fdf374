/*
 * Releases a group of pictures to a new user day by day after registration. LoadFrom restores the
 * stored record or decides whether the player takes part, settles the group, unlocks the pictures
 * that are due and saves. The record m_SaveInfo carries the state between runs, while
 * m_CurrentConfig and m_LastUnlock_PicNameIDs are filled during a load, so the getters are
 * meaningful only after one.
 */
#include "content/agents/LV_XinYongHuImgAgent.h"

#include <algorithm>
#include <charconv>

#include "framework/GameUtil.h"
#include "framework/GlobalData.h"
#include "framework/HostServices.h"
#include "framework/hubs/StatisticsRequest.h"
#include "content/catalogue/DataHelper.h"
#include "content/catalogue/DataManager.h"
#include "content/configuration/TotalConfigData.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "framework/GamePrefs.h"
#include "storage/StorageName.h"

namespace {

// The whole text must be a number: 12 passes, while 12x, an empty text and a value beyond 64 bits
// give none.
std::optional<int64_t> ParseInt64(const std::string& text) {
  int64_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

bool SameDay(engine::DateTime a, engine::DateTime b) {
  return a.Year() == b.Year() && a.Month() == b.Month() && a.Day() == b.Day();
}

}  // namespace

void LV_XinYongHuImgAgent::Load() {
  const TotalConfigData* config = DataManager::CurrentConfig();
  LoadFrom(config ? config->newUserPicDatas : std::vector<NewUserPicConfig>{});
}

void LV_XinYongHuImgAgent::LoadFrom(const std::vector<NewUserPicConfig>& groups) {
  // A stored record wins over the present new-user flag, so a player once stored as not enabled
  // stays out even if a section appears later.
  if (auto stored = LoadSaveData()) {
    m_SaveInfo = std::move(*stored);
  } else {
    m_SaveInfo = NewUserSaveInfo();
    m_SaveInfo.isEnable = !groups.empty() && GlobalData::isNewUser;
    if (m_SaveInfo.isEnable) m_SaveInfo.timestamp_enable = std::to_string(GameUtil::GetCurrentTimestamp());
  }

  // An enabled record whose section has since gone keeps its state and waits for the section to come back.
  if (m_SaveInfo.isEnable && !groups.empty()) {
    // A finished record needs no group any more; only the list of newest pictures, which is not
    // part of the record, is rebuilt.
    if (m_SaveInfo.isFinish) {
      RefreshLastUnlock();
    } else {
      auto named = [&](const std::string& name) {
        return std::find_if(groups.begin(), groups.end(),
                            [&](const NewUserPicConfig& g) { return g.groupName == name; });
      };
      // Chooses only when no group is stored or the stored name has left the section; otherwise
      // the player keeps the same group across runs. The report goes out only with a new choice.
      if (!m_SaveInfo.groupName || m_SaveInfo.groupName->empty() || named(*m_SaveInfo.groupName) == groups.end()) {
        if (auto chosen = ChooseGroup(groups)) {
          m_SaveInfo.groupName = chosen->groupName;
          RaiseEvent(StatisticsRequest::onUserGroupName,
                     [&](UserGroupNameReportArgs& a) { a.groupName = chosen->groupName; });
        }
      }
      if (m_SaveInfo.groupName) {
        auto it = named(*m_SaveInfo.groupName);
        if (it != groups.end()) {
          m_CurrentConfig = *it;
          if (it->isEmptyGroup) {
            m_SaveInfo.isEmptyGroup = true;
          } else {
            UnlockDuePictures();
          }
        }
      }
    }
  }
  // Reached on every path, also for a player who is not enabled, so that the next load finds the
  // decision.
  SaveData();
  m_IsDone = true;
}

// Walks from day 0 to the last day or the days since registration, whichever is smaller, and so
// catches up on days without a load. With entries for days 0, 1 and 3 and two days elapsed, days 0
// and 1 unlock, day 2 adds nothing and day 3 waits.
void LV_XinYongHuImgAgent::UnlockDuePictures() {
  if (!m_CurrentConfig || !m_CurrentConfig->pictureInfos || m_CurrentConfig->pictureInfos->empty()) return;
  const std::vector<NewUserPicInfo>& pictures = *m_CurrentConfig->pictureInfos;
  // The list's last entry ends the unlocking, whatever day an earlier entry names.
  const int lastDay = pictures.back().unlockDay;
  engine::DateTime registered;
  if (!GlobalData::TryGetRegisterDateTime(registered)) return;
  const int elapsed = GameUtil::CalculateDayInterval(DataHelper::GetNowTime(), registered);

  for (int day = 0; day <= lastDay && day <= elapsed; ++day) {
    // A day counts as unlocked once one of its pictures is stored, so repeated loads add no
    // duplicates.
    const bool unlocked = std::any_of(m_SaveInfo.pics.begin(), m_SaveInfo.pics.end(),
                                      [day](const PicInfo& p) { return p.unlockDay == day; });
    if (unlocked) continue;
    for (const NewUserPicInfo& p : pictures)
      if (p.unlockDay == day) m_SaveInfo.pics.push_back({p.picNameID, p.unlockDay, p.order});
  }
  // Sorts by day, then by order within the day: (1, 2), (0, 5), (1, 1) becomes (0, 5), (1, 1), (1,
  // 2).
  std::stable_sort(m_SaveInfo.pics.begin(), m_SaveInfo.pics.end(), [](const PicInfo& a, const PicInfo& b) {
    return a.unlockDay != b.unlockDay ? a.unlockDay < b.unlockDay : a.order < b.order;
  });
  RefreshLastUnlock();
  if (m_SaveInfo.pics.size() >= pictures.size()) {
    m_SaveInfo.isFinish = true;
    m_SaveInfo.timestamp_finish = std::to_string(GameUtil::GetCurrentTimestamp());
  }
}

void LV_XinYongHuImgAgent::RefreshLastUnlock() {
  if (m_SaveInfo.pics.empty()) return;
  // Looks for the highest unlocked day, not today: with pictures of days 0, 0 and 2 the result is
  // that of day 2, even many days later.
  int lastDay = m_SaveInfo.pics.front().unlockDay;
  for (const PicInfo& p : m_SaveInfo.pics) lastDay = std::max(lastDay, p.unlockDay);
  m_LastUnlock_PicNameIDs.clear();
  for (const PicInfo& p : m_SaveInfo.pics)
    if (p.unlockDay == lastDay) m_LastUnlock_PicNameIDs.push_back(p.picNameID);
}

void LV_XinYongHuImgAgent::SaveData() {
  auto text = engine::ToJson(m_SaveInfo);
  if (!text) {
    LOG_ERROR("NewUserPicDataFilter: SaveData(): parse json failed! msg = the record could not be written");
    return;
  }
  if (!text->empty()) GamePrefs::SetString(kSaveKey, *text);
}

// JSON that throws is logged and treated as no record, so LoadFrom decides participation again
// from the present flag.
std::optional<LV_XinYongHuImgAgent::NewUserSaveInfo> LV_XinYongHuImgAgent::LoadSaveData() {
  const std::string text = GamePrefs::GetString(kSaveKey, "");
  if (text.empty()) return std::nullopt;
  try {
    return engine::FromJson<NewUserSaveInfo>(text);
  } catch (const std::exception& e) {
    LOG_ERROR(std::string("NewUserPicDataFilter: LoadSaveData(): parse json failed! msg = ") +
              StorageName::Printable(e.what()));
    return std::nullopt;
  }
}

bool LV_XinYongHuImgAgent::IsToday(const std::string& timestamp) {
  auto seconds = ParseInt64(timestamp);
  return seconds && SameDay(GameUtil::GetDateTimeFromTimestamp(*seconds), DataHelper::GetNowTime());
}

std::optional<std::vector<LV_XinYongHuImgAgent::NUPicData>> LV_XinYongHuImgAgent::GetTotalNewUserPicDatas() const {
  if (!m_CurrentConfig || !m_CurrentConfig->pictureInfos) return std::nullopt;
  std::vector<NUPicData> out;
  for (const NewUserPicInfo& p : *m_CurrentConfig->pictureInfos)
    out.push_back({p.picNameID, _UnlockDayToDateTime(p.unlockDay), p.order});
  return out;
}

std::optional<std::vector<LV_XinYongHuImgAgent::NUPicData>> LV_XinYongHuImgAgent::GetCurrentNewUserPicDatas() const {
  if (m_SaveInfo.pics.empty()) return std::nullopt;
  std::vector<NUPicData> out;
  for (const PicInfo& p : m_SaveInfo.pics) out.push_back({p.picNameID, _UnlockDayToDateTime(p.unlockDay), p.order});
  return out;
}

bool LV_XinYongHuImgAgent::IsNewUserPic_TheLastUnlock(const std::string& picNameID) const {
  if (picNameID.empty()) return false;
  return std::find(m_LastUnlock_PicNameIDs.begin(), m_LastUnlock_PicNameIDs.end(), picNameID) !=
         m_LastUnlock_PicNameIDs.end();
}

// Day 0 is the registration date-time itself and day 3 is three days later; without a registration
// the base is 1980-01-01.
engine::DateTime LV_XinYongHuImgAgent::_UnlockDayToDateTime(int unlockDay) {
  engine::DateTime registered;
  if (!GlobalData::TryGetRegisterDateTime(registered)) registered = engine::DateTime::Of(1980, 1, 1);
  return registered.AddDays(unlockDay);
}

// Each c_random is an upper bound, tried in ascending order. With bounds 30, 60 and 100, a draw of
// 45 fails 45 < 30 and passes 45 < 60, which takes the second group. A draw that no bound exceeds,
// such as 80 with bounds 30 and 60, falls through to an equal chance among all groups.
std::optional<NewUserPicConfig> LV_XinYongHuImgAgent::ChooseGroup(const std::vector<NewUserPicConfig>& groups) {
  if (groups.empty()) return std::nullopt;
  std::vector<NewUserPicConfig> sorted = groups;
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const NewUserPicConfig& a, const NewUserPicConfig& b) { return a.c_random < b.c_random; });
  const int r = GetRandomNumFromIDFA(100);
  for (const NewUserPicConfig& g : sorted)
    if (r < g.c_random) return g;
  return sorted[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(sorted.size())))];
}

int32_t LV_XinYongHuImgAgent::IdentifierHash(const std::string& text) {
  // FNV-1a over the UTF-8 bytes: fixed across runs and builds, unlike std::hash.
  uint32_t h = 2166136261u;
  // Read as unsigned, because a negative char would be sign-extended and change the upper bits in
  // the xor.
  for (unsigned char c : text) {
    h ^= c;
    h *= 16777619u;
  }
  return static_cast<int32_t>(h);
}

// The same identifier gives the same number, which makes the group choice repeatable; without one
// the number is random. The test on range also keeps the remainder from dividing by zero.
int LV_XinYongHuImgAgent::GetRandomNumFromIDFA(int range) {
  const std::optional<std::string> id = HostServices::Get().advertisingId();
  if (range > 0 && id && !id->empty()) return IdentifierHash(*id) % range;
  return engine::Random::Range(0, range);
}
