// The real executable on the comment road, driven headless by tests/picture_room/e2e/chat_road.jsonl.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>

#include "engine/io/files.h"
#include "storage/LV_PlayerSaveConfig.h"
#include "storage/SerializeUtil.h"

namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& file) {
  std::ifstream in(file);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
  return n;
}

std::optional<LV_PlayerSaveConfig> LoadSave(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  engine::Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  SerializeUtil::DecodeBytes(bytes);
  return SerializeUtil::ToObject<LV_PlayerSaveConfig>(bytes);
}

bool StoreSave(const fs::path& file, const LV_PlayerSaveConfig& player) {
  std::optional<engine::Bytes> written = SerializeUtil::ToBytes(player);
  if (!written) return false;
  engine::Bytes out = std::move(*written);
  SerializeUtil::EncodeBytes(out);
  std::ofstream(file, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
  return true;
}

std::string CommentOn(const LV_PlayerSaveConfig& player, const std::string& pic) {
  for (const auto& info : player.myTalkTextInfos)
    if (info && SaveTextOf(info->picName) == pic) return SaveTextOf(info->talktext);
  return "<none>";
}

// A new player with one finished picture and 70 coins paints a second to the end and comments on it from the finish
// panel (free), sees it locked on the detail panel, pays 50 for a comment on the first picture, deletes it, and with
// 20 coins left is sent to the free-coin page. The save holds the comments and the balance as shown; the script's
// screenshots are left in ./screenshots/chat_road/.
TEST(ChatRoadE2e, CommentsFromTheFinishAndDetailPanelsAreSharedPaidForAndDeleted) {
  if (!fs::exists("./src/app/brimvale")) GTEST_SKIP() << "the executable is not built here";
  if (!fs::is_directory("./assets/resources")) GTEST_SKIP() << "the app package is not built here";
  const fs::path dir = fs::temp_directory_path() / ("brimvale-chat-road-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string data = (dir / "data").string();
  const auto run = [&](const std::string& args) {
    const std::string cmd = "./src/app/brimvale " + args + " --net off --data-dir " + data + " >" +
                            (dir / "out.txt").string() + " 2>" + (dir / "err.txt").string();
    const int st = std::system(cmd.c_str());
    return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  };
  ASSERT_EQ(run("paint animal_pig_3 --out " + (dir / "paint").string()), 0) << Read(dir / "err.txt");
  const fs::path save = dir / "data" / "FileSave" / "userRuzure";
  std::optional<LV_PlayerSaveConfig> player = LoadSave(save);
  ASSERT_TRUE(player.has_value());
  player->extraInfo.adToken = 70;
  ASSERT_TRUE(StoreSave(save, *player));

  std::string script = Read(fs::path(BRIMVALE_SOURCE_DIR) / "tests/picture_room/e2e/chat_road.jsonl");
  // The screenshots stay in ./screenshots/chat_road/ for a look.
  const fs::path shots = fs::absolute("./screenshots/chat_road");
  fs::remove_all(shots);
  fs::create_directories(shots);
  for (std::size_t at; (at = script.find("OUT/")) != std::string::npos;) script.replace(at, 3, shots.string());
  std::ofstream(dir / "script.jsonl") << script;
  ASSERT_EQ(run("--headless --fixed-delta 0.0166667 --ui-script " + (dir / "script.jsonl").string()), 0)
      << Read(dir / "out.txt") << Read(dir / "err.txt");
  EXPECT_NE(Read(dir / "out.txt").find(" done: "), std::string::npos) << Read(dir / "out.txt");
  for (const char* shot :
       {"chat_finish_empty", "chat_finish_typed", "chat_finish_shared", "chat_my_painting", "chat_detail_locked",
        "chat_second_badge", "chat_second_paid", "chat_free_coin_page", "chat_gallery_coins"})
    EXPECT_TRUE(fs::exists(shots / (std::string(shot) + ".png"))) << shot;
  const std::string events = Read(dir / "data" / "analytics" / "events.jsonl");
  EXPECT_EQ(Count(events, R"("service":"analytics","name":"s_first_talk_share")"), 1)
      << "the free first comment was reported once";
  player = LoadSave(save);
  ASSERT_TRUE(player.has_value());
  EXPECT_EQ(CommentOn(*player, "animal_lion_2"), "So proud! <b>mine</b>");
  EXPECT_EQ(CommentOn(*player, "animal_pig_3"), "<none>") << "deleted, and the last one was not paid for";
  EXPECT_EQ(player->extraInfo.adToken, 20) << "one paid comment; deleting gives nothing back";
  EXPECT_TRUE(player->extraInfo.isEditChat);
  if (!HasFailure()) fs::remove_all(dir);  // else kept for a look
}

}  // namespace
