#pragma once

#include <vector>

#include "engine/canvas/event_handlers.h"
#include "engine/core/behaviour.h"
#include "engine/core/delegate.h"
#include "engine/core/handle.h"
#include "engine/core/scoped_connection.h"
#include "engine/core/transform.h"
#include "engine/core/vector.h"
#include "engine/input/input.h"

// The room's on-screen stick (a drag target on its base) and the look finger: the stick gives the walking
// direction (no magnitude: how far the finger is pulled does not change the speed), a finger dragged anywhere that
// is not a control turns the view. On the desktop the arrow keys and W/A/S/D hold the stick as a drag would.
// Its handlers stay subscribed for the app's life (the object lives with the main scene).
class RoomJostick : public engine::Behaviour,
                    public engine::IBeginDragHandler,
                    public engine::IDragHandler,
                    public engine::IEndDragHandler {
 public:
  static constexpr float kKnobRadius = 100.f;
  static constexpr float kZeroLength = 1e-5f;

  static inline engine::Delegate<float, float> OnUserRotate;  // yaw input, pitch input
  static inline engine::Delegate<engine::Vector3> OnUserMove;

  engine::Handle<engine::Transform> m_target;   // the knob
  engine::Handle<engine::Transform> m_JoyRoot;  // the base, centre of the knob's circle
  // The room window's own transparent mask: a touch that starts over it (and nothing above it) may look.
  engine::Handle<engine::SceneObject> lookSurface;

  engine::Vector2 lastPointPos;
  bool RightTouching = false;
  int RightFingerID = 0;
  engine::Vector3 m_target_realDir;
  bool isTouchingJoy = false;
  bool isLockTouching = false;
  bool isTutorialTouch = false;

  void Awake() override;
  void OnDestroy() override;
  void Update() override;
  void on_begin_drag(engine::PointerEventData& e) override;
  void on_drag(engine::PointerEventData& e) override;
  void on_end_drag(engine::PointerEventData& e) override;

  void OnCharactorStopMove(bool islock);
  void OnRoomJostickReset();
  void OnJoyMoveTutorilBegin() { isTutorialTouch = true; }

  // Whether a touch at this screen point starts over a control (any UI element but the look surface).
  bool IsOverControl(engine::Vector2 screen) const;

 private:
  void Follow(engine::Vector2 screen);
  void BeginHold(engine::Vector2 screen);
  void EndHold();
  void UpdateKeys();
  void UpdateLook(const engine::Input& input);

  std::vector<engine::ScopedConnection> m_connections;
  bool m_keyHeld = false;
};
