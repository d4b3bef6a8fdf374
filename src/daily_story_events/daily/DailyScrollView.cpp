/*
 * Places the older daily grid in the scroll content and binds its cells to days as the user
 * scrolls. Start reads the screen and template sizes, then Build makes the day layout, sizes the
 * content, adds the month labels and shows the first rows. From then on a scroll change works out
 * the visible rows and hands them to ShowRows, which moves cells between m_rows and m_spare.
 * Positions come from _itemSize and L, so both must be set before anything is placed.
 */
#include "daily_story_events/daily/DailyScrollView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/agents/LV_DailyConfigAgent.h"
#include "content/catalogue/DataHelper.h"
#include "content/catalogue/DataManager.h"
#include "content/catalogue/DynamicDataHelper.h"
#include "content/catalogue/PictureData.h"
#include "daily_story_events/daily/DailyMonthKeys.h"
#include "daily_story_events/daily/DailyRowViews.h"
#include "engine/core/destroy.h"
#include "engine/core/instantiate.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/io/preferences.h"
#include "framework/GameSystem.h"
#include "framework/GameUtil.h"
#include "framework/GlobalData.h"
#include "framework/SpTools.h"
#include "framework/hubs/HubEvent.h"
#include "framework/hubs/UIAction.h"
#include "framework/hubs/UIAction_2.h"
#include "storage/LV_LoadSort.h"
#include "storage/LV_PicExtension.h"
#include "ui/LV_LocalizationExtends.h"
#include "ui/widgets/LV_BigValueTool.h"

namespace {

// The daily source's "now" (server-corrected), or the trusted time without a daily agent.
engine::DateTime DailyNow() {
  const DataManager* data = DataManager::InstanceNotAutoCreate();
  if (const LV_DailyConfigAgent* agent = data ? data->dailyDataProxy() : nullptr) return agent->NowTime();
  return DataHelper::GetNowTimeExactly();
}

// Accepts null, and leaves an object alone when it is already in the wanted state.
void Show(engine::SceneObject* o, bool shown) {
  if (o && o->ActiveSelf() != shown) o->SetActive(shown);
}

}  // namespace

// Null records are skipped, and an unknown class gives an empty list.
std::vector<std::string> DailyScrollView::GetPictureNum(const std::string& type) {
  std::vector<std::string> ids;
  if (const std::vector<PictureData*>* pics = DataHelper::GetPicDatas(type))
    for (const PictureData* p : *pics)
      if (p) ids.push_back(p->nameID);
  return ids;
}

bool DailyScrollView::HaveNewDailyPicture(engine::DateTime now, engine::DateTime lastCollected) {
  // Only the dates count: a reward collected at 00:05 still covers 23:50 of the same day.
  if (now.Date() == lastCollected.Date()) return false;
  bool over = false;
  (void)DataHelper::GetLastConfigureInfoTime(now, over);
  return !over;
}

void DailyScrollView::Start() {
  // The ratio is width to height: 1536 x 2048 gives 0.75 and three columns, 1080 x 1920 gives 0.56
  // and keeps two. The height check avoids a division by zero.
  if (const GameSystem* sys = GameSystem::InstanceNotAutoCreate();
      sys && sys->screenHeight() > 0 &&
      static_cast<float>(sys->screenWidth()) / static_cast<float>(sys->screenHeight()) > 0.65f) {
    _columnMax = 3;
    ipadOffset = 0;
  }
  screenWidth = GameUtil::GetUICanvasSize().first;
  // L is taken from the label template before Build, since the content height and every row below
  // a label depend on it.
  if (Month* m = _month.Get())
    if (auto* rt = m->sceneObject()->GetComponent<engine::RectTransform>()) L = rt->size_delta().y;
  if (const std::optional<DailyRangeInfo> range = DataHelper::GetDailyRange()) {
    dailyEndDate = range->endDate;
    dailyStartDate = range->startDate;
  } else {
    // Without a range the start and end are the same day, so the layout holds no day before it and
    // the grid stays empty.
    dailyEndDate = dailyStartDate = DailyNow();
  }
  dailyItemHeight = screenWidth - 100;
  if (engine::RectTransform* top = calendar.Get()) {
    // A 1080 wide canvas gives an item height of 980, so the top view is 34 taller than the
    // calendar's own rect.
    topViewHeight = dailyItemHeight - 946 + top->size_delta().y;
    topViewAPos = top->anchored_position().y;
  }
  // The event handlers hold this handle instead of a raw pointer and check it on each call, since
  // an event may arrive after the view is gone.
  engine::Handle<DailyScrollView> self(this);
  m_connections.push_back(UIAction::onClickBottomMenue.Connect([self](const std::shared_ptr<ClickBottomMenueArgs>& a) {
    DailyScrollView* v = self.Get();
    if (!v || !a || a->munueIndex != 1) return;
    v->sceneObject()->SetActive(true);
    v->RefreshItemData();
  }));
  m_connections.push_back(
      UIAction::onBottomMenuDoubleClick.Connect([self](const std::shared_ptr<BottomMenuDoubleClickArgs>& a) {
        DailyScrollView* v = self.Get();
        if (!v || !a || !v->sceneObject()->ActiveInHierarchy() || a->menuType != BottomMainMenuType::Daily) return;
        // Back to the top: the position is set first, then the scroll handler is called by hand so
        // that the top rows have cells before they are refreshed.
        if (engine::RectTransform* c = v->_content.Get()) c->set_anchored_position({c->anchored_position().x, 0});
        v->OnScrollRectValueChange({0, 1});
        v->RefreshItemData();
      }));
  m_connections.push_back(UIAction::onClickBackMenue.Connect([](const std::shared_ptr<ClickBackMenueArgs>&) {}));
  m_connections.push_back(UIAction::onRefreshViewData.Connect([](const std::shared_ptr<RefreshViewDataArgs>&) {}));
  if (!_isInit) {
    Build();
    _isInit = true;
  }
  const bool waiting = HaveNewDailyPicture(DailyNow(), GlobalData::lastCollectRewardTime());
  RaiseEvent(UIAction::isHaveDiffenerceDailyPic, [&](HaveDiffenerceDailyPicArgs& a) { a.isHave = waiting; });
  // Set before the parent goes off, so that an OnDisable caused by that already stores the item
  // count.
  m_started = true;
  if (engine::Transform* parent = transform()->parent()) parent->sceneObject()->SetActive(false);
}

void DailyScrollView::OnEnable() {
  // isInit starts out true, so m_started is what holds back the refresh until Start has built the
  // rows.
  if (isInit && m_started) RefreshItemData();
  isInit = true;
}

void DailyScrollView::OnDisable() {
  if (m_started) engine::Preferences::SetInt(kOldDailyPicCountKey, ItemTotalNum());
}

void DailyScrollView::Build() {
  // The layout comes first: the content size, the labels and the rows below are all computed from
  // it.
  m_layout = std::make_unique<DailyScrollLayout>(dailyStartDate, dailyEndDate, DailyNow(), _columnMax);
  const float cols = static_cast<float>(_columnMax);
  // One padding lies on each side and between columns: 1080 wide with two columns gives (1080 -
  // 150) / 2 = 465.
  const float w = (screenWidth - contentPaddingX * (cols + 1)) / cols;
  m_itemSize = {w, w + likeRootOffSet};
  // m_itemSize is the size given to a cell, while _itemSize.y is the step from row to row, 50
  // more. For a width of 465 that is 530 and 580.
  _itemSize = {w, w + likeRootOffSet + 50};
  SetContentSizeData();
  if (engine::ScrollRect* sr = _scrollRect.Get()) {
    engine::Handle<DailyScrollView> self(this);
    m_connections.push_back(sr->on_value_changed.Connect([self](engine::Vector2 v) {
      if (DailyScrollView* view = self.Get()) view->OnScrollRectValueChange(v);
    }));
  }
  AddMonths();
  // No scroll change has come yet, so the first rows are asked for directly.
  ShowRows(0, initRowCount - 1);
}

// Moves the end of the range and lays the grid out again. The cells go to the spare list before
// m_rows is cleared, so that Build can bind them again instead of cloning new ones.
void DailyScrollView::RefreshDate(engine::DateTime time) {
  dailyEndDate = time;
  for (auto& [row, cells] : m_rows)
    for (auto& c : cells) m_spare.push_back(c);
  m_rows.clear();
  Build();
}

void DailyScrollView::SetContentSizeData() {
  // TotalMonth equals the number of labels, because the current month's block has none.
  const float months = MonthBlockHeight() * static_cast<float>(m_layout ? m_layout->TotalMonth() : 0);
  const float rows = _itemSize.y * static_cast<float>(m_layout ? m_layout->RowCount() : 0);
  if (engine::RectTransform* c = _content.Get()) {
    // The outer content also holds the top view, so it is taller than the cell area by
    // topViewHeight + 20. Setting y to 0 scrolls back to the top.
    c->set_size_delta({c->size_delta().x, months + topViewHeight + menueheight + rows + 110});
    c->set_anchored_position({c->anchored_position().x, 0});
  }
  if (engine::RectTransform* a = _smallContent.Get()) {
    a->set_size_delta({a->size_delta().x, months + menueheight + rows + 90});
    a->set_anchored_position({a->anchored_position().x, -topViewHeight});
  }
}

// Values go down from 0. With a row step of 580 and L = 100, row 3 under one label lies at -1740 -
// 190 = -1930.
float DailyScrollView::RowY(int row) const {
  const int labels = m_layout ? m_layout->LabelsAbove(row) : 0;
  return -_itemSize.y * static_cast<float>(row) - MonthBlockHeight() * static_cast<float>(labels);
}

// The label takes its place inside the gap of L + 90 above its month. With L = 100 and three rows
// before it, label 0 lies at -1740 - 160 = -1900, 30 above the next row's y. An index outside the
// list gives 0.
float DailyScrollView::MonthLabelY(int label) const {
  const std::vector<int> pos = m_layout ? m_layout->MonthPositions() : std::vector<int>{};
  if (label < 0 || label >= static_cast<int>(pos.size())) return 0;
  return -_itemSize.y * static_cast<float>(pos[static_cast<size_t>(label)]) -
         MonthBlockHeight() * static_cast<float>(label) - (L + 60);
}

void DailyScrollView::AddMonths() {
  // Labels are destroyed and cloned anew on each build, unlike the cells, which are reused.
  for (auto& m : m_monthLabels)
    if (Month* label = m.Get()) engine::Destroy(label->sceneObject());
  m_monthLabels.clear();
  Month* tmpl = _month.Get();
  engine::RectTransform* area = _smallContent.Get();
  if (!tmpl || !area || !m_layout) return;
  const auto& months = m_layout->Months();
  for (size_t b = 1; b < months.size(); ++b) {
    auto* label = engine::Instantiate(tmpl, area->transform(), engine::Keep::Local);
    label->sceneObject()->SetActive(true);
    // Label numbers start at 0 while the first labelled block is 1, hence the shift by one.
    if (auto* rt = label->sceneObject()->GetComponent<engine::RectTransform>())
      rt->set_anchored_position({0, MonthLabelY(static_cast<int>(b) - 1)});
    LV_LocalizationExtends::SetLocalizationText(label->month.Get(), DailyMonthKey(months[b].month));
    m_monthLabels.emplace_back(label);
  }
}

// Gives the last spare cell that still exists, dropping dead handles on the way, and clones the
// template only when none is left. Null means the template or the cell area is missing. The size
// is set and the spawn event raised for a new clone only, so a reused cell keeps the size it was
// made with.
DayItem* DailyScrollView::TakeCell() {
  while (!m_spare.empty()) {
    DayItem* c = m_spare.back().Get();
    m_spare.pop_back();
    if (c) return c;
  }
  DayItem* tmpl = _item.Get();
  engine::RectTransform* area = _smallContent.Get();
  if (!tmpl || !area) return nullptr;
  DayItem* cell = engine::Instantiate(tmpl, area->transform(), engine::Keep::Local);
  if (auto* rt = cell->sceneObject()->GetComponent<engine::RectTransform>()) rt->set_size_delta(m_itemSize);
  RaiseEvent(UIAction_2::onDailyItemSpawn,
             [&](DailyItemSpawnArgs& a) { a.m_obj = engine::Handle<engine::SceneObject>(cell->sceneObject()); });
  return cell;
}

// Makes the rows from first to last, both included, the ones that have cells. Rows outside are
// emptied before new ones are filled, so that scrolling reuses the cells just released.
void DailyScrollView::ShowRows(int first, int last) {
  if (!m_layout) return;
  first = std::max(0, first);
  // At least initRowCount rows are allowed even in a shorter grid; BindCell hides the cells that
  // have no day.
  last = std::min(last, std::max(initRowCount, m_layout->RowCount()) - 1);
  // Rows leaving the window give their cells back.
  for (auto it = m_rows.begin(); it != m_rows.end();) {
    if (it->first >= first && it->first <= last) {
      ++it;
      continue;
    }
    for (auto& c : it->second) {
      if (DayItem* cell = c.Get()) cell->sceneObject()->SetActive(false);
      m_spare.push_back(c);
    }
    // erase returns the next row, so the iterator must not be advanced as well.
    it = m_rows.erase(it);
  }
  for (int row = first; row <= last; ++row) {
    // A row that stays in the window keeps its cells as they are, without another picture load.
    if (m_rows.contains(row)) continue;
    std::vector<engine::Handle<DayItem>> cells;
    for (int j = 0; j < _columnMax; ++j) {
      DayItem* cell = TakeCell();
      if (!cell) break;
      cell->leftOrRight = j;
      // Centres the columns around x = 0. With two columns and a width of 465 the cells sit at
      // -257.5 and 257.5; with three the middle one is at 0.
      const float x =
          (static_cast<float>(j) - static_cast<float>(_columnMax - 1) / 2) * (_itemSize.x + contentPaddingX);
      if (auto* rt = cell->sceneObject()->GetComponent<engine::RectTransform>())
        rt->set_anchored_position({x, RowY(row)});
      BindCell(cell, row * _columnMax + j);
      cells.emplace_back(cell);
    }
    m_rows.emplace(row, std::move(cells));
  }
}

// Fills one cell with the day of a grid entry, or hides it for a filler or an entry past the end.
// Expects m_layout to exist; its callers reach it only with rows that were made from one.
void DailyScrollView::BindCell(DayItem* cell, int entry) {
  // Stored for hidden cells too, since RefreshItemData binds by this number again.
  cell->itemIndex = entry;
  const auto& entries = m_layout->Entries();
  const bool day = entry < ItemTotalNum() && entry < static_cast<int>(entries.size()) &&
                   entries[static_cast<size_t>(entry)].has_value();
  Show(cell->sceneObject(), day);
  if (!day) return;
  const engine::DateTime date = *entries[static_cast<size_t>(entry)];
  cell->itemDate = date.ToString();
  if (engine::Text* t = cell->timeText.Get()) t->set_text(std::to_string(date.Day()));
  const DailyConfig* daily = DataHelper::GetDailyData(date);
  // A day without a record still shows its number, but has an empty picture id and starts no load.
  cell->_picName = daily ? daily->picNameID : std::string();
  if (engine::Image* spin = cell->_loadingImg.Get()) Show(spin->sceneObject(), true);
  DailyPictureLook::ApplyReplacement(cell->m_cornerRadius.Get(), nullptr);
  if (daily) {
    LV_PicExtension::SetTexture(cell->_rawImage.Get(), nullptr);
    engine::Handle<DayItem> handle(cell);
    // The cell may be bound to another day before the load ends. The callback compares this copy
    // with the cell's present id and drops a late picture that no longer belongs there.
    const std::string bound = cell->_picName;
    LV_PicExtension::LoadPictureSmart(cell->_rawImage.Get(), bound, PicSourceType::Default, LV_LoadSort::Normal,
                                      [handle, bound](engine::Texture2DPtr tex, PicTextureType) {
                                        DayItem* c = handle.Get();
                                        if (!c || c->_picName != bound || !tex) return;
                                        if (engine::Image* spin = c->_loadingImg.Get())
                                          Show(spin->sceneObject(), false);
                                        LV_PicExtension::SetTexture(c->_rawImage.Get(), tex);
                                        DailyPictureLook::ApplyReplacement(
                                            c->m_cornerRadius.Get(),
                                            DailyPictureLook::ReplacementTexture(bound, true, c->m_templateTexs));
                                      });
  }
  if (engine::Text* t = cell->likeCount.Get()) t->set_text(DailyPictureLook::LikeText(cell->_picName));
  if (engine::Image* heart = cell->likeImg.Get()) {
    const bool liked = DataHelper::IsPicMyLike(cell->_picName);
    heart->set_sprite(SpTools::GetSprite(liked ? "已点赞" : "未点赞", "ui_main"));
    heart->set_color(liked ? engine::Color{250.f / 255.f, 134.f / 255.f, 190.f / 255.f, 1} : likeColor);
  }
}

// Binds the cells in use again, which renews their likes and pictures. It neither moves rows nor
// rebuilds the layout, so a changed date range needs RefreshDate.
void DailyScrollView::RefreshItemData() {
  for (auto& [row, cells] : m_rows)
    for (auto& c : cells)
      if (DayItem* cell = c.Get()) BindCell(cell, cell->itemIndex);
}

// Works from the content's position; the value passed in is not used.
void DailyScrollView::OnScrollRectValueChange(engine::Vector2) {
  engine::RectTransform* content = _content.Get();
  if (!content || !m_layout) return;
  const float c = content->anchored_position().y;
  const engine::RectTransform* view = _viewRect.Get();
  const float viewH = view ? view->rect().height : GameUtil::GetUICanvasSize().second;
  // Skips positions pulled past either end. Content 3000 high in a view of 1920 accepts 0 to 1080.
  if (c < 0 || c > content->size_delta().y - viewH) return;
  // The rows whose top lies on screen: the cell area starts under the top view.
  int first = -1, last = -1;
  for (int row = 0; row < m_layout->RowCount(); ++row) {
    // The distance from the view's top edge down to the row. With a top view of 400, a row at
    // -1930 and a scroll of 1000 it is 1330.
    const float top = topViewHeight - RowY(row) - c;
    if (top + _itemSize.y < 0) continue;
    // Rows only go further down from here, so the search can stop.
    if (top > viewH) break;
    if (first < 0) first = row;
    last = row;
  }
  // With no grid row on screen the present cells stay as they are.
  if (first < 0) return;
  ShowRows(first - kSpareRows, last + kSpareRows);
}
