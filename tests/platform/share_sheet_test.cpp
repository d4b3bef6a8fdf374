#include "platform/share_sheet.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/io/files.h"
#include "platform/deliver.h"
#include "support/test_world.h"

namespace {

namespace fs = std::filesystem;
using platform::ShareSheet;
using testing_support::TestWorld;
using Outcome = ShareSheet::Outcome;

class ShareSheetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Answers travel as deliveries run by the world's frames, so these are registered before the
    // first share.
    platform::RegisterDeliveries();
    ShareSheet::Get().Reset();
  }
  void TearDown() override { ShareSheet::Get().Reset(); }
  // Gives no value when no answer came. The callback writes to a local variable, so the three
  // frames must be enough for any answer that is going to arrive.
  std::optional<Outcome> Share(const std::string& path) {
    std::optional<Outcome> got;
    ShareSheet::Get().ShareFile("picture", path, "quenlow", "quenlow", [&](Outcome o) { got = o; });
    EXPECT_FALSE(got.has_value());  // never inside the call
    world.StepFrames(3);
    return got;
  }
  std::string Source(const std::string& name, const std::string& content = "png bytes") {
    const std::string path = world.DataDir() + "/Picture/" + name;
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path) << content;
    return path;
  }
  TestWorld world;
};

TEST_F(ShareSheetTest, FilesGoToTheOutboxWithTheirRecordNumbered) {
  const std::string a = Source("pic1.png", "first");
  EXPECT_EQ(Share(a), Outcome::Shared);
  EXPECT_EQ(Share(a), Outcome::Shared);
  const std::string outbox = ShareSheet::OutboxFolder();
  // Sharing one file twice gives two numbered copies, each with a record; the second does not
  // replace the first.
  EXPECT_EQ(engine::files::List(outbox),
            (std::vector<std::string>{"001_pic1.png", "001_pic1.png.json", "002_pic1.png", "002_pic1.png.json"}));
  EXPECT_EQ(engine::files::ReadAllText(outbox + "/002_pic1.png"), "first");
  const nlohmann::json record = nlohmann::json::parse(*engine::files::ReadAllText(outbox + "/001_pic1.png.json"));
  // Both sides are dumped from nlohmann::json, which sorts its keys, so the order of the fields in
  // the file does not matter.
  EXPECT_EQ(record.dump(),
            nlohmann::json(
                {{"kind", "picture"}, {"path", outbox + "/001_pic1.png"}, {"subject", "quenlow"}, {"text", "quenlow"}})
                .dump());
  EXPECT_EQ(ShareSheet::Get().LastShared(), outbox + "/002_pic1.png");
  world.ExpectLog(engine::LogType::Log, "share sheet: picture");
}

TEST_F(ShareSheetTest, TheOutcomeIsASetting) {
  const std::string a = Source("pic.png");
  ShareSheet::Get().SetOutcome(Outcome::NotShared);
  EXPECT_EQ(Share(a), Outcome::NotShared);
  ShareSheet::Get().SetOutcome(Outcome::Failed);
  EXPECT_EQ(Share(a), Outcome::Failed);
  ShareSheet::Get().SetOutcome(Outcome::Silence);
  // Silence plays a sheet that gives no answer, which callers have to be able to live with.
  EXPECT_EQ(Share(a), std::nullopt);
  EXPECT_EQ(platform::ParseShareOutcome("not-shared"), Outcome::NotShared);
  // An unknown word gives no value and not a default outcome, so the caller can notice a wrong
  // setting.
  EXPECT_EQ(platform::ParseShareOutcome("maybe"), std::nullopt);
}

// Nothing to place fails whatever the setting, and leaves no record; a hostile name stays inside the outbox.
TEST_F(ShareSheetTest, MissingFilesFailAndNamesStayInside) {
  world.ExpectLog(engine::LogType::Warning, "nothing to share");
  // With the setting on Silence, an answer of Failed can come from nothing but the missing file.
  ShareSheet::Get().SetOutcome(Outcome::Silence);
  EXPECT_EQ(Share(world.DataDir() + "/Picture/none.png"), Outcome::Failed);
  // The folder is made when there is something to place, so a failed share leaves no trace of it.
  EXPECT_FALSE(fs::exists(ShareSheet::OutboxFolder()));
  std::optional<Outcome> got;
  ShareSheet::Get().SetOutcome(Outcome::Shared);
  ShareSheet::Get().ShareBytes("picture", "../../evil.png", {1, 2, 3}, "s", "t", [&](Outcome o) { got = o; });
  world.StepFrames(2);
  EXPECT_EQ(got, Outcome::Shared);
  // "../../evil.png" is cut to "evil.png" before the number is put in front.
  EXPECT_TRUE(fs::exists(ShareSheet::OutboxFolder() + "/001_evil.png"));
}

}  // namespace
