#pragma once

#include <string>

#include "engine/canvas/raw_image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/selectable.h"
#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "ui/shared/IPictureItem.h"

class StoryItemConfig;

// One pooled cell of the story book grid: a page's thumbnail, its spinner until the texture arrives, the finished
// mark, and a tap that hands the page to the screen flow.
class LV_GushiImgItem : public engine::Behaviour, public IPictureItem {
 public:
  engine::Handle<engine::Button> totalBtn;
  engine::Handle<engine::RawImage> pic;
  engine::Handle<engine::SceneObject> loading;
  engine::Handle<engine::RectTransform> finishTag;
  // The page bound to the cell (owned by the content data), null before the first binding.
  const StoryItemConfig* config = nullptr;

  void ItemInitSet();
  void SetItem(const StoryItemConfig* info);
  // The bound page's picture id; empty when unbound.
  std::string GetPicName() const;
  // The tap: acts only with a listener, a shown picture holding its texture and the click cool-down's consent.
  void OnClickTotalBtn();

  engine::RectTransform* GetPictureRectTransform() override;
  void ShowPicture() override;
  void HidePicture() override;
  void OnDestory() {}

  int bindCount() const { return m_bindSerial; }

 private:
  bool m_initSet = false;
  int m_bindSerial = 0;  // a texture of an earlier binding is dropped
};
