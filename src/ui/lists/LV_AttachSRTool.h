#pragma once

#include <vector>

#include "engine/canvas/event_system.h"
#include "engine/canvas/rect_transform.h"
#include "engine/core/behaviour.h"
#include "engine/core/delegate.h"
#include "engine/core/handle.h"
#include "engine/tween/tween.h"
#include "ui/lists/AdsorbSrToolArgs.h"
#include "ui/lists/LV_DragCallBackSR.h"

// The recycling snap list: a fixed ring of equal views in lines of `countPerLine` inside the content of a
// drag-reporting scroll rectangle. When the content scrolls past a line, the line that left at one end moves to the
// other and is re-bound to other data indices (one `onIDChanged` a view), so however many entries there are, only
// the ring's views exist. A drag's end snaps in 0.4 s to an entry's start, chosen by distance or by the gesture.
//   offset: how far the content scrolled from its head (-x horizontally, +y vertically)
//   pitch: itemsDirSize + spacing; line L sits at P(L) = paddingHead + pitch * L + itemsDirSize * pivot
//   snap value of a data index: the start of its line over the scrollable range, within 0 ... 1
// Set-up by the user: fill `items`, set paddings, spacing, countPerLine, maxShowCount and realTarCount, then
// Init, SetContentSize, Set2TargetPos(0) and fill every view from its bound index; refill one view on onIDChanged.
class LV_AttachSRTool : public engine::Behaviour {
 public:
  static constexpr float kSnapSeconds = 0.4f;
  static constexpr float kDesignWidth = 1080.f;

  // Configuration (template or user).
  bool isHorizontal = true;
  int countPerLine = 1;
  int realTarCount = 10;
  int maxShowCount = 10;
  float paddingHead = 0.f, paddingTail = 0.f, spacing = 0.f;
  engine::Handle<LV_DragCallBackSR> sr;
  float dragNextSpeed = 1000.f;
  std::vector<engine::Handle<engine::RectTransform>> items;
  bool calculateShowingIndex = true;
  bool autoInit = true;
  bool changeObjName = true;
  bool isAdsorb = true;
  bool adsorbByDistance = true;
  bool dragOnlyOnePage = false;
  float headMove2TailDis = 1080.f;

  engine::Delegate<int> onCurShowingIndexChanged;
  engine::Delegate<int> onDragEndToChooseCatalog;
  engine::Delegate<const AdsorbSrToolArgs&> onIDChanged;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void Init();
  void SetContentSize();
  void Set2TargetPos(float contentTarPos);
  void Set2TagetIdPos(int itemId);
  void SetHeadStartMoveDis(float dis) { headMove2TailDis = dis; }
  void Move2NextLast(bool isNext);
  void Move2NextLastImmediately(bool isNext);
  void KillAdsorbTween();
  bool isPlayingAdsorbTween() const { return m_HasAdsorbTween; }

  // The recycling pass of one frame (Update runs it).
  void RecyclePass();

  // Drag callbacks of the scroll rectangle (added at start when isAdsorb).
  void OnBeginDrag(engine::PointerEventData& e);
  void Adsorb(engine::PointerEventData& e);

  // State.
  bool IsInit() const { return m_IsInit; }
  const std::vector<int>& itemsId() const { return m_ItemsId; }
  int nowHierarchyHeadIndex() const { return m_NowHierarchyHeadIndex; }
  int curShowingHierarchyIndex() const { return m_CurShowingHierarchyIndex; }
  int curShowingDataIndex() const;
  int curMovedLinesCount() const { return m_CurMovedLinesCount; }
  int itemsLines() const { return m_ItemsLines; }
  int realItemsLines() const { return m_RealItemsLines; }
  float itemsDirSize() const { return m_ItemsDirSize; }
  engine::Vector2 canvasSize() const { return m_CanvasSize; }
  float Offset() const;
  float Range() const;
  // The snap value of a data index (0 with no scrollable range).
  float SnapValue(int dataIndex) const;
  float GetAnchorPosByLineIndex(int line) const;
  int GetNextLineHierarchyIndex(int index, int addLine) const;
  int GetLastLineHierarchyIndex(int index) const;
  int GetHeadMovedLinesCount() const;

 private:
  engine::RectTransform* Content() const;
  engine::RectTransform* Item(int ringIndex) const;
  float Pitch() const { return m_ItemsDirSize + spacing; }
  int RingSize() const;
  int ViewCount() const { return static_cast<int>(items.size()); }
  bool Recycles() const { return realTarCount > ViewCount(); }
  int LineOf(int dataIndex) const { return dataIndex / PerLine(); }
  int PerLine() const { return countPerLine >= 1 ? countPerLine : 1; }
  float AxisCoord(engine::RectTransform* r) const;
  void PlaceAtLine(engine::RectTransform* r, int line);
  void MeasureItemSize();
  void CalculateHeadIndex();
  void CheckCurShowingIndex();
  void CheckMoveHeadAndTail();
  void CheckMoveHead2Tail();
  void CheckMoveTail2Head();
  bool SetItemsId(int index, int id);
  void NameItem(int index, int id);
  void TweenTo(float value);
  float HeadFraction() const;
  void SetHeadFraction(float v);

  bool m_IsInit = false;
  float m_ItemsDirSize = 0.f;
  int m_NowHierarchyHeadIndex = 0;
  int m_CalculateHierarchyHeadIndex = 0;
  int m_CurShowingHierarchyIndex = 0;
  std::vector<int> m_ItemsId;
  std::vector<int> m_IdsBefore;  // sized at Init: the re-layout of the frame pass compares without allocating
  int m_CurMovedLinesCount = 0;
  int m_ItemsLines = 0;
  int m_RealItemsLines = 0;
  engine::Vector2 m_LastFrameContentPos;
  float m_DragBeginTime = 0.f;
  engine::Vector2 m_CanvasSize{1080.f, 1920.f};
  engine::Tween m_AdsorbTween;
  bool m_HasAdsorbTween = false;
  engine::Vector2 m_BeginDragPointerPos;
  int m_OnBegingDragChoosingIndex = 0;
  int m_SnapSerial = 0;
  bool m_ReportedTooFewViews = false;
};
