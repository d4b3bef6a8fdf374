#pragma once

#include <map>
#include <memory>
#include <vector>

#include "daily_story_events/activity_list/ActivityItem.h"
#include "engine/canvas/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/scroll_rect.h"
#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

class EventConfig;
struct ClickBottomMenueArgs;
struct BottomMenuDoubleClickArgs;
struct ClickFbActivityItemArgs;

// Offsets of a rectangle's four sides.
struct ActivityPadding {
  float left = 0.f, right = 0.f, top = 0.f, bottom = 0.f;
};

// The activity list: the runtime events as a column of cards under a scroll, only the rows near the view made (the
// rest recycled as the list scrolls), and the preference records of which events were opened and which were seen
// before, so that new ones carry a shining "new" mark. After each data pass the list hides itself; whoever shows it
// activates it again.
class LV_Windowactivity : public engine::Behaviour {
 public:
  static constexpr int kRowsBuiltAtStart = 6;

  engine::Handle<engine::ScrollRect> _scrollRect;
  engine::Handle<engine::RectTransform> _viewRect;
  engine::Handle<engine::RectTransform> _content;
  engine::Handle<ActivityItem> _item;
  int _itemAllRowCount = 20;
  int _hideRowCount = 2;
  int _columnMax = 1;
  int _showRowCount = 5;
  ActivityPadding _itemPadding{0.f, 0.f, 25.f, 25.f};
  ActivityPadding _contentPadding;
  std::map<int, std::vector<engine::Handle<ActivityItem>>> _dictToShowingItem;
  std::vector<engine::Handle<ActivityItem>> tempItemList;
  engine::Vector2 _itemSize;
  engine::Vector2 itemSize;
  int lastIndex = 0;
  int activityCount = 0;
  std::vector<std::shared_ptr<EventConfig>> eventConfigList;
  bool isLoadingActivityConfig = false;
  float topOffset = 80.f;
  float heightOffset = 280.f;
  float iphoneX_offSet = 0.f;
  engine::Handle<engine::Image> bgImg;
  float iphoneX_Offset = 0.f;
  int ipadOffset = 3;
  bool isInit = false;
  bool isInitRedPoint = false;

  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;

  void LoadActivity();
  void GetActivityData();
  void RefreshItemData();
  void GetClickedActivityEventId();
  void CompareWithOldActivity();
  void OnClickBottomMenue(std::shared_ptr<ClickBottomMenueArgs> args);
  void OnBottomMenuDoubleClick(std::shared_ptr<BottomMenuDoubleClickArgs> args);
  void OnClickFbActivityItem(std::shared_ptr<ClickFbActivityItemArgs> args);
  void HaveDiffenreceActivity() {}
  void InitScrollView();
  // The older form of the initial rows; nothing calls it.
  void InitScrollView1();
  void OnScrollRectValueChange(engine::Vector2 position);
  void OnItemListChange(int top);

  // The cards of a row, top to bottom, left to right (none when the row is not made).
  std::vector<ActivityItem*> RowCards(int row) const;

 private:
  float ContentHeight() const;
  ActivityItem* TakeCard();
  void PlaceCard(ActivityItem& card, int row, int column, float rowOffset) const;
  void FillOrHide(ActivityItem& card);
  float CanvasWidth() const;
  bool m_subscribed = false;
};
