/*
 * Keeps a column of row records and gives views only to a window of them around the visible part.
 * Appending stacks records downwards by a running height; no view is made until a refresh. Each
 * refresh reads the scroll offset, returns views that left the screen, moves the window's two ends
 * and fills the rows that lack a view. Month and small picture views come from pools, while the
 * countdown and big picture have one view each. Positions of days are computed from the records,
 * so they need no view.
 */
#include "daily_story_events/daily/DailyPictureList.h"

#include <utility>

#include "daily_story_events/daily/DailyMonthKeys.h"
#include "daily_story_events/daily/LV_DailyItem.h"
#include "daily_story_events/daily/LV_DailyPanel.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "framework/GameUtil.h"

namespace {

bool SameDay(engine::DateTime a, engine::DateTime b) { return a.Date() == b.Date(); }

}  // namespace

DailyPictureList::DailyPictureList(LV_DailyPanel* parent, float topHeight, engine::RectTransform* spawnRect,
                                   Templates templates, engine::ScrollRect* scrollRect, bool addListen)
    : m_parent(parent),
      m_topHeight(topHeight),
      m_scrollRect(scrollRect),
      m_spawnTrans(spawnRect),
      m_templates(std::move(templates)) {
  const auto [w, h] = GameUtil::GetUICanvasSize();
  m_canvas = {w, h};
  // Views are created under this rectangle, so moving it down by m_topHeight matches the offset
  // that each row adds to its own distance.
  if (spawnRect) spawnRect->set_anchored_position({spawnRect->anchored_position().x, -m_topHeight});
  if (addListen && scrollRect)
    m_listen = scrollRect->on_value_changed.Connect([this](engine::Vector2 v) { OnValueChanged(v); });
}

DailyPictureList::~DailyPictureList() = default;

void DailyPictureList::OnValueChanged(engine::Vector2) { Refresh(); }

// Places the row at the current end of the column and moves the end down. With m_topHeight 100 and
// a first row 50 high, the second row gets anchor -50 and distance 150.
DailyPictureItem& DailyPictureList::Append(DailyPictureItemEnum type, float height) {
  auto row = std::make_unique<DailyPictureItem>(type, GetSmallPicMaxCount());
  row->m_canlendarHeight = m_topHeight;
  row->m_anchorPositionY = -m_tempHeight;
  row->m_height = height;
  row->m_canvasHeight = m_canvas.y;
  m_tempHeight += height;
  m_list.push_back(std::move(row));
  return *m_list.back();
}

void DailyPictureList::AppendMonthData(const std::string& monthKey) {
  Append(DailyPictureItemEnum::MonthFlag, kMonthHeight).m_monthText = monthKey;
}

void DailyPictureList::AppendCountData() { Append(DailyPictureItemEnum::CountDown, kCountdownHeight); }

void DailyPictureList::AppendBigPicData(engine::DateTime dt) {
  Append(DailyPictureItemEnum::BigPic, GetBigPicHeight()).m_date = dt;
  // Days are appended newest first, so the 1st closes its month and the next heading names the
  // month before: after 1 January comes December.
  if (dt.Day() == 1) AppendMonthData(DailyMonthKey(dt.AddMonths(-1).Month()));
}

void DailyPictureList::AppendSmallPicsData(engine::DateTime dt) {
  DailyPictureItem* last = m_list.empty() ? nullptr : m_list.back().get();
  // Days fill the last row until it is full: with a capacity of 2, days 9 and 8 share a row and 7
  // opens another. A month heading in between also forces a new row.
  if (last && last->m_type == DailyPictureItemEnum::SmallPics && last->m_length < last->m_capacity) {
    const size_t at = static_cast<size_t>(last->m_length);
    if (last->m_dateList.size() <= at) last->m_dateList.resize(at + 1);
    last->m_dateList[at] = dt;
    ++last->m_length;
  } else {
    DailyPictureItem& row = Append(DailyPictureItemEnum::SmallPics, GetSmallPicHeight());
    row.m_dateList = {dt};
    row.m_length = 1;
    LV_DailyPanel* tab = m_parent.Get();
    // The flag concerns the first slot alone, and is set when that day is today.
    row.m_fristPicHaveNewFlag = tab && SameDay(dt, tab->DailyNow());
  }
  if (dt.Day() == 1) {
    // Raising the running height before the append leaves the gap above the heading.
    m_tempHeight += kMonthGap;
    AppendMonthData(DailyMonthKey(dt.AddMonths(-1).Month()));
  }
}

float DailyPictureList::ContentOffset() const {
  engine::ScrollRect* sr = m_scrollRect.Get();
  engine::RectTransform* content = sr ? sr->content.Get() : nullptr;
  return content ? content->anchored_position().y : 0.f;
}

// True when both ends of the window lie inside the list and in order. An empty list has last = -1,
// so a window at 0 fails.
bool DailyPictureList::WindowValid() const {
  const int last = static_cast<int>(m_list.size()) - 1;
  return !(last < m_showStartIndex || last < m_showEndIndex || m_showEndIndex < m_showStartIndex);
}

bool DailyPictureList::Visible(int index, float c) const { return m_list[static_cast<size_t>(index)]->IsShow(c, 0, 0); }

void DailyPictureList::Release(DailyPictureItem& row) {
  if (LV_DailyItem* view = row.m_dailyObjItem.Get()) PushBack(view);
  row.m_dailyObjItem = {};
}

// Brings the views in line with the scroll offset. It does nothing while the list is hidden or the
// window does not fit the rows.
void DailyPictureList::Refresh() {
  if (!m_isShow || !WindowValid()) return;
  const float c = ContentOffset();
  const int n = static_cast<int>(m_list.size());
  // Views are released before the ends move, while their rows are still inside the window, and the
  // fill below can then reuse them.
  for (int i = m_showStartIndex; i <= m_showEndIndex; ++i) {
    DailyPictureItem& row = *m_list[static_cast<size_t>(i)];
    if (row.m_dailyObjItem.Get() && !Visible(i, c)) Release(row);
  }

  // The start must end on the first visible row. If visible, it climbs while the row above is
  // visible too; if it went off the top, it jumps down to the first visible row.
  int s = m_showStartIndex;
  if (Visible(s, c)) {
    while (s > 0 && Visible(s - 1, c)) --s;
  } else if (m_list[static_cast<size_t>(s)]->IsHideUpSide(c, m_topHeight)) {
    for (int j = s + 1; j < n; ++j)
      if (Visible(j, c)) {
        s = j;
        break;
      }
  } else {
    // The start lies below the view: climb over the hidden rows, then to the top of the visible
    // run. With rows 4 to 6 visible and s = 9, it passes 8 and 7 and stops at 4.
    int i = s;
    while (i >= 0 && !Visible(i, c)) s = i--;
    while (i >= 0 && Visible(i, c)) s = i--;
  }

  // The end mirrors the start and looks for the last visible row. From e = 1 with rows 4 to 6
  // visible, it walks down over 2 and 3 and stops at 6.
  int e = m_showEndIndex;
  if (Visible(e, c)) {
    while (e + 1 < n && Visible(e + 1, c)) ++e;
  } else if (m_list[static_cast<size_t>(e)]->IsHideUpSide(c, m_topHeight)) {
    int i = e;
    while (i < n && !Visible(i, c)) e = i++;
    while (i < n && Visible(i, c)) e = i++;
  } else {
    for (int j = e - 1; j >= 0; --j)
      if (Visible(j, c)) {
        e = j;
        break;
      }
  }
  m_showStartIndex = s;
  m_showEndIndex = e;

  for (int i = s; i <= e; ++i) {
    DailyPictureItem& row = *m_list[static_cast<size_t>(i)];
    // A row that kept its view is left alone, so scrolling does not set its data again.
    if (row.m_dailyObjItem.Get()) continue;
    LV_DailyItem* view = nullptr;
    switch (row.m_type) {
      case DailyPictureItemEnum::MonthFlag: view = PopMonth(); break;
      case DailyPictureItemEnum::CountDown: view = PopCountdown(); break;
      case DailyPictureItemEnum::BigPic: view = PopBigPic(); break;
      case DailyPictureItemEnum::SmallPics: view = PopSmallPics(); break;
    }
    // The rows after this one stay without views; the next refresh tries them again.
    if (!view) return;
    row.m_dailyObjItem = engine::Handle<LV_DailyItem>(view);
    view->SetData(&row);
  }
}

// Copies a template under the spawn rectangle. Init runs here once per view, not when a view is
// reused.
LV_DailyItem* DailyPictureList::MakeView(const engine::Handle<LV_DailyItem>& tmpl, DailyPictureItemEnum kind) {
  LV_DailyItem* t = tmpl.Get();
  LV_DailyPanel* tab = m_parent.Get();
  if (!t || !tab) return nullptr;
  LV_DailyItem* view = tab->DailyObjectInstantiate(t, m_spawnTrans.Get());
  if (!view) return nullptr;
  ++m_created[static_cast<int>(kind)];
  view->Init(tab);
  return view;
}

LV_DailyItem* DailyPictureList::PopPooled(std::vector<engine::Handle<LV_DailyItem>>& pool,
                                          const engine::Handle<LV_DailyItem>& tmpl, DailyPictureItemEnum kind) {
  if (!m_spawnTrans.Get()) return nullptr;
  LV_DailyItem* view = nullptr;
  // Handles of views destroyed while in the pool are dropped until a live one turns up.
  while (!view && !pool.empty()) {
    view = pool.back().Get();
    pool.pop_back();
  }
  if (!view) view = MakeView(tmpl, kind);
  if (!view) return nullptr;
  view->sceneObject()->SetActive(true);
  view->OnPop();
  return view;
}

// Makes the view once and hands the same one out each time, so two rows of one such kind must not
// show together.
LV_DailyItem* DailyPictureList::PopSingle(engine::Handle<LV_DailyItem>& single,
                                          const engine::Handle<LV_DailyItem>& tmpl, DailyPictureItemEnum kind) {
  if (!m_spawnTrans.Get()) return nullptr;
  if (!single.Get()) single = engine::Handle<LV_DailyItem>(MakeView(tmpl, kind));
  LV_DailyItem* view = single.Get();
  if (!view) return nullptr;
  view->sceneObject()->SetActive(true);
  view->OnPop();
  return view;
}

LV_DailyItem* DailyPictureList::PopMonth() {
  return PopPooled(m_monthItems, m_templates.month, DailyPictureItemEnum::MonthFlag);
}
LV_DailyItem* DailyPictureList::PopSmallPics() {
  return PopPooled(m_smallItems, m_templates.smallPics, DailyPictureItemEnum::SmallPics);
}
LV_DailyItem* DailyPictureList::PopCountdown() {
  return PopSingle(m_countdownItem, m_templates.countdown, DailyPictureItemEnum::CountDown);
}
LV_DailyItem* DailyPictureList::PopBigPic() {
  return PopSingle(m_bigPicItem, m_templates.bigPic, DailyPictureItemEnum::BigPic);
}

// Puts a view to rest and files it under its own kind.
void DailyPictureList::PushBack(LV_DailyItem* item) {
  if (!item) return;
  item->OnPushBack();
  item->sceneObject()->SetActive(false);
  switch (item->Kind()) {
    case DailyPictureItemEnum::MonthFlag: m_monthItems.emplace_back(item); break;
    case DailyPictureItemEnum::SmallPics: m_smallItems.emplace_back(item); break;
    // These views stay in their single fields, so there is no pool to return them to.
    case DailyPictureItemEnum::CountDown:
    case DailyPictureItemEnum::BigPic: break;
  }
}

// Goes back to the top of the list. The window restarts at row 0 and the refresh stretches it down
// over the visible rows.
void DailyPictureList::Reset() {
  // The bound on the list size matters when the list now has fewer rows than the old window.
  for (int i = m_showStartIndex; i <= m_showEndIndex && i < static_cast<int>(m_list.size()); ++i)
    if (i >= 0) Release(*m_list[static_cast<size_t>(i)]);
  m_showStartIndex = m_showEndIndex = 0;
  if (engine::ScrollRect* sr = m_scrollRect.Get()) {
    if (engine::RectTransform* content = sr->content.Get())
      content->set_anchored_position({content->anchored_position().x, 0});
    // Stops leftover scroll speed from carrying the content away from the top again.
    sr->stop_movement();
  }
  Refresh();
}

// Returns all views before the records holding their handles go. The window indexes are kept, so
// Reset is needed to bring them back to 0.
void DailyPictureList::ClearData() {
  for (auto& row : m_list) Release(*row);
  m_list.clear();
  m_tempHeight = 0;
}

// Rows have to be appended first: with no valid window the shown flag is not set and later
// refreshes do nothing.
void DailyPictureList::Show() {
  if (!WindowValid()) return;
  m_isShow = true;
  Refresh();
}

// Clearing the flag stops scrolling from making views again; the window is kept for the next Show.
void DailyPictureList::Hide() {
  if (!WindowValid()) return;
  m_isShow = false;
  for (int i = m_showStartIndex; i <= m_showEndIndex; ++i) Release(*m_list[static_cast<size_t>(i)]);
}

void DailyPictureList::ReloadPic() {
  if (!WindowValid()) return;
  for (int i = m_showStartIndex; i <= m_showEndIndex; ++i) {
    DailyPictureItem& row = *m_list[static_cast<size_t>(i)];
    if (row.m_type != DailyPictureItemEnum::SmallPics && row.m_type != DailyPictureItemEnum::BigPic) continue;
    if (LV_DailyItem* view = row.m_dailyObjItem.Get()) view->Reload();
  }
}

// Appends the days of the small rows that have a view, with one rectangle per day, so both lists
// stay in step. The rectangle is an empty handle when the parent is gone.
void DailyPictureList::GetShowPicDatetimes(std::vector<engine::DateTime>& dateList,
                                           std::vector<engine::Handle<engine::RectTransform>>& rectList) const {
  if (!WindowValid()) return;
  for (int i = m_showStartIndex; i <= m_showEndIndex; ++i) {
    const DailyPictureItem& row = *m_list[static_cast<size_t>(i)];
    LV_DailyItem* view = row.m_dailyObjItem.Get();
    if (!view || view->Kind() != DailyPictureItemEnum::SmallPics) continue;
    for (int k = 0; k < row.m_length && k < static_cast<int>(row.m_dateList.size()); ++k) {
      dateList.push_back(row.m_dateList[static_cast<size_t>(k)]);
      LV_DailyPanel* tab = m_parent.Get();
      rectList.push_back(tab ? tab->SlotRectOf(view, k) : engine::Handle<engine::RectTransform>());
    }
  }
}

// Searches all rows, including those scrolled away. When the day is not found, slot is left
// unchanged.
const DailyPictureItem* DailyPictureList::FindSmallRow(engine::DateTime day, int& slot) const {
  for (const auto& row : m_list) {
    if (row->m_type != DailyPictureItemEnum::SmallPics) continue;
    for (int i = 0; i < row->m_length && i < static_cast<int>(row->m_dateList.size()); ++i)
      if (SameDay(row->m_dateList[static_cast<size_t>(i)], day)) {
        slot = i;
        return row.get();
      }
  }
  return nullptr;
}

// Turns a point a from the left edge and yExtra from the row's top into world space, by way of
// coordinates measured from the canvas centre.
engine::Vector3 DailyPictureList::SlotWorld(const DailyPictureItem& row, float a, float yExtra) const {
  // With a canvas height of 1920, anchor -300, offset 200 and top height 700, y is 960 - 300 + 200
  // - 700 = 160.
  const float y = m_canvas.y / 2 + row.m_anchorPositionY + ContentOffset() - row.m_canlendarHeight + yExtra;
  const engine::Vector3 local{a - m_canvas.x / 2, y, 0};
  engine::ScrollRect* sr = m_scrollRect.Get();
  return sr ? sr->transform()->TransformPoint(local) : local;
}

namespace {

// The left edge of slot i of a small row of height h: the margin, then i pictures and gaps.
float SlotLeft(float h, int i) {
  const float s = DailyPictureList::kSmallSpace;
  if (i < 0 || i > 2) return 0;
  // A picture is h - s wide, so slots step by h: with h = 500 and s = 20, slot 1 starts 480 + 20 =
  // 500 past the margin.
  return static_cast<float>(i) * (h - s) + DailyPictureList::kSmallLeftPadding + static_cast<float>(i) * s;
}

}  // namespace

// The top left corner of a day's picture. A day without a small row, the big picture's day
// included, gives the zero vector.
engine::Vector3 DailyPictureList::GetDatetimeWorldV3(engine::DateTime datetime) const {
  int slot = -1;
  const DailyPictureItem* row = FindSmallRow(datetime, slot);
  if (!row) return {0, 0, 0};
  return SlotWorld(*row, SlotLeft(row->m_height, slot), 0);
}

engine::Vector3 DailyPictureList::GetDatetimeCenterWorldV3(engine::DateTime datetime) const {
  int slot = -1;
  const DailyPictureItem* row = FindSmallRow(datetime, slot);
  if (!row) return {0, 0, 0};
  const float h = row->m_height;
  const float s = kSmallSpace;
  // With h = 500 and s = 20 the centre lies 240 right of the slot's left edge and 260 below the
  // row's top, halfway between 20 and 500.
  const float a = slot <= 2 ? (h - s) / 2 + SlotLeft(h, slot) : 0;
  return SlotWorld(*row, a, -h / 2 - s / 2);
}
