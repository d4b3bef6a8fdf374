#pragma once

#include <functional>
#include <string>

namespace engine {

// How the executable runs the engine loop.
struct HostRunOptions {
  bool headless = false;          // everything but the window (and the audio device)
  long frames = -1;               // frames to run; -1: until the window closes (or before_frame ends the run)
  std::string screenshot;         // write the last frame as PNG here
  std::string input_script;       // JSON-lines input keyed by frame (see ScriptedInput)
  bool mute = false;              // the silent audio device
  int width = 540, height = 960;  // the wanted window (scaled down to fit the display) or headless screen size
  // Called before each frame, ahead of the frame's scripted input: a driver queues its input here. Answering false
  // ends the run before that frame. A headless run without frames needs it (else nothing would end the loop).
  std::function<bool()> before_frame;
};

// The desktop host: an SDL2 window "Brimvale" (resizable; opened at the wanted size, scaled down to fit the display's
// usable area and centred in it, never off screen; the screen target follows its size, so the canvas scales by
// width / 1080), presentation of each rendered frame, and window events mapped to input (DesktopInput), focus and
// pause (minimised = the app leaves, restored = it comes back). Headless runs keep the same loop without SDL.
// The engine must be initialised; pacing is the engine's (EngineOptions::pace).
class DesktopHost {
 public:
  // Returns the process exit code: 0, or 1 when the window cannot be opened or a file cannot be written.
  static int Run(const HostRunOptions& options);
  // Ends the running loop before its next frame (the app's normal quit, as closing the window does).
  static void RequestQuit();
};

}  // namespace engine
