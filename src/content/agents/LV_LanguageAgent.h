#pragma once

#include <string>
#include <unordered_map>

#include "content/agents/LV_ConfigAgent.h"
#include "content/configuration/LanguageData.h"

// The text tables: the built-in one of the app package and the configuration document's; answers a key in the
// language of the device, set once at init.
class LV_LanguageAgent : public LV_ConfigAgent {
 public:
  static constexpr const char* kBuiltinTablePath = "Data/Language";

  // Takes the device language and reads the built-in table (the first row of a key wins).
  void Init();
  // Adds the document's rows (the first row of a key wins) and is done at once.
  void Load() override;

  LanguageType currentLanguage() const { return m_CurrentLanguate; }
  std::string GetText(const std::string& key) const { return GetText(key, m_CurrentLanguate); }
  // The built-in text when it has the key in that language, else the document's, else the key itself; a stored
  // backslash-n becomes a line break. No fall-back from one language to another.
  std::string GetText(const std::string& key, LanguageType type) const;

  size_t builtinCount() const { return m_BuiltinLanguageDic.size(); }
  size_t documentCount() const { return m_LanguageDic.size(); }

 private:
  LanguageType m_CurrentLanguate = LanguageType::english;
  std::unordered_map<std::string, LanguageData> m_BuiltinLanguageDic;
  std::unordered_map<std::string, LanguageData> m_LanguageDic;
};
