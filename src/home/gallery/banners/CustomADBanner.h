#pragma once

#include "engine/canvas/image.h"
#include "engine/canvas/raw_image.h"
#include "engine/core/handle.h"
#include "ui/widgets/LV_ABanner.h"

// The cross-promotion banner: its built-in picture, or the remote icon once that has arrived; a tap opens the
// promotion address.
class CustomADBanner : public LV_ABanner {
 public:
  engine::Handle<engine::Image> originalBannerImg;
  engine::Handle<engine::RawImage> netBannerImg;

  CustomADBanner() { bnType = BannerType::LVCrossADBanner; }
  void Awake() override;
  void OnCllickBtn() override;
};
