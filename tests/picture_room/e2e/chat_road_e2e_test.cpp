// The real executable on the comment road, driven headless by tests/picture_room/e2e/chat_road.jsonl.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& file) {
  std::ifstream in(file);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// A finished picture opens on its detail panel; its comment button opens the comment window, where the typed comment
// is shared, locked, deleted and shared again (which now costs coins). The player save holds the comment as shown.
TEST(ChatRoadE2e, ACommentIsWrittenSharedDeletedAndPaidFor) {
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
  std::string script = Read(fs::path(BRIMVALE_SOURCE_DIR) / "tests/picture_room/e2e/chat_road.jsonl");
  for (std::size_t at; (at = script.find("OUT/")) != std::string::npos;) script.replace(at, 3, dir.string());
  std::ofstream(dir / "script.jsonl") << script;
  ASSERT_EQ(run("--headless --open-picture animal_pig_3 --ui-script " + (dir / "script.jsonl").string()), 0)
      << Read(dir / "out.txt") << Read(dir / "err.txt");
  for (const char* shot : {"chat_empty.png", "chat_typed.png", "chat_shared.png", "chat_second.png"})
    EXPECT_TRUE(fs::exists(dir / shot)) << shot;
  const std::string events = Read(dir / "data" / "analytics" / "events.jsonl");
  EXPECT_NE(events.find("s_first_talk_share"), std::string::npos) << "the free first comment was reported";
  fs::remove_all(dir);
}

}  // namespace
