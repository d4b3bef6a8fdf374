/*
 * Turns the command line of `brimvale paint` into Options or one line of error. ParseOptions walks
 * the arguments once, offering each to the network settings first and then to its own chain of
 * options. Values are checked as they are read, while rules that tie options together wait until
 * the loop has ended, so the order of the options does not matter to them. Parsing stops at the
 * first fault. The help text is kept separately from the parser, so a new option has to be added
 * to both.
 */
#include "app/PaintRunOptions.h"

#include "app/PaintScreenOption.h"

#include <cerrno>
#include <cstdlib>
#include <optional>

namespace paint_run {
namespace {

// A whole decimal number from lo to hi, nothing before or after it.
std::optional<long> WholeNumber(const std::string& text, long lo, long hi) {
  // strtol would skip a leading space and accept a plus sign, so both are refused first. A minus
  // sign passes through to the range test: "-1" with lo 0 fails there.
  if (text.empty() || text.front() == ' ' || text.front() == '+') return std::nullopt;
  // strtol sets errno on overflow but does not clear it on success, so an old value would make a
  // good number look bad. Text after the digits, as in "12x", leaves end short of the terminator
  // and is refused too.
  errno = 0;
  char* end = nullptr;
  const long v = std::strtol(text.c_str(), &end, 10);
  if (errno != 0 || end == text.c_str() || *end != '\0' || v < lo || v > hi) return std::nullopt;
  return v;
}

}  // namespace

// Defaults such as paint-out and 60 seconds are repeated here as plain text, so a change to them
// in Options must be made here as well.
const char* UsageText() {
  return "usage: brimvale paint ID [options]     paint one picture headless and write what it made\n"
         "       brimvale paint --list            the built-in pictures: id, class, rooms\n"
         "  --data-dir DIR      the private data folder (default: as the app)\n"
         "  --package-dir DIR   the read-only app package (default: as the app)\n"
         "  --out DIR           the output folder (default: paint-out)\n"
         "  --stop-after K      stop (and save) after K taps (0 or more)\n"
         "  --hints N           use a hint on each of the first N colours and tap the room it shows\n"
         "  --lock-wait SECONDS while the app holds the data folder, wait at most this long (default 60)\n"
         "  --bucket            paint the colour with the most rooms with one bucket tap\n"
         "  --replay            then replay the saved steps, every frame captured into OUT/replay_frames/\n"
         "  --video             --replay, and the frames made a video OUT/ID_replay.mp4 with ffmpeg\n"
         "  --view-png PATH     half-way through, write the zoomed view with its labels and the minimap\n"
         "  --through-screen    paint through the paint screen: the whole app headless, the picture opened as a\n"
         "                      gallery tap opens it, swatches and the hint and bucket buttons tapped\n"
         "  --hide-finished     (with --through-screen) finished colours leave the strip\n"
         "  --screenshot FILE   (with --through-screen) the window at 1080x1920 half-way through\n"
         "  --paint-screen NAME (with --through-screen) the screen painted through: third (default), legacy, game\n"
         "  --finish-actions save,share,video   (with --through-screen) then on the finish panel press those\n"
         "                      buttons, wait for the album picture, the shared file and the MP4, list them\n"
         "  --cdn-host HOST[:PORT], --net off|carrier|lan, --clock-url URL   the network, as the app\n"
         "  --verbose           print every log line on the terminal (default: warnings and errors)\n"
         "  --help              show this text\n"
         "Exit codes: 0 done, 1 the run failed (a load, the processing, the save, an output), 2 a bad command line.\n";
}

ParseResult ParseOptions(int argc, char** argv) {
  ParseResult r;
  Options& o = r.options;
  bool list = false;
  // Hands back a copy of the result with the options read so far; only the non-empty error marks
  // it as bad.
  const auto fail = [&r](std::string message) {
    r.error = std::move(message);
    return r;
  };
  // argv[0] is the program and argv[1] the word paint, so the options start at 2.
  for (int i = 2; i < argc; ++i) {
    std::string networkError;
    if (o.network.TakeOption(argc, argv, i, networkError)) {
      if (!networkError.empty()) return fail(networkError);
      continue;
    }
    const std::string arg = argv[i];
    // Takes the following argument and moves i past it, so the loop does not read it again as an
    // option or picture id. An empty argument counts as missing. On failure r.error is already
    // filled in, which is why callers return r directly instead of going through fail.
    const auto value = [&](const char* what) -> std::optional<std::string> {
      if (i + 1 >= argc || argv[i + 1][0] == '\0') {
        r.error = arg + " needs " + what;
        return std::nullopt;
      }
      return std::string(argv[++i]);
    };
    if (arg == "--help" || arg == "-h") {
      o.mode = Options::Mode::Help;
      // Arguments before this one have already been checked, so a bad option ahead of --help still
      // gives its error.
      return r;  // nothing after it matters
    } else if (arg == "--list") {
      list = true;
    } else if (arg == "--through-screen") {
      o.throughScreen = true;
    } else if (arg == "--paint-screen") {
      const std::optional<std::string> v = value("third, legacy or game");
      if (!v) return r;
      if (!PaintScreenOption::WindowClassOf(*v)) return fail("--paint-screen needs third, legacy or game");
      o.paintScreen = *v;
    } else if (arg == "--hide-finished") {
      o.hideFinished = true;
    } else if (arg == "--bucket") {
      o.bucket = true;
    } else if (arg == "--replay") {
      o.replay = true;
    } else if (arg == "--video") {
      // The video is assembled from the replay's frames, so asking for it switches the replay on
      // too.
      o.replay = o.video = true;
    } else if (arg == "--verbose") {
      o.verbose = true;
    } else if (arg == "--data-dir" || arg == "--package-dir" || arg == "--out" || arg == "--view-png" ||
               arg == "--screenshot") {
      const auto v = value(arg == "--view-png" || arg == "--screenshot" ? "a file" : "a folder");
      if (!v) return r;
      // viewPng is what remains once the other four names are ruled out, so an option added to the
      // condition above needs its own arm here or it would overwrite viewPng.
      std::string& target = arg == "--data-dir"      ? o.dataDir
                            : arg == "--package-dir" ? o.packageDir
                            : arg == "--out"         ? o.outDir
                            : arg == "--screenshot"  ? o.screenshot
                                                     : o.viewPng;
      target = *v;
    } else if (arg == "--finish-actions") {
      const auto v = value("a list such as save,share,video");
      if (!v) return r;
      std::string error;
      const auto actions = ParseFinishActions(*v, error);
      if (!actions) return fail(error);
      o.finishActions = *actions;
    } else if (arg == "--stop-after") {
      const auto v = value("a number");
      if (!v) return r;
      const auto n = WholeNumber(*v, 0, kMaxStopAfter);
      if (!n)
        return fail("--stop-after needs a whole number from 0 to " + std::to_string(kMaxStopAfter) + ", not '" + *v +
                    "'");
      o.stopAfter = *n;
    } else if (arg == "--lock-wait") {
      const auto v = value("seconds");
      if (!v) return r;
      char* end = nullptr;
      const double seconds = std::strtod(v->c_str(), &end);
      // The range is written as a negated "inside" test so that "nan", which strtod accepts, is
      // refused: its comparisons are false. "inf" fails the upper limit.
      if (v->empty() || *end != '\0' || !(seconds >= 0 && seconds <= kMaxLockWaitSeconds))
        return fail("--lock-wait needs seconds from 0 to 3600, not '" + *v + "'");
      o.lockWaitSeconds = seconds;
    } else if (arg == "--hints") {
      const auto v = value("a number");
      if (!v) return r;
      const auto n = WholeNumber(*v, 0, kMaxHints);
      if (!n) return fail("--hints needs a whole number from 0 to " + std::to_string(kMaxHints) + ", not '" + *v + "'");
      o.hints = static_cast<int>(*n);
    } else if (arg.rfind("-", 0) == 0) {
      // Comes after every known option, so whatever still starts with a dash here is unknown.
      return fail("unknown option '" + arg + "'");
    } else if (o.pictureId.empty()) {
      o.pictureId = arg;
    } else {
      return fail("one picture id only ('" + o.pictureId + "' and '" + arg + "')");
    }
  }
  // Decided after the loop so that a picture id is refused whether it stands before or after
  // --list. The --through-screen rules below are not applied to a list.
  if (list) {
    if (!o.pictureId.empty()) return fail("--list takes no picture id");
    o.mode = Options::Mode::List;
    return r;
  }
  if (!o.throughScreen && (o.hideFinished || !o.screenshot.empty() || !o.finishActions.empty()))
    return fail("--hide-finished, --screenshot and --finish-actions need --through-screen");
  // The option is noticed by its value, not by its presence, so the initial paintScreen in Options
  // must equal kDefault; otherwise a run without --through-screen would be refused here.
  if (!o.throughScreen && o.paintScreen != PaintScreenOption::kDefault)
    return fail("--paint-screen needs --through-screen");
  if (o.pictureId.empty()) return fail("a picture id is missing (brimvale paint ID; brimvale paint --list names them)");
  return r;
}

}  // namespace paint_run
