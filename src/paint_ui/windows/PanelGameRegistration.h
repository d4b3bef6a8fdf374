#pragma once

// The game HUD's window class and the components its template places (the two offers, the percentage, the notice).
void RegisterPanelGame();
