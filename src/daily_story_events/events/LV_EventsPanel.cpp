/*
 * Shows the event list through four pooled cards and tracks which event ids the player has seen.
 * PanelInit builds the pool, loads the seen ids and subscribes to the save and event-load signals.
 * New data enters through OnBeforeShow or RefreshAll into evenDatas, and SetItems then maps each
 * pooled card to an event, or shows the placeholder when there is none. Two indexes run through
 * the code: itemIndex is a card in the pool, itemID is a position in evenDatas->configs. Seen ids
 * gather in memory after each show and reach the preferences at a save checkpoint.
 */
#include "daily_story_events/events/LV_EventsPanel.h"

#include <algorithm>

#include "content/catalogue/DynamicDataHelper.h"
#include "engine/canvas/rect_transform.h"
#include "engine/core/instantiate.h"
#include "engine/core/log.h"
#include "framework/GamePrefs.h"
#include "framework/GameUtil.h"
#include "framework/hubs/GameResponse.h"
#include "ui/shared/GameMainMenuHooks.h"

void LV_EventsPanel::PanelInit() {
  instance = engine::Handle<LV_EventsPanel>(this);
  // The extra padding must be known before SetUpItems, which builds it into the list's head and
  // tail and into the card positions.
  if (GameUtil::IsIPhoneX()) topAdd = tailAdd = 88.f;
  SetUpItems();
  // Loaded before the red-dot check, which would otherwise count events seen in earlier sessions
  // as new.
  for (std::string& id : ParseShownIds(GamePrefs::GetString(kShownIdsKey, "")))
    hasShownEventIds.push_back(std::move(id));
  CheckGameMainRedPoint();
  SetItems();
  if (LV_AttachSRTool* list = downSr.Get()) list->onIDChanged.Add(this, &LV_EventsPanel::OnIDChangeToSetItem);
  engine::Handle<LV_EventsPanel> self(this);
  // The callbacks hold a handle instead of a bare pointer, so a signal that finds the panel gone
  // does nothing.
  m_connections.push_back(GameResponse::Data::onSaveGameDataCheckPoint.Connect(
      [self](const std::shared_ptr<SaveGameDataCheckPointArgs>& a) {
        if (LV_EventsPanel* p = self.Get(); p && a) p->RecordItemsShow(*a);
      }));
  m_connections.push_back(GameResponse::Common::onFBEventDataLoadFinish.Connect(
      [self](const std::shared_ptr<FBEventDataLoadFinishArgs>& a) {
        if (LV_EventsPanel* p = self.Get(); p && a) p->OnFBEventDataLoadFinish(*a);
      }));
}

void LV_EventsPanel::OnDestroy() { m_connections.clear(); }

// Turns the content's first child into card 0 and clones it for the others, so that child must
// carry a RectTransform. With the list or the template missing, items stays empty and the tab has
// no cards to fill.
void LV_EventsPanel::SetUpItems() {
  items.clear();
  LV_AttachSRTool* list = downSr.Get();
  engine::RectTransform* content = list && list->sr.Get() ? list->sr->content.Get() : nullptr;
  if (!list || !content || content->transform()->childCount() < 1) {
    LOG_WARNING("LV_EventsPanel: the list or its card template is missing");
    return;
  }
  list->maxShowCount = kPoolSize;
  list->spacing = kSpacing;
  list->paddingHead = topAdd + kSpacing;
  list->paddingTail = tailAdd + 220.f;
  list->countPerLine = 1;
  list->realTarCount = 0;
  const auto [W, H] = GameUtil::GetUICanvasSize();
  (void)H;
  if (auto* own = list->sceneObject()->GetComponent<engine::RectTransform>())
    if (own->parent_rect() && own->parent_rect()->size().x > 0.f)
      own->set_size_with_current_anchors(engine::Axis::Horizontal, W);
  auto* cell = content->transform()->GetChild(0)->sceneObject()->GetComponent<engine::RectTransform>();
  if (!cell) return;
  const engine::Vector2 size = cell->size_delta();
  // A zero height would divide by zero in the scale below.
  const float w = size.x, h = size.y > 0.f ? size.y : 1.f;
  // The template is made square before it is cloned, so the copies inherit the size. A 600 x 500
  // card becomes 600 x 600 and its second child is scaled by 1.2 to match.
  cell->set_size_delta({w, w});
  if (cell->transform()->childCount() >= 2)
    cell->transform()->GetChild(1)->SetLocalScale(engine::Vector3{1, 1, 1} * (w / h));
  const float c = w;
  list->items.clear();
  for (int i = 0; i < kPoolSize; ++i) {
    engine::SceneObject* o =
        i == 0 ? cell->sceneObject() : engine::Instantiate(cell->sceneObject(), content->transform());
    auto* rect = o ? o->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) continue;
    // Positions are card centres, counted downwards from the top. With c = 600 and a head padding
    // of 50, card 0 sits at -350 and card 1 at -1000, a step of c + kSpacing.
    const float y = -(c / 2.f + list->paddingHead + (c + kSpacing) * static_cast<float>(i));
    rect->set_anchored_position({rect->anchored_position().x, y});
    list->items.emplace_back(rect);
    // items and list->items are filled in step, so one itemIndex names the same card in both. This
    // relies on the template having an LV_EventsItem.
    if (LV_EventsItem* item = o->GetComponent<LV_EventsItem>()) items.emplace_back(item);
  }
  list->Init();
  list->SetContentSize();
}

void LV_EventsPanel::SetToTop() {
  LV_AttachSRTool* list = downSr.Get();
  if (!list) return;
  if (!list->items.empty()) list->Set2TargetPos(0);
  SetItems();
}

void LV_EventsPanel::OnBeforeShow() {
  std::shared_ptr<EventConfigData> all = DynamicDataHelper::GetAllEventConfig();
  if (all) {
    evenDatas = all;
    LV_AttachSRTool* list = downSr.Get();
    // A changed count needs the list laid out again and scrolled to the top. With the same count
    // the cards are just refilled, and the scroll position is kept.
    if (list && static_cast<int>(all->configs.size()) != list->realTarCount) {
      RefreshAll(all);
      return;
    }
  } else {
    evenDatas.reset();
  }
  SetItems();
}

// Accepts null, which counts as zero events and leads to the placeholder. The count is set before
// Init and SetContentSize so that both work with the new number.
void LV_EventsPanel::RefreshAll(const std::shared_ptr<EventConfigData>& allConfigs) {
  evenDatas = allConfigs;
  if (LV_AttachSRTool* list = downSr.Get()) {
    list->realTarCount = EventCount();
    list->Init();
    list->SetContentSize();
    if (!list->items.empty()) list->Set2TargetPos(0);
  }
  SetItems();
  CheckGameMainRedPoint();
}

// The signal's arguments are not used; the list is read afresh from DynamicDataHelper.
void LV_EventsPanel::OnFBEventDataLoadFinish(const FBEventDataLoadFinishArgs&) {
  RefreshAll(DynamicDataHelper::GetAllEventConfig());
}

void LV_EventsPanel::OnIDChangeToSetItem(const AdsorbSrToolArgs& args) {
  SetSingleItem(args.itemIndex, args.afterID, showNew);
}

void LV_EventsPanel::RecordItemsShow(const SaveGameDataCheckPointArgs&) {
  GamePrefs::SetString(kShownIdsKey, JoinShownIds(hasShownEventIds));
}

void LV_EventsPanel::CheckToSetSizeByIPhoneX() {
  if (GameUtil::IsIPhoneX()) topAdd = tailAdd = 88.f;
}

void LV_EventsPanel::SetItems() {
  LV_AttachSRTool* list = downSr.Get();
  if (EventCount() == 0) {
    // The list is emptied once, when it still holds rows; later calls with no events skip the
    // layout work.
    if (list && list->realTarCount != 0) {
      list->realTarCount = 0;
      list->Init();
      list->SetContentSize();
      if (!list->items.empty()) list->Set2TargetPos(0);
    }
    if (engine::SceneObject* none = noneDataObj.Get()) none->SetActive(true);
    for (auto& h : items)
      if (LV_EventsItem* item = h.Get()) item->sceneObject()->SetActive(false);
    return;
  }
  if (engine::SceneObject* none = noneDataObj.Get()) none->SetActive(false);
  for (size_t i = 0; i < items.size(); ++i) {
    // After scrolling, card 0 may stand for event 3, so the list's own id is used. The card's
    // index is the fallback while the list has no ids.
    const int id = list && i < list->itemsId().size() ? list->itemsId()[i] : static_cast<int>(i);
    SetSingleItem(static_cast<int>(i), id, showNew);
  }
}

void LV_EventsPanel::SetSingleItem(int itemIndex, int itemID, bool showNewMark) {
  if (itemIndex < 0) return;
  const int count = EventCount();
  if (count > 0 && itemIndex >= static_cast<int>(items.size())) {
    LOG_WARNING("itemIndex out of bounds");
    return;
  }
  if (itemIndex >= static_cast<int>(items.size())) return;
  LV_EventsItem* item = items[static_cast<size_t>(itemIndex)].Get();
  if (!item) return;
  // An id outside the list gives a null config, which hides the card: with two events, ids 2 and 3
  // leave their cards hidden.
  const EventConfig* config =
      count > 0 && itemID >= 0 && itemID < count ? evenDatas->configs[static_cast<size_t>(itemID)].get() : nullptr;
  item->SetItem(config, showNewMark);
}

// The main window is asked for the tab's red dot (its menu button shows none, and the tab's button stays hidden);
// the flag the cards read is what this check leaves.
void LV_EventsPanel::CheckGameMainRedPoint() {
  // Nothing is checked while the player is already on this tab or before there is a list. One
  // unseen id is enough, so the loop ends at the first.
  if (GameMainMenuHooks::SelectedTab() == GameMainPanelType::Activity || !evenDatas) return;
  for (const auto& config : evenDatas->configs) {
    if (!config) continue;
    if (std::find(hasShownEventIds.begin(), hasShownEventIds.end(), config->c_Eventid) == hasShownEventIds.end()) {
      GameMainMenuHooks::ShowRedPoint(GameMainPanelType::Activity);
      showNew = true;
      return;
    }
  }
}

// Marks every event in the list as seen, including those not scrolled into view. The search before
// each insert keeps ids unique, so repeated shows do not grow the list.
void LV_EventsPanel::CheckEventItemsShow() {
  if (!evenDatas) return;
  for (const auto& config : evenDatas->configs) {
    if (!config) continue;
    if (std::find(hasShownEventIds.begin(), hasShownEventIds.end(), config->c_Eventid) == hasShownEventIds.end())
      hasShownEventIds.push_back(config->c_Eventid);
  }
}

// Empty pieces are skipped: "a,,b" gives a and b, while an empty text or a trailing comma adds
// nothing.
std::vector<std::string> LV_EventsPanel::ParseShownIds(const std::string& text) {
  std::vector<std::string> out;
  size_t start = 0;
  while (start <= text.size()) {
    const size_t comma = text.find(',', start);
    const size_t end = comma == std::string::npos ? text.size() : comma;
    if (end > start) out.push_back(text.substr(start, end - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return out;
}

// The comma is the sole separator and is not escaped, so an id must not contain one or
// ParseShownIds would split it.
std::string LV_EventsPanel::JoinShownIds(const std::vector<std::string>& ids) {
  std::string out;
  for (const std::string& id : ids) out += (out.empty() ? "" : ",") + id;
  return out;
}
