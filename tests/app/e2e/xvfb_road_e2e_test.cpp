#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

extern char** environ;

#include "app/e2e/e2e_files.h"
#include "app/e2e/whole_road.h"

namespace {

namespace fs = std::filesystem;
using e2e_files::PngSize;
using e2e_files::Read;
using Clock = std::chrono::steady_clock;

// Starts a program by argument vector with extra environment entries and optional stdout/stderr files.
std::optional<pid_t> Spawn(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv,
                           const fs::path& out, const fs::path& err, int keepFd = -1) {
  std::vector<std::string> env(extraEnv);
  for (char** e = environ; *e; ++e) {
    const std::string entry(*e);
    const std::string key = entry.substr(0, entry.find('=') + 1);
    bool replaced = false;
    for (const auto& x : extraEnv) replaced = replaced || x.rfind(key, 0) == 0;
    if (!replaced) env.push_back(entry);
  }
  std::vector<char*> argv, envp;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  for (const auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (!out.empty()) posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (!err.empty()) posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  (void)keepFd;  // inherited: it is opened without close-on-exec
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return std::nullopt;
  return pid;
}

// The exit code, or -1 when the process had to be killed after `limit`.
int WaitFor(pid_t pid, std::chrono::seconds limit) {
  const auto end = Clock::now() + limit;
  int status = 0;
  while (Clock::now() < end) {
    if (::waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  ::kill(pid, SIGKILL);
  ::waitpid(pid, &status, 0);
  return -1;
}

// A private X server for one test: Xvfb picks a free display and writes its number to our pipe.
class PrivateXServer {
 public:
  bool Start(const fs::path& log) {
    int fds[2];
    if (::pipe(fds) != 0) return false;
    ::fcntl(fds[0], F_SETFD, FD_CLOEXEC);
    auto pid = Spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1280x1300x24", "-nolisten", "tcp"},
                     {}, {}, log, fds[1]);
    ::close(fds[1]);
    if (!pid) {
      ::close(fds[0]);
      return false;
    }
    m_Pid = *pid;
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    const auto end = Clock::now() + std::chrono::seconds(20);
    while (Clock::now() < end && number.find('\n') == std::string::npos) {
      if (::poll(&p, 1, 200) <= 0) continue;
      char buf[32];
      const ssize_t n = ::read(fds[0], buf, sizeof buf);
      if (n <= 0) break;
      number.append(buf, static_cast<size_t>(n));
    }
    ::close(fds[0]);
    if (number.find('\n') == std::string::npos) return false;
    m_Display = ":" + number.substr(0, number.find('\n'));
    return true;
  }
  ~PrivateXServer() {
    if (m_Pid > 0) {
      ::kill(m_Pid, SIGTERM);
      (void)WaitFor(m_Pid, std::chrono::seconds(10));
    }
  }
  [[nodiscard]] const std::string& Display() const { return m_Display; }

 private:
  pid_t m_Pid = -1;
  std::string m_Display;
};

// The windowed app in a real X server, driven by a UI script: what a player sees on the desktop, in CI.
class XvfbRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists("./src/app/brimvale")) GTEST_SKIP() << "the executable is not built here";
    if (!fs::is_directory("./assets/resources")) GTEST_SKIP() << "the app package is not built here";
    if (!whole_road::OnPath("Xvfb")) GTEST_SKIP() << "Xvfb is not installed (scripts/deps.sh installs it)";
    dir = fs::temp_directory_path() / ("brimvale-xvfb-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // Screenshots stay next to the test's output, for a person to look at.
    shots = fs::current_path() / "screenshots" / "xvfb_road";
    fs::create_directories(shots);
    ASSERT_TRUE(server.Start(dir / "xvfb.log")) << Read(dir / "xvfb.log");
  }
  void TearDown() override { fs::remove_all(dir); }

  int Run(const std::string& script, std::chrono::seconds limit = std::chrono::seconds(240)) {
    std::ofstream(dir / "script.jsonl") << script;
    // The window app, with nothing leaving the test's folder: no sound device, the album in the data folder.
    auto pid = Spawn({"./src/app/brimvale", "--mute", "--net", "off", "--data-dir", (dir / "data").string(),
                      "--album-root", (dir / "album").string(), "--ui-script", (dir / "script.jsonl").string()},
                     {"DISPLAY=" + server.Display(), "SDL_AUDIODRIVER=dummy"}, dir / "out.txt", dir / "err.txt");
    if (!pid) return -2;
    return WaitFor(*pid, limit);
  }

  fs::path dir, shots;
  PrivateXServer server;
};

TEST_F(XvfbRoad, TheWindowGoesFromStartUpThroughTheGalleryIntoAPictureAndBack) {
  const auto shot = [&](const std::string& name) {
    return "{\"step\": \"screenshot\", \"file\": \"" + (shots / (name + ".png")).string() + "\"}\n";
  };
  const int code =
      Run("{\"step\": \"wait_shown\", \"window\": \"Panel_PreLoading_New\", \"frames\": 300}\n"
          "{\"step\": \"wait\", \"frames\": 20}\n" +
          shot("1_start_up") +
          "{\"step\": \"wait_shown\", \"window\": \"GameMainWindow\", \"frames\": 900}\n"
          "{\"step\": \"wait\", \"frames\": 60}\n" +
          shot("2_gallery") +
          "{\"step\": \"tap\", \"at\": [280, 1100]}\n"
          "{\"step\": \"wait_shown\", \"window\": \"Panel_Loading\", \"frames\": 120}\n"
          "{\"step\": \"wait_shown\", \"window\": \"Panel_PaintView_Third\", \"frames\": 1200}\n"
          "{\"step\": \"wait\", \"frames\": 30}\n" +
          shot("3_paint_screen") +
          "{\"step\": \"back\"}\n"
          "{\"step\": \"wait_shown\", \"window\": \"GameMainWindow\", \"frames\": 300}\n"
          "{\"step\": \"wait\", \"frames\": 90}\n" +
          shot("4_back_in_the_gallery"));
  const std::string err = Read(dir / "err.txt");
  ASSERT_EQ(code, 0) << err << Read(dir / "out.txt");
  EXPECT_EQ(err.find("[error]"), std::string::npos) << err;
  for (const char* name : {"1_start_up", "2_gallery", "3_paint_screen", "4_back_in_the_gallery"}) {
    const auto [w, h] = PngSize(shots / (std::string(name) + ".png"));
    EXPECT_GT(w, 0) << name;
    EXPECT_EQ(w * 16, h * 9) << name << ": the app's portrait window, " << w << "x" << h;
  }
}

// The whole road in the window: the picture painted with the mouse to the end, saved, shared and made a video,
// the painted cell in the gallery, My Painting, and a second start finding it kept. The window's frames follow the
// clock rather than a fixed step, so its screens are compared with the stored references more loosely.
TEST_F(XvfbRoad, TheWholeRoadRunsInTheWindowAndASecondStartKeepsIt) {
  const fs::path road = fs::current_path() / "screenshots" / "xvfb_whole_road";
  fs::remove_all(road);
  fs::create_directories(road);
  const int code = Run(whole_road::Script("whole_road.jsonl", road), std::chrono::seconds(600));
  ASSERT_EQ(code, 0) << Read(dir / "err.txt") << Read(dir / "out.txt");
  for (const std::string& problem : whole_road::CheckFiles(dir / "data", dir / "album")) ADD_FAILURE() << problem;
  for (const std::string& problem : whole_road::CheckPaintedCell(road)) ADD_FAILURE() << problem;
  ASSERT_EQ(Run(whole_road::Script("whole_road_second_start.jsonl", road)), 0) << Read(dir / "err.txt");
  for (const std::string& problem : whole_road::CompareWithReferences(road, 0.08)) ADD_FAILURE() << problem;
}

}  // namespace
