/*
 * Builds the per-frame input snapshot from events queued between frames. begin_frame() first ages
 * last frame's touches and keys, then replays the queue in order, and last copies the tracked
 * touches into the public lists. tracked_ is the working state behind those copies, so changes to
 * it, such as cancel_all_touches(), show only after the next begin_frame(). An end that would hide
 * a beginning in the same frame is deferred by one frame, for touches and keys alike.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "engine/core/log.h"

namespace engine {

Key KeyFromName(const std::string& raw) {
  std::string name;
  // tolower() is undefined for negative values, hence the cast to unsigned char before the call.
  for (char c : raw) name.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  struct Named {
    const char* name;
    Key key;
  };
  static constexpr Named kNames[] = {
      {"back", Key::Back},    {"escape", Key::Back},         {"enter", Key::Enter},
      {"return", Key::Enter}, {"backspace", Key::Backspace}, {"delete", Key::Delete},
      {"tab", Key::Tab},      {"left", Key::Left},           {"right", Key::Right},
      {"up", Key::Up},        {"down", Key::Down},           {"home", Key::Home},
      {"end", Key::End},      {"space", Key::Space},         {"control", Key::Control},
      {"ctrl", Key::Control},
  };
  for (const auto& n : kNames) {
    if (name == n.name) return n.key;
  }
  if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z') {
    return static_cast<Key>(static_cast<int>(Key::A) + (name[0] - 'a'));
  }
  if (name.size() == 1 && name[0] >= '0' && name[0] <= '9') {
    return static_cast<Key>(static_cast<int>(Key::Digit0) + (name[0] - '0'));
  }
  return Key::None;
}

Input& Input::instance() {
  static Input input;
  return input;
}

void Input::queue(InputEvent event) { queued_.push_back(std::move(event)); }

const Touch* Input::primary() const {
  // Searches the filtered list, so a withheld finger 0 gives null.
  for (const Touch& t : touches_) {
    if (t.finger_id == 0) return &t;
  }
  return nullptr;
}

int Input::lowest_free_finger() const {
  // With fingers 0 and 2 tracked the answer is 1. A touch that ended this frame still holds its
  // id, since it stays in tracked_ until the next frame.
  for (int id = 0;; ++id) {
    bool taken = false;
    for (const Tracked& t : tracked_) taken = taken || t.touch.finger_id == id;
    if (!taken) return id;
  }
}

Input::Tracked* Input::find(int pointer) {
  for (Tracked& t : tracked_) {
    // An ending touch no longer answers to its pointer. If pointer 0 is released and pressed again
    // within one frame, the press starts a second touch with another finger id instead of reviving
    // the old one.
    const bool ending = t.touch.phase == TouchPhase::Ended || t.touch.phase == TouchPhase::Canceled;
    if (t.pointer == pointer && !ending && !t.end_next_frame) return &t;
  }
  return nullptr;
}

void Input::cancel_all_touches() {
  for (Tracked& t : tracked_) {
    if (t.touch.phase != TouchPhase::Ended && t.touch.phase != TouchPhase::Canceled) {
      // Marked only: the Canceled phase appears in the next frame, and until then find() skips the
      // touch, so late moves and releases for it are ignored.
      t.end_next_frame = true;
      t.end_phase = TouchPhase::Canceled;
    }
  }
}

void Input::reset() {
  queued_.clear();
  tracked_.clear();
  touches_.clear();
  all_touches_.clear();
  withheld_.clear();
  down_.fill(false);
  held_.fill(false);
  up_.fill(false);
  release_next_.fill(false);
  text_.clear();
  wheel_ = {};
  cursor_.reset();
  last_tap_ = {};
}

void Input::begin_frame(double now) {
  // Last frame's ended touches are gone; the rest start as stationary, and deferred ends happen now.
  tracked_.erase(std::remove_if(tracked_.begin(), tracked_.end(),
                                [](const Tracked& t) {
                                  return t.touch.phase == TouchPhase::Ended || t.touch.phase == TouchPhase::Canceled;
                                }),
                 tracked_.end());
  for (Tracked& t : tracked_) {
    t.touch.delta = {};
    // Deferred ends are applied before the new events, so a new press from the same pointer starts
    // a separate touch.
    if (t.end_next_frame) {
      t.touch.phase = t.end_phase;
      t.end_next_frame = false;
    } else {
      t.touch.phase = TouchPhase::Stationary;
    }
  }
  down_.fill(false);
  up_.fill(false);
  for (int k = 0; k < kKeyCount; ++k) {
    // Held is cleared before the queue is replayed, so a fresh KeyDown for this key still counts,
    // and the key can then be both up and down in one frame.
    if (release_next_[static_cast<size_t>(k)]) {
      up_[static_cast<size_t>(k)] = true;
      held_[static_cast<size_t>(k)] = false;
      release_next_[static_cast<size_t>(k)] = false;
    }
  }
  text_.clear();
  wheel_ = {};

  // Swapping hands over the events without copying them and lets the two vectors reuse their
  // storage from frame to frame.
  work_.swap(queued_);
  queued_.clear();
  for (InputEvent& e : work_) {
    switch (e.type) {
      case InputEvent::Type::Down: {
        if (find(e.pointer)) break;  // already down: a repeated press is ignored
        // Touches that ended earlier in this same replay still count towards the limit.
        if (static_cast<int>(tracked_.size()) >= kMaxTouches) {
          LOG_WARNING("input: more than 10 touches; ignored");
          break;
        }
        Tracked t;
        t.pointer = e.pointer;
        t.touch.finger_id = lowest_free_finger();
        t.touch.phase = TouchPhase::Began;
        t.touch.position = e.position;
        const bool near = (e.position - last_tap_.position).Magnitude() <= kMultiTapPixels;
        const bool quick = last_tap_.time >= 0.0 && now - last_tap_.time <= kMultiTapSeconds;
        // Each press is compared with the previous press, not with the first of the series:
        // presses on one spot at 1.00, 1.20 and 1.45 s count 1, 2, 3, though the last is 0.45 s
        // after the first.
        t.touch.tap_count = (near && quick) ? last_tap_.count + 1 : 1;
        last_tap_ = {now, e.position, t.touch.tap_count};
        tracked_.push_back(t);
        break;
      }
      case InputEvent::Type::Move: {
        Tracked* t = find(e.pointer);
        if (!t) break;
        // Several moves in a frame add up: from (10, 10) to (15, 10) to (15, 18) leaves a delta of
        // (5, 8).
        t->touch.delta += e.position - t->touch.position;
        t->touch.position = e.position;
        // Began is kept even if the touch moves in its first frame, so readers do not miss the
        // beginning.
        if (t->touch.phase != TouchPhase::Began) t->touch.phase = TouchPhase::Moved;
        break;
      }
      case InputEvent::Type::Up:
      case InputEvent::Type::Cancel: {
        Tracked* t = find(e.pointer);
        if (!t) break;
        const TouchPhase end = e.type == InputEvent::Type::Up ? TouchPhase::Ended : TouchPhase::Canceled;
        t->touch.delta += e.position - t->touch.position;
        t->touch.position = e.position;
        if (t->touch.phase == TouchPhase::Began) {
          t->end_next_frame = true;  // seen as began this frame, ended the next
          t->end_phase = end;
        } else {
          t->touch.phase = end;
        }
        break;
      }
      case InputEvent::Type::KeyDown: {
        const size_t k = Index(e.key);
        if (e.key == Key::None || held_[k]) break;
        down_[k] = true;
        held_[k] = true;
        break;
      }
      case InputEvent::Type::KeyUp: {
        const size_t k = Index(e.key);
        if (e.key == Key::None || !held_[k]) break;
        if (down_[k]) {
          release_next_[k] = true;  // pressed and released between frames: down now, up next frame
        } else {
          up_[k] = true;
          held_[k] = false;
        }
        break;
      }
      case InputEvent::Type::Text: text_ += e.text; break;
      case InputEvent::Type::Wheel: wheel_ += e.wheel; break;
      // Unlike text and wheel, the cursor is not cleared per frame; it holds its last position
      // until reset().
      case InputEvent::Type::Cursor: cursor_ = e.position; break;
    }
  }
  work_.clear();

  all_touches_.clear();
  for (const Tracked& t : tracked_) all_touches_.push_back(t.touch);
  // Every frame starts with nothing withheld; set_withheld_fingers() has to be called again after
  // each begin_frame().
  touches_ = all_touches_;
  withheld_.clear();
}

void Input::set_withheld_fingers(std::vector<int> fingers) {
  withheld_ = std::move(fingers);
  // Rebuilt from the full list, so a second call in a frame replaces the first set instead of
  // adding to it, and begin order is kept.
  touches_.clear();
  for (const Touch& t : all_touches_)
    if (std::find(withheld_.begin(), withheld_.end(), t.finger_id) == withheld_.end()) touches_.push_back(t);
}

}  // namespace engine
