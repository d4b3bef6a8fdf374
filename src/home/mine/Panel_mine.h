#pragma once

#include <deque>
#include <map>
#include <memory>
#include <vector>

#include "engine/canvas/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/scroll_rect.h"
#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "engine/core/vector.h"
#include "storage/PicTextureType.h"
#include "ui/widgets/TemplateScripts.h"

struct MyPictureInfo;

// The older page of the player's works: rows of two cells (three on a wide screen) in one vertical list, only the
// rows around the visible ones built; rows that scroll far out hand their cells to the spares, and missing rows
// take them back. It follows the bottom menu, deletions and restarts through the UI hub. No screen carries it.
//
// Row key k (from 1) holds the cells of picture row k - 1. Columns are centred in real arithmetic, so two columns
// sit half a pitch either side of the centre.
class Panel_mine : public engine::Behaviour {
 public:
  int _itemAllRowCount = 0;
  engine::Handle<engine::ScrollRect> _scrollRect;
  engine::Handle<engine::RectTransform> _viewRect;
  engine::Handle<engine::RectTransform> _content;
  engine::Handle<MinePrafabs> _item;
  int _hideRowCount = 1;
  int _columnMax = 2;
  std::map<int, std::vector<engine::Handle<MinePrafabs>>> _dictToShowingItem;
  std::deque<engine::Handle<MinePrafabs>> tempItemList;
  engine::Vector2 _itemSize;
  engine::Vector2 m_itemSize;
  int _showRowCount = 5;
  float menuGoHeight = 162;
  std::vector<std::shared_ptr<MyPictureInfo>> myinfo;
  float screenWidth = 0;
  int contentPaddingX = 0;
  engine::Vector2 picSizeData;
  float topOffset = 80;
  engine::Handle<engine::Image> mineBg;
  float finishOffset = -7;
  engine::Color likeColor = engine::Color::White();
  float likeRootOffSet = 65;
  float myTopViewHeight = 0;
  engine::Handle<engine::SceneObject> m_emptyImage;
  int lastIndex = 0;
  bool isInit = false;

  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;

  void RefreshData();
  void RefreshItemIndex();
  void OnItemListChange(int first);
  void OnScrollValueChanged(engine::Vector2 value);

 private:
  enum class FillKind { First, Refresh, Scrolled };
  void LoadMyInfo();
  void UpdateContentHeight();
  void InitScrollView();
  MinePrafabs* NewCell();
  void PlaceCell(MinePrafabs& cell, int key, int column);
  void BuildRow(int key);
  void RecycleRow(int key);
  void Fill(MinePrafabs& cell, FillKind kind);
  void OnTexture(MinePrafabs& cell, engine::Texture2DPtr texture, PicTextureType kind, bool needLineArt);
  void ScrollToTop();
  float RowPitch() const { return _itemSize.y; }

  void OnClickBottomMenue(std::shared_ptr<struct ClickBottomMenueArgs> args);
  void OnClickDeleteMyPaint(std::shared_ptr<struct ClickDeleteMyPaintArgs> args);
  void OnClickRePaint(std::shared_ptr<struct ClickRePaintArgs> args);
  void OnBottomMenuDoubleClick(std::shared_ptr<struct BottomMenuDoubleClickArgs> args);
  void OnClickBackMenue(std::shared_ptr<struct ClickBackMenueArgs> args);
  void OnRefreshViewData(std::shared_ptr<struct RefreshViewDataArgs> args);
  void AfterListChange();
};
