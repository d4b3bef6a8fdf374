#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/fx/animation.h"
#include "engine/fx/particle_system.h"
#include "support/test_world.h"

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

}  // namespace
