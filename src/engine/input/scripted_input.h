#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input.h"

namespace engine {

// Timed input for tests and automation. A JSON-lines file, one event a line, keyed by frame:
//   {"frame": 3, "type": "down", "id": 0, "x": 540, "y": 960}     down | move | up | cancel (id defaults to 0)
//   {"frame": 9, "type": "key", "key": "back"}                    key (pressed and released) | keydown | keyup
//   {"frame": 9, "type": "text", "text": "héllo"}
//   {"frame": 9, "type": "wheel", "dx": 0, "dy": -1}               notches; "cursor" with x, y moves the cursor
//   {"frame": 20, "type": "pause"}                                 pause | resume: the app's pause report
// Events of a frame are applied at that frame's start, in file order. Bad lines are logged and skipped.
class ScriptedInput {
 public:
  bool load_file(const std::string& path);
  // Returns the number of lines skipped as bad.
  int load_text(std::string_view jsonl);
  void add(int frame, InputEvent event);
  void add_pause(int frame, bool paused);

  // Queues the events of `frame` (and reports pauses) — call before Input::begin_frame of that frame.
  void apply(int frame, Input& input);
  int last_frame() const;
  bool empty() const { return entries_.empty(); }

  std::function<void(bool paused)> on_pause;

 private:
  struct Entry {
    int frame = 0;
    bool is_pause = false;
    bool paused = false;
    InputEvent event;
  };
  std::vector<Entry> entries_;  // sorted by frame, stable
  size_t next_ = 0;
};

}  // namespace engine
