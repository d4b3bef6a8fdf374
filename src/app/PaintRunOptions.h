#pragma once

#include <string>
#include <vector>

#include "app/PaintRunFinishActions.h"
#include "storage/HostNetworkSettings.h"

namespace paint_run {

// What `brimvale paint` was asked to do. Every number is checked on parsing; nothing here touches a folder.
struct Options {
  enum class Mode { Paint, List, Help };
  Mode mode = Mode::Paint;
  std::string pictureId;
  std::string dataDir;     // empty: the app's default data folder
  std::string packageDir;  // empty: the app's default package
  std::string outDir = "paint-out";
  std::string viewPng;
  long stopAfter = -1;  // -1: paint every room
  int hints = 0;
  bool bucket = false;
  bool replay = false;
  bool video = false;
  bool throughScreen = false;               // through the paint screen, as a player paints
  bool hideFinished = false;                // with the through-screen run: the hide-finished-colours switch on
  std::string screenshot;                   // with the through-screen run: the window half-way through
  std::string paintScreen = "third";        // with the through-screen run: the paint screen (--paint-screen)
  std::vector<FinishAction> finishActions;  // with the through-screen run: the finish panel's buttons pressed
  bool verbose = false;                     // every log line on the terminal, not only warnings and errors
  double lockWaitSeconds = 60;              // how long to wait while the app holds the data folder
  HostNetworkSettings network;
};

struct ParseResult {
  Options options;
  std::string error;  // empty when the command line was good
  bool ok() const { return error.empty(); }
};

// The largest --stop-after and --hints accepted; a picture has far fewer rooms and colours.
inline constexpr long kMaxStopAfter = 10'000'000;
inline constexpr int kMaxHints = 10'000;
inline constexpr double kMaxLockWaitSeconds = 3600;

// Reads argv[2...] of `brimvale paint ...`. A bad command line gives one line of error (no usage text).
[[nodiscard]] ParseResult ParseOptions(int argc, char** argv);

// The usage text of `brimvale paint --help`.
const char* UsageText();

}  // namespace paint_run
