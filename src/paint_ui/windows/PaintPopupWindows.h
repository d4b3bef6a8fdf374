#pragma once

// The paint screen's popups: the like prompt, the bucket tip and the video and coin offers, with their template
// fields (part of RegisterPaintUiWindows).
void RegisterPaintPopupWindows();
