/*
 * Exercises the log from the macros to its outputs: the minimum level decides whether a line is
 * built at all, a written line goes to the file, to stderr or to both, and handlers are told about
 * it on the main thread. The minimum level and the verbose flag are global settings, so the tests
 * that change them put them back by hand. Lines can be held back until a flush, so tests that read
 * the file first flush, step a frame or write an error.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <sstream>
#include <thread>

#include "engine/core/log.h"
#include "support/test_world.h"

namespace {

// Returns an empty string both for an empty file and for one that cannot be opened, so comparing
// with "" cannot tell the two apart.
std::string ReadFile(const std::string& path) {
  std::ifstream f(path);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

TEST(Log, PrefixesPerType) {
  EXPECT_EQ(engine::LogPrefix(engine::LogType::Log), "");
  EXPECT_EQ(engine::LogPrefix(engine::LogType::Warning), "[warning] ");
  EXPECT_EQ(engine::LogPrefix(engine::LogType::Error), "[error] ");
  EXPECT_EQ(engine::LogPrefix(engine::LogType::Assert), "[assert] ");
  EXPECT_EQ(engine::LogPrefix(engine::LogType::Exception), "[exception] ");
}

// The three flags say which of the calls get through at this minimum; they are also added up as 0
// or 1 to give the number of texts built.
struct MinimumCase {
  engine::LogType minimum;
  bool log, warning, error;
};

class LogMinimum : public ::testing::TestWithParam<MinimumCase> {};

TEST_P(LogMinimum, TheMacrosDoNotEvenFormatWhatIsFilteredOut) {
  testing_support::TestWorld world;
  // An error passes the filter in all the rows, so it is announced without looking at the
  // parameter.
  world.ExpectLog(engine::LogType::Error, "e");
  engine::SetLogMinimum(GetParam().minimum);
  int formatted = 0;
  // Counts how often a macro evaluates its argument. A filtered macro must skip the expression
  // altogether, not build the text and throw it away.
  auto text = [&](const char* t) {
    ++formatted;
    return std::string(t);
  };
  LOG_INFO(text("l"));
  LOG_WARNING(text("w"));
  LOG_ERROR(text("e"));
  engine::SetLogMinimum(engine::LogType::Log);
  // For the Warning minimum this is 0 + 1 + 1 = 2: the information text is never built.
  EXPECT_EQ(formatted, GetParam().log + GetParam().warning + GetParam().error);
  EXPECT_EQ(world.HasLog(engine::LogType::Log, "l"), GetParam().log);
  EXPECT_EQ(world.HasLog(engine::LogType::Warning, "w"), GetParam().warning);
}

INSTANTIATE_TEST_SUITE_P(Table, LogMinimum,
                         ::testing::Values(MinimumCase{engine::LogType::Log, true, true, true},
                                           MinimumCase{engine::LogType::Warning, false, true, true},
                                           MinimumCase{engine::LogType::Error, false, false, true}));

TEST(Log, FileIsTruncatedAtStartAndHoldsThePrefixedLines) {
  testing_support::TestWorld world;
  std::string path = world.DataDir() + "/logs/brimvale.log";
  world.ExpectLog(engine::LogType::Error, "bad thing");
  LOG_INFO("first");
  LOG_WARNING("careful");
  // Lets the two lines above reach the file, since lines below error level may wait in a buffer.
  world.StepFrame();
  LOG_ERROR("bad thing");  // urgent: in the file at once, no flush needed
  std::string text = ReadFile(path);
  // One search across both lines also proves that they are adjacent, in order, and that
  // information has no prefix.
  EXPECT_NE(text.find("first\n[warning] careful\n"), std::string::npos);
  EXPECT_NE(text.find("[error] bad thing\n"), std::string::npos);
  engine::SetLogFile(path);  // a new run truncates
  EXPECT_EQ(ReadFile(path), "");
}

// Where one line goes: the file holds every line as written; the terminal shows warnings and worse, notices, every
// line when verbose or when no file takes it, and always without rich-text tags.
struct RouteCase {
  const char* name;
  engine::LogType type;
  bool notice;
  bool verbose;
  bool file_open;
  const char* text;
  const char* terminal;  // what stderr shows; "" for nothing
};

void PrintTo(const RouteCase& c, std::ostream* os) { *os << c.name; }

class LogRouting : public ::testing::TestWithParam<RouteCase> {};

TEST_P(LogRouting, FileKeepsEveryLineAndTheTerminalOnlyWhatMatters) {
  const RouteCase& c = GetParam();
  testing_support::TestWorld world;
  if (c.type == engine::LogType::Error) world.ExpectLog(engine::LogType::Error, "");
  const std::string path = world.DataDir() + "/logs/brimvale.log";
  if (!c.file_open) engine::SetLogFile("");
  engine::SetLogVerbose(c.verbose);
  ::testing::internal::CaptureStderr();
  if (c.notice) {
    engine::WriteLogNotice(c.text);
  } else {
    // The type comes from the row, so the general macro is used rather than one with a fixed
    // level.
    BRIMVALE_LOG(c.type, c.text);
  }
  // Without the flush a buffered line could still be missing from the file read below.
  engine::FlushLog();
  const std::string terminal = ::testing::internal::GetCapturedStderr();
  // Put back before the checks, so a failing row does not leave later tests verbose.
  engine::SetLogVerbose(false);
  EXPECT_EQ(terminal, c.terminal);
  const std::string filed = ReadFile(path);
  if (c.file_open) {
    // The comparison is exact: the file holds this one line and nothing else, with rich-text tags
    // still in it even where the terminal shows them removed.
    EXPECT_EQ(filed, std::string(engine::LogPrefix(c.type)) + c.text + "\n") << "the file keeps the line as written";
  } else {
    EXPECT_EQ(filed, "");
  }
}

// Each row changes little from its neighbours, so a failure points at one routing rule. The last
// three cover tags: they vanish on the terminal at any level, while angle brackets that form no
// known tag stay as they are.
INSTANTIATE_TEST_SUITE_P(
    Table, LogRouting,
    ::testing::Values(
        RouteCase{"InformationStaysInTheFile", engine::LogType::Log, false, false, true, "loaded 12 pictures", ""},
        RouteCase{"WarningsReachTheTerminal", engine::LogType::Warning, false, false, true, "careful",
                  "[warning] careful\n"},
        RouteCase{"ErrorsReachTheTerminal", engine::LogType::Error, false, false, true, "broken", "[error] broken\n"},
        RouteCase{"ANoticeReachesTheTerminal", engine::LogType::Log, true, false, true, "brimvale 1.0: data /d",
                  "brimvale 1.0: data /d\n"},
        RouteCase{"VerbosePrintsInformation", engine::LogType::Log, false, true, true, "loaded 12 pictures",
                  "loaded 12 pictures\n"},
        RouteCase{"WithoutAFileInformationIsNotLost", engine::LogType::Log, false, false, false, "no file here",
                  "no file here\n"},
        RouteCase{"ColourTagsAreStrippedOnTheTerminal", engine::LogType::Warning, false, false, true,
                  "<color=#ff0000>using the built-in copy</color> of <b>check.json</b>",
                  "[warning] using the built-in copy of check.json\n"},
        RouteCase{"VerboseStripsTagsToo", engine::LogType::Log, false, true, true, "<color=#00FF00>ready</color>",
                  "ready\n"},
        RouteCase{"AnglesThatAreNoTagsStay", engine::LogType::Warning, false, false, true, "1 < 2 and <none> > 0",
                  "[warning] 1 < 2 and <none> > 0\n"}),
    [](const ::testing::TestParamInfo<RouteCase>& info) { return std::string(info.param.name); });

TEST(Log, VerboseKeepsWhatTheMinimumWouldDrop) {
  testing_support::TestWorld world;
  engine::SetLogMinimum(engine::LogType::Error);
  // Shows first that the minimum really filters, so that the check after switching to verbose
  // means something.
  EXPECT_FALSE(engine::LogEnabled(engine::LogType::Log));
  engine::SetLogVerbose(true);
  EXPECT_TRUE(engine::LogEnabled(engine::LogType::Log));
  LOG_INFO("kept while verbose");
  engine::SetLogVerbose(false);
  engine::SetLogMinimum(engine::LogType::Log);
  EXPECT_TRUE(world.HasLog(engine::LogType::Log, "kept while verbose"));
}

TEST(Log, AtTheFileCapTheNoteIsWrittenAndLaterLinesGoToTheTerminal) {
  testing_support::TestWorld world;
  const std::string path = world.DataDir() + "/logs/brimvale.log";
  const std::string big(16u << 20, 'x');  // with its line break one byte over the cap
  ::testing::internal::CaptureStderr();
  LOG_INFO("first");
  LOG_INFO(big);
  LOG_INFO("after the cap");
  engine::FlushLog();
  const std::string terminal = ::testing::internal::GetCapturedStderr();
  const std::string filed = ReadFile(path);
  // The line that would cross the cap is not written in part: the note takes its place, and the
  // file stays closed to the later short line too.
  EXPECT_EQ(filed, "first\n[warning] log file reached its 16 MiB cap; further lines go to stderr only\n");
  // The terminal gets the long line with its line break and the 14 bytes of the later one,
  // 16777216 + 1 + 14 in all. That leaves no room for "first" or for the note.
  EXPECT_EQ(terminal.size(), big.size() + 1 + std::string("after the cap\n").size());
  EXPECT_NE(terminal.find("\nafter the cap\n"), std::string::npos);
}

TEST(LogThreads, TheLogEventFiresAtOnceOnTheMainThreadAndAtTheNextPublishForOthers) {
  testing_support::TestWorld world;
  std::vector<std::string> events;
  // The handler refers to a local vector and must be removed before that goes away.
  int id = engine::AddLogHandler([&](std::string_view text, std::string_view, engine::LogType) {
    events.emplace_back(text);
    LOG_INFO("logged inside the handler");  // never raises the event again
  });
  LOG_INFO("main line");
  EXPECT_EQ(events, (std::vector<std::string>{"main line"}));
  // Joining makes sure the worker's line has been written before the count is checked, so one
  // event means postponed and not merely late.
  std::thread([] { LOG_INFO("worker line"); }).join();
  EXPECT_EQ(events.size(), 1u);
  world.StepFrame();
  EXPECT_EQ(events, (std::vector<std::string>{"main line", "worker line"}));
  engine::RemoveLogHandler(id);
  // One inner line for each of the two raised events.
  EXPECT_EQ(world.CountLogs(engine::LogType::Log, "logged inside the handler"), 2) << "written, not raised";
}

TEST(Log, SevereLinesCarryAStackInTheEvent) {
  testing_support::TestWorld world;
  world.ExpectLog(engine::LogType::Error, "with stack");
  // Starts as "unset" so that finding it empty later proves the handler ran for the information
  // line.
  std::string stack_of_error, stack_of_info = "unset";
  int id = engine::AddLogHandler([&](std::string_view text, std::string_view stack, engine::LogType type) {
    (type == engine::LogType::Error ? stack_of_error : stack_of_info) = std::string(stack);
    (void)text;
  });
  LOG_INFO("plain");
  LOG_ERROR("with stack");
  engine::RemoveLogHandler(id);
  EXPECT_TRUE(stack_of_info.empty());
  EXPECT_FALSE(stack_of_error.empty());
}

TEST(LogThreads, ConcurrentWritersLoseNoLine) {
  testing_support::TestWorld world;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([t] {
      // All 250 lines of a thread have the same text, so losses show up only in the count.
      for (int i = 0; i < 250; ++i) LOG_INFO("t" + std::to_string(t) + " line");
    });
  for (auto& t : threads) t.join();
  int total = 0;
  // Counted right after the joins without stepping a frame: lines from workers are recorded when
  // written, and only their events wait. 4 threads with 250 lines give 1000.
  for (int t = 0; t < 4; ++t) total += world.CountLogs(engine::LogType::Log, "t" + std::to_string(t) + " line");
  EXPECT_EQ(total, 1000);
}

}  // namespace
