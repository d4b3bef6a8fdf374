/*
 * Tests two animations of a menu item: the press feedback, which scales the parent of the object
 * holding the tween, and the selection look, which moves, scales, fades and recolours the item's
 * parts. The feedback is one sequence that a press plays forward and a release plays backward, so
 * it has to survive its own completion. The selection sequence is built paused during the
 * component's first frame and takes its references and tween time from the fields as they are
 * then. Tests therefore set the fields first, step a frame, and only then play it.
 */
#include "ui/MenuItemTween.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/destroy.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/type_registry.h"
#include "engine/io/template.h"
#include "engine/io/templates.h"
#include "support/test_world.h"

namespace {

using engine::SceneObject;
using engine::Transform;

constexpr double kFrame = 0.05;

// A bottom-menu item: the item object (scaled by the press feedback) holding the object with the tween.
class MenuItemTweenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.SetFrameDelta(kFrame);
    item = SceneObject::Create("Item0")->transform();
    SceneObject* holder = SceneObject::Create("Tween");
    // The tween scales its parent and not its own object, so the holder has to sit under the item
    // for ItemScale to show any change.
    holder->transform()->SetParent(item, engine::Keep::Local);
    tween = holder->AddComponent<MenuItemTween>();
    world.StepFrame();
  }
  // Rounds to the nearest frame, because a plain cast would turn a quotient such as 1.9999 into 1
  // and lose a frame.
  void Run(double seconds) { world.StepFrames(static_cast<int>(std::lround(seconds / kFrame))); }
  float ItemScale() const { return item->localScale().x; }
  MenuItemTween::Callback Note(const char* what) {
    // The callback records into this fixture's events, so their order and number can be checked
    // after the frames have run.
    return [this, what] { events.emplace_back(what); };
  }

  testing_support::TestWorld world;
  Transform* item = nullptr;
  MenuItemTween* tween = nullptr;
  std::vector<std::string> events;
};

TEST_F(MenuItemTweenTest, PressShrinksTheParentAndHoldsUntilReleased) {
  tween->ClickFeedBackTween(Note("pressed"));
  Run(0.05);
  // One 0.05 s frame is half of the 0.1 s press, so the scale lies strictly between its two ends.
  EXPECT_GT(ItemScale(), 0.8f);
  EXPECT_LT(ItemScale(), 1.f);
  Run(0.05);
  EXPECT_FLOAT_EQ(ItemScale(), 0.8f);
  EXPECT_EQ(events, (std::vector<std::string>{"pressed"}));
  Run(1.0);  // held: stays small, and the finished sequence is kept for the release
  EXPECT_FLOAT_EQ(ItemScale(), 0.8f);
  EXPECT_TRUE(tween->feedbackSequence().is_active());
  tween->ResetFeedBackTween(Note("released"));
  Run(0.1);
  EXPECT_FLOAT_EQ(ItemScale(), 1.f);
  EXPECT_EQ(events, (std::vector<std::string>{"pressed", "released"}));
  // It replays.
  tween->ClickFeedBackTween(Note("pressed again"));
  Run(0.1);
  EXPECT_FLOAT_EQ(ItemScale(), 0.8f);
  EXPECT_EQ(events.back(), "pressed again");
}

TEST_F(MenuItemTweenTest, AQuickReleasePlaysBackFromWhereItStopped) {
  tween->ClickFeedBackTween(Note("pressed"));
  Run(0.05);
  // The press ran for one frame, so one frame of rewinding is enough to reach full scale again.
  const float halfway = ItemScale();
  tween->ResetFeedBackTween(Note("released"));
  Run(0.05);
  EXPECT_FLOAT_EQ(ItemScale(), 1.f);
  EXPECT_EQ(events, (std::vector<std::string>{"released"}));  // never fully pressed
  EXPECT_LT(halfway, 1.f);
  Run(0.5);
  // The press callback stays silent even half a second later, which shows that the release really
  // turned the sequence round.
  EXPECT_EQ(events.size(), 1u);
}

TEST_F(MenuItemTweenTest, ReleaseWithoutPressAndDestroyAreQuiet) {
  tween->ResetFeedBackTween(Note("released"));  // already at the start: nothing to rewind
  Run(0.2);
  EXPECT_TRUE(events.empty());
  EXPECT_FLOAT_EQ(ItemScale(), 1.f);
  tween->ClickFeedBackTween(nullptr);  // no callback
  Run(0.05);
  // Keeps a handle of its own to the sequence, because the component must not be read once it is
  // destroyed. The check after Destroy then shows that the component took its sequence down with
  // it.
  engine::Tween press = tween->feedbackSequence();
  ASSERT_TRUE(press.is_active());
  engine::Destroy(tween);
  Run(0.1);
  EXPECT_FALSE(press.is_active());
}

TEST_F(MenuItemTweenTest, AnItemWithoutParentWarnsAndDoesNothing) {
  auto* lone = SceneObject::Create("Lone")->AddComponent<MenuItemTween>();
  world.StepFrame();
  lone->ClickFeedBackTween(Note("pressed"));
  lone->ResetFeedBackTween(Note("released"));
  Run(0.2);
  EXPECT_TRUE(events.empty());
  // The press and the release both find no parent, yet only one warning is logged between them.
  EXPECT_EQ(world.CountLogs(engine::LogType::Warning, "no parent to scale"), 1);
}

// The selection look, with the item's parts built from a template as a bottom menu carries them.
class MenuItemSelectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.SetFrameDelta(0.02);
    // The template below names the component by this string, so the type has to be registered
    // before the template is instantiated.
    ASSERT_NE(engine::TypeRegistry::Find("MenuItemTween"), nullptr);  // registered by the ui layer at start-up
    // The ref paths start below the root, as in "Btn/On", and match those passed to At. The
    // starting heights of 100, 20 and 50 are the base for the end positions checked later.
    auto parsed = engine::Template::Parse(R"({"format": 1, "root": {"name": "Item0", "children": [
        {"name": "Btn", "components": [{"type": "MenuItemTween", "fields": {
            "btn_root": {"ref": "Btn"}, "enabel_root": {"ref": "Btn/On"}, "disable_root": {"ref": "Btn/Off"},
            "choosedImg": {"ref": "Btn/On/Icon"}, "chooseImgBg": {"ref": "Btn/On/IconBg"},
            "normalImg": {"ref": "Btn/Off/Icon"}, "text": {"ref": "Btn/Label"}, "m_tweenTime": 0.3}}],
         "children": [
            {"name": "On", "transform": {"position": [0, 100, 0]}, "children": [
                {"name": "Icon", "transform": {"position": [0, 20, 0]}, "components": [{"type": "Image"}]},
                {"name": "IconBg", "components": [{"type": "Image"}]}]},
            {"name": "Off", "transform": {"position": [0, 50, 0]}, "children": [
                {"name": "Icon", "components": [{"type": "Image"}]}]},
            {"name": "Label", "components": [{"type": "Text"}]}]}]}})",
                                          "test");
    ASSERT_TRUE(parsed.ok()) << parsed.error();
    root = engine::Templates::Instantiate(**parsed, nullptr)->transform();
    tween = root->Find("Btn")->sceneObject()->GetComponent<MenuItemTween>();
    ASSERT_NE(tween, nullptr);
  }
  Transform* At(const char* path) const { return root->Find(path); }
  float Y(const char* path) const { return At(path)->localPosition().y; }
  float Alpha(const char* path) const { return At(path)->sceneObject()->GetComponent<engine::Image>()->color().a; }
  void Run(double seconds) { world.StepFrames(static_cast<int>(std::lround(seconds / 0.02))); }
  engine::Color LabelColor() const { return At("Btn/Label")->sceneObject()->GetComponent<engine::Text>()->color(); }
  static void ExpectColor(const engine::Color& got, const engine::Color& want) {
    EXPECT_NEAR(got.r, want.r, 1e-5f);
    EXPECT_NEAR(got.g, want.g, 1e-5f);
    EXPECT_NEAR(got.b, want.b, 1e-5f);
    EXPECT_NEAR(got.a, want.a, 1e-5f);
  }

  testing_support::TestWorld world;
  Transform* root = nullptr;
  MenuItemTween* tween = nullptr;
};

TEST_F(MenuItemSelectionTest, BuiltPausedAtStartAndTimedByTheTweenTime) {
  world.StepFrame();
  ASSERT_TRUE(tween->amplifySequence().is_active());
  // The sequence exists after the first frame but waits for PlayAmplifyScaleTween.
  EXPECT_FALSE(tween->amplifySequence().is_playing());
  Run(0.5);
  EXPECT_FLOAT_EQ(Y("Btn/On"), 100.f);  // nothing plays it on its own

  // The two times lie on either side of the 0.32 s fade, which separates what follows the tween
  // time from what does not.
  const struct { float tweenTime; } cases[] = {{0.3f}, {0.6f}};
  for (const auto& c : cases) {
    // A fresh component so that the sequence is built with this tween time.
    engine::Destroy(tween);
    world.StepFrame();
    tween = At("Btn")->sceneObject()->AddComponent<MenuItemTween>();
    tween->btn_root = At("Btn")->sceneObject();
    tween->enabel_root = At("Btn/On")->sceneObject();
    tween->disable_root = At("Btn/Off")->sceneObject();
    tween->choosedImg = At("Btn/On/Icon")->sceneObject()->GetComponent<engine::Image>();
    tween->chooseImgBg = At("Btn/On/IconBg")->sceneObject()->GetComponent<engine::Image>();
    tween->normalImg = At("Btn/Off/Icon")->sceneObject()->GetComponent<engine::Image>();
    tween->text = At("Btn/Label")->sceneObject()->GetComponent<engine::Text>();
    tween->m_tweenTime = c.tweenTime;
    // The sequence is built during this frame, so every reference and the tween time must be in
    // place before it.
    world.StepFrame();

    tween->PlayAmplifyScaleTween(nullptr);
    // No frame has passed since the play call, so the call itself puts both icons at the start of
    // the fade.
    EXPECT_FLOAT_EQ(Alpha("Btn/On/Icon"), 0.f);
    EXPECT_FLOAT_EQ(Alpha("Btn/Off/Icon"), 1.f);
    Run(0.32);  // the fixed fade (0.08 + 0.24) is done whatever the tween time
    EXPECT_FLOAT_EQ(Alpha("Btn/On/Icon"), 1.f) << c.tweenTime;
    EXPECT_FLOAT_EQ(Alpha("Btn/Off/Icon"), 0.f) << c.tweenTime;
    // Only the 0.6 s case gets here: after 0.32 s its lift is still under way, whereas at 0.3 s it
    // would already have ended.
    if (c.tweenTime > 0.32f) {
      EXPECT_LT(Y("Btn/On"), 110.f) << c.tweenTime;  // the lift follows the tween time
    }
    // Adds a whole tween time to the 0.32 s already run, so the lift is over in both cases (0.62 s
    // of 0.3 s, 0.92 s of 0.6 s).
    Run(c.tweenTime);
    // The selected part rises by 10 (100 to 110), its icon by 23 (20 to 43) and the unselected
    // part by 5 (50 to 55).
    EXPECT_FLOAT_EQ(Y("Btn/On"), 110.f) << c.tweenTime;
    EXPECT_FLOAT_EQ(Y("Btn/On/Icon"), 43.f) << c.tweenTime;
    EXPECT_FLOAT_EQ(Y("Btn/Off"), 55.f) << c.tweenTime;
    EXPECT_FLOAT_EQ(At("Btn/Off")->localScale().x, 1.2f) << c.tweenTime;
    EXPECT_FLOAT_EQ(At("Btn/Label")->localScale().x, 1.08f) << c.tweenTime;
    ExpectColor(LabelColor(), tween->choosedColor);

    tween->PlayResetScaleTween(nullptr);
    Run(0.2);
    EXPECT_TRUE(At("Btn/On")->sceneObject()->ActiveSelf()) << c.tweenTime;  // the fade runs on to 0.22 s
    // This eleventh frame completes 0.22 s. The way back takes the same time for both tween times,
    // and the selected part is switched off only when its fade has ended.
    Run(0.02);
    EXPECT_FLOAT_EQ(Y("Btn/On"), 100.f) << c.tweenTime;
    EXPECT_FLOAT_EQ(Y("Btn/Off"), 50.f) << c.tweenTime;
    EXPECT_FLOAT_EQ(Alpha("Btn/Off/Icon"), 1.f) << c.tweenTime;
    EXPECT_FALSE(At("Btn/On")->sceneObject()->ActiveSelf()) << c.tweenTime;
    ExpectColor(LabelColor(), tween->nomalColor);
  }
}

}  // namespace
