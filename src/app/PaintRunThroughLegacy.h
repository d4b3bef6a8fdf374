#pragma once

#include "app/PaintRunOptions.h"

class AppRoot;

namespace paint_run {

// `brimvale paint ID --through-screen --paint-screen legacy`: the through-screen run on the legacy paint screen.
// The flow opens it in place of the live screen; each colour is picked by tapping its swatch through the event
// system and its rooms are tapped on the paint view's road, to the finish panel. Starts the root itself; answers
// the exit code.
int PaintThroughLegacyScreen(const Options& o, AppRoot& root);

}  // namespace paint_run
