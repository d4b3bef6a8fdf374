/*
 * Turns the downloaded or saved event document into two views: a map of events by id and a sorted
 * list of those visible today. ParseData sorts the parsed list, OnDone filters it into a new list
 * and then has the banners refreshed. The MD5 methods decide whether a download is needed and
 * whether its bytes are accepted.
 */
#include "content/agents/LV_EventConfigAgent.h"

#include <algorithm>

#include "content/catalogue/DataManager.h"
#include "content/catalogue/DynamicDataParser.h"
#include "content/configuration/LV_ConfigExtension.h"
#include "content/agents/LV_HFConfigAgent.h"
#include "storage/LV_UrlDef.h"

namespace {

// The stable sort keeps events of equal c_order in their document order.
void SortHighestOrderFirst(std::vector<std::shared_ptr<EventConfig>>& configs) {
  std::stable_sort(configs.begin(), configs.end(),
                   [](const auto& a, const auto& b) { return a->c_order > b->c_order; });
}

}  // namespace

LV_Url LV_EventConfigAgent::GetDataUrl() const { return LV_UrlDef::GetEventConfigDataUrl(); }

bool LV_EventConfigAgent::CheckNeedUpdate(const ConfigMD5Info& local, const ConfigMD5Info& net) const {
  return local.eventConfigMD5.md5 != net.eventConfigMD5.md5;
}

bool LV_EventConfigAgent::VerifyMD5(const ConfigMD5Info*, const ConfigMD5Info& net, const Bytes& bytes) const {
  return net.eventConfigMD5.CompareMD5(bytes);
}

void LV_EventConfigAgent::UpdateMD5(ConfigMD5Info& local, const ConfigMD5Info& net) {
  local.eventConfigMD5.CopyFrom(&net.eventConfigMD5);
}

LV_EventConfigAgent::DataPtr LV_EventConfigAgent::ParseData(const Bytes* bytes, bool) {
  if (!bytes || bytes->empty()) return nullptr;
  DataPtr data = DynamicDataParser::ParseEventConfig(*bytes);
  if (data) SortHighestOrderFirst(data->configs);
  return data;
}

bool LV_EventConfigAgent::IsVisibleToday(const EventConfig& config) {
  return config.c_isVisible && LV_ConfigExtension::IsDateValid(&config);
}

void LV_EventConfigAgent::OnDone(const DataPtr& data, bool) {
  if (!data || data->configs.empty()) return;
  auto visible = std::make_shared<EventConfigData>();
  for (const auto& config : data->configs) {
    // The first config stored under an id stays, so a pointer from GetEventConfig remains usable
    // when a later document arrives.
    m_AllEventConfigDic.try_emplace(config->c_Eventid, config);
    if (IsVisibleToday(*config)) visible->configs.push_back(config);
  }
  SortHighestOrderFirst(visible->configs);
  // The new list is in place before RefreshData runs, so GetData already returns it during the
  // refresh.
  m_VisibleEventConfigData = std::move(visible);
  if (DataManager* registry = DataManager::InstanceNotAutoCreate()) registry->bannerDataProxy()->RefreshData();
}

const EventConfig* LV_EventConfigAgent::GetEventConfig(const std::string& eventID, bool checkValid) const {
  if (eventID.empty()) return nullptr;
  const auto it = m_AllEventConfigDic.find(eventID);
  if (it == m_AllEventConfigDic.end()) return nullptr;
  const EventConfig& config = *it->second;
  // Visibility is judged again at the call, so an event that was listed earlier but has since
  // expired yields null.
  if (checkValid && !IsVisibleToday(config)) return nullptr;
  return &config;
}
