#pragma once

#include "engine/canvas/rect_transform.h"
#include "engine/core/handle.h"
#include "ui/LV_AWindow.h"
#include "ui/LV_IWindowAnimate.h"

namespace engine {
class Graphic;
}

// The music choice popup: four items, one of them framed; trying an item plays it, confirming keeps it, closing
// goes back to the music that played before.
class LVWindow_SoundSelect : public LV_AWindow, public LV_IWindowAnimate {
 public:
  static constexpr int kItemCount = 4;

  engine::Handle<engine::RectTransform> panel;
  engine::Handle<engine::RectTransform> itemsSelectFrame;
  engine::Handle<engine::RectTransform> itemsRoot;

  int choosingIndex() const { return m_choosingIndex; }
  bool isHasTryListenMusic() const { return m_isHasTryListenMusic; }

  void EnterAnimation(const LV_WindowParamPtr& showData, std::function<void()> onComplete) override;
  void ExitAnimation(const LV_WindowParamPtr& hideData, std::function<void()> onComplete) override;

 protected:
  void OnInitProperty(UIWindowProperty& property) override;
  void OnAddBgMask(engine::SceneObject* mask) override;
  void OnBeforeShow(const LV_WindowParamPtr& showData) override;
  void OnAfterHide(const LV_WindowParamPtr& hideData) override;
  void OnClickButton(engine::SceneObject* button) override;

 private:
  void ChooseItem(int index);
  engine::Graphic* MaskGraphic() const;

  int m_choosingIndex = 0;
  int m_beforeShowChoosingIndex = 0;
  bool m_isHasTryListenMusic = false;
  engine::Handle<engine::SceneObject> m_bgMask;
};
