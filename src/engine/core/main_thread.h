#pragma once

namespace engine {

// Any thread. False before Engine::Init records the main thread (and on every other thread).
bool IsMainThread();
// Any thread: a main thread is recorded.
bool HasMainThread();
// Engine::Init calls it on the thread that runs the frames; a reset forgets it.
void SetMainThreadToCurrent();
void ForgetMainThread();

// For calls that only the main thread may make (scene, asset, preference calls): logs
// "<what> refused off the main thread" and answers false on any other thread.
bool RequireMainThread(const char* what);

}  // namespace engine
