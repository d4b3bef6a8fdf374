#pragma once

#include <optional>

#include "engine/canvas/event_system.h"
#include "engine/canvas/scroll_rect.h"
#include "engine/core/delegate.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"

// The scroll rectangle under the recycling lists: reports its drags, lets one pointer drag it at a time, ends a
// running drag when the game pauses, and hands a gesture whose first movement runs across its axis to the nearest
// enclosing LV_DragCallBackSRSupportMulti for the whole gesture.
// Only the pointer that began a gesture (kept or handed over) moves or ends it: a second finger's events, and the
// late release of a drag already ended by the pause, are ignored, so users never see two ends for one drag.
class LV_DragCallBackSR : public engine::ScrollRect {
 public:
  enum class Direction { Horizontal = 0, Vertical = 1 };

  engine::Handle<engine::SceneObject> parentSR;
  engine::Delegate<engine::PointerEventData&> onBeginDrag;
  engine::Delegate<engine::PointerEventData&> onDrag;
  engine::Delegate<engine::PointerEventData&> onEndDrag;
  bool doNotDragSelf = false;

  bool IsDragging() const { return isDragging; }
  Direction direction() const { return m_Direction; }
  Direction beginDragDirection() const { return m_BeginDragDirection; }
  const engine::PointerEventData& LastData() const { return lastData; }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void on_begin_drag(engine::PointerEventData& e) override;
  void on_drag(engine::PointerEventData& e) override;
  void on_end_drag(engine::PointerEventData& e) override;

  // The content stops following the pointer while the callbacks go on; ActiveDragging undoes it.
  void UnativeDragging();
  void ActiveDragging() { doNotDragSelf = false; }
  // Ends the running drag with the last event handled (the pause does this).
  void ReleaseDrag();

 private:
  void FindParentSR();
  void OnPauseGame();
  bool HandsOver() const;

  bool isDragging = false;
  int draggingID = 0;
  engine::PointerEventData lastData;
  Direction m_Direction = Direction::Horizontal;
  Direction m_BeginDragDirection = Direction::Horizontal;
  std::optional<int> m_HandedPointer;  // the pointer whose gesture went to parentSR
  bool m_ListensToPause = false;
};
