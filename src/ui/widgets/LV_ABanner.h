#pragma once

#include <vector>

#include "content/configuration/ConfigSections.h"
#include "engine/canvas/rect_transform.h"
#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "framework/hubs/HubEnums.h"
#include "ui/widgets/LV_BtnScale.h"

// The kind of a carousel banner; the first five follow the banner configuration's kinds.
enum class BannerType {
  Daily = 0,
  Facebook = 1,
  Picture = 2,
  Goto = 4,
  Story = 5,
  LVEditorChoice = 6,
  LVEditorChoice2 = 7,
  LVCrossADBanner = 8
};

// The base of the gallery's top banners: a button that opens the banner's target, and the rectangles that scale
// with the screen width.
class LV_ABanner : public engine::Behaviour {
 public:
  engine::Handle<LV_BtnScale> targetBtn;
  std::vector<engine::Handle<engine::RectTransform>> leftRightScaleTars;
  std::vector<engine::Handle<engine::RectTransform>> upDownScaleTars;
  BannerType bnType = BannerType::Daily;
  // The banner's place among the carousel's banners (a template value until a configuration sets it).
  int m_order = 0;

  engine::RectTransform* rt();
  int order() const { return m_order; }

  void Awake() override;
  virtual void OnCllickBtn() {}
  // bgHeight is the caller's banner height, kept for the record's shape; layout uses SetCorrectBannerBGSize.
  virtual void SetItem(const BannerConfig* config, float bgHeight, int order);
  virtual void SetContent(const BannerConfig& /*config*/) {}
  // Covers the banner area (canvas width x bannerHeight) with a picture of `size`, keeping its aspect. A banner or
  // picture without height leaves the background as it is, with a log line.
  virtual void SetCorrectBannerBGSize(engine::RectTransform* background, engine::Vector2 size, float bannerHeight);
  virtual void RefreshLoadedPicture() {}
  void SetLeftRightScale();
  void SetUpDownScale();

  // The cover size of a picture of aspect size.x / size.y over a W x H area; false for a degenerate area or picture.
  [[nodiscard]] static bool CoverSize(engine::Vector2 size, float W, float H, engine::Vector2& out);

 protected:
  bool m_bindButton = true;

 private:
  engine::Handle<engine::RectTransform> _rt;
};

// A banner with nothing but the width scaling; its button is left to the template.
class CommonBanner : public LV_ABanner {
 public:
  CommonBanner() { m_bindButton = false; }
  void Awake() override;
};
