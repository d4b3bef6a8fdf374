#pragma once

// The legacy paint screen's component types (its offer tabs, the tool bar and its item) with their template fields,
// and its window class "Panel_PaintView" (part of RegisterPaintUiWindows).
void RegisterLegacyPaintViewTypes();
