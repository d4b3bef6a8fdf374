#pragma once

#include <vector>

#include "devtools/windows/LanguageItem.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/scroll_rect.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "ui/LV_AWindow.h"

// The language test panel: the current language first (picked), then the others; a pick is remembered under
// "_GameTest_GameLanguage" and changes nothing else. A tap on the dark background closes it.
class Panel_LanguageTest : public LV_AWindow {
 public:
  static constexpr const char* kPreferenceKey = "_GameTest_GameLanguage";

  engine::Handle<engine::ScrollRect> scrollRect;
  engine::Handle<engine::RectTransform> itemHolder;
  engine::Handle<engine::SceneObject> itemPF;
  std::vector<engine::Handle<LanguageItem>> m_ItemList;

  void CreateItems();
  void OnItemClick(LanguageItem& item);
  // The languages in the panel's order for a current language.
  static std::vector<LanguageType> Offered(LanguageType current);

 protected:
  void OnInitProperty(UIWindowProperty& property) override;
  void OnInit() override;
  void OnClickBgMask() override;
};
