#pragma once

// Answers the host questions of the layers below (HostServices) from the SDK manager. Once per world, at the
// services' start-up.
void InstallHostServices();
