// The legacy paint screen's tool bar on a small built-in configuration: which tools entry 3002 shows and where,
// the offers coming into the row and leaving it, the hint badge, the click guard and the development key.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/agents/LV_PlayerConfigAgent.h"
#include "content/catalogue/DataManager.h"
#include "content/content_startup.h"
#include "engine/canvas/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/selectable.h"
#include "engine/canvas/text.h"
#include "engine/core/scene_object.h"
#include "engine/input/input.h"
#include "framework/hubs/GameResponse.h"
#include "framework/hubs/HubEvent.h"
#include "framework/hubs/UIAction.h"
#include "paint_ui/toolbar/PaintToolbar.h"
#include "paint_ui/toolbar/PaintToolbarItem.h"
#include "paint_ui/PaintUiWindows.h"
#include "support/test_world.h"

namespace {

using Tool = PaintToolbarItem::PaintToolbarEnum;
// Used both for the item template and for the expected layouts; the two must agree or every
// position check is off.
constexpr float kItemWidth = 130.f;
constexpr float kCanvasWidth = 1080.f;  // the test world's canvas

// A null parent makes a root object, as the tests do for their canvas.
engine::SceneObject* Ui(const char* name, engine::Transform* parent, engine::Vector2 size) {
  engine::SceneObject* o = engine::SceneObject::Create(name, parent);
  o->AddComponent<engine::RectTransform>()->set_size_delta(size);
  return o;
}

// The tool bar as its template lays it out: a row under a root, one inactive item template with every part.
struct Bar {
  PaintToolbar* bar = nullptr;
  std::vector<Tool> clicked;

  // Wires the template by hand and then the seven click callbacks. The callbacks capture this, so
  // a Bar must stay at its address: the fixture keeps it behind a unique_ptr and the configuration
  // test as a plain local.
  explicit Bar(engine::SceneObject* canvasRoot) {
    RegisterPaintUiWindows();  // the types as the app registers them, bases first
    engine::SceneObject* root = Ui("PaintToolbar", canvasRoot->transform(), {kCanvasWidth, 170.f});
    // Inactive while the parts are attached; it is switched on only after m_itemPrefab and
    // m_itemTrans are set, so the tool bar never becomes active half wired.
    root->SetActive(false);
    engine::SceneObject* itemObj = Ui("Item", root->transform(), {kItemWidth, kItemWidth});
    // The template itself stays inactive; the items of the row are separate objects that the tool
    // bar keeps in items().
    itemObj->SetActive(false);
    auto* item = itemObj->AddComponent<PaintToolbarItem>();
    item->m_sprites = {"Setting", "ToolMusic", "ToolTexture", "Magnifier", "ToolHintOffer", "Bucket", "ZoomFit"};
    engine::SceneObject* bg = Ui("Bg", itemObj->transform(), {kItemWidth, kItemWidth});
    bg->AddComponent<engine::Image>();
    item->m_buttonTouch = engine::Handle<engine::Button>(bg->AddComponent<engine::Button>());
    item->m_backGround = engine::Handle<engine::RectTransform>(bg->GetComponent<engine::RectTransform>());
    item->m_mask =
        engine::Handle<engine::Image>(Ui("Ring", itemObj->transform(), {150, 150})->AddComponent<engine::Image>());
    item->m_image =
        engine::Handle<engine::Image>(Ui("Icon", itemObj->transform(), {72, 72})->AddComponent<engine::Image>());
    // The number and the video sign are children of the badge, so hiding m_flagObj hides both. The
    // offer count below hangs on the item itself and is shown independently of the badge.
    engine::SceneObject* badge = Ui("Badge", itemObj->transform(), {56, 56});
    item->m_flagObj = engine::Handle<engine::SceneObject>(badge);
    item->m_text =
        engine::Handle<engine::Text>(Ui("BadgeText", badge->transform(), {56, 56})->AddComponent<engine::Text>());
    item->m_textImage =
        engine::Handle<engine::Image>(Ui("BadgeVideo", badge->transform(), {32, 32})->AddComponent<engine::Image>());
    item->m_flag2Text =
        engine::Handle<engine::Text>(Ui("OfferCount", itemObj->transform(), {130, 48})->AddComponent<engine::Text>());
    item->m_musicMuteObj = engine::Handle<engine::SceneObject>(Ui("MuteCross", itemObj->transform(), {84, 84}));
    bar = root->AddComponent<PaintToolbar>();
    bar->m_itemPrefab = engine::Handle<PaintToolbarItem>(item);
    bar->m_itemTrans = engine::Handle<engine::RectTransform>(root->GetComponent<engine::RectTransform>());
    root->SetActive(true);
    // Makes one callback per tool that appends the tool to clicked, so a test can read which
    // clicks got through and in what order.
    auto record = [this](Tool t) { return [this, t] { clicked.push_back(t); }; };
    bar->m_onSettingButtonClicked = record(Tool::setting);
    bar->m_onMusicButtonClicked = record(Tool::music);
    bar->m_onTextureButtonClicked = record(Tool::texture);
    bar->m_onTipsButtonClicked = record(Tool::tips);
    bar->m_onZoomButtonClicked = record(Tool::zoom);
    bar->m_onTipGetButtonClicked = record(Tool::tips_get);
    bar->m_onBucketButtonClicked = record(Tool::bucket_get);
  }

  // The tools of the items in use, in list order, and their x.
  std::vector<Tool> ToolsInUse() const {
    std::vector<Tool> out;
    // Only the first usedCount() entries belong to the row; entries after that are spare items
    // kept for reuse and may still carry an old tool.
    for (int i = 0; i < bar->usedCount(); ++i) out.push_back(bar->items()[static_cast<std::size_t>(i)]->CurrentEnum());
    return out;
  }
  float XOf(Tool t) const {
    PaintToolbarItem* item = bar->ItemInUse(t);
    // NAN for a tool not in use: no comparison with it holds, so EXPECT_NEAR fails instead of the
    // test crashing on a null item.
    return item ? item->rectTransform()->anchored_position().x : NAN;
  }
  // Raises the button's event directly, past any hit testing, so only the tool bar's own rules can
  // drop the click.
  void Click(Tool t) {
    PaintToolbarItem* item = bar->ItemInUse(t);
    ASSERT_NE(item, nullptr);
    item->m_buttonTouch->on_click.Raise();
  }
};

class LegacyToolbarTest : public ::testing::Test {
 protected:
  // Loads the configuration before the tool bar is built. The entry is pasted into the JSON as it
  // is, so it must not hold quotes or backslashes: "tips,music" becomes {"c_id": 3002, "c_data":
  // "tips,music"}. Init is left to the test, which may set callbacks first.
  void Start(const std::string& entry3002, bool withEntry = true) {
    std::string globals = R"({"c_id": 0, "c_data": "1"})";
    if (withEntry) globals += R"(, {"c_id": 3002, "c_data": ")" + entry3002 + R"("})";
    content_startup::LoadBuiltIn(world, R"({"Global": [)" + globals + "]}");
    canvas = Ui("Canvas", nullptr, {kCanvasWidth, 1920.f});
    bar = std::make_unique<Bar>(canvas);
    world.AdvanceReal(1.0);  // past the guard that starts with the bar
  }
  LV_PlayerConfigAgent* Agent() { return DataManager::InstanceNotAutoCreate()->playerDataProxy(); }
  // Steps animations and countdowns, about 60 frames to a second: a countdown of 1 s is half done
  // after 30. The click guard runs on real time instead, which the tests move with AdvanceReal.
  void Frames(int n) { world.StepFrames(n); }

  // Declared before bar, so it is destroyed after it and the tool bar never outlives its world.
  testing_support::TestWorld world;
  engine::SceneObject* canvas = nullptr;
  std::unique_ptr<Bar> bar;
};

TEST(LegacyToolbarLayoutTest, TheRowIsCentredWithThreeAndAHalfGapsAtEachEnd) {
  struct Case {
    int n;
    // The single tool checks the case with no inner gap: 950 / 7 = 135.71, the margin is 475 and
    // the tool sits at 0. Seven tools of 90 on 720 leave only 90 to share, a gap of 6.92.
    float canvas, item;
  } const cases[] = {{3, 1080.f, 130.f}, {5, 1080.f, 130.f}, {5, 1440.f, 130.f}, {1, 1080.f, 130.f}, {7, 720.f, 90.f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.n) + " tools on " + std::to_string(c.canvas));
    const PaintToolbar::Layout l = PaintToolbar::CalcLayout(c.n, c.canvas, c.item);
    ASSERT_EQ(l.xs.size(), static_cast<std::size_t>(c.n));
    EXPECT_NEAR(l.gap, (c.canvas - static_cast<float>(c.n) * c.item) / static_cast<float>(c.n - 1 + 7), 1e-3f);
    const float left = l.xs.front() - c.item / 2.f, right = l.xs.back() + c.item / 2.f;
    EXPECT_NEAR(left, -right, 1e-3f) << "centred";
    // Positions are measured from the canvas centre, so half the canvas width is added to get the
    // distance from its left edge.
    EXPECT_NEAR(c.canvas / 2.f + left, 3.5f * l.gap, 1e-2f) << "the margin";
    for (std::size_t i = 1; i < l.xs.size(); ++i) EXPECT_NEAR(l.xs[i] - l.xs[i - 1], c.item + l.gap, 1e-3f);
  }
  EXPECT_TRUE(PaintToolbar::CalcLayout(0, 1080.f, 130.f).xs.empty());
}

TEST_F(LegacyToolbarTest, Entry3002DecidesTheToolsShownAndTheirOrder) {
  struct Case {
    const char* entry;
    bool present;
    std::vector<Tool> shown;
  } const cases[] = {
      {"zoom,tips,setting", true, {Tool::zoom, Tool::tips, Tool::setting}},
      {"zoom, tips,Setting,texture", true, {Tool::zoom, Tool::texture}},  // exact words: spaces and case count
      {"music,bogus,,texture", true, {Tool::music, Tool::texture}},
      {"tips,zoom,tips", true, {Tool::tips, Tool::zoom}},  // a repeat shows once, at its first place
      {"tips_get,bucket_get", true, {}},                   // the offers come only when offered
      {"", false, {Tool::setting, Tool::texture, Tool::music, Tool::tips, Tool::zoom}},  // no entry: the default
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    // Declared before the Bar of the same pass, so it is destroyed after it, and nothing of one
    // configuration reaches the next case.
    testing_support::TestWorld fresh;  // each case on its own configuration
    content_startup::LoadBuiltIn(
        fresh, std::string(R"({"Global": [{"c_id": 0, "c_data": "1"})") +
                   (c.present ? std::string(R"(, {"c_id": 3002, "c_data": ")") + c.entry + R"("})" : "") + "]}");
    engine::SceneObject* root = Ui("Canvas", nullptr, {kCanvasWidth, 1920.f});
    Bar b(root);
    b.bar->Init();
    EXPECT_EQ(b.bar->displayList(), c.shown);
    EXPECT_EQ(b.ToolsInUse(), c.shown);
    // A row with no tools has no positions to compare.
    if (c.shown.empty()) continue;
    const PaintToolbar::Layout l = PaintToolbar::CalcLayout(static_cast<int>(c.shown.size()), kCanvasWidth, kItemWidth);
    // The interval is the free space between two items, not the distance of their centres: with
    // the five default tools it is 430 / 11 = 39.09, while the centres are 169.09 apart.
    EXPECT_NEAR(b.bar->itemInterval(), l.gap, 1e-3f);
    for (std::size_t i = 0; i < c.shown.size(); ++i) EXPECT_NEAR(b.XOf(c.shown[i]), l.xs[i], 1e-3f);
  }
}

TEST_F(LegacyToolbarTest, AnEmptyListLeavesTheRowAsItWas) {
  // The only configured tool is an offer, which Init holds back, so the list to show is empty and
  // no item is even created.
  Start("tips_get");
  bar->bar->Init();
  EXPECT_EQ(bar->bar->usedCount(), 0);
  EXPECT_TRUE(bar->bar->items().empty());
}

// Configured: setting, hint offer, music, zoom, bucket offer. The hint offer enters between setting and music,
// the bucket offer at the right end; a leaving offer hands its place back and its item waits at the end.
TEST_F(LegacyToolbarTest, OffersEnterAtTheirConfiguredPlaceAndLeaveCompacted) {
  Start("setting,tips_get,music,zoom,bucket_get");
  PaintToolbar& b = *bar->bar;
  b.Init();
  ASSERT_EQ(b.displayList(), (std::vector<Tool>{Tool::setting, Tool::music, Tool::zoom}));
  bool entered = false;
  // The arguments are the tool, a callback for the end of the entrance and the count to show on
  // the offer.
  b.AnimationEnter(
      Tool::tips_get, [&] { entered = true; }, 3);
  EXPECT_EQ(b.displayList(), (std::vector<Tool>{Tool::setting, Tool::tips_get, Tool::music, Tool::zoom}));
  PaintToolbarItem* tips = b.ItemInUse(Tool::tips_get);
  ASSERT_NE(tips, nullptr);
  EXPECT_TRUE(tips->isEntering());
  EXPECT_EQ(tips->m_flag2Text->text(), "3");
  // With four tools the gap is 560 / 10 = 56 and the centres are 186 apart: -279, -93, 93, 279.
  // The offer takes -93 at once, while music has to move from 0 to 93 and is checked only after
  // the animation.
  const auto four = PaintToolbar::CalcLayout(4, kCanvasWidth, kItemWidth);
  EXPECT_NEAR(bar->XOf(Tool::tips_get), four.xs[1], 1e-3f) << "placed at once";
  b.AnimationEnter(Tool::tips_get, nullptr, 9);
  EXPECT_EQ(b.usedCount(), 4) << "an offer already shown does not enter twice";
  // 40 frames are about 0.67 s, short of the one second entrance; the next 40 bring it to 1.33 s.
  // Once entered, the offer starts to pulse.
  Frames(40);
  EXPECT_FALSE(entered) << "the enter segment lasts a second";
  Frames(40);
  EXPECT_TRUE(entered);
  EXPECT_TRUE(tips->isPulsing());
  EXPECT_NEAR(bar->XOf(Tool::setting), four.xs[0], 1e-2f);
  EXPECT_NEAR(bar->XOf(Tool::music), four.xs[2], 1e-2f);
  EXPECT_NEAR(bar->XOf(Tool::zoom), four.xs[3], 1e-2f);

  b.AnimationEnter(Tool::bucket_get, nullptr, 5);
  EXPECT_EQ(b.displayList().back(), Tool::bucket_get);
  // Unlike the hint offer, the bucket offer keeps its count hidden, although 5 was passed.
  EXPECT_EQ(b.ItemInUse(Tool::bucket_get)->m_flag2Text->sceneObject()->ActiveSelf(), false);
  Frames(90);
  // Five centres lie 169.09 apart, so music, now in the middle, stands at 0 and the bucket offer
  // at 338.18.
  const auto five = PaintToolbar::CalcLayout(5, kCanvasWidth, kItemWidth);
  EXPECT_NEAR(bar->XOf(Tool::bucket_get), five.xs[4], 1e-2f);
  EXPECT_NEAR(bar->XOf(Tool::music), five.xs[2], 1e-2f);

  // Leaving has two stages. The tool drops out of displayList at once, but its item counts as used
  // until the shrink ends; only then does the row close up and usedCount fall from 5 to 4.
  b.CloseEnum(Tool::tips_get);
  EXPECT_FALSE(b.IsShowEnum(Tool::tips_get)) << "out of the row at once";
  EXPECT_TRUE(tips->isLeaving());
  EXPECT_EQ(b.usedCount(), 5) << "its item stays in use until it has shrunk";
  Frames(60);
  EXPECT_EQ(b.usedCount(), 4);
  EXPECT_EQ(bar->ToolsInUse(), (std::vector<Tool>{Tool::setting, Tool::music, Tool::zoom, Tool::bucket_get}));
  EXPECT_FALSE(tips->sceneObject()->ActiveSelf());
  // The item stood at index 1. The items behind it moved up by one and it went to index 4, just
  // past the used ones.
  EXPECT_EQ(b.items()[4].Get(), tips) << "the gone item waits at the end, first to be reused";
  const auto back = PaintToolbar::CalcLayout(4, kCanvasWidth, kItemWidth);
  EXPECT_NEAR(bar->XOf(Tool::music), back.xs[1], 1e-2f);
  EXPECT_NEAR(bar->XOf(Tool::bucket_get), back.xs[3], 1e-2f);

  // A count of 0 is shown as a question mark. The spare item is taken again, so the list stays at
  // five instead of growing.
  b.AnimationEnter(Tool::tips_get, nullptr, 0);
  EXPECT_EQ(b.ItemInUse(Tool::tips_get), tips) << "reused";
  EXPECT_EQ(tips->m_flag2Text->text(), "?");
  EXPECT_EQ(b.items().size(), 5u);
}

TEST_F(LegacyToolbarTest, AnOfferThatComesBackWhileLeavingStaysInTheRow) {
  Start("setting,bucket_get");
  PaintToolbar& b = *bar->bar;
  b.Init();
  b.AnimationEnter(Tool::bucket_get, nullptr, 0);
  Frames(70);
  b.CloseEnum(Tool::bucket_get);
  // Five frames are well inside the shrink, so the offer returns while its item is still leaving.
  // The earlier leave must not finish afterwards, or it would take the returned offer out of the
  // row; the 70 frames below give it time to show.
  Frames(5);
  b.AnimationEnter(Tool::bucket_get, nullptr, 0);
  Frames(70);
  EXPECT_TRUE(b.IsShowEnum(Tool::bucket_get));
  EXPECT_EQ(bar->ToolsInUse(), (std::vector<Tool>{Tool::setting, Tool::bucket_get}));
  b.CloseEnum(Tool::music);  // not an offer: nothing
  EXPECT_EQ(b.displayList().size(), 2u);
}

TEST_F(LegacyToolbarTest, TheCountDownEndsTheOfferAndReportsItsTimeOut) {
  Start("setting,tips_get,bucket_get");
  PaintToolbar& b = *bar->bar;
  int bucketTimeOuts = 0, tipsTimeOuts = 0;
  // Set before Init, and counted separately, to show that a time out reaches only the callback of
  // its own tool.
  b.m_onBucketTimeOut = [&] { ++bucketTimeOuts; };
  b.m_onTipsGetTimeOut = [&] { ++tipsTimeOuts; };
  b.Init();
  b.AnimationEnter(Tool::bucket_get, nullptr, 0);
  Frames(70);
  // A negative time starts no countdown, which isCountingDown confirms below.
  b.StartCountDown(Tool::bucket_get, -1.f);
  b.StartCountDown(Tool::tips_get, 1.f);  // not shown: nothing
  EXPECT_FALSE(b.ItemInUse(Tool::bucket_get)->isCountingDown());
  b.StartCountDown(Tool::bucket_get, 1.f);
  PaintToolbarItem* bucket = b.ItemInUse(Tool::bucket_get);
  EXPECT_TRUE(bucket->isCountingDown());
  Frames(30);
  // Half of the second has passed, so half of the ring is filled; the tolerance of 0.05 is worth
  // three frames.
  EXPECT_NEAR(bucket->m_mask->fill_amount(), 0.5f, 0.05f);
  // Brings the total to 65 frames, about 1.08 s. The time out is reported exactly once and the
  // offer leaves the row without a click.
  Frames(35);
  EXPECT_EQ(bucketTimeOuts, 1);
  EXPECT_EQ(tipsTimeOuts, 0);
  EXPECT_FALSE(b.IsShowEnum(Tool::bucket_get));
}

// A hint count above zero is shown as a number whether or not a video is ready. At zero the video
// sign replaces the text if there is a video, otherwise the badge reads 0.
TEST_F(LegacyToolbarTest, TheTipsBadgeShowsHintsOrTheVideoSign) {
  Start("tips,music");
  PaintToolbar& b = *bar->bar;
  b.Init();
  // Without this the hint counts raised below would not reach the tool bar, since it hears the
  // hubs only while registered.
  b.RegisterEvent();
  PaintToolbarItem* tips = b.ItemInUse(Tool::tips);
  ASSERT_NE(tips, nullptr);
  EXPECT_TRUE(tips->m_flagObj->ActiveSelf());
  EXPECT_FALSE(b.ItemInUse(Tool::music)->m_flagObj->ActiveSelf());
  struct Case {
    int hints;
    bool video;
    const char* text;
    bool sign;
  } const cases[] = {{3, false, "3", false}, {2, true, "2", false}, {0, true, "", true}, {0, false, "0", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.hints) + (c.video ? " with video" : " without video"));
    // Set before the count is raised, so the badge is checked with both values of the case in
    // place.
    b.OnVideoChanged(c.video);
    RaiseEvent(GameResponse::Data::onHintCountChanged, [&](HintCountChangedArgs& a) { a.hintCount_new = c.hints; });
    EXPECT_EQ(tips->m_text->text(), c.text);
    EXPECT_EQ(tips->m_textImage->sceneObject()->ActiveSelf(), c.sign);
    EXPECT_EQ(b.itemCount(), c.hints);
  }
}

TEST_F(LegacyToolbarTest, TheBarHearsHintsAndMusicOnlyWhileRegistered) {
  Start("tips,music");
  PaintToolbar& b = *bar->bar;
  b.Init();
  PaintToolbarItem* tips = b.ItemInUse(Tool::tips);
  PaintToolbarItem* music = b.ItemInUse(Tool::music);
  EXPECT_FALSE(music->m_musicMuteObj->ActiveSelf());
  b.RegisterEvent();
  RaiseEvent(UIAction::onMusicChange, [](MusicChangedArgs& a) { a.isGameMusicMute = true; });
  EXPECT_TRUE(music->m_musicMuteObj->ActiveSelf());
  RaiseEvent(GameResponse::Data::onHintCountChanged, [](HintCountChangedArgs& a) { a.hintCount_new = 7; });
  EXPECT_EQ(tips->m_text->text(), "7");
  b.RemoveEvent();
  // Both events now carry values different from those shown, so a handler still connected would
  // change the cross or the number and be noticed.
  RaiseEvent(UIAction::onMusicChange, [](MusicChangedArgs& a) { a.isGameMusicMute = false; });
  RaiseEvent(GameResponse::Data::onHintCountChanged, [](HintCountChangedArgs& a) { a.hintCount_new = 1; });
  EXPECT_TRUE(music->m_musicMuteObj->ActiveSelf());
  EXPECT_EQ(tips->m_text->text(), "7");
}

TEST_F(LegacyToolbarTest, ClicksInsideTheGuardOrDuringAnAnimationAreDropped) {
  Start("setting,zoom,tips_get");
  PaintToolbar& b = *bar->bar;
  b.Init();
  // Accepted because Start moved real time on by a second; the click on zoom follows with no time
  // between and is dropped.
  bar->Click(Tool::setting);
  bar->Click(Tool::zoom);
  EXPECT_EQ(bar->clicked, std::vector<Tool>{Tool::setting}) << "0.1 s of real time between two handled clicks";
  world.AdvanceReal(0.05);
  bar->Click(Tool::zoom);
  EXPECT_EQ(bar->clicked.size(), 1u);
  // Now 0.11 s have passed since the last handled click. The click dropped at 0.05 s must not
  // restart the guard: counted from there only 0.06 s would have passed and this one would be
  // dropped too.
  world.AdvanceReal(0.06);
  bar->Click(Tool::zoom);
  EXPECT_EQ(bar->clicked, (std::vector<Tool>{Tool::setting, Tool::zoom}));

  b.AnimationEnter(Tool::tips_get, nullptr, 1);
  // Longer than the guard, so only the entrance can be what drops the next click. The same wait
  // before the later clicks rules the guard out there as well.
  world.AdvanceReal(0.2);
  bar->Click(Tool::tips_get);
  EXPECT_EQ(bar->clicked.size(), 2u) << "entering";
  Frames(70);
  world.AdvanceReal(0.2);
  bar->Click(Tool::tips_get);
  EXPECT_EQ(bar->clicked.back(), Tool::tips_get);
  EXPECT_FALSE(b.IsShowEnum(Tool::tips_get)) << "taken, the offer leaves";
  PaintToolbarItem* leaving = nullptr;
  // Looks through all items, not only the shown tools, because the clicked offer has already left
  // displayList while its item still shrinks.
  for (const auto& h : b.items())
    if (h->CurrentEnum() == Tool::tips_get) leaving = h.Get();
  ASSERT_NE(leaving, nullptr);
  ASSERT_TRUE(leaving->isLeaving());
  world.AdvanceReal(0.2);
  // Raised on the item found above, since the click has to land on exactly the one that is
  // leaving.
  leaving->m_buttonTouch->on_click.Raise();
  EXPECT_EQ(bar->clicked.size(), 3u) << "leaving";
}

TEST_F(LegacyToolbarTest, KeyARebuildsTheRowFromTheConfiguration) {
  Start("setting,tips_get,zoom");
  PaintToolbar& b = *bar->bar;
  b.Init();
  b.AnimationEnter(Tool::tips_get, nullptr, 2);
  Frames(70);
  ASSERT_EQ(b.usedCount(), 3);
  PaintToolbarItem* pulsing = b.ItemInUse(Tool::tips_get);
  ASSERT_TRUE(pulsing->isPulsing());
  // Key down and key up are both queued, so the shared input is not left with A held for the tests
  // that follow.
  engine::InputEvent down;
  down.type = engine::InputEvent::Type::KeyDown;
  down.key = engine::Key::A;
  engine::Input::instance().queue(down);
  engine::InputEvent up = down;
  up.type = engine::InputEvent::Type::KeyUp;
  engine::Input::instance().queue(up);
  Frames(2);
  // The rebuild starts again from the configuration, which holds offers back, so the hint offer
  // goes although it was on show.
  EXPECT_EQ(b.displayList(), (std::vector<Tool>{Tool::setting, Tool::zoom}));
  EXPECT_EQ(b.usedCount(), 2);
  // The offer's item is now a spare, to be reused later; it has to be hidden and its pulse
  // stopped, or the animation would carry over to whatever tool it shows next.
  EXPECT_FALSE(pulsing->sceneObject()->ActiveSelf());
  EXPECT_FALSE(pulsing->isPulsing()) << "a rebuilt row keeps no offer's pulse";
}

}  // namespace
