#pragma once

namespace engine {

// Plugs the engine modules into the frame loop, once per process (later calls do nothing):
//   input          the input snapshot, then the UI event pass (EventSystem)
//   tweens         TweenManager stepped with the scaled and unscaled delta
//   audio          AudioSystem stepped with the unscaled delta and the app-paused flag
//   render         the canvas pass (layout, draw lists); drawing into the screen target when turned on
//   after destroy  textures destroyed at the end of the frame are freed
//   render         programs, the render slot (off until RenderStage::SetEnabled), idle temporaries, resets
//   io             resource types, template scenes, io resets
//   physics        the physics step (bodies, triggers) in the physics slot; layers and pairs reset
//   pause(true), quit  the preference store saves; its writes are refused off the main thread
//   world reset    tweens killed
//   net            web requests brought up to date in the publish phase (the first Send registers it too);
//                  reachability back to the desktop default at each world reset
// The executable and the test world call it at start-up; the core itself depends on none of these modules.
void RegisterEngineModules();

}  // namespace engine
