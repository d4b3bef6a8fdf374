/*
 * Drives the gallery's banner area in the running app and checks which banners the carousel holds,
 * how it moves, what its taps open and which analytics are recorded. A test calls Start, which
 * brings the app up, optionally with the cross-promotion remote configuration, opens the main
 * window and keeps pointers to the gallery and its banner area. It then acts through the UI
 * driver, or calls banner methods directly, and pumps frames until the effect appears. Results are
 * read from the banner area's lists, the event recorder, the address opener, the player's save and
 * the log. The recorder and the opener are process-wide, so tests clear or reset them before
 * counting.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ads_analytics/LVEvent3.h"
#include "content/agents/LV_PlayerConfigAgent.h"
#include "content/agents/LoadedPlayerSave.h"
#include "content/catalogue/DataHelper.h"
#include "content/catalogue/PictureData.h"
#include "engine/canvas/raw_image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/io/files.h"
#include "engine/render/texture2d.h"
#include "framework/hubs/HubEvent.h"
#include "framework/hubs/UIAction_2.h"
#include "framework/hubs/UIBridge.h"
#include "framework/time/LocalTime.h"
#include "home/gallery/LV_GalleryPanel.h"
#include "home/gallery/banners/EditorChoiceBanner.h"
#include "home/gallery/banners/EditorChoiceDay.h"
#include "home/gallery/banners/LV_GUSHIBanner.h"
#include "home/gallery/banners/LV_GalleryBNRecord.h"
#include "home/gallery/banners/LV_GalleryBanners.h"
#include "platform/event_recorder.h"
#include "platform/url_opener.h"
#include "storage/PathDefine.h"
#include "support/app_run.h"
#include "support/ui_test_driver.h"
#include "ui/UIManager.h"
#include "ui/shared/LV_GalleryImgItem.h"

namespace {

using testing_support::AppRun;
using testing_support::UiTestDriver;

// Ends with a slash because the tests append child paths straight to it.
constexpr const char* kGallery = "GameMainWindow/Root/Panels/LV_GalleryPanel/";
constexpr const char* kPromotionTap =
    "GameMainWindow/Root/Panels/LV_GalleryPanel/TopBar/PromotionPlace/PromotionBtn/Wobble/Btn";
constexpr const char* kPromotionUrl = "https://promo.brimvale.test/next-game";

std::string RemoteConfigFile() {
  return std::string(BRIMVALE_SOURCE_DIR) + "/tests/home/data/cross_promotion_remote_config.json";
}

// Matches by name alone. An event that goes to two services comes back twice, so callers that
// count have to separate the services.
std::vector<platform::RecordedEvent> EventsNamed(const std::string& name) {
  std::vector<platform::RecordedEvent> out;
  for (const auto& e : platform::EventRecorder::Get().Events())
    if (e.name == name) out.push_back(e);
  return out;
}

// The gallery's banners through the real start-up road and the packaged main window.
class GalleryBannersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::is_directory("./assets/resources")) GTEST_SKIP() << "the app package is not built here";
    // Addresses opened by an earlier test in the same process would otherwise be counted here.
    platform::UrlOpener::Get().Reset();
  }
  // A failed ASSERT can leave a test while the coarse frame step is set; restoring 1/60 s here
  // keeps it from reaching the next test.
  void TearDown() override { engine::Time::SetFixedFrameDelta(1.0 / 60.0); }
  // Called by the tests and not by SetUp, because they need different remote configurations. A
  // failed ASSERT returns from this method only, so callers wrap it in ASSERT_NO_FATAL_FAILURE to
  // stop as well.
  void Start(bool crossPromotion) {
    run = std::make_unique<AppRun>(std::string("Banners_") +
                                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
    AppRootOptions options = run->Options();
    if (crossPromotion) options.remoteConfigFile = RemoteConfigFile();
    ASSERT_TRUE(run->Start(options));
    ASSERT_TRUE(run->PumpUntilDataLoaded());
    if (crossPromotion) {
      // The remote switch reaches the player's save some frames after the start. Waiting here
      // means the gallery opens with the promotion already switched on.
      ASSERT_TRUE(run->PumpUntil(
          [] {
            LV_PlayerConfigAgent* p = LoadedPlayerSave();
            return p && p->OpenCrossPromotion();
          },
          2000))
          << "the remote configuration switched the promotion on";
    }
    driver = std::make_unique<UiTestDriver>(*run);
    ASSERT_NE(UIManager::Instance()->ShowWindow("GameMainWindow"), nullptr);
    ASSERT_TRUE(driver->WaitShown("GameMainWindow"));
    gallery = LV_GalleryPanel::instance();
    ASSERT_NE(gallery, nullptr);
    area = gallery->banners.Get();
    ASSERT_NE(area, nullptr);
    // A condition that is never true makes PumpUntil run its full number of frames. The tests use
    // this wherever they need a plain wait.
    run->PumpUntil([] { return false; }, 5);
  }
  // Game time runs in steps of `delta` seconds for the frames given (the waits of a minute and more).
  void PumpSeconds(double seconds, double delta = 0.25) {
    // At the default step of 0.25 s, 59.5 seconds take 238 frames instead of 3570. The normal step
    // is restored afterwards so that animations and taps run at their usual rate.
    engine::Time::SetFixedFrameDelta(delta);
    run->PumpUntil([] { return false; }, static_cast<int>(seconds / delta));
    engine::Time::SetFixedFrameDelta(1.0 / 60.0);
  }
  template <class B>
  B* BannerOf() const {
    // Searches newBanners, which also holds banners that are hidden at the moment, such as the
    // story banner without a story. Shown() reads the carousel's current list instead.
    for (const auto& h : area->newBanners)
      if (auto* b = dynamic_cast<B*>(h.Get())) return b;
    return nullptr;
  }
  PromotionBtnPanel* Promotion() const { return area->m_promotionBtn.Get(); }
  // Gives null past the end of the list, so comparing a missing place with a banner fails the
  // expectation instead of reading outside the vector.
  LV_ABanner* Shown(size_t i) const {
    return i < area->curShowingLV_ABanners.size() ? area->curShowingLV_ABanners[i].Get() : nullptr;
  }

  std::unique_ptr<AppRun> run;
  std::unique_ptr<UiTestDriver> driver;
  LV_GalleryPanel* gallery = nullptr;
  LV_GalleryBanners* area = nullptr;
};

TEST_F(GalleryBannersTest, WithoutAStoryTheCarouselHoldsTheEditorChoiceAndDailyBannersWithTheirLights) {
  ASSERT_NO_FATAL_FAILURE(Start(false));
  LV_GUSHIBanner* story = BannerOf<LV_GUSHIBanner>();
  ASSERT_NE(story, nullptr);
  EXPECT_FALSE(story->sceneObject()->ActiveSelf()) << "the story banner left at the gallery's show";
  // An ASSERT, because the next lines dereference places 0 to 2.
  ASSERT_EQ(area->curShowingLV_ABanners.size(), 3u);
  EXPECT_EQ(Shown(0)->bnType, BannerType::LVEditorChoice);
  EXPECT_EQ(Shown(1)->bnType, BannerType::LVEditorChoice2);
  EXPECT_EQ(Shown(2)->bnType, BannerType::Daily);
  EXPECT_EQ(area->pageLights.size(), 3u);
  EXPECT_FALSE(Promotion()->isShown()) << "no cross promotion is due without the remote switch";
  // The lights follow the automatic advance.
  const int before = area->topSr->choosingIndex;
  // 340 frames at 1/60 s are about 5.7 seconds, long enough for one automatic advance and too
  // short for a second.
  run->PumpUntil([] { return false; }, 5 * 60 + 40);
  // The advance wraps round: from index 2 of three banners it goes to 0.
  EXPECT_EQ(area->topSr->choosingIndex, (before + 1) % 3);
  // rfind with position 0 returning 0 means "starts with", so a suffix on the sprite's name does
  // not matter.
  EXPECT_EQ(area->pageLights[static_cast<size_t>(area->topSr->choosingIndex)]->sprite()->name.rfind("BannerLightOn", 0),
            0u);
}

// The carousel takes the pointer's drags: a quick flick moves one banner on and a slow short drag snaps back, and
// neither counts as a tap of the banner under the finger.
TEST_F(GalleryBannersTest, APointerFlickMovesOneBannerAndASlowDragSnapsBack) {
  ASSERT_NO_FATAL_FAILURE(Start(false));
  std::vector<std::shared_ptr<PictureItemClickArgs>> clicks;
  auto token = UIBridge::onPictureItemClick.Connect(
      [&](const std::shared_ptr<PictureItemClickArgs>& a) { clicks.push_back(a); });
  const std::string carousel = std::string(kGallery) + "CarouselArea/Banners";
  struct Case {
    const char* what;
    float by;
    int frames;
    int step;  // banners moved from the one shown at the press
  };
  // Speed separates the cases: 150 units in 4 frames is 37.5 a frame, while 60 units in 60 frames
  // is 1 a frame. The steps 1, 0 and -1 bring the carousel back to the banner it began with.
  for (const Case& c : {Case{"a quick flick to the left", -150.f, 4, 1}, Case{"a slow short drag", -60.f, 60, 0},
                        Case{"a quick flick to the right", 150.f, 4, -1}}) {
    SCOPED_TRACE(c.what);
    const int count = area->topSr->Count();
    ASSERT_GE(count, 2);
    const int before = area->topSr->choosingIndex;
    ASSERT_TRUE(driver->DragBy(UiTarget::Path(carousel), {c.by, 0.f}, c.frames));
    // The index and position are compared after the glide has ended, since the banners are still
    // moving when the finger lifts.
    ASSERT_TRUE(run->PumpUntil([&] { return !area->topSr->isMovingToNext; }, 120));
    // The remainder of a negative number is negative in C++, so count is added before the second
    // one. From index 0 with step -1 and three banners: -1, then 2, the last banner.
    EXPECT_EQ(area->topSr->choosingIndex, ((before + c.step) % count + count) % count);
    // Whichever banner is chosen has to come to rest at x = 0, after a snap back as well as after
    // a move.
    EXPECT_NEAR(area->topSr->XOf(area->topSr->choosingIndex), 0.f, 0.1f);
    EXPECT_EQ(
        area->pageLights[static_cast<size_t>(area->topSr->choosingIndex)]->sprite()->name.rfind("BannerLightOn", 0),
        0u);
  }
  EXPECT_TRUE(clicks.empty()) << "a drag is no tap";
}

TEST_F(GalleryBannersTest, AStoryBannerGivenAStoryComesBackWithItsCoverAndOpensTheBook) {
  ASSERT_NO_FATAL_FAILURE(Start(false));
  LV_GUSHIBanner* story = BannerOf<LV_GUSHIBanner>();
  ASSERT_NE(story, nullptr);
  const StoryDataObj* book = DataHelper::GetStory("garden_friends");
  ASSERT_NE(book, nullptr);
  ASSERT_FALSE(book->story.coverImageName.empty());
  // The cover as the downloads would have stored it.
  const std::string path = PathDefine::GetPicTexturePath(book->story.coverImageName, PicTextureType::NetImageIcon,
                                                         PicSourceType::Story_Cover, false);
  // The run's data folder may not have the cover's folder yet, and the file cannot be written
  // without it.
  ASSERT_TRUE(engine::files::CreateDirectories(engine::files::Parent(path)));
  // A small texture is encoded as a real JPG so that the banner has something it can decode; its
  // picture does not matter.
  auto cover = engine::Texture2D::Create(32, 16, engine::TextureFormat::RGBA32, false, "cover");
  ASSERT_TRUE(engine::files::WriteAllBytes(path, cover->EncodeToJPG(90)));
  cover->Destroy();
  platform::EventRecorder::Get().Clear();
  BannerConfig config;
  config.type = BannerConfigType::Story;
  config.eventId = "garden_friends";
  config.picId = "animal_bee";
  config.title = "story_garden_title";
  config.content = "story_garden_text";
  // The configuration is passed by address, and the local object stays alive until the test ends.
  story->SetItem(&config, 440.f, 4);
  // The banner stays hidden until its cover has been read, so this wait of up to 600 frames also
  // proves that the stored file was found.
  ASSERT_TRUE(run->PumpUntil([&] { return story->sceneObject()->ActiveSelf(); }, 600)) << "the cover came";
  // The story banner joins the three that were there, and the page lights are rebuilt to the same
  // number.
  EXPECT_EQ(area->curShowingLV_ABanners.size(), 4u);
  EXPECT_EQ(area->pageLights.size(), 4u);
  EXPECT_NE(story->title->text(), "story_garden_title") << "the title shows its text, not its key";
  EXPECT_TRUE(LV_GalleryBNRecord::Instance()->HasSendRecordBannerShow(BannerConfigType::Story));
  std::vector<std::string> taps;
  auto token = LV_GalleryBNRecord::onBannerClick.Connect([&](BannerConfigType t, std::string pic, std::string) {
    taps.push_back(LV_GalleryBNRecord::TypeName(t) + (":" + pic));
  });
  story->OpenStory();
  // The click carries the configuration's picture id, not the story's event id, and a single tap
  // is reported.
  EXPECT_EQ(taps, (std::vector<std::string>{"Story:animal_bee"}));
}

TEST_F(GalleryBannersTest, TheEditorChoiceBannersShowTodaysPicturesAndOpenThem) {
  ASSERT_NO_FATAL_FAILURE(Start(false));
  const std::vector<DailyUpdate>& list = EditorChoiceBanner::DailyUpdates();
  // Two records are needed because the first banner takes entry 0 and the second takes entry 1.
  ASSERT_GE(list.size(), 2u) << "the built package holds daily-update records";
  auto* first = BannerOf<EditorChoiceBanner1>();
  auto* second = BannerOf<EditorChoiceBanner2>();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  // One moment serves both comparisons, so the two expected pictures are worked out for the same
  // day.
  const engine::DateTime now = LocalTime::Now();
  EXPECT_EQ(first->curPicName, EditorChoiceDay::PicOfDay(list[0], now));
  EXPECT_EQ(second->curPicName, EditorChoiceDay::PicOfDay(list[1], now));
  EXPECT_NE(DataHelper::GetPicData(first->curPicName), nullptr) << "a picture of the catalogue";
  ASSERT_TRUE(run->PumpUntil([&] { return first->isCanPaint && second->isCanPaint; }, 600));

  // A picture behind a video shows the lock until the video unlocked it; the lock is read at each enable.
  PictureData* locked = nullptr;
  // Walks the whole catalogue but keeps the first video-locked picture found; classes without a
  // picture list are passed over.
  for (const PictureClass& c : *DataHelper::GetAllPicClass())
    if (auto* pics = DataHelper::GetPicDatas(c.name))
      for (PictureData* p : *pics)
        if (!locked && p && p->unlockType == PicUnlockType::Video) locked = p;
  ASSERT_NE(locked, nullptr) << "the catalogue has a video-locked picture";
  const std::string today = first->curPicName;
  PictureData* todayData = first->curPicData;
  // The name and the data describe the same picture, so they are swapped together, and both are
  // put back before the tap further down.
  first->curPicName = locked->nameID;
  first->curPicData = locked;
  // Switching the object off and on runs the enable step again, and that is where the lock is
  // read.
  first->sceneObject()->SetActive(false);
  first->sceneObject()->SetActive(true);
  EXPECT_TRUE(first->isNeedWathAd);
  EXPECT_TRUE(first->adImg->ActiveSelf());
  // Recording the watched video in the save changes nothing on the banner by itself; the next
  // enable picks it up.
  LoadedPlayerSaveToChange("test")->AddWatchUnlockVideoPic(locked->nameID);
  first->sceneObject()->SetActive(false);
  first->sceneObject()->SetActive(true);
  EXPECT_FALSE(first->isNeedWathAd);
  EXPECT_FALSE(first->adImg->ActiveSelf());
  EXPECT_EQ(first->curPicName, locked->nameID) << "the day is chosen once per banner";
  first->curPicName = today;
  first->curPicData = todayData;
  first->sceneObject()->SetActive(false);
  first->sceneObject()->SetActive(true);
  // The real picture of the day was put back, so the tap waits until the banner reports that it
  // can be painted again.
  ASSERT_TRUE(run->PumpUntil([&] { return first->isCanPaint; }, 600));

  std::vector<std::shared_ptr<PictureItemClickArgs>> clicks;
  auto token = UIBridge::onPictureItemClick.Connect(
      [&](const std::shared_ptr<PictureItemClickArgs>& a) { clicks.push_back(a); });
  // Brings the first banner into view, so the tap lands on its paint button and not on a
  // neighbour.
  area->topSr->SetChooseBanner(first);
  ASSERT_TRUE(driver->Tap(std::string(kGallery) + "CarouselArea/Banners/Track/EditorChoice1/Card/PaintBtn", 2));
  ASSERT_EQ(clicks.size(), 1u);
  EXPECT_EQ(clicks[0]->picName, today);
  EXPECT_EQ(clicks[0]->viewType, PicViewType::Gallery);
  // The click has to pass on the banner's own lock state, whichever it is for today's picture.
  EXPECT_EQ(clicks[0]->isNeedWatchVideoToUnlockPic, first->isNeedWathAd);
}

TEST_F(GalleryBannersTest, BannerShowsAreSentOncePerTypeAndTapsEachTime) {
  ASSERT_NO_FATAL_FAILURE(Start(false));
  // A new record drops the types that may have been marked as shown while the gallery came up;
  // such a mark would suppress the first show sent below. The recorder is cleared after Init for
  // the same reason.
  LV_GalleryBNRecord::ResetInstanceForTests();
  LV_GalleryBNRecord::Instance()->Init();
  platform::EventRecorder::Get().Clear();
  struct Case {
    BannerConfigType type;
    int shows, taps;
    const char* showEvent;  // the plain events each type sends (the story banner's goes to the social SDK only)
    const char* tapEvent;
  };
  // Shows collapse and taps do not: two Daily shows give one show event and two taps give two;
  // three Facebook shows still give one.
  const Case cases[] = {
      {BannerConfigType::Daily, 2, 2, "launch:top_banner_show_daily", "launch:top_banner_click_daily"},
      {BannerConfigType::Facebook, 3, 1, "launch:top_banner_show_fb", "launch:top_banner_click_fb"},
      {BannerConfigType::Story, 2, 0, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    for (int i = 0; i < c.shows; ++i) gallery->SendBannerShowRecord(c.type, "animal_lion_2", "banner_daily_title");
    for (int i = 0; i < c.taps; ++i) gallery->SendClickBannerRecord(c.type, "animal_lion_2", "banner_daily_title");
    EXPECT_TRUE(LV_GalleryBNRecord::Instance()->HasSendRecordBannerShow(c.type));
  }
  // No show was sent for Picture, so the marks are kept per type and one type does not set
  // another.
  EXPECT_FALSE(LV_GalleryBNRecord::Instance()->HasSendRecordBannerShow(BannerConfigType::Picture));
  const auto names = platform::EventRecorder::Get().NamesOf(platform::EventRecorder::kNotSent);
  for (const Case& c : cases) {
    // Story has no plain event names to look for; its mark was already checked in the loop above.
    if (!c.showEvent) continue;
    EXPECT_EQ(std::count(names.begin(), names.end(), c.showEvent), 1) << c.showEvent;
    EXPECT_EQ(std::count(names.begin(), names.end(), c.tapEvent), c.taps) << c.tapEvent;
  }
}

// The promotion road with the remote switch on: after the open minute of play the cross-promotion banner leads and
// the button pops in; a tap opens the address and the button comes back a minute of game time later, while the
// taps stay under three.
TEST_F(GalleryBannersTest, AfterTheOpenMinuteTheCrossPromotionLeadsAndTheButtonReturnsWhileTapsStayUnderThree) {
  ASSERT_NO_FATAL_FAILURE(Start(true));
  EXPECT_FALSE(Promotion()->isShown());
  EXPECT_NE(Shown(0), area->crossPromotionBanner.Get());
  engine::Time::SetFixedFrameDelta(0.25);
  // 360 frames of a quarter second allow up to 90 seconds of play, enough to pass the open minute.
  ASSERT_TRUE(run->PumpUntil([&] { return Shown(0) == area->crossPromotionBanner.Get(); }, 4 * 90))
      << "the play-time event of the open minute rebuilt the carousel; play time "
      << DataHelper::GetAttribute(PlayerAttribute::gameTime) << " s, open minute "
      << LoadedPlayerSave()->Check_open_promotionMin() << ", close minute "
      << LoadedPlayerSave()->Check_close_promotionMin();
  engine::Time::SetFixedFrameDelta(1.0 / 60.0);
  // Counts the banner in the whole carousel, because finding it in first place would not reveal a
  // second copy further on.
  EXPECT_EQ(std::count_if(area->curShowingLV_ABanners.begin(), area->curShowingLV_ABanners.end(),
                          [&](const auto& h) { return h.Get() == area->crossPromotionBanner.Get(); }),
            1);
  // Four lights: the cross-promotion banner and the three that the carousel holds without it.
  EXPECT_EQ(area->pageLights.size(), 4u);
  EXPECT_EQ(area->topSr->choosingIndex, 0);
  EXPECT_TRUE(Promotion()->isShown());
  // A second rebuild keeps one cross-promotion banner.
  area->OnBannerDataRefreshed();
  EXPECT_EQ(area->curShowingLV_ABanners.size(), 4u);

  // A tap during the pop-in is refused.
  area->m_promotionBtn->Show(true);
  // The click handler is called directly, past the pointer, so the refusal has to come from the
  // button's own state during the animation.
  area->m_promotionBtn->__OnBtnClick();
  EXPECT_TRUE(platform::UrlOpener::Get().Opened().empty());
  // 20 frames, a third of a second, let the pop-in finish; until then a tap would be refused.
  run->PumpUntil([] { return false; }, 20);
  LV_PlayerConfigAgent* player = LoadedPlayerSave();
  // After taps 1 and 2 the button returns a minute later; after tap 3 it stays away, though the
  // third tap itself still opens the address.
  for (int tap = 1; tap <= 3; ++tap) {
    SCOPED_TRACE(tap);
    ASSERT_TRUE(Promotion()->isShown());
    ASSERT_TRUE(driver->Tap(kPromotionTap, 20));
    EXPECT_EQ(platform::UrlOpener::Get().Opened().size(), static_cast<size_t>(tap));
    EXPECT_EQ(platform::UrlOpener::Get().Opened().back(), kPromotionUrl);
    EXPECT_EQ(player->Record_clickpromotion_num(), tap);
    run->PumpUntil([] { return false; }, 20);  // the pop-out
    EXPECT_FALSE(Promotion()->isShown());
    // The 20 frames above and 59.5 seconds make about 59.8 seconds since Tap returned, just short
    // of the minute. The further second below carries it past.
    PumpSeconds(59.5);
    EXPECT_FALSE(Promotion()->isShown()) << "not before the minute";
    PumpSeconds(1.0);
    run->PumpUntil([] { return false; }, 20);
    EXPECT_EQ(Promotion()->isShown(), tap < 3) << "back after the minute while the taps stay under three";
  }
  // Opened() lists the addresses asked for, while LastLaunched() tells whether an outside program
  // was started for one.
  EXPECT_FALSE(platform::UrlOpener::Get().LastLaunched().has_value()) << "no handler was started";
}

TEST_F(GalleryBannersTest, AddressesAndIconNamesFromTheRemoteConfigurationAreCheckedWhereTheyAreUsed) {
  ASSERT_NO_FATAL_FAILURE(Start(false));
  LV_PlayerConfigAgent* player = LoadedPlayerSaveToChange("test");
  ASSERT_NE(player, nullptr);
  // Counts files and folders at every depth and gives 0 for a folder that does not exist. It
  // compares entries, not sizes, so a growing log does not change the result.
  const auto filesUnder = [](const std::string& folder) {
    size_t n = 0;
    if (std::filesystem::is_directory(folder))
      for ([[maybe_unused]] const auto& e : std::filesystem::recursive_directory_iterator(folder)) ++n;
    return n;
  };
  // A script, a local file, an empty text and a mail address: none is a web address, and each is
  // tried through the promotion button's road and the banner's.
  for (const char* url : {"javascript:alert(1)", "file:///etc/passwd", "", "mailto:x@brimvale.test"}) {
    SCOPED_TRACE(url);
    player->OpenCrossPromotion(true);
    player->OpenCrossPromotionURL(std::string(url));
    area->OnClickPromotion();
    area->crossPromotionBanner->OnCllickBtn();
  }
  run->PumpUntil([] { return false; }, 2);
  EXPECT_TRUE(platform::UrlOpener::Get().Opened().empty());
  // Four addresses by two roads give at least eight refusals in the log, so neither road drops one
  // silently.
  EXPECT_GE(run->CountLines("not a web address"), 8);
  player->OpenCrossPromotionURL(std::string(kPromotionUrl));
  // The same banner opens a proper web address, which shows that the refusals came from the
  // addresses and not from a banner that could not open anything.
  area->crossPromotionBanner->OnCllickBtn();
  EXPECT_EQ(platform::UrlOpener::Get().Opened(), (std::vector<std::string>{kPromotionUrl}));

  const std::string icons = PathDefine::NetImageIconFolderPath();
  const std::string data = run->DataDir();
  // Taken after the address checks and just before the icon names, so that new entries can be put
  // down to the icons.
  const size_t before = filesUnder(data);
  // Names with folder parts, either kind of slash, a control character or just two dots. In the
  // fourth, the hex escape ends at the y, so the text is x, the byte 1, y.
  for (const char* name : {"../../escape", "a/b", "a\\b", "x\x01y", ".."}) {
    SCOPED_TRACE(name);
    player->Open_small_promotion_icon(true);
    player->Small_promotion_icon(std::string(name));
    engine::SceneObject* o = engine::SceneObject::Create("Promo");
    engine::EnsureRectTransform(o);
    engine::SceneObject* net = engine::SceneObject::Create("Net");
    net->transform()->SetParent(o->transform(), engine::Keep::Local);
    auto* btn = o->AddComponent<PromotionBtnPanel>();
    // The image is attached before Init, so a button that did accept the name would have somewhere
    // to show the icon.
    btn->netRawImage = net->AddComponent<engine::RawImage>();
    btn->Init();
    // 30 frames give a wrongly accepted icon time to load or be written before the checks.
    run->PumpUntil([] { return false; }, 30);
    EXPECT_EQ(btn->netRawImage->texture(), nullptr);
  }
  run->PumpUntil([] { return false; }, 2);
  EXPECT_EQ(filesUnder(data), before) << "nothing was written under the data folder";
  // One log line at least for each of the five names, so a refused icon leaves a trace.
  EXPECT_GE(run->CountLines("PromotionBtnPanel icon"), 5);
  EXPECT_FALSE(icons.empty());
}

// The gallery cells that lie wholly between the category bar and the bottom menu for the exposure step are sent
// once each, by the picture each shows.
TEST_F(GalleryBannersTest, TheCellsInViewAreSentAsExposures) {
  ASSERT_NO_FATAL_FAILURE(Start(false));
  // Exposures recorded while the gallery opened are dropped, so the counts below cover just this
  // test's waiting period.
  platform::EventRecorder::Get().Clear();
  std::set<std::string> inView, all;
  const auto& cells = gallery->LV_GalleryImgItems[static_cast<size_t>(gallery->ShownPageView())];
  for (const auto& h : cells) {
    LV_GalleryImgItem* cell = h.Get();
    // Cells that are gone or inactive in the hierarchy show nothing to the player and are left out
    // of the expected names.
    if (!cell || !cell->sceneObject()->ActiveInHierarchy()) continue;
    all.insert(cell->nameID);
    // Cells announce their picture's object when they are made; announcing it twice keeps one watcher.
    ASSERT_NE(cell->showingPic.Get(), nullptr);
    RaiseEvent(UIAction_2::onGalleryItemSpawn,
               [&](GalleryItemSpawnArgs& a) { a.m_obj = cell->showingPic->sceneObject(); });
  }
  ASSERT_GE(all.size(), 4u);
  // Each exposure reaches the recorder once for each road it takes (the analytics service and the social SDK).
  const auto sent = [] {
    // A multiset keeps repeats, which a set would hide. Counting the first event's service alone
    // leaves out the copy sent by the other road; with no events the loop does not run, so front()
    // is not read.
    std::multiset<std::string> out;
    const auto events = EventsNamed("s_image_expousure");
    for (const auto& e : events)
      if (e.service == events.front().service) out.insert(e.params.value("name", ""));
    return out;
  };
  // 720 frames, 12 seconds at the normal step, cover the exposure step and leave time for a wrong
  // second sending to show up.
  run->PumpUntil([&] { return false; }, 60 * 12);
  const std::multiset<std::string> names = sent();
  ASSERT_FALSE(names.empty()) << "the cells in view were sent";
  for (const std::string& n : names) {
    EXPECT_EQ(names.count(n), 1u) << n << " once per period in view";
    EXPECT_TRUE(all.count(n)) << n << " is a cell's picture";
  }
  // Relies on the page holding more cells than fit between the two bars, so some active cells have
  // to be missing from the sent names.
  EXPECT_LT(names.size(), all.size()) << "the cells below the fold were not sent";
  // The first two cells form the top row, so finding both shows that the names sent came from the
  // visible end of the list.
  const std::string first = cells[0]->nameID, second = cells[1]->nameID;
  EXPECT_TRUE(names.count(first) && names.count(second)) << "the first row is in view";
}

}  // namespace
