/*
 * Builds the one-line text of a step for log and failure messages, quoting paths and names and
 * writing points as [x, y].
 */
#include "ui/driver/UiStep.h"

namespace {

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

// std::to_string gives six decimals, so trailing zeros go first and then a bare point: 540 becomes
// "540.000000", "540." and "540", while 0.5 stays "0.5". The point stops the stripping, which
// keeps the zeros of 100.
std::string Point(const UiPoint& p) {
  auto num = [](float v) {
    std::string s = std::to_string(v);
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
  };
  return "[" + num(p.x) + ", " + num(p.y) + "]";
}

std::string Target(const UiTarget& t) {
  if (!t.path.empty()) return Quoted(t.path);
  return t.point ? Point(*t.point) : std::string("?");
}

}  // namespace

std::string DescribeUiStep(const UiStep& step) {
  switch (step.kind) {
    case UiStep::Kind::Find: return "find " + Target(step.target);
    case UiStep::Kind::Tap: return "tap " + Target(step.target);
    case UiStep::Kind::Drag:
      // An offset wins over an end target, the same order in which the runner picks the drag's
      // end.
      return "drag " + Target(step.target) + (step.by ? " by " + Point(*step.by) : " to " + Target(step.to));
    case UiStep::Kind::Back: return "back";
    case UiStep::Kind::Type: return "type " + Quoted(step.text);
    case UiStep::Kind::WaitShown: return "wait_shown " + Quoted(step.window);
    case UiStep::Kind::WaitHidden: return "wait_hidden " + Quoted(step.window);
    case UiStep::Kind::WaitFrames: return "wait " + std::to_string(step.frames) + " frames";
    case UiStep::Kind::Screenshot: return "screenshot " + Quoted(step.file);
    case UiStep::Kind::TapRoom: return "tap_room " + std::to_string(step.room);
    case UiStep::Kind::PaintColour: return step.allColours ? "paint_colour all" : "paint_colour";
    case UiStep::Kind::TapGui: return "tap_gui \"" + step.text + "\"";
    case UiStep::Kind::Pinch:
      // The spans are cut to whole pixels here, for the text alone.
      return "pinch at " + Target(step.target) + " from " + std::to_string(static_cast<int>(step.spanFrom)) + " to " +
             std::to_string(static_cast<int>(step.spanTo));
  }
  return "step";
}
