#pragma once

#include <functional>
#include <vector>

#include "engine/canvas/scroll_rect.h"
#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/tween/tween.h"
#include "paint/model/RuntimeRoom.h"
#include "paint_ui/strip/BlockItem.h"

// The colour strip: one swatch per colour of the picture in a horizontal scroll view. A tap selects a colour (the
// swatch grows and scrolls to the middle) and tells the paint engine; finished colours can close and the next
// unfinished one be chosen. While it scrolls or re-lays out with animation it refuses taps and centring.
class BlockPanel : public engine::Behaviour {
 public:
  static constexpr float kCentreDuration = 0.4f;
  static constexpr float kLayoutDuration = 0.2f;

  engine::Handle<BlockItem> itemTemplate;
  engine::Handle<engine::ScrollRect> scrollRect;

  void Init();
  void InitData(const std::vector<RuntimeRoomGroupPtr>& list);
  void Show();
  void Hide();
  void RefreshItemActive();
  void RefreshItemFillAmount(int groupId);
  void Layout();
  // False when refused (empty strip, or an animation runs): onFinish is then not called.
  bool LayoutWithEffect(std::function<void()> onFinish);
  void PlayItemFinishAnimation(int groupId, std::function<void()> onFinish);
  void PlayItemCloseAnimation(int groupId, std::function<void()> onFinish);
  void SelectFirstItem();
  void SelectNextItem();
  void UnSelectCurItem() { __ClearCurSelItem(); }
  void AdjustCurItemToMiddle(bool isTweener);
  void AdjustItemToMiddle(BlockItem* item, bool isTweener);
  BlockItem* FindItem(int groupId) const;

  bool isCanClickItem() const { return !m_isPlayingAnimation; }
  BlockItem* curSelItem() const { return m_curSelItem.Get(); }
  const std::vector<engine::Handle<BlockItem>>& items() const { return m_itemList; }
  float spaceX() const { return spaceX_; }
  float heightDesign() const { return height_design; }
  // The first unfinished swatch from index i forward, else backward from i - 1; -1 when none.
  static int FindUnFinishIndex(const std::vector<float>& progress, int from);
  // The content's target x that puts an item at x `itemX` in the middle of a viewport W over content C at P.
  static float CentreTarget(float viewportWidth, float contentWidth, float contentX, float itemX);

 private:
  void __OnItemClick(BlockItem& item);
  void __OnSelectItem(BlockItem& item);
  void __ClearCurSelItem();
  BlockItem* __FindUnFinishItem(int from) const;
  engine::RectTransform* Content() const;
  // The index and x of each shown swatch and the content width, in list order (hidden swatches get no entry).
  float ComputeLayout(std::vector<std::pair<std::size_t, float>>& placed) const;
  void RaiseClick(bool isRepeat, int groupId, int triggerType);

  std::vector<engine::Handle<BlockItem>> m_itemList;
  std::vector<std::pair<std::size_t, float>> m_placed;  // kept so a re-layout does not allocate
  engine::Handle<BlockItem> m_curSelItem;
  float height_design = 0.f;
  float spaceX_ = 40.f;
  bool m_isPlayingAnimation = false;
  engine::Tween m_scrollTween;
  engine::Tween m_layoutTween;
};
