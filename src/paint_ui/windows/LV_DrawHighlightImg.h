#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/canvas/rect_transform.h"
#include "engine/canvas/selectable.h"
#include "engine/core/handle.h"
#include "engine/render/color.h"
#include "ui/LV_AWindow.h"
#include "ui/LV_IWindowAnimate.h"

namespace engine {
class Image;
class Transform;
}  // namespace engine

// The highlight choice of the paint screen: the pattern and the colour that mark the rooms of the chosen colour.
// Confirming stores both and tells the paint engine; closing keeps what was stored.
class LV_DrawHighlightImg : public LV_AWindow, public LV_IWindowAnimate {
 public:
  static constexpr int kTextureCount = 11;
  static constexpr int kColorCount = 13;
  static constexpr engine::Color32 kFirstColorButtonTint{0xDB, 0xDF, 0xEB, 0xFF};
  static const std::array<std::string, kTextureCount> textureNames;
  static const std::array<engine::Color32, kColorCount> colors;

  engine::Handle<engine::RectTransform> panel;
  // The buttons are the children of these two rows, in the order of the two tables.
  engine::Handle<engine::RectTransform> styleRoot;
  engine::Handle<engine::RectTransform> colorRoot;
  engine::Handle<engine::RectTransform> styleFrame;
  engine::Handle<engine::RectTransform> colorFrame;
  engine::Handle<engine::Image> exampleIma;

  int choosingStyleIndex() const { return _choosingStyleIndex; }
  int choosingColorIndex() const { return _choosingColorIndex; }
  const std::vector<engine::Handle<engine::Button>>& styleBtns() const { return m_styleBtns; }
  const std::vector<engine::Handle<engine::Button>>& colorBtns() const { return m_colorBtns; }

  void EnterAnimation(const LV_WindowParamPtr& showData, std::function<void()> onComplete) override;
  void ExitAnimation(const LV_WindowParamPtr& hideData, std::function<void()> onComplete) override;

 protected:
  void OnInitProperty(UIWindowProperty& property) override;
  void OnInit() override;
  void OnBeforeShow(const LV_WindowParamPtr& showData) override;
  void OnAfterHide(const LV_WindowParamPtr& hideData) override;
  void OnClickButton(engine::SceneObject* button) override;

 private:
  void ChooseStyle(int index);
  void ChooseColor(int index);
  void UpdateExample();
  void Confirm();

  std::vector<engine::Handle<engine::Button>> m_styleBtns;
  std::vector<engine::Handle<engine::Button>> m_colorBtns;
  int _choosingStyleIndex = 0;
  int _choosingColorIndex = 0;
};
