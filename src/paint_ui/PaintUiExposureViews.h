#pragma once

// Registers with the exposure analytics how the finish panel's recommended cells are found and read. Called by the
// composition root.
void ConnectPaintUiExposureViews();
