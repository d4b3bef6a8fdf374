#include "app_shell/GlobalClockMgr.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads_analytics/AnalyticsEnvironment.h"
#include "app_shell/RedPointMgr.h"
#include "content/catalogue/DataSaver.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "framework/time/LocalTime.h"
#include "loaded_save_fixture.h"

namespace {

class PaintingClockTest : public LoadedSaveTest {};

// One step of a painting session: real seconds pass, the app leaves or returns, or the picture is left.
struct Step {
  enum Kind { Wait, Pause, Resume, Exit } kind;
  double seconds = 0;
};

TEST_F(PaintingClockTest, EachStretchAddsItsWholeSecondsAndTheBackgroundNeverCounts) {
  struct Case {
    const char* name;
    std::vector<Step> steps;
    int added;
  };
  const std::vector<Case> cases = {
      {"59.9 s", {{Step::Wait, 59.9}, {Step::Exit}}, 59},
      {"split by a pause",
       {{Step::Wait, 30.5}, {Step::Pause}, {Step::Wait, 1000}, {Step::Resume}, {Step::Wait, 29.7}, {Step::Exit}},
       59},
      {"a pause reported twice",
       {{Step::Wait, 10.2},
        {Step::Pause},
        {Step::Wait, 500},
        {Step::Pause},
        {Step::Wait, 500},
        {Step::Resume},
        {Step::Wait, 5},
        {Step::Exit}},
       15},
      {"left while away", {{Step::Wait, 10}, {Step::Pause}, {Step::Wait, 100}, {Step::Exit}, {Step::Resume}}, 10},
      // A return reported without a departure does not split the stretch.
      {"a return without a pause", {{Step::Wait, 3.5}, {Step::Resume}, {Step::Wait, 4.5}, {Step::Exit}}, 8},
  };
  GlobalClockMgr* clock = GlobalClockMgr::Instance();
  ASSERT_NE(clock, nullptr);
  auto& env = AnalyticsEnvironment::Get();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string pic = std::string("clock_") + c.name;
    MyPictureInfo& record = AddPictureRecord(pic);
    // As the analytics start and exit events drive the clock.
    env.setPainting(true);
    env.startPaintingClock(pic, engine::Time::Real());
    for (const Step& s : c.steps) {
      switch (s.kind) {
        case Step::Wait: world_.AdvanceReal(s.seconds); break;
        case Step::Pause: engine::Engine::SendPause(true); break;
        case Step::Resume: engine::Engine::SendPause(false); break;
        case Step::Exit:
          env.setPainting(false);
          (void)env.stopPaintingClock(pic);
          break;
      }
    }
    EXPECT_EQ(record.usedtime, c.added);
    if (engine::Engine::IsAppPaused()) engine::Engine::SendPause(false);
  }
}

TEST_F(PaintingClockTest, AnotherPictureOrOneWithoutARecordAddsNothing) {
  GlobalClockMgr* clock = GlobalClockMgr::Instance();
  MyPictureInfo& record = AddPictureRecord(kPicture);
  clock->OnSaveTime2StartImage(kPicture);
  world_.AdvanceReal(20);
  world_.ExpectLog(engine::LogType::Error, "错误的图片消费时间");
  EXPECT_EQ(clock->OnSaveTime2EndImage("other"), 0);
  EXPECT_EQ(clock->OnSaveTime2EndImage(kPicture), 20) << "the wrong picture's end does not end the stretch";
  clock->OnSaveTime2StartImage("unrecorded");
  world_.AdvanceReal(20);
  EXPECT_EQ(clock->OnSaveTime2EndImage("unrecorded"), 0);
  EXPECT_EQ(record.usedtime, 20);
}

// The pause order: the painting clock and the red dots write into the player save in their pause hooks, and the
// data saver's pause save, which runs after every hook, writes them to disk.
TEST_F(PaintingClockTest, ThePauseSaveWritesWhatTheClockAndTheRedDotsRecordedOnLeaving) {
  DataSaver::Instance();
  GlobalClockMgr* clock = GlobalClockMgr::Instance();
  RedPointMgr::Instance();
  AddPictureRecord(kPicture);
  clock->Painting = true;
  clock->OnSaveTime2StartImage(kPicture);
  world_.AdvanceReal(42.5);
  const int64_t leftAt = LocalTime::WallSeconds(LocalTime::Now());
  engine::Engine::SendPause(true);
  const std::string saved = SavedPlayerSave();
  ASSERT_FALSE(saved.empty());
  EXPECT_NE(saved.find(R"("usedtime":42)"), std::string::npos) << "the painting seconds were saved before they ended";
  EXPECT_NE(saved.find(R"("lastLeaveGame":")" + std::to_string(leftAt) + "\""), std::string::npos)
      << "the leave time was saved before it was recorded";
  engine::Engine::SendPause(false);
}

}  // namespace
