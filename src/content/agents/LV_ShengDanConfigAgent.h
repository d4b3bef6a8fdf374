#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "content/configuration/ChristmasConfigData.h"
#include "content/agents/LV_RuntimeConfigAgent.h"

// The Christmas activity: its item sets, their pictures and its global texts, with the activity's start and end.
// The lookups keep the first record of every key across loads.
class LV_ShengDanConfigAgent : public LV_RuntimeConfigAgent<ChristmasConfigData> {
 public:
  static constexpr const char* kDataName = "Christmas";
  static constexpr int kStartDateTextId = 1;
  static constexpr int kEndDateTextId = 2;
  // The range while the activity names none: it has not begun.
  static engine::DateTime NoStartDate() { return engine::DateTime::Of(3008, 1, 1); }
  static engine::DateTime NoEndDate() { return engine::DateTime::Of(3108, 1, 1); }

  // Both the zero date-time until data arrived.
  const engine::DateTime& StartDate() const { return m_StartDate; }
  const engine::DateTime& EndDate() const { return m_EndDate; }

  // Null without data.
  const std::vector<std::shared_ptr<ChristmasConfig>>* GetAllChristmasConfig() const;
  const ChristmasConfig* GetChristmasConfig(const std::string& configID) const;
  // The first set, in the order they were added, that holds the picture.
  const ChristmasConfig* GetChristmasConfig_FromPic(const std::string& picNameID) const;
  const ChristmasPicConfig* GetChristmasPic(const std::string& picNameID) const;
  // True for a known set that needs no items, or whose every item the player has collected.
  bool CanUnlockChristmasConfig(const std::string& configID) const;
  // Null when unknown.
  const std::string* GetChristmasMetaDataStr(int id) const;

  LV_Url GetDataUrl() const override;
  std::string GetDataName() const override { return kDataName; }
  bool IsDataAvailable(const DataPtr& data) const override { return data != nullptr; }
  bool CheckNeedUpdate(const ConfigMD5Info& local, const ConfigMD5Info& net) const override;
  bool VerifyMD5(const ConfigMD5Info* local, const ConfigMD5Info& net, const Bytes& bytes) const override;
  void UpdateMD5(ConfigMD5Info& local, const ConfigMD5Info& net) override;
  DataPtr ParseData(const Bytes* bytes, bool isLocal) override;
  void OnDone(const DataPtr& data, bool isLocal) override;
  using LV_RuntimeConfigAgent<ChristmasConfigData>::OnDone;

 private:
  std::unordered_map<std::string, std::shared_ptr<ChristmasConfig>> m_ChristmasConfigDic;
  // The sets in the order they were added, for the picture lookup.
  std::vector<std::shared_ptr<ChristmasConfig>> m_ChristmasConfigsInOrder;
  std::unordered_map<std::string, std::shared_ptr<ChristmasPicConfig>> m_ChristmasPicConfigDic;
  std::unordered_map<int, std::shared_ptr<ChristmasMetaData>> m_ChristmasMetaDataDic;
  engine::DateTime m_StartDate;
  engine::DateTime m_EndDate;
};
