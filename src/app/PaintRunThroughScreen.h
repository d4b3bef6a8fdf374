#pragma once

#include "app/PaintRunOptions.h"

class AppRoot;

namespace paint_run {

// `brimvale paint ID --through-screen`: the whole app headless, the picture opened as a gallery tap opens it (the
// loading window, then the paint screen), each colour picked by tapping its swatch through the event system, the
// hint and bucket buttons tapped as a player taps them, and the rooms tapped on the paint view's own road. The
// summary adds what the screen showed. Starts the root itself; answers the exit code.
int PaintThroughScreen(const Options& o, AppRoot& root);

}  // namespace paint_run
