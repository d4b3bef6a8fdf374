/*
 * Keeps a row of banners one canvas width apart and shifts them together until the chosen one is
 * at x = 0. choosingIndex is the target and curShowingIndex the banner nearest the centre;
 * headIndex and tailIndex name the leftmost and rightmost, and the loop closes by moving one end
 * to the other. The advance timer, a drag or a release picks the target, and Adsorb then closes
 * the distance frame by frame while isMovingToNext is set. SetMoveTars has to come first, since it
 * supplies the list and the canvas width.
 */
#include "home/gallery/banners/LV_GalleryPanelBnSR.h"

#include <cmath>

#include "ads_analytics/EventMgr.h"
#include "engine/canvas/event_system.h"
#include "engine/canvas/rect_transform.h"
#include "engine/core/time.h"
#include "framework/GameUtil.h"

void LV_GalleryPanelBnSR::SetMoveTars(const std::vector<engine::Handle<LV_ABanner>>& tars) {
  moveTars = tars;
  const auto size = GameUtil::GetUICanvasSize();
  canvasSize = {size.first, size.second};
  // A rebuilt carousel rests on its first banner; the nearest-banner index of the old list no longer applies.
  curShowingIndex = 0;
  isMovingToNext = false;
  ChangeChoosingIndex(0);
  SetupTarsPos();
}

float LV_GalleryPanelBnSR::XOf(int i) const {
  if (i < 0 || i >= Count()) return 0.f;
  LV_ABanner* b = moveTars[static_cast<size_t>(i)].Get();
  engine::RectTransform* r = b ? b->rt() : nullptr;
  return r ? r->anchored_position().x : 0.f;
}

void LV_GalleryPanelBnSR::SetX(int i, float x) {
  if (i < 0 || i >= Count()) return;
  LV_ABanner* b = moveTars[static_cast<size_t>(i)].Get();
  engine::RectTransform* r = b ? b->rt() : nullptr;
  if (!r) return;
  r->set_anchored_position({x, r->anchored_position().y});
}

void LV_GalleryPanelBnSR::SetupTarsPos() {
  for (int i = 0; i < Count(); ++i) SetX(i, canvasSize.x * static_cast<float>(i));
  headIndex = 0;
  tailIndex = Count() - 1;
}

int LV_GalleryPanelBnSR::GetNextIndex(int i) const {
  if (moveTars.empty()) return 0;
  return i + 1 >= Count() ? 0 : i + 1;
}

int LV_GalleryPanelBnSR::GetLastIndex(int i) const {
  if (moveTars.empty()) return 0;
  return i - 1 < 0 ? Count() - 1 : i - 1;
}

// An index out of range falls back to 0. The listener is told even when the list is empty or the
// index has not changed.
void LV_GalleryPanelBnSR::ChangeChoosingIndex(int i) {
  if (i < 0 || i >= Count()) i = 0;
  choosingIndex = i;
  if (onChoosingIndexChanged) onChoosingIndexChanged(i);
  if (moveTars.empty()) return;
  LV_ABanner* b = moveTars[static_cast<size_t>(i)].Get();
  if (b && b->bnType == BannerType::LVCrossADBanner) EventMgr::SendExpressCrossPromotionAD();
}

void LV_GalleryPanelBnSR::ResetState() {
  SetupTarsPos();
  // One step back is enough when a single banner was removed: showing index 2 of 3, with 2 left,
  // becomes 1.
  if (curShowingIndex >= Count()) --curShowingIndex;
  ChangeChoosingIndex(curShowingIndex);
  repeatMoveNextTimer = 0.f;
  if (moveTars.empty()) return;
  LV_ABanner* chosen = moveTars[static_cast<size_t>(choosingIndex)].Get();
  if (!chosen || !chosen->rt()) return;
  const float x = XOf(choosingIndex);
  // MoveTars ignores a list of one, so a lone banner is put at 0 directly.
  if (Count() >= 2) {
    MoveTars(-x);
  } else {
    SetX(choosingIndex, 0.f);
  }
  isMovingToNext = true;
}

void LV_GalleryPanelBnSR::SetChooseBanner(LV_ABanner* bi) {
  int i = -1;
  for (int k = 0; k < Count(); ++k)
    if (moveTars[static_cast<size_t>(k)].Get() == bi) i = k;
  if (i < 0 || !bi) return;
  // The chosen banner becomes the head at 0 and the others follow in loop order: of four banners
  // with i = 2, banners 2, 3, 0 and 1 land at 0, 1, 2 and 3 widths.
  headIndex = i;
  tailIndex = GetLastIndex(i);
  for (int k = 0; k < Count(); ++k) SetX(k, canvasSize.x * static_cast<float>(k >= i ? k - i : k + Count() - i));
  ChangeChoosingIndex(i);
  repeatMoveNextTimer = 0.f;
  curShowingIndex = choosingIndex = i;
  isMovingToNext = false;
}

void LV_GalleryPanelBnSR::MoveHeadToTail() {
  const int oldHead = headIndex;
  // Done before tailIndex changes, because the new place is measured from the old tail.
  SetX(oldHead, XOf(tailIndex) + canvasSize.x);
  tailIndex = oldHead;
  headIndex = GetNextIndex(oldHead);
}

void LV_GalleryPanelBnSR::MoveTailToHead() {
  const int oldTail = tailIndex;
  SetX(oldTail, XOf(headIndex) - canvasSize.x);
  headIndex = oldTail;
  tailIndex = GetLastIndex(oldTail);
}

void LV_GalleryPanelBnSR::UpdateCurShowingIndex() {
  if (Count() < 2) return;
  int best = 0;
  for (int i = 1; i < Count(); ++i)
    if (std::fabs(XOf(i)) < std::fabs(XOf(best))) best = i;
  curShowingIndex = best;
}

void LV_GalleryPanelBnSR::MoveTars(float d) {
  if (Count() < 2) return;
  for (int i = 0; i < Count(); ++i) SetX(i, XOf(i) + d);
  // An end is moved only when the row travels toward the gap it will fill. At width 1080, dragging
  // two banners at 0 and 1080 right by 10 puts the tail at 1090, past 1069.2, so it goes to 10 -
  // 1080 = -1070 and enters from the left.
  if (d > 0.f && XOf(tailIndex) > 0.99f * canvasSize.x) MoveTailToHead();
  if (d < 0.f && XOf(headIndex) < -0.99f * canvasSize.x) MoveHeadToTail();
  UpdateCurShowingIndex();
}

void LV_GalleryPanelBnSR::MoveToNext() {
  if (Count() < 2) return;
  isMovingToNext = true;
  const int n = GetNextIndex(choosingIndex);
  // A next banner lying to the left is the head, and moving it behind the tail keeps the advance
  // going leftward: with the chosen one at 0 and the next at -1080, the next goes to 1080.
  if (XOf(choosingIndex) > XOf(n)) MoveHeadToTail();
  ChangeChoosingIndex(n);
}

void LV_GalleryPanelBnSR::Adsorb() {
  if (!isMovingToNext || Count() < 2 || isDragging) return;
  const float a = 0.f - XOf(choosingIndex);
  if (std::fabs(a) < 0.1f) {
    isMovingToNext = false;
    return;
  }
  float s = std::fabs(dragSpeed);
  s = s < minSpeed ? minSpeed : std::min(s, maxSpeed);
  // The last step is exactly the remaining distance, so the banner does not overshoot and the next
  // frame ends the snap.
  MoveTars(std::fabs(a) <= s ? a : (a > 0.f ? s : -s));
}

void LV_GalleryPanelBnSR::RepeatMoveNext(float deltaTime) {
  if (moveTars.empty()) return;
  repeatMoveNextTimer += deltaTime;
  const int shown = curShowingIndex >= 0 && curShowingIndex < Count() ? curShowingIndex : 0;
  LV_ABanner* b = moveTars[static_cast<size_t>(shown)].Get();
  const float due = b && b->bnType == BannerType::LVCrossADBanner ? kCrossPromotionSpaceTime : repeatSpaceTime;
  if (repeatMoveNextTimer < due) return;
  dragSpeed = defaultSpeed;
  MoveToNext();
  repeatMoveNextTimer = 0.f;
}

void LV_GalleryPanelBnSR::Update() {
  Adsorb();
  RepeatMoveNext(static_cast<float>(engine::Time::Delta()));
}

void LV_GalleryPanelBnSR::BeginDrag(engine::Vector2 position, float now) {
  if (moveTars.empty()) return;
  isDragging = true;
  isMovingToNext = false;
  dragBeginPos = position;
  dragBeginTime = now;
  repeatMoveNextTimer = 0.f;
  lastDragPos = XOf(0);
  UpdateCurShowingIndex();
  showingIndexBeginDrag = curShowingIndex;
}

void LV_GalleryPanelBnSR::Drag(float deltaX) {
  if (!isDragging) return;
  MoveTars(deltaX * canvasSize.x / 1080.f);
  repeatMoveNextTimer = 0.f;
  dragSpeed = lastDragPos - XOf(0);
  lastDragPos = XOf(0);
  // The target follows the nearest banner during the drag, so a slow release settles there. The
  // listener is called directly, without the cross-promotion event that ChangeChoosingIndex can
  // send.
  if (choosingIndex != curShowingIndex) {
    choosingIndex = curShowingIndex;
    if (onChoosingIndexChanged) onChoosingIndexChanged(choosingIndex);
  }
}

void LV_GalleryPanelBnSR::EndDrag(engine::Vector2 position, float lastDeltaX, float now) {
  if (!isDragging) return;
  isDragging = false;
  // A release in the frame of the press (or with the game clock stopped) has no speed: it is no flick.
  const float elapsed = now - dragBeginTime;
  handDragSpeed = elapsed > 0.f ? (position.x - dragBeginPos.x) / elapsed : 0.f;
  dragSpeed = -lastDeltaX;
  // A flick counts from the banner shown at the press, so it moves one banner even if the drag
  // already passed halfway. Moving right by 150 in 0.25 s gives 600, above the minSpeed of 500,
  // and from index 0 of four picks 3.
  if (std::fabs(handDragSpeed) >= minSpeed) {
    ChangeChoosingIndex(handDragSpeed > 0.f ? GetLastIndex(showingIndexBeginDrag)
                                            : GetNextIndex(showingIndexBeginDrag));
  }
  isMovingToNext = true;
  repeatMoveNextTimer = 0.f;
}

void LV_GalleryPanelBnSR::on_begin_drag(engine::PointerEventData& e) {
  BeginDrag(e.position, static_cast<float>(engine::Time::Game()));
}

void LV_GalleryPanelBnSR::on_drag(engine::PointerEventData& e) { Drag(e.delta.x); }

void LV_GalleryPanelBnSR::on_end_drag(engine::PointerEventData& e) {
  EndDrag(e.position, e.delta.x, static_cast<float>(engine::Time::Game()));
}
