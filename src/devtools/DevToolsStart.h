#pragma once

namespace engine {
class SceneObject;
}

// The developer tools of a `--dev-tools` run, in the order the composition root calls them:
//   BeginDevToolsLog()    before the start-up: every log line reaches the log event (the terminal stays as it is)
//                         and the in-app log buffer starts
//   PlaceDevToolsObject() after it: one object "DevTools" (kept across scenes) with the overlay, the frame-rate
//                         label and the developer key, set to the test panel (keys A and D)
void BeginDevToolsLog();
engine::SceneObject* PlaceDevToolsObject();
