/*
 * Builds the row of swatches, places them, and moves the selection between them. InitData clones
 * the template for each colour and rebuilds the list; ComputeLayout turns the shown swatches into
 * positions, which Layout applies at once and LayoutWithEffect over time. A tap or an automatic
 * choice passes through __ClearCurSelItem and __OnSelectItem, then RaiseClick announces it as an
 * event. Scroll and layout tweens share m_isPlayingAnimation, which blocks taps until the tween
 * completes or InitData resets it. Init comes first, as it sets the scaled spacing that the layout
 * uses.
 */
#include "paint_ui/strip/BlockPanel.h"

#include <string>
#include <utility>

#include "app_shell/JudgementClass.h"
#include "engine/core/instantiate.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/tween/tween_shortcuts.h"
#include "framework/GameUtil.h"
#include "framework/hubs/HubEvent.h"
#include "framework/hubs/UIAction.h"

engine::RectTransform* BlockPanel::Content() const {
  engine::ScrollRect* s = scrollRect.Get();
  return s ? s->content.Get() : nullptr;
}

void BlockPanel::Init() {
  auto* rt = sceneObject()->GetComponent<engine::RectTransform>();
  // Read before the resize below, so height_design holds the unscaled height.
  height_design = rt ? rt->size().y : 0.f;
  const float p = GameUtil::GetProportion_DesignSizeAndCanvasSize(1080.f);
  spaceX_ = 40.f * p;
  if (rt) rt->set_size_with_current_anchors(engine::Axis::Vertical, p * height_design);
  if (BlockItem* t = itemTemplate.Get()) t->sceneObject()->SetActive(false);
}

void BlockPanel::InitData(const std::vector<RuntimeRoomGroupPtr>& list) {
  if (engine::RectTransform* content = Content()) content->set_anchored_position({0.f, 0.f});
  // The old tweens must stop before their swatches are released, and the flag is reset here
  // because their completion callbacks can no longer be counted on.
  if (m_scrollTween.is_active()) m_scrollTween.kill();
  if (m_layoutTween.is_active()) m_layoutTween.kill();
  m_isPlayingAnimation = false;
  for (auto& h : m_itemList)
    if (BlockItem* item = h.Get()) item->Release();
  m_itemList.clear();
  m_curSelItem = {};
  const bool hideFinished = JudgementClass::GetIsHideFinishedColorBlockSwitch();
  BlockItem* tmpl = itemTemplate.Get();
  engine::RectTransform* content = Content();
  if (!tmpl || !content) return;
  m_itemList.reserve(list.size());
  m_placed.reserve(list.size());
  engine::Handle<BlockPanel> self(this);
  for (std::size_t i = 0; i < list.size(); ++i) {
    BlockItem* item = engine::Instantiate(tmpl, content->transform());
    if (!item) continue;
    // Named by colour so a driver script can tap a swatch by its number.
    if (list[i]) item->sceneObject()->SetName("Block" + std::to_string(list[i]->groupID));
    // The template was deactivated in Init, so the clone is switched on explicitly.
    item->sceneObject()->SetActive(true);
    item->set_index(static_cast<int>(i));
    item->Init();
    item->InitData(list[i]);
    item->btnHandler = [self](BlockItem& it) {
      if (BlockPanel* panel = self.Get()) panel->__OnItemClick(it);
    };
    // A hidden finished swatch stays in m_itemList, so RefreshItemActive can show it again when
    // the switch changes.
    if (hideFinished && item->isFinish()) item->Hide();
    else item->Show();
    m_itemList.emplace_back(item);
  }
  Layout();
}

void BlockPanel::Show() { sceneObject()->SetActive(true); }

void BlockPanel::Hide() { sceneObject()->SetActive(false); }

void BlockPanel::RefreshItemActive() {
  const bool hideFinished = JudgementClass::GetIsHideFinishedColorBlockSwitch();
  for (auto& h : m_itemList) {
    BlockItem* item = h.Get();
    if (!item) continue;
    if (hideFinished && item->isFinish()) item->Hide();
    else item->Show();
  }
  Layout();
}

void BlockPanel::RefreshItemFillAmount(int groupId) {
  if (BlockItem* item = FindItem(groupId)) item->RefreshFillAmount();
}

// Each x is where the swatch's pivot goes. With spacing 40 and two swatches 100 wide with centred
// pivots, they land at 90 and 230, and the width is 320 including the gap at the end. Selecting
// the first at scale 1.2 moves them to 100 and 250, width 340.
float BlockPanel::ComputeLayout(std::vector<std::pair<std::size_t, float>>& placed) const {
  placed.clear();
  float x = spaceX_;
  for (std::size_t i = 0; i < m_itemList.size(); ++i) {
    BlockItem* item = m_itemList[i].Get();
    if (!item || !item->isShow()) continue;
    const engine::Vector2 size = item->size();
    placed.emplace_back(i, x + item->pivot().x * size.x);
    x += size.x + spaceX_;
  }
  return x;
}

// Runs on the steps of a select tween, so swatches already in place are not written again. Indices
// in m_placed can be dereferenced, because ComputeLayout has just skipped the dead handles.
void BlockPanel::Layout() {
  if (m_itemList.empty()) return;
  const float width = ComputeLayout(m_placed);
  for (const auto& [index, x] : m_placed) {
    engine::RectTransform* rt = m_itemList[index]->rect();
    if (rt && rt->anchored_position().x != x) rt->set_anchored_position({x, rt->anchored_position().y});
  }
  if (engine::RectTransform* content = Content()) content->set_size_delta({width, content->size_delta().y});
}

bool BlockPanel::LayoutWithEffect(std::function<void()> onFinish) {
  if (m_itemList.empty() || m_isPlayingAnimation) return false;
  m_isPlayingAnimation = true;
  const float width = ComputeLayout(m_placed);
  m_layoutTween = engine::TweenManager::sequence();
  for (const auto& [index, x] : m_placed)
    if (engine::RectTransform* rt = m_itemList[index]->rect())
      m_layoutTween.insert(0.f, engine::tweens::anchor_pos_x(rt, x, kLayoutDuration));
  // Gives the sequence its full length even when no swatch is shown, so onFinish still comes after
  // kLayoutDuration.
  m_layoutTween.insert_callback(kLayoutDuration, [] {});
  if (engine::RectTransform* content = Content()) content->set_size_delta({width, content->size_delta().y});
  engine::Handle<BlockPanel> self(this);
  m_layoutTween.on_complete([self, onFinish = std::move(onFinish)] {
    BlockPanel* panel = self.Get();
    if (!panel) return;
    // The flag is released before onFinish, so the callback can select or centre a swatch straight
    // away.
    panel->m_isPlayingAnimation = false;
    if (onFinish) onFinish();
  });
  return true;
}

// When no swatch has this group id, nothing plays and onFinish is not called; the close variant
// below behaves the same.
void BlockPanel::PlayItemFinishAnimation(int groupId, std::function<void()> onFinish) {
  if (BlockItem* item = FindItem(groupId)) item->PlayFinishAnimation(std::move(onFinish));
}

void BlockPanel::PlayItemCloseAnimation(int groupId, std::function<void()> onFinish) {
  if (BlockItem* item = FindItem(groupId)) item->PlayCloseAnimation(std::move(onFinish));
}

BlockItem* BlockPanel::FindItem(int groupId) const {
  for (const auto& h : m_itemList)
    if (BlockItem* item = h.Get(); item && item->groupId() == groupId) return item;
  return nullptr;
}

// Index `from` itself is tested first. For {1, 0.4, 1, 1} and from 2, indices 2 and 3 are
// finished, so the search turns back and returns 1. A negative start becomes 0, and one past the
// end searches backward from the last entry.
int BlockPanel::FindUnFinishIndex(const std::vector<float>& progress, int from) {
  const int n = static_cast<int>(progress.size());
  if (from < 0) from = 0;
  for (int i = from; i < n; ++i)
    if (progress[static_cast<std::size_t>(i)] <= BlockItem::kFinished) return i;
  for (int i = std::min(from, n) - 1; i >= 0; --i)
    if (progress[static_cast<std::size_t>(i)] <= BlockItem::kFinished) return i;
  return -1;
}

BlockItem* BlockPanel::__FindUnFinishItem(int from) const {
  std::vector<float> progress;
  progress.reserve(m_itemList.size());
  // A dead handle is entered as finished: it cannot be chosen, and the indices stay in step with
  // m_itemList.
  for (const auto& h : m_itemList) progress.push_back(h.Get() ? h->progress() : 1.f);
  const int i = FindUnFinishIndex(progress, from);
  return i < 0 ? nullptr : m_itemList[static_cast<std::size_t>(i)].Get();
}

void BlockPanel::RaiseClick(bool isRepeat, int groupId, int triggerType) {
  RaiseEvent(UIAction::onClickColorBlock, [&](ClickColorBlockArgs& a) {
    a.isRepeat = isRepeat;
    a.groupId = groupId;
    a.triggerType = static_cast<ClickColorBlockArgs::TriggerType>(triggerType);
  });
}

void BlockPanel::__OnItemClick(BlockItem& item) {
  if (item.isFinish() || m_isPlayingAnimation) return;
  // Tapping the selected swatch again keeps it selected, replays its growth and centring, and
  // raises the event with isRepeat set. For another swatch the old one is shrunk first.
  const bool isRepeat = m_curSelItem.Get() == &item;
  if (!isRepeat) __ClearCurSelItem();
  __OnSelectItem(item);
  RaiseClick(isRepeat, item.groupId(), static_cast<int>(ClickColorBlockArgs::TriggerType::Manual));
}

void BlockPanel::__OnSelectItem(BlockItem& item) {
  m_curSelItem = engine::Handle<BlockItem>(&item);
  engine::Handle<BlockPanel> self(this);
  // Neighbours are placed again as the swatch grows, so they move aside instead of being
  // overlapped.
  item.PlaySelectAnimation(true, [self] {
    if (BlockPanel* panel = self.Get()) panel->Layout();
  });
  AdjustItemToMiddle(&item, true);
}

void BlockPanel::__ClearCurSelItem() {
  BlockItem* sel = m_curSelItem.Get();
  if (sel && sel->isSelected()) {
    engine::Handle<BlockPanel> self(this);
    sel->PlaySelectAnimation(false, [self] {
      if (BlockPanel* panel = self.Get()) panel->Layout();
    });
  }
  m_curSelItem = {};
}

void BlockPanel::SelectFirstItem() {
  BlockItem* first = __FindUnFinishItem(0);
  // With nothing left to paint, the current selection stays untouched and no event is raised.
  if (!first) return;
  __ClearCurSelItem();
  __OnSelectItem(*first);
  RaiseClick(false, first->groupId(), static_cast<int>(ClickColorBlockArgs::TriggerType::FirstAutoSelected));
}

void BlockPanel::SelectNextItem() {
  BlockItem* sel = m_curSelItem.Get();
  if (!sel) return;
  // Looked up from the current swatch's index before the selection is cleared. If no colour is
  // left, the strip ends with nothing selected and raises no event.
  BlockItem* next = __FindUnFinishItem(sel->index());
  __ClearCurSelItem();
  if (!next) return;
  __OnSelectItem(*next);
  RaiseClick(false, next->groupId(), static_cast<int>(ClickColorBlockArgs::TriggerType::AutoSelected));
}

// P cancels out unless an edge is hit. With W 1000, C 3000 and P 0, an item at 1200 gives -700;
// one at 90 would need 410 and stops at 0; one at 2900 would need -2400 and stops at W - C =
// -2000. Content narrower than the viewport stays at 0.
float BlockPanel::CentreTarget(float W, float C, float P, float X) {
  float d = W / 2.f - (P + X);
  if (P + d > 0.f) d = -P;
  else if (P + d < W - C) d = W - C - P;
  return W > C ? 0.f : P + d;
}

void BlockPanel::AdjustItemToMiddle(BlockItem* item, bool isTweener) {
  if (!item || m_isPlayingAnimation) return;
  engine::RectTransform* content = Content();
  engine::ScrollRect* scroll = scrollRect.Get();
  if (!content || !scroll) return;
  engine::RectTransform* view = scroll->viewport.Get();
  // Without a viewport, the scroll view's own rect gives the visible width.
  if (!view) view = scroll->sceneObject()->GetComponent<engine::RectTransform>();
  auto* itemRt = item->sceneObject()->GetComponent<engine::RectTransform>();
  if (!view || !itemRt) return;
  const float target =
      CentreTarget(view->size().x, content->size().x, content->anchored_position().x, itemRt->anchored_position().x);
  // Ends any remaining scroll motion, which would otherwise pull against the new position.
  scroll->stop_movement();
  if (!isTweener) {
    content->set_anchored_position({target, content->anchored_position().y});
    return;
  }
  // Taps and further centring are refused for the 0.4 s of the scroll; the direct jump above does
  // not set the flag.
  m_isPlayingAnimation = true;
  m_scrollTween = engine::tweens::anchor_pos_x(content, target, kCentreDuration);
  engine::Handle<BlockPanel> self(this);
  m_scrollTween.on_complete([self] {
    if (BlockPanel* panel = self.Get()) panel->m_isPlayingAnimation = false;
  });
}

void BlockPanel::AdjustCurItemToMiddle(bool isTweener) {
  if (BlockItem* sel = m_curSelItem.Get()) {
    AdjustItemToMiddle(sel, isTweener);
    return;
  }
  // With nothing selected, the strip goes back to its start at once, whatever isTweener says.
  if (engine::RectTransform* content = Content()) content->set_anchored_position({0.f, 0.f});
}
