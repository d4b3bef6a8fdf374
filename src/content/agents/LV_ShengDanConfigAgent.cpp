/*
 * Feeds the Christmas activity data through the runtime-config hooks and answers lookups on it.
 * The MD5 hooks compare and copy only the Christmas entry of the two records, ParseData turns
 * bytes into a record, and OnDone indexes that record and derives the activity's dates. Most
 * lookups read the indexes, while the full list comes from the inherited m_Data.
 */
#include "content/agents/LV_ShengDanConfigAgent.h"

#include <algorithm>

#include "content/catalogue/DataManager.h"
#include "content/catalogue/DynamicDataParser.h"
#include "content/agents/LV_PlayerConfigAgent.h"
#include "content/agents/LoadedPlayerSave.h"
#include "storage/LV_UrlDef.h"

LV_Url LV_ShengDanConfigAgent::GetDataUrl() const { return LV_UrlDef::GetChristmasConfigDataUrl(); }

bool LV_ShengDanConfigAgent::CheckNeedUpdate(const ConfigMD5Info& local, const ConfigMD5Info& net) const {
  return local.christmasConfigMD5.md5 != net.christmasConfigMD5.md5;
}

bool LV_ShengDanConfigAgent::VerifyMD5(const ConfigMD5Info*, const ConfigMD5Info& net, const Bytes& bytes) const {
  return net.christmasConfigMD5.CompareMD5(bytes);
}

void LV_ShengDanConfigAgent::UpdateMD5(ConfigMD5Info& local, const ConfigMD5Info& net) {
  local.christmasConfigMD5.CopyFrom(&net.christmasConfigMD5);
}

LV_ShengDanConfigAgent::DataPtr LV_ShengDanConfigAgent::ParseData(const Bytes* bytes, bool) {
  return bytes ? DynamicDataParser::ParseChristmasTotalConfig(*bytes) : nullptr;
}

void LV_ShengDanConfigAgent::OnDone(const DataPtr& data, bool) {
  if (data) {
    for (const auto& config : data->configs) {
      // Only a newly inserted ID joins the ordered list, so the map and the list hold the same
      // sets. With IDs A, B, A the list becomes A, B and the second A is dropped.
      if (m_ChristmasConfigDic.try_emplace(config->configID, config).second)
        m_ChristmasConfigsInOrder.push_back(config);
    }
    for (const auto& pic : data->pics) m_ChristmasPicConfigDic.try_emplace(pic->picNameID, pic);
    for (const auto& meta : data->metaDatas) m_ChristmasMetaDataDic.try_emplace(meta->c_id, meta);
    // Reorders the record's own list in place; m_ChristmasConfigsInOrder was filled above and
    // keeps the arrival order.
    std::stable_sort(data->configs.begin(), data->configs.end(),
                     [](const auto& a, const auto& b) { return a->c_order < b->c_order; });
  }
  // Has to follow the indexing, since it reads the text lookup; with null data it reads what
  // earlier loads left. A missing text and one that does not parse both give the fallback.
  auto dateOf = [this](int id, engine::DateTime fallback) {
    const std::string* text = GetChristmasMetaDataStr(id);
    return text ? engine::DateTime::Parse(*text).value_or(fallback) : fallback;
  };
  m_StartDate = dateOf(kStartDateTextId, NoStartDate());
  m_EndDate = dateOf(kEndDateTextId, NoEndDate());
}

const std::vector<std::shared_ptr<ChristmasConfig>>* LV_ShengDanConfigAgent::GetAllChristmasConfig() const {
  return m_Data ? &m_Data->configs : nullptr;
}

const ChristmasConfig* LV_ShengDanConfigAgent::GetChristmasConfig(const std::string& configID) const {
  if (configID.empty()) return nullptr;
  const auto it = m_ChristmasConfigDic.find(configID);
  return it == m_ChristmasConfigDic.end() ? nullptr : it->second.get();
}

const ChristmasConfig* LV_ShengDanConfigAgent::GetChristmasConfig_FromPic(const std::string& picNameID) const {
  if (picNameID.empty()) return nullptr;
  for (const auto& config : m_ChristmasConfigsInOrder) {
    const auto& pics = config->picNameIDs;
    if (std::find(pics.begin(), pics.end(), picNameID) != pics.end()) return config.get();
  }
  return nullptr;
}

const ChristmasPicConfig* LV_ShengDanConfigAgent::GetChristmasPic(const std::string& picNameID) const {
  if (picNameID.empty()) return nullptr;
  const auto it = m_ChristmasPicConfigDic.find(picNameID);
  return it == m_ChristmasPicConfigDic.end() ? nullptr : it->second.get();
}

bool LV_ShengDanConfigAgent::CanUnlockChristmasConfig(const std::string& configID) const {
  const ChristmasConfig* config = GetChristmasConfig(configID);
  if (!config) return false;
  // A set without keys unlocks before the player save is consulted. With keys X and Y, a
  // collection of X alone gives false; order and duplicates make no difference.
  if (config->keys.empty()) return true;
  LV_PlayerConfigAgent* player = LoadedPlayerSave();
  if (!player) return false;
  const std::vector<std::string>& collected = player->GetAllChristmasCollections();
  if (collected.empty()) return false;
  return std::all_of(config->keys.begin(), config->keys.end(), [&](const std::string& key) {
    return std::find(collected.begin(), collected.end(), key) != collected.end();
  });
}

const std::string* LV_ShengDanConfigAgent::GetChristmasMetaDataStr(int id) const {
  const auto it = m_ChristmasMetaDataDic.find(id);
  return it == m_ChristmasMetaDataDic.end() ? nullptr : &it->second->c_text;
}
