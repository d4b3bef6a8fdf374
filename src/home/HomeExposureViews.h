#pragma once

// Registers with the exposure analytics how the home screens' cells are found and read (gallery, my paintings) and
// which window is the main window (a subclass too). Called by the composition root.
void ConnectHomeExposureViews();
