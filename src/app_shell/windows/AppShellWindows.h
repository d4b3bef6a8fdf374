#pragma once

// Registers this family's window classes with the window manager by class name (called once by the composition
// root): the start-up and loading windows and their popups.
void RegisterAppShellWindows();
