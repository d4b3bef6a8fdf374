#pragma once

// Registers this family's window classes with the window manager by class name (called once by the composition
// root). The family's windows come with the screens that use them.
void RegisterHomeWindows();

// Connects what the services and the other screens ask of the home screens (whether the gallery is shown, the
// gallery's list), after the engine's start.
void ConnectHomeSeams();
