/*
 * Turns a key into styled text on a label, and registers the component with its scene fields.
 * Awake can take the key from the label and localise at once; DoLocalization repeats the stored
 * values. Both end in the long SetText, which stores its values before it looks for a label or a
 * text, so that an early call can be repeated later.
 */
#include "ui/LV_LocalizationImp.h"

#include <utility>

#include "content/catalogue/DataHelper.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_registry.h"
#include "framework/StringFormat.h"

void LV_LocalizationImp::Awake() {
  CheckInit();
  // The key is read before the label is translated, and only once: a second reading would take the
  // translated text for a key.
  if (useTextContentForKey && !m_IsGetTextKeyOnLabel) {
    m_IsGetTextKeyOnLabel = true;
    if (engine::Text* text = m_Label.Get()) textKey = text->text();  // the scene's text is the key
  }
  if (doOnAwake && !m_IsDoneOnAwake) {
    m_IsDoneOnAwake = true;
    DoLocalization();
  }
}

void LV_LocalizationImp::CheckInit() {
  if (m_IsInit) return;
  // Set before the search, so the label is looked for once even when none is found.
  m_IsInit = true;
  if (sceneObject()) m_Label = sceneObject()->GetComponent<engine::Text>();
}

std::string LV_LocalizationImp::GetText(const std::string& key) { return DataHelper::GetLocalizationText(key); }

void LV_LocalizationImp::DoLocalization() {
  if (!textKey.empty()) SetText(prefix, textKey, suffix, param);
}

void LV_LocalizationImp::SetText(const std::string& key, const std::vector<std::string>& args) {
  SetText("", key, "", args);
}

void LV_LocalizationImp::SetText(const std::string& prefixText, const std::string& key, const std::string& suffixText,
                                 const std::vector<std::string>& args) {
  // Copies first: the values may be this component's own fields (DoLocalization passes them).
  std::string newPrefix = prefixText, newKey = key, newSuffix = suffixText;
  std::vector<std::string> newParam = args;
  prefix = std::move(newPrefix);
  textKey = std::move(newKey);
  suffix = std::move(newSuffix);
  param = std::move(newParam);
  CheckInit();
  engine::Text* label = m_Label.Get();
  if (!label) return;
  std::string text = GetText(textKey);
  if (text.empty()) return;  // no text yet: the label keeps what it shows
  if (!prefix.empty()) text = prefix + text;
  if (!suffix.empty()) text += suffix;
  // Formatting follows the joining, so placeholders in the affixes are filled too. Without
  // arguments it is skipped and braces stay as written.
  if (!param.empty()) text = FormatComposite(text, param);
  label->set_text(LV_TextHelper::AddStyleSymbol(text, textStyle));
}

void RegisterLocalizationTypes() {
  // Makes a repeated call harmless to the existing registration.
  if (engine::TypeRegistry::Find("LV_LocalizationImp")) return;
  engine::TypeRegistry::Register<LV_LocalizationImp>("LV_LocalizationImp")
      .Field("textKey", &LV_LocalizationImp::textKey)
      .Field("useTextContentForKey", &LV_LocalizationImp::useTextContentForKey)
      .Field("doOnAwake", &LV_LocalizationImp::doOnAwake)
      .Field("textStyle", &LV_LocalizationImp::textStyle)
      .Field("prefix", &LV_LocalizationImp::prefix)
      .Field("suffix", &LV_LocalizationImp::suffix)
      .Field("param", &LV_LocalizationImp::param);
}
