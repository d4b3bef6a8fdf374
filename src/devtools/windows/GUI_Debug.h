#pragma once

#include <vector>

#include "devtools/windows/LV_LogText.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/scroll_rect.h"
#include "engine/canvas/text.h"
#include "engine/core/handle.h"
#include "engine/core/scoped_connection.h"
#include "engine/core/vector.h"
#include "ui/LV_AWindow.h"
#include "ui/widgets/LV_DragBtn.h"

// The log window on the Debug layer (never the top window): the in-app log buffer as a list whose rows exist only
// near the viewport (the others are measured on one hidden row and rows are recycled through the pool), following
// new lines while the end is in view. Its two drag buttons show or hide the list and clear it.
class GUI_Debug : public LV_AWindow {
 public:
  engine::Handle<engine::Text> lb_count;
  engine::Handle<LV_DragBtn> debugBtn;
  engine::Handle<LV_DragBtn> clearBtn;
  engine::Handle<engine::RectTransform> pool;
  engine::Handle<engine::ScrollRect> scrollRect;
  engine::Handle<LV_LogText> template_item;
  float spaceY = 50;
  float bottomOffsetY = 100;

  float m_curHeight = 0;
  engine::Vector2 m_lastPos;
  std::vector<engine::Handle<LV_LogText>> m_poolList;
  std::vector<engine::Handle<LV_LogText>> m_itemList;
  engine::Handle<LV_LogText> m_backupItem;
  engine::Handle<LV_LogText> m_firstItem;
  engine::Handle<LV_LogText> m_lastItem;

  // Rows made since the window was built (each made row counts once; reused rows do not).
  int rowsMade() const { return m_RowsMade; }
  // The scroll view's content moved to `y` (what a drag or the wheel does), then the position event.
  void ScrollContentTo(float y);
  void ClearList();

 protected:
  void OnInitProperty(UIWindowProperty& property) override;
  void OnInit() override;
  void OnInitEnd() override;
  void OnClickButton(engine::SceneObject* button) override;
  void OnDestroyWindow() override;

 private:
  engine::RectTransform* Content();
  float ViewportHeight();
  float MeasureLine(const LV_LogData& data);
  LV_LogText* TakeRow();
  void GiveBack(LV_LogText* row);
  void Build();
  void OnNewLine(const LV_LogData& data);
  void OnScroll(engine::Vector2 position);
  void RefreshEnds();
  void SetContentHeight();
  void ShowCount();

  int m_LogHandler = 0;
  int m_RowsMade = 0;
  engine::ScopedConnection m_ScrollConnection;
  bool m_Scrolling = false;
};
