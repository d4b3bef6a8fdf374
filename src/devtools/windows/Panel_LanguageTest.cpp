/*
 * Builds one entry per language from a template and lets the user pick one. OnInit creates the
 * entries, each of which reports its click to OnItemClick, and that recolours all of them and
 * stores the choice. Entries are held by handle in m_ItemList, so one that has disappeared is
 * skipped.
 */
#include "devtools/windows/Panel_LanguageTest.h"

#include <algorithm>
#include <string>

#include "content/catalogue/DataHelper.h"
#include "engine/core/instantiate.h"
#include "engine/core/transform.h"
#include "framework/GamePrefs.h"

void Panel_LanguageTest::OnInitProperty(UIWindowProperty& property) {
  property.windowType = UIWindowType::Top2;
  property.bgMaskMode = UIWindowBgMaskMode::Black;
}

void Panel_LanguageTest::OnInit() {
  if (engine::SceneObject* pf = itemPF.Get()) pf->SetActive(false);
  CreateItems();
}

void Panel_LanguageTest::OnClickBgMask() { Hide(); }

// Puts the current language first and skips it when its turn comes in the fixed list. For german
// the result starts german, english, chinese_simple and german does not appear again; a current
// language missing from the list simply adds one entry.
std::vector<LanguageType> Panel_LanguageTest::Offered(LanguageType current) {
  static const LanguageType kOthers[] = {
      LanguageType::english,    LanguageType::chinese_simple, LanguageType::chinese_traditional,
      LanguageType::german,     LanguageType::spanish,        LanguageType::french,
      LanguageType::italian,    LanguageType::japanese,       LanguageType::korean,
      LanguageType::portuguese, LanguageType::russian,        LanguageType::swedish,
      LanguageType::thai,       LanguageType::turkish,        LanguageType::vietnamese};
  std::vector<LanguageType> out{current};
  for (LanguageType t : kOthers)
    if (std::find(out.begin(), out.end(), t) == out.end()) out.push_back(t);
  return out;
}

void Panel_LanguageTest::CreateItems() {
  engine::SceneObject* pf = itemPF.Get();
  engine::RectTransform* holder = itemHolder.Get();
  if (!pf || !holder) return;
  const std::vector<LanguageType> languages = Offered(DataHelper::GetCurrentLanguage());
  for (size_t i = 0; i < languages.size(); ++i) {
    engine::SceneObject* entry = engine::Instantiate(pf, holder->transform());
    // The template was deactivated in OnInit, so each copy has to be switched on.
    entry->SetActive(true);
    auto* item = entry->AddComponent<LanguageItem>();
    item->SetLanguage(languages[i]);
    // Index 0 is the current language, because Offered puts it there.
    item->SetSelected(i == 0);
    item->onClick = [this](LanguageItem& picked) { OnItemClick(picked); };
    m_ItemList.emplace_back(item);
  }
}

void Panel_LanguageTest::OnItemClick(LanguageItem& item) {
  // Comparing addresses selects exactly the clicked entry and clears the others in the same pass.
  for (auto& h : m_ItemList)
    if (LanguageItem* other = h.Get()) other->SetSelected(other == &item);
  GamePrefs::SetString(kPreferenceKey, LanguageTypeName(item.languageType));
}
