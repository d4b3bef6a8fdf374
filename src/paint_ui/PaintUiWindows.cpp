#include "paint_ui/PaintUiWindows.h"

void RegisterPaintUiWindows() {}
