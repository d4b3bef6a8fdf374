#pragma once

#include <functional>
#include <string>

#include "engine/canvas/canvas_group.h"
#include "engine/canvas/image.h"
#include "engine/canvas/raw_image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/selectable.h"
#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/render/texture2d.h"
#include "storage/LV_LoadSort.h"
#include "storage/PicTextureType.h"

// A thumbnail cell: a loading image until the picture's painted thumbnail (its line art when never painted)
// arrives, a tap reported after the subclass's hook, and the end of each load reported. Set up once, whether by its
// creation or by an earlier Init; a thumbnail that arrives for an earlier picture is dropped.
class PictureItem : public engine::Behaviour {
 public:
  engine::Handle<engine::RawImage> rawImage;
  engine::Handle<engine::Image> loadingImg;
  int itemIndex = 0;
  std::string picName;
  std::function<void(PictureItem*)> clickHandler;
  std::function<void(bool hasTexture)> finishPicLoadHandle;

  engine::CanvasGroup* canvasGroup();
  engine::RectTransform* rectTransform();
  engine::Button* btn();
  virtual bool isShown() const;
  bool isInit() const { return _isInit; }

  void Init();
  void Show();
  void Hide();
  virtual void Dispose();
  virtual void LoadPicture(const std::string& pictureName, LV_LoadSort priority);

  void Awake() override;

 protected:
  virtual void OnInit();
  virtual void OnBtnClick() {}
  virtual void __FinishLoadPicture(const engine::Texture2DPtr& tex, PicTextureType type);
  // The shared part of a load; `usePriority` false leaves the loader's normal priority.
  void StartLoad(const std::string& pictureName, LV_LoadSort priority, bool usePriority);

 private:
  void __OnBtnClick();
  void RunInitOnce();

  bool _isInit = false;
  engine::Handle<engine::CanvasGroup> m_canvasGroup;
  engine::Handle<engine::RectTransform> m_rectTransform;
  engine::Handle<engine::Button> m_btn;
  bool m_btnLooked = false;
};
