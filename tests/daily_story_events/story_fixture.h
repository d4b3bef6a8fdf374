/*
 * Prepares a private copy of the app package and starts the app on it, giving tests books with
 * known page counts and pictures. Books() supplies the list, BooksJson turns it into catalogue
 * entries, and MakePackage puts these into the document and links everything else. SetUp then
 * loads the data, scripts one portrait on the loopback server and only afterwards points the
 * content hosts at it. Frames, Settle and Shown are the shared means of passing time and reading
 * visibility.
 */
#pragma once

// The story screens in the real app, on a package whose built-in document carries fixture books besides the
// shipped ones, with the content network served from the built mirror on the loopback host once the start-up load
// is done (so the load keeps the package's document).

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "content/catalogue/DataHelper.h"
#include "engine/core/scene_object.h"
#include "engine/io/codec/zip.h"
#include "engine/io/files.h"
#include "engine/net/reachability.h"
#include "storage/LV_UrlDef.h"
#include "support/app_run.h"
#include "support/loopback_server.h"
#include "support/ui_test_driver.h"
#include "ui/UIManager.h"

namespace story_test {

// The strings go into the JSON unescaped, so they must hold no quotes or backslashes. The name is
// also what ShowView opens.
struct FixtureBook {
  std::string name;
  int pages = 0;
  std::string portrait;  // empty: none
  std::string cover;
};

// Built-in catalogue pictures, so the fixture pages load their thumbnails from the package.
inline const std::vector<std::string>& PagePictures() {
  static const std::vector<std::string> ids = {"animal_bunny", "animal_lion_2",  "animal_dog_2",    "animal_frog_2",
                                               "animal_pig_3", "flower_daisy_2", "flower_tulips_2", "food_apple_2"};
  return ids;
}

// Returns the book entries joined by commas, with none at the end, and appends the page entries to
// `pages`, each followed by a comma. `pages` must not be null. A first book "a" with two pages
// gets id 101, order 151, page ids 1000 and 1001, and story ids a_1 and a_2.
inline std::string BooksJson(const std::vector<FixtureBook>& books, std::string* pages) {
  std::string info;
  int id = 100, pageId = 1000;
  for (const FixtureBook& b : books) {
    if (!info.empty()) info += ",";
    ++id;
    info += R"({"c_id":)" + std::to_string(id) + R"(,"c_order":)" + std::to_string(50 + id) + R"(,"c_name":")" +
            b.name + R"(","c_creator_name":"Brimvale","c_creator_portrait":")" + b.portrait +
            R"(","c_title":"story_garden_title","c_content":"story_garden_text","c_detailcover":")" + b.cover +
            R"(","c_valid_type":"date","c_valid_date":"2025-01-01","c_end_date":"2099-12-31","c_unlocktype":"free"})";
    for (int p = 0; p < b.pages; ++p) {
      // The eight pictures repeat: the ninth page (p = 8) has the same one as the first.
      const std::string& pic = PagePictures()[static_cast<size_t>(p) % PagePictures().size()];
      *pages += R"({"c_id":)" + std::to_string(pageId++) + R"(,"c_order":)" + std::to_string(p + 1) + R"(,"c_name":")" +
                b.name + R"(","c_storyId":")" + b.name + "_" + std::to_string(p + 1) + R"(","c_pic_name":")" + pic +
                R"(","c_valid_type":"date","c_valid_date":"2025-01-01","c_end_date":"2099-12-31"},)";
    }
  }
  return info;
}

// A package beside the test's data: every folder of the built one linked, the document rewritten with the books.
inline std::string MakePackage(const std::filesystem::path& base, const std::vector<FixtureBook>& books) {
  namespace fs = std::filesystem;
  // Absolute, because the links below take their targets from it, and a relative target would be
  // resolved from the link's own folder.
  const fs::path built = fs::absolute("./assets");
  const fs::path package = base / "package";
  // These folders are real and not links, so that one file inside can differ from the built
  // package. Each loop below links a level's entries except the one that is replaced.
  fs::create_directories(package / "resources" / "Data");
  for (const auto& entry : fs::directory_iterator(built))
    if (entry.path().filename() != "resources") fs::create_symlink(entry.path(), package / entry.path().filename());
  for (const auto& entry : fs::directory_iterator(built / "resources"))
    if (entry.path().filename() != "Data")
      fs::create_symlink(entry.path(), package / "resources" / entry.path().filename());
  for (const auto& entry : fs::directory_iterator(built / "resources" / "Data"))
    if (entry.path().filename() != "ConfigData.json.bytes")
      fs::create_symlink(entry.path(), package / "resources" / "Data" / entry.path().filename());
  const auto zipped = engine::files::ReadAllBytes((built / "resources/Data/ConfigData.json.bytes").string());
  EXPECT_TRUE(zipped.has_value());
  // The failure is already recorded; the path is still returned so that the caller has something
  // to use.
  if (!zipped) return package.string();
  auto plain = engine::ZipFirstEntry(*zipped);
  EXPECT_TRUE(plain.ok());
  if (!plain) return package.string();
  std::string document(plain->begin(), plain->end());
  std::string pages;
  const std::string info = BooksJson(books, &pages);
  auto insert = [&](const std::string& key, const std::string& items) {
    // The closing quote keeps "StoryBook" from matching inside "StoryBookInfo". The text found is
    // the key plus four characters (two quotes, colon, bracket), so for StoryBook the items go in
    // 13 characters on, right after the bracket.
    const size_t at = document.find("\"" + key + "\":[");
    EXPECT_NE(at, std::string::npos) << key;
    if (at != std::string::npos) document.insert(at + key.size() + 4, items);
  };
  // The items go before those already in the array, so each insertion ends in a comma. This needs
  // at least one fixture book and arrays that are not empty, or the JSON would be malformed.
  insert("StoryBookInfo", info + ",");
  insert("StoryBook", pages);
  auto rezipped = engine::ZipSingle(std::span(reinterpret_cast<const uint8_t*>(document.data()), document.size()),
                                    "ConfigData.json", 6);
  EXPECT_TRUE(rezipped.ok());
  if (rezipped) {
    // This file was left out of the linking, so the write creates a new one and does not pass
    // through a link into the built package.
    EXPECT_TRUE(engine::files::WriteAllBytes((package / "resources/Data/ConfigData.json.bytes").string(), *rezipped));
  }
  return package.string();
}

class StoryAppTest : public ::testing::Test {
 protected:
  static constexpr const char* kAuthorPortrait = "fixture_author";
  static constexpr const char* kMissingPortrait = "fixture_author_missing";
  static constexpr const char* kCover = "story_cover_sea_b";
  static constexpr const char* kMissingCover = "fixture_cover_missing";
  // What the content network answers for a story image name.
  static std::string StoryImagePath(const std::string& name, const char* extension) {
    return "/Quenlow/1.0/Story/Images/" + name + extension;
  }

  void SetUp() override {
    if (!std::filesystem::is_directory("./assets/resources")) GTEST_SKIP() << "the app package is not built here";
    run = std::make_unique<testing_support::AppRun>(std::string("Story_") +
                                                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    AppRootOptions options = run->Options();
    // Books() is virtual and called from SetUp, when the derived object is complete, so an
    // override takes effect.
    options.packageDir = MakePackage(run->base(), Books());
    // Read once here, so a derived fixture has to set it in its constructor.
    options.withPaintWorkers = withPaintWorkers;
    ASSERT_TRUE(run->Start(options));
    ASSERT_TRUE(run->PumpUntilDataLoaded());
    server = std::make_unique<testsupport::LoopbackServer>(std::filesystem::absolute("./mirror").string());
    // Any picture from the mirror serves as the author's portrait. Only kAuthorPortrait gets this
    // scripted answer; kMissingPortrait gets none.
    const auto portrait = engine::files::ReadAllBytes("./mirror/Quenlow/1.0/Story/Thumbnails/animal_bee.png");
    ASSERT_TRUE(portrait.has_value());
    testsupport::LoopbackServer::Script answer;
    answer.body = std::string(portrait->begin(), portrait->end());
    server->SetScript(StoryImagePath(kAuthorPortrait, ".png"), answer);
    engine::net::SetReachability(engine::net::NetworkReachability::ViaLocalArea);
    ASSERT_TRUE(LV_UrlDef::SetContentHosts({server->Host()}));
    DataHelper::lastGlobalClickTime = -1.0;  // the cool-down's last click is app-wide: no earlier run's counts
    driver = std::make_unique<testing_support::UiTestDriver>(*run);
    mgr = UIManager::Instance();
    ASSERT_NE(mgr, nullptr);
  }
  // Also called when SetUp skipped or failed part way, so it uses no member that might still be
  // null.
  void TearDown() override { LV_UrlDef::ResetContentHosts(); }
  virtual std::vector<FixtureBook> Books() const {
    // 25 and 9 are odd, so at two a line their last line is half full; the other two variations
    // are missing pictures and an empty portrait name.
    return {{"fixture_long", 25, kAuthorPortrait, kCover},
            {"fixture_nine", 9, kMissingPortrait, kMissingCover},
            {"fixture_empty_portrait", 4, "", kCover}};
  }
  void Frames(int n) {
    // A condition that never holds, with a limit of one, passes a single frame.
    for (int i = 0; i < n; ++i) run->PumpUntil([] { return false; }, 1);
  }
  bool Settle(const std::function<bool()>& pred, int maxFrames = 600) { return run->PumpUntil(pred, maxFrames); }
  // True only if the object and all its parents are active; a null pointer counts as not shown.
  static bool Shown(const engine::Component* c) { return c && c->sceneObject()->ActiveInHierarchy(); }
  static bool Shown(const engine::SceneObject* o) { return o && o->ActiveInHierarchy(); }

  bool withPaintWorkers = false;  // the roads that reach the paint screen set it
  // Members are destroyed from the last to the first, so the driver, which is built on the run,
  // goes before it.
  std::unique_ptr<testing_support::AppRun> run;
  std::unique_ptr<testsupport::LoopbackServer> server;
  std::unique_ptr<testing_support::UiTestDriver> driver;
  UIManager* mgr = nullptr;
};

}  // namespace story_test
