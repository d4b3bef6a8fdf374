#pragma once

// Puts the ad front (LV_AdMgr), the interstitial pacing and the ad analytics behind the painting's ad gate
// (PaintAdGate). Once per world, at the services' start-up.
void InstallPaintAdGate();
