#pragma once

// The component types of the paint HUD's widgets (the game HUD's swatch and the reset-view button) with their
// template fields (part of RegisterPaintUiWindows).
void RegisterPaintHudWidgets();
