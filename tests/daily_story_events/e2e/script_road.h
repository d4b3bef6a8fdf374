#pragma once

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

// The roads of this folder run the real executable headless on one of the folder's UI-driver scripts, whose SHOTS
// stands for the run's screenshot folder.
namespace script_road {

namespace fs = std::filesystem;

inline std::string Read(const fs::path& file) {
  std::ifstream in(file);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

inline std::string Replace(std::string text, const std::string& what, const std::string& with) {
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
  return text;
}

// A folder of the run's own (with "shots" in it) under the temporary folder.
inline fs::path FreshFolder(const std::string& road) {
  const fs::path dir = fs::temp_directory_path() / ("brimvale-" + road + "-e2e-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "shots");
  return dir;
}

// Runs the app with `args` on the script NAME.jsonl of this folder and the data folder DIR/data; the exit status
// must be 0, else the app's output is the message.
inline ::testing::AssertionResult RunScript(const fs::path& dir, const std::string& name, const std::string& args) {
  const std::string script = Read(fs::path(BRIMVALE_SOURCE_DIR) / "tests/daily_story_events/e2e" / (name + ".jsonl"));
  if (script.empty()) return ::testing::AssertionFailure() << "no script " << name;
  const fs::path file = dir / (name + ".jsonl");
  std::ofstream(file) << Replace(script, "SHOTS", (dir / "shots").string());
  const std::string cmd = "./src/app/brimvale --headless " + args + " --data-dir " + (dir / "data").string() +
                          " --ui-script " + file.string() + " >" + (dir / "out.txt").string() + " 2>" +
                          (dir / "err.txt").string();
  const int st = std::system(cmd.c_str());
  if (WIFEXITED(st) && WEXITSTATUS(st) == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << name << ": status " << st << "\n"
                                       << Read(dir / "err.txt") << Read(dir / "out.txt").substr(0, 4000);
}

inline std::string AppLog(const fs::path& dir) { return Read(dir / "data" / "logs" / "brimvale.log"); }

}  // namespace script_road
