/*
 * Runs the built executable as a child process and checks its flags from outside, through its exit
 * status, its terminal output and the log it writes. Run starts the command and captures its
 * output; two thin wrappers choose whether stdout or stderr is caught. The fixture names a data
 * folder after the test process, empties it before each test and removes it afterwards, so a test
 * that passes it as --data-dir begins with fresh data.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// Runs the built executable with fixed arguments (no shell input from outside the test) and captures stdout.
struct RunResult {
  // The exit code, or -1 when popen failed or the command did not exit normally, for instance
  // through a signal.
  int status;
  std::string out;
};

RunResult Run(const std::string& cmd) {
  RunResult r{-1, {}};
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  // fgets stores at most 511 characters and a terminator, so a longer line arrives in pieces that
  // are joined again in r.out.
  std::array<char, 512> buf{};
  while (fgets(buf.data(), buf.size(), p)) r.out += buf.data();
  // pclose waits for the command to end and gives its status, so it comes after the output has
  // been read to its end; closing earlier could cut the command off while it still writes.
  int st = pclose(p);
  r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return r;
}

RunResult Brimvale(const std::string& args) { return Run("./src/app/brimvale " + args + " 2>/dev/null"); }
// The same, capturing what the terminal shows on stderr instead.
RunResult BrimvaleTerminal(const std::string& args) { return Run("./src/app/brimvale " + args + " 2>&1 >/dev/null"); }

std::string ReadText(const std::filesystem::path& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// The lines of a log text that are warnings or worse.
std::string SevereLines(const std::string& log) {
  std::istringstream in(log);
  std::string line, severe;
  while (std::getline(in, line)) {
    // The prefix counts only at the start of a line: "[error] x" is kept, while "x [error] " is
    // not.
    for (const char* prefix : {"[warning] ", "[error] ", "[assert] ", "[exception] "})
      if (line.rfind(prefix, 0) == 0) severe += line + "\n";
  }
  return severe;
}

class HostFlags : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists("./src/app/brimvale")) GTEST_SKIP() << "the executable is not built here";
    dir = std::filesystem::temp_directory_path() / ("brimvale-host-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::filesystem::path dir;
};

TEST_F(HostFlags, HelpAndVersion) {
  RunResult help = Brimvale("--help");
  EXPECT_EQ(help.status, 0);
  for (const char* flag : {"--data-dir", "--package-dir", "--headless", "--frames", "--fixed-delta", "--version",
                           "--show-ad", "--remote-config", "--server-config", "--ui-script", "paint ID"})
    EXPECT_NE(help.out.find(flag), std::string::npos) << flag;
  RunResult version = Brimvale("--version");
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out.rfind("brimvale ", 0), 0u);
}

TEST_F(HostFlags, HeadlessSmokeRunWritesTheLogIntoTheDataFolder) {
  RunResult r = Brimvale("--headless --frames 30 --data-dir " + dir.string());
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("ran 30 frames"), std::string::npos);
  std::ifstream log(dir / "logs" / "brimvale.log");
  std::stringstream text;
  text << log.rdbuf();
  EXPECT_NE(text.str().find("headless: 30 frames"), std::string::npos);
}

// A normal start on a fresh data folder: nothing is wrong, so the log holds no warning or error, and the terminal
// shows the one start-up line alone.
TEST_F(HostFlags, AHeadlessStartOnAFreshDataFolderLogsNoWarningOrError) {
  if (!std::filesystem::is_directory("./assets/resources")) GTEST_SKIP() << "the app package is not built here";
  // BrimvaleTerminal's redirections apply from left to right: stderr is first joined to the pipe,
  // then stdout alone goes to /dev/null, so r.out holds just stderr.
  RunResult r = BrimvaleTerminal("--headless --frames 300 --data-dir " + dir.string());
  EXPECT_EQ(r.status, 0);
  const std::filesystem::path log = dir / "logs" / "brimvale.log";
  EXPECT_EQ(SevereLines(ReadText(log)), "");
  std::string version = Brimvale("--version").out;  // "brimvale <version>\n"
  if (!version.empty()) version.pop_back();
  // The whole text is compared, so one extra line on stderr would fail the test.
  EXPECT_EQ(r.out, version + ": data " + dir.string() + ", log " + log.string() + "\n");
}

TEST_F(HostFlags, VerbosePrintsTheInformationLinesOnTheTerminal) {
  // The calm run is the control: it shows that the frame line reaches the terminal because of
  // --verbose.
  RunResult calm = BrimvaleTerminal("--headless --frames 3 --data-dir " + dir.string());
  RunResult verbose = BrimvaleTerminal("--headless --frames 3 --verbose --data-dir " + dir.string());
  EXPECT_EQ(verbose.status, 0);
  EXPECT_EQ(calm.out.find("headless: 3 frames"), std::string::npos);
  EXPECT_NE(verbose.out.find("headless: 3 frames"), std::string::npos);
  EXPECT_NE(ReadText(dir / "logs" / "brimvale.log").find("headless: 3 frames"), std::string::npos);
}

// Both files reach the app: the remote cool-down is fetched and applied, the server configuration is sent a frame
// later (its log line is written past the log's minimum, so the log file shows it).
TEST_F(HostFlags, RemoteAndServerConfigurationFilesReachTheApp) {
  // The folder must be made here, since SetUp removed it and an ofstream does not create folders.
  // The app gets the data subfolder, apart from the two input files.
  std::filesystem::create_directories(dir);
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // app starts.
  std::ofstream(dir / "remote.json") << R"({"config_insert_cd": 45})";
  std::ofstream(dir / "server.json") << R"({"hint_balance": "3"})";
  RunResult r = Brimvale("--headless --frames 120 --data-dir " + (dir / "data").string() + " --remote-config " +
                         (dir / "remote.json").string() + " --server-config " + (dir / "server.json").string());
  EXPECT_EQ(r.status, 0);
  std::ifstream log(dir / "data" / "logs" / "brimvale.log");
  std::stringstream text;
  text << log.rdbuf();
  EXPECT_NE(text.str().find("remote configuration: " + (dir / "remote.json").string()), std::string::npos);
  EXPECT_NE(text.str().find("server configuration: " + (dir / "server.json").string()), std::string::npos);
}

TEST_F(HostFlags, BadArgumentsAreRefused) {
  // Status 2 is the refusal, so a crash (-1) or a normal end (0) fails. The cases cover missing
  // values, text left after a number as in 12x, values out of range such as a step of 0 or 2,
  // unknown names, and flags that lack a partner, as --fixed-delta without --headless.
  for (const char* bad : {"--frames",
                          "--headless --frames -1",
                          "--headless --frames 12x",
                          "--bogus",
                          "--headless --frames 1 --data-dir",
                          "--headless",
                          "--headless --frames 1 --show-ad",
                          "--headless --frames 1 --show-ad banner",
                          "--headless --frames 1 --fixed-delta",
                          "--headless --frames 1 --fixed-delta 0",
                          "--headless --frames 1 --fixed-delta -0.1",
                          "--headless --frames 1 --fixed-delta 2",
                          "--headless --frames 1 --fixed-delta nan",
                          "--headless --frames 1 --fixed-delta 0.1s",
                          "--fixed-delta 0.02",
                          "--headless --frames 1 --remote-config",
                          "--headless --frames 1 --server-config",
                          "--headless --ui-script",
                          "--headless --frames 1 --open-story",
                          "--headless --frames 1 --open-tab",
                          "--headless --frames 1 --open-tab Events",
                          "--headless --frames 1 --open-tab activity",
                          "--headless --frames 1 --dev-view",
                          "--headless --frames 1 --dev-view NoSuchView"})
    EXPECT_EQ(Brimvale(bad).status, 2) << bad;
}

}  // namespace
