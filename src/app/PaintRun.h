#pragma once

// `brimvale paint ID [--data-dir DIR] [--out DIR] [--taps-per-frame N] [--stop-after K]`: paints one picture
// headless through the real road and writes the painted picture, its thumbnails and a JSON summary.
int RunPaintCommand(int argc, char** argv);
