#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/canvas/raw_image.h"
#include "engine/canvas/selectable.h"
#include "engine/core/handle.h"
#include "engine/render/texture.h"
#include "engine/render/texture2d.h"
#include "ui/effects/LV_CornerRadius_Rectangle.h"
#include "ui/widgets/LV_AUIComponent.h"

// The detail panel's picture: the low-resolution thumbnail first, the high-resolution picture over it once loaded,
// and the replay on top while it plays. Loads of an earlier picture are dropped.
class DetailPicturePanel : public LV_AUIComponent {
 public:
  engine::Handle<engine::Button> btn;
  engine::Handle<engine::RawImage> img_lowPic;
  engine::Handle<engine::RawImage> img_highPic;
  engine::Handle<engine::RawImage> img_replayPic;
  std::function<void()> btnHandler;

  void LoadPicture(const std::string& picName);
  virtual void OnLoadPicture(const std::string& picName);
  void ReleasePicture();
  void ShowReplayPicture(std::shared_ptr<engine::Texture> texture);
  void SetLowPictureActive(bool active);
  void SetHighPictureActive(bool active);
  void SetReplayPictureActive(bool active);
  void MarkImageDirty();
  const std::string& picName() const { return m_picName; }
  // Which load step the panel reached for its picture: 0 nothing, 1 the low thumbnail, 2 the high picture.
  int loadStep() const { return m_loadStep; }

 protected:
  void OnInit() override;

 private:
  void OnLowArrived(const std::string& picName, engine::Texture2DPtr texture);

  std::string m_picName;
  int m_loadStep = 0;
  engine::Handle<LV_CornerRadius_Rectangle> m_cornerRadius_lowPic, m_cornerRadius_highPic, m_cornerRadius_replayPic;
};
