#pragma once

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

// The holder of a developer view: a full-screen object named "DevViewHolder" on the given canvas, with a canvas of
// its own sorted over the windows (the view is looked at, not placed among them) that takes taps.
engine::SceneObject* MakeDevViewHolder(engine::Transform* canvas);
