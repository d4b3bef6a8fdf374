#pragma once

#include <string>

#include "engine/canvas/raw_image.h"
#include "engine/canvas/selectable.h"
#include "engine/canvas/text.h"
#include "engine/core/handle.h"
#include "ui/widgets/LV_ABanner.h"

// The story-book banner: the book's cover, its title and text; a tap opens the book's detail window. It stays out
// of the carousel until its cover has arrived, so without a story (nothing hands it one) it leaves the carousel at
// every show of the gallery.
class LV_GUSHIBanner : public LV_ABanner {
 public:
  engine::Handle<engine::RawImage> rawImaBG;
  engine::Handle<engine::Button> clickBtn;
  std::string bgPicName;
  engine::Handle<engine::Text> title;
  engine::Handle<engine::Text> content;

  LV_GUSHIBanner() { bnType = BannerType::Story; }
  void SetContent(const BannerConfig& config) override;
  void LoadBG();
  void RefreshLoadedPicture() override { LoadBG(); }
  // The story action of the configuration the banner shows (none before SetContent).
  void OpenStory();

 private:
  BannerConfig m_config;
  bool m_hasConfig = false;
};
