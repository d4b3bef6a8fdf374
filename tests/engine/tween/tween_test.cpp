/*
 * Drives the TweenManager singleton by hand and checks the values tweens write, the callbacks they
 * run and how long their handles stay active. Time moves by the amounts passed to step(), so
 * results follow from frame counts and not from a real clock. A fixture supplies the animated
 * float, a log for callback order and a reset around each test. Sequences nest tweens made the
 * same way, and a sequence's position then drives its children. The path checks at the end sample
 * TweenPath directly after build(), then run one through the manager.
 */
#include "engine/tween/tween.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// Holds the state the tweens read and write. The closures made here capture this, so they are
// valid for one test and must not be stepped after it.
class TweenTest : public ::testing::Test {
 protected:
  void SetUp() override { TweenManager::instance().reset(); }
  // The manager outlives the fixture. Without this reset, a tween still running at the end of a
  // test would keep closures that point into a destroyed object.
  void TearDown() override { TweenManager::instance().reset(); }

  // Creating the tween writes nothing: value changes once frames() steps the manager, or when a
  // call such as complete() or go_to() moves the tween.
  Tween to(float end, float duration) {
    return TweenManager::to<float>([this] { return value; }, [this](const float& v) { value = v; }, end, duration);
  }
  // A negative unscaled means "same as dt". Passing dt 0 with a positive unscaled imitates a game
  // paused by its time scale.
  void frames(int n, float dt = 0.1f, float unscaled = -1.f) {
    for (int i = 0; i < n; ++i) TweenManager::instance().step(dt, unscaled < 0.f ? dt : unscaled);
  }
  // Keeps the pointer, not a copy of the text, so what must outlive the tween; string literals do.
  TweenCallback record(const char* what) {
    return [this, what] { log.push_back(what); };
  }

  float value = 0.f;
  std::vector<std::string> log;
};

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
  to(10.f, 1.f);
  frames(5);
  // No ease was set. Halfway, OutQuad gives 1 - (1 - 0.5)^2 = 0.75, so 7.5 of 10; a linear ease
  // would give 5.
  EXPECT_NEAR(value, 7.5f, 1e-4f);
  frames(5);
  EXPECT_FLOAT_EQ(value, 10.f);
}

TEST_F(TweenTest, CallbacksRunInStepOrder) {
  to(1.f, 0.2f)
      .on_start(record("start"))
      .on_update(record("update"))
      .on_step_complete(record("step"))
      .on_complete(record("complete"))
      .on_kill(record("kill"));
  // Two frames of 0.1 s use up the 0.2 s, hence two updates, and the second frame also ends the
  // tween. The third frame shows that nothing more is called after the kill.
  frames(3);
  EXPECT_EQ(log, (std::vector<std::string>{"start", "update", "update", "step", "complete", "kill"}));
}

TEST_F(TweenTest, ZeroDurationEndsOnItsFirstStepAtTheExactEnd) {
  value = 3.f;
  Tween t = to(7.25f, 0.f).set_ease(Ease::InOutElastic);
  EXPECT_FLOAT_EQ(value, 3.f);
  // A step of 0 s is still a step, and it is enough to finish a tween of no duration. The end
  // value is then exact, whatever the ease.
  frames(1, 0.f);
  EXPECT_FLOAT_EQ(value, 7.25f);
  EXPECT_FALSE(t.is_active());
}

TEST_F(TweenTest, TweenMadeInsideThePassStartsNextFrame) {
  float other = 0.f;
  // A delay of 0 fires in the first pass, so the inner tween is created while the manager is
  // stepping. It must not receive that pass's 0.1 s: other is still 0 after the first frame and
  // 0.1 after the second.
  TweenManager::delayed_call(0.f, [&] {
    TweenManager::to<float>([&] { return other; }, [&](const float& v) { other = v; }, 1.f, 1.f).set_ease(Ease::Linear);
  });
  frames(1);
  EXPECT_FLOAT_EQ(other, 0.f);
  frames(1);
  EXPECT_NEAR(other, 0.1f, 1e-5f);
}

TEST_F(TweenTest, StartValueIsTakenWhenTheDelayEnds) {
  to(10.f, 1.f).set_delay(0.3f).set_ease(Ease::Linear);
  frames(2);
  value = 5.f;  // changed during the delay: the tween starts from here
  frames(1);    // delay ends; the leftover 0 s is stepped
  EXPECT_FLOAT_EQ(value, 5.f);
  // Half of the 1 s duration goes from 5 to 10, giving 7.5. A start value read at creation would
  // have been 0 and given 5 here.
  frames(5);
  EXPECT_NEAR(value, 7.5f, 1e-4f);
}

TEST_F(TweenTest, LoopsRestartYoyoAndIncremental) {
  struct Case {
    LoopType type;
    float at_1_5;
    float at_end;
  };
  // After 1.5 s the second loop is half done. Restart runs 0 to 10 again and is at 5, Yoyo is on
  // its way from 10 to 0, and Incremental runs from 10 to 20, so it is at 15.
  const Case cases[] = {
      {LoopType::Restart, 5.f, 10.f}, {LoopType::Yoyo, 5.f, 0.f}, {LoopType::Incremental, 15.f, 20.f}};
  for (const auto& c : cases) {
    value = 0.f;
    int steps = 0;
    // steps lives for one pass of the loop. The 20 frames below cover both 1 s loops, so the tween
    // has ended before the reference goes out of scope.
    to(10.f, 1.f).set_ease(Ease::Linear).set_loops(2, c.type).on_step_complete([&] { ++steps; });
    frames(15);
    EXPECT_NEAR(value, c.at_1_5, 1e-4f) << static_cast<int>(c.type);
    frames(5);
    EXPECT_NEAR(value, c.at_end, 1e-4f) << static_cast<int>(c.type);
    EXPECT_EQ(steps, 2);
  }
}

// The return leg plays the same curve in reverse. Easing the way back as a fresh tween from 1 to 0
// would give 1 - 0.25 = 0.75 at this point instead.
TEST_F(TweenTest, YoyoMirrorsTheEaseOnTheWayBack) {
  to(1.f, 1.f).set_ease(Ease::InQuad).set_loops(2, LoopType::Yoyo);
  frames(15);
  EXPECT_NEAR(value, 0.25f, 1e-4f);  // going back, halfway: InQuad(0.5)
}

TEST_F(TweenTest, RelativeAndFrom) {
  value = 4.f;
  // Relative makes the end an offset from the start: 4 + 2 = 6.
  to(2.f, 1.f).set_relative().set_ease(Ease::Linear);
  frames(10);
  EXPECT_FLOAT_EQ(value, 6.f);

  value = 4.f;
  // from() swaps the ends, so the tween runs from 10 down to the current 4. One tenth of the way
  // is 10 - 0.6 = 9.4.
  to(10.f, 1.f).from().set_ease(Ease::Linear);
  frames(1);
  EXPECT_NEAR(value, 9.4f, 1e-4f);
  frames(9);
  EXPECT_FLOAT_EQ(value, 4.f);

  value = 4.f;
  // With true the given value is an offset from the current one: the start is 4 + 1 = 5, and a
  // tenth of the way back to 4 is 4.9.
  to(1.f, 1.f).from(true).set_ease(Ease::Linear);
  frames(1);
  EXPECT_NEAR(value, 4.9f, 1e-4f);
}

TEST_F(TweenTest, UnscaledTweensRunAtTimeScaleZero) {
  float scaled = 0.f;
  TweenManager::to<float>([&] { return scaled; }, [&](const float& v) { scaled = v; }, 1.f, 1.f);
  to(1.f, 1.f).set_unscaled();
  // Ten frames of 0 s scaled and 0.1 s unscaled time: the first tween stands still while the
  // unscaled one completes its 1 s.
  frames(10, 0.f, 0.1f);
  EXPECT_FLOAT_EQ(scaled, 0.f);
  EXPECT_FLOAT_EQ(value, 1.f);
}

TEST_F(TweenTest, SnapRoundsWrittenValues) {
  to(10.f, 1.f).set_ease(Ease::Linear).set_snap();
  frames(3);
  EXPECT_FLOAT_EQ(value, 3.f);
  // Half a frame brings the unrounded value to 3.5. Rounding applies to what is written, so
  // progress does not stick at the earlier 3.
  frames(1, 0.05f);
  EXPECT_FLOAT_EQ(value, 4.f);  // 3.5 rounds away from zero
}

TEST_F(TweenTest, IntAndGivenStartValues) {
  int count = 0;
  // The start is given as 100, so the 0 that the getter would return plays no part: 100 + 0.3 *
  // 100 = 130.
  TweenManager::from_to<int>([&] { return count; }, [&](const int& v) { count = v; }, 100, 200, 1.f)
      .set_ease(Ease::Linear);
  frames(3);
  EXPECT_EQ(count, 130);
}

TEST_F(TweenTest, SequenceAppendJoinInsertAndIntervals) {
  float a = 0.f, b = 0.f, c = 0.f;
  // The closures keep a reference to v, so the floats must outlive the sequence.
  auto make = [](float& v, float end, float d) {
    return TweenManager::to<float>([&v] { return v; }, [&v](const float& x) { v = x; }, end, d).set_ease(Ease::Linear);
  };
  Tween s = TweenManager::sequence();
  s.append(make(a, 1.f, 1.f))             // a: 0..1
      .join(make(b, 1.f, 0.5f))           // b: 0..0.5
      .append_interval(0.5f)              // gap 1..1.5
      .append(make(a, 3.f, 1.f))          // a again: 1.5..2.5, starting from 1
      .insert(0.2f, make(c, 1.f, 0.4f));  // c: 0.2..0.6
  // The length is the latest end among the children, 1.5 + 1; the joined and inserted ones end
  // earlier and add nothing.
  EXPECT_FLOAT_EQ(s.duration(), 2.5f);
  // At 0.4 s, b is 0.4 / 0.5 = 0.8 of the way, and c, which began at 0.2, is 0.2 / 0.4 = 0.5 of
  // the way.
  frames(4);
  EXPECT_NEAR(a, 0.4f, 1e-4f);
  EXPECT_FLOAT_EQ(b, 0.8f);
  EXPECT_NEAR(c, 0.5f, 1e-4f);
  frames(8);  // 1.2: in the interval
  EXPECT_FLOAT_EQ(a, 1.f);
  EXPECT_FLOAT_EQ(b, 1.f);
  EXPECT_FLOAT_EQ(c, 1.f);
  // The second tween of a began at 1.5 from the value the first one left, so halfway it is 1 + 0.5
  // * 2 = 2.
  frames(8);  // 2.0
  EXPECT_NEAR(a, 2.f, 1e-4f);
  frames(5);
  EXPECT_FLOAT_EQ(a, 3.f);
  EXPECT_FALSE(s.is_active());
}

TEST_F(TweenTest, SequenceCallbacksFireWhenReachedOrCrossedEitherWay) {
  // Auto kill is turned off because the sequence has to survive its end to be played backwards.
  Tween s = TweenManager::sequence();
  s.insert_callback(0.f, record("at0"))
      .append(to(1.f, 1.f))
      .insert_callback(0.25f, record("at0.25"))
      .append_callback(record("end"))
      .set_auto_kill(false);
  frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"at0"}));
  frames(9);
  EXPECT_EQ(log, (std::vector<std::string>{"at0", "at0.25", "end"}));
  log.clear();
  s.play_backwards();
  frames(10);
  // Going back, a callback fires when the playhead reaches it: the one at the end is left, not reached.
  EXPECT_EQ(log, (std::vector<std::string>{"at0.25", "at0"}));
}

TEST_F(TweenTest, SequenceEaseWarpsTheInnerTimeline) {
  Tween s = TweenManager::sequence();
  s.append(to(1.f, 1.f).set_ease(Ease::Linear)).set_ease(Ease::InQuad);
  // The ease bends the sequence's own position: at 0.5 s InQuad gives 0.25, and the linear child
  // is then placed at 0.25 s.
  frames(5);
  EXPECT_NEAR(value, 0.25f, 1e-4f);
}

TEST_F(TweenTest, SequenceLoopsReplayTheInnerCallbacks) {
  int hits = 0;
  Tween s = TweenManager::sequence();
  s.append(to(1.f, 0.5f).set_ease(Ease::Linear)).insert_callback(0.f, [&] { ++hits; }).set_loops(3);
  frames(4);  // 0.4
  EXPECT_EQ(hits, 1);
  // 0.6 s is 0.1 s into the second loop, so the callback at 0 has fired again and the child is at
  // 0.1 / 0.5 = 0.2.
  frames(2);  // 0.6: second loop
  EXPECT_EQ(hits, 2);
  EXPECT_NEAR(value, 0.2f, 1e-4f);
  frames(10);
  EXPECT_EQ(hits, 3);
  EXPECT_FLOAT_EQ(value, 1.f);
}

TEST_F(TweenTest, NestedChildStartsWhenTheSequenceFirstReachesIt) {
  Tween s = TweenManager::sequence();
  s.append_interval(0.5f).append(to(10.f, 0.5f).set_ease(Ease::Linear));
  frames(3);
  value = 4.f;  // before the child is reached
  frames(3);
  // The child is reached at 0.5 s and takes 4 as its start then. At 0.6 s it is 0.1 / 0.5 = 0.2 of
  // the way to 10, which is 5.2.
  EXPECT_NEAR(value, 4.f + 6.f * 0.2f, 1e-4f);
}

TEST_F(TweenTest, PlayBackwardsRetracesToTheStartAndPauses) {
  Tween t = to(10.f, 1.f).set_ease(Ease::Linear).set_auto_kill(false).on_rewind(record("rewind"));
  frames(6);
  t.play_backwards();
  frames(3);
  EXPECT_NEAR(value, 3.f, 1e-4f);
  // Three frames would be enough to reach 0. The two extra ones show that it pauses there and that
  // on_rewind runs once.
  frames(5);
  EXPECT_FLOAT_EQ(value, 0.f);
  EXPECT_FALSE(t.is_playing());
  EXPECT_TRUE(t.is_active());
  EXPECT_EQ(log, (std::vector<std::string>{"rewind"}));
  t.play_forward();
  frames(10);
  EXPECT_FLOAT_EQ(value, 10.f);
  EXPECT_TRUE(t.is_complete());
}

TEST_F(TweenTest, AutoKillOffKeepsTheTweenForRestart) {
  Tween t = to(10.f, 0.5f).set_ease(Ease::Linear).set_auto_kill(false);
  frames(5);
  EXPECT_TRUE(t.is_active());
  EXPECT_FALSE(t.is_playing());
  // restart() writes the start value at once, without waiting for a step, and leaves the tween
  // playing; rewind() below does the same but leaves it paused.
  t.restart();
  EXPECT_FLOAT_EQ(value, 0.f);
  frames(1);
  EXPECT_NEAR(value, 2.f, 1e-4f);
  t.rewind();
  EXPECT_FLOAT_EQ(value, 0.f);
  EXPECT_FALSE(t.is_playing());
}

TEST_F(TweenTest, GoToAndComplete) {
  Tween t = to(10.f, 1.f).set_ease(Ease::Linear).on_complete(record("complete"));
  // go_to() writes the value at once and pauses. No frame is stepped in this test, so complete()
  // also has to write the end, call back and kill by itself.
  t.go_to(0.3f);
  EXPECT_NEAR(value, 3.f, 1e-4f);
  EXPECT_FALSE(t.is_playing());
  t.complete();
  EXPECT_FLOAT_EQ(value, 10.f);
  EXPECT_EQ(log, (std::vector<std::string>{"complete"}));
  EXPECT_FALSE(t.is_active());
}

TEST_F(TweenTest, KillVariants) {
  {
    Tween t = to(10.f, 1.f).on_complete(record("complete")).on_kill(record("kill"));
    frames(2);
    const float before = value;
    t.kill();
    frames(2);
    EXPECT_FLOAT_EQ(value, before);
    EXPECT_EQ(log, (std::vector<std::string>{"kill"}));
    EXPECT_FALSE(t.is_active());
  }
  log.clear();
  {
    Tween t = to(10.f, 1.f).on_complete(record("complete")).on_kill(record("kill"));
    t.kill(true);
    EXPECT_FLOAT_EQ(value, 10.f);
    EXPECT_EQ(log, (std::vector<std::string>{"complete", "kill"}));
  }
  log.clear();
  {
    // t is declared first so that the callback can capture it by reference; by the time a frame
    // runs it holds the handle. The tween is killed from within its own update, and on_kill must
    // still run just once.
    Tween t;
    t = to(10.f, 1.f).on_update([&] { t.kill(); }).on_kill(record("kill"));
    frames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"kill"}));
  }
  {
    to(1.f, 1.f).set_id("fade");
    to(1.f, 1.f).set_id("fade");
    to(1.f, 1.f).set_id("other");
    EXPECT_EQ(TweenManager::kill_id("fade"), 2);
    EXPECT_EQ(TweenManager::active_count(), 1);
  }
}

TEST_F(TweenTest, KillingASequenceKillsItsChildren) {
  Tween child = to(1.f, 1.f);
  Tween s = TweenManager::sequence();
  s.append(child);
  frames(2);
  s.kill();
  // A child belongs to its sequence and dies with it. The count is taken after another frame.
  frames(1);
  EXPECT_FALSE(child.is_active());
  EXPECT_EQ(TweenManager::active_count(), 0);
}

TEST_F(TweenTest, StaleHandleStaysInertWhenTheSlotIsReused) {
  Tween old = to(1.f, 0.1f);
  frames(1);
  EXPECT_FALSE(old.is_active());
  Tween fresh = to(5.f, 1.f);
  // The slot is reused, so the two handles share an index and something besides the index has to
  // tell them apart. If set_delay(3) on the old handle reached the new tween, value would not be
  // at 5 after ten frames.
  EXPECT_EQ(fresh.index(), old.index());
  old.kill();
  old.set_delay(3.f);
  EXPECT_TRUE(fresh.is_active());
  frames(10);
  EXPECT_FLOAT_EQ(value, 5.f);
}

TEST_F(TweenTest, BoundTargetDestroyedKillsTheTweenBeforeItWritesAgain) {
  bool alive = true;
  const std::uint64_t id = 42;
  Tween t =
      to(10.f, 1.f).set_target({id, [&] { return alive; }}).on_complete(record("complete")).on_kill(record("kill"));
  frames(2);
  EXPECT_TRUE(TweenManager::is_tweening(id));
  const float before = value;
  // The target's check is asked before the setter runs, so value keeps what it had. The tween ends
  // as killed, not completed.
  alive = false;
  frames(1);
  EXPECT_FLOAT_EQ(value, before);
  EXPECT_FALSE(t.is_active());
  EXPECT_FALSE(TweenManager::is_tweening(id));
  EXPECT_EQ(log, (std::vector<std::string>{"kill"}));
}

TEST_F(TweenTest, KillByTargetWithAndWithoutComplete) {
  // With a null check the target is just an id to find tweens by. Both kills below happen without
  // a step: with true the end value is written and on_complete runs, without it the value stays.
  to(10.f, 1.f).set_target({7, nullptr}).on_complete(record("complete"));
  float other = 0.f;
  TweenManager::to<float>([&] { return other; }, [&](const float& v) { other = v; }, 1.f, 1.f).set_target({8, nullptr});
  EXPECT_EQ(TweenManager::kill_target(7, true), 1);
  EXPECT_FLOAT_EQ(value, 10.f);
  EXPECT_EQ(log, (std::vector<std::string>{"complete"}));
  EXPECT_TRUE(TweenManager::is_tweening(8));
  EXPECT_EQ(TweenManager::kill_target(8), 1);
  EXPECT_FLOAT_EQ(other, 0.f);
}

TEST_F(TweenTest, DelayedCallRunsAfterItsDelayAndCanBeKilled) {
  int calls = 0;
  TweenManager::delayed_call(0.25f, [&] { ++calls; });
  Tween killed = TweenManager::delayed_call(0.25f, [&] { calls += 100; });
  frames(2);
  killed.kill();
  EXPECT_EQ(calls, 0);
  // The third frame brings the time to 0.3 s, the first one past 0.25 s.
  frames(1);
  EXPECT_EQ(calls, 1);
}

TEST(TweenPathTest, CatmullRomPassesThroughTheWayPoints) {
  TweenPath path(PathType::CatmullRom, {{10.f, 0.f, 0.f}, {10.f, 10.f, 0.f}});
  // The path holds the way points alone; build() adds the starting point, here the origin.
  path.build({0.f, 0.f, 0.f});
  const PathPoint start = path.point_at(0.f), end = path.point_at(1.f);
  EXPECT_FLOAT_EQ(start[0], 0.f);
  EXPECT_FLOAT_EQ(end[1], 10.f);
  // The corner is on the curve: some sample lies within a chord of it.
  float best = 1e9f;
  for (int i = 0; i <= 200; ++i) {
    const PathPoint p = path.point_at(static_cast<float>(i) / 200.f);
    best = std::min(best, std::abs(p[0] - 10.f) + std::abs(p[1]));
  }
  EXPECT_LT(best, 0.2f);
  EXPECT_GT(path.length(), 20.f);  // curved, so longer than the two straight legs would be... at least as long
}

TEST(TweenPathTest, LinearPathHasConstantSpeedAndFreeZeroLengthSegments) {
  // The repeated point makes a segment of length 0, which must take no share of the way. The
  // length is 10 + 30 = 40, so 0.25 falls on the corner and 0.5 is 20 along, 10 above it.
  TweenPath path(PathType::Linear, {{10.f, 0.f, 0.f}, {10.f, 0.f, 0.f}, {10.f, 30.f, 0.f}});
  path.build({0.f, 0.f, 0.f});
  EXPECT_FLOAT_EQ(path.length(), 40.f);
  const PathPoint q = path.point_at(0.25f);
  EXPECT_NEAR(q[0], 10.f, 1e-4f);
  EXPECT_NEAR(q[1], 0.f, 1e-4f);
  const PathPoint h = path.point_at(0.5f);
  EXPECT_NEAR(h[1], 10.f, 1e-4f);
}

TEST_F(TweenTest, PathTweenStartsFromTheCurrentPosition) {
  // The path is given without a start, so it comes from the getter: from 5 to 15, halfway is 10.
  PathPoint pos{5.f, 0.f, 0.f};
  TweenManager::path([&] { return pos; }, [&](const PathPoint& p) { pos = p; },
                     TweenPath(PathType::Linear, {{15.f, 0.f, 0.f}}), 1.f)
      .set_ease(Ease::Linear);
  frames(5);
  EXPECT_NEAR(pos[0], 10.f, 1e-4f);
}

}  // namespace
}  // namespace engine
