#pragma once

// Connects picture processing to the data layer: the processing task takes a picture's line art from the
// picture-texture cache (the high-quality kind without paint, at top priority) instead of decoding it again. Called
// once at start-up by every road that paints (the app, the paint run, the test world); harmless to call again.
void RegisterPaintProcessingSources();
