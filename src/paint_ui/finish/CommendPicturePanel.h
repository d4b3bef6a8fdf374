/*
 * Declares a panel that holds handles to its cells and the one sequence animating them. The
 * template, frames and positions must be set before InitItem, which reads them to build the cells;
 * after that the refresh calls reuse those cells, and each takes an onFinish for the end of its
 * animation.
 */
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/canvas/sprite.h"
#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/core/vector.h"
#include "engine/tween/tween.h"
#include "paint_ui/finish/CommendPictureItem.h"

class PictureData;

// A 2 x 2 block of recommended pictures that pop in, or flip over to new ones.
class CommendPicturePanel : public engine::Behaviour {
 public:
  // Seconds between the starts of neighbouring cells: the fourth starts 3 x 0.04 = 0.12 s after
  // the first.
  static constexpr float kStagger = 0.04f;

  engine::Handle<CommendPictureItem> item_template;
  std::vector<engine::SpritePtr> imgFrames;
  // May stay empty; taps are then ignored.
  std::function<void(CommendPictureItem*)> itemClickHandler;
  // One cell is made per entry, so the length also sets how many recommendations are requested,
  // and the order is the order of the stagger.
  std::vector<engine::Vector2> itemPosList{{-240, 240}, {240, 240}, {-240, -240}, {240, -240}};
  std::vector<engine::Handle<CommendPictureItem>> itemList;

  void InitItem();
  void RefreshItem(const std::vector<std::string>& list, float tweenTime, std::function<void()> onFinish);
  void RefreshItem(const std::string& picName, int refreshCount, float tweenTime, std::function<void()> onFinish);
  // The flip to the given pictures (what the recommendation variant does with the catalogue's choice).
  void RefreshItemWithAnimation(const std::vector<std::string>& list, float tweenTime, std::function<void()> onFinish) {
    __RefreshItemDataWithAnimation(list, tweenTime, std::move(onFinish));
  }
  void ReleaseItemImage();
  void Show();
  void Hide();

 private:
  void __RefreshItemData(const std::vector<std::string>& list);
  void __PlayCommendPictureEnterAnimation(float tweenTime, std::function<void()> onFinish);
  void __RefreshItemDataWithAnimation(const std::vector<std::string>& list, float tweenTime,
                                      std::function<void()> onFinish);
  void __OnItemClick(PictureItem* item);

  // Kept so that the next refresh can kill a sequence still running.
  engine::Tween m_seq;
};
