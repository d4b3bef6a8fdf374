#pragma once

// The paint screens' popups (the like prompt, the bucket tip, the video and coin offers, the highlight choice, the
// minimap and the paint settings) and the HUD widgets, with their template fields (part of RegisterPaintUiWindows).
void RegisterPaintPopupWindows();
