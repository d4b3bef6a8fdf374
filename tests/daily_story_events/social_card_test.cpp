/*
 * Runs a FaceBookSinglePage inside a started app and checks how it reacts to configuration, link
 * taps and picture loads. SetUp builds the parts under an inactive root and wakes the root once
 * they are assigned; the tests then call InitByRemoteConfig, and for pictures RefreshPic after it.
 * Results are read from the part objects, the app-wide link opener, the run's log and the files in
 * its data folder. Picture loads finish some frames later, so those tests pump the run before
 * checking the outcome.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/canvas/image.h"
#include "engine/canvas/raw_image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/selectable.h"
#include "engine/canvas/text.h"
#include "engine/core/scene_object.h"
#include "daily_story_events/activity/FaceBookSinglePage.h"
#include "platform/url_opener.h"
#include "storage/PathDefine.h"
#include "support/app_run.h"

namespace {

using testing_support::AppRun;

// A social-activity card in the real app (the tab that makes them comes later): its parts built in code.
class SocialCardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip here returns before `run` and `card` are set; the test body is then not run, so no
    // test meets them null.
    if (!std::filesystem::is_directory("./assets/resources")) GTEST_SKIP() << "the app package is not built here";
    run = std::make_unique<AppRun>(std::string("SocialCard_") +
                                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
    ASSERT_TRUE(run->Start());
    ASSERT_TRUE(run->PumpUntilDataLoaded());
    // The opener is shared by the whole process, and one test compares its full list of opened
    // links, so earlier entries must go.
    platform::UrlOpener::Get().Reset();
    engine::SceneObject* root = engine::SceneObject::Create("Card");
    root->SetActive(false);  // parts first, then the wake binds the button
    auto part = [root](const char* name) { return engine::SceneObject::Create(name, root->transform()); };
    FaceBookSinglePage* c = root->AddComponent<FaceBookSinglePage>();
    c->m_loadingObj = engine::Handle<engine::SceneObject>(part("Loading"));
    c->m_contentRoot = engine::Handle<engine::SceneObject>(part("Content"));
    c->m_titile = engine::Handle<engine::Text>(part("Title")->AddComponent<engine::Text>());
    c->m_content = engine::Handle<engine::Text>(part("Body")->AddComponent<engine::Text>());
    c->remote_img = engine::Handle<engine::RawImage>(part("Remote")->AddComponent<engine::RawImage>());
    c->local_img = engine::Handle<engine::Image>(part("Local")->AddComponent<engine::Image>());
    c->newFlag = engine::Handle<engine::SceneObject>(part("New"));
    c->jumpBtn = engine::Handle<engine::Button>(part("Jump")->AddComponent<engine::Button>());
    root->SetActive(true);
    card = engine::Handle<FaceBookSinglePage>(c);
  }
  // Collects the paths of regular files below `dir`, for comparing the folder before and after an
  // action. Paths under a logs folder are left out, since the run may write its log between the
  // two looks. A folder that can't be read gives an empty set rather than an exception.
  static std::set<std::string> FilesUnder(const std::string& dir) {
    std::set<std::string> out;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(dir, ec); !ec && it != std::filesystem::end(it);
         it.increment(ec))
      if (it->is_regular_file() && it->path().string().find("/logs/") == std::string::npos)
        out.insert(it->path().string());
    return out;
  }
  // ActiveSelf reads the object's own flag, which is what the card switches, whatever its parents'
  // state.
  bool ContentShown() const { return card->m_contentRoot->ActiveSelf(); }
  bool LoadingShown() const { return card->m_loadingObj->ActiveSelf(); }

  std::unique_ptr<AppRun> run;
  engine::Handle<FaceBookSinglePage> card;
};

TEST_F(SocialCardTest, TheNewMarkFollowsEachInitialisation) {
  card->InitByRemoteConfig("fb_card", "No such key", "Another missing key", "https://brimvale.example", true);
  EXPECT_TRUE(card->newFlag->ActiveSelf());
  EXPECT_EQ(card->m_titile->text(), "No such key") << "a key without translation shows as itself";
  EXPECT_EQ(card->m_content->text(), "Another missing key");
  // The same card is set up again, so the mark has to be switched off and not merely left at a
  // default.
  card->InitByRemoteConfig("fb_card", "t", "c", "", false);
  EXPECT_FALSE(card->newFlag->ActiveSelf());
}

TEST_F(SocialCardTest, OnlyAWebLinkReachesTheLinkOpener) {
  // Refused links cover an empty one, two other schemes and a web address with a space in it; a
  // query string is accepted.
  const std::pair<const char*, bool> links[] = {{"https://brimvale.example/event?id=3", true},
                                                {"", false},
                                                {"file:///etc/passwd", false},
                                                {"mailto:help@brimvale.example", false},
                                                {"http://brimvale.example/a b", false},
                                                {"http://brimvale.example/ok", true}};
  for (const auto& [link, opens] : links) {
    // Each round sets the link anew before the tap, so the tap must use the link of the latest
    // set-up.
    card->InitByRemoteConfig("fb_card", "t", "c", link, false);
    card->jumpBtn->on_click.Raise();
  }
  // The whole list is compared, so an extra opening, a missing one or a changed order fails.
  EXPECT_EQ(platform::UrlOpener::Get().Opened(),
            (std::vector<std::string>{"https://brimvale.example/event?id=3", "http://brimvale.example/ok"}));
  // Six links less the two opened leaves four refusals, the empty link included, with one log line
  // each.
  EXPECT_EQ(run->CountLines("is not a web address"), 4);
}

TEST_F(SocialCardTest, ARemotePictureNameThatIsNoSafeFileNameLoadsAndWritesNothing) {
  // Taken before the first name is tried, so a file left by any of the six would show in the last
  // comparison.
  const std::set<std::string> before = FilesUnder(run->DataDir());
  // The names try a parent folder, both kinds of slash, a control character and no name at all.
  // The escape \x01 ends before the "n", which is not a hex digit.
  for (const char* name : {"../escape", "a/b", "a\\b", "bad\x01name", "..", ""}) {
    card->InitByRemoteConfig(name, "t", "c", "", false);
    card->RefreshPic();
    EXPECT_TRUE(LoadingShown()) << name;
    EXPECT_FALSE(ContentShown()) << name;
  }
  // The condition never holds, so all 60 frames pass; a load that was started by mistake gets time
  // to show itself.
  run->PumpUntil([] { return false; }, 60);
  EXPECT_FALSE(ContentShown());
  EXPECT_EQ(card->remote_img->texture(), nullptr);
  EXPECT_EQ(FilesUnder(run->DataDir()), before) << "nothing was written";
}

TEST_F(SocialCardTest, TheContentShowsOnceThePictureArrivesAndHidesAgainOnAReload) {
  // Card pictures already in the data folder (as an earlier download left them).
  for (const char* name : {"fb_card", "fb_card_2"}) {
    // The path comes from the same name the card is given below, so the card finds the file there.
    const std::string path =
        PathDefine::GetPicTexturePath(name, PicTextureType::NetImageIcon, PicSourceType::OtherFiles, false);
    ASSERT_FALSE(path.empty());
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // Any readable picture will do, as only its arrival is checked. Overwriting keeps the copy
    // from throwing when the file exists already.
    std::filesystem::copy_file("./assets/resources/Textures/ColorReplacement/works_lookup_1.png", path,
                               std::filesystem::copy_options::overwrite_existing);
  }
  card->InitByRemoteConfig("fb_card", "t", "c", "", true);
  card->RefreshPic();
  // Even with the file on disk the content is hidden right after RefreshPic; it shows in a later
  // frame.
  EXPECT_FALSE(ContentShown());
  EXPECT_FALSE(card->local_img->enabled());
  ASSERT_TRUE(run->PumpUntil([&] { return ContentShown(); }, 600));
  EXPECT_FALSE(LoadingShown());
  EXPECT_NE(card->remote_img->texture(), nullptr);
  // The first picture is still on the card here, so this checks that a reload hides content that
  // was already showing.
  card->InitByRemoteConfig("fb_card_2", "t", "c", "", true);
  card->RefreshPic();
  EXPECT_FALSE(ContentShown()) << "hidden until the new load completes";
  EXPECT_TRUE(LoadingShown());
  ASSERT_TRUE(run->PumpUntil([&] { return ContentShown(); }, 600));
}

}  // namespace
