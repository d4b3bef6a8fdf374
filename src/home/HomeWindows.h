#pragma once

// Registers this family's window classes with the window manager by class name (called once by the composition
// root). The family's windows come with the screens that use them.
void RegisterHomeWindows();

// Connects what the services ask of the home screens (whether the gallery is shown), after the engine's start.
void ConnectHomeSeams();
