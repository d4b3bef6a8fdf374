/*
 * Splits the comma-separated keys of each push record into lists by day part, then draws one key
 * at random and translates it on request.
 */
#include "content/agents/LV_TuisongConfigAgent.h"

#include "content/catalogue/DataManager.h"
#include "content/agents/LV_LanguageAgent.h"
#include "content/configuration/TotalConfigData.h"
#include "engine/core/application.h"

void LV_TuisongConfigAgent::Load() {
  // Records of one part append to the same list, so without this a second Load would double the
  // keys.
  mPushDict.clear();
  if (const TotalConfigData* config = DataManager::CurrentConfig()) {
    for (const PushInfo& info : config->pushInfo) {
      // The part's list exists even for a record without texts; every comma piece counts, empty ones too.
      std::vector<std::string>& keys = mPushDict[info.GetPushType()];
      if (info.c_content.empty()) continue;
      size_t start = 0;
      for (;;) {
        const size_t comma = info.c_content.find(',', start);
        // At the last piece comma is npos, and substr cuts the oversized length at the end of the
        // text. "a,,b" gives "a", "" and "b".
        keys.push_back(info.c_content.substr(start, comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
      }
    }
  }
  m_IsDone = true;
}

std::optional<std::string> LV_TuisongConfigAgent::GetPushContentByType(TimePartType type) const {
  auto it = mPushDict.find(type);
  if (it == mPushDict.end() || it->second.empty()) return std::nullopt;
  const std::string& key =
      it->second[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(it->second.size())))];
  DataManager* data = DataManager::InstanceNotAutoCreate();
  LV_LanguageAgent* language = data ? data->languageProxy() : nullptr;
  // Without a language agent the caller gets the untranslated key.
  return language ? language->GetText(key) : key;
}
