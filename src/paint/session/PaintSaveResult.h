#pragma once

// What one save of the open painting wrote: the progress record first, then the three painted thumbnails. A
// thumbnail that could not be written makes the save a failed one, though everything after it still ran.
struct PaintSaveResult {
  bool due = false;              // there was unsaved painting (nothing is written otherwise)
  bool progressWritten = false;  // the steps record is stored
  int thumbnailsWritten = 0;
  int thumbnailsFailed = 0;

  // True when nothing was due or everything due was written.
  bool ok() const { return !due || (progressWritten && thumbnailsFailed == 0); }
};
