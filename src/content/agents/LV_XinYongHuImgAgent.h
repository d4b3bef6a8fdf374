#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "content/configuration/ConfigSections.h"
#include "content/agents/LV_ConfigAgent.h"
#include "engine/core/date_time.h"
#include "engine/io/codec/json.h"

// The new-user pictures: a new player is placed once in one group of the NewuserPicture1 section, whose pictures
// then unlock day by day counted from the registration day. The state lives in the preference store as JSON and
// only grows: enabled or not is fixed at creation, unlocked pictures stay, finished stays finished.
class LV_XinYongHuImgAgent : public LV_ConfigAgent {
 public:
  static constexpr const char* kSaveKey = "_NewUserPicDataFilter";

  struct PicInfo {
    std::string picNameID;
    int32_t unlockDay = 0;
    int32_t order = 0;
    BRIMVALE_JSON(PicInfo, picNameID, unlockDay, order)
  };

  struct NewUserSaveInfo {
    bool isEnable = false;
    bool isFinish = false;
    std::string timestamp_enable;
    std::string timestamp_finish;
    std::optional<std::string> groupName;
    bool isEmptyGroup = false;
    std::vector<PicInfo> pics;
    BRIMVALE_JSON(NewUserSaveInfo, isEnable, isFinish, timestamp_enable, timestamp_finish, groupName, isEmptyGroup,
                  pics)
  };

  struct NUPicData {
    std::string picNameID;
    engine::DateTime date;
    int32_t sortOrder = 0;
  };

  // Chooses the group and unlocks the due pictures (the document in use), stores the record, and is done.
  void Load() override;
  // The same load over the given groups of the section.
  void LoadFrom(const std::vector<NewUserPicConfig>& groups);
  void SaveData();
  static std::optional<NewUserSaveInfo> LoadSaveData();

  bool GetIsEnable() const { return m_SaveInfo.isEnable && !m_SaveInfo.isEmptyGroup; }
  const std::optional<std::string>& GetGroupName() const { return m_SaveInfo.groupName; }
  bool GetIsFinish() const { return m_SaveInfo.isFinish; }
  bool GetIsStartNewUserPicOnThisDay() const { return IsToday(m_SaveInfo.timestamp_enable); }
  bool GetIsFinishOnThisDay() const { return IsToday(m_SaveInfo.timestamp_finish); }
  std::optional<std::vector<NUPicData>> GetTotalNewUserPicDatas() const;
  std::optional<std::vector<NUPicData>> GetCurrentNewUserPicDatas() const;
  bool IsNewUserPic_TheLastUnlock(const std::string& picNameID) const;
  static engine::DateTime _UnlockDayToDateTime(int unlockDay);

  // The group by the device-stable number against the rising c_random thresholds; none without groups.
  static std::optional<NewUserPicConfig> ChooseGroup(const std::vector<NewUserPicConfig>& groups);
  // From the advertising identifier's hash when there is one (the remainder keeps the hash's sign, so -99..99
  // for 100), else a uniform 0..range-1.
  static int GetRandomNumFromIDFA(int range);
  static int32_t IdentifierHash(const std::string& text);

  const NewUserSaveInfo& saveInfo() const { return m_SaveInfo; }
  const std::vector<std::string>& lastUnlockPicNameIDs() const { return m_LastUnlock_PicNameIDs; }

 private:
  static bool IsToday(const std::string& timestamp);
  void UnlockDuePictures();
  void RefreshLastUnlock();

  NewUserSaveInfo m_SaveInfo;
  std::optional<NewUserPicConfig> m_CurrentConfig;
  std::vector<std::string> m_LastUnlock_PicNameIDs;
};
