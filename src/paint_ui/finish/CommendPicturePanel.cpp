/*
 * Clones a set of picture cells from a template and refreshes them by animating their x scale.
 * InitItem has to run first, because the refreshes walk itemList and create nothing. The list
 * overload loads at once and opens the cells from zero width; the picName overload asks the
 * catalogue for ids, then closes, reloads and reopens each cell. Both keep their sequence in
 * m_seq, and a new refresh kills the previous one before building its own.
 */
#include "paint_ui/finish/CommendPicturePanel.h"

#include <utility>

#include "content/catalogue/DataHelper.h"
#include "content/catalogue/PictureData.h"
#include "engine/canvas/rect_transform.h"
#include "engine/core/instantiate.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_shortcuts.h"
#include "framework/hubs/UIAction_2.h"

void CommendPicturePanel::InitItem() {
  itemList.clear();
  CommendPictureItem* templ = item_template.Get();
  if (!templ) return;
  for (size_t i = 0; i < itemPosList.size(); ++i) {
    CommendPictureItem* item = engine::Instantiate(templ, transform());
    if (!item) continue;
    item->Init();
    item->itemIndex = static_cast<int>(i);
    item->SetAnimationFrame(imgFrames);
    if (engine::RectTransform* r = item->rectTransform()) r->set_anchored_position(itemPosList[i]);
    item->clickHandler = [this](PictureItem* tapped) { __OnItemClick(tapped); };
    itemList.emplace_back(item);
    // Raised last, when the cell already has its index, frames, position and tap handler, so a
    // listener can add to a finished cell.
    RaiseEvent(UIAction_2::onRecommendItemInit, [&](RecommendItemInitArgs& a) { a.m_obj = item->sceneObject(); });
  }
}

// Pairs ids with cells by position. With four cells and three ids the fourth cell is hidden; with
// five ids the fifth is ignored.
void CommendPicturePanel::__RefreshItemData(const std::vector<std::string>& list) {
  for (size_t i = 0; i < itemList.size(); ++i) {
    CommendPictureItem* item = itemList[i].Get();
    if (!item) continue;
    if (i < list.size()) {
      item->Show();
      item->LoadPicture(list[i], LV_LoadSort::Normal);
    } else {
      item->Hide();
    }
  }
}

void CommendPicturePanel::RefreshItem(const std::vector<std::string>& list, float tweenTime,
                                      std::function<void()> onFinish) {
  // The data goes first: it decides which cells are shown, and the animation skips the hidden
  // ones.
  __RefreshItemData(list);
  __PlayCommendPictureEnterAnimation(tweenTime, std::move(onFinish));
}

void CommendPicturePanel::RefreshItem(const std::string& picName, int refreshCount, float tweenTime,
                                      std::function<void()> onFinish) {
  std::vector<std::string> ids;
  // Asks for as many pictures as there are cells. A null answer leaves ids empty, which hides the
  // whole block.
  if (const std::vector<PictureData*>* pictures =
          DataHelper::GetRecommendedPicture(picName, refreshCount, static_cast<int>(itemList.size())))
    for (const PictureData* p : *pictures)
      if (p) ids.push_back(p->nameID);
  __RefreshItemDataWithAnimation(ids, tweenTime, std::move(onFinish));
}

void CommendPicturePanel::__PlayCommendPictureEnterAnimation(float tweenTime, std::function<void()> onFinish) {
  // Stopped before new tweens are made, or two sequences would write the same cells' scale.
  m_seq.kill();
  engine::Tween seq = engine::TweenManager::sequence();
  for (size_t i = 0; i < itemList.size(); ++i) {
    CommendPictureItem* item = itemList[i].Get();
    if (!item || !item->isShown()) continue;
    // Set now and not when the tween starts, so a cell still waiting for its turn is not seen at
    // full width.
    item->transform()->SetLocalScale({0, 1, 1});
    // The delay follows the cell's slot, not the number of cells shown: a hidden cell leaves its
    // gap in the rhythm.
    seq.insert(kStagger * static_cast<float>(i),
               engine::tweens::scale_x(item->transform(), 1.f, tweenTime).set_ease(engine::Ease::OutQuad));
  }
  seq.on_complete([onFinish = std::move(onFinish)] {
    if (onFinish) onFinish();
  });
  m_seq = seq;
}

void CommendPicturePanel::__RefreshItemDataWithAnimation(const std::vector<std::string>& list, float tweenTime,
                                                         std::function<void()> onFinish) {
  m_seq.kill();
  engine::Tween seq = engine::TweenManager::sequence();
  for (size_t i = 0; i < itemList.size(); ++i) {
    CommendPictureItem* item = itemList[i].Get();
    if (!item) continue;
    if (i >= list.size()) {
      item->Hide();
      continue;
    }
    item->Show();
    // Stored ahead of time because the callback below calls RefreshPicture without an id, and that
    // reads picName when it fires.
    item->picName = list[i];
    const float at = kStagger * static_cast<float>(i);
    engine::Handle<CommendPictureItem> cell(item);
    seq.insert(at, engine::tweens::scale_x(item->transform(), 0.f, tweenTime).set_ease(engine::Ease::InQuad));
    // Loading starts as the cell begins to close, which gives the picture tweenTime seconds to
    // arrive before the cell reopens. With tweenTime 0.2, cell 1 closes from 0.04 to 0.24 s and
    // opens from 0.24 to 0.44 s. The handle covers a cell destroyed in between.
    seq.insert_callback(at, [cell] {
      if (CommendPictureItem* c = cell.Get()) c->RefreshPicture();
    });
    seq.insert(at + tweenTime,
               engine::tweens::scale_x(item->transform(), 1.f, tweenTime).set_ease(engine::Ease::OutQuad));
  }
  seq.on_complete([onFinish = std::move(onFinish)] {
    if (onFinish) onFinish();
  });
  m_seq = seq;
}

void CommendPicturePanel::ReleaseItemImage() {
  for (const auto& item : itemList)
    if (CommendPictureItem* c = item.Get()) c->ReleasePicTexture();
}

// The tap arrives as a base PictureItem; its index fetches the CommendPictureItem from itemList
// without a cast. An index outside the list is dropped.
void CommendPicturePanel::__OnItemClick(PictureItem* item) {
  if (!item || !itemClickHandler) return;
  const int index = item->itemIndex;
  if (index < 0 || index >= static_cast<int>(itemList.size())) return;
  itemClickHandler(itemList[static_cast<size_t>(index)].Get());
}

void CommendPicturePanel::Show() { sceneObject()->SetActive(true); }
void CommendPicturePanel::Hide() { sceneObject()->SetActive(false); }
