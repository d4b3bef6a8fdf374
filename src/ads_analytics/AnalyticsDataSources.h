#pragma once

// Connects the analytics environment to the app's data: the data manager's load, the player save (picture records,
// promotion and social-activity records, the share count), the catalogue, the global configuration, the
// funnel's sent-steps store, the language and the trusted clock. Part of the app's start-up (the composition root
// calls it before the singletons are made); every entry answers neutrally while the data is not there. Main thread.
void ConnectAnalyticsDataSources();
