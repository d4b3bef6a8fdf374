/*
 * Runs tweens and sequences from one pool of reusable slots addressed by index and generation.
 * step moves newly created slots into the active list, then TweenRunner advances the top-level
 * tweens; a sequence turns its own position into an inner playhead and sends its children through
 * the same go_to. Killing marks a slot and raises its generation, so handles go inert at once,
 * while collect later frees the slot. Callbacks run in the middle of this and may kill or create
 * tweens, which is why the killed flag is read again after them.
 */
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/log.h"
#include "engine/tween/tween.h"

namespace engine {

namespace {
constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();
// Summed frame deltas drift; a playhead this close to the end is at the end.
constexpr float kEndSlack = 1e-5f;
}  // namespace

// Held through a unique_ptr, so a reference stays valid when a callback creates a tween and nodes_
// grows. step drives the nodes whose parent is kNone; the others move only through their sequence.
struct TweenManager::Node {
  struct Item {
    Item(float at, Tween t, TweenCallback cb) : start(at), child(t), callback(std::move(cb)) {}
    float start = 0.f;
    Tween child;  // inert for a callback item
    TweenCallback callback;
    bool is_callback() const { return child.generation() == 0; }
  };

  std::uint32_t generation = 1;
  std::uint32_t self = kNone;  // slot index
  bool used = false;
  bool killed = false;
  bool is_sequence = false;
  std::uint32_t parent = kNone;  // the sequence holding this tween

  // Settings.
  float duration = 0.f;  // one loop; for a sequence, its inner timeline
  float delay = 0.f;
  int loops = 1;
  LoopType loop_type = LoopType::Restart;
  Ease ease = kDefaultTweenEase;
  float overshoot = kDefaultOvershoot;
  float period = 0.f;
  EaseCurve curve;
  bool unscaled = false, relative = false, from = false, auto_kill = true, snap = false;
  std::string id;
  TweenTarget target;
  TweenCallback call;  // a delayed call's body
  TweenCallback on_start, on_update, on_step_complete, on_complete, on_kill, on_rewind;
  std::unique_ptr<TweenPlugin> plugin;

  // State.
  bool playing = true, backwards = false, started = false, start_fired = false, complete = false;
  float delay_elapsed = 0.f;
  float position = 0.f;  // over all loops, delay excluded

  // Sequence.
  std::vector<Item> items;
  float last_start = 0.f;
  float inner = -1.f;  // inner playhead; -1 before the first write so callbacks at 0 fire

  // Infinity for an endless tween lets the end tests in go_to and loop_fraction fail without a
  // special case.
  float full_duration() const {
    if (loops < 0) return std::numeric_limits<float>::infinity();
    return duration * static_cast<float>(loops);
  }
  float span() const { return delay + full_duration(); }
  float eased(float t) const {
    if (curve) return curve(t);
    return EvaluateEase(ease, t, overshoot, period);
  }
};

namespace {

void Fire(const TweenCallback& cb) {
  if (cb) cb();
}

}  // namespace

// ---- The stepping and writing logic, kept out of the header --------------------------------------------------------

class TweenRunner {
 public:
  using Node = TweenManager::Node;
  explicit TweenRunner(TweenManager& m) : m_(m) {}

  // Asked before the delay is counted and again just before a write, since on_start may have
  // destroyed the target. True means n has been killed and the caller must stop.
  bool target_gone(Node& n) {
    if (n.target.alive && !n.target.alive()) {
      kill(n, false);
      return true;
    }
    return false;
  }

  // Runs once, at the first move and not at creation, so a tween later in a sequence captures the
  // value the earlier items left. The relative and from flags are read only here, and restart
  // reuses what was captured.
  void startup(Node& n) {
    n.started = true;
    if (n.plugin) n.plugin->capture(n.relative, n.from);
  }

  int completed_at(const Node& n, float p) const {
    if (n.loops < 0 && n.duration <= 0.f) return 0;
    if (p >= n.full_duration()) return n.loops;
    if (n.duration <= 0.f) return 0;
    return static_cast<int>(std::floor(p / n.duration));
  }

  // Loop index and the un-eased fraction of that loop at full position p.
  void loop_fraction(const Node& n, float p, bool forward, int& loop, float& t) const {
    const float total = n.full_duration();
    if (n.duration <= 0.f) {
      loop = std::max(0, n.loops - 1);
      t = (forward && p >= total) ? 1.f : 0.f;
    } else if (p >= total) {
      // At the very end floor would name a loop that does not exist: with duration 2 and 3 loops,
      // p = 6 would be loop 3 at fraction 0, a jump back to the start. It is loop 2 at 1 instead.
      loop = n.loops - 1;
      t = 1.f;
    } else {
      loop = static_cast<int>(std::floor(p / n.duration));
      t = (p - static_cast<float>(loop) * n.duration) / n.duration;
    }
    // Odd yoyo loops run from end to start: duration 2 and p = 2.5 give loop 1 and t = 0.25,
    // turned into 0.75.
    if (n.loop_type == LoopType::Yoyo && (loop % 2) == 1) t = 1.f - t;
  }

  // Moves a tween's playhead to `to` (clamped to 0..full duration), writes, and raises what it crossed.
  void go_to(Node& n, float to, bool callbacks) {
    if (n.killed) return;
    const float total = n.full_duration();
    to = std::clamp(to, 0.f, total);
    if (to >= total - kEndSlack) to = total;
    const float from = n.position;
    const bool forward = to >= from;
    if (!n.started) startup(n);
    if (callbacks && !n.start_fired) {
      n.start_fired = true;
      Fire(n.on_start);
      if (n.killed) return;
    }
    if (target_gone(n)) return;
    n.position = to;
    write(n, from, to, forward, callbacks);
    if (n.killed) return;
    if (callbacks) Fire(n.on_update);
    if (n.killed) return;
    // Compares counts, so a move across several loop ends raises this once, and going back across
    // one raises it too.
    if (callbacks && completed_at(n, to) != completed_at(n, from)) {
      Fire(n.on_step_complete);
      if (n.killed) return;
    }
    // forward includes standing still, which is how a zero-length tween finishes: it moves from 0
    // to 0 with a total of 0. The flag keeps a finished tween from raising on_complete again.
    if (forward && to >= total && !n.complete) {
      n.complete = true;
      if (n.parent == kNone) n.playing = false;
      if (callbacks) {
        Fire(n.call);
        if (n.killed) return;
        Fire(n.on_complete);
        if (n.killed) return;
      }
      // A child stays alive after finishing, because its sequence may loop or rewind over it.
      if (n.auto_kill && n.parent == kNone) kill(n, false);
      return;
    }
    if (to < total) n.complete = false;
    if (!forward && to <= 0.f && from > 0.f) {
      if (n.parent == kNone && n.backwards) n.playing = false;
      if (callbacks) Fire(n.on_rewind);
    }
  }

  void write(Node& n, float from, float to, bool forward, bool callbacks) {
    int loop;
    float t;
    loop_fraction(n, to, forward, loop, t);
    if (!n.is_sequence) {
      if (n.plugin) n.plugin->apply(n.eased(t), loop, n.loop_type == LoopType::Incremental, n.snap);
      return;
    }
    // The sequence's ease warps the whole inner timeline: duration 4 at t = 0.5 puts the playhead
    // at 2 under Linear and at 3 under OutQuad.
    const float inner_to = n.eased(t) * n.duration;
    int from_loop;
    float from_t;
    loop_fraction(n, from, forward, from_loop, from_t);
    // Going straight to the new place would skip what lay between the old playhead and the loop's
    // end. With Restart, Linear, duration 2 and a move from 1.8 to 2.3, the playhead runs to 2,
    // returns to 0, then goes to 0.3.
    if (loop != from_loop && n.duration > 0.f) {
      // Finish the loop that was left, then start the next one from its own end.
      if (forward) {
        const bool left_reversed = n.loop_type == LoopType::Yoyo && (from_loop % 2) == 1;
        move_inner(n, left_reversed ? 0.f : n.duration, callbacks);
        if (n.killed) return;
        // A yoyo loop begins where the last one ended, so nothing is reset. The other types bring
        // the children back to 0 without callbacks, and -1 lets callbacks placed at 0 fire in the
        // new loop too.
        if (n.loop_type != LoopType::Yoyo) {
          move_inner(n, 0.f, false);
          n.inner = -1.f;
        }
      } else {
        move_inner(n, 0.f, callbacks);
        if (n.killed) return;
      }
    }
    move_inner(n, inner_to, callbacks);
  }

  void move_inner(Node& seq, float to, bool callbacks) {
    const float prev = seq.inner;
    // Going back visits the items in reverse, so when several write the same value, the first in
    // the list writes last and its start value stays. The order is that of the list, not of start
    // times.
    const bool forward = to >= prev;
    const size_t count = seq.items.size();
    for (size_t k = 0; k < count; ++k) {
      const size_t i = forward ? k : count - 1 - k;
      if (seq.killed) return;
      const Node::Item& item = seq.items[i];
      if (item.is_callback()) {
        // The range leaves out prev and includes to, so a callback the playhead stops on fires
        // once: with one at 1, moving 0.8 to 1 fires it and 1 to 1.2 does not.
        const bool crossed =
            forward ? (prev < item.start && item.start <= to) : (to <= item.start && item.start < prev);
        if (crossed && callbacks) Fire(item.callback);
        continue;
      }
      Node* c = m_.node(item.child);
      if (!c) continue;
      // Position on the child's own timeline: start 1 and delay 0.5 with the playhead at 2 give
      // 0.5. A child not reached yet is left alone so it does not capture too early; one already
      // started is clamped to 0, which brings back its start value.
      const float local = to - item.start - c->delay;
      if (local < 0.f && !c->started) continue;
      const float p = std::clamp(local, 0.f, c->full_duration());
      // Skips a child already resting at p; one that ended at 1 would otherwise raise on_update
      // again when the playhead goes from 1.2 to 1.4.
      if (c->started && p == c->position && c->complete == (p >= c->full_duration())) continue;
      go_to(*c, p, callbacks);
    }
    if (!seq.killed) seq.inner = to;
  }

  void step(Node& n, float dt) {
    if (n.killed || !n.playing || n.parent != kNone) return;
    if (target_gone(n)) return;
    // Only forward play waits for the delay, and time left over goes into the tween: delay 0.5,
    // 0.4 elapsed and dt 0.2 give a first move of 0.1.
    if (!n.backwards) {
      if (n.delay_elapsed < n.delay) {
        n.delay_elapsed += dt;
        if (n.delay_elapsed < n.delay) return;
        dt = n.delay_elapsed - n.delay;
        n.delay_elapsed = n.delay;
      }
      go_to(n, n.position + dt, true);
    } else {
      go_to(n, n.position - dt, true);
    }
  }

  void kill(Node& n, bool complete) {
    if (n.killed) return;
    // Finishing takes the normal path, so on_complete comes before on_kill. An endless tween has
    // no end to go to and is killed where it stands.
    if (complete && !n.complete && n.loops >= 0) {
      const bool keep = n.auto_kill;
      n.auto_kill = false;  // the kill below does it, so on-kill fires once
      go_to(n, n.full_duration(), true);
      n.auto_kill = keep;
      if (n.killed) return;
    }
    // The flags and the new generation come before on_kill, so handles are inert inside that
    // callback and a second kill returns at once. Generation 0 is skipped on wraparound because it
    // means no tween.
    n.killed = true;
    n.playing = false;
    if (++n.generation == 0) n.generation = 1;
    Fire(n.on_kill);
    for (const Node::Item& item : n.items) {
      if (Node* c = m_.node(item.child)) {
        c->killed = true;
        if (++c->generation == 0) c->generation = 1;
        m_.dead_.push_back(c->self);
      }
    }
    // Queued and not freed, as callers further up still read n.killed.
    m_.dead_.push_back(n.self);
  }

 private:
  TweenManager& m_;
};

// ---- TweenManager ---------------------------------------------------------------------------------------------------

TweenManager& TweenManager::instance() {
  static TweenManager manager;
  return manager;
}

// A handle whose slot has been reused carries an old generation and yields null, so it cannot
// reach the new occupant.
TweenManager::Node* TweenManager::node(const Tween& t) const {
  if (t.generation_ == 0 || t.index_ >= nodes_.size()) return nullptr;
  Node* n = nodes_[t.index_].get();
  if (!n->used || n->killed || n->generation != t.generation_) return nullptr;
  return n;
}

// A reused slot was reset by release but kept its raised generation, so old handles do not match
// it. Waiting in pending_ is what holds back a tween created during a pass until the next one.
Tween TweenManager::allocate(bool sequence) {
  std::uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(nodes_.size());
    nodes_.push_back(std::make_unique<Node>());
  }
  Node& n = *nodes_[index];
  n.used = true;
  n.self = index;
  n.is_sequence = sequence;
  if (sequence) n.ease = kDefaultSequenceEase;
  pending_.push_back(index);
  return Tween(index, n.generation);
}

// Resetting the Node drops its plugin, callbacks and items, but the generation is carried over.
// The used test stops a slot from entering free_ twice, which would give one Node to two tweens.
void TweenManager::release(std::uint32_t index) {
  Node& n = *nodes_[index];
  if (!n.used) return;
  std::uint32_t generation = n.generation;
  if (!n.killed && ++generation == 0) generation = 1;
  n = Node();
  n.generation = generation;
  free_.push_back(index);
}

void TweenManager::collect() {
  if (dead_.empty()) return;
  // The lists are filtered while the killed flags still stand, since release clears them. reset
  // can queue a slot that kill queued before, hence the duplicates removed below.
  auto is_dead = [this](std::uint32_t i) { return nodes_[i]->killed; };
  active_.erase(std::remove_if(active_.begin(), active_.end(), is_dead), active_.end());
  pending_.erase(std::remove_if(pending_.begin(), pending_.end(), is_dead), pending_.end());
  std::sort(dead_.begin(), dead_.end());
  dead_.erase(std::unique(dead_.begin(), dead_.end()), dead_.end());
  for (std::uint32_t i : dead_) release(i);
  dead_.clear();
}

Tween TweenManager::create_tweener(std::unique_ptr<TweenPlugin> plugin, float duration) {
  Tween t = allocate(false);
  Node& n = *nodes_[t.index_];
  n.plugin = std::move(plugin);
  n.duration = std::max(0.f, duration);
  return t;
}

Tween TweenManager::path(std::function<PathPoint()> getter, std::function<void(const PathPoint&)> setter,
                         TweenPath path, float duration) {
  // The path is built from the position at start, so the plugin captures it there.
  class PathPlugin final : public TweenPlugin {
   public:
    PathPlugin(std::function<PathPoint()> g, std::function<void(const PathPoint&)> s, TweenPath p)
        : getter_(std::move(g)), setter_(std::move(s)), path_(std::move(p)) {}
    void capture(bool, bool) override { path_.build(getter_ ? getter_() : PathPoint{}); }
    void apply(float eased, int, bool, bool) override {
      if (setter_) setter_(path_.point_at(eased));
    }

   private:
    std::function<PathPoint()> getter_;
    std::function<void(const PathPoint&)> setter_;
    TweenPath path_;
  };
  return instance().create_tweener(std::make_unique<PathPlugin>(std::move(getter), std::move(setter), std::move(path)),
                                   duration);
}

Tween TweenManager::sequence() { return instance().allocate(true); }

Tween TweenManager::delayed_call(float delay, TweenCallback cb, bool unscaled) {
  TweenManager& m = instance();
  // No plugin and no length: once step has counted off the delay, go_to finds position 0 already
  // at the end and fires call, then on_complete. Delay 0 still waits for a pass and does not fire
  // inside this call.
  Tween t = m.create_tweener(nullptr, 0.f);
  Node& n = *m.nodes_[t.index_];
  n.delay = std::max(0.f, delay);
  n.unscaled = unscaled;
  n.call = std::move(cb);
  return t;
}

int TweenManager::kill_target(std::uint64_t target_id, bool complete) {
  TweenManager& m = instance();
  TweenRunner r(m);
  int count = 0;
  // Walked by index because on_kill may create tweens and grow nodes_. Children are passed over,
  // as their sequence owns them, and id 0 matches nothing.
  for (size_t i = 0; i < m.nodes_.size(); ++i) {
    Node& n = *m.nodes_[i];
    if (n.used && !n.killed && n.parent == kNone && n.target.id == target_id && target_id != 0) {
      r.kill(n, complete);
      ++count;
    }
  }
  // Inside a pass, step is still indexing active_, so removal is left to its end.
  if (!m.in_pass_) m.collect();
  return count;
}

int TweenManager::kill_id(const std::string& id, bool complete) {
  TweenManager& m = instance();
  TweenRunner r(m);
  int count = 0;
  for (size_t i = 0; i < m.nodes_.size(); ++i) {
    Node& n = *m.nodes_[i];
    if (n.used && !n.killed && n.parent == kNone && !id.empty() && n.id == id) {
      r.kill(n, complete);
      ++count;
    }
  }
  return count;
}

bool TweenManager::is_tweening(std::uint64_t target_id) {
  TweenManager& m = instance();
  for (const auto& p : m.nodes_) {
    if (p->used && !p->killed && p->playing && target_id != 0 && p->target.id == target_id) return true;
  }
  return false;
}

int TweenManager::active_count() {
  TweenManager& m = instance();
  int count = 0;
  for (const auto& p : m.nodes_) count += (p->used && !p->killed && p->parent == kNone) ? 1 : 0;
  return count;
}

void TweenManager::step(float scaled_delta, float unscaled_delta) {
  if (in_pass_) {
    LOG_ERROR("tween pass re-entered; ignored");
    return;
  }
  // From here on allocate adds only to pending_, so active_ does not grow while the loop below
  // indexes it.
  active_.insert(active_.end(), pending_.begin(), pending_.end());
  pending_.clear();
  in_pass_ = true;
  TweenRunner r(*this);
  const size_t count = active_.size();
  for (size_t i = 0; i < count; ++i) {
    Node& n = *nodes_[active_[i]];
    r.step(n, n.unscaled ? unscaled_delta : scaled_delta);
  }
  in_pass_ = false;
  collect();
}

void TweenManager::reset() {
  for (std::uint32_t i = 0; i < nodes_.size(); ++i) {
    Node& n = *nodes_[i];
    if (n.used) {
      // Raising the generation keeps handles from before the reset inert even once their slots are
      // in use again. The Node objects stay in nodes_ for reuse.
      n.killed = true;
      if (++n.generation == 0) n.generation = 1;
      dead_.push_back(i);
    }
  }
  collect();
  active_.clear();
  pending_.clear();
}

// ---- Tween (handle) -------------------------------------------------------------------------------------------------

namespace {

TweenManager::Node* Live(const Tween& t) { return TweenManager::instance().node(t); }

// Control and settings act on top-level tweens only; a nested tween is driven by its sequence.
TweenManager::Node* Controllable(const Tween& t, const char* what) {
  TweenManager::Node* n = Live(t);
  if (n && n->parent != kNone) {
    LOG_WARNING(std::string("tween: ") + what + " ignored on a tween inside a sequence");
    return nullptr;
  }
  return n;
}

}  // namespace

bool Tween::is_active() const { return Live(*this) != nullptr; }
bool Tween::is_playing() const {
  auto* n = Live(*this);
  return n && n->playing;
}
bool Tween::is_complete() const {
  auto* n = Live(*this);
  return n && n->complete;
}
bool Tween::is_backwards() const {
  auto* n = Live(*this);
  return n && n->backwards;
}
bool Tween::is_sequence() const {
  auto* n = Live(*this);
  return n && n->is_sequence;
}
float Tween::elapsed() const {
  auto* n = Live(*this);
  if (!n) return 0.f;
  if (n->duration <= 0.f) return 0.f;
  // completed_at already counts the last loop at the end, so the subtraction would give 0: with
  // duration 2 and 3 loops, 6 minus 6. At position 5 it gives 1.
  if (n->complete) return n->duration;
  return n->position -
         static_cast<float>(TweenRunner(TweenManager::instance()).completed_at(*n, n->position)) * n->duration;
}
int Tween::completed_loops() const {
  auto* n = Live(*this);
  return n ? TweenRunner(TweenManager::instance()).completed_at(*n, n->position) : 0;
}
float Tween::duration() const {
  auto* n = Live(*this);
  return n ? n->duration : 0.f;
}
float Tween::full_duration() const {
  auto* n = Live(*this);
  if (!n) return 0.f;
  return n->loops < 0 ? -1.f : n->full_duration();
}

Tween& Tween::set_ease(Ease ease, float overshoot, float period) {
  if (auto* n = Live(*this)) {
    n->ease = ease;
    // eased prefers the curve, so an old one must be dropped for the enum to count.
    n->curve = nullptr;
    n->overshoot = overshoot;
    n->period = period;
  }
  return *this;
}
Tween& Tween::set_ease(EaseCurve curve) {
  if (auto* n = Live(*this)) n->curve = std::move(curve);
  return *this;
}
Tween& Tween::set_delay(float seconds) {
  if (auto* n = Live(*this)) n->delay = std::max(0.f, seconds);
  return *this;
}
Tween& Tween::set_loops(int loops, LoopType type) {
  if (auto* n = Live(*this)) {
    n->loops = loops < 0 ? -1 : std::max(1, loops);
    n->loop_type = type;
  }
  return *this;
}
Tween& Tween::set_unscaled(bool unscaled) {
  if (auto* n = Live(*this)) n->unscaled = unscaled;
  return *this;
}
Tween& Tween::set_relative(bool relative) {
  if (auto* n = Live(*this)) n->relative = relative;
  return *this;
}
Tween& Tween::from(bool relative) {
  if (auto* n = Live(*this)) {
    n->from = true;
    n->relative = relative;
  }
  return *this;
}
Tween& Tween::set_auto_kill(bool auto_kill) {
  if (auto* n = Live(*this)) n->auto_kill = auto_kill;
  return *this;
}
Tween& Tween::set_snap(bool snap) {
  if (auto* n = Live(*this)) n->snap = snap;
  return *this;
}
Tween& Tween::set_id(std::string id) {
  if (auto* n = Live(*this)) n->id = std::move(id);
  return *this;
}
Tween& Tween::set_target(TweenTarget target) {
  if (auto* n = Live(*this)) n->target = std::move(target);
  return *this;
}

#define BRIMVALE_TWEEN_CALLBACK(name)                   \
  Tween& Tween::name(TweenCallback cb) {                \
    if (auto* n = Live(*this)) n->name = std::move(cb); \
    return *this;                                       \
  }
BRIMVALE_TWEEN_CALLBACK(on_start)
BRIMVALE_TWEEN_CALLBACK(on_update)
BRIMVALE_TWEEN_CALLBACK(on_step_complete)
BRIMVALE_TWEEN_CALLBACK(on_complete)
BRIMVALE_TWEEN_CALLBACK(on_kill)
BRIMVALE_TWEEN_CALLBACK(on_rewind)
#undef BRIMVALE_TWEEN_CALLBACK

void Tween::play() {
  if (auto* n = Controllable(*this, "play")) {
    // A finished tween set to run forward has nowhere to go and needs restart; one turned
    // backwards may run.
    if (!n->complete || n->backwards) n->playing = true;
  }
}
void Tween::pause() {
  if (auto* n = Controllable(*this, "pause")) n->playing = false;
}
void Tween::play_forward() {
  if (auto* n = Controllable(*this, "play forward")) {
    n->backwards = false;
    if (!n->complete) n->playing = true;
  }
}
void Tween::play_backwards() {
  if (auto* n = Controllable(*this, "play backwards")) {
    n->backwards = true;
    if (n->position > 0.f) n->playing = true;
  }
}
void Tween::rewind() {
  auto* n = Controllable(*this, "rewind");
  if (!n) return;
  TweenRunner r(TweenManager::instance());
  const bool was_at_start = n->position <= 0.f && !n->complete;
  // A tween that never started has written nothing, and moving it would capture values too early.
  // go_to can also kill it over a dead target, hence the second Live test.
  if (n->started) r.go_to(*n, 0.f, false);
  if (!Live(*this)) return;
  // For zero length, go_to takes 0 to 0 as forward and writes the end value, so the start value
  // has to be applied here.
  if (n->started && !n->is_sequence && n->duration <= 0.f && n->plugin)
    n->plugin->apply(n->eased(0.f), 0, false, n->snap);
  n->complete = false;
  n->delay_elapsed = 0.f;
  n->playing = false;
  n->backwards = false;
  if (!was_at_start) Fire(n->on_rewind);
}
void Tween::restart() {
  auto* n = Controllable(*this, "restart");
  if (!n) return;
  TweenRunner r(TweenManager::instance());
  // Raises no on_rewind, and on_start will not fire again either, since start_fired stays set. The
  // delay is waited for anew.
  if (n->started) r.go_to(*n, 0.f, false);
  if (!Live(*this)) return;
  n->complete = false;
  n->delay_elapsed = 0.f;
  n->backwards = false;
  n->playing = true;
}
void Tween::complete() {
  auto* n = Controllable(*this, "complete");
  if (!n) return;
  if (n->loops < 0) {
    LOG_WARNING("tween: complete ignored on an endless tween");
    return;
  }
  n->delay_elapsed = n->delay;
  n->backwards = false;
  TweenRunner(TweenManager::instance()).go_to(*n, n->full_duration(), true);
}
void Tween::go_to(float seconds, bool and_play) {
  auto* n = Controllable(*this, "go to");
  if (!n) return;
  // The delay counts as used up; otherwise step would wait for it before moving on from the new
  // position.
  n->delay_elapsed = n->delay;
  TweenRunner(TweenManager::instance()).go_to(*n, seconds, true);
  // go_to may have finished and auto-killed the tween, so the handle is tested before n is
  // written.
  if (Live(*this)) n->playing = and_play && !n->complete;
}
void Tween::kill(bool complete) {
  auto* n = Controllable(*this, "kill");
  if (!n) return;
  TweenRunner(TweenManager::instance()).kill(*n, complete);
}

// ---- Sequence building ----------------------------------------------------------------------------------------------

namespace {

TweenManager::Node* OpenSequence(const Tween& s, const char* what) {
  auto* n = Live(s);
  if (!n || !n->is_sequence) {
    if (n) LOG_WARNING(std::string("tween: ") + what + " needs a sequence");
    return nullptr;
  }
  // Items must not change once playing, because move_inner holds a reference into them while
  // callbacks run. A nested sequence is closed too: its length has already been counted into its
  // parent.
  if (n->started || n->parent != kNone) {
    LOG_WARNING(std::string("tween: ") + what + " ignored on a sequence that has started or is nested");
    return nullptr;
  }
  return n;
}

void Extend(TweenManager::Node& seq, float end) { seq.duration = std::max(seq.duration, end); }

}  // namespace

Tween& Tween::insert(float at, Tween t) {
  auto* seq = OpenSequence(*this, "insert");
  auto* c = Live(t);
  if (!seq) return *this;
  if (!c || c == seq || c->parent != kNone || c->started) {
    LOG_WARNING("tween: only a fresh top-level tween can go into a sequence");
    return *this;
  }
  if (c->loops < 0) {
    LOG_WARNING("tween: an endless tween inside a sequence plays one loop");
    c->loops = 1;
  }
  at = std::max(0.f, at);
  c->parent = index_;
  seq->items.emplace_back(at, t, nullptr);
  seq->last_start = at;
  // The span is read once, here, with delay and loops: at 1, with delay 0.5 and 2 loops of 2, the
  // sequence becomes at least 5.5 long. The child's timing should be final by now.
  Extend(*seq, at + c->span());
  return *this;
}
Tween& Tween::append(Tween t) {
  auto* seq = Live(*this);
  return insert(seq ? seq->duration : 0.f, t);
}
Tween& Tween::join(Tween t) {
  auto* seq = Live(*this);
  return insert(seq ? seq->last_start : 0.f, t);
}
Tween& Tween::prepend(Tween t) {
  auto* c = Live(t);
  auto* seq = OpenSequence(*this, "prepend");
  if (!seq || !c) return *this;
  // insert will cut an endless child to one loop, so the room made for it is that of one loop.
  const float shift = c->loops < 0 ? c->delay + c->duration : c->span();
  for (auto& item : seq->items) item.start += shift;
  seq->duration += shift;
  const size_t before = seq->items.size();
  insert(0.f, t);
  // insert adds at the back; the item moves to the front because move_inner visits items in list
  // order and the earliest should write first.
  if (seq->items.size() > before) std::rotate(seq->items.begin(), seq->items.end() - 1, seq->items.end());
  return *this;
}
Tween& Tween::append_interval(float seconds) {
  if (auto* seq = OpenSequence(*this, "append interval")) {
    // With duration 2 and a gap of 1, a join that follows starts at 2 and an append at 3.
    seq->last_start = seq->duration;
    seq->duration += std::max(0.f, seconds);
  }
  return *this;
}
Tween& Tween::prepend_interval(float seconds) {
  if (auto* seq = OpenSequence(*this, "prepend interval")) {
    seconds = std::max(0.f, seconds);
    for (auto& item : seq->items) item.start += seconds;
    seq->duration += seconds;
  }
  return *this;
}
Tween& Tween::insert_callback(float at, TweenCallback cb) {
  if (auto* seq = OpenSequence(*this, "insert callback")) {
    at = std::max(0.f, at);
    // The empty Tween has generation 0, which is how move_inner tells a callback from a child.
    seq->items.emplace_back(at, Tween(), std::move(cb));
    seq->last_start = at;
    Extend(*seq, at);
  }
  return *this;
}
Tween& Tween::append_callback(TweenCallback cb) {
  auto* seq = Live(*this);
  // Placed at the current end, so under Linear it fires while the playhead is moved, before the
  // sequence's own on_complete.
  return insert_callback(seq ? seq->duration : 0.f, std::move(cb));
}

}  // namespace engine
