#pragma once

// A progress report of a picture-data load.
struct LoadProgressInfo {
  bool isNet = false;      // the data comes from the network
  bool isOnStart = false;  // this report announces the start of a load
  float progress = 0;      // 0..1
};
