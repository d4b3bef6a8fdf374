#pragma once

#include <string>

#include "engine/canvas/raw_image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/selectable.h"
#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "ui/LV_CornerRadius.h"
#include "ui/shared/IPictureItem.h"

class StoryBookPage;

// One page thumbnail of a story book row: a rounded picture with its spinner and finished mark, moved between
// pages by the row and pooled when its page leaves the strip.
class StoryBookPicItem : public engine::Behaviour, public IPictureItem {
 public:
  engine::Handle<engine::RectTransform> m_rect;
  engine::Handle<engine::RawImage> m_rawImage;
  engine::Handle<LV_CornerRadius> m_uiCornerRadius;
  engine::Handle<engine::SceneObject> m_loading;
  engine::Handle<engine::SceneObject> m_finishedFlagObj;
  std::string m_mainImageName;
  StoryBookPage* m_data = nullptr;  // owned by the row's book
  engine::Handle<engine::Button> m_mainButton;

  void Init();
  void SetData(StoryBookPage* data);
  // Shows `name`: its low thumbnail (painted, else the line art) and its finished mark. A thumbnail already showing
  // or loading `name` keeps its load and texture and only reads the mark again, so a scroll pass never restarts it.
  void ShowImage(const std::string& name);
  // Loads the picture again whatever it shows.
  void OnReload();
  void OnPushBack();
  std::string GetPicName() const;
  void OnButtonClicked();

  engine::RectTransform* GetPictureRectTransform() override;
  void ShowPicture() override;
  void HidePicture() override;

  int loadsStarted() const { return m_loadsStarted; }

 private:
  void StartLoad(const std::string& name);
  void RefreshFinishedMark();

  std::string m_loadedName;  // the name whose load runs or whose texture is shown; empty once pooled
  int m_loadSerial = 0;
  int m_loadsStarted = 0;
  bool m_initDone = false;
};
