/*
 * Tests the buttons and small widgets, partly through simulated touches and partly by direct
 * calls. In the button tests a pointer event is queued, a stepped frame delivers it, and the click
 * count, scale and state of the button are read afterwards. Tweens and animations advance with
 * stepped frames, whereas the double-click cases move the real clock by hand. The menu type in
 * UIAction is shared by all tests in the process, so the fixture restores it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/canvas/canvas.h"
#include "engine/canvas/event_system.h"
#include "engine/canvas/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text.h"
#include "engine/core/destroy.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "framework/LV_BtnControl.h"
#include "framework/hubs/UIAction.h"
#include "support/test_world.h"
#include "ui/LV_TextHelper.h"
#include "ui/widgets/DoubleClick.h"
#include "ui/widgets/FrameAnimationPlayer.h"
#include "ui/widgets/LV_ABanner.h"
#include "ui/widgets/LV_BigValueTool.h"
#include "ui/widgets/LV_BtnScale.h"
#include "ui/widgets/LV_CustomProgressBar.h"
#include "ui/widgets/LV_LikeBase.h"

namespace {

using engine::SceneObject;
using engine::Vector2;

// Only queues the event; nothing reacts until a frame is stepped, which Down and Up do themselves.
void Pointer(engine::InputEvent::Type type, int id, Vector2 at) {
  engine::InputEvent e;
  e.type = type;
  e.pointer = id;
  e.position = at;
  engine::Input::instance().queue(e);
}

// A full-screen overlay canvas with one 400x200 press-scale button at its centre, pressed through the input and
// event systems.
class ButtonsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Static state that another test may have changed; TearDown puts it back for the next one.
    UIAction::bottomMainMenuType = BottomMainMenuType::Gallery;
    canvas = SceneObject::Create("Canvas");
    canvas->AddComponent<engine::RectTransform>()->set_size_delta({1080, 1920});
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::GraphicRaycaster>();
    go = SceneObject::Create("Btn", canvas->transform());
    go->AddComponent<engine::RectTransform>()->set_size_delta({400, 200});
    // The image gives the raycaster something to hit.
    go->AddComponent<engine::Image>();
    btn = go->AddComponent<LV_BtnScale>();
    btn->on_click.Add([this] { ++clicks; });
    LV_BtnControl::Instance();
    // Lets the new objects go through a first frame before anything is pressed.
    world.StepFrame();
  }
  void TearDown() override {
    // Clears the input state, so a pointer still held at the end of one test does not reach the
    // next.
    engine::Input::instance().reset();
    UIAction::bottomMainMenuType = BottomMainMenuType::Gallery;
  }
  void Down(int id = 0, Vector2 at = kCentre) {
    Pointer(engine::InputEvent::Type::Down, id, at);
    world.StepFrame();
  }
  void Up(int id = 0, Vector2 at = kCentre) {
    Pointer(engine::InputEvent::Type::Up, id, at);
    world.StepFrame();
  }
  float Scale() const { return go->transform()->localScale().x; }

  static constexpr Vector2 kCentre{540, 960};
  testing_support::TestWorld world;
  SceneObject* canvas = nullptr;
  SceneObject* go = nullptr;
  LV_BtnScale* btn = nullptr;
  int clicks = 0;
};

TEST_F(ButtonsTest, PressShrinksAndOnlyTheArmedReleaseClicks) {
  Down();
  EXPECT_TRUE(btn->isTouch());
  // 20 frames at 60 a second are about 0.33 s.
  world.StepFrames(20);  // past the 0.2 s press tween
  EXPECT_NEAR(Scale(), 0.9f, 1e-4f);
  // A second finger is ignored: its release neither ends the press nor clicks.
  Down(1);
  Up(1);
  EXPECT_TRUE(btn->isTouch());
  EXPECT_EQ(clicks, 0);
  // The click comes in the frame of the release, before the scale has grown back.
  Up();
  EXPECT_EQ(clicks, 1);
  world.StepFrames(20);
  EXPECT_NEAR(Scale(), 1.f, 1e-4f);
}

TEST_F(ButtonsTest, AReleaseElsewhereRestoresTheScaleWithoutAClick) {
  Down();
  // Five frames are about 0.08 s, so the release comes while the press tween is still running.
  world.StepFrames(5);
  // The button covers x 340 to 740 and y 860 to 1060, so this point is outside. The move gets a
  // frame of its own, so the pointer has left before it is released.
  Pointer(engine::InputEvent::Type::Move, 0, {50, 50});
  world.StepFrame();
  Up(0, {50, 50});
  world.StepFrames(20);
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(btn->isTouch());
  EXPECT_NEAR(Scale(), 1.f, 1e-4f);
}

TEST_F(ButtonsTest, AButtonDisabledWhileHeldReturnsToItsScaleAndDoesNotClick) {
  Down();
  world.StepFrames(20);
  // Disabled while the finger is still down, so the release that follows must restore the scale
  // but not click.
  btn->set_interactable(false);
  Up();
  world.StepFrames(20);
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(btn->isTouch());
  EXPECT_NEAR(Scale(), 1.f, 1e-4f);
}

TEST_F(ButtonsTest, TheIntervalGuardDisablesTheButtonForItsInterval) {
  // With the guard on, the first click goes through and then starts the wait.
  btn->m_clickIntervalEnable = true;
  Down();
  Up();
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(btn->interactable());
  ASSERT_NE(LV_BtnControl::Instance()->btnList(), nullptr);
  // The control lists the button while it waits; the entry is gone once the button is enabled
  // again.
  EXPECT_EQ(LV_BtnControl::Instance()->btnList()->size(), 1u);
  Down();  // blocked while it waits
  Up();
  EXPECT_EQ(clicks, 1);
  world.StepFrames(15);  // 0.25 s at 60 frames a second
  EXPECT_TRUE(btn->interactable());
  EXPECT_TRUE(LV_BtnControl::Instance()->btnList()->empty());
  Down();
  Up();
  EXPECT_EQ(clicks, 2);
}

// Releases of bottom-menu items; a double click is two quick releases of the item that was already the last one.
TEST_F(ButtonsTest, DoubleClickCountsOnlyQuickReleasesOfTheLastItem) {
  struct Release {
    BottomMainMenuType item;
    // Real time to let pass before this tap.
    double secondsBefore;
    // Running total within the case, not the number added by this release.
    int doubleClicksAfter;
  };
  struct Case {
    const char* name;
    std::vector<Release> releases;
  };
  // A gap of 0.4 s counts and one of 0.6 s does not. In the third case the middle release closes
  // one pair and opens the next, giving 2 from three taps. In the last case the first Gallery
  // release only makes Gallery the last item, so the pair is formed by the two after it.
  const Case cases[] = {
      {"two quick releases on Gallery right after start",
       {{BottomMainMenuType::Gallery, 0, 0}, {BottomMainMenuType::Gallery, 0.4, 1}}},
      {"slow releases", {{BottomMainMenuType::Gallery, 0, 0}, {BottomMainMenuType::Gallery, 0.6, 0}}},
      {"a third quick release counts from one",
       {{BottomMainMenuType::Gallery, 0, 0},
        {BottomMainMenuType::Gallery, 0.2, 1},
        {BottomMainMenuType::Gallery, 0.2, 2}}},
      {"after a tab switch the first quick pair does not count",
       {{BottomMainMenuType::Mine, 0, 0},
        {BottomMainMenuType::Gallery, 1.0, 0},
        {BottomMainMenuType::Gallery, 0.3, 0},
        {BottomMainMenuType::Gallery, 0.3, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UIAction::bottomMainMenuType = BottomMainMenuType::Gallery;
    // Keeps the first release of a case well apart from the last one of the case before.
    world.AdvanceReal(5);
    // One item per menu type, each a full-screen object so every tap reaches the one in front.
    std::vector<SceneObject*> items;
    std::vector<BottomMainMenuType> types;
    int doubles = 0;
    std::vector<BottomMainMenuType> raised;
    // The handler refers to local variables, so it has to be removed before this round of the loop
    // ends.
    auto token = UIAction::onBottomMenuDoubleClick.Add([&](std::shared_ptr<BottomMenuDoubleClickArgs> a) {
      ++doubles;
      raised.push_back(a->menuType);
    });
    for (const Release& r : c.releases) {
      SceneObject* item = nullptr;
      // An item is made once per menu type and reused, so whatever its DoubleClick keeps from one
      // release is there at the next.
      for (size_t i = 0; i < types.size(); ++i)
        if (types[i] == r.item) item = items[i];
      if (!item) {
        item = SceneObject::Create("Item", canvas->transform());
        item->AddComponent<engine::RectTransform>()->set_size_delta({1080, 1920});
        item->AddComponent<engine::Image>();
        item->AddComponent<DoubleClick>()->menuType = r.item;
        items.push_back(item);
        types.push_back(r.item);
        // Gives the new item a frame before it is tapped.
        world.StepFrame();
      }
      // All items cover the full screen, so the others are switched off to let the tap reach this
      // one.
      for (SceneObject* o : items) o->SetActive(o == item);
      world.AdvanceReal(r.secondsBefore);
      Down();
      Up();
      EXPECT_EQ(doubles, r.doubleClicksAfter);
    }
    for (BottomMainMenuType t : raised) EXPECT_EQ(t, BottomMainMenuType::Gallery);
    UIAction::onBottomMenuDoubleClick.Remove(token);
    // The items are destroyed and a frame is stepped, so the next case starts without them on the
    // canvas.
    for (SceneObject* o : items) engine::Destroy(o);
    world.StepFrame();
  }
}

TEST(BigValueToolTest, FormsOfCounts) {
  // The unit is chosen before rounding: 999999 is below a million, so it is divided by 1000 and
  // 999.999 rounds to "1000.0K". Numbers below 1000, including all negative ones, stay plain.
  const std::pair<int, const char*> cases[] = {{999, "999"},        {1000, "1.0K"},    {2500, "2.5K"},
                                               {999999, "1000.0K"}, {1500000, "1.5M"}, {2000000000, "2.0B"},
                                               {-5000, "-5000"},    {0, "0"}};
  for (auto [value, text] : cases) EXPECT_EQ(LV_BigValueTool::ChangeBigValue_To_String(value), text) << value;
}

TEST(CustomProgressBarTest, PercentTextAndMaskWidth) {
  testing_support::TestWorld world;
  SceneObject* root = SceneObject::Create("Bar");
  root->AddComponent<engine::RectTransform>();
  SceneObject* front = SceneObject::Create("Front", root->transform());
  // The front image's width of 600 is the full length that the mask is measured against.
  front->AddComponent<engine::RectTransform>()->set_size_delta({600, 40});
  SceneObject* mask = SceneObject::Create("Mask", root->transform());
  mask->AddComponent<engine::RectTransform>()->set_size_delta({0, 40});
  SceneObject* label = SceneObject::Create("Label", root->transform());
  label->AddComponent<engine::RectTransform>();
  auto* bar = root->AddComponent<LV_CustomProgressBar>();
  bar->bar_front = front->AddComponent<engine::Image>();
  bar->mask = mask->GetComponent<engine::RectTransform>();
  bar->lb_percent = label->AddComponent<engine::Text>();
  // The percentage is cut, not rounded: 0.999 gives "99%", so "100%" is not shown early. The mask
  // keeps the fraction, here 599.4 wide.
  const std::pair<float, const char*> cases[] = {{0.f, "0%"}, {0.5f, "50%"}, {0.999f, "99%"}, {1.f, "100%"}};
  for (auto [p, text] : cases) {
    bar->SetProgress(p);
    EXPECT_EQ(bar->lb_percent->text(), text) << p;
    EXPECT_NEAR(mask->GetComponent<engine::RectTransform>()->rect().width, 600.f * p, 1e-3f) << p;
  }
}

TEST(LikeBaseTest, APictureWithoutALikeRecordShowsNoLikes) {
  testing_support::TestWorld world;
  SceneObject* root = SceneObject::Create("Like");
  root->AddComponent<engine::RectTransform>();
  auto* like = root->AddComponent<LV_LikeBase>();
  SceneObject* label = SceneObject::Create("Count", root->transform());
  label->AddComponent<engine::RectTransform>();
  // The label has to be set before Init, whose result is read from it.
  like->lb_count = label->AddComponent<engine::Text>();
  like->Init("no_such_picture");
  EXPECT_EQ(like->praiseCount(), 0);
  EXPECT_EQ(like->lb_count->text(), "0");
  EXPECT_FALSE(like->isPraise());
}

// Frames a player shows, one engine frame each (60 fps player on a 60 fps world).
struct AnimCase {
  const char* name;
  FrameAnimationPlayer::LoopType loop;
  // Number of sprites in the animation.
  int frames;
  // Number of passes asked for; 0 plays without end.
  int count;
  bool inverse;
  std::vector<int> shown;       // every frame shown, the first included
  std::vector<int> oncePasses;  // arguments of the once-handler
  // False for players that are expected to run on; the loop then stops by the number of frames
  // shown.
  bool finished;
};

TEST(FrameAnimationPlayerTest, SequencesOfEachLoopType) {
  using L = FrameAnimationPlayer::LoopType;
  // Once plays a single pass even when asked for 5. A circular pass goes to the far end and back
  // without repeating the turning frame, so 5 sprites show 9 frames. Playing backwards starts from
  // the last sprite.
  const AnimCase cases[] = {
      {"once", L::Once, 3, 5, false, {0, 1, 2}, {}, true},
      {"once backwards", L::Once, 3, 1, true, {2, 1, 0}, {}, true},
      {"straight twice", L::StraightLoop, 3, 2, false, {0, 1, 2, 0, 1, 2}, {1}, true},
      {"circular once", L::CircularLoop, 5, 1, false, {0, 1, 2, 3, 4, 3, 2, 1, 0}, {0}, true},
      {"circular backwards", L::CircularLoop, 3, 1, true, {2, 1, 0, 1, 2}, {0}, true},
      {"circular of one frame stays", L::CircularLoop, 1, 0, false, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {}, false},
      {"straight endless", L::StraightLoop, 2, 0, false, {0, 1, 0, 1, 0, 1, 0, 1}, {1, 2, 3}, false},
  };
  for (const AnimCase& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::TestWorld world;
    world.SetFrameDelta(1.0 / 60.0);
    SceneObject* o = SceneObject::Create("Anim");
    o->AddComponent<engine::RectTransform>();
    o->AddComponent<engine::Image>();
    auto* p = o->AddComponent<FrameAnimationPlayer>();
    p->loopType = c.loop;
    // Null sprites are enough, since the test follows frame numbers and not pictures.
    p->imgFrames.assign(static_cast<size_t>(c.frames), nullptr);
    p->SetInterval(1.f / 120.f);  // below the frame time: one frame a world frame
    std::vector<int> shown, passes;
    bool finished = false;
    // The handlers are set before Play, because the first frame is reported without waiting for a
    // world step.
    p->playFrameHandler = [&](int f) { shown.push_back(f); };
    p->finishOncePlayHandler = [&](int n) { passes.push_back(n); };
    p->finishPlayHandler = [&] { finished = true; };
    if (c.inverse) p->PlayInverse(c.count);
    else p->Play(c.count);
    // The limit of 40 ends the loop if a player never finishes; the longest case needs 13 shown
    // frames.
    for (int i = 0; i < 40 && !finished; ++i) {
      if (!c.finished && shown.size() >= c.shown.size()) break;
      world.StepFrame();
    }
    EXPECT_EQ(shown, c.shown);
    std::vector<int> expectedPasses = c.oncePasses;
    // An endless player is stopped at a chosen frame, so passes beyond the expected ones are
    // dropped; too few would still fail below.
    if (!c.finished && passes.size() > expectedPasses.size()) passes.resize(expectedPasses.size());
    EXPECT_EQ(passes, expectedPasses);
    EXPECT_EQ(finished, c.finished);
    EXPECT_EQ(p->isPlaying(), !c.finished);
  }
}

TEST(FrameAnimationPlayerTest, NoRateStaysOnItsFrameAndAnIntervalChangeWaitsForTheNextPass) {
  testing_support::TestWorld world;
  world.SetFrameDelta(1.0 / 60.0);
  SceneObject* o = SceneObject::Create("Anim");
  o->AddComponent<engine::Image>();
  auto* p = o->AddComponent<FrameAnimationPlayer>();
  p->loopType = FrameAnimationPlayer::LoopType::StraightLoop;
  p->imgFrames.assign(3, nullptr);
  // A rate of zero must neither advance the animation nor stop it: after 30 frames it is still
  // playing frame 0.
  p->SetFps(0);
  p->Play(0);
  world.StepFrames(30);
  EXPECT_EQ(p->frame(), 0);
  EXPECT_TRUE(p->isPlaying());
  p->Stop(false);

  p->SetInterval(1.f / 120.f);
  std::vector<int> shown;
  p->playFrameHandler = [&](int f) { shown.push_back(f); };
  p->Play(0);
  world.StepFrame();
  p->SetInterval(0.05f);  // three world frames a sprite, from the next pass
  // The getter gives the interval in force, so the new one is not visible until the pass ends.
  EXPECT_FLOAT_EQ(p->GetInterval(), 1.f / 120.f);
  world.StepFrame();
  // Play shows frame 0 and the two world steps show 1 and 2.
  EXPECT_EQ(shown, (std::vector<int>{0, 1, 2}));
  world.StepFrame();  // the pass ends: frame 0 again, now at the new interval
  EXPECT_FLOAT_EQ(p->GetInterval(), 0.05f);
  world.StepFrames(2);
  // The four are 0, 1, 2 and 0 again. At 0.05 s a sprite, two world frames are only 0.033 s, so
  // frame 1 is not due yet.
  EXPECT_EQ(shown.size(), 4u);

  p->imgFrames.clear();
  p->Stop(false);
  // The expected error is announced before the call that logs it.
  world.ExpectLog(engine::LogType::Error, "imgFrames is null or 0");
  p->Play(1);
  EXPECT_FALSE(p->isPlaying());
}

TEST(ColourPackingTest, ChannelsNeverSpillAndShortTextsAreNeutral) {
  using Hex = LV_TextHelper::HexTools;
  // The channels are packed as red, green, blue and alpha from the highest byte down, each clamped
  // to 0 to 1 first.
  EXPECT_EQ(Hex::ColorToInt({1, 1, 1, 1}), 0xFFFFFFFFu);
  EXPECT_EQ(Hex::ColorToInt({2.f, 0, 0, 1}), 0xFF0000FFu) << "an HDR red stays in its byte";
  EXPECT_EQ(Hex::ColorToInt({0, -1.f, 0, 1}), 0x000000FFu) << "a negative green does not borrow from red";
  EXPECT_EQ(LV_TextHelper::EncodeColor32({1, 0, 0, 1}), "FF0000FF");
  EXPECT_EQ(LV_TextHelper::AddColorSymbol("x", {1, 0, 0, 1}), "<color=#FF0000FF>x</color>");
  // Each z counts as 15, so "zz" is 15 * 16 + 15 = 255, a full red.
  EXPECT_EQ(LV_TextHelper::ParseColor24("zz0000", 0), engine::Color(1, 0, 0, 1)) << "non-hex digits read as 15";
  // Six digits are too few for a colour with alpha, so the result is white rather than red.
  EXPECT_EQ(LV_TextHelper::ParseColor32("FF0000", 0), engine::Color(1, 1, 1, 1));
  // Starting at index 1 leaves four digits where six are needed, which also gives white.
  EXPECT_EQ(LV_TextHelper::ParseColor24("#FF00", 1), engine::Color(1, 1, 1, 1));
  EXPECT_FLOAT_EQ(LV_TextHelper::ParseAlpha("#8", 0), 1.f);
}

TEST(BannerTest, CoverSizeFitsTheBannerAndGuardsADegenerateArea) {
  struct Case {
    Vector2 picture;
    float W, H;
    bool ok;
    Vector2 cover;
  };
  // The banner's ratio is 1080 / 300 = 3.6. A 2160x300 picture has 7.2, so it is fitted by height
  // and overhangs at the sides. A 540x600 picture has 0.9, so it is fitted by width, doubled to
  // 1080x1200, and overhangs above and below.
  const Case cases[] = {
      {{2160, 300}, 1080, 300, true, {2160, 300}},  // twice as wide as the banner: banner height
      {{540, 600}, 1080, 300, true, {1080, 1200}},  // taller: canvas width
      {{1080, 300}, 1080, 0, false, {}},            // no banner height
      {{1080, 0}, 1080, 300, false, {}},            // no picture height
  };
  for (const Case& c : cases) {
    Vector2 out{};
    EXPECT_EQ(LV_ABanner::CoverSize(c.picture, c.W, c.H, out), c.ok);
    // The size is compared only on success; on a refusal nothing is expected of out.
    if (c.ok) {
      EXPECT_FLOAT_EQ(out.x, c.cover.x);
      EXPECT_FLOAT_EQ(out.y, c.cover.y);
    }
  }
}

}  // namespace
