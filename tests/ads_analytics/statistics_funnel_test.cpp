/*
 * Checks what reaches the host's analytics when pictures are shown, clicked, finished, shared or
 * stay in view, and when an ad is requested. Funnel steps are marked in a configuration object
 * owned by the fixture, which is how a repeated step stays silent. Menu events and window changes
 * decide which view name goes out as the event id. The last two tests build rectangles in a scene
 * and step frames to measure how long a gallery cell must be fully visible before it is reported.
 */
#include "ads_analytics/LVAndroid.h"
#include "ads_analytics/LVEvent3.h"
#include "content/configuration/LV_StatisticsTSConfig.h"
#include "ads_analytics/StatisticsSender.h"
#include "ads_analytics/statistics.h"
#include "analytics_fixture.h"
#include "app_shell/prefs_fixture.h"
#include "engine/canvas/rect_transform.h"
#include "framework/hubs/GameResponse.h"
#include "framework/hubs/UIAction.h"
#include "framework/hubs/UIAction_2.h"
#include "home/HomeExposureViews.h"
#include "home/gallery/tags/GalleryAnalyticsTags.h"
#include "ui/shared/LV_GalleryImgItem.h"

namespace {

using Step = StatisticsImageFunnelOperationNormalType;

// Funnel events reach the host's analytics only through the host-activity manager: install it.
class StatisticsFunnelTest : public PrefsTest {
 protected:
  // The manager is installed and the image-show object fetched before the recorder is cleared, so
  // nothing recorded during start-up is counted by a test.
  void SetUp() override {
    PrefsTest::SetUp();
    AnalyticsTest::ResetAll();
    StatisticsSender::ResetForTests();
    SDK::LV_SDKMgrr::InstallOnNewObject<SDK::LVAndroid>()->InitSDKManager();
    // The hook hands out a pointer to the member, so marks made by one call are seen by the next.
    // Each test has a new fixture and starts with no steps sent.
    AnalyticsEnvironment::Get().sentSteps = [this] { return &sent_; };
    // Each picture id gets a record of class "animal", so the lookup cannot be the reason why an
    // event is held back.
    AnalyticsEnvironment::Get().picRecord = [](const std::string&) {
      return std::optional<PicStatInfo>(PicStatInfo{"animal", 0});
    };
    centre_ = statistics::Instance()->GetStatisticsImageShow();
    platform::EventRecorder::Get().Clear();
  }
  void TearDown() override {
    AnalyticsTest::ResetAll();
    PrefsTest::TearDown();
  }
  // Flattens each funnel event to "picture step eventId", for example "p1 show All", in the order
  // recorded. Other host events are skipped.
  static std::vector<std::string> Funnel() {
    std::vector<std::string> out;
    for (const auto& e : platform::EventRecorder::Get().EventsOf(platform::EventRecorder::kHostAnalytics)) {
      if (e.name == "image_funnel")
        out.push_back(e.params["pic_id"].get<std::string>() + " " + e.params["image_operation"].get<std::string>() +
                      " " + e.params["eventId"].get<std::string>());
    }
    return out;
  }
  // Holds the steps already sent. Clearing the recorder does not touch it.
  LV_StatisticsTSConfig sent_;
  // Gives tests direct access to the window notifications and the check step.
  LVEvent2* centre_ = nullptr;
};

TEST_F(StatisticsFunnelTest, EachStepOncePerPictureWithTheEarlierStepsItImplies) {
  // A click implies that the picture was shown, so the first one sends both steps. The second
  // finds both marked and sends nothing.
  RaiseEvent(UIAction::onClickEnterGame, [](ClickEnterGameArgs& a) { a.nameId = "p1"; });
  RaiseEvent(UIAction::onClickEnterGame, [](ClickEnterGameArgs& a) { a.nameId = "p1"; });
  EXPECT_EQ(Funnel(), (std::vector<std::string>{"p1 show All", "p1 click All"}));

  // Only the recorded events are dropped here; show and click stay marked for "p1". The finish
  // below is therefore sent alone, without its earlier steps.
  platform::EventRecorder::Get().Clear();
  RaiseEvent(GameResponse::Paint::onFinishAllPaint, [](FinishAllPaintArgs& a) { a.picNameID = "p1"; });
  statistics::SendImageFunnelNormalEvent("p1", Step::download, "work");
  statistics::SendImageFunnelNormalEvent("p1", Step::share, "work");
  EXPECT_EQ(Funnel(), (std::vector<std::string>{"p1 finish All", "p1 download work", "p1 share work"}));

  platform::EventRecorder::Get().Clear();
  statistics::SendImageFunnelNormalEvent("p2", Step::share, "finish");  // a share implies show, click, finish
  // The implied steps carry the event id of the call that caused them, "finish" here. Download is
  // not among them: a share does not imply it.
  EXPECT_EQ(Funnel(),
            (std::vector<std::string>{"p2 show finish", "p2 click finish", "p2 finish finish", "p2 share finish"}));
}

TEST_F(StatisticsFunnelTest, EventPicturesAndAMissingRecordSendNothing) {
  // Names beginning with "event" are left out whatever their case, as "event_12" and "EVENT3"
  // show.
  statistics::SendImageFunnelNormalEvent("event_12", Step::click);
  statistics::SendImageFunnelNormalEvent("EVENT3", Step::click);
  // From here on there is no object to mark steps in. A click that would otherwise send show and
  // click for "p3" is dropped.
  AnalyticsEnvironment::Get().sentSteps = []() -> LV_StatisticsTSConfig* { return nullptr; };
  statistics::SendImageFunnelNormalEvent("p3", Step::click);
  EXPECT_TRUE(Funnel().empty());
}

TEST_F(StatisticsFunnelTest, TheViewNamesTheEventId) {
  // While the gallery is in view, the name of the chosen class serves as the event id.
  RaiseEvent(UIAction::onClickMenue, [](ClickMenueArgs& a) { a.menueName = "Animals"; });
  // Each send in this test uses a new picture id, because a step already marked for a picture
  // would be silent whatever the view.
  statistics::SendImageFunnelNormalEvent("p4", Step::show);
  RaiseEvent(UIAction::onClickBottomMenue,
             [](ClickBottomMenueArgs& a) { a.bottomMainMenue = BottomMainMenuType::Daily; });
  statistics::SendImageFunnelNormalEvent("p5", Step::show);
  // The story detail window takes precedence over the daily tab beneath it until it is hidden
  // again.
  centre_->OnWindowShown(ExposureViews::WindowRole::storyDetail);
  statistics::SendImageFunnelNormalEvent("p6", Step::show);
  centre_->OnWindowHidden(ExposureViews::WindowRole::storyDetail);
  RaiseEvent(UIAction::onClickBottomMenue,
             [](ClickBottomMenueArgs& a) { a.bottomMainMenue = BottomMainMenuType::Gallery; });
  centre_->OnWindowHidden(
      ExposureViews::WindowRole::mainWindow);  // none while the main window is away, but its last type was the gallery
  statistics::SendImageFunnelNormalEvent("p7", Step::show);
  // "p7" is named "Animals" although the class was chosen before the visits to the daily tab and
  // the story detail: the gallery remembers its class while other views are in front.
  EXPECT_EQ(Funnel(),
            (std::vector<std::string>{"p4 show Animals", "p5 show daily", "p6 show detailStory", "p7 show Animals"}));
}

// A tap that hides the main window before its click is raised names the tab it came from; once the main window is
// back, a tab without a view of its own names none, whatever was last hidden.
TEST_F(StatisticsFunnelTest, AClickThatHidesTheMainWindowNamesItsTab) {
  const auto tab = [](BottomMainMenuType type) {
    RaiseEvent(UIAction::onClickBottomMenue, [type](ClickBottomMenueArgs& a) { a.bottomMainMenue = type; });
  };
  const auto click = [](const char* id) {
    RaiseEvent(UIAction::onClickEnterGame, [id](ClickEnterGameArgs& a) { a.nameId = id; });
  };
  tab(BottomMainMenuType::Daily);
  // The window goes away before the click is raised, so "q1" can only get "daily" from what was
  // remembered at that moment.
  centre_->OnWindowHidden(ExposureViews::WindowRole::mainWindow);
  click("q1");
  centre_->OnWindowShown(ExposureViews::WindowRole::mainWindow);
  // The main window is back and this tab has no view name. "q2" gets "none", not the "daily" that
  // was hidden earlier.
  tab(BottomMainMenuType::Mine);
  click("q2");
  tab(BottomMainMenuType::Story);
  // A second hide replaces the remembered view, so "q3" gets "story".
  centre_->OnWindowHidden(ExposureViews::WindowRole::mainWindow);
  click("q3");
  EXPECT_EQ(Funnel(), (std::vector<std::string>{"q1 show daily", "q1 click daily", "q2 show none", "q2 click none",
                                                "q3 show story", "q3 click story"}));
}

TEST_F(StatisticsFunnelTest, SpecialAndStoryStepsOnce) {
  // Special steps are marked apart from normal ones and imply nothing: "likeFinish" goes out
  // without show, click or finish before it.
  statistics::SendImageFunnelSpecialEvent("p8", StatisticsImageFunnelOperationSpecialType::likeFinish, "work");
  statistics::SendImageFunnelSpecialEvent("p8", StatisticsImageFunnelOperationSpecialType::likeFinish, "work");
  statistics::SendonStoryBookEvent("fox", StatisticsStoryBookOperationType::enter);
  statistics::SendonStoryBookEvent("fox", StatisticsStoryBookOperationType::enter);
  EXPECT_EQ(Funnel(), (std::vector<std::string>{"p8 likeFinish work"}));
  // The funnel helper passes over story events, so the raw host list is read here. Four calls
  // leave two events, and the story one comes second.
  auto host = platform::EventRecorder::Get().EventsOf(platform::EventRecorder::kHostAnalytics);
  ASSERT_EQ(host.size(), 2u);
  EXPECT_EQ(host[1].name, "book_cover");
  EXPECT_EQ(host[1].params.dump(), R"({"eventId":"fox","type":"enter"})");
}

TEST_F(StatisticsFunnelTest, CheckStepFromTheGlobalConfiguration) {
  // Text that is zero or no number leaves the step at 1, while "2.5" is taken as it is.
  struct Case {
    const char* text;
    float step;
  } cases[] = {{"0", 1.f}, {"abc", 1.f}, {"2.5", 2.5f}};
  for (const auto& c : cases) {
    // The step is put back to 1 in each round, so a value accepted for one case cannot pass as the
    // result of another.
    centre_->mCheckStep = 1.f;
    // The hook captures this string by value, so it keeps its own copy and does not depend on the
    // loop variable.
    std::string text = c.text;
    // Only id 3001 gets an answer. A lookup under another id would find nothing and leave the step
    // unchanged.
    AnalyticsEnvironment::Get().globalConfigStr = [text](int id) {
      return id == 3001 ? std::optional<std::string>(text) : std::nullopt;
    };
    // Raising this event is what makes the setting get read; replacing the hook alone changes
    // nothing.
    RaiseEvent(GameResponse::Common::onDataInitFinish);
    EXPECT_FLOAT_EQ(centre_->mCheckStep, c.step) << c.text;
  }
}

TEST_F(StatisticsFunnelTest, AdShowRateSendsShowOnlyWhenTheAdCanShow) {
  // Reads two fields as strings from each host event, so it suits only a recorder that holds ad
  // events.
  auto names = [] {
    std::vector<std::string> out;
    for (const auto& e : platform::EventRecorder::Get().EventsOf(platform::EventRecorder::kHostAnalytics))
      out.push_back(e.name + " " + e.params["e_action"].get<std::string>() + " " +
                    e.params["e_scenes"].get<std::string>());
    return out;
  };
  // No ad has been made ready, so the attempt is reported but no show event follows it.
  statistics::Instance()->SendAdShowRate(LVEvent1::ObjectProValue::reward, LVEvent1::ScenesProValue::hint_pop);
  EXPECT_EQ(names(), (std::vector<std::string>{"ad_show_rate try_to_show hint_pop"}));
  auto e = platform::EventRecorder::Get().EventsOf(platform::EventRecorder::kHostAnalytics)[0];
  // The two day counts are 0 after the sender's reset in SetUp and go out as numbers, while the
  // other fields are text.
  EXPECT_EQ(
      e.params.dump(),
      R"({"e_action":"try_to_show","e_object":"reward","e_scenes":"hint_pop","e_retention_days":0,"e_play_days":0})");
}

TEST(LVEvent3Geometry, FullyInsideIncludesTheEdges) {
  using C = LVEvent2::Corners;
  // Corners run from lower left to upper left, upper right and lower right, with y growing
  // upwards. The checks below need both boxes in this order.
  auto box = [](float x0, float y0, float x1, float y1) {
    return C{engine::Vector3{x0, y0, 0}, engine::Vector3{x0, y1, 0}, engine::Vector3{x1, y1, 0},
             engine::Vector3{x1, y0, 0}};
  };
  C band = box(0, 100, 1080, 1800);
  // Inside on both axes: x 10 to 500 lies within 0 to 1080, and y 200 to 700 within 100 to 1800.
  EXPECT_TRUE(LVEvent3::IsFullyInside(box(10, 200, 500, 700), band));
  // The band lies inside itself, so touching an edge still counts as fully visible.
  EXPECT_TRUE(LVEvent3::IsFullyInside(band, band));
  EXPECT_FALSE(LVEvent3::IsFullyInside(box(10, 50, 500, 700), band));     // sticks out below
  EXPECT_FALSE(LVEvent3::IsFullyInside(box(10, 1500, 500, 1900), band));  // sticks out above
  // One unit beyond the left edge is enough to fail, so x is checked as well as y.
  EXPECT_FALSE(LVEvent3::IsFullyInside(box(-1, 200, 500, 700), band));
}

TEST_F(StatisticsFunnelTest, ExposureOncePerPeriodOfFullVisibility) {
  // The rectangle is centred on y and reaches h/2 up and down: y 900 with height 100 spans 850 to
  // 950. The refresh applies the new size and position before anything measures it.
  auto makeRect = [](const char* name, float y, float h) {
    engine::SceneObject* o = engine::SceneObject::Create(name);
    engine::RectTransform* r = engine::EnsureRectTransform(o);
    r->set_size_delta({1080.f, h});
    r->set_anchored_position({0.f, y});
    r->refresh();
    return o;
  };
  engine::SceneObject* top = makeRect("top", 900.f, 100.f);         // y 850..950
  engine::SceneObject* bottom = makeRect("bottom", -900.f, 100.f);  // y -950..-850
  // The two bars mark the upper and lower limits of the visible area, so they are announced before
  // the cell is.
  RaiseEvent(UIAction_2::onGalleryTopSpawn, [&](GalleryTopSpawnArgs& a) { a.m_obj = top; });
  RaiseEvent(UIAction_2::onGalleryBottomSpawn, [&](GalleryBottomSpawnArgs& a) { a.m_obj = bottom; });
  // A gallery cell as the home screens make it: the cell, its analytics tag and the picture it shows.
  ConnectHomeExposureViews();
  engine::SceneObject* cell = makeRect("cell", 0.f, 300.f);
  // The picture id is set before the spawn event, so it is already there when the cell is
  // announced.
  cell->AddComponent<LV_GalleryImgItem>()->nameID = "p9";
  cell->AddComponent<LVEVENT_GalleryImgItem>();
  RaiseEvent(UIAction_2::onGalleryItemSpawn, [&](GalleryItemSpawnArgs& a) { a.m_obj = cell; });
  LVEvent3* watcher = cell->GetComponent<LVEvent3>();
  // After the spawn event the cell must carry a watcher. Without one, the frames below would
  // measure nothing.
  ASSERT_NE(watcher, nullptr);
  // Each exposure is one host event (recorded unsent, or cached for the analytics service); its note for the
  // recommender is not counted.
  auto exposures = [] {
    // An exposure can land in either of two places, so the cached count and the unsent records are
    // added up.
    size_t n = SDK_ThirdPart::CachedEventCount();
    for (const auto& name : platform::EventRecorder::Get().NamesOf(platform::EventRecorder::kNotSent))
      n += name.rfind("recommender:", 0) != 0;
    return n;
  };
  world_->StepFrames(61);  // a little over the default 1 s step
  EXPECT_EQ(exposures(), 1u);
  // Two more seconds in view add nothing, because the cell has not left the visible area since the
  // first report.
  world_->StepFrames(120);
  EXPECT_EQ(exposures(), 1u);  // one per period
  auto* rect = cell->GetComponent<engine::RectTransform>();
  // The cell now spans 650 to 950 and overlaps the top bar, which begins at 850, so it is no
  // longer fully visible.
  rect->set_anchored_position({0.f, 800.f});  // half out
  rect->refresh();
  // A few frames have to pass here for the watcher to see the cell outside. Moving it out and back
  // between two frames would not end the period.
  world_->StepFrames(5);
  rect->set_anchored_position({0.f, 0.f});
  rect->refresh();
  // Back in full view, the cell needs the whole step again before the second report.
  world_->StepFrames(61);
  EXPECT_EQ(exposures(), 2u);
}

// Time in view counts only while the gallery is the view shown: under the daily tab a gallery cell keeps what it
// had, and the period goes on when the gallery comes back.
TEST_F(StatisticsFunnelTest, AGalleryCellUnderTheDailyTabKeepsItsTime) {
  auto makeRect = [](const char* name, float y, float h) {
    engine::SceneObject* o = engine::SceneObject::Create(name);
    engine::RectTransform* r = engine::EnsureRectTransform(o);
    r->set_size_delta({1080.f, h});
    r->set_anchored_position({0.f, y});
    r->refresh();
    return o;
  };
  engine::SceneObject* top = makeRect("top", 900.f, 100.f);
  engine::SceneObject* bottom = makeRect("bottom", -900.f, 100.f);
  RaiseEvent(UIAction_2::onGalleryTopSpawn, [&](GalleryTopSpawnArgs& a) { a.m_obj = top; });
  RaiseEvent(UIAction_2::onGalleryBottomSpawn, [&](GalleryBottomSpawnArgs& a) { a.m_obj = bottom; });
  ConnectHomeExposureViews();
  engine::SceneObject* cell = makeRect("cell", 0.f, 300.f);
  cell->AddComponent<LV_GalleryImgItem>()->nameID = "p10";
  cell->AddComponent<LVEVENT_GalleryImgItem>();
  RaiseEvent(UIAction_2::onGalleryItemSpawn, [&](GalleryItemSpawnArgs& a) { a.m_obj = cell; });
  LVEvent3* watcher = cell->GetComponent<LVEvent3>();
  ASSERT_NE(watcher, nullptr);
  const auto menu = [](BottomMainMenuType type) {
    RaiseEvent(UIAction::onClickBottomMenue, [type](ClickBottomMenueArgs& a) { a.bottomMainMenue = type; });
  };
  // 31 frames are about 0.52 s, below the 1 s step, so time has built up but nothing is due yet.
  world_->StepFrames(31);  // half the step
  // The sum is copied now, to be compared after the stay under the other tab.
  const float before = watcher->mCurSumTime;
  EXPECT_GT(before, 0.4f);
  menu(BottomMainMenuType::Daily);
  // Two seconds would be more than the whole step if they counted, so an unchanged sum shows that
  // the watcher stood still.
  world_->StepFrames(120);
  EXPECT_FLOAT_EQ(watcher->mCurSumTime, before) << "kept, neither grown nor reset";
  EXPECT_FALSE(watcher->lastTimeIsInCorner) << "nothing was sent under the daily tab";
  menu(BottomMainMenuType::Gallery);
  // Another 0.52 s added to the kept 0.52 s gives about 1.03 s and passes the step. Had the sum
  // been reset, these frames alone would fall short.
  world_->StepFrames(31);
  EXPECT_TRUE(watcher->lastTimeIsInCorner) << "the period went on to the step and was sent";
  EXPECT_EQ(watcher->LastPictureId(), "p10");
}

}  // namespace
