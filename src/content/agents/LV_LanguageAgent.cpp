/*
 * Answers text keys from two separate tables: Init fixes the language and reads the packaged
 * table, Load adds the rows of the current configuration, and GetText searches the packaged table
 * first.
 */
#include "content/agents/LV_LanguageAgent.h"

#include "content/catalogue/DataManager.h"
#include "content/configuration/DeviceLanguage.h"
#include "content/configuration/LV_ConfigResolver.h"
#include "engine/core/log.h"
#include "engine/io/resources.h"
#include "engine/io/text_asset.h"

namespace {

void AddRows(const std::vector<LanguageData>& rows, std::unordered_map<std::string, LanguageData>& table) {
  for (const LanguageData& row : rows) {
    if (row.id) table.emplace(*row.id, row);
  }
}

std::string WithLineBreaks(std::string text) {
  // The pair of characters shrinks to one, so the search resumes just past the new break: a pair
  // found at index 1 is replaced there and the next search starts at 2.
  for (size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1)) text.replace(at, 2, "\n");
  return text;
}

}  // namespace

void LV_LanguageAgent::Init() {
  // Set before the table is read, so a missing or unreadable table still leaves the device
  // language in force for the document's rows.
  m_CurrentLanguate = DeviceLanguage::ToLanguageType(DeviceLanguage::Get());
  auto asset = engine::Resources::Load<engine::TextAsset>(kBuiltinTablePath);
  if (!asset) return;
  std::vector<LanguageData> rows;
  if (!LV_ConfigResolver::ParseLanguageJson(asset->text(), rows)) {
    LOG_ERROR(std::string("LV_LanguageAgent: the built-in table ") + kBuiltinTablePath + " does not read");
    return;
  }
  AddRows(rows, m_BuiltinLanguageDic);
}

void LV_LanguageAgent::Load() {
  if (const TotalConfigData* config = DataManager::CurrentConfig()) AddRows(config->languageDatas, m_LanguageDic);
  LOG_INFO("当前语言: " + std::string(LanguageTypeName(m_CurrentLanguate)) +
           ", m_LanguageDic.count = " + std::to_string(m_LanguageDic.size()) +
           ", m_BuiltinLanguageDic.count = " + std::to_string(m_BuiltinLanguageDic.size()));
  m_IsDone = true;
}

std::string LV_LanguageAgent::GetText(const std::string& key, LanguageType type) const {
  if (key.empty()) return key;
  if (auto it = m_BuiltinLanguageDic.find(key); it != m_BuiltinLanguageDic.end()) {
    // A row without text in this language does not end the search; the document's table is tried
    // next.
    if (const auto& text = it->second.Column(type)) return WithLineBreaks(*text);
  }
  if (auto it = m_LanguageDic.find(key); it != m_LanguageDic.end()) {
    if (const auto& text = it->second.Column(type)) return WithLineBreaks(*text);
  }
  return WithLineBreaks(key);
}
