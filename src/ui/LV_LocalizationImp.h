#pragma once

#include <string>
#include <vector>

#include "engine/canvas/text.h"
#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "ui/LV_TextHelper.h"

// Shows the language text of a key on the label of its object, with an optional prefix, suffix, format arguments
// ("{0}"... anywhere in prefix, text or suffix) and a bold or italic style. A key without text (or texts not
// loaded yet) leaves the label as it was; the values are kept, so DoLocalization repeats them later.
// Scenes may take the key from the label's own text and localise on creation. Main thread only.
class LV_LocalizationImp : public engine::Behaviour {
 public:
  std::string textKey;
  bool useTextContentForKey = false;
  bool doOnAwake = false;
  LV_TextHelper::TextStyle textStyle = LV_TextHelper::TextStyle::None;
  std::string prefix;
  std::string suffix;
  std::vector<std::string> param;  // format arguments; none when empty

  void SetText(const std::string& prefixText, const std::string& key, const std::string& suffixText,
               const std::vector<std::string>& args);
  void SetText(const std::string& key, const std::vector<std::string>& args = {});
  void DoLocalization();
  static std::string GetText(const std::string& key);
  void CheckInit();

  engine::Text* label() const { return m_Label.Get(); }

  void Awake() override;

 private:
  engine::Handle<engine::Text> m_Label;
  bool m_IsInit = false;
  bool m_IsGetTextKeyOnLabel = false;
  bool m_IsDoneOnAwake = false;
};

// Registers LV_LocalizationImp with its scene fields (templates set the key, the flags, the style and the texts).
void RegisterLocalizationTypes();
