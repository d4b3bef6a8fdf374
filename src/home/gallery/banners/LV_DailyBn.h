#pragma once

#include "engine/canvas/raw_image.h"
#include "engine/canvas/selectable.h"
#include "engine/canvas/text.h"
#include "engine/core/handle.h"
#include "ui/widgets/LV_ABanner.h"

// The daily banner: a gift-box look and a content look. It keeps its template look: nothing hands it a
// configuration, and its two actions (open the daily tab, open the configured picture) are bound by nothing.
class LV_DailyBn : public LV_ABanner {
 public:
  engine::Handle<engine::RawImage> rawImaBG;
  engine::Handle<engine::SceneObject> boxObj;
  engine::Handle<engine::SceneObject> contentObj;
  engine::Handle<engine::Button> boxBtn;
  engine::Handle<engine::Text> boxBtnText;
  engine::Handle<engine::Text> boxTitle;
  engine::Handle<engine::Button> contentBtn;
  engine::Handle<engine::Text> contentBtnText;
  engine::Handle<engine::Text> contentTitle;

  LV_DailyBn() { bnType = BannerType::Daily; }
  void SetContent(const BannerConfig& config) override;
  void SetDailyBoxShow(bool isBoxShow);
  void OpenDailyTab(const BannerConfig& config);
  void OpenConfiguredPicture(const BannerConfig& config);
};
