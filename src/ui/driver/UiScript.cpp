/*
 * Turns a script of one JSON object per line into a list of UiSteps. ParseUiScript splits the
 * text, skips blank and '#' lines and gives each object to a LineReader, which finds the form by
 * its "step" name, refuses keys the form does not list and fills the step. Complaints travel as
 * strings, an empty one meaning success, and the first complaint ends the parse with its line
 * number. A result therefore holds either steps or an error, never both. LoadUiScript feeds a
 * file's contents to the same parser.
 */
#include "ui/driver/UiScript.h"

#include <cmath>
#include <fstream>
#include <initializer_list>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

struct StepForm {
  const char* name;
  UiStep::Kind kind;
  std::initializer_list<const char*> keys;  // besides "step"
};

// The names and keys a script may use. Two names can share a kind: "tap" and "tap_point" are both
// Tap, so Read compares the name again to tell them apart. A new kind needs a row here and a case
// in Read's switch.
const StepForm kForms[] = {
    {"find", UiStep::Kind::Find, {"path"}},
    {"tap", UiStep::Kind::Tap, {"path", "at", "frames"}},
    {"drag", UiStep::Kind::Drag, {"from", "to", "by", "frames"}},
    {"back", UiStep::Kind::Back, {}},
    {"wait_shown", UiStep::Kind::WaitShown, {"window", "frames", "seconds"}},
    {"wait_hidden", UiStep::Kind::WaitHidden, {"window", "frames", "seconds"}},
    {"wait", UiStep::Kind::WaitFrames, {"frames"}},
    {"screenshot", UiStep::Kind::Screenshot, {"file"}},
    {"tap_point", UiStep::Kind::Tap, {"x", "y"}},
    {"tap_room", UiStep::Kind::TapRoom, {"room", "frames"}},
    {"pinch", UiStep::Kind::Pinch, {"at", "from", "to", "frames"}},
    {"paint_colour", UiStep::Kind::PaintColour, {"all", "frames"}},
    {"tap_gui", UiStep::Kind::TapGui, {"text", "frames"}},
    {"type", UiStep::Kind::Type, {"text"}},
};

// Built from the table, so the list in the error messages follows it by itself.
std::string FormNames() {
  std::string out;
  for (const StepForm& f : kForms) out += (out.empty() ? "" : ", ") + std::string(f.name);
  return out;
}

// Reads one line's object into a step; an empty answer is success, else the complaint.
class LineReader {
 public:
  // Keeps references only: the JSON object and the step must outlive the reader.
  LineReader(const json& j, UiStep& step) : j_(j), step_(step) {}

  std::string Read() {
    const auto kind = j_.find("step");
    if (kind == j_.end() || !kind->is_string()) return "needs \"step\": one of " + FormNames();
    const std::string name = kind->get<std::string>();
    const StepForm* form = nullptr;
    for (const StepForm& f : kForms)
      if (name == f.name) form = &f;
    if (!form) return "unknown step \"" + name + "\" (one of " + FormNames() + ")";
    step_.kind = form->kind;
    // Keys are checked before values, so a misspelt key is named directly: {"step": "find", "pth":
    // "a"} answers that "find" takes no "pth", not that "path" is missing.
    for (auto it = j_.begin(); it != j_.end(); ++it) {
      if (it.key() == "step") continue;
      bool known = false;
      for (const char* k : form->keys) known = known || it.key() == k;
      if (!known) return "\"" + name + "\" takes no \"" + it.key() + "\"";
    }
    switch (form->kind) {
      case UiStep::Kind::Find: return Path("path", step_.target.path, true);
      case UiStep::Kind::Tap: return name == "tap_point" ? TapPoint() : Tap();
      case UiStep::Kind::TapRoom: return TapRoom();
      case UiStep::Kind::Pinch: return Pinch();
      case UiStep::Kind::PaintColour: return PaintColour();
      case UiStep::Kind::Drag: return Drag();
      case UiStep::Kind::Back: return {};
      case UiStep::Kind::Type: return Text("text", step_.text);
      case UiStep::Kind::WaitShown:
      case UiStep::Kind::WaitHidden: return Wait();
      case UiStep::Kind::WaitFrames: {
        if (!Has("frames")) return "\"wait\" needs \"frames\"";
        return Frames("frames", 0, step_.frames);
      }
      case UiStep::Kind::Screenshot: return Text("file", step_.file);
      case UiStep::Kind::TapGui: {
        step_.frames = UiStep::kDefaultTapSettleFrames;
        if (std::string e = Text("text", step_.text); !e.empty()) return e;
        return Has("frames") ? Frames("frames", 0, step_.frames) : std::string();
      }
    }
    // Reached only by a kind without a case above; every kind in kForms has one.
    return "unknown step";
  }

 private:
  bool Has(const char* key) const { return j_.contains(key); }

  // Absent, not a string and empty all get the same complaint, and `out` is written only on
  // success.
  std::string Text(const char* key, std::string& out) const {
    const auto it = j_.find(key);
    if (it == j_.end() || !it->is_string() || it->get<std::string>().empty())
      return "needs \"" + std::string(key) + "\": a non-empty text";
    out = it->get<std::string>();
    return {};
  }

  // A path: segments joined by '/', none empty.
  static std::string CheckPath(const std::string& path) {
    if (path.empty()) return "an empty path";
    // Once neither end is a slash, an empty segment can only show up as "//". So "/a", "a/" and
    // "a//b" are refused and "a/b" passes.
    if (path.front() == '/' || path.back() == '/' || path.find("//") != std::string::npos)
      return "path \"" + path + "\" has an empty segment";
    return {};
  }

  std::string Path(const char* key, std::string& out, bool required) const {
    if (!Has(key)) return required ? "needs \"" + std::string(key) + "\": an object path" : std::string();
    // Text's general complaint is replaced by one that asks for a path.
    if (std::string e = Text(key, out); !e.empty()) return "\"" + std::string(key) + "\" must be an object path";
    return CheckPath(out);
  }

  // Takes an array of exactly two numbers: [540, 960] passes, [540] and ["540", 960] do not. The
  // range is tested on the doubles, before they are narrowed to float.
  std::string Point(const json& v, const char* key, UiPoint& out) const {
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
      return "\"" + std::string(key) + "\" must be [x, y]";
    const double x = v[0].get<double>(), y = v[1].get<double>();
    constexpr double kFar = 1e6;  // design pixels: far beyond any screen, still a sane float
    if (!std::isfinite(x) || !std::isfinite(y) || std::fabs(x) > kFar || std::fabs(y) > kFar)
      return "\"" + std::string(key) + "\" is out of range";
    out = UiPoint{static_cast<float>(x), static_cast<float>(y)};
    return {};
  }

  // A path text or an [x, y] point.
  std::string Target(const char* key, UiTarget& out) const {
    // at() throws on a missing key, so the caller must have tested Has(key) first, as Drag does.
    // The same holds for Frames.
    const json& v = j_.at(key);
    if (v.is_string()) {
      out.path = v.get<std::string>();
      return CheckPath(out.path);
    }
    UiPoint p;
    if (v.is_array() && Point(v, key, p).empty()) {
      out.point = p;
      return {};
    }
    return "\"" + std::string(key) + "\" must be an object path or [x, y]";
  }

  std::string Frames(const char* key, int least, int& out) const {
    const json& v = j_.at(key);
    // Only JSON integers pass, so 5.0 is refused. The range is tested as long long before the cast
    // to int: 4294967297 fails here and cannot wrap round to 1.
    if (!v.is_number_integer() || v.get<long long>() < least || v.get<long long>() > UiStep::kMaxFrames)
      return "\"" + std::string(key) + "\" must be a whole number from " + std::to_string(least) + " to " +
             std::to_string(UiStep::kMaxFrames);
    out = static_cast<int>(v.get<long long>());
    return {};
  }

  std::string Tap() {
    // Comparing the two flags catches both mistakes at once: they are equal when both keys are
    // given and when neither is. Drag uses the same test for "to" and "by".
    if (Has("path") == Has("at")) return "\"tap\" needs one of \"path\" and \"at\"";
    if (Has("path")) {
      if (std::string e = Path("path", step_.target.path, true); !e.empty()) return e;
    } else {
      UiPoint p;
      if (std::string e = Point(j_.at("at"), "at", p); !e.empty()) return e;
      step_.target.point = p;
    }
    // The default goes in first, and Frames overwrites it only with a valid number.
    step_.frames = UiStep::kDefaultTapSettleFrames;
    return Has("frames") ? Frames("frames", 0, step_.frames) : std::string();
  }

  // Both limits are inclusive. The message prints them cast to int, so they should be whole
  // numbers that fit one.
  std::string Number(const char* key, float least, float most, float& out) const {
    if (!Has(key)) return "needs \"" + std::string(key) + "\"";
    const json& v = j_.at(key);
    if (!v.is_number() || v.get<double>() < least || v.get<double>() > most)
      return "\"" + std::string(key) + "\" must be a number from " + std::to_string(static_cast<int>(least)) + " to " +
             std::to_string(static_cast<int>(most));
    out = v.get<float>();
    return {};
  }

  // A point in design units, tapped whatever lies there (the picture, a button).
  std::string TapPoint() {
    UiPoint p;
    if (std::string e = Number("x", -100000.f, 100000.f, p.x); !e.empty()) return "\"tap_point\" " + e;
    if (std::string e = Number("y", -100000.f, 100000.f, p.y); !e.empty()) return "\"tap_point\" " + e;
    step_.target.point = p;
    step_.frames = UiStep::kDefaultTapSettleFrames;
    return {};
  }

  std::string TapRoom() {
    float room = 0;
    if (std::string e = Number("room", 0.f, 1e9f, room); !e.empty()) return "\"tap_room\" " + e;
    // Cutting off the fraction and comparing finds it: 3.5 becomes 3 and differs, while 3.0
    // passes. Number has already limited the range, so the cast cannot overflow.
    if (room != static_cast<float>(static_cast<long long>(room))) return "\"room\" must be a whole number";
    step_.room = static_cast<int>(room);
    step_.frames = UiStep::kDefaultTapSettleFrames;
    return Has("frames") ? Frames("frames", 0, step_.frames) : std::string();
  }

  std::string PaintColour() {
    // Without "all" the step keeps UiStep's default for allColours.
    if (Has("all")) {
      if (!j_.at("all").is_boolean()) return "\"all\" must be true or false";
      step_.allColours = j_.at("all").get<bool>();
    }
    step_.frames = UiStep::kDefaultTapSettleFrames;
    return Has("frames") ? Frames("frames", 0, step_.frames) : std::string();
  }

  std::string Pinch() {
    if (!Has("at")) return "\"pinch\" needs \"at\": [x, y], the fingers' centre";
    UiPoint c;
    if (std::string e = Point(j_.at("at"), "at", c); !e.empty()) return e;
    step_.target.point = c;
    // Here "from" and "to" are finger spans, each from 1 to 10000, and not places as they are in a
    // drag.
    if (std::string e = Number("from", 1.f, 10000.f, step_.spanFrom); !e.empty()) return "\"pinch\" " + e;
    if (std::string e = Number("to", 1.f, 10000.f, step_.spanTo); !e.empty()) return "\"pinch\" " + e;
    step_.frames = UiStep::kDefaultDragFrames;
    // The least is 1, as for a drag, because the gesture has to move over some frame; taps accept
    // 0 since their frames only settle.
    return Has("frames") ? Frames("frames", 1, step_.frames) : std::string();
  }

  std::string Drag() {
    if (!Has("from")) return "\"drag\" needs \"from\": an object path or [x, y]";
    if (Has("to") == Has("by")) return "\"drag\" needs one of \"to\" and \"by\"";
    if (std::string e = Target("from", step_.target); !e.empty()) return e;
    if (Has("to")) {
      if (std::string e = Target("to", step_.to); !e.empty()) return e;
    } else {
      UiPoint by;
      // An offset has to be a pair of numbers; unlike "from" and "to" it cannot be a path. With
      // "by": [0, -300] the step gets that offset and its `to` stays unset.
      if (std::string e = Point(j_.at("by"), "by", by); !e.empty()) return e;
      step_.by = by;
    }
    step_.frames = UiStep::kDefaultDragFrames;
    return Has("frames") ? Frames("frames", 1, step_.frames) : std::string();
  }

  // Without a limit in the script the default number of frames applies. A limit of 0 frames is
  // accepted, but 0 seconds is not.
  std::string Wait() {
    if (std::string e = Text("window", step_.window); !e.empty()) return e + " (the window's class name)";
    if (Has("frames") && Has("seconds")) return "give \"frames\" or \"seconds\", not both";
    step_.timeout = UiTimeout::Frames(UiStep::kDefaultWaitFrames);
    // Writes straight into the frame timeout made just above, so only its count changes.
    if (Has("frames")) return Frames("frames", 0, step_.timeout.frames);
    if (Has("seconds")) {
      const json& v = j_.at("seconds");
      if (!v.is_number() || !(v.get<double>() > 0) || v.get<double>() > UiStep::kMaxSeconds)
        return "\"seconds\" must be above 0 and at most " + std::to_string(static_cast<int>(UiStep::kMaxSeconds));
      step_.timeout = UiTimeout::Seconds(v.get<double>());
    }
    return {};
  }

  const json& j_;
  UiStep& step_;
};

// '\r' counts as blank, so empty lines of a file with CRLF endings are skipped too. A '#' counts
// only as the first visible character; after an object it makes the line invalid JSON.
bool Skipped(std::string_view line) {
  const size_t first = line.find_first_not_of(" \t\r");
  return first == std::string_view::npos || line[first] == '#';
}

}  // namespace

UiScript ParseUiScript(std::string_view text) {
  UiScript script;
  int number = 0;
  size_t start = 0;
  // With <=, a text that ends in a newline yields one last empty line, which is skipped. At the
  // end of the text `start` becomes size + 1, and that stops the loop.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(start, end - start);
    ++number;
    start = end + 1;
    if (Skipped(line)) continue;
    // The false turns exceptions off: bad JSON comes back as a discarded value, tested next.
    const json j = json::parse(line, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
      script.error = UiScriptError{number, "not a JSON object"};
      break;
    }
    UiStep step;
    step.line = number;
    if (std::string complaint = LineReader(j, step).Read(); !complaint.empty()) {
      script.error = UiScriptError{number, complaint};
      break;
    }
    script.steps.push_back(std::move(step));
  }
  if (!script.error && script.steps.empty()) script.error = UiScriptError{0, "the script has no steps"};
  // Steps read before the error are dropped, so a caller cannot run half a script.
  if (script.error) script.steps.clear();
  return script;
}

// A file that cannot be opened gives an error in the same form as a parse error, so callers have
// one thing to check.
UiScript LoadUiScript(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    UiScript script;
    script.error = UiScriptError{0, "cannot read " + path};
    return script;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return ParseUiScript(text.str());
}

std::string FormatUiScriptError(const UiScriptError& error) {
  return error.line > 0 ? "line " + std::to_string(error.line) + ": " + error.message : error.message;
}
