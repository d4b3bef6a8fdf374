/*
 * Drives a statistics agent with raised game events, hand-fed ticks and a movable device date,
 * then reads its counters, its saved bytes and the launch names it gives out. The fixture answers
 * the analytics hooks: number lists come from a map each test fills, and sending is refused, so
 * launch names end up in the recorder as not sent. Tests that raise events call Init and Load on
 * the agent first. The last test leaves the agent aside and checks the per-picture step masks and
 * their index.
 */
#include "content/agents/LV_StatisticsAgent.h"
#include "content/configuration/LV_StatisticsTSConfig.h"
#include "analytics_fixture.h"
#include "app_shell/prefs_fixture.h"
#include "framework/hubs/GameResponse.h"
#include "storage/FileUtil.h"
#include "framework/GamePrefs.h"
#include "storage/PathDefine.h"
#include "storage/SerializeUtil.h"
#include "framework/GlobalData.h"

namespace {

class StatisticsAgentTest : public PrefsTest {
 protected:
  // The base set-up runs first because SetDay needs world_. The hooks go in after the reset, so
  // that the reset cannot undo them.
  void SetUp() override {
    PrefsTest::SetUp();
    AnalyticsTest::ResetAll();
    EXPECT_TRUE(FileUtil::CreateDirectoryIfNeed(PathDefine::PlayerSaveFolderPath()));
    // The map is searched at call time, so a test may fill lists_ after SetUp. An absent key gives
    // nullopt, meaning no list at all, which differs from an empty list.
    AnalyticsEnvironment::Get().firebaseInts = [this](const std::string& key) -> std::optional<std::vector<int>> {
      auto it = lists_.find(key);
      if (it == lists_.end()) return std::nullopt;
      return it->second;
    };
    AnalyticsEnvironment::Get().canSendFirebase = [](int) { return false; };
    SetDay(2024, 3, 7);
  }
  // The hook holds a pointer to this fixture, so the environment is reset while the fixture still
  // exists.
  void TearDown() override {
    AnalyticsTest::ResetAll();
    PrefsTest::TearDown();
  }
  // The time is hour 10, well away from midnight, so a moderate time zone offset does not move the
  // date.
  void SetDay(int y, int m, int d) {
    int64_t ms = engine::DateTime::Of(y, m, d, 10).ToUnixMs();
    world_->SetDeviceUtcMs(ms);
  }
  // Keeps the records that start with "launch:" and cuts off those 7 characters:
  // "launch:image_paint_start" becomes "image_paint_start". Other records, such as "property:"
  // ones, are left out.
  static std::vector<std::string> Launches() {
    std::vector<std::string> out;
    for (const auto& n : platform::EventRecorder::Get().NamesOf(platform::EventRecorder::kNotSent))
      if (n.rfind("launch:", 0) == 0) out.push_back(n.substr(7));
    return out;
  }
  std::map<std::string, std::vector<int>> lists_;
};

TEST_F(StatisticsAgentTest, CountersSurviveARestartAndDayCountersResetOnALaterDay) {
  {
    // This agent lives in its own scope, so it is gone before the next one loads and only the
    // written file links the two.
    LV_StatisticsAgent agent;
    agent.Init();
    agent.Load();
    RaiseEvent(GameResponse::Paint::onPaintInitFinish);
    RaiseEvent(GameResponse::Paint::onPaintHint,
               [](PaintHintArgs& a) { a.result = PaintHintArgs::HintResult::HintSuccess_Free; });
    RaiseEvent(GameResponse::Paint::onFinishAllPaint, [](FinishAllPaintArgs& a) { a.picNameID = "p1"; });
    agent.WriteToFile();
  }
  SetDay(2024, 3, 8);
  // Init is not called on the second agent: it receives no events here and only has to read the
  // file back.
  LV_StatisticsAgent agent;
  agent.Load();
  const LV_StatisticsConfig& d = *agent.SaveData();
  EXPECT_EQ(d.enterPaintCount_total, 1);
  EXPECT_EQ(d.finishPaintCount_total, 1);
  EXPECT_EQ(d.useHintCount_total, 1);
  // The file was written on 2024-3-7 and is loaded on 2024-3-8, so the day counters drop to 0
  // while the totals stay at 1.
  EXPECT_EQ(d.enterPaintCount_day, 0);
  EXPECT_EQ(d.finishPaintCount_day, 0);
  EXPECT_EQ(d.useHintCount_day, 0);
  // The start date moves to the new day and is written without zero padding.
  EXPECT_EQ(d.enterPaintCount_day_startDate, "2024-3-8");
}

TEST_F(StatisticsAgentTest, TheFileIsToggledBase64OfTheJson) {
  LV_StatisticsConfig config;
  config.enterPaintCount_total = 4;
  std::vector<uint8_t> bytes = LV_StatisticsAgent::Encode(config);
  // DecodeBytes changes its argument in place, so it works on a copy and the encoded bytes stay
  // intact for Decode below.
  std::vector<uint8_t> plain = bytes;
  SerializeUtil::DecodeBytes(plain);
  auto text = SerializeUtil::DecodeFromBase64String(std::string(plain.begin(), plain.end()));
  ASSERT_TRUE(text);
  // Only the beginning of the text is compared. That is enough to fix the order of the first
  // fields and to show that unset fields are written too.
  EXPECT_EQ(text->rfind(R"({"paintTime_day":0,"paintTime_day_startDate":"","enterPaintCount_total":4)", 0), 0u)
      << *text;
  EXPECT_EQ(LV_StatisticsAgent::Decode(bytes)->enterPaintCount_total, 4);
  EXPECT_EQ(LV_StatisticsAgent::Decode({1, 2, 3}), nullptr);  // damaged: a new record is started by Load
}

TEST_F(StatisticsAgentTest, PaintTimeThresholdsSendOncePerCrossing) {
  lists_["image_paint_time"] = {5, 10};
  LV_StatisticsAgent agent;
  agent.Init();
  agent.Load();
  RaiseEvent(GameResponse::Paint::onPaintInitFinish);
  // Entering a picture gives a launch name of its own, so the recorder is emptied to leave just
  // the threshold names.
  platform::EventRecorder::Get().Clear();
  // 700 ticks of one second pass both thresholds and run on beyond them, so a repeated send would
  // show up as an extra name.
  for (int i = 0; i < 700; ++i) agent.Tick(1.f);
  EXPECT_EQ(Launches(), (std::vector<std::string>{"image_paint_time_5", "image_paint_time_10"}));
  GlobalData::isInApp = false;  // in the background nothing counts
  agent.Tick(100.f);
  EXPECT_FLOAT_EQ(agent.SaveData()->paintTime_day, 700.f);
  // The flag is static and would otherwise stay false for later tests. A failed EXPECT does not
  // return, so this line is still reached.
  GlobalData::isInApp = true;
}

TEST_F(StatisticsAgentTest, HintsCountOnlyWhenPaidFromTheBalance) {
  // The list key and the launch name order their words differently: "item_use_position_pic" holds
  // the threshold, "use_item_position_pic_2" is what goes out.
  lists_["item_use_position_pic"] = {2};
  LV_StatisticsAgent agent;
  agent.Init();
  agent.Load();
  RaiseEvent(GameResponse::Paint::onPaintInitFinish);
  auto hint = [](PaintHintArgs::HintResult r) {
    RaiseEvent(GameResponse::Paint::onPaintHint, [r](PaintHintArgs& a) { a.result = r; });
  };
  // A hint paid for by watching an ad leaves the counters at 0; the two free ones below bring them
  // to 2 and reach the threshold.
  hint(PaintHintArgs::HintResult::HintSuccess_WatchAdSuccess);
  EXPECT_EQ(agent.SaveData()->useHintCount_total, 0);
  hint(PaintHintArgs::HintResult::HintSuccess_Free);
  hint(PaintHintArgs::HintResult::HintSuccess_Free);
  EXPECT_EQ(agent.SaveData()->useHintCount_once, 2);
  auto launches = Launches();
  // The list also holds the name sent on entering the picture, so it is searched and not compared
  // whole.
  EXPECT_NE(std::find(launches.begin(), launches.end(), "use_item_position_pic_2"), launches.end());
  // Leaving the picture clears the per-picture count and the painting flag, while the total of 2
  // remains.
  RaiseEvent(GameResponse::Paint::onExitPaint);
  EXPECT_EQ(agent.SaveData()->useHintCount_once, 0);
  EXPECT_EQ(agent.SaveData()->useHintCount_total, 2);
  EXPECT_FALSE(agent.IsInPainting());
}

TEST_F(StatisticsAgentTest, WithoutRemoteListsOnlyTheBaseNamesArePassedOn) {
  // lists_ stays empty, so the hook returns nullopt and no numbered names can follow the base
  // ones.
  LV_StatisticsAgent agent;
  agent.Init();
  agent.Load();
  platform::EventRecorder::Get().Clear();
  RaiseEvent(GameResponse::Paint::onPaintInitFinish);
  RaiseEvent(GameResponse::Paint::onFinishAllPaint);
  EXPECT_EQ(Launches(), (std::vector<std::string>{"image_paint_start", "image_paint_finish"}));
}

TEST_F(StatisticsAgentTest, ThePatchRunsOncePerInstallation) {
  int asked = 0;
  AnalyticsEnvironment::Get().finishedPictures = [&] {
    ++asked;
    return std::vector<PicStatInfo>{{"animal", 120}, {"flower", 80}};
  };
  // The agent is a temporary that is destroyed at the end of this statement, yet the routine it
  // started runs on with the world's frames.
  LV_StatisticsAgent().Load();
  // At 60 frames a second, 40 frames are about 0.67 s, enough for one wait of 0.5 s between the
  // two classes.
  world_->StepFrames(40);  // the routine waits 0.5 s between classes
  EXPECT_TRUE(GamePrefs::GetBool(LV_StatisticsAgent::StatisticsPatch::kPrefKey));
  // The stored preference is now true, so this Load does not ask for the pictures again and the
  // counter stays at 1.
  LV_StatisticsAgent().Load();
  EXPECT_EQ(asked, 1);
  auto props = platform::EventRecorder::Get().EventsOf(platform::EventRecorder::kNotSent);
  ASSERT_GE(props.size(), 2u);
  EXPECT_EQ(props[0].name, "property:image_finished");
  // Two pictures are finished, with 120 + 80 = 200 cells; both sums go out as text.
  EXPECT_EQ(props[0].params["value"], "2");
  EXPECT_EQ(props[1].name, "property:cell_finished");
  EXPECT_EQ(props[1].params["value"], "200");
}

TEST(StatisticsTSConfig, StepsPerPictureAndTheIndexRebuiltAfterLoading) {
  LV_StatisticsTSConfig config;
  config.AddPictureOperation("p1", 1);
  config.AddPictureOperation("p1", 3);
  config.AddPictureSpecialOperation("p1", 2);
  // An empty picture name adds no record, which is why the size below is 1.
  config.AddPictureOperation("", 1);
  EXPECT_TRUE(config.HasPictureOperation("p1", 3));
  // Step 2 was added as a special operation only. The two kinds are kept in separate masks and do
  // not answer for each other.
  EXPECT_FALSE(config.HasPictureOperation("p1", 2));
  EXPECT_EQ(config.DataImageFunnel.size(), 1u);
  auto text = engine::ToJson(config);
  ASSERT_TRUE(text);
  // Each step is one bit of a mask: steps 1 and 3 give 2 + 8 = 10, special step 2 gives 4. The key
  // spelling "SpecailOperation" belongs to the stored format, so changing it would stop saved data
  // from being read.
  EXPECT_EQ(*text,
            R"({"DataImageFunnel":[{"NormalOperation":10,"SpecailOperation":4,"PicName":"p1"}],"StoryBookFunnel":{}})");
  LV_StatisticsTSConfig loaded = engine::FromJson<LV_StatisticsTSConfig>(*text);
  EXPECT_FALSE(loaded.HasPictureOperation("p1", 1));  // not indexed until CheckAndReset
  loaded.CheckAndReset();
  EXPECT_TRUE(loaded.HasPictureOperation("p1", 1));
  EXPECT_TRUE(loaded.HasPictureSpecialOperation("p1", 2));
  loaded.AddPictureOperation("p1", 65);  // modulo 64: step 1
  // The picture was found through the rebuilt index, so the step went into its existing record and
  // no second "p1" was added.
  EXPECT_EQ(loaded.DataImageFunnel.size(), 1u);
}

}  // namespace
