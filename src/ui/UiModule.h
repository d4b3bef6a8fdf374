#pragma once

// The window layer's start-up registration (explicit, called once by the executable and by the test world; later
// calls do nothing): the components that templates name (the localised labels, the screen-adapting scaler, the
// bottom-menu item tween, the UI camera, the pointer listeners) and the window layer's own windows.
void RegisterUiModule();
