/*
 * Keeps a ring of views aligned with scrolled content: each frame it counts the lines passed,
 * derives the ring's head line from that count, then moves one line from end to end or lays the
 * whole ring out again. Init has to run first, because it sizes the id table and line counts that
 * the pass checks. A jump through Set2TargetPos rebinds the ring without raising onIDChanged. Drag
 * ends and step commands only change the scroll fraction, and the following frame passes bring the
 * views after it.
 */
#include "ui/lists/LV_AttachSRTool.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/tween/tween_shortcuts.h"
#include "framework/GameUtil.h"

namespace {
// In content units: a view this close to its expected place counts as aligned, so rounding does
// not trigger a move.
constexpr float kAlignTolerance = 1.f;
// Compared with a squared length, so it stands for a movement of 0.00001 units.
constexpr float kStillSqrDistance = 1e-10f;
}  // namespace

void LV_AttachSRTool::Awake() {
  const auto [w, h] = GameUtil::GetUICanvasSize();
  m_CanvasSize = {w, h};
}

// isAdsorb is read here only; changing it later neither adds nor removes the drag handlers.
void LV_AttachSRTool::Start() {
  if (isAdsorb) {
    if (LV_DragCallBackSR* rect = sr.Get()) {
      rect->onBeginDrag.Add(this, &LV_AttachSRTool::OnBeginDrag);
      rect->onEndDrag.Add(this, &LV_AttachSRTool::Adsorb);
    }
  }
  if (autoInit) {
    // The order matters: the content's length is built from the measured view size.
    MeasureItemSize();
    SetContentSize();
    Init();
  }
  // The threshold is scaled like the pointer positions it is compared with: 1000 stays 1000 on a
  // canvas 1080 wide and becomes 2000 on one 2160 wide.
  dragNextSpeed *= m_CanvasSize.x / kDesignWidth;
}

void LV_AttachSRTool::OnDestroy() {
  if (LV_DragCallBackSR* rect = sr.Get()) {
    rect->onBeginDrag.Remove(this, &LV_AttachSRTool::OnBeginDrag);
    rect->onEndDrag.Remove(this, &LV_AttachSRTool::Adsorb);
  }
  KillAdsorbTween();
}

void LV_AttachSRTool::Update() { RecyclePass(); }

engine::RectTransform* LV_AttachSRTool::Content() const {
  LV_DragCallBackSR* rect = sr.Get();
  return rect ? rect->content.Get() : nullptr;
}

engine::RectTransform* LV_AttachSRTool::Item(int ringIndex) const {
  if (ringIndex < 0 || ringIndex >= ViewCount()) return nullptr;
  return items[static_cast<size_t>(ringIndex)].Get();
}

void LV_AttachSRTool::MeasureItemSize() {
  if (engine::RectTransform* first = Item(0)) {
    const engine::Vector2 size = first->size();
    m_ItemsDirSize = isHorizontal ? size.x : size.y;
  }
}

// Binds view i to entry i and puts the ring's head at view 0. Without autoInit it also measures
// the views, so it then has to precede SetContentSize. It overwrites headMove2TailDis; a value
// from SetHeadStartMoveDis holds only when set afterwards.
void LV_AttachSRTool::Init() {
  if (!autoInit) MeasureItemSize();
  m_NowHierarchyHeadIndex = 0;
  m_CurShowingHierarchyIndex = 0;
  headMove2TailDis = 0.01f;
  m_ItemsId.resize(items.size());
  m_IdsBefore.assign(items.size(), 0);
  for (size_t i = 0; i < m_ItemsId.size(); ++i) m_ItemsId[i] = static_cast<int>(i);
  if (countPerLine < 1) LOG_ERROR("LV_AttachSRTool: countPerLine " + std::to_string(countPerLine) + " is taken as 1");
  // Rounded down, so 7 views at 2 a line give 3 lines and the seventh view stays outside the ring.
  // Entry lines are rounded up: 10 entries at 3 a line need 4.
  m_ItemsLines = ViewCount() / PerLine();
  m_RealItemsLines = realTarCount > 0 ? (realTarCount + PerLine() - 1) / PerLine() : 0;
  if (m_ItemsLines < 1 && !m_ReportedTooFewViews) {
    m_ReportedTooFewViews = true;
    LOG_ERROR("LV_AttachSRTool: " + std::to_string(ViewCount()) + " views do not fill one line of " +
              std::to_string(PerLine()) + "; the list does not recycle");
  }
  m_IsInit = true;
}

void LV_AttachSRTool::SetContentSize() {
  engine::RectTransform* content = Content();
  if (!content) {
    LOG_ERROR("滑动SR为空");
    return;
  }
  const int lines = realTarCount > 0 ? (realTarCount + PerLine() - 1) / PerLine() : 0;
  float length = paddingHead + paddingTail;
  // There is one gap fewer than lines: 10 lines of 100 with spacing 10 take 1000 + 90 = 1090, plus
  // the paddings.
  if (lines > 0) length += m_ItemsDirSize * static_cast<float>(lines) + spacing * static_cast<float>(lines - 1);
  const float canvasLength = isHorizontal ? m_CanvasSize.x : m_CanvasSize.y;
  length = std::max(length, canvasLength);
  content->set_size_with_current_anchors(isHorizontal ? engine::Axis::Horizontal : engine::Axis::Vertical, length);
}

float LV_AttachSRTool::Offset() const {
  engine::RectTransform* content = Content();
  if (!content) return 0.f;
  const engine::Vector2 p = content->anchored_position();
  return isHorizontal ? -p.x : p.y;
}

// Measured against the canvas, the same length SetContentSize uses as its minimum, so a list that
// fits has a range of 0.
float LV_AttachSRTool::Range() const {
  engine::RectTransform* content = Content();
  if (!content) return 0.f;
  const engine::Vector2 size = content->size();
  return isHorizontal ? size.x - m_CanvasSize.x : size.y - m_CanvasSize.y;
}

float LV_AttachSRTool::SnapValue(int dataIndex) const {
  const float range = Range();
  if (!(range > 0.f)) return 0.f;
  const float v = (paddingHead + Pitch() * static_cast<float>(LineOf(dataIndex))) / range;
  return std::clamp(v, 0.f, 1.f);
}

float LV_AttachSRTool::GetAnchorPosByLineIndex(int line) const {
  float pivotShare = 0.f;
  if (engine::RectTransform* first = Item(0)) {
    // The distance from a view's leading edge to its pivot: x grows toward the tail, y falls toward it.
    pivotShare = isHorizontal ? first->pivot().x : 1.f - first->pivot().y;
  }
  return paddingHead + Pitch() * static_cast<float>(line) + m_ItemsDirSize * pivotShare;
}

int LV_AttachSRTool::RingSize() const { return m_ItemsLines * PerLine(); }

// Wraps by at most one ring, so addLine must not exceed the ring's line count. With 6 views at 2 a
// line, one line after index 4 is 6 - 6 = 0.
int LV_AttachSRTool::GetNextLineHierarchyIndex(int index, int addLine) const {
  const int ring = RingSize();
  int r = index + addLine * PerLine();
  if (ring > 0 && r >= ring) r -= ring;
  return r;
}

int LV_AttachSRTool::GetLastLineHierarchyIndex(int index) const {
  int r = index - PerLine();
  if (r < 0) r += RingSize();
  return r;
}

int LV_AttachSRTool::GetHeadMovedLinesCount() const {
  const float offset = Offset();
  if (offset <= 0.f || !(Pitch() > 0.f)) return 0;
  // The small distance keeps a line from counting as passed at its exact start: with pitch 110 and
  // no padding, offset 220 gives 219.99 / 110, cut to 1, while 230 gives 2.
  const int m = static_cast<int>((offset - headMove2TailDis - paddingHead) / Pitch());
  if (m < 0) return 0;
  // The cap keeps the ring's last line on the last entry line: 10 entry lines and 5 ring lines
  // allow at most 5 passed lines.
  if (m_RealItemsLines > m_ItemsLines) return std::min(m, m_RealItemsLines - m_ItemsLines);
  return m;
}

void LV_AttachSRTool::CalculateHeadIndex() {
  if (items.empty()) return;
  if (ViewCount() < realTarCount && m_ItemsLines > 0) {
    // The head advances one ring line for each line passed and wraps: 7 passed lines on a ring of
    // 5 lines with 2 views each give 2 * (7 % 5) = 4.
    m_CalculateHierarchyHeadIndex = PerLine() * (m_CurMovedLinesCount % m_ItemsLines);
    if (m_CalculateHierarchyHeadIndex < 0) LOG_INFO(std::to_string(m_CurMovedLinesCount % m_ItemsLines));
  } else {
    m_CalculateHierarchyHeadIndex = 0;
  }
}

// Gives 0 while the id table is empty, as it is before Init.
int LV_AttachSRTool::curShowingDataIndex() const {
  const size_t i = static_cast<size_t>(m_CurShowingHierarchyIndex);
  return i < m_ItemsId.size() ? m_ItemsId[i] : 0;
}

void LV_AttachSRTool::CheckCurShowingIndex() {
  const int old = m_CurShowingHierarchyIndex;
  CalculateHeadIndex();
  const int ring = RingSize();
  if (ring < 1) return;
  // The line at the head of the view: the ring's head line, or (a list that does not recycle keeps every view on
  // its own line) the view on the passed-lines line. The showing line is a further line once the offset is past
  // half a view into it, as far as the ring reaches, so the last entry of a list with spare views shows too.
  int base = m_CalculateHierarchyHeadIndex;
  int linesAhead = m_ItemsLines;
  if (!Recycles()) {
    const int line = std::clamp(m_CurMovedLinesCount, 0, m_ItemsLines - 1);
    base = line * PerLine();
    linesAhead = m_ItemsLines - line;
  }
  const float offset = Offset();
  float threshold = m_ItemsDirSize * 0.5f;
  // With view size 100, pitch 110, no padding and 1 line passed, the threshold is 50 + 110 = 160;
  // offset 170 exceeds it, so the showing line is one further, and the next threshold is 270.
  if (m_CurMovedLinesCount > 0) threshold += paddingHead + Pitch() * static_cast<float>(m_CurMovedLinesCount);
  int r = 0;
  while (r + 1 < linesAhead && offset > threshold) {
    ++r;
    threshold += Pitch();
    if (!(Pitch() > 0.f)) break;
  }
  int showing = GetNextLineHierarchyIndex(base, r);
  if (showing < 0 || showing >= static_cast<int>(m_ItemsId.size())) showing = 0;
  m_CurShowingHierarchyIndex = showing;
  // The change is detected on the ring index, while handlers receive the data index bound to that
  // view.
  if (showing != old && onCurShowingIndexChanged.HasHandlers()) onCurShowingIndexChanged.Raise(curShowingDataIndex());
}

// The showing index is updated even for a list that is still or needs no recycling, so it comes
// before both of those exits. If items changes size after Init, the pass stands still until Init
// runs again.
void LV_AttachSRTool::RecyclePass() {
  engine::RectTransform* content = Content();
  if (!m_IsInit || !content || m_ItemsLines < 1 || m_ItemsId.size() != items.size()) return;
  if (calculateShowingIndex) {
    m_CurMovedLinesCount = GetHeadMovedLinesCount();
    CheckCurShowingIndex();
  }
  if (maxShowCount >= realTarCount) return;
  const engine::Vector2 pos = content->anchored_position();
  if ((pos - m_LastFrameContentPos).SqrMagnitude() < kStillSqrDistance) return;
  if (!calculateShowingIndex) {
    m_CurMovedLinesCount = GetHeadMovedLinesCount();
    CalculateHeadIndex();
  }
  CheckMoveHeadAndTail();
  // Read again after the move, since a full layout can itself set the content's position.
  if (engine::RectTransform* c = Content()) m_LastFrameContentPos = c->anchored_position();
}

// The sign of y is turned so that the coordinate grows toward the tail on both axes, as
// GetAnchorPosByLineIndex does.
float LV_AttachSRTool::AxisCoord(engine::RectTransform* r) const {
  const engine::Vector2 p = r->anchored_position();
  return isHorizontal ? p.x : -p.y;
}

void LV_AttachSRTool::PlaceAtLine(engine::RectTransform* r, int line) {
  if (!r) return;
  // Only the scroll axis is written; the coordinate across it keeps the view in its column or row.
  engine::Vector2 p = r->anchored_position();
  const float at = GetAnchorPosByLineIndex(line);
  if (isHorizontal) p.x = at;
  else p.y = -at;
  r->set_anchored_position(p);
}

// Tries the cheap move of a single line first, then checks the first view of each ring line
// against its expected place. A jump of several lines fails that check and leads to the full
// layout.
void LV_AttachSRTool::CheckMoveHeadAndTail() {
  engine::RectTransform* head = Item(m_NowHierarchyHeadIndex);
  if (!head) return;
  const float d = AxisCoord(head) - GetAnchorPosByLineIndex(m_CurMovedLinesCount);
  // Scrolling toward the tail leaves the head view behind its expected place (d < -1).
  if (d < -kAlignTolerance) CheckMoveHead2Tail();
  else if (d > kAlignTolerance) CheckMoveTail2Head();
  for (int k = 0; k < m_ItemsLines; ++k) {
    engine::RectTransform* first = Item(GetNextLineHierarchyIndex(m_NowHierarchyHeadIndex, k));
    if (!first) return;
    const float expected = GetAnchorPosByLineIndex(m_CurMovedLinesCount + k);
    if (std::fabs(AxisCoord(first) - expected) > kAlignTolerance) {
      // The content passed more than one line this frame: lay the whole ring out again, and tell the user about
      // every view that now shows another entry (the full re-layout itself reports nothing).
      m_IdsBefore = m_ItemsId;
      Set2TargetPos(expected);
      if (onIDChanged.HasHandlers())
        for (size_t v = 0; v < m_ItemsId.size(); ++v)
          if (m_IdsBefore[v] != m_ItemsId[v])
            onIDChanged.Raise(AdsorbSrToolArgs(static_cast<int>(v), m_IdsBefore[v], m_ItemsId[v]));
      return;
    }
  }
}

void LV_AttachSRTool::CheckMoveHead2Tail() {
  if (m_NowHierarchyHeadIndex == m_CalculateHierarchyHeadIndex) return;
  const int ring = RingSize();
  const int f = m_ItemsId[static_cast<size_t>(m_NowHierarchyHeadIndex)];
  // Only the line's first id is tested, so in a partly filled last line handlers can receive ids
  // of realTarCount or more.
  if (f + ring >= realTarCount) return;
  for (int i = 0; i < PerLine(); ++i) {
    const int idx = m_NowHierarchyHeadIndex + i;
    PlaceAtLine(Item(idx), m_CurMovedLinesCount + m_ItemsLines - 1);
    SetItemsId(idx, f + ring + i);
  }
  m_NowHierarchyHeadIndex = m_CalculateHierarchyHeadIndex;
}

// The reverse of CheckMoveHead2Tail: in a ring of 6, views bound to 6 and 7 return to the head
// line as 0 and 1. Nothing moves when the tail line has no entries one ring earlier.
void LV_AttachSRTool::CheckMoveTail2Head() {
  if (m_NowHierarchyHeadIndex == m_CalculateHierarchyHeadIndex) return;
  const int ring = RingSize();
  const int before = GetLastLineHierarchyIndex(m_NowHierarchyHeadIndex);
  if (m_ItemsId[static_cast<size_t>(before)] - ring < 0) return;
  const int h = m_CalculateHierarchyHeadIndex;
  const int f = m_ItemsId[static_cast<size_t>(h)];
  for (int i = 0; i < PerLine(); ++i) {
    PlaceAtLine(Item(h + i), m_CurMovedLinesCount);
    SetItemsId(h + i, f + i - ring);
  }
  m_NowHierarchyHeadIndex = h;
}

bool LV_AttachSRTool::SetItemsId(int index, int id) {
  if (index < 0 || index >= static_cast<int>(m_ItemsId.size())) return false;
  int& slot = m_ItemsId[static_cast<size_t>(index)];
  const int before = slot;
  // Stored before the event, so a handler reading itemsId already finds the new binding.
  slot = id;
  if (onIDChanged.HasHandlers()) onIDChanged.Raise(AdsorbSrToolArgs(index, before, id));
  NameItem(index, id);
  return true;
}

void LV_AttachSRTool::NameItem(int index, int id) {
  if (!changeObjName) return;
  if (engine::RectTransform* r = Item(index)) r->sceneObject()->SetName(std::to_string(id));
}

// Moves the content at once and rebinds the whole ring to match. Callers refill the views
// themselves, since only the showing index can raise an event here. The position is held within
// the scrollable range and is 0 when there is none.
void LV_AttachSRTool::Set2TargetPos(float contentTarPos) {
  LV_DragCallBackSR* rect = sr.Get();
  engine::RectTransform* content = Content();
  if (!rect || !content) {
    LOG_ERROR("滑动SR为空");
    return;
  }
  if (items.empty() || m_ItemsId.size() != items.size()) {
    LOG_ERROR("滑动对象为空");
    return;
  }
  const float range = Range();
  const float target = range > 0.f ? std::min(std::max(contentTarPos, 0.f), range) : 0.f;
  engine::Vector2 p = content->anchored_position();
  if (isHorizontal) p.x = -target;
  else p.y = target;
  content->set_anchored_position(p);

  m_CurMovedLinesCount = GetHeadMovedLinesCount();
  CalculateHeadIndex();
  const int h = m_CalculateHierarchyHeadIndex;
  m_NowHierarchyHeadIndex = h;
  const int ring = RingSize();
  if (ring > 0) {
    // With 3 ring lines of 2 views and 4 lines passed, the head is view 2 and base is 8: views 2
    // to 5 take entries 8 to 11, and views 0 and 1 take 12 and 13. A list that does not recycle
    // keeps entry i on view i.
    const int base = Recycles() ? m_CurMovedLinesCount * PerLine() : 0;
    for (int k = 0; k < ring; ++k) {
      const int idx = (h + k) % ring;
      m_ItemsId[static_cast<size_t>(idx)] = base + k;
      NameItem(idx, base + k);
    }
    const int firstLine = Recycles() ? m_CurMovedLinesCount : 0;
    for (int line = 0; line < m_ItemsLines; ++line)
      for (int i = 0; i < PerLine(); ++i) PlaceAtLine(Item(GetNextLineHierarchyIndex(h + i, line)), firstLine + line);
  }
  // Leftover scroll velocity would carry the content away from the position just set.
  rect->stop_movement();
  CheckCurShowingIndex();
}

void LV_AttachSRTool::Set2TagetIdPos(int itemId) {
  if (itemId >= realTarCount || itemId < 0) return;
  Set2TargetPos(paddingHead + Pitch() * static_cast<float>(LineOf(itemId)));
}

float LV_AttachSRTool::HeadFraction() const {
  LV_DragCallBackSR* rect = sr.Get();
  return rect ? rect->head_fraction(isHorizontal ? engine::Axis::Horizontal : engine::Axis::Vertical) : 0.f;
}

void LV_AttachSRTool::SetHeadFraction(float v) {
  if (LV_DragCallBackSR* rect = sr.Get())
    rect->set_head_fraction(isHorizontal ? engine::Axis::Horizontal : engine::Axis::Vertical, v);
}

// The callbacks hold a handle instead of a bare pointer, so a tween that outlives the list does
// nothing.
void LV_AttachSRTool::TweenTo(float value) {
  const int serial = ++m_SnapSerial;
  engine::Handle<LV_AttachSRTool> self(this);
  m_AdsorbTween = engine::TweenManager::to<float>([self] { return self ? self->HeadFraction() : 0.f; },
                                                  [self](const float& v) {
                                                    if (self) self->SetHeadFraction(v);
                                                  },
                                                  value, kSnapSeconds);
  // The serial ties a completion to its own snap: if snap 1 completes after snap 2 began, the
  // numbers differ and the flag stays set for snap 2.
  m_AdsorbTween.set_target(engine::tweens::TargetOf(this)).on_complete([self, serial] {
    if (LV_AttachSRTool* tool = self.Get(); tool && tool->m_SnapSerial == serial) tool->m_HasAdsorbTween = false;
  });
  m_HasAdsorbTween = true;
}

void LV_AttachSRTool::KillAdsorbTween() {
  m_AdsorbTween.kill(false);
  m_HasAdsorbTween = false;
}

void LV_AttachSRTool::OnBeginDrag(engine::PointerEventData& e) {
  // The handle stays set: the list counts as snapping until the snap that ends this drag completes.
  if (m_HasAdsorbTween) m_AdsorbTween.kill(false);
  const float k = m_CanvasSize.x / kDesignWidth;
  m_BeginDragPointerPos = {e.position.x * k, e.position.y * k};
  m_DragBeginTime = static_cast<float>(engine::Time::Game());
  // Kept as the base for dragOnlyOnePage, because the showing entry can change several times
  // during the drag.
  m_OnBegingDragChoosingIndex = curShowingDataIndex();
}

// Picks the entry to rest on, starts the snap and reports the entry immediately, without waiting
// for the tween to end.
void LV_AttachSRTool::Adsorb(engine::PointerEventData& e) {
  LV_DragCallBackSR* rect = sr.Get();
  if (!rect) return;
  rect->stop_movement();
  int c = curShowingDataIndex();
  float v = SnapValue(c);
  if (adsorbByDistance) {
    // Near the head the snap goes to 0 rather than to the first line's start, so the head padding
    // stays visible: padding 30 and view size 100 put the limit at offset 80.
    if (Offset() < paddingHead + m_ItemsDirSize * 0.5f) v = 0.f;
  } else {
    // If a drag from entry 3 ends on entry 5 with a fast move to the left, the one-page mode goes
    // to 4 and the other mode to 6.
    const int base = dragOnlyOnePage ? m_OnBegingDragChoosingIndex : c;
    const float k = m_CanvasSize.x / kDesignWidth;
    const int before = c;
    if (isHorizontal) {
      const float dt = static_cast<float>(engine::Time::Game()) - m_DragBeginTime;
      // A drag that took no game time (paused, or one frame) has no speed: it stays on its entry.
      if (dt > 0.f) {
        const float speed = (e.position.x * k - m_BeginDragPointerPos.x) / dt;
        if (speed > dragNextSpeed) c = base - 1;
        else if (speed < -dragNextSpeed) c = base + 1;
      }
    } else {
      // The vertical choice goes by distance, not speed: on a canvas 1920 high the pointer must
      // travel more than 384. A fall in y selects the previous entry.
      const float d = m_BeginDragPointerPos.y - e.position.y * k;
      const float threshold = m_CanvasSize.y * 0.2f;
      if (d > threshold) c = base - 1;
      else if (-d > threshold) c = base + 1;
    }
    if (c != before) v = SnapValue(c);
    // SnapValue bounds the scroll value itself; this bounds the index for handlers. The inner max
    // keeps the limits in order for an empty list, which reports 0.
    c = std::clamp(c, 0, std::max(0, realTarCount - 1));
  }
  TweenTo(v);
  if (onDragEndToChooseCatalog.HasHandlers()) onDragEndToChooseCatalog.Raise(c);
}

// At either end of the list the call returns before touching the scroll, so a movement in progress
// goes on.
void LV_AttachSRTool::Move2NextLast(bool isNext) {
  const int i = curShowingDataIndex() + (isNext ? 1 : -1);
  if (i >= realTarCount || i < 0) return;
  if (LV_DragCallBackSR* rect = sr.Get()) rect->stop_movement();
  TweenTo(SnapValue(i));
}

void LV_AttachSRTool::Move2NextLastImmediately(bool isNext) {
  const int i = curShowingDataIndex() + (isNext ? 1 : -1);
  if (i >= realTarCount || i < 0) return;
  if (LV_DragCallBackSR* rect = sr.Get()) rect->stop_movement();
  SetHeadFraction(SnapValue(i));
}
