// The paint run as a user meets it: the built executable with fixed arguments (nothing from outside the test reaches
// the command line), its exit code, its standard output and error, and what it leaves on disk.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "storage/SerializeUtil.h"

namespace {

namespace fs = std::filesystem;

// What one run left behind. The status is the exit code, or -1 when the process did not end by a
// plain exit. ErrLines splits at newlines and a final newline adds no empty line, so "a\nb\n"
// counts as two; the test of one-line refusals relies on that.
struct RunResult {
  int status = -1;
  std::string out, err;
  std::vector<std::string> ErrLines() const {
    std::vector<std::string> lines;
    std::stringstream in(err);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
};

std::string Slurp(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Gives each test its own folder, with the data, the output and the captured streams side by side
// in it. The streams lie outside DataDir(), so a data folder that exists after a run was made by
// the run and not by the capture.
class PaintRunCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists("./src/app/brimvale")) GTEST_SKIP() << "the executable is not built here";
    // The process id keeps test processes that run at the same time out of each other's folders;
    // the removal below clears what an earlier process with the same id may have left.
    dir_ = fs::temp_directory_path() / ("brimvale-paint-run-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Asked by the tests that need pictures rather than in SetUp, because the command line and help
  // tests need only the executable.
  static bool PackageBuilt() { return fs::is_directory("./assets/files/ImageDatas"); }
  fs::path DataDir() const { return dir_ / "data"; }
  fs::path OutDir() const { return dir_ / "out"; }

  // The default data folder points into the test's folder, so a run that wrongly touches it is seen there and
  // nothing reaches the user's own.
  RunResult Exec(const std::string& program, const std::string& args) const {
    // The arguments go to the shell unquoted, so it splits them into words and takes off quotes.
    // That is how a row can pass ' 5' with its leading space, or '' as an empty word.
    const std::string cmd = "BRIMVALE_DATA_DIR=" + DataDir().string() + " XDG_DATA_HOME=" + (dir_ / "xdg").string() +
                            " " + program + " " + args + " >" + (dir_ / "stdout").string() + " 2>" +
                            (dir_ / "stderr").string();
    RunResult r;
    const int st = std::system(cmd.c_str());
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    r.out = Slurp(dir_ / "stdout");
    r.err = Slurp(dir_ / "stderr");
    return r;
  }
  RunResult Paint(const std::string& args) const { return Exec("./src/app/brimvale paint", args); }
  std::string Folders() const { return "--data-dir " + DataDir().string() + " --out " + OutDir().string(); }
  nlohmann::json Summary() const {
    std::ifstream in(OutDir() / "summary.json");
    // A missing or broken summary gives a discarded value instead of an exception, so callers
    // check is_object() before they read a key.
    return nlohmann::json::parse(in, nullptr, false);
  }

  fs::path dir_;
};

TEST_F(PaintRunCommand, ABadCommandLineIsOneLineAndExitCodeTwoAndTouchesNothing) {
  struct Case {
    std::string args, said;
  };
  // Each fragment is only the part of the message that the row is about. An empty name between two
  // commas is reported as the name '', while a comma at the end gets the message about the list's
  // form, so the two slips must stay distinct.
  const std::vector<Case> cases = {
      {"", "a picture id is missing"},
      {"--out x", "a picture id is missing"},
      {"animal_pig_3 --stop-after", "--stop-after needs a number"},
      {"animal_pig_3 --stop-after -3", "--stop-after needs a whole number from 0 to 10000000, not '-3'"},
      {"animal_pig_3 --stop-after 12x", "not '12x'"},
      {"animal_pig_3 --stop-after ' 5'", "not ' 5'"},
      {"animal_pig_3 --stop-after 99999999999999999999", "--stop-after needs a whole number"},
      {"animal_pig_3 --hints abc", "--hints needs a whole number from 0 to 10000, not 'abc'"},
      {"animal_pig_3 --hints 10001", "--hints needs a whole number"},
      {"animal_pig_3 --taps-per-frame 2", "unknown option '--taps-per-frame'"},
      {"animal_pig_3 --data-dir", "--data-dir needs a folder"},
      {"animal_pig_3 --data-dir ''", "--data-dir needs a folder"},
      {"animal_pig_3 --package-dir", "--package-dir needs a folder"},
      {"animal_pig_3 animal_lion_2", "one picture id only ('animal_pig_3' and 'animal_lion_2')"},
      {"--list animal_pig_3", "--list takes no picture id"},
      {"animal_pig_3 --net wifi", "--net: expected off, carrier or lan"},
      {"animal_pig_3 --finish-actions save", "--finish-actions need --through-screen"},
      {"animal_pig_3 --through-screen --finish-actions", "--finish-actions needs a list"},
      {"animal_pig_3 --through-screen --finish-actions save,print", "takes save, share and video, not 'print'"},
      {"animal_pig_3 --through-screen --finish-actions save,save", "names 'save' twice"},
      {"animal_pig_3 --through-screen --finish-actions save,,share", "not ''"},
      {"animal_pig_3 --through-screen --finish-actions share,", "needs a list such as save,share,video"},
      {"animal_pig_3 --through-screen --finish-actions Save", "not 'Save'"},
  };
  for (const Case& c : cases) {
    // Run without Folders(), so the data folder is the one from the environment, and the check
    // below sees whether a refused run made it.
    const RunResult r = Paint(c.args);
    EXPECT_EQ(r.status, 2) << c.args;
    // Stops the whole test at the first row that prints more or less than one line; the other
    // checks let the remaining rows run.
    ASSERT_EQ(r.ErrLines().size(), 1u) << c.args << ": " << r.err;
    // With start position 0, rfind can match only at the very beginning, so this is a prefix test.
    EXPECT_EQ(r.err.rfind("brimvale paint: ", 0), 0u) << c.args << ": " << r.err;
    EXPECT_NE(r.err.find(c.said), std::string::npos) << c.args << ": " << r.err;
    EXPECT_EQ(r.out, "") << c.args;
    EXPECT_FALSE(fs::exists(DataDir())) << c.args << ": a refused command line makes no data folder";
    // The row with "--out x" names a relative folder, which would appear in the working directory.
    EXPECT_FALSE(fs::exists("x")) << c.args;
  }
}

TEST_F(PaintRunCommand, HelpPrintsTheUsageWithoutTouchingAnyFolder) {
  // Placed before --help in one row, to show that a folder already read from the command line is
  // still not created once help is asked for.
  const std::string explicitData = "--data-dir " + (dir_ / "explicit").string();
  struct Case {
    std::string program, args, usage;
  };
  const std::vector<Case> cases = {
      {"./src/app/brimvale paint", "--help", "usage: brimvale paint ID"},
      {"./src/app/brimvale paint", "animal_pig_3 " + explicitData + " --help", "--package-dir DIR"},
      {"./src/app/brimvale", "--help", "brimvale paint ID [options]"},
      {"./brimvale-pic", "--help", "usage: brimvale-pic build"},
      {"./brimvale-pic", "render --help", "usage: brimvale-pic build"},
  };
  for (const Case& c : cases) {
    // Cuts the subcommand off to get the file to look for: "./src/app/brimvale paint" gives
    // "./src/app/brimvale". Without a space find returns npos and substr keeps the whole name.
    if (!fs::exists(c.program.substr(0, c.program.find(' ')))) continue;  // a tool not built here
    const RunResult r = Exec(c.program, c.args);
    EXPECT_EQ(r.status, 0) << c.program << " " << c.args << ": " << r.err;
    EXPECT_NE(r.out.find(c.usage), std::string::npos) << c.program << " " << c.args << ": " << r.out;
    EXPECT_EQ(r.err, "") << c.program << " " << c.args;
    EXPECT_FALSE(fs::exists(DataDir())) << c.program << " " << c.args << ": no data folder, no log";
    EXPECT_FALSE(fs::exists(dir_ / "explicit")) << c.program << " " << c.args;
    EXPECT_FALSE(fs::exists(dir_ / "xdg")) << c.program << " " << c.args;
  }
}

TEST_F(PaintRunCommand, ListNamesTheBuiltInPicturesWithClassAndRooms) {
  if (!PackageBuilt()) GTEST_SKIP() << "the app package is not built here";
  const RunResult r = Paint("--list --data-dir " + DataDir().string());
  ASSERT_EQ(r.status, 0) << r.err;
  std::stringstream lines(r.out);
  std::string header;
  std::getline(lines, header);
  EXPECT_EQ(header.rfind("id ", 0), 0u) << header;
  EXPECT_NE(header.find("class"), std::string::npos);
  EXPECT_NE(header.find("rooms"), std::string::npos);
  int pictures = 0;
  bool pig = false;
  for (std::string line; std::getline(lines, line);) {
    std::stringstream cells(line);
    std::string id, cls;
    // Starts at -1 so that a line with too few columns fails the check for more than 0 rooms; a
    // third column that is not a number reads as 0 and fails it too.
    int rooms = -1;
    cells >> id >> cls >> rooms;
    ++pictures;
    EXPECT_GT(rooms, 0) << line;
    // Stays false both when the pig is not listed and when it is listed under another class.
    if (id == "animal_pig_3") pig = cls == "Animals";
  }
  // A lower bound, so the catalogue may grow without a change here.
  EXPECT_GE(pictures, 48) << r.out;
  EXPECT_TRUE(pig) << r.out;
}

TEST_F(PaintRunCommand, AnUnknownIdIsRefusedWithTheNearestOne) {
  if (!PackageBuilt()) GTEST_SKIP() << "the app package is not built here";
  struct Case {
    std::string id, said;
  };
  // A near miss is only suggested, never opened, even when the case of one letter is the whole
  // difference. In the last row the fragment has the bracket right after "catalogue", where the
  // others go on with "; did you mean", so it also shows that a far-off name gets no suggestion.
  const std::vector<Case> cases = {
      {"animal_pgi_2", "no picture 'animal_pgi_2' in the catalogue; did you mean 'animal_pig_3'?"},
      {"Animal_lion_2", "did you mean 'animal_lion_2'?"},
      {"food_cak_2", "did you mean 'food_cake_3'?"},
      {"nothing_like_any_of_them", "no picture 'nothing_like_any_of_them' in the catalogue (brimvale paint --list"},
  };
  for (const Case& c : cases) {
    const RunResult r = Paint(c.id + " " + Folders());
    EXPECT_EQ(r.status, 2) << c.id;
    EXPECT_NE(r.err.find(c.said), std::string::npos) << c.id << ": " << r.err;
    EXPECT_FALSE(fs::exists(OutDir() / "summary.json")) << c.id;
  }
}

TEST_F(PaintRunCommand, TapsThroughTheInputPaintAndAFailedSaveExitsOneAndSaysSo) {
  if (!PackageBuilt()) GTEST_SKIP() << "the app package is not built here";
  // A folder with a file in it takes the name of the large painted thumbnail: its write cannot succeed.
  const fs::path blocked = DataDir() / "VelmoDraw" / "animal_pig_3_h.png";
  fs::create_directories(blocked);
  // The file keeps the folder from being empty, so a plain remove cannot clear it out of the way
  // of the thumbnail.
  std::ofstream(blocked / "keep") << "x";
  const RunResult failed = Paint("animal_pig_3 --stop-after 6 " + Folders());
  EXPECT_EQ(failed.status, 1) << failed.err;
  EXPECT_NE(failed.err.find("brimvale paint: the save of 'animal_pig_3' failed: 1 of the painted thumbnails"),
            std::string::npos)
      << failed.err;
  nlohmann::json s = Summary();
  ASSERT_TRUE(s.is_object()) << failed.out;
  EXPECT_EQ(s["load"], "Success");
  EXPECT_EQ(s["taps"], 6);
  EXPECT_EQ(s["paintedSteps"], 6) << "each tap, a press and a release on the engine's input, painted its room";
  EXPECT_EQ(s["verdicts"]["Success"], 6);
  EXPECT_EQ(s["stoppedEarly"], true);
  EXPECT_EQ(s["save"]["ok"], false);
  // A failed thumbnail must not cost the player the progress: the steps are written although the
  // save as a whole counts as failed. The second run below depends on it, since it restores these
  // six steps.
  EXPECT_EQ(s["save"]["progressWritten"], true);
  EXPECT_EQ(s["save"]["thumbnailsWritten"], 2);
  EXPECT_EQ(s["save"]["thumbnailsFailed"], 1);

  // The same run with the way cleared: the saved steps come back, six more are painted and the save is whole.
  fs::remove_all(blocked);
  // --stop-after counts the taps of this run, not the steps on the picture: 6 restored and 6
  // tapped make the 12 painted steps below. All three thumbnails are written now, against two
  // written and one failed before.
  const RunResult saved = Paint("animal_pig_3 --stop-after 6 " + Folders());
  EXPECT_EQ(saved.status, 0) << saved.err;
  s = Summary();
  ASSERT_TRUE(s.is_object()) << saved.out;
  EXPECT_EQ(s["restoredSteps"], 6);
  EXPECT_EQ(s["paintedSteps"], 12);
  EXPECT_EQ(s["save"]["ok"], true);
  EXPECT_EQ(s["save"]["thumbnailsWritten"], 3);
  EXPECT_TRUE(fs::is_regular_file(blocked));
}

// A plain run, whole or stopped early, says nothing is wrong: it opens no window of the screens it runs without, and
// the painting clock it stops at the exit is the one its start set going for that picture.
TEST_F(PaintRunCommand, APlainRunLogsNoError) {
  if (!PackageBuilt()) GTEST_SKIP() << "the app package is not built here";
  struct Case {
    const char* name;
    const char* args;
  } const cases[] = {{"whole", ""}, {"stopped early", " --stop-after 4"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this the second row would open the picture that the first row finished and saved,
    // and would have nothing left to stop early in.
    fs::remove_all(DataDir());
    const RunResult r = Paint(std::string("animal_pig_3") + c.args + " " + Folders());
    EXPECT_EQ(r.status, 0) << r.err;
    // Only lines marked as errors are refused; the run may print other things to standard error.
    for (const std::string& line : r.ErrLines()) EXPECT_EQ(line.find("[error]"), std::string::npos) << line;
    const nlohmann::json s = Summary();
    ASSERT_TRUE(s.is_object()) << r.out;
    // An empty argument string is the row without a stop, the only one expected to finish the
    // picture.
    EXPECT_EQ(s["finished"], c.args[0] == '\0');
  }
}

// A saved record names its picture and rooms by id. One that another picture's file holds, or one naming rooms the
// picture does not have, is laid on the picture not at all: the picture opens unpainted and the log says why.
TEST_F(PaintRunCommand, ASavedRecordOfAnotherPictureOrOfOtherRoomsIsIgnored) {
  if (!PackageBuilt()) GTEST_SKIP() << "the app package is not built here";
  const fs::path saves = DataDir() / "FileDrawSave";
  // A real run makes the record to tamper with, so its form is the program's own; its six steps
  // are the 6 in the expected message.
  ASSERT_EQ(Paint("animal_pig_3 --stop-after 6 " + Folders()).status, 0);
  std::ifstream in(saves / "animal_pig_3.runtime_paint", std::ios::binary);
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_FALSE(bytes.empty());
  // The record is stored encoded. It is decoded in place before it can be parsed as JSON, and the
  // doctored text goes through EncodeBytes before it is written back; plain JSON in the file would
  // not test the checks on its content.
  SerializeUtil::DecodeBytes(bytes);
  const nlohmann::json pig = nlohmann::json::parse(bytes.begin(), bytes.end());
  ASSERT_EQ(pig["record"]["steps"].size(), 6u);

  struct Case {
    const char* name;
    const char* picture;
    std::function<void(nlohmann::json&)> doctor;
    const char* reason;
  };
  const Case cases[] = {
      {"the pig's record under the tiger's name", "animal_tiger_2", [](nlohmann::json&) {},
       "is ignored: it was saved for 'animal_pig_3'"},
      {"the pig's record with one room the pig does not have", "animal_pig_3",
       [](nlohmann::json& r) { r["record"]["steps"][3]["roomID"] = 999999; },
       "is ignored: 1 of its 6 steps name rooms the picture does not have (the first: room 999999)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh copy for each row, so one row's change does not carry over into the next.
    nlohmann::json record = pig;
    c.doctor(record);
    const std::string text = record.dump();
    std::vector<std::uint8_t> out(text.begin(), text.end());
    SerializeUtil::EncodeBytes(out);
    const fs::path file = saves / (std::string(c.picture) + ".runtime_paint");
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before the run below opens it.
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    // A single tap tells the outcomes apart: 1 painted step means the record was left out, while
    // laying on all six of its steps first would give 7.
    const RunResult r = Paint(std::string(c.picture) + " --stop-after 1 " + Folders());
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find(std::string("the saved record of ") + c.picture + " " + c.reason), std::string::npos) << r.err;
    const nlohmann::json s = Summary();
    ASSERT_TRUE(s.is_object()) << r.out;
    EXPECT_EQ(s["restoredSteps"], 0) << "no step of a record that does not fit is painted";
    EXPECT_EQ(s["paintedSteps"], 1);
  }
}

}  // namespace
