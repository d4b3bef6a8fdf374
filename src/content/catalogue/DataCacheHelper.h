#pragma once

// The two cache clean-ups of the data layer: every live picture view of the chosen kinds lets its texture go,
// then every texture nobody holds any more is freed at once (protection and release delays ignored). Main thread.
struct DataCacheHelper {
  // Before a painting starts: every view except the middle line-art ones (the picture being opened shows one)
  // is emptied, so the paint textures find the memory free.
  static void ClearPicCache_OnStartPaint();
  // When a story book opens: as above, and the book's own pictures (story net images and covers) stay shown.
  static void ClearPicCache_OnStorybook();
};
