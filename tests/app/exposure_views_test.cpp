// The exposure analytics' view of the running app: the window hub's reports and each family's cell lookup, through
// the real start-up road.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "ads_analytics/ExposureViews.h"
#include "ads_analytics/LVEvent2.h"
#include "ads_analytics/statistics.h"
#include "app/OpenStoryOption.h"
#include "app_shell/windows/Panel_GameSetting.h"
#include "daily_story_events/daily/DailyRowViews.h"
#include "daily_story_events/stories/LVWindow_StoryDetail.h"
#include "daily_story_events/stories/LV_GushiImgItem.h"
#include "daily_story_events/stories/StoryBookPicItem.h"
#include "engine/core/scene_object.h"
#include "framework/hubs/HubEvent.h"
#include "framework/hubs/UIAction.h"
#include "content/catalogue/DataHelper.h"
#include "framework/hubs/GameResponse.h"
#include "framework/hubs/UIAction_2.h"
#include "home/gallery/LV_GalleryPanel.h"
#include "home/gallery/tags/GalleryAnalyticsTags.h"
#include "platform/event_recorder.h"
#include "home/windows/GameMainWindow.h"
#include "paint_ui/finish/CommendPictureItem.h"
#include "support/app_run.h"
#include "ui/UIManager.h"
#include "ui/shared/LV_GalleryImgItem.h"
#include "ui/widgets/TemplateScripts.h"

namespace {

using T = StatisticsImageShowEventType;
using Role = ExposureViews::WindowRole;

// Empty subclasses whose exact type differs from the windows they derive from, so RoleOf must
// recognise a family and not compare for one class.
class MainWindowVariant : public GameMainWindow {};
class StoryDetailVariant : public LVWindow_StoryDetail {};

// Each test gets its own app run, pumped until the main window is shown, since the expected view
// types start from that window. centre is the run's image-show object, borrowed from the
// statistics host and not deleted here.
class ExposureViewsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::is_directory("./assets/resources")) GTEST_SKIP() << "the app package is not built here";
    run = std::make_unique<testing_support::AppRun>(std::string("ExposureViews_") +
                                                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    ASSERT_TRUE(run->Start() && run->PumpUntilDataLoaded());
    ASSERT_TRUE(run->PumpUntil([] { return UIManager::Instance()->IsShown("GameMainWindow"); }, 600));
    statistics* host = statistics::InstanceNotAutoCreate();
    ASSERT_NE(host, nullptr);
    centre = host->GetStatisticsImageShow();
    ASSERT_NE(centre, nullptr);
  }
  // An inactive object holding one component of T: enough for the lookups, and nothing of it runs.
  template <class C>
  static C* Fixture(const char* name, engine::SceneObject* parent = nullptr) {
    engine::SceneObject* o = engine::SceneObject::Create(name);
    if (parent) o->transform()->SetParent(parent->transform(), engine::Keep::Local);
    // The object is made inactive before the component is added, so the component is never added
    // to an active object; the other order could let its start-up hooks run.
    o->SetActive(false);
    return o->AddComponent<C>();
  }
  // Joins the main window's current type, its last type and the story detail's type, so one string
  // compare checks all three: "none/daily/none" means the main window is hidden and daily is
  // remembered.
  static std::string Types(const LVEvent2& c) {
    return std::string(LVEvent2::TypeName(c.mCurImageShowEventType_GameMainWindow)) + "/" +
           LVEvent2::TypeName(c.mCurImageShowLastEventType_GameMainWindow) + "/" +
           LVEvent2::TypeName(c.mCurImageShowEventType_DetailStory);
  }
  std::unique_ptr<testing_support::AppRun> run;
  LVEvent2* centre = nullptr;
};

// Follows one centre through a chain of window events in which each check builds on the state left
// by the one before, so the steps cannot be reordered freely.
TEST_F(ExposureViewsTest, ShownAndHiddenWindowsMoveTheViewTypes) {
  UIManager* ui = UIManager::Instance();
  EXPECT_EQ(Types(*centre), "gallery/none/none") << "the main window starts on the gallery";
  // The types are compared right after the event with no frame pumped, so the centre has to react
  // inside RaiseEvent.
  RaiseEvent(UIAction::onClickBottomMenue,
             [](ClickBottomMenueArgs& a) { a.bottomMainMenue = BottomMainMenuType::Daily; });
  EXPECT_EQ(Types(*centre), "daily/none/none");

  // Hiding the main window moves its current type into the last slot and showing it takes the type
  // back: daily/none becomes none/daily, then daily/daily. The last slot is not cleared on return,
  // so the later steps expect daily there.
  struct Step {
    const char* what;
    std::function<void()> act;
    const char* types;
  } steps[] = {
      {"the main window hides", [&] { ui->HideWindow("GameMainWindow", false); }, "none/daily/none"},
      {"the main window comes back", [&] { ui->ShowWindow("GameMainWindow", false); }, "daily/daily/none"},
      {"another window shows", [&] { ui->ShowWindow<Panel_GameSetting>(false, nullptr); }, "daily/daily/none"},
      {"and hides", [&] { ui->HideWindow<Panel_GameSetting>(false); }, "daily/daily/none"},
      // The two window subscriptions outlive a disabled centre.
      {"disabled, the main window hides",
       [&] {
         centre->SetEnabled(false);
         ui->HideWindow("GameMainWindow", false);
       },
       "none/daily/none"},
      {"disabled, it comes back", [&] { ui->ShowWindow("GameMainWindow", false); }, "daily/daily/none"},
  };
  for (const Step& s : steps) {
    s.act();
    EXPECT_EQ(Types(*centre), s.types) << s.what;
  }
  // A disabled centre hears no menu clicks.
  RaiseEvent(UIAction::onClickBottomMenue,
             [](ClickBottomMenueArgs& a) { a.bottomMainMenue = BottomMainMenuType::Gallery; });
  // Had the click been heard, the first part would read gallery.
  EXPECT_EQ(Types(*centre), "daily/daily/none");
  centre->SetEnabled(true);

  OpenStoryOption option{"garden_friends"};
  option.Arm();
  ASSERT_TRUE(run->PumpUntil([&] { return ui->IsShown(LVWindow_StoryDetail::kClassName); }, 900));
  EXPECT_EQ(centre->CurrentType(), T::detailStory);
  run->PumpUntil([] { return false; }, 60);  // its entrance ends
  ui->HideWindow(LVWindow_StoryDetail::kClassName, false);
  ASSERT_TRUE(run->PumpUntil([&] { return !ui->IsShown(LVWindow_StoryDetail::kClassName); }, 120));
  EXPECT_EQ(centre->mCurImageShowEventType_DetailStory, T::none);

  // Subclasses answer their family's test; other windows are no view.
  EXPECT_EQ(ExposureViews::RoleOf(*Fixture<MainWindowVariant>("variant main")), Role::mainWindow);
  EXPECT_EQ(ExposureViews::RoleOf(*Fixture<StoryDetailVariant>("variant detail")), Role::storyDetail);
  EXPECT_EQ(ExposureViews::RoleOf(*Fixture<Panel_GameSetting>("settings")), Role::other);
}

// Builds one small object tree per family and checks both halves of a lookup: find must return the
// exact component, and read must take the picture id from it.
TEST_F(ExposureViewsTest, EachViewFindsItsCellWhereTheFamilyPlacesIt) {
  // The gallery tag on the announced object, or on the cell above it.
  auto* tagged = Fixture<LVEVENT_GalleryImgItem>("gallery cell");
  // The id sits on the LV_GalleryImgItem beside the tag, while find is expected to return the tag;
  // read therefore has to go from one component to the other.
  tagged->sceneObject()->AddComponent<LV_GalleryImgItem>()->nameID = "g1";
  engine::SceneObject* picture = engine::SceneObject::Create("picture");
  picture->transform()->SetParent(tagged->transform(), engine::Keep::Local);
  // The daily marker on the object, else the big row among the parents.
  auto* marker = Fixture<LV_DailyEventObj>("daily marker");
  marker->m_picName = "d1";
  auto* bigRow = Fixture<LV_DailyBigImg>("daily big row");
  bigRow->m_currentPicName = "d2";
  // This child has no marker of its own, so the daily lookup has to climb to the big row above it.
  engine::SceneObject* bigChild = engine::SceneObject::Create("big row picture");
  bigChild->transform()->SetParent(bigRow->transform(), engine::Keep::Local);
  auto* recommended = Fixture<CommendPictureItem>("recommended");
  recommended->picName = "r1";
  auto* mine = Fixture<MinePrafabs>("my painting");
  mine->_index = "m1";
  auto* story = Fixture<StoryBookPicItem>("story page");
  auto* detail = Fixture<LV_GushiImgItem>("story detail cell");
  // No family component and no parent, so a search starting here must end with null.
  engine::SceneObject* bare = engine::SceneObject::Create("bare");

  struct Case {
    const char* what;
    T type;
    engine::SceneObject* object;
    engine::Component* cell;  // null: none is found
    // For a case with no cell this stays unused, because the loop goes on before reading.
    std::string picId;
  } cases[] = {
      {"gallery, on the object", T::gallery, tagged->sceneObject(), tagged, "g1"},
      {"gallery, among the parents", T::gallery, picture, tagged, "g1"},
      {"gallery, missing", T::gallery, bare, nullptr, ""},
      {"daily marker", T::daily, marker->sceneObject(), marker, "d1"},
      {"daily big row among the parents", T::daily, bigChild, bigRow, "d2"},
      {"daily, missing", T::daily, bare, nullptr, ""},
      {"recommended", T::finishFeature, recommended->sceneObject(), recommended, "r1"},
      {"my paintings", T::mypainting, mine->sceneObject(), mine, "m1"},
      {"story page, unbound", T::story, story->sceneObject(), story, ""},
      {"story detail cell, unbound", T::detailStory, detail->sceneObject(), detail, ""},
      {"story, missing", T::story, bare, nullptr, ""},
  };
  // A type without a family gives a null lookup, so a caller must test the pointer before using
  // find or read.
  EXPECT_EQ(ExposureViews::Cell(T::none), nullptr);
  EXPECT_EQ(ExposureViews::Cell(T::banner), nullptr) << "no family has a banner cell";
  for (const Case& c : cases) {
    const ExposureViews::CellLookup* lookup = ExposureViews::Cell(c.type);
    ASSERT_NE(lookup, nullptr) << c.what;
    engine::Component* found = lookup->find(*c.object);
    EXPECT_EQ(found, c.cell) << c.what;
    if (!found) continue;
    ExposureCellReading reading;
    // The old value proves that read overwrites picId even for an unbound story cell: there
    // "stale" must become empty, not stay.
    reading.picId = "stale";
    lookup->read(*found, reading);
    EXPECT_EQ(reading.picId, c.picId) << c.what;
    EXPECT_FALSE(reading.painted) << c.what << ": nothing is painted in a new save";
  }
}

// The first row of the gallery lies in view: of its two cells, the one whose picture is painted sends no exposure.
TEST_F(ExposureViewsTest, APaintedPictureSendsNoExposure) {
  LV_GalleryPanel* gallery = LV_GalleryPanel::instance();
  ASSERT_NE(gallery, nullptr);
  const auto& cells = gallery->LV_GalleryImgItems[static_cast<size_t>(gallery->ShownPageView())];
  ASSERT_GE(cells.size(), 2u);
  LV_GalleryImgItem* painted = cells[0].Get();
  LV_GalleryImgItem* fresh = cells[1].Get();
  ASSERT_TRUE(painted && fresh && !painted->nameID.empty() && !fresh->nameID.empty());
  // The ids are copied so the later checks do not depend on what the cells hold after 720 frames.
  const std::string paintedId = painted->nameID, freshId = fresh->nameID;
  // Marks the first picture as painted through the save event; this has to come before the spawn
  // events so that the centre meets it already painted.
  RaiseEvent(GameResponse::Paint::onSavePaintedData, [&](SavePaintedDataArgs& a) { a.picNameID = paintedId; });
  ASSERT_TRUE(DataHelper::IsPictureHasPainted(paintedId));
  // Start-up may already have recorded exposures of these cells; clearing leaves only what is sent
  // from here on.
  platform::EventRecorder::Get().Clear();
  for (LV_GalleryImgItem* cell : {painted, fresh})
    RaiseEvent(UIAction_2::onGalleryItemSpawn, [&](GalleryItemSpawnArgs& a) { a.m_obj = cell->sceneObject(); });
  run->PumpUntil([] { return false; }, 60 * 12);  // well over the exposure step
  // A set, since only whether a picture was sent matters, not how often.
  std::set<std::string> sent;
  for (const auto& e : platform::EventRecorder::Get().Events())
    if (e.name == "s_image_expousure") sent.insert(e.params.value("name", ""));
  // Finding the fresh picture shows that sending works in this run, which gives meaning to the
  // painted one's absence.
  EXPECT_TRUE(sent.count(freshId)) << "the unpainted cell in view is sent";
  EXPECT_FALSE(sent.count(paintedId)) << "the painted one is not";
}

}  // namespace
