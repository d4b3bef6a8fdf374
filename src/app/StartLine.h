#pragma once

#include <string_view>

// Sets how much the terminal shows and writes the start-up lines: one on the terminal ("brimvale <version>: data
// <folder>, log <file>") and, in the log file only, what the run is (`run`, e.g. "headless: 300 frames") and the
// package folder. Called once the engine is initialised (the log file is open then).
void AnnounceStart(bool verbose, std::string_view run);
