#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/tween/ease.h"
#include "engine/tween/tween_path.h"
#include "engine/tween/tween_plugin.h"

namespace engine {

enum class LoopType { Restart, Yoyo, Incremental };

using TweenCallback = std::function<void()>;

// What a tween is bound to: `id` for kill-by-target and is-tweening, `alive` answers false once the target is
// destroyed, and the tween then dies (on-kill, never on-complete) before it would write again.
struct TweenTarget {
  std::uint64_t id = 0;
  std::function<bool()> alive;
};

// A weak handle to a pooled tweener or sequence: slot index + generation. Once the tween is killed every handle to it
// is inert: setters do nothing, queries answer "not active".
class Tween {
 public:
  Tween() = default;

  bool is_active() const;
  bool is_playing() const;
  bool is_complete() const;
  bool is_backwards() const;
  bool is_sequence() const;
  // Position in the current loop, completed loops, and durations (one loop, or all loops; -1 when endless).
  float elapsed() const;
  int completed_loops() const;
  float duration() const;
  float full_duration() const;

  // Settings; they take effect when the tween starts (set them right after creating it).
  Tween& set_ease(Ease ease, float overshoot = kDefaultOvershoot, float period = 0.f);
  Tween& set_ease(EaseCurve curve);
  Tween& set_delay(float seconds);
  Tween& set_loops(int loops, LoopType type = LoopType::Restart);  // -1 = endless
  Tween& set_unscaled(bool unscaled = true);
  Tween& set_relative(bool relative = true);
  Tween& from(bool relative = false);  // runs from the given value to the current one
  Tween& set_auto_kill(bool auto_kill);
  Tween& set_snap(bool snap = true);
  Tween& set_id(std::string id);
  Tween& set_target(TweenTarget target);

  Tween& on_start(TweenCallback cb);
  Tween& on_update(TweenCallback cb);
  Tween& on_step_complete(TweenCallback cb);
  Tween& on_complete(TweenCallback cb);
  Tween& on_kill(TweenCallback cb);
  Tween& on_rewind(TweenCallback cb);

  // Control.
  void play();
  void pause();
  void play_forward();
  void play_backwards();
  void rewind();
  void restart();
  void complete();
  void go_to(float seconds, bool and_play = false);  // seconds over all loops, delay excluded
  void kill(bool complete = false);

  // Sequences (refused with a warning once the sequence has started, or on a tween already nested).
  Tween& append(Tween t);
  Tween& join(Tween t);
  Tween& insert(float at, Tween t);
  Tween& prepend(Tween t);
  Tween& append_interval(float seconds);
  Tween& prepend_interval(float seconds);
  Tween& append_callback(TweenCallback cb);
  Tween& insert_callback(float at, TweenCallback cb);

  std::uint32_t index() const { return index_; }
  std::uint32_t generation() const { return generation_; }
  bool operator==(const Tween& o) const = default;

 private:
  friend class TweenManager;
  friend class TweenRunner;
  Tween(std::uint32_t index, std::uint32_t generation) : index_(index), generation_(generation) {}
  std::uint32_t index_ = 0;
  std::uint32_t generation_ = 0;  // 0 never names a live tween
};

// The tween engine: a pool of tweeners and sequences stepped once a frame by the frame loop. Main thread only.
class TweenManager {
 public:
  static TweenManager& instance();

  template <class T>
  static Tween to(std::function<T()> getter, std::function<void(const T&)> setter, T end, float duration) {
    return instance().create_tweener(
        std::make_unique<ValueTweenPlugin<T>>(std::move(getter), std::move(setter), std::move(end)), duration);
  }
  // A getter/setter tween with a given start value (not captured).
  template <class T>
  static Tween from_to(std::function<T()> getter, std::function<void(const T&)> setter, T start, T end,
                       float duration) {
    auto plugin = std::make_unique<ValueTweenPlugin<T>>(std::move(getter), std::move(setter), std::move(end));
    plugin->set_start(std::move(start));
    return instance().create_tweener(std::move(plugin), duration);
  }
  // Moves a point along `path` (which starts at the getter's value when the tween starts).
  static Tween path(std::function<PathPoint()> getter, std::function<void(const PathPoint&)> setter, TweenPath path,
                    float duration);
  static Tween sequence();
  // A call after `delay` seconds: a tween of its own, so it can be killed, paused or bound.
  static Tween delayed_call(float delay, TweenCallback cb, bool unscaled = false);

  // Kill every tween bound to a target or carrying an id; returns how many.
  static int kill_target(std::uint64_t target_id, bool complete = false);
  static int kill_id(const std::string& id, bool complete = false);
  static bool is_tweening(std::uint64_t target_id);
  static int active_count();

  // One tween pass. Tweens created before the pass join it with this frame's full delta; those created inside it
  // start next frame. Killed tweens leave their slots at the end of the pass.
  void step(float scaled_delta, float unscaled_delta);
  // World reset: kills everything without callbacks and empties the pool.
  void reset();

  struct Node;
  Tween create_tweener(std::unique_ptr<TweenPlugin> plugin, float duration);
  Node* node(const Tween& t) const;

 private:
  friend class TweenRunner;
  Tween allocate(bool sequence);
  void release(std::uint32_t index);
  void collect();

  std::vector<std::unique_ptr<Node>> nodes_;
  std::vector<std::uint32_t> free_;
  std::vector<std::uint32_t> active_;   // top-level tweens in creation order
  std::vector<std::uint32_t> pending_;  // created since the last pass began
  std::vector<std::uint32_t> dead_;     // killed, released at the end of the pass
  bool in_pass_ = false;
};

}  // namespace engine
