/*
 * Opens the highlight choice, the minimap and the paint settings in a PopupRun and checks what
 * they show, store and announce. Input reaches them as values stored between Start and Open, as
 * driver taps on object paths, or, for the minimap, as static state calls and a raised event.
 * Results are read from the window's own fields, from GlobalData and GamePrefs, from hub
 * subscriptions and from the run's analytics file. Stored values and hub subscriptions are
 * process-wide, so a test sets its values after Start and before the window opens, and subscribes
 * before the taps it listens for.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app_shell/JudgementClass.h"
#include "app_shell/windows/popup_run.h"
#include "engine/canvas/image.h"
#include "engine/canvas/raw_image.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/render/texture2d.h"
#include "framework/GamePrefs.h"
#include "framework/GamePrefsKey.h"
#include "framework/GlobalData.h"
#include "framework/hubs/GameResponse.h"
#include "framework/hubs/UIAction.h"
#include "framework/hubs/UIBridge.h"
#include "paint_ui/windows/LV_DrawHighlightImg.h"
#include "paint_ui/windows/Panel_PaintMinMap.h"
#include "paint_ui/windows/Panel_PaintSetting.h"
#include "ui/UIManager.h"

namespace {

// Cuts the name from "(Clone)" to its end, so an instantiated "Highlight_7(Clone)" compares equal
// to the table's "Highlight_7". A null image or one without a sprite gives an empty string.
std::string SpriteName(const engine::Image* image) {
  std::string name = image && image->sprite() ? image->sprite()->name : std::string();
  if (const size_t clone = name.find("(Clone)"); clone != std::string::npos) name.erase(clone);
  return name;
}

// A file that can't be opened reads as an empty string, so a missing file shows up as a count of 0
// and not as an error.
std::string Slurp(const std::filesystem::path& file) {
  std::ifstream in(file);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The search resumes one character after each hit, so overlapping matches count too: "aa" is found
// twice in "aaa".
int Count(const std::string& text, const std::string& part) {
  int n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// A null storedName leaves the setting untouched, while "" is really written; storeColour makes
// the same distinction for the colour. The expected style and colour are zero-based table indices,
// so "Highlight_5" is style 4.
struct ChoiceCase {
  const char* name;
  const char* storedName;  // nullptr: never stored
  engine::Color32 storedColour;
  bool storeColour;
  int style, colour;
};

// The highlight choice opens on what is stored: an empty or unknown name picks the first pattern, a colour not in
// the table picks white.
TEST(HighlightChoiceTest, OpensOnTheStoredChoice) {
  if (!std::filesystem::is_directory("./assets/resources")) GTEST_SKIP() << "the app package is not built here";
  const ChoiceCase cases[] = {
      {"nothing stored", nullptr, {}, false, 0, 0},
      {"empty name, colour outside the table", "", {0x12, 0x34, 0x56, 0xFF}, true, 0, 0},
      {"pattern 5 in mint", "Highlight_5", {0x4C, 0xEB, 0xCA, 0xFF}, true, 4, 8},
      {"unknown name, last colour", "Highlight_99", {0xD9, 0xDE, 0xEC, 0xFF}, true, 0, 12},
  };
  for (const ChoiceCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The pointer difference is the case's index, which gives each run its own name,
    // HighlightStored_0 to HighlightStored_3. It works because c is a reference into the array; a
    // copy would have an unrelated address.
    PopupRun popup{std::string("HighlightStored_") + std::to_string(&c - cases)};
    ASSERT_TRUE(popup.Start(popup.Options()));
    // Written once the run has started and before the window opens, because the window takes up
    // the stored choice on opening.
    if (c.storedName) GlobalData::setPaintHighlightTextureName(c.storedName);
    if (c.storeColour) GlobalData::setPaintHighlightColor(engine::Color::From32(c.storedColour));
    auto* w = popup.Open<LV_DrawHighlightImg>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->choosingStyleIndex(), c.style);
    EXPECT_EQ(w->choosingColorIndex(), c.colour);
    EXPECT_EQ(SpriteName(w->exampleIma.Get()), LV_DrawHighlightImg::textureNames[static_cast<size_t>(c.style)]);
    EXPECT_EQ(w->exampleIma.Get()->color().To32(), LV_DrawHighlightImg::colors[static_cast<size_t>(c.colour)]);
    // The message is evaluated only when the check fails, so front() is never called on an empty
    // list.
    EXPECT_TRUE(popup.run.Errors().empty()) << popup.run.Errors().front();
  }
}

// The buttons show the two tables (the first colour button in its own grey); the pattern frame goes behind the
// chosen pattern, the colour frame in front of the chosen colour.
TEST(HighlightChoiceTest, ButtonsAndFramesFollowTheChoice) {
  if (!std::filesystem::is_directory("./assets/resources")) GTEST_SKIP() << "the app package is not built here";
  PopupRun popup{"HighlightFrames"};
  ASSERT_TRUE(popup.Start(popup.Options()));
  auto* w = popup.Open<LV_DrawHighlightImg>();
  ASSERT_NE(w, nullptr);
  // These sizes stop the test before the fixed indices below, up to 9, could run past a shorter
  // list.
  ASSERT_EQ(w->styleBtns().size(), 11u);
  ASSERT_EQ(w->colorBtns().size(), 13u);
  EXPECT_EQ(w->colorBtns()[0].Get()->sceneObject()->GetComponent<engine::Image>()->color().To32(),
            LV_DrawHighlightImg::kFirstColorButtonTint);
  EXPECT_EQ(w->colorBtns()[4].Get()->sceneObject()->GetComponent<engine::Image>()->color().To32(),
            LV_DrawHighlightImg::colors[4]);
  // Fetched before the tap on purpose. Style 6 isn't chosen yet, so its picture is child 0; once
  // chosen, the frame takes index 0 and pushes the picture to 1.
  const engine::Transform* picture = w->styleBtns()[6].Get()->transform()->GetChild(0);
  EXPECT_EQ(SpriteName(picture->sceneObject()->GetComponent<engine::Image>()), "Highlight_7");

  // Object names count from 1 and the indices from 0: Style7 is index 6 and Color10 is index 9.
  ASSERT_TRUE(popup.driver->Tap("LV_DrawHighlightImg/panel/StyleRoot/Style7"));
  ASSERT_TRUE(popup.driver->Tap("LV_DrawHighlightImg/panel/ColorRoot/Color10"));
  EXPECT_EQ(w->choosingStyleIndex(), 6);
  EXPECT_EQ(w->choosingColorIndex(), 9);
  engine::Transform* style = w->styleFrame.Get()->transform();
  engine::Transform* colour = w->colorFrame.Get()->transform();
  EXPECT_EQ(style->parent(), w->styleBtns()[6].Get()->transform());
  // Siblings are drawn in child order, so index 0 puts the frame under the pattern, while the last
  // index below puts the other frame over the colour.
  EXPECT_EQ(style->parent()->GetChild(0), style) << "behind the pattern";
  EXPECT_EQ(colour->parent(), w->colorBtns()[9].Get()->transform());
  EXPECT_EQ(colour->parent()->GetChild(colour->parent()->childCount() - 1), colour) << "in front of the colour";
  EXPECT_NEAR(style->localPosition().y, 4.f, 1e-4f);
  EXPECT_EQ(SpriteName(w->exampleIma.Get()), "Highlight_7");
  EXPECT_EQ(w->exampleIma.Get()->color().To32(), LV_DrawHighlightImg::colors[9]);
}

// Closing keeps the stored choice and tells nobody; confirming stores it, tells the paint engine once and hides.
TEST(HighlightChoiceTest, CloseKeepsConfirmStoresAndAnnounces) {
  if (!std::filesystem::is_directory("./assets/resources")) GTEST_SKIP() << "the app package is not built here";
  PopupRun popup{"HighlightConfirm"};
  ASSERT_TRUE(popup.Start(popup.Options()));
  std::vector<std::pair<std::string, engine::Color32>> announced;
  // The handler writes to announced by reference. Being declared after it, the connection is
  // destroyed first.
  auto connection =
      UIAction::onPaintHighlightTextureSelect.Connect([&](const std::shared_ptr<PaintHighlightTextureSelectArgs>& a) {
        announced.emplace_back(a->paintHighlightTextureName, a->paintHighlightTextureColor.To32());
      });
  auto& driver = *popup.driver;
  const std::string root = "LV_DrawHighlightImg/panel/";
  ASSERT_NE(popup.Open<LV_DrawHighlightImg>(), nullptr);
  ASSERT_TRUE(driver.Tap(root + "StyleRoot/Style3"));
  ASSERT_TRUE(driver.Tap(root + "ColorRoot/Color4"));
  ASSERT_TRUE(driver.Tap(root + "CloseBtn"));
  ASSERT_TRUE(driver.WaitHidden("LV_DrawHighlightImg"));
  // The extra frames give a delayed store or announcement the chance to happen, so the checks
  // below prove more than that nothing came at once.
  ASSERT_TRUE(driver.WaitFrames(40));
  EXPECT_TRUE(announced.empty());
  EXPECT_EQ(GlobalData::paintHighlightTextureName(), "");
  EXPECT_EQ(GlobalData::paintHighlightColor().To32(), engine::Color::White().To32());

  auto* w = popup.Open<LV_DrawHighlightImg>();
  ASSERT_NE(w, nullptr);
  // Index 0 and not 2: the tap on Style3 before the close must not survive in a window that is
  // opened again.
  EXPECT_EQ(w->choosingStyleIndex(), 0) << "opened again on the stored choice";
  ASSERT_TRUE(driver.Tap(root + "StyleRoot/Style3"));
  ASSERT_TRUE(driver.Tap(root + "ColorRoot/Color4"));
  ASSERT_TRUE(driver.Tap(root + "ConfirmBtn"));
  ASSERT_TRUE(driver.WaitHidden("LV_DrawHighlightImg"));
  EXPECT_EQ(GlobalData::paintHighlightTextureName(), "Highlight_3");
  EXPECT_EQ(GlobalData::paintHighlightColor().To32(), LV_DrawHighlightImg::colors[3]);
  ASSERT_EQ(announced.size(), 1u);
  EXPECT_EQ(announced[0].first, "Highlight_3");
  EXPECT_EQ(announced[0].second, LV_DrawHighlightImg::colors[3]);
  ASSERT_TRUE(driver.WaitFrames(40));
  const std::string events = Slurp(popup.run.DataDir() + "/analytics/events.jsonl");
  // The closing quote belongs to the search text, so a longer property name with the same
  // beginning isn't counted. Both visits write to this one file, so a count of 1 also shows that
  // the closed visit sent nothing.
  EXPECT_EQ(Count(events, "property:texture_shape\""), 1) << "only the confirmation sets the user properties";
  EXPECT_EQ(Count(events, "Highlight_3"), 1);
  EXPECT_EQ(Count(events, "property:texture_color\""), 1);
  EXPECT_TRUE(popup.run.Errors().empty()) << popup.run.Errors().front();
}

// Builds the state the engine would send, with a new texture of the given size on each call. The
// viewport is in fractions of the picture, measured from its lower left.
std::shared_ptr<MinimapStateChangedArgs> Minimap(int w, int h, engine::Rect viewport, bool show = true) {
  auto args = std::make_shared<MinimapStateChangedArgs>();
  args->isShow = show;
  args->minimapTexture = engine::Texture2D::Create(w, h);
  args->viewport = viewport;
  return args;
}

// The shorter side keeps its 300 and the longer grows with the texture: 256 x 512 gives 300 x (300
// * 512 / 256) = 300 x 600.
struct RootCase {
  const char* name;
  int width, height;
  engine::Vector2 root;  // from a 300 x 300 root
};

// The minimap's root keeps the texture's proportions; the frame covers the part in view.
TEST(MinimapTest, RootFollowsTheTextureAndTheFrameTheViewport) {
  if (!std::filesystem::is_directory("./assets/resources")) GTEST_SKIP() << "the app package is not built here";
  PopupRun popup{"MinimapRoot"};
  ASSERT_TRUE(popup.Start(popup.Options()));
  const RootCase cases[] = {
      {"tall", 256, 512, {300, 600}},
      {"wide", 512, 256, {600, 300}},
      {"square", 400, 400, {300, 300}},
  };
  for (const RootCase& c : cases) {
    SCOPED_TRACE(c.name);
    // No Open call comes first: the state message itself brings up the window, and instance() is
    // expected to be set as soon as it returns.
    Panel_PaintMinMap::OnMinimapStateChanged(Minimap(c.width, c.height, {0.25f, 0.25f, 0.5f, 0.5f}));
    Panel_PaintMinMap* w = Panel_PaintMinMap::instance();
    ASSERT_NE(w, nullptr);
    // The same window serves all three cases, so its base size must stay 300 x 300. Scaling the
    // previous result instead would start the wide case from 300 x 600.
    ASSERT_EQ(w->orginRootSize(), (engine::Vector2{300, 300}));
    EXPECT_EQ(w->Root.Get()->size_delta(), c.root);
    EXPECT_EQ(w->pic.Get()->texture()->width(), c.width);
  }
  // On the square picture (300 x 300), the middle half of the view.
  const engine::RectTransform* frame = Panel_PaintMinMap::instance()->frame.Get();
  // Relies on the square case being last in the table. A viewport of 0.5 covers 0.5 * 300 = 150
  // units, and its centre, 0.25 + 0.25 = 0.5, is the picture's centre, so the offset is 0.
  ASSERT_NE(frame, nullptr);
  EXPECT_NEAR(frame->size_delta().x, 150.f, 0.01f);
  EXPECT_NEAR(frame->size_delta().y, 150.f, 0.01f);
  EXPECT_NEAR(frame->transform()->localPosition().x, 0.f, 0.01f);
  EXPECT_NEAR(frame->transform()->localPosition().y, 0.f, 0.01f);
  // The lower-left quarter.
  Panel_PaintMinMap::OnMinimapStateChanged(Minimap(400, 400, {0.f, 0.f, 0.5f, 0.5f}));
  // The view's centre is now at 0.25 on both axes: (0.25 - 0.5) * 300 = -75. The frame pointer is
  // still good because the message updates the open window.
  EXPECT_NEAR(frame->transform()->localPosition().x, -75.f, 0.01f);
  EXPECT_NEAR(frame->transform()->localPosition().y, -75.f, 0.01f);
  EXPECT_TRUE(popup.run.Errors().empty()) << popup.run.Errors().front();
}

// The minimap hides when the engine says so, for a missing state, and when the picture is about to be finished; a
// hidden minimap lets its texture go.
TEST(MinimapTest, HidesOnTheEnginesWordAndBeforeTheFinish) {
  if (!std::filesystem::is_directory("./assets/resources")) GTEST_SKIP() << "the app package is not built here";
  PopupRun popup{"MinimapHide"};
  ASSERT_TRUE(popup.Start(popup.Options()));
  auto& driver = *popup.driver;
  // Three separate ways in: a full state with isShow off, a null state that must not be
  // dereferenced, and an event that carries no minimap state at all.
  const std::vector<std::pair<const char*, std::function<void()>>> hides = {
      {"not shown",
       [] {
         Panel_PaintMinMap::OnMinimapStateChanged(Minimap(64, 64, {0, 0, 1, 1}, false));
       }},
      {"no state", [] { Panel_PaintMinMap::OnMinimapStateChanged(nullptr); }},
      {"pre-finish", [] { RaiseEvent(GameResponse::Paint::onPreFinishAllPaint); }},
  };
  for (const auto& [name, hide] : hides) {
    SCOPED_TRACE(name);
    // Shown afresh in every round, which also proves that a minimap hidden one way can come back
    // and take a new texture.
    Panel_PaintMinMap::OnMinimapStateChanged(Minimap(64, 64, {0, 0, 1, 1}));
    ASSERT_TRUE(driver.WaitShown("Panel_PaintMinMap"));
    ASSERT_TRUE(driver.WaitFrames(40));
    hide();
    ASSERT_TRUE(driver.WaitHidden("Panel_PaintMinMap"));
    ASSERT_TRUE(driver.WaitFrames(40));
    // The window object outlives its hiding, so instance() is still valid here. The texture is
    // checked 40 frames later and needn't go in the very frame of the hide.
    EXPECT_EQ(Panel_PaintMinMap::instance()->pic.Get()->texture(), nullptr);
  }
}

struct RowCase {
  const char* row;
  const char* key;
  SettingValueChangedArgs::SettingType type;
  const char* property;  // the user property the tap sets ("" for none)
};

// Each row of the paint settings stores its own switch, announces its setting type and counts it.
TEST(PaintSettingsTest, EachRowStoresAnnouncesAndCounts) {
  if (!std::filesystem::is_directory("./assets/resources")) GTEST_SKIP() << "the app package is not built here";
  using T = SettingValueChangedArgs::SettingType;
  const RowCase rows[] = {
      {"item_AutoSwitch", GamePrefsKey::IsAutoSwitchColorBlock, T::switchColor, "auto_switch"},
      {"item_HideNumber", GamePrefsKey::IsHideFinishedColorBlock, T::hideFinishedColorBlock, "hide_number"},
      {"item_Vibrate", GamePrefsKey::ShakeSwitchStatus, T::shake, "shake_switch"},
      {"item_Thumbnail", GamePrefsKey::IsShowMiniMap, T::thumbnail, "thumbnail"},
      {"item_Sound", GamePrefsKey::PlaySoundStatus, T::sound, ""},
  };
  PopupRun popup{"PaintSettingsRows"};
  ASSERT_TRUE(popup.Start(popup.Options()));
  std::vector<std::pair<T, bool>> messages;
  auto token = UIBridge::onSettingValueChanged.Add(
      [&](std::shared_ptr<SettingValueChangedArgs> a) { messages.emplace_back(a->settingType, a->switchStatus); });
  auto* w = popup.Open<Panel_PaintSetting>();
  ASSERT_NE(w, nullptr);
  for (const RowCase& c : rows) {
    SCOPED_TRACE(c.row);
    messages.clear();
    // Opening the window must not write defaults, or a value the player never chose would look
    // like a stored one.
    EXPECT_FALSE(GamePrefs::HasKey(c.key)) << "a fresh install shows the default";
    const std::string path = std::string("Panel_PaintSetting/panel/SwitchRoot/") + c.row;
    // The first tap creates the key and the second flips it back. The two messages must therefore
    // carry opposite values, whatever the row's default is.
    ASSERT_TRUE(popup.driver->Tap(path));
    ASSERT_TRUE(GamePrefs::HasKey(c.key));
    ASSERT_TRUE(popup.driver->Tap(path));
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].first, c.type);
    EXPECT_EQ(messages[1].first, c.type);
    EXPECT_NE(messages[0].second, messages[1].second);
  }
  EXPECT_TRUE(JudgementClass::GetMiniMapSwitch()) << "two taps give the default back";
  // Add gave a token, so the handler has to be removed by hand; it refers to messages, which ends
  // with this test.
  UIBridge::onSettingValueChanged.Remove(token);
  ASSERT_TRUE(popup.driver->Tap("Panel_PaintSetting/panel/btn_close"));
  ASSERT_TRUE(popup.driver->WaitHidden("Panel_PaintSetting"));
  ASSERT_TRUE(popup.driver->WaitFrames(40));
  const std::string events = Slurp(popup.run.DataDir() + "/analytics/events.jsonl");
  for (const RowCase& c : rows) {
    // An empty property, as the sound row has, starts with the terminating zero and is skipped.
    // The other rows expect 2, one for each tap.
    if (!*c.property) continue;
    SCOPED_TRACE(c.property);
    EXPECT_EQ(Count(events, std::string("property:") + c.property + "\""), 2);
  }
  EXPECT_TRUE(popup.run.Errors().empty()) << popup.run.Errors().front();
}

struct ShapeCase {
  const char* name;
  int width, height;
  bool vibrateShown;
};

// The vibration row is left out on a tablet; the body is its fixed part and the rows shown.
TEST(PaintSettingsTest, TheVibrationRowIsLeftOutOnATablet) {
  if (!std::filesystem::is_directory("./assets/resources")) GTEST_SKIP() << "the app package is not built here";
  const ShapeCase cases[] = {{"phone", 0, 0, true}, {"tablet", 1536, 2048, false}};
  for (const ShapeCase& c : cases) {
    SCOPED_TRACE(c.name);
    PopupRun popup{std::string("PaintSettingsShape_") + c.name};
    ASSERT_TRUE(popup.Start(popup.Options("", c.width, c.height)));
    auto* w = popup.Open<Panel_PaintSetting>();
    ASSERT_NE(w, nullptr);
    // The row is switched off rather than removed, so item_Vibrate can still be read on a tablet.
    EXPECT_EQ(w->item_Vibrate.Get()->sceneObject()->ActiveSelf(), c.vibrateShown);
    const size_t rows = c.vibrateShown ? 5 : 4;
    // Each row is 140 high, with 16 between neighbours and 8 at both ends. Five rows add 700 + 64
    // + 16 = 780 to the fixed part, four add 560 + 48 + 16 = 624, so the missing row takes its gap
    // with it.
    const float expected =
        w->originBgOffset() + static_cast<float>(rows) * 140.f + static_cast<float>(rows - 1) * 16.f + 2 * 8.f;
    EXPECT_FLOAT_EQ(w->panel.Get()->size_delta().y, expected);
    // The expected height is built from this same offset, so a fixed part of 0 would pass the
    // check above unnoticed.
    EXPECT_GT(w->originBgOffset(), 0.f);
  }
}

}  // namespace
