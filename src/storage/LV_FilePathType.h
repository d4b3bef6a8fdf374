#pragma once

// How a caller's path becomes the address the local file loader reads.
enum class LV_FilePathType {
  www_StreamingAssets_sub = 0,  // a path inside the read-only app package
  www_Persistent_sub = 1,       // a path relative to the private data folder
  www_Persistent_full = 2,      // a full path in the private data folder
  Persistent_full = 3,          // the path unchanged (also every other value)
};
