#pragma once

#include <map>
#include <memory>
#include <vector>

#include "daily_story_events/daily/DailyCalendarCells.h"
#include "daily_story_events/daily/DailyScrollLayout.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/scroll_rect.h"
#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/core/scoped_connection.h"

// The older grid layout of the daily pictures: under a pinned top view, cells two (three on a wide screen) to a row
// for every day from yesterday back to the first configured day, month by month, each earlier month headed by its
// label. Only rows near the screen have cells; the rest go back to a spare list. At its first start it raises the
// daily red-dot event and switches its parent off; the bottom menu's Daily position switches the view on again.
class DailyScrollView : public engine::Behaviour {
 public:
  static constexpr const char* kOldDailyPicCountKey = "OldDailyPicCount";
  static constexpr float contentPaddingX = 50;
  static constexpr float likeRootOffSet = 65;
  static constexpr int initRowCount = 6;
  static constexpr float menueheight = 162;
  // Rows kept with cells above and below the rows on screen.
  static constexpr int kSpareRows = 3;

  engine::Handle<engine::ScrollRect> _scrollRect;
  engine::Handle<engine::RectTransform> _viewRect;
  engine::Handle<engine::RectTransform> _content;
  engine::Handle<engine::RectTransform> _smallContent;
  engine::Handle<DayItem> _item;
  engine::Handle<Month> _month;
  engine::Handle<engine::RectTransform> calendar;

  int _columnMax = 2;
  float ipadOffset = 90;
  float screenWidth = 1080;
  float L = 100;  // the month label's height
  float topViewHeight = 0;
  float topViewAPos = 0;
  float dailyItemHeight = 0;
  engine::Vector2 m_itemSize;
  engine::Vector2 _itemSize;
  engine::DateTime dailyStartDate;
  engine::DateTime dailyEndDate;
  bool _isInit = false;
  bool isInit = true;
  engine::Color likeColor{80.f / 255.f, 80.f / 255.f, 80.f / 255.f, 1};

  void RefreshDate(engine::DateTime time);
  void RefreshItemData();
  void OnScrollRectValueChange(engine::Vector2);
  // The picture ids of one catalogue class.
  static std::vector<std::string> GetPictureNum(const std::string& type);
  // The red-dot value: a daily picture waits (another day than the last collected one, inside the range).
  static bool HaveNewDailyPicture(engine::DateTime now, engine::DateTime lastCollected);

  const DailyScrollLayout* Layout() const { return m_layout.get(); }
  int ItemTotalNum() const { return m_layout ? m_layout->ItemTotalNum() : 0; }
  // Rows that have cells now, by row number (0-based), and the spare cells.
  const std::map<int, std::vector<engine::Handle<DayItem>>>& ShownRows() const { return m_rows; }
  size_t SpareCount() const { return m_spare.size(); }
  const std::vector<engine::Handle<Month>>& MonthLabels() const { return m_monthLabels; }
  // The y of a grid row's top in the cell area, and of a month label.
  float RowY(int row) const;
  float MonthLabelY(int label) const;

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Build();
  void AddMonths();
  void SetContentSizeData();
  void ShowRows(int first, int last);
  void BindCell(DayItem* cell, int entry);
  DayItem* TakeCell();
  float MonthBlockHeight() const { return L + 90; }

  std::unique_ptr<DailyScrollLayout> m_layout;
  std::map<int, std::vector<engine::Handle<DayItem>>> m_rows;
  std::vector<engine::Handle<DayItem>> m_spare;
  std::vector<engine::Handle<Month>> m_monthLabels;
  std::vector<engine::ScopedConnection> m_connections;
  bool m_started = false;
};
