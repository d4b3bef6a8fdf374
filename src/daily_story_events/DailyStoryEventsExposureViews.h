#pragma once

// Registers with the exposure analytics how the daily and story cells are found and read and which window is the
// story detail window. Called by the composition root.
void ConnectDailyStoryEventsExposureViews();
