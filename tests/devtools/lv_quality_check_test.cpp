/*
 * Runs the LVQualityCheck overlay inside a test world and judges it by what it drew. A test
 * changes the overlay's fields or taps a button through the driver, steps a frame so that a new
 * GUI pass is recorded, then searches that record for windows, buttons and labels by their text.
 * Captured log lines and the frame rate are also read straight from the overlay's own fields. The
 * order matters: a change made after the last frame is not in the record until the next one.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "devtools/overlay/LVQualityCheck.h"
#include "engine/core/diagnostics.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/gui/gui.h"
#include "engine/gui/gui_painter.h"
#include "engine/render/render_target.h"
#include "support/test_world.h"
#include "support/ui_test_driver.h"

namespace {

using engine::GuiKind;
using engine::LogType;

class OverlayTest : public ::testing::Test {
 protected:
  // One frame runs before each test, because the helpers below read the record of the last GUI
  // pass.
  void SetUp() override {
    overlay = engine::SceneObject::Create("Test")->AddComponent<LVQualityCheck>();
    world.StepFrame();
  }
  // Returns the first item of that kind whose text matches exactly, or null. The pointer leads
  // into the record of the last pass, so look the item up again after stepping a frame.
  const engine::GuiRecordItem* Find(GuiKind kind, const std::string& text) const {
    for (const engine::GuiRecordItem& item : engine::Gui::lastPass())
      if (item.kind == kind && item.text == text) return &item;
    return nullptr;
  }
  std::vector<std::string> Labels() const {
    std::vector<std::string> out;
    for (const engine::GuiRecordItem& item : engine::Gui::lastPass())
      if (item.kind == GuiKind::Label) out.push_back(item.text);
    return out;
  }
  // The FPS button is a switch, so this expects the detail window to be closed. A failed ASSERT
  // here leaves only this helper; the calling test still runs on.
  void OpenDetail() {
    ASSERT_TRUE(driver.TapGui(SmallButtonText()));
    ASSERT_TRUE(overlay->m_ShowDetailWindow);
  }
  // The caption holds the current rate and changes between frames, so the button is found by its
  // "FPS:" prefix. The last text is a fallback for a pass that drew no such button.
  std::string SmallButtonText() const {
    for (const engine::GuiRecordItem& item : engine::Gui::lastPass())
      if (item.kind == GuiKind::Button && item.text.rfind("FPS:", 0) == 0) return item.text;
    return "FPS:?";
  }

  testing_support::TestWorld world;
  // Declared after world, since members are built in order and the driver takes a reference to it.
  testing_support::UiTestDriver driver{world};
  LVQualityCheck* overlay = nullptr;
};

TEST(OverlayScaling, DesignIsFittedToTallAndWideScreens) {
  struct Case {
    float w, h, scale, dx, dy;
  };
  // The design is 720 x 1280, and the smaller of the two ratios wins so that it fits whole. For
  // 1080 x 2400 these are 1.5 and 1.875: at 1.5 the design is 1920 high, and half of the 480 left
  // over gives dy 240. For 1600 x 1920 the width leaves 520, so dx is 260.
  const Case cases[] = {
      {1080, 1920, 1.5f, 0, 0},    // 9:16
      {1080, 2400, 1.5f, 0, 240},  // taller: moved down
      {1600, 1920, 1.5f, 260, 0},  // wider: moved right
      {720, 1280, 1.f, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    // The diagonal holds the scale and the last column the offset in screen pixels.
    const engine::Matrix4x4 m = LVQualityCheck::GUIResizingTool::ScalingFor(c.w, c.h);
    EXPECT_FLOAT_EQ(m.m[0][0], c.scale);
    EXPECT_FLOAT_EQ(m.m[1][1], c.scale);
    EXPECT_FLOAT_EQ(m.m[0][3], c.dx);
    EXPECT_FLOAT_EQ(m.m[1][3], c.dy);
  }
}

TEST_F(OverlayTest, ScalingIsRestoredAfterThePass) {
  // The overlay scales only its own drawing: a GUI call made after it sees the identity again.
  world.StepFrame();
  EXPECT_EQ(engine::Gui::matrix(), engine::Matrix4x4::Identity());
  const engine::GuiRecordItem* window = Find(GuiKind::Window, "FPS");
  ASSERT_NE(window, nullptr);
  EXPECT_FLOAT_EQ(window->screenRect.x, 0);  // 1080 x 1920: no offset, scale 1.5
  const engine::GuiRecordItem* button = Find(GuiKind::Button, SmallButtonText());
  ASSERT_NE(button, nullptr);
  // The overlay lays the button out as 80 x 30 design units; the record holds it after scaling,
  // 120 x 45 pixels.
  EXPECT_FLOAT_EQ(button->screenRect.width, 80 * 1.5f);
  EXPECT_FLOAT_EQ(button->screenRect.height, 30 * 1.5f);
}

TEST_F(OverlayTest, EachEngineLogTypeCountsUnderItsText) {
  struct Case {
    LogType type;
    const char* text;
  };
  // Three engine types share the text "error", which is why the error count below must reach at
  // least 3.
  const Case cases[] = {{LogType::Log, "info"},
                        {LogType::Warning, "warning"},
                        {LogType::Error, "error"},
                        {LogType::Assert, "error"},
                        {LogType::Exception, "error"}};
  for (const Case& c : cases) {
    world.ExpectLog(c.type, "overlay line");
    engine::WriteLog(c.type, std::string("overlay line ") + c.text);
  }
  world.StepFrame();
  ASSERT_GE(overlay->m_LogDatas.size(), 5u);
  // The overlay may have captured other lines before these, so only the last five are compared and
  // the counts are lower bounds.
  const size_t base = overlay->m_LogDatas.size() - 5;
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(overlay->m_LogDatas[base + i].type, cases[i].text);
    EXPECT_EQ(overlay->m_LogDatas[base + i].time.size(), 8u);   // HH:mm:ss
    EXPECT_EQ(overlay->m_LogDatas[base + i].time, "12:00:00");  // the test world's device clock, zone UTC
  }
  EXPECT_GE(overlay->m_LogTypeCounts["error"], 3);
  EXPECT_GE(overlay->m_LogTypeCounts["warning"], 1);
  EXPECT_GE(overlay->m_LogTypeCounts["info"], 1);
  EXPECT_EQ(LVQualityCheck::TypeColour("warning"), engine::Color(1.f, 0.92156863f, 0.015686275f, 1.f));
}

TEST_F(OverlayTest, FiltersHideLinesThatKeepCountingAndClearEmptiesTheSelection) {
  // Drops what was captured during start-up, so that indices and counts below are exact.
  overlay->Clear();
  overlay->CaptureLog("a", "", LogType::Log);
  overlay->CaptureLog("b", "", LogType::Warning);
  // The filter acts on the listing, not on the capture: "c" arrives while warnings are hidden and
  // still raises their count to 2, and only index 0 stays visible.
  overlay->m_ShowWarningLog = false;
  overlay->CaptureLog("c", "", LogType::Warning);
  EXPECT_EQ(overlay->VisibleLogIndices(), (std::vector<int>{0}));
  EXPECT_EQ(overlay->m_LogTypeCounts["warning"], 2);

  OpenDetail();
  world.StepFrame();
  EXPECT_NE(Find(GuiKind::Toggle, "Warning [2]"), nullptr);
  EXPECT_NE(Find(GuiKind::Toggle, "Info [1]"), nullptr);
  // Select the only listed line: its message shows below.
  overlay->m_SelectedLogIndex = 0;
  world.StepFrame();
  int shown = 0;
  for (const std::string& l : Labels()) shown += l == "a";
  EXPECT_EQ(shown, 2);  // in the list and in the details
  // Clear has to reset the selection together with the lines, or index 0 would point into an empty
  // list.
  ASSERT_TRUE(driver.TapGui("Clear"));
  world.StepFrame();
  EXPECT_EQ(overlay->m_SelectedLogIndex, -1);
  EXPECT_TRUE(overlay->m_LogDatas.empty());
  EXPECT_EQ(overlay->m_LogTypeCounts["warning"], 0);
  for (const std::string& l : Labels()) EXPECT_NE(l, "a");
}

TEST_F(OverlayTest, FrameRateFollowsTheTestClock) {
  struct Case {
    float interval;
    int updatesIn12Frames;  // at 60 frames a second
  };
  // Below 0.05 s the interval is 0.05 s: an update every third frame, not every frame.
  const Case cases[] = {{0.5f, 0}, {0.1f, 2}, {0.01f, 4}};
  // At 60 frames a second 0.5 s is 30 frames, so 12 frames see one update at most; 0.1 s is 6
  // frames, giving 2; 0.01 s is raised to 0.05 s, or 3 frames, giving 4. The tolerance of 1 covers
  // where in an interval the count begins.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.interval);
    overlay->m_FPSInterval = c.interval;
    // 40 frames are about 0.67 s, longer than the longest interval tried, so the rate has been
    // measured afresh before counting.
    world.StepFrames(40);  // a whole interval behind it
    int updates = 0;
    for (int i = 0; i < 12; ++i) {
      const float before = overlay->m_LastFPSTime;
      world.StepFrame();
      // An update shows only as a new m_LastFPSTime; the rate itself may come out the same.
      updates += overlay->m_LastFPSTime != before;
    }
    EXPECT_NEAR(updates, c.updatesIn12Frames, 1);
    EXPECT_NEAR(overlay->m_FPS, 60.f, 0.5f);
  }
  world.StepFrame();
  EXPECT_EQ(SmallButtonText(), "FPS:60.0");
}

TEST_F(OverlayTest, TheFpsButtonsSwitchWindowsAndSizes) {
  OpenDetail();
  world.StepFrame();
  EXPECT_GE(overlay->m_WindowRect.width, 600);
  EXPECT_GE(overlay->m_WindowRect.height, 360);
  ASSERT_NE(Find(GuiKind::Window, "Detail"), nullptr);
  for (const char* page : {"Console", "Memory", "System", "Screen", "Quality", "Environment"})
    EXPECT_NE(Find(GuiKind::Button, page), nullptr) << page;
  // The selected page at full brightness, the others at half.
  EXPECT_FLOAT_EQ(Find(GuiKind::Button, "Console")->color.r, 1.f);
  EXPECT_FLOAT_EQ(Find(GuiKind::Button, "Memory")->color.r, 0.5f);
  // The same button closes the detail window, and the next frame must bring back the small size.
  ASSERT_TRUE(driver.TapGui(SmallButtonText()));
  EXPECT_FALSE(overlay->m_ShowDetailWindow);
  world.StepFrame();
  EXPECT_GE(overlay->m_WindowRect.width, 100);
  EXPECT_LT(overlay->m_WindowRect.width, 600);
  ASSERT_NE(Find(GuiKind::Window, "FPS"), nullptr);
}

TEST_F(OverlayTest, EveryPageShowsItsLinesWithoutMissingGlyphs) {
  OpenDetail();
  struct Page {
    const char* button;
    std::vector<std::string> starts;
  };
  // Values that depend on the machine are left out, so labels are compared by their beginning
  // only. Lines with a value, such as the 96 DPI, are fixed by the test setup.
  const Page pages[] = {
      {"Console", {"Console"}},
      {"Memory", {"总内存：", "已占用内存：", "空闲中内存：", "总对象堆内存：", "已占用对象堆内存："}},
      {"System", {"操作系统：", "系统内存：", "处理器：", "处理器数量：", "显卡：", "设备类型：Desktop", "设备标识："}},
      {"Screen", {"DPI：96", "分辨率：1080 x 1920 @ 60Hz"}},
      {"Quality", {"图形质量：Balanced"}},
      {"Environment", {"productName：", "identifier：", "version：", "engineVersion：", "companyName："}},
  };
  for (const Page& p : pages) {
    SCOPED_TRACE(p.button);
    ASSERT_TRUE(driver.TapGui(p.button));
    world.StepFrame();
    const std::vector<std::string> labels = Labels();
    for (const std::string& start : p.starts) {
      bool found = false;
      for (const std::string& l : labels) found = found || l.rfind(start, 0) == 0;
      EXPECT_TRUE(found) << start;
    }
    // Looks at every text drawn in the pass, not just the expected lines, so a glyph missing from
    // a button or title fails too.
    for (const engine::GuiRecordItem& item : engine::Gui::lastPass())
      EXPECT_TRUE(engine::MissingGlyphs(item.text).empty()) << item.text;
  }
  // The raw machine id never shows.
  ASSERT_TRUE(driver.TapGui("System"));
  world.StepFrame();
  // Stays empty where the file can't be read, and the check is then skipped. The trailing newline
  // must go, or the search could never match a label.
  const std::string machineId = [] {
    std::string s;
    if (FILE* f = std::fopen("/etc/machine-id", "r")) {
      char buf[64] = {};
      if (std::fgets(buf, sizeof buf, f)) s = buf;
      std::fclose(f);
    }
    while (!s.empty() && (s.back() == '\n')) s.pop_back();
    return s;
  }();
  if (!machineId.empty()) {
    for (const std::string& l : Labels()) EXPECT_EQ(l.find(machineId), std::string::npos) << l;
  }
}

TEST_F(OverlayTest, QualityButtonsStepThroughTheLevelsAndTheirEnds) {
  OpenDetail();
  ASSERT_TRUE(driver.TapGui("Quality"));
  // Six taps down must end at level 0 and six up at the top one; taps beyond an end are still
  // accepted and change nothing. The label marks each end in brackets.
  for (int i = 0; i < 6; ++i) ASSERT_TRUE(driver.TapGui("降低一级图形质量"));
  world.StepFrame();
  EXPECT_EQ(engine::Diagnostics::QualityLevel(), 0);
  bool lowest = false;
  for (const std::string& l : Labels()) lowest = lowest || l == "图形质量：Fastest [最低]";
  EXPECT_TRUE(lowest);
  for (int i = 0; i < 6; ++i) ASSERT_TRUE(driver.TapGui("提升一级图形质量"));
  world.StepFrame();
  bool highest = false;
  for (const std::string& l : Labels()) highest = highest || l == "图形质量：Best [最高]";
  EXPECT_TRUE(highest);
}

TEST_F(OverlayTest, QuitAndFullScreenButtonsReachTheirHandlers) {
  int quits = 0;
  std::vector<bool> fullScreen;
  // Both handlers write to locals of this test, so a tap can be judged by what it left there.
  engine::Diagnostics::SetQuitHandler([&] { ++quits; });
  engine::Diagnostics::SetFullScreenHandler([&](bool on) { fullScreen.push_back(on); });
  OpenDetail();
  ASSERT_TRUE(driver.TapGui("Screen"));
  // The button alternates: the first tap asks for full screen, the second for leaving it.
  ASSERT_TRUE(driver.TapGui("全屏"));
  ASSERT_TRUE(driver.TapGui("全屏"));
  EXPECT_EQ(fullScreen, (std::vector<bool>{true, false}));
  ASSERT_TRUE(driver.TapGui("Environment"));
  ASSERT_TRUE(driver.TapGui("退出程序"));
  EXPECT_EQ(quits, 1);
}

}  // namespace
