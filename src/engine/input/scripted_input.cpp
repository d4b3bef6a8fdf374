/*
 * Plays a frame-keyed script into Input. Loading parses each line into an entry and inserts it in
 * frame order; apply() then walks forward with next_, queuing events and reporting pauses for the
 * frame it is given. next_ only moves forward, so apply() expects rising frame numbers.
 */
#include "engine/input/scripted_input.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/log.h"

namespace engine {

bool ScriptedInput::load_file(const std::string& path) {
  std::ifstream in(path);
  if (!in) {
    LOG_ERROR("input script not readable: " + path);
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  // Bad lines do not fail the load: the result is false only when the file cannot be opened.
  load_text(text.str());
  return true;
}

int ScriptedInput::load_text(std::string_view jsonl) {
  int bad = 0;
  int line_no = 0;
  size_t pos = 0;
  while (pos <= jsonl.size()) {
    // A last line without a newline ends at the text's size. After a final newline, pos equals the
    // size, and the empty rest is taken as a blank line that ends the loop.
    const size_t end = std::min(jsonl.find('\n', pos), jsonl.size());
    const std::string_view line = jsonl.substr(pos, end - pos);
    pos = end + 1;
    // Counted before blank lines are skipped, so logged numbers match the file.
    ++line_no;
    if (line.find_first_not_of(" \t\r") == std::string_view::npos) {
      if (end == jsonl.size()) break;
      continue;
    }
    auto complain = [&](const std::string& why) {
      LOG_ERROR("input script line " + std::to_string(line_no) + ": " + why);
      ++bad;
    };
    // Parsing runs with exceptions off; malformed text comes back as a discarded value and costs
    // one line, not the whole script.
    const nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
      complain("not a JSON object");
      continue;
    }
    const auto num = [&](const char* k, double def) {
      const auto it = j.find(k);
      // A field of the wrong type is treated as absent and takes the default.
      return it != j.end() && it->is_number() ? it->get<double>() : def;
    };
    const auto str = [&](const char* k) {
      const auto it = j.find(k);
      return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    const auto frame_it = j.find("frame");
    if (frame_it == j.end() || !frame_it->is_number_integer() || frame_it->get<long long>() < 0) {
      complain("missing or bad \"frame\"");
      continue;
    }
    // Capped at 1 << 30 so that a huge frame number still fits an int.
    const int frame = static_cast<int>(std::min<long long>(frame_it->get<long long>(), 1 << 30));
    const std::string type = str("type");
    InputEvent e;
    e.pointer = static_cast<int>(num("id", 0));
    e.position = {static_cast<float>(num("x", 0)), static_cast<float>(num("y", 0))};
    if (type == "down") e.type = InputEvent::Type::Down;
    else if (type == "move") e.type = InputEvent::Type::Move;
    else if (type == "up") e.type = InputEvent::Type::Up;
    else if (type == "cancel") e.type = InputEvent::Type::Cancel;
    else if (type == "cursor") e.type = InputEvent::Type::Cursor;
    else if (type == "text") {
      e.type = InputEvent::Type::Text;
      e.text = str("text");
    } else if (type == "wheel") {
      e.type = InputEvent::Type::Wheel;
      e.wheel = {static_cast<float>(num("dx", 0)), static_cast<float>(num("dy", 0))};
    } else if (type == "key" || type == "keydown" || type == "keyup") {
      e.key = KeyFromName(str("key"));
      if (e.key == Key::None) {
        complain("unknown key \"" + str("key") + "\"");
        continue;
      }
      e.type = type == "keyup" ? InputEvent::Type::KeyUp : InputEvent::Type::KeyDown;
      // Passed as a copy, because "key" reuses the event for its release. Both land on the same
      // frame, and Input then shows the key down in that frame and up in the next.
      add(frame, e);
      if (type == "key") {
        e.type = InputEvent::Type::KeyUp;
        add(frame, e);
      }
      continue;
    } else if (type == "pause" || type == "resume") {
      add_pause(frame, type == "pause");
      continue;
    } else {
      complain("unknown type \"" + type + "\"");
      continue;
    }
    add(frame, std::move(e));
  }
  return bad;
}

void ScriptedInput::add(int frame, InputEvent event) {
  Entry entry;
  entry.frame = frame;
  entry.event = std::move(event);
  // upper_bound places the entry after those of an equal frame, which keeps file order: adding
  // frame 5 to 3, 5, 5, 9 puts it just before 9. The search starts at next_ so entries already
  // applied are not shifted.
  const auto at = std::upper_bound(entries_.begin() + static_cast<std::ptrdiff_t>(next_), entries_.end(), frame,
                                   [](int f, const Entry& e) { return f < e.frame; });
  entries_.insert(at, std::move(entry));
}

void ScriptedInput::add_pause(int frame, bool paused) {
  Entry entry;
  entry.frame = frame;
  entry.is_pause = true;
  entry.paused = paused;
  const auto at = std::upper_bound(entries_.begin() + static_cast<std::ptrdiff_t>(next_), entries_.end(), frame,
                                   [](int f, const Entry& e) { return f < e.frame; });
  entries_.insert(at, std::move(entry));
}

void ScriptedInput::apply(int frame, Input& input) {
  while (next_ < entries_.size() && entries_[next_].frame <= frame) {
    Entry& e = entries_[next_++];
    // If the first call is for frame 10, entries for frames 0 to 9 are dropped here instead of all
    // firing at once.
    if (e.frame < frame) continue;  // a frame that was never run (the script started late)
    if (e.is_pause) {
      if (on_pause) on_pause(e.paused);
    } else {
      // Queued as a copy; entries are never removed, so last_frame() and empty() still answer for
      // the whole script after it has played.
      input.queue(e.event);
    }
  }
}

int ScriptedInput::last_frame() const { return entries_.empty() ? 0 : entries_.back().frame; }

}  // namespace engine
