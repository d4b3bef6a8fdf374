/*
 * Keeps a row of tool buttons in step with two lists: the order of the tools on show, and a pool
 * of reusable items whose first m_listIndex + 1 entries are in use. Init fills both from the
 * configuration without the two offers, which AnimationEnter later inserts at their configured
 * place and CloseEnum takes out. An offer coming or going recomputes the layout and slides the
 * other items to their new x. Taps come back from the items through OnItemClicked, which throttles
 * them and calls the owner's callbacks. Awake has to run before Init, because the layout needs the
 * item width measured there.
 */
#include "paint_ui/toolbar/PaintToolbar.h"

#include <algorithm>
#include <cstdlib>

#include "ads_analytics/LV_AdMgr.h"
#include "content/catalogue/DataHelper.h"
#include "engine/core/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "framework/GameUtil.h"
#include "framework/hubs/GameResponse.h"
#include "framework/hubs/UIAction.h"
#include "paint_ui/toolbar/PaintToolbarItem.h"

using Tool = paint_toolbar::PaintToolbarEnum;

// The template is switched off so that it does not show as a button itself; Init and
// AnimationEnter activate the copies. Starting the click clock here also swallows taps during the
// first m_interval seconds.
void PaintToolbar::Awake() {
  m_recordTime = engine::Time::Real();
  if (PaintToolbarItem* prefab = m_itemPrefab.Get()) {
    if (engine::RectTransform* rt = prefab->rectTransform()) m_itemWidth = rt->size().x;
    prefab->sceneObject()->SetActive(false);
  }
}

void PaintToolbar::Update() {
  // A developer's key: re-read the configuration without leaving the picture.
  if (engine::Input::instance().key_down(engine::Key::A)) Init();
}

// The hub and ad callbacks capture a raw this, so they have to be gone before the object is.
void PaintToolbar::OnDestroy() { RemoveEvent(); }

// Splits the free width into n - 1 gaps between items plus kMarginGaps for the two ends. With 5
// items of 110 on a canvas of 1100, the gap is 550 / (4 + 7) = 50, the row is 750 wide, and the
// centres are -320, -160, 0, 160 and 320, which leaves 175, or 3.5 gaps, at each end. A single
// item lands at 0.
PaintToolbar::Layout PaintToolbar::CalcLayout(int n, float canvasWidth, float itemWidth) {
  Layout layout;
  if (n <= 0) return layout;
  const float w = itemWidth;
  const float nf = static_cast<float>(n);
  layout.gap = (canvasWidth - nf * w) / (nf - 1.f + kMarginGaps);
  const float rowWidth = nf * w + (nf - 1.f) * layout.gap;
  for (int i = 0; i < n; ++i) layout.xs.push_back(w / 2.f - rowWidth / 2.f + static_cast<float>(i) * (w + layout.gap));
  return layout;
}

PaintToolbar::Layout PaintToolbar::CalcV2(int n) const {
  return CalcLayout(n, GameUtil::GetUICanvasSize().first, m_itemWidth);
}

// Place in the row as shown now, offers included, or -1; it is also the index into a Layout's xs.
int PaintToolbar::DisplayIndex(Tool tool) const {
  const auto it = std::find(m_displayList.begin(), m_displayList.end(), tool);
  return it == m_displayList.end() ? -1 : static_cast<int>(it - m_displayList.begin());
}

// Place in the configuration, or -1 for an unlisted tool. It serves only to order tools, since
// hidden offers count here too.
int PaintToolbar::ConfiguredIndex(Tool tool) const {
  const auto it = m_dic.find(tool);
  return it == m_dic.end() ? -1 : it->second;
}

bool PaintToolbar::IsShowEnum(Tool tool) const { return DisplayIndex(tool) >= 0; }

// Waiting items keep the tool they last carried, so the search must stop at m_listIndex or it
// could return an inactive button.
PaintToolbarItem* PaintToolbar::ItemInUse(Tool tool) const {
  for (int i = 0; i <= m_listIndex && i < static_cast<int>(m_list.size()); ++i) {
    PaintToolbarItem* item = m_list[static_cast<std::size_t>(i)].Get();
    if (item && item->CurrentEnum() == tool) return item;
  }
  return nullptr;
}

PaintToolbarItem* PaintToolbar::NewItem() {
  PaintToolbarItem* prefab = m_itemPrefab.Get();
  engine::RectTransform* parent = m_itemTrans.Get();
  if (!prefab || !parent) {
    LOG_WARNING("PaintToolbar: no item template or item parent on the template; no tool is shown");
    return nullptr;
  }
  PaintToolbarItem* item = engine::Instantiate(prefab, parent->transform());
  if (!item) return nullptr;
  // The item holds a handle rather than a raw pointer, so a tap that arrives after the bar is gone
  // does nothing.
  engine::Handle<PaintToolbar> self(this);
  item->onToolbarItemClicked = [self](Tool tool) {
    if (PaintToolbar* bar = self.Get()) bar->OnItemClicked(tool);
  };
  m_list.emplace_back(item);
  return item;
}

void PaintToolbar::Init() {
  const std::vector<Tool> configured = DataHelper::GetPaintToolbarArray();
  m_dic.clear();
  // The offers are recorded here although they are not shown yet: AnimationEnter needs their
  // places. If a tool is listed twice, emplace keeps the first place.
  for (std::size_t i = 0; i < configured.size(); ++i) m_dic.emplace(configured[i], static_cast<int>(i));
  std::vector<Tool> shown;
  for (Tool tool : configured)
    if (tool != Tool::tips_get && tool != Tool::bucket_get) shown.push_back(tool);
  m_displayList = shown;
  const int n = static_cast<int>(shown.size());
  if (n == 0) return;
  const Layout layout = CalcV2(n);
  m_itemInterval = layout.gap;
  while (static_cast<int>(m_list.size()) < n)
    if (!NewItem()) return;
  m_listIndex = -1;
  m_bucketItem = {};
  m_tipsItem = {};
  for (std::size_t i = 0; i < m_list.size(); ++i) {
    PaintToolbarItem* item = m_list[i].Get();
    if (!item) continue;
    // A rebuilt row keeps nothing of an offer's animations, on the items it shows or puts away.
    item->ResetTweens();
    // Items left over from a longer row stay in the pool, inactive, for a later offer to pick up.
    if (static_cast<int>(i) >= n) {
      item->sceneObject()->SetActive(false);
      continue;
    }
    item->Init(this, shown[i], layout.xs[i], 0.f, -1);
    m_listIndex = static_cast<int>(i);
    item->sceneObject()->SetActive(true);
  }
}

void PaintToolbar::RegisterEvent() {
  // Dropping the old subscriptions first makes a repeated call harmless; otherwise each event
  // would be handled twice.
  RemoveEvent();
  m_connections.push_back(
      GameResponse::Data::onHintCountChanged.Connect([this](const std::shared_ptr<HintCountChangedArgs>& a) {
        if (a) OnHintCountChanged(*a);
      }));
  m_connections.push_back(UIAction::onMusicChange.Connect([this](const std::shared_ptr<MusicChangedArgs>& a) {
    if (a) OnMusicChange(*a);
  }));
  LV_AdMgr::AddVideoStateChangedListener(this, [this](bool can) { OnVideoChanged(can); });
  m_registered = true;
}

void PaintToolbar::RemoveEvent() {
  m_connections.clear();
  if (m_registered) LV_AdMgr::RemoveVideoStateChangedListener(this);
  m_registered = false;
}

void PaintToolbar::Show() { sceneObject()->SetActive(true); }
void PaintToolbar::Hide() { sceneObject()->SetActive(false); }

void PaintToolbar::OnHintCountChanged(const HintCountChangedArgs& args) {
  // The item writes the new count back through SetItemCount, so OnVideoChanged can later redraw
  // the badge from m_itemCount.
  if (PaintToolbarItem* tips = ItemInUse(Tool::tips)) tips->ChangeItemCount(args.hintCount_new, m_haveAD);
}

void PaintToolbar::OnVideoChanged(bool canWatchVideo) {
  m_haveAD = canWatchVideo;
  if (PaintToolbarItem* tips = ItemInUse(Tool::tips)) tips->ChangeItemCount(m_itemCount, m_haveAD);
}

void PaintToolbar::OnMusicChange(const MusicChangedArgs& args) {
  if (PaintToolbarItem* music = ItemInUse(Tool::music)) music->OnMusicChange(args);
}

void PaintToolbar::OnItemClicked(Tool tool) {
  const double now = engine::Time::Real();
  // One clock serves all the buttons: with an interval of 0.1 s, a tap on music 0.05 s after one
  // on zoom is dropped.
  if (now - m_recordTime < static_cast<double>(m_interval)) return;
  m_recordTime = now;
  auto run = [](const std::function<void()>& f) {
    if (f) f();
  };
  switch (tool) {
    case Tool::setting: run(m_onSettingButtonClicked); break;
    case Tool::music: run(m_onMusicButtonClicked); break;
    case Tool::texture: run(m_onTextureButtonClicked); break;
    case Tool::tips: run(m_onTipsButtonClicked); break;
    case Tool::zoom: run(m_onZoomButtonClicked); break;
    case Tool::tips_get:
      // The owner's callback runs while the offer still counts as shown; the row closes up
      // afterwards.
      run(m_onTipGetButtonClicked);
      CloseEnum(Tool::tips_get);
      break;
    case Tool::bucket_get:
      run(m_onBucketButtonClicked);
      CloseEnum(Tool::bucket_get);
      break;
    case Tool::none: break;
  }
}

void PaintToolbar::MoveItemsInUse(Tool except, const Layout& layout, float delay, bool byDistance, int from) {
  for (int i = 0; i <= m_listIndex && i < static_cast<int>(m_list.size()); ++i) {
    PaintToolbarItem* item = m_list[static_cast<std::size_t>(i)].Get();
    // The excepted tool is the offer that is entering or leaving: it is animated by scale and
    // keeps its own position.
    if (!item || item->CurrentEnum() == except) continue;
    const int at = DisplayIndex(item->CurrentEnum());
    if (at < 0 || at >= static_cast<int>(layout.xs.size())) continue;
    // On entry the move spreads outwards from the new offer: with a step of 0.1 s, direct
    // neighbours wait 0.1 s and the next ones 0.2 s. On exit all wait equally.
    const float wait = byDistance ? delay * static_cast<float>(std::abs(at - from)) : delay;
    item->MoveSegement(wait, layout.xs[static_cast<std::size_t>(at)], 0.f, kMoveSeconds);
  }
}

void PaintToolbar::AnimationEnter(Tool tool, std::function<void()> onFinished, int count) {
  if (tool != Tool::tips_get && tool != Tool::bucket_get) {
    LOG_WARNING("PaintToolbar: AnimationEnter(): only the two offers come and go");
    return;
  }
  if (IsShowEnum(tool)) return;
  // An offer the configuration does not list goes to the right end.
  const int own = ConfiguredIndex(tool);
  auto at = m_displayList.end();
  // The offer goes before the first shown tool configured after it. With setting, tips_get, music
  // configured and setting, music shown, its place is 1, music has 2, so it enters at index 1.
  if (own >= 0)
    at = std::find_if(m_displayList.begin(), m_displayList.end(),
                      [&](Tool shown) { return ConfiguredIndex(shown) > own; });
  // Taken before the insertion, which invalidates the iterator.
  const int index = static_cast<int>(at - m_displayList.begin());
  m_displayList.insert(at, tool);
  const Layout layout = CalcV2(static_cast<int>(m_displayList.size()));
  m_itemInterval = layout.gap;
  PaintToolbarItem* item = nullptr;
  // The first waiting item is reused. When the whole pool is in use, NewItem appends at this same
  // slot, and the increment below brings it into use.
  if (m_listIndex + 1 < static_cast<int>(m_list.size())) item = m_list[static_cast<std::size_t>(m_listIndex + 1)].Get();
  if (!item) item = NewItem();
  if (!item) {
    m_displayList.erase(m_displayList.begin() + index);
    return;
  }
  ++m_listIndex;
  if (tool == Tool::bucket_get) {
    m_bucketItem = engine::Handle<PaintToolbarItem>(item);
    count = -1;
  } else {
    m_tipsItem = engine::Handle<PaintToolbarItem>(item);
  }
  item->sceneObject()->SetActive(true);
  // Resetting must come before Init: killing a move snaps the item to that move's target, and the
  // reset puts the scales at 1, which would undo the position and zero scale that Init sets.
  item->ResetTweens();
  item->Init(this, tool, layout.xs[static_cast<std::size_t>(index)], 0.f, count);
  engine::Handle<PaintToolbarItem> entered(item);
  item->AnimationSegement0(0.f, [entered, onFinished = std::move(onFinished)] {
    if (PaintToolbarItem* i = entered.Get()) i->AnimationSegement1();
    if (onFinished) onFinished();
  });
  MoveItemsInUse(tool, layout, kEnterMoveStep, true, index);
}

void PaintToolbar::StartCountDown(Tool tool, float seconds) {
  if (seconds < 0.f) return;
  PaintToolbarItem* item = nullptr;
  if (tool == Tool::tips_get) item = m_tipsItem.Get();
  else if (tool == Tool::bucket_get) item = m_bucketItem.Get();
  else return;
  if (!item || !item->sceneObject()->ActiveInHierarchy() || item->CurrentEnum() != tool) return;
  engine::Handle<PaintToolbar> self(this);
  item->CountDownSegement(0.f, seconds, [self, tool] {
    PaintToolbar* bar = self.Get();
    if (!bar) return;
    // The offer is closed before the owner hears of it, so the callback may bring it back at once;
    // AnimationEnter ignores a tool that is still shown.
    bar->CloseEnum(tool);
    const auto& timeOut = tool == Tool::bucket_get ? bar->m_onBucketTimeOut : bar->m_onTipsGetTimeOut;
    if (timeOut) timeOut();
  });
}

void PaintToolbar::CloseEnum(Tool tool) {
  if (tool == Tool::bucket_get) CloseOffer(tool, kBucketExitMoveDelay);
  else if (tool == Tool::tips_get) CloseOffer(tool, kTipsExitMoveDelay);
}

void PaintToolbar::CloseOffer(Tool tool, float moveDelay) {
  // Only a shown offer leaves; its item may since have been reused for the other offer.
  if (!IsShowEnum(tool)) return;
  PaintToolbarItem* item = (tool == Tool::bucket_get ? m_bucketItem : m_tipsItem).Get();
  if (item && item->CurrentEnum() == tool) {
    engine::Handle<PaintToolbar> self(this);
    engine::Handle<PaintToolbarItem> leaving(item);
    // The item remains in use until its exit ends, although its tool leaves the display list right
    // away, so the others can close the gap meanwhile.
    item->AnimationSegement2([self, leaving] {
      if (PaintToolbar* bar = self.Get()) bar->OnOfferGone(leaving.Get());
    });
  }
  m_displayList.erase(std::find(m_displayList.begin(), m_displayList.end(), tool));
  const Layout layout = CalcV2(static_cast<int>(m_displayList.size()));
  // An empty row has no gap to report, so the last one is kept.
  if (!m_displayList.empty()) m_itemInterval = layout.gap;
  MoveItemsInUse(tool, layout, moveDelay, false, 0);
}

void PaintToolbar::OnOfferGone(PaintToolbarItem* item) {
  if (!item) return;
  const Tool tool = item->CurrentEnum();
  // The same offer may have come back on another item while this one left: that one stays in the row.
  const bool cameBack = (tool == Tool::bucket_get ? m_bucketItem : m_tipsItem).Get() != item;
  if (!cameBack) {
    const auto it = std::find(m_displayList.begin(), m_displayList.end(), tool);
    if (it != m_displayList.end()) m_displayList.erase(it);
  }
  const auto used = m_list.begin() + (m_listIndex + 1);
  const auto it = std::find_if(m_list.begin(), used, [&](const auto& h) { return h.Get() == item; });
  if (it == used) return;
  item->sceneObject()->SetActive(false);
  // Moves the item just behind those still in use, keeping their order: with A, B, C in use and B
  // gone, the pool becomes A, C, B and m_listIndex drops from 2 to 1.
  std::rotate(it, it + 1, used);
  --m_listIndex;
}
