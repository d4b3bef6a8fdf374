#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "content/configuration/EventConfig.h"
#include "content/agents/LV_RuntimeConfigAgent.h"

// The event list (news and activity entries). Its data is the list of the events that were visible and valid
// when the data arrived, highest order first; every event ever parsed in the run stays findable by id.
class LV_EventConfigAgent : public LV_RuntimeConfigAgent<EventConfigData> {
 public:
  static constexpr const char* kDataName = "Event";

  DataPtr GetData() const override { return m_VisibleEventConfigData; }

  // Null for an empty or unknown id; with checkValid, the event only while it is visible and valid today.
  const EventConfig* GetEventConfig(const std::string& eventID, bool checkValid) const;

  LV_Url GetDataUrl() const override;
  std::string GetDataName() const override { return kDataName; }
  bool IsDataAvailable(const DataPtr& data) const override { return data && !data->configs.empty(); }
  bool CheckNeedUpdate(const ConfigMD5Info& local, const ConfigMD5Info& net) const override;
  bool VerifyMD5(const ConfigMD5Info* local, const ConfigMD5Info& net, const Bytes& bytes) const override;
  void UpdateMD5(ConfigMD5Info& local, const ConfigMD5Info& net) override;
  DataPtr ParseData(const Bytes* bytes, bool isLocal) override;
  void OnDone(const DataPtr& data, bool isLocal) override;
  using LV_RuntimeConfigAgent<EventConfigData>::OnDone;

 private:
  static bool IsVisibleToday(const EventConfig& config);

  std::unordered_map<std::string, std::shared_ptr<EventConfig>> m_AllEventConfigDic;
  DataPtr m_VisibleEventConfigData;
};
