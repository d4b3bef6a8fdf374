#pragma once

// `brimvale paint ID [--data-dir DIR] [--out DIR] [--taps-per-frame N] [--stop-after K] [--hints N] [--bucket]
// [--replay] [--video] [--verbose] [--lock-wait SECONDS]`: paints one picture headless through the real road and
// writes the painted picture, its thumbnails and a JSON summary; --verbose prints every log line on the terminal.
// --hints uses a hint on each of the first N colours (and taps the room shown); --bucket paints the colour with the
// most rooms with one bucket tap; --replay then replays the saved steps with every frame captured and copies the
// frames into the output folder; --video (implies --replay) also makes them a 16 fps MP4 with ffmpeg, and says so
// when there is none (the frames stay). While the app holds the data folder the run waits for it, at most
// --lock-wait seconds (default 60), then exits 1.
int RunPaintCommand(int argc, char** argv);
