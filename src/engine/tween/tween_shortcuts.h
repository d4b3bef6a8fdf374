#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/render/color.h"
#include "engine/tween/tween.h"

namespace engine {

class Transform;
class RectTransform;
class Graphic;
class CanvasGroup;
class Image;
class ScrollRect;
class Component;

// Tweens of engine objects. Each is bound to its target: when the target is destroyed the tween dies (on-kill, never
// on-complete) before it would write again, and TweenManager::kill_target(target's instance id) kills it. Null
// targets give an inert tween. Defaults are the tween's (out-quad, scaled time).
namespace tweens {

TweenTarget TargetOf(const Component* c);
// Kill the tweens bound to a component (with or without completing them); whether any is playing.
int kill(const Component* c, bool complete = false);
bool is_tweening(const Component* c);

Tween move(Transform* t, Vector3 to, float duration);
Tween move_x(Transform* t, float to, float duration);
Tween move_y(Transform* t, float to, float duration);
Tween local_move(Transform* t, Vector3 to, float duration);
Tween local_move_x(Transform* t, float to, float duration);
Tween local_move_y(Transform* t, float to, float duration);
Tween local_move_z(Transform* t, float to, float duration);
Tween anchor_pos(RectTransform* rt, Vector2 to, float duration);
Tween anchor_pos_x(RectTransform* rt, float to, float duration);
Tween anchor_pos_y(RectTransform* rt, float to, float duration);
Tween size_delta(RectTransform* rt, Vector2 to, float duration);
Tween scale(Transform* t, Vector3 to, float duration);
Tween scale(Transform* t, float uniform, float duration);
Tween scale_x(Transform* t, float to, float duration);
Tween scale_y(Transform* t, float to, float duration);
Tween rotate(Transform* t, Vector3 euler_degrees, float duration);  // world rotation, shortest arc
Tween local_rotate(Transform* t, Vector3 euler_degrees, float duration);
Tween color(Graphic* g, Color to, float duration);
Tween fade(Graphic* g, float alpha, float duration);
Tween fade(CanvasGroup* g, float alpha, float duration);
Tween fill_amount(Image* img, float to, float duration);
Tween normalized_pos(ScrollRect* s, Vector2 to, float duration);
Tween vertical_normalized_pos(ScrollRect* s, float to, float duration);
Tween horizontal_normalized_pos(ScrollRect* s, float to, float duration);
// Through way points from the current local position (linear or Catmull-Rom, constant speed).
Tween local_path(Transform* t, const std::vector<Vector3>& points, float duration,
                 PathType type = PathType::CatmullRom);

}  // namespace tweens
}  // namespace engine
