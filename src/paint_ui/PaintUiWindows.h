#pragma once

// Registers this family's window classes with the window manager by class name (called once by the composition
// root). The family's windows come with the screens that use them.
void RegisterPaintUiWindows();
