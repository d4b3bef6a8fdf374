#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "app_shell/JudgementClass.h"
#include "app_shell/windows/Panel_GameSetting.h"
#include "engine/core/scene_object.h"
#include "framework/GamePrefs.h"
#include "framework/GamePrefsKey.h"
#include "framework/hubs/UIBridge.h"
#include "platform/url_opener.h"
#include "popup_run.h"

namespace {

constexpr float kRowHeight = 140, kSpacing = 16, kPadding = 8;

// The rows of the template, in column order.
std::vector<std::pair<const char*, PaintSettingItem*>> Rows(Panel_GameSetting& w) {
  return {{"item_AutoSwitch", w.item_AutoSwitch.Get()}, {"item_HideColored", w.item_HideColored.Get()},
          {"item_HideNumber", w.item_HideNumber.Get()}, {"item_Event", w.item_Event.Get()},
          {"item_Vibrate", w.item_Vibrate.Get()},       {"item_Sound", w.item_Sound.Get()}};
}

std::vector<std::string> ShownRows(Panel_GameSetting& w) {
  std::vector<std::string> shown;
  for (const auto& [name, item] : Rows(w))
    if (item && item->sceneObject()->ActiveSelf()) shown.emplace_back(name);
  return shown;
}

float BodyHeightFor(const Panel_GameSetting& w, size_t rows) {
  if (rows == 0) return w.originBgOffset();
  return w.originBgOffset() + rows * kRowHeight + (rows - 1) * kSpacing + 2 * kPadding;
}

struct VisibilityCase {
  const char* name;
  const char* serverConfig;  // the host's configuration ("" for none)
  int width, height;         // the screen (0: the default phone shape)
  std::vector<std::string> shown;
};

// Which rows a player sees follows the screen's shape and the remote paint layout; the event row stays hidden while
// events default to the social page (every language but simplified Chinese). The body keeps its fixed part and
// grows by the shown rows only.
TEST(SettingsWindowTest, RowsShownPerScreenAndRemoteLayout) {
  if (!std::filesystem::is_directory("./assets/resources")) GTEST_SKIP() << "the app package is not built here";
  const VisibilityCase cases[] = {
      {"phone", "", 0, 0, {"item_AutoSwitch", "item_HideColored", "item_HideNumber", "item_Vibrate", "item_Sound"}},
      {"phone, layout A",
       R"({"gameplay_layout": "A"})",
       0,
       0,
       {"item_AutoSwitch", "item_HideColored", "item_HideNumber", "item_Vibrate", "item_Sound"}},
      {"phone, layout B", R"({"gameplay_layout": "B"})", 0, 0, {"item_HideColored", "item_Sound"}},
      {"phone, layout C",
       R"({"gameplay_layout": "C"})",
       0,
       0,
       {"item_AutoSwitch", "item_HideColored", "item_HideNumber", "item_Vibrate", "item_Sound"}},
      {"tablet", "", 1536, 2048, {"item_AutoSwitch", "item_HideColored", "item_HideNumber", "item_Sound"}},
      {"tablet, layout B", R"({"gameplay_layout": "B"})", 1536, 2048, {"item_HideColored", "item_Sound"}},
  };
  for (const VisibilityCase& c : cases) {
    SCOPED_TRACE(c.name);
    PopupRun popup{std::string("SettingsRows_") + std::to_string(&c - cases)};
    ASSERT_TRUE(popup.Start(popup.Options(c.serverConfig, c.width, c.height)));
    auto* w = popup.Open<Panel_GameSetting>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(ShownRows(*w), c.shown);
    ASSERT_NE(w->bg.Get(), nullptr);
    EXPECT_FLOAT_EQ(w->bg.Get()->size_delta().y, BodyHeightFor(*w, c.shown.size()));
    EXPECT_FLOAT_EQ(w->GetSwitchRootHeigth(), BodyHeightFor(*w, c.shown.size()) - w->originBgOffset());
    EXPECT_TRUE(popup.run.Errors().empty()) << popup.run.Errors().front();
  }
}

// With no row shown the column counts as nothing (not as minus one spacing) and the body keeps its fixed part.
TEST(SettingsWindowTest, NoRowShownLeavesTheFixedBody) {
  if (!std::filesystem::is_directory("./assets/resources")) GTEST_SKIP() << "the app package is not built here";
  PopupRun popup{"SettingsNoRows"};
  ASSERT_TRUE(popup.Start(popup.Options()));
  auto* w = popup.Open<Panel_GameSetting>();
  ASSERT_NE(w, nullptr);
  for (const auto& [name, item] : Rows(*w)) item->sceneObject()->SetActive(false);
  EXPECT_FLOAT_EQ(w->GetSwitchRootHeigth(), 0.f);
  EXPECT_GT(w->originBgOffset(), 0.f);
}

struct DefaultsCase {
  const char* name;
  const char* serverConfig;
  bool autoSwitch, hideColored, hideNumber, vibrate, sound;
};

// A first run shows the switches' defaults: the two remote-led ones follow the host's switches (on when absent or
// 1, off for any other value), vibrate and sound on, hide coloured off.
TEST(SettingsWindowTest, FirstRunShowsTheDefaults) {
  if (!std::filesystem::is_directory("./assets/resources")) GTEST_SKIP() << "the app package is not built here";
  const DefaultsCase cases[] = {
      {"no remote switches", "", true, false, true, true, true},
      {"remote switches on", R"({"auto_switch": "1", "number_switch": "1"})", true, false, true, true, true},
      {"remote switches off", R"({"auto_switch": "0", "number_switch": "2"})", false, false, false, true, true},
  };
  for (const DefaultsCase& c : cases) {
    SCOPED_TRACE(c.name);
    PopupRun popup{std::string("SettingsDefaults_") + std::to_string(&c - cases)};
    ASSERT_TRUE(popup.Start(popup.Options(c.serverConfig)));
    auto* w = popup.Open<Panel_GameSetting>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->item_AutoSwitch.Get()->status(), c.autoSwitch);
    EXPECT_EQ(w->item_HideColored.Get()->status(), c.hideColored);
    EXPECT_EQ(w->item_HideNumber.Get()->status(), c.hideNumber);
    EXPECT_EQ(w->item_Vibrate.Get()->status(), c.vibrate);
    EXPECT_EQ(w->item_Sound.Get()->status(), c.sound);
    // The shown state is the on or the off picture, never both.
    for (const auto& [name, item] : Rows(*w)) {
      SCOPED_TRACE(name);
      EXPECT_NE(item->img_enable.Get()->sceneObject()->ActiveSelf(),
                item->img_disable.Get()->sceneObject()->ActiveSelf());
      EXPECT_EQ(item->img_enable.Get()->sceneObject()->ActiveSelf(), item->status());
    }
  }
}

std::vector<nlohmann::json> EventLines(const std::filesystem::path& file) {
  std::vector<nlohmann::json> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) lines.push_back(nlohmann::json::parse(line, nullptr, false));
  return lines;
}

int CountLines(const std::vector<nlohmann::json>& lines, const std::string& service, const std::string& name,
               const std::string& value) {
  int n = 0;
  for (const nlohmann::json& l : lines)
    if (l.value("service", "") == service && l.value("name", "") == name && l.contains("params") &&
        l["params"].value("value", "") == value)
      ++n;
  return n;
}

// Driven as a player: open the settings, tap the hide-coloured row twice, close. Each tap stores the switch at
// once, announces it once and leaves its analytics line in the data folder's event file; a changed switch shows
// at the next opening; closing writes nothing.
TEST(SettingsWindowTest, TappingARowStoresAnnouncesAndCountsIt) {
  if (!std::filesystem::is_directory("./assets/resources")) GTEST_SKIP() << "the app package is not built here";
  PopupRun popup{"SettingsToggle"};
  ASSERT_TRUE(popup.Start(popup.Options()));
  std::vector<std::pair<SettingValueChangedArgs::SettingType, bool>> messages;
  auto token = UIBridge::onSettingValueChanged.Add(
      [&](std::shared_ptr<SettingValueChangedArgs> a) { messages.emplace_back(a->settingType, a->switchStatus); });
  ASSERT_NE(popup.Open<Panel_GameSetting>(), nullptr);
  auto& driver = *popup.driver;
  const std::string row = "Panel_GameSetting/bg/SwitchRoot/item_HideColored";
  ASSERT_FALSE(GamePrefs::HasKey(GamePrefsKey::HideColoredStatus));

  ASSERT_TRUE(driver.Tap(row));
  EXPECT_TRUE(JudgementClass::GetHideColoredSwitch());
  EXPECT_EQ(GamePrefs::GetInt(GamePrefsKey::HideColoredStatus, -1), 1);
  EXPECT_TRUE(driver.Find(row + "/img_enable"));
  ASSERT_TRUE(driver.Tap(row));
  EXPECT_EQ(GamePrefs::GetInt(GamePrefsKey::HideColoredStatus, -1), 0);
  using T = SettingValueChangedArgs::SettingType;
  EXPECT_EQ(messages, (std::vector<std::pair<T, bool>>{{T::hideColored, true}, {T::hideColored, false}}));

  ASSERT_TRUE(driver.Tap("Panel_GameSetting/bg/CloseBtn"));
  ASSERT_TRUE(driver.WaitHidden("Panel_GameSetting"));
  EXPECT_EQ(messages.size(), 2u) << "closing announces nothing";
  EXPECT_EQ(GamePrefs::GetInt(GamePrefsKey::HideColoredStatus, -1), 0);

  const auto lines = EventLines(popup.run.DataDir() + "/analytics/events.jsonl");
  EXPECT_EQ(CountLines(lines, "not_sent", "property:hide_colored", "1"), 1);
  EXPECT_EQ(CountLines(lines, "not_sent", "property:hide_colored", "0"), 1);

  // Changed elsewhere (the paint settings popup writes the same switch): shown at the next opening.
  ASSERT_TRUE(driver.WaitFrames(40));
  JudgementClass::SetSoundSwitch(false);
  auto* w = popup.Open<Panel_GameSetting>();
  ASSERT_NE(w, nullptr);
  EXPECT_FALSE(w->item_Sound.Get()->status());
  EXPECT_FALSE(w->item_HideColored.Get()->status());
  UIBridge::onSettingValueChanged.Remove(token);
}

// A tap on a row while the window still animates in is dropped like every other tap of a locked window: nothing is
// stored and the row shows the stored state.
TEST(SettingsWindowTest, ARowTapWhileTheWindowAnimatesIsDropped) {
  if (!std::filesystem::is_directory("./assets/resources")) GTEST_SKIP() << "the app package is not built here";
  PopupRun popup{"SettingsLocked"};
  ASSERT_TRUE(popup.Start(popup.Options()));
  auto* w = UIManager::Instance()->ShowWindow<Panel_GameSetting>();
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(w->IsLock());
  PaintSettingItem* row = w->item_HideColored.Get();
  ASSERT_NE(row, nullptr);
  ASSERT_TRUE(popup.driver->Tap("Panel_GameSetting/bg/SwitchRoot/item_HideColored", 2));
  ASSERT_TRUE(w->IsLock()) << "the tap came after the enter animation; it shows nothing here";
  EXPECT_FALSE(GamePrefs::HasKey(GamePrefsKey::HideColoredStatus));
  EXPECT_FALSE(row->status());
}

// The contact button writes to the makers through the link opener and says so once.
TEST(SettingsWindowTest, ContactOpensTheMail) {
  if (!std::filesystem::is_directory("./assets/resources")) GTEST_SKIP() << "the app package is not built here";
  PopupRun popup{"SettingsContact"};
  ASSERT_TRUE(popup.Start(popup.Options()));
  platform::UrlOpener::Get().Reset();
  std::vector<std::pair<SettingValueChangedArgs::SettingType, bool>> messages;
  auto token = UIBridge::onSettingValueChanged.Add(
      [&](std::shared_ptr<SettingValueChangedArgs> a) { messages.emplace_back(a->settingType, a->switchStatus); });
  ASSERT_NE(popup.Open<Panel_GameSetting>(), nullptr);
  ASSERT_TRUE(popup.driver->Tap("Panel_GameSetting/bg/contactUs"));
  const auto opened = platform::UrlOpener::Get().Opened();
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].rfind("mailto:", 0), 0u) << opened[0];
  using T = SettingValueChangedArgs::SettingType;
  EXPECT_EQ(messages, (std::vector<std::pair<T, bool>>{{T::contactUs, false}}));
  UIBridge::onSettingValueChanged.Remove(token);
}

// The help bubble: opened by its button, closed by a tap behind it, by itself after 3 s of game time (restarted by
// each opening), and when the window hides.
TEST(SettingsWindowTest, HelpBubbleClosesByTapTimeAndHide) {
  if (!std::filesystem::is_directory("./assets/resources")) GTEST_SKIP() << "the app package is not built here";
  PopupRun popup{"SettingsTip"};
  ASSERT_TRUE(popup.Start(popup.Options()));
  auto* w = popup.Open<Panel_GameSetting>();
  ASSERT_NE(w, nullptr);
  SettingTipComp* tip = w->tipComp.Get();
  ASSERT_NE(tip, nullptr);
  auto& driver = *popup.driver;
  EXPECT_FALSE(tip->IsShown());

  ASSERT_TRUE(driver.Tap("Panel_GameSetting/bg/tipBtn"));
  EXPECT_TRUE(tip->IsShown());
  ASSERT_TRUE(driver.Tap("Panel_GameSetting/TipComp/BgBtn"));
  EXPECT_FALSE(tip->IsShown());

  // 3 s at 60 frames a second: shown at 2.5 s, closed and reopened, still shown 2.5 s later (the first opening's
  // 3 s are gone), hidden after 3 s.
  ASSERT_TRUE(driver.Tap("Panel_GameSetting/bg/tipBtn"));
  ASSERT_TRUE(driver.WaitFrames(150));
  EXPECT_TRUE(tip->IsShown());
  ASSERT_TRUE(driver.Tap("Panel_GameSetting/TipComp/BgBtn"));
  ASSERT_TRUE(driver.Tap("Panel_GameSetting/bg/tipBtn"));
  ASSERT_TRUE(driver.WaitFrames(150));
  EXPECT_TRUE(tip->IsShown()) << "each opening has its own 3 s";
  ASSERT_TRUE(driver.WaitFrames(60));
  EXPECT_FALSE(tip->IsShown());

  ASSERT_TRUE(driver.Tap("Panel_GameSetting/bg/tipBtn"));
  EXPECT_TRUE(tip->IsShown());
  ASSERT_TRUE(driver.Back());
  ASSERT_TRUE(driver.WaitHidden("Panel_GameSetting"));
  EXPECT_FALSE(tip->IsShown());
}

}  // namespace
