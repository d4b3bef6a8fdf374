#pragma once

// The main window's Explore and Activity tab panels and the activity card, by type name (the main window's
// template places them).
void RegisterTabPanelTypes();
