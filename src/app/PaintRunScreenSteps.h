#pragma once

#include <functional>
#include <string>

#include "app/AppRoot.h"
#include "app/PaintRunOptions.h"

class LV_DrawMgr;
class Room;

// The frame steps the through-screen paint runs share, whichever paint screen they drive.
namespace paint_run {

// Bounds that only keep a broken run from hanging: the load and processing (minutes), a view's glide and the finish
// hand-over (seconds).
inline constexpr int kOpenFrameBound = 60'000;
inline constexpr int kAidFrameBound = 3'000;
inline constexpr int kFinishFrameBound = 3'000;

// The output folder made; 0, or the exit code with its line written.
int MakeOutputFolder(const Options& o);
// The app of a through-screen run: headless at the phone's design size, fixed frames, paint workers, no sound, the
// data folder locked as the window app locks it, the desktop SDK manager (its video maker); `runLine` is what the
// log names the run.
AppRootOptions ScreenRunApp(const Options& o, std::string runLine);
// After the root started: waits for the start-up's end, shows the phone's design size (the game system asked for the
// desktop window's, and the run's screenshot is the screen at 1080x1920) and checks the picture id; 0, or the exit
// code with its line written.
int AwaitScreenRunStart(const Options& o);

// One app frame, then a short sleep: the paint workers answer in real time.
void Step();
// Steps until `done` answers true, at most `bound` frames; answers `done` at the end.
bool PumpUntil(const std::function<bool()>& done, int bound);
// The run's one failure line on standard error; answers `code`.
int Fail(int code, const std::string& message);
// A tap on a room as a player makes it: a room under the screen's bars or buttons is first brought into view (the
// view glides onto it, as a hint's does), tapped, and the whole picture shown again. Counts the tap in `taps`.
void TapRoom(LV_DrawMgr& mgr, const Room& room, long& taps);

}  // namespace paint_run
