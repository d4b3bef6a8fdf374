/*
 * Shows the events as scrolling rows of cards, building cards near the view and reusing those
 * scrolled away. Start asks for the event data, takes what is there into eventConfigList and
 * builds the first rows; a load that ends later refills the same cards through RefreshItemData.
 * Scrolling turns the content's position into a top row, PlanActivityRows names the rows to give
 * back and to build, and tempItemList holds the spare cards in between. The load flags and opened
 * ids live in UIAction, outside the list, and are shared with the cards.
 */
#include "daily_story_events/activity_list/LV_Windowactivity.h"

#include <cmath>

#include "content/catalogue/DynamicDataHelper.h"
#include "content/configuration/EventConfig.h"
#include "daily_story_events/activity_list/ActivityIdLists.h"
#include "daily_story_events/activity_list/ActivityRowPlan.h"
#include "engine/core/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/render/render_target.h"
#include "framework/GamePrefs.h"
#include "framework/GameUtil.h"
#include "framework/hubs/HubEvent.h"
#include "framework/hubs/UIAction.h"

namespace {

void SetSize(engine::RectTransform* rt, engine::Vector2 size) {
  if (rt) rt->set_size_delta(size);
}

}  // namespace

float LV_Windowactivity::CanvasWidth() const { return GameUtil::GetUICanvasSize().first; }

void LV_Windowactivity::Start() {
  eventConfigList.clear();
  _itemPadding = {0.f, 0.f, 25.f, 25.f};
  const float screenW = static_cast<float>(engine::ScreenTarget::width());
  const float screenH = static_cast<float>(engine::ScreenTarget::height());
  // Wide screens get their own offsets: 1536 x 2048 gives 0.75 and passes, 1080 x 1920 gives 0.56
  // and does not.
  if (screenH > 0.f && screenW / screenH > 0.65f) {
    ipadOffset = 5;
    heightOffset = 430.f;
  }
  // On a canvas 1080 wide the card is a square of 970. itemSize is the card itself; _itemSize adds
  // the padding and is the step from one card to the next.
  const float a = CanvasWidth() - 50.f - 60.f;
  itemSize = {a, a};
  _itemSize = {a + _itemPadding.left + _itemPadding.right, a + _itemPadding.top + _itemPadding.bottom};
  LoadActivity();
  // Covers data loaded before this list existed, when LoadActivity returns at once. It must run
  // before InitScrollView, which needs the row count for the content height and the events for the
  // cards.
  GetActivityData();
  InitScrollView();
  UIAction::onClickBottomMenue.Add(this, &LV_Windowactivity::OnClickBottomMenue);
  UIAction::onBottomMenuDoubleClick.Add(this, &LV_Windowactivity::OnBottomMenuDoubleClick);
  UIAction::OnClickFbActivityItem.Add(this, &LV_Windowactivity::OnClickFbActivityItem);
  // Lets OnDestroy skip the removal for a list that was destroyed before it started.
  m_subscribed = true;
  if (engine::Image* bg = bgImg.Get(); bg && UIAction::activityClass) {
    switch (UIAction::activityClass->activityName) {
      case ActivityName::christmas: bg->set_color({221.f / 255.f, 228.f / 255.f, 241.f / 255.f, 1.f}); break;
      case ActivityName::christmas1: bg->set_color({236.f / 255.f, 224.f / 255.f, 232.f / 255.f, 1.f}); break;
      default: break;
    }
  }
}

void LV_Windowactivity::OnEnable() {
  // The first enable only sets the flag and leaves the filling to Start; each later one refreshes
  // the cards, which matters because the list is hidden after its data is read.
  if (isInit) {
    RefreshItemData();
    return;
  }
  isInit = true;
}

void LV_Windowactivity::OnDestroy() {
  if (!m_subscribed) return;
  UIAction::onClickBottomMenue.Remove(this, &LV_Windowactivity::OnClickBottomMenue);
  UIAction::onBottomMenuDoubleClick.Remove(this, &LV_Windowactivity::OnBottomMenuDoubleClick);
  UIAction::OnClickFbActivityItem.Remove(this, &LV_Windowactivity::OnClickFbActivityItem);
  if (engine::ScrollRect* sr = _scrollRect.Get())
    sr->on_value_changed.Remove(this, &LV_Windowactivity::OnScrollRectValueChange);
}

void LV_Windowactivity::LoadActivity() {
  if (UIAction::isGetActivityData || UIAction::isActivityLoadFinish) return;
  engine::Handle<LV_Windowactivity> self(this);
  DynamicDataHelper::LoadEventData([self] {
    // Set even when the list is gone, so that a list started later can pick up the loaded events.
    UIAction::isActivityLoadFinish = true;
    if (LV_Windowactivity* list = self.Get()) {
      list->GetActivityData();
      // GetActivityData refreshes the cards before it updates the opened ids, so this second
      // refresh is what gives the cards their right marks.
      list->RefreshItemData();
    }
  });
}

void LV_Windowactivity::GetActivityData() {
  std::shared_ptr<EventConfigData> all =
      UIAction::isActivityLoadFinish ? DynamicDataHelper::GetAllEventConfig() : nullptr;
  if (!all) {
    // Without data the row count drops to 0 but eventConfigList keeps its entries; FillOrHide
    // therefore checks both.
    UIAction::isGetActivityData = false;
    _itemAllRowCount = 0;
    return;
  }
  UIAction::isGetActivityData = true;
  eventConfigList = all->configs;
  _itemAllRowCount = static_cast<int>(eventConfigList.size());
  RefreshItemData();
  GetClickedActivityEventId();
  CompareWithOldActivity();
}

void LV_Windowactivity::GetClickedActivityEventId() {
  std::vector<std::string> opened = activity_ids::Read(activity_ids::kClickedKey);
  // Only the first two events can keep the new mark. The result goes both to UIAction, where the
  // cards look, and to the preferences, which RefreshItemData reads again.
  activity_ids::AddAllButFirstTwo(opened, eventConfigList);
  UIAction::clickedFbEventIds = opened;
  activity_ids::Store(activity_ids::kClickedKey, opened);
}

void LV_Windowactivity::CompareWithOldActivity() {
  std::vector<std::string> seen = activity_ids::Read(activity_ids::kOldKey);
  // An id not met before clears the stored flag and tells the listeners that there is something
  // new. With an empty stored list, as on a first run, any event has this effect.
  if (activity_ids::AddUnseen(seen, eventConfigList) > 0) {
    GamePrefs::SetBool(activity_ids::kHadClickNewKey, false);
    RaiseEvent(UIAction::isHaveDiffenerceActivity, [](HaveDiffenerceActivityArgs& a) { a.isHave = true; });
  }
  activity_ids::Store(activity_ids::kOldKey, seen);
  // Each pass that found data ends by hiding the list, even when it runs inside Start; whoever
  // shows the list has to activate it again.
  sceneObject()->SetActive(false);
}

float LV_Windowactivity::ContentHeight() const {
  const float P = _itemSize.y;
  // Half a row is added as spare room. With a row height of 1000, 4 rows and both offsets 0, the
  // height is 500 + 4000 = 4500.
  return iphoneX_offSet + P * 0.5f + P * static_cast<float>(_itemAllRowCount) -
         topOffset * static_cast<float>(ipadOffset);
}

void LV_Windowactivity::PlaceCard(ActivityItem& card, int row, int column, float rowOffset) const {
  auto* rt = card.sceneObject()->GetComponent<engine::RectTransform>();
  if (!rt) return;
  // The middle column sits at x 0 by whole-number division: one column gives 0, three give -1, 0
  // and 1 steps.
  const float x = _itemSize.x * (static_cast<float>(column) - static_cast<float>((_columnMax - 1) / 2));
  // Rows count from 1 and y falls downwards. With a row height of 1000 and an offset of 430, row 2
  // lies at -2000 + 430 = -1570.
  const float y = -_itemSize.y * static_cast<float>(row) + rowOffset;
  rt->set_anchored_position({x, y});
}

void LV_Windowactivity::FillOrHide(ActivityItem& card) {
  const bool has = card._index >= 0 && card._index < _itemAllRowCount &&
                   card._index < static_cast<int>(eventConfigList.size()) && eventConfigList[card._index];
  if (!has) {
    // A card without an event is hidden but keeps its place in the row, so a later refresh can
    // fill it.
    card.sceneObject()->SetActive(false);
    return;
  }
  if (!card.sceneObject()->ActiveSelf()) card.sceneObject()->SetActive(true);
  card.Fill(*eventConfigList[static_cast<size_t>(card._index)]);
}

// Gives the oldest spare card that is still alive, or else a new copy of the template; null when
// the template or content is missing. A spare still has its old index, picture and place, so the
// caller must set them again.
ActivityItem* LV_Windowactivity::TakeCard() {
  while (!tempItemList.empty()) {
    engine::Handle<ActivityItem> spare = tempItemList.front();
    tempItemList.erase(tempItemList.begin());
    if (ActivityItem* card = spare.Get()) return card;
  }
  ActivityItem* templ = _item.Get();
  engine::RectTransform* content = _content.Get();
  if (!templ || !content) return nullptr;
  engine::SceneObject* copy = engine::Instantiate(templ->sceneObject(), content->transform());
  ActivityItem* card = copy ? copy->GetComponent<ActivityItem>() : nullptr;
  if (card) SetSize(copy->GetComponent<engine::RectTransform>(), itemSize);
  return card;
}

void LV_Windowactivity::InitScrollView() {
  _showRowCount = 5;
  if (GameUtil::IsIPhoneX() == UIAction::isOpenIphoneXContent) iphoneX_offSet = UIAction::iphonexFringeHeight;
  engine::RectTransform* content = _content.Get();
  if (content) content->set_size_delta({content->size_delta().x, ContentHeight()});
  if (engine::ScrollRect* sr = _scrollRect.Get()) {
    // Removing first keeps a single subscription if this runs more than once.
    sr->on_value_changed.Remove(this, &LV_Windowactivity::OnScrollRectValueChange);
    sr->on_value_changed.Add(this, &LV_Windowactivity::OnScrollRectValueChange);
  }
  const float W = CanvasWidth();
  for (int row = 1; row <= kRowsBuiltAtStart; ++row) {
    auto& cards = _dictToShowingItem[row];
    for (int j = 0; j < _columnMax; ++j) {
      ActivityItem* card = TakeCard();
      if (!card) {
        LOG_WARNING("LV_Windowactivity: the card template is missing");
        return;
      }
      // Rows count from 1 and event indices from 0: with one column, row 3 shows index 2.
      card->_index = j + _columnMax * (row - 1);
      if (engine::RawImage* pic = card->_pic.Get()) {
        auto* rt = pic->sceneObject()->GetComponent<engine::RectTransform>();
        // On a canvas 1080 wide the picture is 900 x 740 and its y is -(370 + 30) = -400. Spare
        // cards used again while scrolling keep this size.
        SetSize(rt, {W - 180.f, W - 340.f});
        if (rt) rt->set_anchored_position({rt->anchored_position().x, -((W - 340.f) / 2.f + 30.f)});
      }
      FillOrHide(*card);
      PlaceCard(*card, row, j, heightOffset + 2.f * topOffset);
      cards.emplace_back(card);
    }
  }
  lastIndex = 0;
}

void LV_Windowactivity::InitScrollView1() {
  ActivityItem* templ = _item.Get();
  auto* templRt = templ ? templ->sceneObject()->GetComponent<engine::RectTransform>() : nullptr;
  if (!templRt) return;
  _showRowCount = 5;
  engine::RectTransform* content = _content.Get();
  if (content) content->set_size_delta({content->size_delta().x, ContentHeight()});
  const engine::Vector2 size = templRt->size_delta();
  for (int row = 1; row <= kRowsBuiltAtStart; ++row) {
    auto& cards = _dictToShowingItem[row];
    for (int j = 0; j < _columnMax; ++j) {
      ActivityItem* card = TakeCard();
      if (!card) return;
      SetSize(card->sceneObject()->GetComponent<engine::RectTransform>(), size);
      card->_index = j + _columnMax * (row - 1);
      const bool has = card->_index < _itemAllRowCount && card->_index < static_cast<int>(eventConfigList.size());
      if (has) {
        // The change is made on a copy, so the shared event keeps its own c_title_pic_new.
        EventConfig shown = *eventConfigList[static_cast<size_t>(card->_index)];
        shown.c_title_pic_new = shown.c_title_pic;
        if (!card->sceneObject()->ActiveSelf()) card->sceneObject()->SetActive(true);
        card->Fill(shown);
      } else {
        card->sceneObject()->SetActive(false);
      }
      PlaceCard(*card, row, j, heightOffset - topOffset);
      cards.emplace_back(card);
    }
  }
  lastIndex = 0;
}

void LV_Windowactivity::RefreshItemData() {
  // Fill decides the mark from this shared list, so it is read again before any card is filled.
  UIAction::clickedFbEventIds = activity_ids::Read(activity_ids::kClickedKey);
  if (engine::RectTransform* content = _content.Get())
    content->set_size_delta({content->size_delta().x, ContentHeight()});
  for (auto& [row, cards] : _dictToShowingItem) {
    (void)row;
    for (auto& h : cards) {
      ActivityItem* card = h.Get();
      if (!card) continue;
      // Fill clears the picture as well, but a card that ends up hidden is not filled; clearing
      // here also stops its pending load.
      card->ClearPicture();
      FillOrHide(*card);
    }
  }
}

void LV_Windowactivity::OnClickBottomMenue(std::shared_ptr<ClickBottomMenueArgs> args) {
  if (!args || args->munueIndex != static_cast<int>(BottomMainMenuType::Activity)) return;
  if (UIAction::isActivityLoadFinish && !UIAction::isGetActivityData) {
    LoadActivity();
    RefreshItemData();
  }
  // Entering the tab stores how many events the list holds, which is 0 while none have been read.
  GamePrefs::SetInt(activity_ids::kOldCountKey, static_cast<int>(eventConfigList.size()));
}

void LV_Windowactivity::OnBottomMenuDoubleClick(std::shared_ptr<BottomMenuDoubleClickArgs> args) {
  if (!args || !sceneObject()->ActiveInHierarchy() || args->menuType != BottomMainMenuType::Activity) return;
  if (engine::ScrollRect* sr = _scrollRect.Get()) sr->set_vertical_normalized_position(1.f);
  RefreshItemData();
}

void LV_Windowactivity::OnClickFbActivityItem(std::shared_ptr<ClickFbActivityItemArgs>) {}

void LV_Windowactivity::OnScrollRectValueChange(engine::Vector2) {
  engine::RectTransform* content = _content.Get();
  engine::RectTransform* view = _viewRect.Get();
  if (!content || _itemSize.y <= 0.f) return;
  const float y = content->anchored_position().y;
  const float viewHeight = view ? view->rect().height : 0.f;
  // Positions past either end, as when the content is pulled beyond its edge, change no rows.
  // Without a view its height counts as 0.
  if (y < 0.f || y > content->size_delta().y - viewHeight) return;
  // Rounded up: with a row height of 1000, y 0 gives top 0, y 1 to 1000 gives 1, and y 1001 gives
  // 2.
  const int top = static_cast<int>(std::ceil(y / _itemSize.y));
  if (top != lastIndex) OnItemListChange(top);
}

void LV_Windowactivity::OnItemListChange(int top) {
  const ActivityRowPlan plan = PlanActivityRows(lastIndex, top, _showRowCount, _hideRowCount, _itemAllRowCount);
  // Giving back comes before building, so the freed cards can be taken again at once by TakeCard
  // instead of copying the template.
  for (int row : plan.released) {
    auto it = _dictToShowingItem.find(row);
    if (it == _dictToShowingItem.end()) continue;
    for (auto& h : it->second) tempItemList.push_back(h);
    _dictToShowingItem.erase(it);
  }
  for (int row : plan.visited) {
    // A row that still has its cards is left alone, so its pictures are not loaded again.
    if (_dictToShowingItem.count(row)) continue;
    auto& cards = _dictToShowingItem[row];
    for (int j = 0; j < _columnMax; ++j) {
      ActivityItem* card = TakeCard();
      if (!card) break;
      card->_index = j + _columnMax * (row - 1);
      // A spare may still show another event's picture or be waiting for one.
      card->ClearPicture();
      FillOrHide(*card);
      PlaceCard(*card, row, j, heightOffset + 2.f * topOffset);
      cards.emplace_back(card);
    }
  }
  // After a plan that stopped early the old top stays, so the next scroll step is measured from it
  // and the change is tried again.
  if (!plan.stoppedEarly) lastIndex = top;
}

// Gives the living cards of a row, leaving out destroyed ones; a row that is not built gives an
// empty list.
std::vector<ActivityItem*> LV_Windowactivity::RowCards(int row) const {
  std::vector<ActivityItem*> out;
  if (auto it = _dictToShowingItem.find(row); it != _dictToShowingItem.end())
    for (const auto& h : it->second)
      if (ActivityItem* c = h.Get()) out.push_back(c);
  return out;
}
