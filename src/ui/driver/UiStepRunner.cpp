/*
 * Turns one step at a time into queued input events, spread over frames. Begin copies the step and
 * clears what the last one left; each Tick then calls the handler for the step's kind, which
 * answers Running to let a frame pass, or Done or Failed to end. Handlers that aim at an object by
 * path go through Locate and wait while it is inactive or covered. phase_ holds a handler's place
 * between ticks, and from_ and to_ hold screen pixels, so a tap is released exactly where it was
 * pressed. ticks_ is the clock for time-outs counted in frames.
 */
#include "ui/driver/UiStepRunner.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/canvas/canvas_system.h"
#include "engine/canvas/event_system.h"
#include "engine/canvas/rect_transform.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/gui/gui.h"
#include "engine/input/input.h"
#include "engine/render/render_stage.h"
#include "engine/render/render_target.h"
#include "paint/session/LV_DrawDragMgr.h"
#include "paint/session/LV_DrawMgr.h"
#include "paint/session/LV_DrawTool.h"
#include "ui/driver/UiObjectPath.h"
#include "ui/driver/UiWindowQuery.h"

namespace {

constexpr float kDesignWidth = 1080.f;

void QueuePointer(engine::InputEvent::Type type, engine::Vector2 screen, int pointer = UiStepRunner::kPointer) {
  engine::InputEvent e;
  e.type = type;
  e.pointer = pointer;
  e.position = screen;
  engine::Input::instance().queue(e);
}

void QueueKey(engine::InputEvent::Type type, engine::Key key) {
  engine::InputEvent e;
  e.type = type;
  e.key = key;
  engine::Input::instance().queue(e);
}

// Walks up from the hit object, so a label inside a button counts as the button. No hit at all
// gives false.
bool IsSelfOrAncestor(const engine::SceneObject* target, const engine::SceneObject* hit) {
  for (const engine::Transform* t = hit ? hit->transform() : nullptr; t; t = t->parent())
    if (t->sceneObject() == target) return true;
  return false;
}

// %g drops needless zeros: 2.0 reads "2" and 0.5 reads "0.5".
std::string Seconds(double s) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", s);
  return text;
}

std::string ScreenText(engine::Vector2 p) {
  return "(" + std::to_string(static_cast<int>(std::lround(p.x))) + ", " +
         std::to_string(static_cast<int>(std::lround(p.y))) + ")";
}

}  // namespace

// Both axes use the width's factor, so the screen's height plays no part: on a 720-wide screen the
// factor is 2/3 and [540, 960] becomes (360, 640).
engine::Vector2 UiStepRunner::DesignToScreen(UiPoint p) {
  const float f = static_cast<float>(engine::ScreenTarget::width()) / kDesignWidth;
  return {p.x * f, p.y * f};
}

// Must run before the first Tick of a step, since phase_, ticks_ and the paint state carry over
// between ticks. -1 stands for no colour, no room and no tick noted yet. The start time is taken
// here, so a wait in seconds is measured from Begin.
void UiStepRunner::Begin(const UiStep& step) {
  step_ = step;
  ticks_ = 0;
  phase_ = 0;
  failure_.clear();
  hit_note_.clear();
  from_ = to_ = {};
  group_ = room_ = -1;
  room_taps_ = 0;
  colour_done_tick_ = -1;
  reset_view_ = false;
  start_seconds_ = engine::Time::Unscaled();
  restore_render_off_ = false;
}

// Stores the text and returns Failed, so a handler can end with "return Fail(...)". Locate drops
// the returned state and answers false instead; its callers then return Failed with the text
// already set.
UiStepRunner::State UiStepRunner::Fail(std::string why) {
  failure_ = DescribeUiStep(step_) + ": " + std::move(why);
  return State::Failed;
}

// Gives two separate answers. False means the target cannot be used and the failure is already
// set; true with settled false means the place is known but a press would not reach the object
// yet, with the reason in hit_note_. The caller decides whether to wait or go on.
bool UiStepRunner::Locate(const UiTarget& target, engine::Vector2& screen, bool& settled) {
  settled = true;
  if (target.path.empty()) {
    // A plain point is settled at once, with no check of what lies there. A target with neither
    // path nor point falls back to [0, 0].
    screen = DesignToScreen(target.point.value_or(UiPoint{}));
    return true;
  }
  const UiObjectLookup found = FindUiObject(target.path);
  engine::SceneObject* object = found.object.Get();
  if (!object) {
    Fail(found.why);
    return false;
  }
  auto* rt = object->GetComponent<engine::RectTransform>();
  if (!rt) {
    Fail("\"" + target.path + "\" is not a UI object (no rect transform)");
    return false;
  }
  const engine::Rect r = engine::ScreenRectOf(*rt);
  // The position is filled in before the checks below, so a caller that ignores settled still gets
  // a usable centre.
  screen = {r.x + r.width / 2.f, r.y + r.height / 2.f};
  if (!object->ActiveInHierarchy()) {
    settled = false;
    hit_note_ = "it is not active";
    return true;
  }
  std::vector<engine::RaycastResult> hits;
  engine::EventSystem::current().raycast_all(screen, hits);
  // The first hit is taken as the one that would receive the press; with no hits, top is null and
  // the object counts as not settled.
  const engine::SceneObject* top = hits.empty() ? nullptr : hits.front().object.Get();
  settled = IsSelfOrAncestor(object, top);
  if (!settled)
    hit_note_ = top ? "its centre " + ScreenText(screen) + " is covered by \"" + top->name() + "\""
                    : "nothing takes the pointer at its centre " + ScreenText(screen);
  return true;
}

UiStepRunner::State UiStepRunner::Tick() {
  // The lambda sends every return through the single increment below, so handlers see ticks_ as 0
  // on their first call.
  const State s = [&] {
    switch (step_.kind) {
      case UiStep::Kind::Find: {
        // A find does not wait: the object must exist and be active on this very tick.
        const UiObjectLookup found = FindUiObject(step_.target.path);
        if (!found.object) return Fail(found.why);
        if (!found.object->ActiveInHierarchy()) return Fail("\"" + step_.target.path + "\" is not active");
        return State::Done;
      }
      case UiStep::Kind::Tap: return TickTap();
      case UiStep::Kind::Drag: return TickDrag();
      case UiStep::Kind::Back: return TickBack();
      case UiStep::Kind::Type: return TickType();
      case UiStep::Kind::WaitShown: return TickWait(true);
      case UiStep::Kind::WaitHidden: return TickWait(false);
      // With frames 30, ticks 0 to 29 answer Running and the next answers Done, so exactly 30
      // frames run. With 0 the step takes no frame.
      case UiStep::Kind::WaitFrames: return ticks_ >= step_.frames ? State::Done : State::Running;
      case UiStep::Kind::Screenshot: return TickScreenshot();
      case UiStep::Kind::TapRoom: return TickTapRoom();
      case UiStep::Kind::Pinch: return TickPinch();
      case UiStep::Kind::PaintColour: return TickPaintColour();
      case UiStep::Kind::TapGui: return TickTapGui();
    }
    return Fail("unknown step");
  }();
  ++ticks_;
  return s;
}

// Press and release are queued on separate ticks, so a frame runs between them, and one more runs
// after the release before the step is done.
UiStepRunner::State UiStepRunner::TickTap() {
  switch (phase_) {
    case 0: {
      bool settled = false;
      // Looked up again on each waiting tick, so an object that is still moving is pressed at its
      // latest place.
      if (!Locate(step_.target, from_, settled)) return State::Failed;
      if (!settled) {
        // The bound is tested after the lookup: with 60 frames, the object may still settle on the
        // tick where ticks_ is 60, and the step fails if it has not.
        if (ticks_ >= step_.frames) return Fail(hit_note_ + " (waited " + std::to_string(step_.frames) + " frames)");
        return State::Running;
      }
      QueuePointer(engine::InputEvent::Type::Down, from_);
      phase_ = 1;
      return State::Running;
    }
    case 1:
      QueuePointer(engine::InputEvent::Type::Up, from_);
      phase_ = 2;
      return State::Running;
    default: return State::Done;
  }
}

UiStepRunner::State UiStepRunner::TickTapGui() {
  switch (phase_) {
    case 0: {
      // The control is searched for by its text on each tick until it turns up or the settle bound
      // is reached.
      const engine::GuiRecordItem* control = engine::Gui::FindControl(step_.text);
      if (!control) {
        if (ticks_ >= step_.frames)
          return Fail("no GUI control \"" + step_.text + "\" (waited " + std::to_string(step_.frames) + " frames)");
        return State::Running;
      }
      const engine::GuiRect r = control->screenRect;
      // The GUI rect is measured from the top and the pointer from the bottom, so y is flipped: on
      // a 1920-high screen, a control at y 100 with height 40 has its centre at 1920 - 120 = 1800.
      from_ = {r.x + r.width / 2, static_cast<float>(engine::ScreenTarget::height()) - (r.y + r.height / 2)};
      QueuePointer(engine::InputEvent::Type::Down, from_);
      phase_ = 1;
      return State::Running;
    }
    case 1:
      QueuePointer(engine::InputEvent::Type::Up, from_);
      phase_ = 2;
      return State::Running;
    default: return State::Done;
  }
}

UiStepRunner::State UiStepRunner::TickTapRoom() {
  if (phase_ == 0) {
    const LV_DrawMgr* mgr = LV_DrawMgr::InstanceNotAutoCreate();
    const auto data = mgr ? mgr->GetCurrentPaintTextureData() : nullptr;
    // A picture that is not ready yet is worth waiting for, up to the step's frames. Once it is
    // ready, an unknown room id fails at once, as more frames would not help.
    if (!mgr || mgr->CurrentState() != LV_DrawMgr::State::Ready || !data) {
      if (ticks_ >= step_.frames)
        return Fail("no picture is being painted (waited " + std::to_string(step_.frames) + " frames)");
      return State::Running;
    }
    if (!data->GetRoom(step_.room)) return Fail("the picture has no room " + std::to_string(step_.room));
    from_ = LV_DrawTool::GetRoomScreenPos(step_.room);
    // Half a pixel on each axis turns a whole-pixel position such as (10, 20) into (10.5, 20.5),
    // the middle of that pixel.
    from_ = {from_.x + 0.5f, from_.y + 0.5f};
    QueuePointer(engine::InputEvent::Type::Down, from_);
    phase_ = 1;
    return State::Running;
  }
  if (phase_ == 1) {
    QueuePointer(engine::InputEvent::Type::Up, from_);
    phase_ = 2;
    return State::Running;
  }
  return State::Done;
}

// On the screen, with nothing of the UI over it: a press there reaches the paint view.
bool OnFreePicture(engine::Vector2 screen) {
  // The lower edges belong to the screen and the upper ones do not: at width 1080, x = 1079.5 is
  // inside and x = 1080 is outside.
  if (screen.x < 0 || screen.y < 0 || screen.x >= static_cast<float>(engine::ScreenTarget::width()) ||
      screen.y >= static_cast<float>(engine::ScreenTarget::height()))
    return false;
  std::vector<engine::RaycastResult> hits;
  engine::EventSystem::current().raycast_all(screen, hits);
  return hits.empty();
}

// Press, release, then wait for the room to leave the colour's remaining list (the paint lands a frame or more
// later) before the next room is chosen: the taps of a player in a hurry.
UiStepRunner::State UiStepRunner::TickPaintColour() {
  constexpr int kTapsPerRoom = 3;     // a room that takes none of three taps is covered or out of view
  constexpr int kLandingFrames = 30;  // how long one tap's paint may take to land
  LV_DrawMgr* mgr = LV_DrawMgr::InstanceNotAutoCreate();
  // runtime is set only when the manager exists and is ready, so a non-null runtime also proves
  // that mgr may be used below.
  const auto runtime = mgr && mgr->CurrentState() == LV_DrawMgr::State::Ready ? mgr->GetCurrentRuntimeData() : nullptr;
  // The colour is read from the current selection once and then kept in group_, so a later change
  // of selection does not divert the step while this colour still has rooms.
  if (group_ < 0) {
    if (!runtime || mgr->GetCurrentSelectedGroupID() < 0) {
      if (ticks_ >= step_.frames)
        return Fail("no colour of a picture is selected (waited " + std::to_string(step_.frames) + " frames)");
      return State::Running;
    }
    group_ = mgr->GetCurrentSelectedGroupID();
  }
  // After painting has begun, a missing picture is a failure and no longer something to wait for.
  if (!runtime) return Fail("the picture closed while colour " + std::to_string(group_) + " was painted");
  switch (phase_) {
    case 0: {
      const auto group = runtime->GetRoomGroup(group_);
      if (!group) return Fail("the picture has no colour " + std::to_string(group_));
      // The view settles before a room's place on the screen is read.
      if (const LV_DrawDragMgr* drag = mgr->dragCtrl(); drag && (drag->IsFocusTweening() || drag->IsResetTweening()))
        return State::Running;
      if (group->remainRooms.empty()) {
        // Without allColours the step ends with this colour; with it, the whole picture must have
        // no remaining rooms.
        if (!step_.allColours || runtime->GetRemainRooms(false).empty()) return State::Done;
        // The strip selects the next colour after the finished swatch's animation.
        constexpr int kNextColourFrames = 600;
        // Notes the tick at which the colour was first seen finished, so the wait for the next one
        // does not include the painting time. If that was tick 100, tick 700 still waits and tick
        // 701 fails.
        if (colour_done_tick_ < 0) colour_done_tick_ = ticks_;
        const int next = mgr->GetCurrentSelectedGroupID();
        // A negative id or the finished colour itself means the selection has not moved on yet.
        if (next >= 0 && next != group_) {
          group_ = next;
          colour_done_tick_ = -1;
          return State::Running;
        }
        if (ticks_ - colour_done_tick_ > kNextColourFrames)
          return Fail("no next colour was selected after colour " + std::to_string(group_));
        return State::Running;
      }
      const int room = group->remainRooms.front()->roomID;
      if (room == room_ && ++room_taps_ >= kTapsPerRoom)
        return Fail("room " + std::to_string(room) + " of colour " + std::to_string(group_) + " takes no tap at " +
                    ScreenText(from_));
      if (room != room_) room_taps_ = 0;
      room_ = room;
      from_ = LV_DrawTool::GetRoomScreenPos(room);
      from_ = {from_.x + 0.5f, from_.y + 0.5f};
      // A room off the screen or under the UI cannot take the press, so the view is moved to it
      // first. reset_view_ also records that the view has to be put back afterwards.
      if (!reset_view_ && !OnFreePicture(from_)) {
        const auto data = mgr->GetCurrentPaintTextureData();
        const RoomPtr r = data ? data->GetRoom(room) : nullptr;
        if (!r) return Fail("the picture has no room " + std::to_string(room));
        mgr->FocusRoom(*r);
        reset_view_ = true;
        phase_ = 10;
        return State::Running;
      }
      QueuePointer(engine::InputEvent::Type::Down, from_);
      phase_ = 1;
      return State::Running;
    }
    case 10: {  // the glide onto a covered room
      const LV_DrawDragMgr* drag = mgr->dragCtrl();
      if (drag && drag->IsFocusTweening()) return State::Running;
      // The glide has changed where the room lies on the screen, so the position read before it no
      // longer holds.
      from_ = LV_DrawTool::GetRoomScreenPos(room_);
      from_ = {from_.x + 0.5f, from_.y + 0.5f};
      QueuePointer(engine::InputEvent::Type::Down, from_);
      phase_ = 1;
      return State::Running;
    }
    case 1:
      QueuePointer(engine::InputEvent::Type::Up, from_);
      phase_ = 2;
      return State::Running;
    default: {
      const auto group = runtime->GetRoomGroup(group_);
      // The press aimed at the front of the remaining list, so a different front room, an empty
      // list or a missing group each count as landed.
      const bool landed = !group || group->remainRooms.empty() || group->remainRooms.front()->roomID != room_;
      if (landed || ++phase_ > 2 + kLandingFrames) {
        phase_ = 0;
        if (reset_view_) {
          // Puts the view back before the next room is chosen; phase 0 then holds off while the
          // reset is still moving it.
          if (LV_DrawDragMgr* drag = mgr->dragCtrl()) drag->DoReset();
          reset_view_ = false;
        }
      }
      return State::Running;
    }
  }
}

UiStepRunner::State UiStepRunner::TickPinch() {
  const engine::Vector2 c = DesignToScreen(step_.target.point.value_or(UiPoint{}));
  // A design length of 1 put through the conversion gives the factor for the spans.
  const float scale = DesignToScreen(UiPoint{1.f, 0.f}).x;
  // Places both fingers level with the centre, half the span to each side: at width 1080, a centre
  // x of 540 and a span of 200 give 440 and 640.
  auto fingers = [&](float span, engine::InputEvent::Type type) {
    const float half = span * scale / 2.f;
    QueuePointer(type, {c.x - half, c.y}, kPointer);
    QueuePointer(type, {c.x + half, c.y}, kSecondPointer);
  };
  if (phase_ == 0) {
    fingers(step_.spanFrom, engine::InputEvent::Type::Down);
    phase_ = 1;
    return State::Running;
  }
  // phase_ doubles as the number of the move, from 1 to frames. Spans 200 to 600 over 10 frames
  // give 240 on the first move and exactly 600 on the last. With 0 frames this block is skipped,
  // so the division is not reached.
  if (phase_ <= step_.frames) {
    const float t = static_cast<float>(phase_) / static_cast<float>(step_.frames);
    fingers(step_.spanFrom + (step_.spanTo - step_.spanFrom) * t, engine::InputEvent::Type::Move);
    ++phase_;
    return State::Running;
  }
  if (phase_ == step_.frames + 1) {
    fingers(step_.spanTo, engine::InputEvent::Type::Up);
    ++phase_;
    return State::Running;
  }
  return State::Done;
}

UiStepRunner::State UiStepRunner::TickDrag() {
  if (phase_ == 0) {
    bool settled = false;
    if (!Locate(step_.target, from_, settled)) return State::Failed;
    if (!settled) {
      // The wait for the start has its own fixed bound, because a drag's frames give the length of
      // the movement.
      if (ticks_ >= UiStep::kDefaultTapSettleFrames)
        return Fail(hit_note_ + " (waited " + std::to_string(UiStep::kDefaultTapSettleFrames) + " frames)");
      return State::Running;
    }
    // The end is worked out once, before the press, and stays fixed even if the objects move
    // during the drag.
    if (step_.by) {
      const engine::Vector2 d = DesignToScreen(*step_.by);
      to_ = {from_.x + d.x, from_.y + d.y};
    } else {
      bool unused = false;
      // The end may be covered or inactive, so its settled answer is ignored. A path that cannot
      // be found fails here, before the pointer goes down, so no press is left held.
      if (!Locate(step_.to, to_, unused)) return State::Failed;
    }
    QueuePointer(engine::InputEvent::Type::Down, from_);
    phase_ = 1;
    return State::Running;
  }
  if (phase_ <= step_.frames) {
    const float t = static_cast<float>(phase_) / static_cast<float>(step_.frames);
    // A straight line in equal parts: from y 200 to y 800 in 20 frames, the first move is at 230
    // and the last at 800, where the release follows.
    QueuePointer(engine::InputEvent::Type::Move, {from_.x + (to_.x - from_.x) * t, from_.y + (to_.y - from_.y) * t});
    ++phase_;
    return State::Running;
  }
  if (phase_ == step_.frames + 1) {
    QueuePointer(engine::InputEvent::Type::Up, to_);
    ++phase_;
    return State::Running;
  }
  return State::Done;
}

UiStepRunner::State UiStepRunner::TickBack() {
  // The phase moves on with each call: key down, key up, then done, so the two events fall in
  // different frames.
  switch (phase_++) {
    case 0: QueueKey(engine::InputEvent::Type::KeyDown, engine::Key::Back); return State::Running;
    case 1: QueueKey(engine::InputEvent::Type::KeyUp, engine::Key::Back); return State::Running;
    default: return State::Done;
  }
}

// The text arrives as the keyboard's typing of one frame; the focused field takes it in its update.
UiStepRunner::State UiStepRunner::TickType() {
  // The first tick queues the text and the second ends the step, leaving one frame in between for
  // the field to take it.
  if (phase_++ > 0) return State::Done;
  engine::InputEvent e;
  e.type = engine::InputEvent::Type::Text;
  e.text = step_.text;
  engine::Input::instance().queue(e);
  return State::Running;
}

UiStepRunner::State UiStepRunner::TickWait(bool shown) {
  // Tested before the time-out, so a window already in the wanted state costs no frame, and one
  // that gets there on the last tick still passes.
  if (IsUiWindowShown(step_.window) == shown) return State::Done;
  const UiTimeout& t = step_.timeout;
  if (t.seconds > 0) {
    // The bound is in ticks: 2 seconds allow 2000. Rounding up gives even a tiny time-out at least
    // one.
    const int bound = static_cast<int>(std::ceil(t.seconds * UiStep::kFramesPerSecondBound));
    if (engine::Time::Unscaled() - start_seconds_ >= t.seconds || ticks_ >= bound)
      return Fail(std::string("the window was not ") + (shown ? "shown" : "hidden") + " within " + Seconds(t.seconds) +
                  " s (" + std::to_string(ticks_) + " frames)");
    return State::Running;
  }
  // With 120 frames, the window has been looked at 121 times before this fails, with 120 frames
  // run in between.
  if (ticks_ >= t.frames)
    return Fail(std::string("the window was not ") + (shown ? "shown" : "hidden") + " within " +
                std::to_string(t.frames) + " frames");
  return State::Running;
}

UiStepRunner::State UiStepRunner::TickScreenshot() {
  // With rendering off there may be no fresh picture to save, so it is switched on and one frame
  // is let through. If it is already on, the capture happens on the first tick.
  if (phase_ == 0 && !engine::RenderStage::enabled()) {
    engine::RenderStage::SetEnabled(true);  // the coming frame renders
    restore_render_off_ = true;
    phase_ = 1;
    return State::Running;
  }
  // Rendering is switched off again before anything below can fail, so an error does not leave it
  // on.
  if (restore_render_off_) engine::RenderStage::SetEnabled(false);
  const std::filesystem::path file(step_.file);
  std::error_code ec;
  // A bare file name has no folder to make. A folder that already exists sets no error.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  if (ec) return Fail("cannot make the folder " + file.parent_path().string() + ": " + ec.message());
  if (!engine::Screenshot::Capture(step_.file)) return Fail("cannot write " + step_.file);
  return State::Done;
}
