// The real executable on the picture-room road, driven headless by tests/picture_room/e2e/room_tip_road.jsonl and
// room_road.jsonl.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const char* const kPainted[] = {"animal_pig_3",  "animal_lion_2", "animal_tiger_2",
                                "animal_frog_2", "animal_dog_2",  "animal_swan_2"};

std::string Read(const fs::path& file) {
  std::ifstream in(file);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The player save inside the preferences file (a JSON text under one key).
json PlayerSave(const fs::path& prefs) {
  const json all = json::parse(Read(prefs), nullptr, false);
  if (!all.is_object() || !all.contains("__PlayerSaveData")) return json();
  return json::parse(all["__PlayerSaveData"].value("s", std::string()), nullptr, false);
}

bool WritePlayerSave(const fs::path& prefs, const json& save) {
  json all = json::parse(Read(prefs), nullptr, false);
  if (!all.is_object()) return false;
  all["__PlayerSaveData"]["s"] = save.dump();
  std::ofstream(prefs) << all.dump();
  return true;
}

std::string Script(const std::string& name, const fs::path& out) {
  std::string script = Read(fs::path(BRIMVALE_SOURCE_DIR) / "tests/picture_room/e2e" / name);
  for (std::size_t at; (at = script.find("OUT/")) != std::string::npos;) script.replace(at, 3, out.string());
  return script;
}

// Nothing finished: the room button shows the tip. Six finished pictures and no coin: the first visit's tutorial
// hangs a picture in frame 0, frames 1 to 3 fill area 1 and wall 1 opens, the video place 6 opens with the simulated
// video, a picture there is replaced and taken down, and Escape returns to My Painting. The save holds it all.
TEST(RoomRoadE2e, APlayerHangsFillsAnAreaOpensAVideoPlaceAndLeaves) {
  if (!fs::exists("./src/app/brimvale")) GTEST_SKIP() << "the executable is not built here";
  if (!fs::is_directory("./assets/resources")) GTEST_SKIP() << "the app package is not built here";
  const fs::path dir = fs::temp_directory_path() / ("brimvale-room-road-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path data = dir / "data";
  const auto run = [&](const std::string& args) {
    const std::string cmd = "./src/app/brimvale " + args + " --net off --data-dir " + data.string() + " >" +
                            (dir / "out.txt").string() + " 2>" + (dir / "err.txt").string();
    const int st = std::system(cmd.c_str());
    return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  };
  std::ofstream(dir / "tip.jsonl") << Script("room_tip_road.jsonl", dir);
  ASSERT_EQ(run("--headless --ui-script " + (dir / "tip.jsonl").string()), 0)
      << Read(dir / "out.txt") << Read(dir / "err.txt");
  EXPECT_TRUE(fs::exists(dir / "room_enter_tip.png"));

  for (const char* pic : kPainted)
    ASSERT_EQ(run(std::string("paint ") + pic + " --out " + (dir / "paint").string()), 0) << Read(dir / "err.txt");
  // No coin to stand in for the video, and a video that fills at once and plays a fifth of a second of real time (the
  // script waits 600 frames for it, over a second even at a millisecond a frame).
  json save = PlayerSave(data / "prefs.json");
  ASSERT_TRUE(save.is_object());
  save["extraInfo"]["adToken"] = 0;
  ASSERT_TRUE(WritePlayerSave(data / "prefs.json", save));
  std::ofstream(data / "ad_network.json") << R"({"rewarded": {"fill": 1, "latency": 0, "duration": 0.2}})";

  std::ofstream(dir / "road.jsonl") << Script("room_road.jsonl", dir);
  ASSERT_EQ(run("--headless --ui-script " + (dir / "road.jsonl").string()), 0)
      << Read(dir / "out.txt") << Read(dir / "err.txt");
  for (const char* shot : {"room_tutorial_move", "room_tutorial_open_list", "room_tutorial_pick", "room_hung_frame0",
                           "room_strips_open", "room_wall_opening", "room_wall_open", "room_video_tip",
                           "room_hung_video_place", "room_taken_down", "room_back_home"})
    EXPECT_TRUE(fs::exists(dir / (std::string(shot) + ".png"))) << shot;

  save = PlayerSave(data / "prefs.json");
  ASSERT_TRUE(save.is_object());
  EXPECT_TRUE(save.value("isFinishGalleryRoomTutorial", false));
  const json& hung = save["myAllRoomPicInfos"]["room1"];
  // Four different painted pictures fill area 1 (which one the tutorial takes follows the save's order).
  const std::set<std::string> painted(std::begin(kPainted), std::end(kPainted));
  std::set<std::string> inArea1;
  for (const char* pos : {"0", "1", "2", "3"}) {
    ASSERT_TRUE(hung.contains(pos)) << "position " << pos << " holds a picture";
    const std::string id = hung[pos].value("picNameID", "");
    EXPECT_TRUE(painted.count(id)) << id;
    inArea1.insert(id);
  }
  EXPECT_EQ(inArea1.size(), 4u);
  EXPECT_FALSE(hung.contains("6")) << "the picture at the video place was taken down";
  const json& detail = save["myAllRoomDetailInfo"]["room1"];
  EXPECT_TRUE(detail["unLockWallPosDict"].contains("1")) << "wall 1 opened";
  EXPECT_TRUE(detail["unLockPicPosDict"].contains("6")) << "the video opened place 6";
  const std::string events = Read(data / "analytics" / "events.jsonl");
  EXPECT_NE(events.find("galleryList"), std::string::npos) << "the video place's video was reported";
  fs::remove_all(dir);
}

}  // namespace
