/*
 * Checks the developer tools inside the running app: the overlay and its keys, the test panel, the
 * language panel and the log window. A fixture starts the app with the tools switched on, while a
 * separate test starts it without them and expects to find none. Most paths begin with key A,
 * which opens the test panel; opening the settings window then brings up its controls, and taps on
 * those change shared game data. Input is queued and handled as frames run, so tests wait after a
 * key or a tap. Log calls act at once and are checked without a wait.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app_shell/windows/Panel_GameSetting.h"
#include "content/catalogue/DataHelper.h"
#include "devtools/log/LorviDebug.h"
#include "devtools/overlay/LVQualityCheck.h"
#include "devtools/tools/LVFPS.h"
#include "devtools/tools/UITestOpen.h"
#include "devtools/windows/GUI_Debug.h"
#include "devtools/windows/Panel_LanguageTest.h"
#include "devtools/windows/Panel_Test.h"
#include "engine/core/find.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/input/input.h"
#include "framework/GamePrefs.h"
#include "framework/GlobalData.h"
#include "support/app_run.h"
#include "support/ui_test_driver.h"
#include "ui/UIManager.h"

namespace {

// Queues a press and its release without running a frame. Nothing happens until the app is pumped,
// so several calls in a row arrive together.
void PressKey(engine::Key key) {
  engine::InputEvent down;
  down.type = engine::InputEvent::Type::KeyDown;
  down.key = key;
  engine::Input::instance().queue(down);
  engine::InputEvent up = down;
  up.type = engine::InputEvent::Type::KeyUp;
  engine::Input::instance().queue(up);
}

bool Active(const engine::SceneObject* o) { return o && o->ActiveInHierarchy(); }
template <class T>
bool Active(const engine::Handle<T>& h) {
  // The handle is checked before it is followed, so a destroyed or unset object counts as
  // inactive.
  return h.Get() && Active(h->sceneObject());
}

class DevToolsRun : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::is_directory("./assets/resources")) GTEST_SKIP() << "the app package is not built here";
    AppRootOptions o = run.Options();
    o.withDevTools = true;
    ASSERT_TRUE(run.Start(o));
    ASSERT_TRUE(run.PumpUntilDataLoaded());
    // The driver needs a started run, so it is created here and not with the fixture; it stays
    // empty after a skip.
    driver.emplace(run);
    ui = UIManager::Instance();
    ASSERT_NE(ui, nullptr);
  }
  // Returns null when the panel does not appear or the extra 30 frames cannot be run, so callers
  // assert on the result before using it.
  Panel_Test* OpenTestPanel() {
    PressKey(engine::Key::A);
    if (!driver->WaitShown("Panel_Test") || !driver->WaitFrames(30)) return nullptr;
    return engine::FindFirstOfType<Panel_Test>();
  }

  testing_support::AppRun run{"devtools_app"};
  std::optional<testing_support::UiTestDriver> driver;
  UIManager* ui = nullptr;
};

// Uses its own run because the fixture would switch the tools on.
TEST(DevToolsAbsent, WithoutTheFlagNoneOfItExists) {
  if (!std::filesystem::is_directory("./assets/resources")) GTEST_SKIP() << "the app package is not built here";
  testing_support::AppRun run("devtools_absent");
  ASSERT_TRUE(run.Start());
  ASSERT_TRUE(run.PumpUntilDataLoaded());
  EXPECT_EQ(engine::FindFirstOfType<LVQualityCheck>(), nullptr);
  EXPECT_EQ(engine::FindFirstOfType<LVFPS>(), nullptr);
  EXPECT_EQ(engine::FindFirstOfType<UITestOpen>(), nullptr);
  EXPECT_FALSE(LorviDebug::IsInit());
  EXPECT_FALSE(engine::LogKeepAll());
}

TEST_F(DevToolsRun, TheStartUpPlacesTheToolsAndEveryLineReachesThem) {
  LVQualityCheck* overlay = engine::FindFirstOfType<LVQualityCheck>();
  ASSERT_NE(overlay, nullptr);
  EXPECT_NE(overlay->sceneObject()->GetComponent<LVFPS>(), nullptr);
  UITestOpen* key = overlay->sceneObject()->GetComponent<UITestOpen>();
  ASSERT_NE(key, nullptr);
  // The key looks for "Test" with the "Panel_" prefix as well, which is how it reaches Panel_Test.
  EXPECT_EQ(key->windowClass, "Test");
  EXPECT_TRUE(LorviDebug::IsInit());
  // After the game system's error-only filter, plain lines still reach the overlay and the buffer.
  const size_t before = overlay->m_LogDatas.size();
  LOG_INFO("a plain line after the start-up");
  // Exactly one more entry: a line must neither be filtered out nor reach the overlay twice.
  EXPECT_EQ(overlay->m_LogDatas.size(), before + 1);
  EXPECT_EQ(LorviDebug::LastLogText(), "a plain line after the start-up");
}

TEST_F(DevToolsRun, KeyAOpensTheTestPanelAndKeyDClosesIt) {
  Panel_Test* panel = OpenTestPanel();
  ASSERT_NE(panel, nullptr);
  // The settings window has not been opened yet, so the controls that depend on it are still
  // hidden.
  EXPECT_FALSE(Active(panel->btn_Switch));
  EXPECT_FALSE(Active(panel->btn_PaintAll));
  // The layout-rule button keeps its template state (hidden).
  EXPECT_FALSE(Active(panel->btn_PaintViewConfig));
  // Neither the test panel nor the log window takes the back key: the main window under them stays the top one.
  ASSERT_NE(ui->ShowWindow("GUI_Debug"), nullptr);
  ASSERT_TRUE(driver->WaitShown("GUI_Debug"));
  ASSERT_NE(ui->GetCurrentTopWindow(), nullptr);
  EXPECT_EQ(ui->GetCurrentTopWindow()->className(), "GameMainWindow");
  // The log window is put away before the close key is tried.
  ui->HideWindow("GUI_Debug");
  // Both keys in one frame: open first, then close.
  PressKey(engine::Key::D);
  ASSERT_TRUE(driver->WaitHidden("Panel_Test"));
  PressKey(engine::Key::A);
  PressKey(engine::Key::D);
  // An immediate check could pass just because the panel had not opened yet. After 40 frames the
  // panel must have stayed closed.
  ASSERT_TRUE(driver->WaitFrames(40));
  EXPECT_FALSE(ui->IsShown("Panel_Test"));
}

TEST_F(DevToolsRun, SettingsBringTheControlsAndTheirButtonsAct) {
  Panel_Test* panel = OpenTestPanel();
  ASSERT_NE(panel, nullptr);
  ASSERT_NE(ui->ShowWindow("Panel_GameSetting"), nullptr);
  ASSERT_TRUE(driver->WaitShown("Panel_GameSetting"));
  ASSERT_TRUE(driver->WaitFrames(40));
  for (const auto* h :
       {&panel->btn_Language, &panel->btn_Switch, &panel->btn_AddHintCount, &panel->btn_PaintViewConfig})
    EXPECT_TRUE(Active(*h));
  EXPECT_TRUE(Active(panel->root_activeDay.Get()));
  EXPECT_TRUE(Active(panel->root_activeDate.Get()));
  // The text shows the hide flag and not the log window's state: "ON" means debug output is
  // hidden.
  EXPECT_EQ(panel->text_hide_debug->text(), "ON");
  EXPECT_EQ(panel->lb_HintCount->text(), std::to_string(DataHelper::GetAwardHintCount()));

  // The condition is a function so that it reads the values after the tap, not while the table is
  // being built.
  struct Click {
    const char* path;
    std::function<bool()> changed;
  };
  // Starting values are taken once, before any tap, and the expected results are offsets from
  // them.
  const int hints = DataHelper::GetAwardHintCount();
  const int days = GlobalData::activeDayCount();
  const int dates = GlobalData::activeDateCount();
  // The order matters because the taps add up: 10 days and then 1 make days + 11, and 3 dates less
  // 1 make dates + 2. The switch comes last, and the log window it opens is what the lines after
  // the loop wait for.
  const Click clicks[] = {
      {"Panel_Test/btn_AddHintCount",
       [&] {
         return DataHelper::GetAwardHintCount() == hints + 100 &&
                panel->lb_HintCount->text() == std::to_string(hints + 100);
       }},
      {"Panel_Test/btn_AddActiveDay_10",
       [&] {
         return GlobalData::activeDayCount() == days + 10 && panel->lb_activeDay->text() == std::to_string(days + 10);
       }},
      {"Panel_Test/btn_AddActiveDay_1", [&] { return GlobalData::activeDayCount() == days + 11; }},
      {"Panel_Test/btn_AddDate_3", [&] { return GlobalData::activeDateCount() == dates + 3; }},
      {"Panel_Test/btn_MinusDate_1", [&] { return GlobalData::activeDateCount() == dates + 2; }},
      {"Panel_Test/btn_PaintViewConfig",
       [&] {
         return panel->lb_PaintViewConfig->text() == "填色界面使用配置" &&
                LorviDebug::LastLogText().rfind("当前配置的填色界面: ", 0) == 0;
       }},
      {"Panel_Test/btn_Switch",
       [&] {
         return !GlobalData::HideDebugFlag() && panel->text_hide_debug->text() == "OFF" && ui->IsShown("GUI_Debug");
       }},
  };
  for (const Click& c : clicks) {
    SCOPED_TRACE(c.path);
    ASSERT_TRUE(driver->Tap(c.path));
    ASSERT_TRUE(driver->WaitFrames(5));
    EXPECT_TRUE(c.changed());
  }
  // The log window is never the top window: the settings window stays on top.
  ASSERT_TRUE(driver->WaitShown("GUI_Debug"));
  EXPECT_EQ(ui->GetCurrentTopWindow()->className(), "Panel_GameSetting");

  // Closing the settings window must hide the controls again while the test panel itself stays
  // open.
  ui->HideWindow("Panel_GameSetting");
  ASSERT_TRUE(driver->WaitHidden("Panel_GameSetting"));
  ASSERT_TRUE(driver->WaitFrames(5));
  EXPECT_FALSE(Active(panel->btn_Switch));
  EXPECT_FALSE(Active(panel->btn_PaintViewConfig));
}

TEST_F(DevToolsRun, TheLanguagePanelListsTheCurrentLanguageFirstAndRemembersAPick) {
  ASSERT_NE(OpenTestPanel(), nullptr);
  ASSERT_NE(ui->ShowWindow("Panel_GameSetting"), nullptr);
  ASSERT_TRUE(driver->WaitShown("Panel_GameSetting"));
  ASSERT_TRUE(driver->WaitFrames(40));
  ASSERT_TRUE(driver->Tap("Panel_Test/btn_Language"));
  ASSERT_TRUE(driver->WaitShown("Panel_LanguageTest"));
  ASSERT_TRUE(driver->WaitFrames(40));
  auto* panel = engine::FindFirstOfType<Panel_LanguageTest>();
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->m_ItemList.size(), 15u);  // english current: once, at the top
  EXPECT_EQ(panel->m_ItemList[0]->languageType, DataHelper::GetCurrentLanguage());
  EXPECT_EQ(panel->m_ItemList[0]->m_Bg->color(), engine::Color(0, 1, 0, 1));
  EXPECT_EQ(panel->m_ItemList[3]->m_lb_Language->text(), "german");
  // Calls the click handler directly. The highlight moves from item 0 to item 3, but the list is
  // not sorted again, so both keep their places.
  panel->OnItemClick(*panel->m_ItemList[3].Get());
  EXPECT_EQ(panel->m_ItemList[3]->m_Bg->color(), engine::Color(0, 1, 0, 1));
  EXPECT_EQ(panel->m_ItemList[0]->m_Bg->color(), engine::Color(1, 1, 1, 1));
  // The pick is stored by the language's name, not by its place in the list, which changes with
  // the current language.
  EXPECT_EQ(GamePrefs::GetString(Panel_LanguageTest::kPreferenceKey, ""), "german");
}

TEST(LanguagePanelOrder, CurrentFirstThenTheOthersOnce) {
  struct Case {
    LanguageType current;
    size_t count;
  };
  // German and English belong to the usual 15, so being current only moves them to the front.
  // Hindi does not, so it is added in front of them and makes 16. Indonesian is not offered in any
  // of these cases.
  for (const Case& c :
       {Case{LanguageType::german, 15}, Case{LanguageType::hindi, 16}, Case{LanguageType::english, 15}}) {
    const auto offered = Panel_LanguageTest::Offered(c.current);
    EXPECT_EQ(offered.size(), c.count);
    EXPECT_EQ(offered.front(), c.current);
    EXPECT_EQ(std::count(offered.begin(), offered.end(), c.current), 1);
    EXPECT_EQ(std::count(offered.begin(), offered.end(), LanguageType::indonesia), 0);
  }
}

TEST_F(DevToolsRun, TheLogWindowKeepsRowsNearTheViewportOnly) {
  // Starts from an empty buffer, so row indexes and counts do not depend on what the app logged
  // earlier.
  LorviDebug::ClearAllLog();
  GUI_Debug* window = dynamic_cast<GUI_Debug*>(ui->ShowWindow("GUI_Debug"));
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(driver->WaitFrames(30));
  // Every engine line reaches the buffer too (the window's own start wrote some).
  const int start = LorviDebug::LogCacheCount();
  EXPECT_EQ(window->lb_count->text(), std::to_string(start));
  // Lines while following: each gets a row until the rows pass the viewport's bottom.
  for (int i = 0; i < 200; ++i) LorviDebug::Log("line " + std::to_string(i));
  const int made = window->rowsMade();
  EXPECT_GT(made, 3);
  // 200 lines must not mean 200 rows; the upper limit fails if rows are made for lines outside the
  // viewport.
  EXPECT_LT(made, 60);
  EXPECT_EQ(window->lb_count->text(), std::to_string(start + 200));
  // A reused row must show the text of the line its index names, not that of the line it held
  // before.
  for (const auto& row : window->m_itemList)
    EXPECT_EQ(row->logData()->text, LorviDebug::GetLogText(row->index())->text);
  // Down to the end and back up: rows are reused, the pool stays bounded.
  const float step = window->m_curHeight / 200;
  for (float y = 0; y <= window->m_curHeight; y += step * 3) window->ScrollContentTo(y);
  EXPECT_EQ(window->m_itemList.back()->index(), LorviDebug::LogCacheCount() - 1);
  EXPECT_LT(window->m_itemList.size(), static_cast<size_t>(made) + 2);
  for (float y = window->m_curHeight; y >= 0; y -= step * 3) window->ScrollContentTo(y);
  // Repeated float subtraction may end slightly above 0, so the exact top is set before the first
  // index is checked.
  window->ScrollContentTo(0);
  EXPECT_EQ(window->m_itemList.front()->index(), 0);
  // The trip down and back may add a few rows, but fewer than 10; making new ones instead of
  // reusing would go well past that.
  EXPECT_LT(window->rowsMade(), made + 10);
  // Away from the end, new lines only lengthen the content.
  window->ScrollContentTo(0);
  // Taken after the scroll to the top, so rows made by that scroll are not blamed on the new
  // lines.
  const int before = window->rowsMade();
  const float height = window->m_curHeight;
  for (int i = 0; i < 50; ++i) LorviDebug::LogWarning("later");
  EXPECT_EQ(window->rowsMade(), before);
  EXPECT_GT(window->m_curHeight, height);
  // Clear: empty, 0, and the next line starts at the top.
  ASSERT_TRUE(driver->Tap("GUI_Debug/Root/clearBtn"));
  EXPECT_EQ(window->lb_count->text(), "0");
  EXPECT_TRUE(window->m_itemList.empty());
  LorviDebug::LogError("after clear");
  // The cleared window must follow new lines again: index, position and row list all restart from
  // zero, and the error line is red.
  ASSERT_EQ(window->m_itemList.size(), 1u);
  EXPECT_EQ(window->m_itemList[0]->index(), 0);
  EXPECT_FLOAT_EQ(window->m_itemList[0]->rectTransform()->anchored_position().y, 0);
  EXPECT_EQ(window->m_itemList[0]->lb_log->color(), engine::Color(1, 0, 0, 1));
}

}  // namespace
