#pragma once

// Connects the layers below the services to them, for the current world: the analytics reports they raise
// (StatisticsRequestListener), the painting's ad gate, the extra configuration they read, the host services, and
// the analytics' readers of the data layer. A world reset puts the layers below back on their neutral answers,
// so this runs once per world: from the ad start-up (AdsStartup::Run), the paint run, and the test world. A second
// call in the same world changes nothing.
void ConnectServicesToLowerLayers();
