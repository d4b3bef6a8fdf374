#pragma once

namespace engine {

// Knobs of the render module that callers and tests may change. Main thread only.
struct RenderSettings {
  int pngLevel = 3;      // zlib level of EncodeToPNG
  int jpegQuality = 75;  // default quality of EncodeToJPG

  static RenderSettings& Get();
  // Back to the defaults (world reset).
  static void Reset();
};

}  // namespace engine
