#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/canvas/canvas_group.h"
#include "engine/core/log.h"
#include "engine/core/type_registry.h"
#include "engine/fx/animation.h"
#include "engine/fx/animator.h"
#include "engine/fx/particle_system.h"
#include "support/test_world.h"

#include <nlohmann/json.hpp>

namespace {

using engine::ParticleSystem;
using engine::SceneObject;

class FxTest : public ::testing::Test {
 protected:
  void SetUp() override { world_.SetFrameDelta(0.25); }
  testing_support::TestWorld world_;
};

TEST_F(FxTest, NonLoopingSystemEmitsForItsDurationThenLivesOutItsParticles) {
  SceneObject* obj = SceneObject::Create("fx");
  auto* ps = obj->AddComponent<ParticleSystem>();  // plays on awake
  ps->looping = false;
  ps->duration = 1;
  ps->startLifetime = 0.5f;
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_EQ(ps->playCount(), 1);
  struct Step {
    int frames;
    bool emitting, alive;
  };
  // 0.25 s frames: emission ends at 1 s, the last particles are gone 0.5 s later.
  const Step steps[] = {{2, true, true}, {2, false, true}, {1, false, true}, {1, false, false}};
  for (const Step& s : steps) {
    world_.StepFrames(s.frames);
    EXPECT_EQ(ps->isEmitting(), s.emitting) << ps->time();
    EXPECT_EQ(ps->IsAlive(), s.alive) << ps->time();
  }
}

TEST_F(FxTest, PlayPauseStopAndChildren) {
  SceneObject* root = SceneObject::Create("fx");
  auto* ps = root->AddComponent<ParticleSystem>();  // plays on awake
  ps->playOnAwake = false;
  SceneObject* child = SceneObject::Create("child", root->transform());
  child->SetActive(false);
  auto* inner = child->AddComponent<ParticleSystem>();  // inactive: not awake, not playing
  inner->playOnAwake = false;
  ps->Stop(true, ParticleSystem::StopBehavior::StopEmittingAndClear);
  root->transform()->SetLocalPosition({3, 0, 0});

  ps->Play();  // with children, the inactive one included
  EXPECT_TRUE(inner->isPlaying());
  EXPECT_EQ(ps->lastPlayPosition().x, 3);
  world_.StepFrames(2);
  const float t = ps->time();
  ps->Pause();
  world_.StepFrames(3);
  EXPECT_EQ(ps->time(), t);  // frozen while paused
  EXPECT_TRUE(ps->IsAlive());
  ps->Play();  // paused resumes, no new play (the first was on awake)
  EXPECT_EQ(ps->playCount(), 2);
  ps->Play();  // playing is left alone
  EXPECT_EQ(ps->playCount(), 2);

  ps->Stop(true, ParticleSystem::StopBehavior::StopEmittingAndClear);
  EXPECT_FALSE(ps->IsAlive());
  ps->Play(false);
  EXPECT_EQ(ps->playCount(), 3);
  EXPECT_EQ(ps->time(), 0);
  EXPECT_FALSE(inner->isPlaying());
  ps->Stop(false);  // stop emitting only: particles live on for startLifetime
  EXPECT_TRUE(ps->IsAlive(false));

  root->SetActive(false);  // deactivation stops and clears
  EXPECT_TRUE(ps->isStopped());
  EXPECT_FALSE(ps->IsAlive(false));
  ps->playOnAwake = true;
  root->SetActive(true);  // activation plays when playOnAwake
  EXPECT_TRUE(ps->isPlaying());
}

TEST_F(FxTest, AnimationClipsPlayStopAndWrap) {
  SceneObject* obj = SceneObject::Create("anim");
  auto* anim = obj->AddComponent<engine::Animation>();
  anim->clips = {{"pop", 0.5f, engine::AnimationWrapMode::Once}, {"spin", 1.0f, engine::AnimationWrapMode::Loop}};
  EXPECT_FALSE(anim->Play("missing"));
  EXPECT_FALSE(anim->Play());  // no default clip
  EXPECT_TRUE(anim->Play("spin"));
  world_.StepFrames(5);  // 1.25 s on a 1 s loop
  EXPECT_FLOAT_EQ(anim->state("spin")->time, 0.25f);
  anim->Play("spin");  // already playing: keeps its time
  EXPECT_FLOAT_EQ(anim->state("spin")->time, 0.25f);

  EXPECT_TRUE(anim->Play("pop"));
  EXPECT_FALSE(anim->IsPlaying("spin"));  // others stop
  anim->state("pop")->speed = 0;
  world_.StepFrames(4);
  EXPECT_TRUE(anim->isPlaying());  // speed 0 pauses but still plays
  anim->state("pop")->speed = 1;
  world_.StepFrames(1);
  EXPECT_TRUE(anim->isPlaying());
  world_.StepFrames(1);
  EXPECT_FALSE(anim->isPlaying());  // a Once clip ends past its length
  anim->Play("spin");
  anim->Stop();
  EXPECT_FALSE(anim->isPlaying());
  EXPECT_EQ(anim->state("spin")->time, 0);
}

// A controller as a template writes it: a one-shot pop that scales a child and shows it, and a looping fade.
constexpr const char* kController = R"({
  "default": "Rest",
  "states": [
    {"name": "Rest", "length": 0, "tracks": [{"path": "Icon", "property": "active", "keys": [[0, false]]}]},
    {"name": "Pop", "length": 1, "tracks": [
      {"path": "Icon", "property": "scale", "keys": [[0, [0, 0, 1]], [0.5, [2, 2, 1]], [1, [1, 1, 1]]]},
      {"path": "Icon", "property": "active", "keys": [[0, true]]},
      {"path": "", "property": "rotationZ", "keys": [[0, 0], [1, 90]]}]},
    {"name": "Fade", "length": 1, "loop": true, "tracks": [
      {"path": "Icon", "property": "alpha", "keys": [[0, 1], [1, 0]]},
      {"path": "Missing/Child", "property": "position", "keys": [[0, [5, 5, 0]]]}]}
  ]})";

TEST_F(FxTest, AnimatorStatesShowThroughTheirTracks) {
  SceneObject* obj = SceneObject::Create("item");
  SceneObject* icon = SceneObject::Create("Icon", obj->transform());
  auto* group = icon->AddComponent<engine::CanvasGroup>();
  auto* animator = obj->AddComponent<engine::Animator>();
  const engine::TypeInfo* type = engine::TypeRegistry::Find("Animator");
  ASSERT_NE(type, nullptr);
  const engine::FieldInfo* field = nullptr;
  for (const engine::FieldInfo* f : type->AllFields())
    if (f->name == "controller") field = f;
  ASSERT_NE(field, nullptr);
  ASSERT_TRUE(field->from_json(*animator, nlohmann::json::parse(kController)));
  ASSERT_EQ(animator->controller.states.size(), 3u);

  ASSERT_TRUE(animator->Play("Rest"));
  EXPECT_FALSE(icon->ActiveSelf()) << "a played state poses at once";

  ASSERT_TRUE(animator->Play("Pop"));
  EXPECT_TRUE(icon->ActiveSelf());
  EXPECT_FLOAT_EQ(icon->transform()->localScale().x, 0.f);
  world_.StepFrames(1);  // 0.25 s: halfway to the peak
  EXPECT_FLOAT_EQ(icon->transform()->localScale().x, 1.f);
  world_.StepFrames(1);
  EXPECT_FLOAT_EQ(icon->transform()->localScale().x, 2.f);
  EXPECT_NEAR(obj->transform()->localEulerAngles().z, 45.f, 1e-3);
  world_.StepFrames(6);  // past its length: a one-shot holds its last pose
  EXPECT_FLOAT_EQ(animator->normalizedTime(), 1.f);
  EXPECT_FLOAT_EQ(icon->transform()->localScale().x, 1.f);
  EXPECT_TRUE(obj->ActiveSelf()) << "an active track never switches off the animator's own object";

  ASSERT_TRUE(animator->Play("Fade"));
  world_.StepFrames(5);  // 1.25 s on a 1 s loop; the track of a missing child is skipped
  EXPECT_NEAR(animator->normalizedTime(), 0.25f, 1e-5);
  EXPECT_NEAR(group->alpha, 0.75f, 1e-5);

  // A disabled animator still records the state it is asked for, but moves nothing.
  animator->SetEnabled(false);
  ASSERT_TRUE(animator->Play("Pop", 0, 0.5f));
  EXPECT_EQ(animator->currentState(), "Pop");
  EXPECT_NEAR(group->alpha, 0.75f, 1e-5);
  world_.StepFrames(2);
  EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.5f);
}

TEST_F(FxTest, AnUnknownStateWarnsAndKeepsThePlayingOneAndABadControllerIsRefused) {
  SceneObject* obj = SceneObject::Create("item");
  auto* animator = obj->AddComponent<engine::Animator>();
  animator->controller = nlohmann::json::parse(kController).get<engine::AnimatorController>();
  ASSERT_TRUE(animator->Play("Fade"));
  world_.ExpectLog(engine::LogType::Warning, "no state \"Nope\"");
  EXPECT_FALSE(animator->Play("Nope"));
  EXPECT_FALSE(animator->Play(""));
  EXPECT_EQ(world_.CountLogs(engine::LogType::Warning, "no state"), 1);
  EXPECT_EQ(animator->currentState(), "Fade");

  auto bad = nlohmann::json::parse(kController);
  bad["states"][1]["tracks"][0]["property"] = "colour";
  EXPECT_THROW((void)bad.get<engine::AnimatorController>(), nlohmann::json::exception);
}

}  // namespace
