#pragma once

// Registers the daily tab's components (the tab, its row views, the reward box) with the component registry and
// the reward box with the window manager's classes. Safe to call more than once.
void RegisterDailyTabTypes();
