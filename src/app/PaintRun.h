#pragma once

// `brimvale paint ID [--data-dir DIR] [--out DIR] [--taps-per-frame N] [--stop-after K] [--hints N] [--bucket]`:
// paints one picture headless through the real road and writes the painted picture, its thumbnails and a JSON
// summary. --hints uses a hint on each of the first N colours (and taps the room shown); --bucket paints the colour
// with the most rooms with one bucket tap.
int RunPaintCommand(int argc, char** argv);
