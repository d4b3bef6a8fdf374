/*
 * Plays named states whose keyframed tracks move, scale, rotate, fade or toggle objects, and
 * converts controllers to and from JSON. Play picks a state and Update advances its normalised
 * time; both end in Pose, which turns that time into seconds and hands each track to ApplyTrack,
 * where the value is evaluated and written to the target object. state_ points into
 * controller.states, so that vector has to keep its elements in place while a state plays. The
 * JSON reader rejects property names it doesn't know rather than falling back to a default.
 */
#include "engine/fx/animator.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/canvas/canvas_group.h"
#include "engine/canvas/graphic.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace engine {

// Keys must be in ascending time order, as the search stops at the first key not earlier than
// `seconds`. With x = 0 at 0 s and x = 10 at 2 s, 0.5 s gives f = 0.25 and x = 2.5. Two keys at
// the same time make a step: the first holds up to that time, the second starts the next span.
Vector3 AnimatorTrack::Evaluate(float seconds) const {
  if (keys.empty()) return {};
  if (seconds <= keys.front().time) return keys.front().value;
  for (size_t i = 1; i < keys.size(); ++i) {
    const AnimatorKey& a = keys[i - 1];
    const AnimatorKey& b = keys[i];
    if (seconds > b.time) continue;
    const float span = b.time - a.time;
    const float f = span > 0 ? (seconds - a.time) / span : 1.f;
    return {a.value.x + (b.value.x - a.value.x) * f, a.value.y + (b.value.y - a.value.y) * f,
            a.value.z + (b.value.z - a.value.z) * f};
  }
  return keys.back().value;
}

const AnimatorStateDef* Animator::FindState(std::string_view name) const {
  for (const AnimatorStateDef& s : controller.states)
    if (s.name == name) return &s;
  return nullptr;
}

// `layer` goes into the warning and has no effect on which state plays. Playing the current state
// again restarts it at `normalizedTime` and counts as another play.
bool Animator::Play(std::string_view state, int layer, float normalizedTime) {
  if (state.empty()) return false;
  const AnimatorStateDef* def = FindState(state);
  if (!def) {
    WriteLog(LogType::Warning, "Animator on '" + sceneObject()->name() + "': no state \"" + std::string(state) +
                                   "\" on layer " + std::to_string(layer));
    return false;
  }
  current_ = def->name;
  state_ = def;
  normalized_ = normalizedTime;
  ++plays_;
  // Posing here shows the new state at once instead of at the next Update. A disabled or inactive
  // animator leaves its objects alone until it updates.
  if (enabled() && sceneObject()->ActiveInHierarchy()) Pose();
  return true;
}

void Animator::Awake() {
  // A state played before waking has set current_, and the default must not replace it.
  if (!controller.defaultState.empty() && current_.empty()) (void)Play(controller.defaultState);
}

void Animator::Update() {
  if (!state_) return;
  const float length = state_->length > 0 ? state_->length : 0;
  if (length > 0) {
    // A length of 2 s and a delta of 0.5 s add 0.25. A loop keeps the fraction, so 1.1 becomes 0.1
    // and the overshoot carries into the next round.
    normalized_ += static_cast<float>(Time::Delta()) / length;
    if (state_->loop) normalized_ -= std::floor(normalized_);
    else if (normalized_ > 1) normalized_ = 1;
  } else {
    // A state without length goes straight to its end. Pose then evaluates it at 0 seconds, which
    // also avoids a division by zero above.
    normalized_ = 1;
  }
  Pose();
}

void Animator::Pose() {
  if (!state_) return;
  const float seconds = normalized_ * (state_->length > 0 ? state_->length : 0);
  for (const AnimatorTrack& track : state_->tracks) ApplyTrack(track, seconds);
}

void Animator::ApplyTrack(const AnimatorTrack& track, float seconds) {
  // The path is looked up again on every pose, so objects may be added, renamed or removed while a
  // state plays; a track whose object isn't found is skipped.
  Transform* t = track.path.empty() ? transform() : transform()->Find(track.path);
  if (!t) return;
  const Vector3 v = track.Evaluate(seconds);
  switch (track.property) {
    case AnimatorProperty::Position: t->SetLocalPosition(v); break;
    case AnimatorProperty::Scale: t->SetLocalScale(v); break;
    case AnimatorProperty::RotationZ: {
      // The current angles are read first so that x and y survive the write.
      Vector3 e = t->localEulerAngles();
      e.z = v.x;
      t->SetLocalEulerAngles(e);
      break;
    }
    case AnimatorProperty::Alpha:
      if (auto* group = t->sceneObject()->GetComponent<CanvasGroup>()) {
        group->alpha = v.x;
      } else if (auto* graphic = t->sceneObject()->GetComponent<Graphic>()) {
        Color c = graphic->color();
        c.a = v.x;
        graphic->set_color(c);
      }
      break;
    case AnimatorProperty::Active: {
      const bool active = v.x >= 0.5f;
      // The animator's own object stays as it is: switching it off would stop the animator itself.
      if (t != transform() && t->sceneObject()->ActiveSelf() != active) t->sceneObject()->SetActive(active);
      break;
    }
  }
}

// When a string isn't in this table the library falls back to the first entry, Position. from_json
// relies on that to detect unknown names.
NLOHMANN_JSON_SERIALIZE_ENUM(AnimatorProperty, {{AnimatorProperty::Position, "position"},
                                                {AnimatorProperty::Scale, "scale"},
                                                {AnimatorProperty::RotationZ, "rotationZ"},
                                                {AnimatorProperty::Alpha, "alpha"},
                                                {AnimatorProperty::Active, "active"}})

namespace {

// Scalars go into x, where the single-value properties read them. A short array leaves the
// remaining components at their defaults, and entries past the third are ignored.
Vector3 KeyValue(const nlohmann::json& v) {
  if (v.is_number()) return {v.get<float>(), 0, 0};
  if (v.is_boolean()) return {v.get<bool>() ? 1.f : 0.f, 0, 0};
  if (v.is_array()) {
    Vector3 out;
    if (v.size() > 0) out.x = v[0].get<float>();
    if (v.size() > 1) out.y = v[1].get<float>();
    if (v.size() > 2) out.z = v[2].get<float>();
    return out;
  }
  throw nlohmann::json::type_error::create(302, "a key value is a number, a boolean or an array", &v);
}

}  // namespace

// Each value is written as three components, even for a track that reads x alone; KeyValue takes
// that form back with the same x.
void to_json(nlohmann::json& j, const AnimatorController& c) {
  j = nlohmann::json::object();
  j["default"] = c.defaultState;
  auto& states = j["states"] = nlohmann::json::array();
  for (const AnimatorStateDef& s : c.states) {
    nlohmann::json js{{"name", s.name}, {"length", s.length}, {"loop", s.loop}};
    auto& tracks = js["tracks"] = nlohmann::json::array();
    for (const AnimatorTrack& t : s.tracks) {
      nlohmann::json jt{{"path", t.path}, {"property", t.property}};
      auto& keys = jt["keys"] = nlohmann::json::array();
      for (const AnimatorKey& k : t.keys) keys.push_back({k.time, {k.value.x, k.value.y, k.value.z}});
      tracks.push_back(std::move(jt));
    }
    states.push_back(std::move(js));
  }
}

// Keys are [time, value] pairs; a property name outside the five fails the whole controller.
void from_json(const nlohmann::json& j, AnimatorController& c) {
  c = {};
  c.defaultState = j.value("default", std::string());
  for (const nlohmann::json& js : j.value("states", nlohmann::json::array())) {
    AnimatorStateDef s;
    s.name = js.at("name").get<std::string>();
    s.length = js.value("length", 1.0f);
    s.loop = js.value("loop", false);
    for (const nlohmann::json& jt : js.value("tracks", nlohmann::json::array())) {
      AnimatorTrack t;
      t.path = jt.value("path", std::string());
      const std::string property = jt.at("property").get<std::string>();
      t.property = jt.at("property").get<AnimatorProperty>();
      // The name is converted back and compared: "scal" would be read as Position and come back as
      // "position", which differs, so it throws.
      if (nlohmann::json(t.property).get<std::string>() != property)
        throw nlohmann::json::type_error::create(302, "unknown track property \"" + property + "\"", &jt);
      for (const nlohmann::json& jk : jt.at("keys")) t.keys.push_back({jk.at(0).get<float>(), KeyValue(jk.at(1))});
      s.tracks.push_back(std::move(t));
    }
    c.states.push_back(std::move(s));
  }
}

}  // namespace engine
