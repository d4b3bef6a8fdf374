/*
 * Tests opening links through the desktop's xdg-open, with a small script put first on PATH to
 * take its place. Open lists and records a link in any case, but starts the handler just when
 * launching is switched on and the address is of an accepted kind. The script stores its argument
 * under its own process id, so a test can go from LastLaunched to what that very process received.
 * PATH, the opener and the recorder are shared by the whole process and are put back afterwards.
 */
#include "platform/url_opener.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/event_recorder.h"

namespace {

namespace fs = std::filesystem;
using platform::UrlOpener;

// A fake xdg-open first on PATH, in this test's own folder: each run leaves "ran.<pid>" holding its one argument.
class UrlOpenerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("brimvale_url_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
    fs::create_directories(folder_ / "bin");
    {
      // The inner block closes the script before anything runs it: unwritten text would be
      // missing, and Linux refuses to execute a file that is still open for writing.
      std::ofstream script(folder_ / "bin" / "xdg-open");
      // The argument goes to a temporary name first and is then moved within the same folder, so a
      // waiting test sees the finished file or none. "$$" is the shell's own process id, the same
      // one the opener reports, and printf '%s' adds no newline.
      script << "#!/bin/sh\n"
             << "printf '%s' \"$1\" > '" << (folder_ / "arg.tmp").string() << "'.$$\n"
             << "mv '" << (folder_ / "arg.tmp").string() << "'.$$ '" << (folder_ / "ran").string() << "'.$$\n";
    }
    fs::permissions(folder_ / "bin" / "xdg-open", fs::perms::owner_all);
    // getenv gives null when PATH is unset, and a std::string cannot be built from that.
    const char* path = std::getenv("PATH");
    oldPath_ = path ? path : "";
    ::setenv("PATH", ((folder_ / "bin").string() + ":" + oldPath_).c_str(), 1);
    UrlOpener::Get().Reset();
  }
  void TearDown() override {
    ::setenv("PATH", oldPath_.c_str(), 1);
    UrlOpener::Get().Reset();
    platform::EventRecorder::Get().Clear();
    fs::remove_all(folder_);
  }

  // Waits (bounded) until the fake handler with this pid has written its argument.
  std::optional<std::string> ArgumentOf(pid_t pid) {
    fs::path ran = folder_ / ("ran." + std::to_string(pid));
    // Up to 5000 waits of a millisecond or more. The file outlasts the process that wrote it, so
    // it can still be read after the handler has ended.
    for (int i = 0; i < 5000 && !fs::exists(ran); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (!fs::exists(ran)) return std::nullopt;
    std::ifstream in(ran);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // Waits (bounded) until the pid is gone entirely: a zombie would still answer kill(pid, 0).
  static bool Reaped(pid_t pid) {
    for (int i = 0; i < 5000; ++i) {
      // Signal 0 sends nothing and just asks whether the process exists. ESRCH is checked because
      // another error, such as a lack of permission, would mean that it does.
      if (::kill(pid, 0) != 0 && errno == ESRCH) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }
  // Counts ended but unreaped children of this process by reading the stat file of each entry in
  // /proc. Entries without a readable one, including processes that end during the scan, are
  // passed over.
  static int ZombieChildren() {
    int zombies = 0;
    for (const auto& entry : fs::directory_iterator("/proc")) {
      std::ifstream stat(entry.path() / "stat");
      std::string line;
      if (!std::getline(stat, line)) continue;
      // A line looks like "42 (name) Z 7 ...", and the name may itself hold spaces or brackets.
      // The last closing bracket is therefore the fixed point, and two characters after it comes
      // the state, followed by the parent's id.
      size_t close = line.rfind(')');
      if (close == std::string::npos) continue;
      std::istringstream rest(line.substr(close + 2));
      char state = 0;
      long ppid = 0;
      rest >> state >> ppid;
      if (state == 'Z' && ppid == ::getpid()) zombies++;
    }
    return zombies;
  }

  fs::path folder_;
  std::string oldPath_;
};

TEST_F(UrlOpenerTest, NothingIsLaunchedUntilTheSwitchIsOn) {
  UrlOpener::Get().Open("https://example.org/page");
  EXPECT_FALSE(UrlOpener::Get().LaunchAllowed());
  EXPECT_FALSE(UrlOpener::Get().LastLaunched());
  // The link is still listed and recorded, so what would have been opened can be seen without a
  // launch.
  EXPECT_EQ(UrlOpener::Get().Opened(), std::vector<std::string>{"https://example.org/page"});
  EXPECT_EQ(platform::EventRecorder::Get().NamesOf(platform::EventRecorder::kHost),
            std::vector<std::string>{"open_url"});
}

// The handler gets the address as its one argument, untouched by any shell, and is reaped when it ends.
TEST_F(UrlOpenerTest, AllowedLinksReachTheHandlerByArgvAndLeaveNoZombie) {
  platform::EnableDesktopLinkLaunching();
  // The second link holds a command substitution, backquotes, a pipe and a redirection, which a
  // shell would act on and which must arrive as plain text.
  const std::string links[] = {
      "https://example.org/page?a=1&b=2",
      "http://example.org/$(touch${IFS}pwned);`id`|x>y",
      "mailto:someone@example.org?subject=Hi",
  };
  for (const std::string& link : links) {
    SCOPED_TRACE(link);
    UrlOpener::Get().Open(link);
    std::optional<pid_t> pid = UrlOpener::Get().LastLaunched();
    // Stops the test here, since the pid is used right after and a missing one must not be read.
    ASSERT_TRUE(pid);
    EXPECT_EQ(ArgumentOf(*pid), link);
    EXPECT_TRUE(Reaped(*pid)) << "the handler's process is waited for";
  }
  // Looks at all children, not just the reported pids, so a helper process left behind by the
  // opener would be found as well.
  EXPECT_EQ(ZombieChildren(), 0);
  // A shell running the touch command would have made the file in the current folder; the
  // fixture's folder is checked too.
  EXPECT_FALSE(fs::exists("pwned"));
  EXPECT_FALSE(fs::exists(folder_ / "pwned"));
}

// Only http(s) and mailto addresses without blanks are handed on; the rest are recorded and go nowhere.
TEST_F(UrlOpenerTest, OtherAddressesAreNeverLaunched) {
  platform::EnableDesktopLinkLaunching();
  // The address with a leading dash could be read as an option by the handler. The one in capitals
  // shows that the scheme is compared with case, so even a valid web address in that form is
  // refused.
  const std::string refused[] = {
      "file:///etc/passwd",
      "javascript:alert(1)",
      "-https://example.org",
      "https://example.org/a b",
      "https://example.org/\ttab",
      "ftp://example.org",
      "",
      "HTTPS://example.org",
  };
  for (const std::string& link : refused) UrlOpener::Get().Open(link);
  EXPECT_FALSE(UrlOpener::Get().LastLaunched());
  // Refused addresses are still listed, the empty one included.
  EXPECT_EQ(UrlOpener::Get().Opened().size(), std::size(refused));
  int ran = 0;
  for (const auto& entry : fs::directory_iterator(folder_))
    if (entry.path().filename().string().rfind("ran.", 0) == 0) ran++;
  EXPECT_EQ(ran, 0);
}

TEST_F(UrlOpenerTest, AMissingHandlerIsLoggedNotFatal) {
  ::setenv("PATH", (folder_ / "empty").string().c_str(), 1);
  // PATH now names a folder that does not exist, so neither the script nor a real xdg-open can be
  // found. TearDown puts the old value back.
  platform::EnableDesktopLinkLaunching();
  UrlOpener::Get().Open("https://example.org/");
  // A process that was started but could not run the handler must not be reported as a launch.
  EXPECT_FALSE(UrlOpener::Get().LastLaunched());
}

TEST_F(UrlOpenerTest, TheOpenedListKeepsTheNewestLinks) {
  // Links 0 to 49 are pushed out by the last fifty, so the list begins at 50. Launching is off
  // after the reset in SetUp, so this loop starts no processes.
  for (size_t i = 0; i < UrlOpener::kKeptLinks + 50; ++i)
    UrlOpener::Get().Open("https://example.org/" + std::to_string(i));
  std::vector<std::string> opened = UrlOpener::Get().Opened();
  ASSERT_EQ(opened.size(), UrlOpener::kKeptLinks);
  EXPECT_EQ(opened.front(), "https://example.org/50");
  EXPECT_EQ(opened.back(), "https://example.org/" + std::to_string(UrlOpener::kKeptLinks + 49));
}

}  // namespace
