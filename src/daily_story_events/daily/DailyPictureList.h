#pragma once

#include <memory>
#include <string>
#include <vector>

#include "daily_story_events/daily/DailyPictureItem.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/scroll_rect.h"
#include "engine/core/handle.h"
#include "engine/core/scoped_connection.h"
#include "engine/core/vector.h"

class LV_DailyPanel;
class LV_DailyItem;

// The daily tab's column of rows under the calendar: month headers, the countdown, big and small picture rows,
// built from the newest day back. Only the rows inside the scroll view have views; a view that leaves goes back
// to the pool of its kind (month and small rows, last in first out) or, for the single big-picture and countdown
// views, is only switched off.
class DailyPictureList {
 public:
  static constexpr float kMonthHeight = 100;
  static constexpr float kCountdownHeight = 120;
  static constexpr float kMonthGap = 20;
  static constexpr float kSmallLeftPadding = 40;
  static constexpr float kSmallSpace = 26;

  struct Templates {
    engine::Handle<LV_DailyItem> month, countdown, bigPic, smallPics;
  };

  DailyPictureList(LV_DailyPanel* parent, float topHeight, engine::RectTransform* spawnRect, Templates templates,
                   engine::ScrollRect* scrollRect, bool addListen);
  ~DailyPictureList();
  DailyPictureList(const DailyPictureList&) = delete;
  DailyPictureList& operator=(const DailyPictureList&) = delete;

  // Pictures a small row holds: 3 on a canvas wider than 0.65 of its height, else 2.
  static int SmallPicMaxCountFor(float width, float height) { return width / height > 0.65f ? 3 : 2; }
  static float SmallPicHeightFor(float width, int n) {
    return (width - 2 * kSmallLeftPadding - static_cast<float>(n - 1) * kSmallSpace) / static_cast<float>(n) +
           kSmallSpace;
  }

  void OnValueChanged(engine::Vector2);

  void AppendMonthData(const std::string& monthKey);
  void AppendCountData();
  void AppendBigPicData(engine::DateTime dt);
  void AppendSmallPicsData(engine::DateTime dt);
  void AppendSpace(float height) { m_tempHeight += height; }
  void AppendBlank() {}

  float GetHeight() const { return m_tempHeight; }
  float GetMonthHeight() const { return kMonthHeight; }
  float GetCountdownHeight() const { return kCountdownHeight; }
  float GetBigPicHeight() const { return m_canvas.x; }
  float GetSmallPicHeight() const { return SmallPicHeightFor(m_canvas.x, GetSmallPicMaxCount()); }
  int GetSmallPicMaxCount() const { return SmallPicMaxCountFor(m_canvas.x, m_canvas.y); }

  void ClearData();
  void Reset();
  void Show();
  void Hide();
  void Refresh();
  void ReloadPic();

  LV_DailyItem* PopMonth();
  LV_DailyItem* PopCountdown();
  LV_DailyItem* PopBigPic();
  LV_DailyItem* PopSmallPics();
  void PushBack(LV_DailyItem* item);

  void GetShowPicDatetimes(std::vector<engine::DateTime>& dateList,
                           std::vector<engine::Handle<engine::RectTransform>>& rectList) const;
  engine::Vector3 GetDatetimeWorldV3(engine::DateTime datetime) const;
  engine::Vector3 GetDatetimeCenterWorldV3(engine::DateTime datetime) const;

  // Read access for the tab and the tests.
  const std::vector<std::unique_ptr<DailyPictureItem>>& Rows() const { return m_list; }
  int ShowStartIndex() const { return m_showStartIndex; }
  int ShowEndIndex() const { return m_showEndIndex; }
  bool IsShown() const { return m_isShow; }
  size_t MonthPoolSize() const { return m_monthItems.size(); }
  size_t SmallPoolSize() const { return m_smallItems.size(); }
  // Views made so far, by kind (what the pools and the single views hold, bound or not).
  int CreatedViews(DailyPictureItemEnum kind) const { return m_created[static_cast<int>(kind)]; }

 private:
  // The content's scroll offset (its anchored y); 0 without a scroll view.
  float ContentOffset() const;
  bool WindowValid() const;
  bool Visible(int index, float c) const;
  DailyPictureItem& Append(DailyPictureItemEnum type, float height);
  LV_DailyItem* MakeView(const engine::Handle<LV_DailyItem>& tmpl, DailyPictureItemEnum kind);
  LV_DailyItem* PopPooled(std::vector<engine::Handle<LV_DailyItem>>& pool, const engine::Handle<LV_DailyItem>& tmpl,
                          DailyPictureItemEnum kind);
  LV_DailyItem* PopSingle(engine::Handle<LV_DailyItem>& single, const engine::Handle<LV_DailyItem>& tmpl,
                          DailyPictureItemEnum kind);
  void Release(DailyPictureItem& row);
  const DailyPictureItem* FindSmallRow(engine::DateTime day, int& slot) const;
  engine::Vector3 SlotWorld(const DailyPictureItem& row, float a, float yExtra) const;

  bool m_isShow = true;
  engine::Handle<LV_DailyPanel> m_parent;
  float m_topHeight;
  engine::Handle<engine::ScrollRect> m_scrollRect;
  engine::Handle<engine::RectTransform> m_spawnTrans;
  std::vector<std::unique_ptr<DailyPictureItem>> m_list;
  std::vector<engine::Handle<LV_DailyItem>> m_monthItems;
  std::vector<engine::Handle<LV_DailyItem>> m_smallItems;
  engine::Handle<LV_DailyItem> m_bigPicItem;
  engine::Handle<LV_DailyItem> m_countdownItem;
  int m_showStartIndex = 0;
  int m_showEndIndex = 0;
  float m_tempHeight = 0;
  Templates m_templates;
  engine::Vector2 m_canvas;
  int m_created[4] = {0, 0, 0, 0};
  engine::ScopedConnection m_listen;
};
