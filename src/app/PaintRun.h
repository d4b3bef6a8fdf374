#pragma once

// `brimvale paint ID [options]` paints one picture headless through the real road (start-up load, picture load,
// session, a tap at every room's centre through the engine's input, finish, save) and writes the painted picture,
// its thumbnails and a JSON summary; `brimvale paint --list` names the built-in pictures; `brimvale paint --help`
// prints the options (paint_run::UsageText) without touching any folder; --verbose prints every log line on the
// terminal; while the app holds the data folder the run waits for it, at most --lock-wait seconds
// (default 60). Exit codes: 0 done, 1 the run failed (a
// load, the processing, the save, an output), 2 a bad command line or an unknown picture id.
int RunPaintCommand(int argc, char** argv);
