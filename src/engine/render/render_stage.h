#pragma once

#include <functional>
#include <string>

namespace engine {

class Camera;

// The frame's render slot: cameras by depth (ties: creation), each onPreRender -> clear -> renderers ->
// onPostRender; then the overlay passes (overlay canvases); then the recorded work is run, so the screen target
// holds the frame for presentation and screenshots.
class RenderStage {
 public:
  static void Run();
  // The slot runs only while enabled: off by default (tests render when they ask for it); the host turns it on.
  static void SetEnabled(bool enabled);
  static bool enabled();
  // Drawn after every camera, in registration order (overlay canvases register here).
  static int AddOverlayPass(std::function<void()> pass);
  static void RemoveOverlayPass(int id);
};

// Frames written as PNG files. Failures log and return false.
class Screenshot {
 public:
  // The screen target as it is now (after the frame's render slot).
  static bool Capture(const std::string& path);
  // One camera rendered through a temporary w x h target.
  static bool CaptureCamera(Camera& camera, int width, int height, const std::string& path);
};

// Plugs rendering into the frame loop, once per process: the built-in programs, the render slot, idle temporaries
// at the end of the frame, and the world-reset clean-up (temporaries, globals, GL state, settings).
void RegisterRenderModule();

}  // namespace engine
