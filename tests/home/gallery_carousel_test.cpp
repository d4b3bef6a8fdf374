/*
 * Checks the gallery's banner carousel, its page lights, the promotion button, the picture of the
 * day and the filters for links and icon names. The carousel tests build their scene in code and
 * drive it by hand: a drag or timed advance picks a banner, then snap steps run until it rests,
 * and only then are index and positions compared. Area puts the gallery's banner logic over an
 * empty carousel and forwards each chosen index to the lights. The button tests step the world's
 * frames instead, because its animation runs on them. The remaining tests are mostly tables of
 * inputs passed to static functions.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/canvas/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/sprite.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "home/gallery/banners/EditorChoiceBanner.h"
#include "home/gallery/banners/EditorChoiceDay.h"
#include "home/gallery/banners/LV_GalleryBanners.h"
#include "home/gallery/banners/LV_GalleryPanelBnSR.h"
#include "home/gallery/banners/PromotionBtnPanel.h"
#include "home/gallery/banners/PromotionLinks.h"
#include "platform/url_opener.h"
#include "support/test_world.h"

namespace {

// The canvas width is also the distance between neighbouring banners, so the nearest banner
// changes once a drag passes half of it, 540.
constexpr float W = 1080.f;

// Parents the object before giving it a rect transform and keeps its local values, so a new child
// sits at its own offset from the parent. Without a parent the object stays a root.
engine::RectTransform* Rect(engine::SceneObject* o, engine::Transform* parent = nullptr) {
  if (parent) o->transform()->SetParent(parent, engine::Keep::Local);
  return engine::EnsureRectTransform(o);
}

// A carousel of n plain banners over a 1080-wide canvas, laid out as the gallery lays them out.
struct Carousel {
  LV_GalleryPanelBnSR* sr = nullptr;
  std::vector<LV_ABanner*> banners;
  std::vector<int> chosenReports;

  // Banners get ascending orders 0 to n-1, matching their place in the list. A kinds list shorter
  // than n leaves the remaining banners with their default type.
  explicit Carousel(int n, std::vector<BannerType> kinds = {}) {
    engine::SceneObject* root = engine::SceneObject::Create("Carousel");
    Rect(root);
    sr = root->AddComponent<LV_GalleryPanelBnSR>();
    std::vector<engine::Handle<LV_ABanner>> tars;
    for (int i = 0; i < n; ++i) {
      engine::SceneObject* o = engine::SceneObject::Create("B" + std::to_string(i));
      Rect(o, root->transform());
      auto* b = o->AddComponent<LV_ABanner>();
      b->m_order = i;
      if (i < static_cast<int>(kinds.size())) b->bnType = kinds[static_cast<size_t>(i)];
      banners.push_back(b);
      tars.emplace_back(b);
    }
    // The handler captures this, so a Carousel must stay at the address where it was built;
    // copying or moving one would leave the handler pointing at the old object. It is set before
    // the banners are handed over.
    sr->onChoosingIndexChanged = [this](int i) { chosenReports.push_back(i); };
    sr->SetMoveTars(tars);
  }
  // Zero means the banner fills the screen, W means it is one place to the right.
  float X(int i) const { return sr->XOf(i); }
  // Snap steps until the carousel rests (bounded).
  int Settle() {
    int frames = 0;
    while (sr->isMovingToNext && frames < 200) {
      sr->Adsorb();
      ++frames;
    }
    return frames;
  }
  // A drag of `distance` screen pixels in `steps` equal moves, released `elapsed` game seconds after the press.
  void DragBy(float distance, float elapsed, int steps = 4) {
    // A press at 8 keeps the sum with 0.125 exact in a float, so the case at exactly the flick
    // speed really gives 62.5 / 0.125 = 500 and not a value just under it.
    const float t0 = 8.f;
    sr->BeginDrag({500.f, 900.f}, t0);
    // The moves add up to the whole distance, which the release position repeats: with -60 in four
    // steps, four moves of -15 and a release at x = 440.
    for (int s = 0; s < steps; ++s) sr->Drag(distance / static_cast<float>(steps));
    sr->EndDrag({500.f + distance, 900.f}, distance / static_cast<float>(steps), t0 + elapsed);
  }
};

class GalleryCarouselTest : public ::testing::Test {
 protected:
  // The test framework builds a fresh fixture for each test, so each one gets its own world, ready
  // before its body creates scene objects.
  testing_support::TestWorld world;
};

// A release at or above the flick speed (500 px/s) moves one banner from the one shown at the press, whatever
// the finger covered; below it, or with no game time between press and release, the nearest banner wins.
TEST_F(GalleryCarouselTest, ADragChoosesTheFlickedOrTheNearestBanner) {
  struct Case {
    const char* what;
    int count;
    float distance;
    float elapsed;
    int chosen;
  };
  // Speed is distance over elapsed time: -60 in 0.1 s is 600 px/s and flicks, -40 is 400 and does
  // not. The slow drags run at 350 and 250 px/s, so distance decides: 700 is past 540 and picks
  // banner 1, 500 is short of it and stays on 0.
  const Case cases[] = {
      {"a flick left at 600 px/s", 3, -60.f, 0.1f, 1},
      {"a flick right wraps to the last", 3, 60.f, 0.1f, 2},
      {"400 px/s to the left is no flick", 3, -40.f, 0.1f, 0},
      {"exactly the flick speed", 3, -62.5f, 0.125f, 1},
      {"a slow drag past half a banner", 3, -700.f, 2.f, 1},
      {"a slow drag short of half a banner", 3, -500.f, 2.f, 0},
      {"a release in the frame of the press is no flick", 3, -60.f, 0.f, 0},
      {"a release with the clock stopped snaps to the nearest", 3, -700.f, 0.f, 1},
      {"two banners flick", 2, -60.f, 0.1f, 1},
      {"one banner neither moves nor changes", 1, -600.f, 0.1f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new carousel for each row, so that no row starts from the index or positions the previous
    // one left.
    Carousel car(c.count);
    car.DragBy(c.distance, c.elapsed);
    car.Settle();
    EXPECT_EQ(car.sr->choosingIndex, c.chosen);
    // For a single banner just its index, place and speed are checked, not the moving flag.
    if (c.count >= 2) {
      EXPECT_FALSE(car.sr->isMovingToNext) << "the snap came to rest";
    }
    EXPECT_NEAR(car.X(c.chosen), 0.f, 0.1f);
    // Rows with zero elapsed time would give an infinite speed if the distance were divided by it
    // unguarded.
    EXPECT_TRUE(std::isfinite(car.sr->handDragSpeed));
  }
}

TEST_F(GalleryCarouselTest, AnEmptyCarouselDoesNothing) {
  Carousel car(0);
  car.DragBy(-600.f, 0.1f);
  // 400 quarter seconds are 100 s, longer than even the one-minute wait, so an advance has every
  // chance to fire on the empty list.
  for (int i = 0; i < 400; ++i) {
    car.sr->Adsorb();
    car.sr->RepeatMoveNext(0.25f);
  }
  car.sr->ResetState();
  car.sr->SetChooseBanner(nullptr);
  EXPECT_EQ(car.sr->choosingIndex, 0);
  EXPECT_FALSE(car.sr->isDragging);
  EXPECT_FALSE(car.sr->isMovingToNext);
}

// The automatic advance runs through the three banners and back to the first: the banner that left on the left
// is laid after the last, so every banner is on screen in turn and the others sit one width apart.
TEST_F(GalleryCarouselTest, TheAdvanceLoopsRoundThreeBanners) {
  Carousel car(3);
  std::vector<int> seen;
  for (int round = 0; round < 4; ++round) {
    // The advance is fed by hand, and no snap step runs inside this loop; the move it starts is
    // carried out by Settle below.
    for (int i = 0; i < 20; ++i) car.sr->RepeatMoveNext(0.25f);  // 5 s
    ASSERT_LT(car.Settle(), 200);
    seen.push_back(car.sr->choosingIndex);
    // Sorted because the wrap moves banners about, so their left-to-right order need not be the
    // index order.
    std::vector<float> xs{car.X(0), car.X(1), car.X(2)};
    std::sort(xs.begin(), xs.end());
    EXPECT_NEAR(car.X(car.sr->choosingIndex), 0.f, 0.1f);
    EXPECT_NEAR(xs[1] - xs[0], W, 0.5f);
    EXPECT_NEAR(xs[2] - xs[1], W, 0.5f);
    EXPECT_LE(std::fabs(xs[0]), W + 0.5f) << "no banner is more than one width left of the screen";
  }
  // The third round wraps from 2 to 0 and the fourth shows that the loop goes on from there.
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 0, 1}));
}

// A snap moves 500 units a frame at the default speeds (the advance's speed 40 is below the lower bound).
TEST_F(GalleryCarouselTest, TheAdvanceSnapsAtTheLowerBoundSpeed) {
  Carousel car(2);
  car.sr->MoveToNext();
  // Set explicitly so that the step measured next depends on the default speed and not on the one
  // the advance uses.
  car.sr->dragSpeed = car.sr->defaultSpeed;
  car.sr->Adsorb();
  // Banner 1 starts one width to the right, at 1080, and one step brings it to 580. The second
  // step below is 100 units, to 480.
  EXPECT_NEAR(car.X(1), W - 500.f, 0.01f);
  car.sr->dragSpeed = 800.f;  // from the lower bound up the step is at most maxSpeed
  car.sr->Adsorb();
  EXPECT_NEAR(car.X(1), W - 600.f, 0.01f);
}

TEST_F(GalleryCarouselTest, TheAdvanceWaitsAMinuteOnTheCrossPromotionBannerAndFiveSecondsElsewhere) {
  struct Case {
    BannerType shown;
    // The count stops one quarter short of the wait: 19 make 4.75 s and 239 make 59.75 s. The next
    // quarter must fire the advance at 5 s or 60 s. Quarters add up exactly in a float, so no
    // rounding can shift the frame on which it fires.
    int quartersBefore;  // quarter seconds that do not yet advance
  };
  for (const Case& c :
       {Case{BannerType::LVEditorChoice, 19}, Case{BannerType::Daily, 19}, Case{BannerType::LVCrossADBanner, 239}}) {
    SCOPED_TRACE(static_cast<int>(c.shown));
    Carousel car(2, {c.shown, BannerType::Story});
    for (int i = 0; i < c.quartersBefore; ++i) car.sr->RepeatMoveNext(0.25f);
    EXPECT_EQ(car.sr->choosingIndex, 0);
    EXPECT_FALSE(car.sr->isMovingToNext);
    car.sr->RepeatMoveNext(0.25f);
    EXPECT_EQ(car.sr->choosingIndex, 1);
    EXPECT_TRUE(car.sr->isMovingToNext);
    // The timer restarts from zero at the advance itself, before the snap has finished.
    EXPECT_EQ(car.sr->repeatMoveNextTimer, 0.f);
  }
  // A drag starts the count again.
  Carousel car(2);
  // The two runs of 19 quarters make 9.5 s together, so without the restart the second run would
  // advance. The drag in between goes at 10 px/s over 10 units, so it falls back to banner 0.
  for (int i = 0; i < 19; ++i) car.sr->RepeatMoveNext(0.25f);
  car.DragBy(-10.f, 1.f);
  car.Settle();
  for (int i = 0; i < 19; ++i) car.sr->RepeatMoveNext(0.25f);
  EXPECT_EQ(car.sr->choosingIndex, 0);
}

// The gallery's banner area over plain banners of the given orders (no cross promotion is due in the test world).
struct Area {
  LV_GalleryBanners* area = nullptr;
  Carousel car;
  engine::SpritePtr on = std::make_shared<engine::Sprite>();
  engine::SpritePtr off = std::make_shared<engine::Sprite>();

  // The carousel starts empty because the banners reach it through the area: they are listed in
  // newBanners and put in by InitBannersByConfig. All references and templates of the area must be
  // set before that call.
  explicit Area(const std::vector<int>& orders) : car(0) {
    engine::SceneObject* root = car.sr->sceneObject();
    area = root->AddComponent<LV_GalleryBanners>();
    area->topSr = car.sr;
    area->lightSpace = 36.f;
    engine::SceneObject* lights = engine::SceneObject::Create("Lights");
    area->topPageLightsRoot = Rect(lights, root->transform());
    engine::SceneObject* light = engine::SceneObject::Create("Light");
    Rect(light, lights->transform());
    light->AddComponent<engine::Image>();
    // Each pair deduces const char* for the name, which gives both the same type, as the braced
    // list needs. The name is turned into a string below so that its text is compared, not its
    // address.
    for (auto [name, sprite] : {std::pair{"On", on}, std::pair{"Off", off}}) {
      engine::SceneObject* o = engine::SceneObject::Create(name);
      Rect(o, root->transform());
      auto* img = o->AddComponent<engine::Image>();
      img->set_sprite(sprite);
      (std::string(name) == "On" ? area->activeLight : area->unactiveLight) = img;
    }
    for (size_t i = 0; i < orders.size(); ++i) {
      engine::SceneObject* o = engine::SceneObject::Create("B" + std::to_string(i));
      Rect(o, root->transform());
      auto* b = o->AddComponent<LV_ABanner>();
      b->m_order = orders[i];
      area->newBanners.emplace_back(b);
    }
    area->SetLightsByChoosingIndex(0);
    area->InitBannersByConfig({});
    // Replaces the recording handler of the Carousel, so chosenReports gets nothing more from here
    // on. It captures the area pointer by value and does not depend on where this Area lives.
    car.sr->onChoosingIndexChanged = [a = area](int i) { a->SetLightsByChoosingIndex(i); };
  }
  // Indexes the area's full list, which keeps hidden banners too, so an index here stays valid for
  // one banner while its place in the carousel changes.
  LV_ABanner* Banner(size_t i) const { return area->newBanners[i].Get(); }
  std::vector<float> LightXs() const {
    std::vector<float> xs;
    for (const auto& l : area->pageLights)
      xs.push_back(l->sceneObject()->GetComponent<engine::RectTransform>()->anchored_position().x);
    return xs;
  }
  // Returns the index of the single lit light, -1 when none is lit and -2 when several are. Once
  // it is -2 it stays so, and a comparison with a real index then fails.
  int LitLight() const {
    int lit = -1;
    for (size_t i = 0; i < area->pageLights.size(); ++i)
      if (area->pageLights[i]->sprite() == on) lit = lit == -1 ? static_cast<int>(i) : -2;
    return lit;
  }
  LV_ABanner* OnScreen() const {
    const int i = car.sr->choosingIndex;
    // The range check covers an empty carousel, whose index is still 0 while it holds no banner.
    return i < car.sr->Count() ? car.sr->moveTars[static_cast<size_t>(i)].Get() : nullptr;
  }
};

TEST_F(GalleryCarouselTest, BannersGoInByOrderAndTheLightsFollowTheShownOnes) {
  Area a({1, 2, 4});
  struct Case {
    int order;
    int pos;
  };
  // The position is the number of shown banners whose order is not greater than the given one.
  // With 1, 2 and 4 shown, order 3 passes two banners and gives 2, while order 2 also passes its
  // equal and gives 2.
  for (const Case& c : {Case{3, 2}, Case{0, 0}, Case{5, 3}, Case{2, 2}, Case{4, 3}, Case{1, 1}}) {
    SCOPED_TRACE(c.order);
    EXPECT_EQ(a.area->GetInsertPos(c.order), c.pos) << "after the banners of equal order";
  }
  // The lights are centred on their root at a spacing of 36: three stand at -36, 0 and 36, two at
  // -18 and 18, and a single one at 0.
  EXPECT_EQ(a.LightXs(), (std::vector<float>{-36.f, 0.f, 36.f}));
  EXPECT_EQ(a.LitLight(), 0);

  // Hiding the chosen last banner shows the one before it, with two lights left.
  a.car.sr->SetChooseBanner(a.Banner(2));
  EXPECT_EQ(a.LitLight(), 2);
  a.area->HideBanner(a.Banner(2));
  a.car.Settle();
  EXPECT_EQ(a.OnScreen(), a.Banner(1));
  EXPECT_FALSE(a.Banner(2)->sceneObject()->ActiveSelf());
  EXPECT_EQ(a.LightXs(), (std::vector<float>{-18.f, 18.f}));
  EXPECT_EQ(a.LitLight(), 1);

  // Showing it again puts it back after the banner of order 2 and keeps the banner on screen where it is.
  a.area->ShowBanner(a.Banner(2));
  EXPECT_EQ(a.OnScreen(), a.Banner(1));
  EXPECT_NEAR(a.car.X(1), 0.f, 0.01f);
  EXPECT_EQ(a.car.sr->moveTars[2].Get(), a.Banner(2));
  EXPECT_EQ(a.LightXs().size(), 3u);
  EXPECT_EQ(a.LitLight(), 1);

  // A banner of a smaller order than the one on screen goes before it; the screen stays still, the lights move on.
  a.area->HideBanner(a.Banner(0));
  a.car.Settle();
  // Read after the hide has settled, so the check holds whichever banner and index the hide left
  // on screen.
  const LV_ABanner* shown = a.OnScreen();
  a.area->ShowBanner(a.Banner(0));
  EXPECT_EQ(a.OnScreen(), shown);
  EXPECT_NEAR(a.car.X(a.car.sr->choosingIndex), 0.f, 0.01f);
  EXPECT_FALSE(a.car.sr->isMovingToNext);
  // Inserting in front shifts the index of the shown banner, so the lit light must follow the
  // index and not stay where it was.
  EXPECT_EQ(a.LitLight(), a.car.sr->choosingIndex);

  // Showing one that is shown, or one that is not the gallery's, only keeps the lights.
  a.area->ShowBanner(a.Banner(0));
  a.area->ShowBanner(nullptr);
  a.area->HideBanner(nullptr);
  // A repeated show must not insert the banner twice, and null must neither add nor remove one.
  EXPECT_EQ(a.car.sr->Count(), 3);
}

TEST_F(GalleryCarouselTest, ShowingABannerWhileNoneIsShownChoosesIt) {
  Area a({1, 2});
  a.area->HideBanner(a.Banner(0));
  a.area->HideBanner(a.Banner(1));
  EXPECT_EQ(a.car.sr->Count(), 0);
  EXPECT_TRUE(a.LightXs().empty());
  // The second banner is shown on purpose: its place in the area's list is 1, but as the sole one
  // shown it takes carousel index 0 and the middle of the screen.
  a.area->ShowBanner(a.Banner(1));
  EXPECT_EQ(a.OnScreen(), a.Banner(1));
  EXPECT_NEAR(a.car.X(0), 0.f, 0.01f);
  EXPECT_EQ(a.LightXs(), (std::vector<float>{0.f}));
  EXPECT_EQ(a.LitLight(), 0);
}

TEST_F(GalleryCarouselTest, TheCrossPromotionIsDueBetweenItsMinutesWhileSwitchedOn) {
  using In = LV_GalleryBanners::DueInputs;
  // The fields are filled by position, so reordering DueInputs would silently change what these
  // rows mean. The first is in seconds and the second in minutes: 30 minutes close at 1800, so
  // 1799 is still due. Every later row differs from this one in a single field, which makes that
  // field the cause of its result.
  const In due{120, 30, true, "", true, true};
  struct Case {
    const char* what;
    In in;
    bool expected;
  };
  const Case cases[] = {
      {"after the open minute, before the close", due, true},
      {"at the closing minute", {1800, 30, true, "", true, true}, false},
      {"one second before it", {1799, 30, true, "", true, true}, true},
      {"the open minute not reached", {120, 30, false, "", true, true}, false},
      {"a count stored with the event", {120, 30, true, "3", true, true}, false},
      {"a stored zero is no count", {120, 30, true, "0", true, true}, true},
      {"a stored text is no count", {120, 30, true, "x", true, true}, true},
      {"the remote switch off", {120, 30, true, "", false, true}, false},
      {"no banner in the template", {120, 30, true, "", true, false}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(LV_GalleryBanners::IsCrossPromotionDue(c.in), c.expected) << c.what;
}

// The wobble of the promotion button: at the end of each step of the table its angle is the step's, in both of the
// first two periods.
TEST_F(GalleryCarouselTest, ThePromotionButtonWobblesByItsTable) {
  engine::SceneObject* o = engine::SceneObject::Create("Promotion");
  Rect(o);
  engine::SceneObject* wobble = engine::SceneObject::Create("Wobble");
  Rect(wobble, o->transform());
  auto* btn = o->AddComponent<PromotionBtnPanel>();
  btn->animateObj = wobble;
  btn->Show(false);
  // Euler angles can come back as 0 to 360, so a tilt of -10 may read as 350; this brings it back
  // below 180 to compare with the signed angles of the table.
  auto angle = [&] {
    float z = wobble->transform()->localEulerAngles().z;
    while (z > 180.f) z -= 360.f;
    return z;
  };
  // Counts the comparisons made in each period. Without it the test would pass even if no frame
  // ever came near the end of a step.
  int checked[2] = {0, 0};
  // A period is 240 frames, 4 s at 60 frames a second. Stopping two frames short of two periods
  // keeps the loop count below 2, which also keeps it a valid index into checked.
  for (int frame = 0; frame < 2 * 240 - 2; ++frame) {
    world.StepFrame();
    const float e = btn->m_seq.elapsed();
    const int loop = btn->m_seq.completed_loops();
    ASSERT_LT(loop, 2);
    for (const auto& s : PromotionBtnPanel::kWobble) {
      const float end = s.start + s.duration;
      // The window is half a frame to either side, so the frame closest to the end of a step is
      // the one compared. Steps of no duration are skipped.
      if (s.duration > 0.f && std::fabs(e - end) < 0.5f / 60.f) {
        EXPECT_NEAR(angle(), s.angle, 0.5f) << "period " << loop << ", the step ending at " << end;
        ++checked[loop];
      }
    }
    if (e > 1.7f && e < 3.9f) {
      EXPECT_NEAR(angle(), 0.f, 0.01f) << "at rest until the period ends";
    }
  }
  EXPECT_GE(checked[0], 5);
  EXPECT_GE(checked[1], 5);
}

TEST_F(GalleryCarouselTest, ThePromotionButtonRefusesTapsWhileItPops) {
  engine::SceneObject* o = engine::SceneObject::Create("Promotion");
  Rect(o);
  auto* btn = o->AddComponent<PromotionBtnPanel>();
  int taps = 0;
  btn->btnHandler = [&] { ++taps; };
  btn->Show(true);
  EXPECT_TRUE(btn->isShown());
  btn->__OnBtnClick();
  EXPECT_EQ(taps, 0) << "during the pop-in";
  world.StepFrames(13);  // 0.2 s and a frame
  btn->__OnBtnClick();
  EXPECT_EQ(taps, 1);
  btn->Hide(true);
  btn->__OnBtnClick();
  EXPECT_EQ(taps, 1) << "during the pop-out";
  // The button counts as shown until the pop-out has ended, although it already refuses taps.
  EXPECT_TRUE(btn->isShown());
  world.StepFrames(13);
  EXPECT_FALSE(btn->isShown());
}

DailyUpdate Record(const std::string& begin, const std::string& list) {
  DailyUpdate d;
  // Differs from the id 1 that the variant test passes for the built-in record, so a record taken
  // from the list cannot be mistaken for the built-in one.
  d.c_id = 7;
  d.beginDay = begin;
  d.picList = list;
  return d;
}

TEST_F(GalleryCarouselTest, ThePictureOfTheDayRotatesOneADayFromTheFirstDay) {
  // An afternoon time, so the rows also show that whole calendar days count: tomorrow's date is
  // less than a day ahead and still gives the first id.
  const engine::DateTime now = *engine::DateTime::Parse("2026-03-15 16:30");
  world.ExpectLog(engine::LogType::Error, "does not read");
  struct Case {
    const char* what;
    DailyUpdate record;
    std::string expected;
  };
  // The id's index is the number of days since the first day modulo the number of ids: 10 days
  // over four ids give 2, so "c", and 14 over three give 2 as well. A first day in the future
  // gives index 0. In "a||c" one day gives the empty middle entry; dropping empty entries would
  // give "c" instead.
  const Case cases[] = {
      {"ten days of four ids", Record("2026-3-5", "a|b|c|d"), "c"},
      {"the first day itself", Record("2026-03-15", "a|b|c|d"), "a"},
      {"yesterday", Record("2026-03-14", "a|b|c|d"), "b"},
      {"a first day to come", Record("2026-03-20", "a|b|c|d"), "a"},
      {"a first day tomorrow", Record("2026-03-16", "a|b"), "a"},
      {"one id", Record("2025-01-01", "only"), "only"},
      {"an odd length wraps", Record("2026-03-01", "a|b|c"), "c"},  // 14 days
      {"an unreadable first day counts as today", Record("soon", "a|b|c"), "a"},
      {"an empty first day counts as today", Record("", "x|y"), "x"},
      {"no ids", Record("2026-03-01", ""), ""},
      {"an empty id between bars is kept in place", Record("2026-03-14", "a||c"), ""},
  };
  for (const Case& c : cases) EXPECT_EQ(EditorChoiceDay::PicOfDay(c.record, now), c.expected) << c.what;
}

TEST_F(GalleryCarouselTest, EachEditorChoiceVariantTakesItsEntryOrItsBuiltInList) {
  const std::vector<std::string> builtIn(EditorChoiceBanner2::kDefault.begin(), EditorChoiceBanner2::kDefault.end());
  const DailyUpdate e0 = Record("2026-01-01", "a|b"), e1 = Record("2026-01-02", "c|d"),
                    flat = Record("2026-01-01", "z");
  struct Case {
    const char* what;
    std::vector<DailyUpdate> list;
    size_t entry;
    std::string picList;  // empty: the built-in list
  };
  // A variant uses its entry if the list has at least two entries and that entry's ids contain a
  // bar. That is why a lone entry is passed over even for the first variant.
  const Case cases[] = {
      {"the second entry", {e0, e1}, 1, "c|d"},
      {"the first entry", {e0, e1}, 0, "a|b"},
      {"one entry only: built in", {e0}, 1, ""},
      {"one entry only, first variant: built in", {e0}, 0, ""},
      {"an entry without a bar: built in", {e0, flat}, 1, ""},
      {"an empty list: built in", {}, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const DailyUpdate d = EditorChoiceDay::RecordForVariant(c.list, c.entry, builtIn, 1);
    if (c.picList.empty()) {
      EXPECT_EQ(d.beginDay, "2020-8-19");
      EXPECT_EQ(EditorChoiceDay::Ids(d), builtIn);
      EXPECT_EQ(d.c_id, 1);
    } else {
      EXPECT_EQ(d.picList, c.picList);
    }
  }
  EXPECT_FALSE(EditorChoiceDay::RecordForBase({}).has_value()) << "the base banner has no picture without a record";
  // The base banner takes the first record in list order, not the one with the earliest day.
  EXPECT_EQ(EditorChoiceDay::RecordForBase({e1, e0})->picList, "c|d");
  // Twelve days after the built-in first day the second variant shows its third id.
  const DailyUpdate d = EditorChoiceDay::RecordForVariant({e0}, 1, builtIn, 1);
  // The index is 12 modulo the length of the built-in list, so changing that length can move this
  // expectation to another id.
  EXPECT_EQ(EditorChoiceDay::PicOfDay(d, *engine::DateTime::Parse("2020-08-31 09:00")), "200630_g_Girl_d18");
}

TEST_F(GalleryCarouselTest, OnlyWebAddressesReachTheLinkOpenerAndOnlyPlainNamesLoad) {
  // The opener is one shared object, so addresses opened earlier must be cleared before the list
  // is compared below.
  platform::UrlOpener::Get().Reset();
  world.ExpectLog(engine::LogType::Error, "not a web address");
  world.ExpectLog(engine::LogType::Error, "is refused");
  struct Case {
    std::string url;
    bool opens;
  };
  const Case cases[] = {
      {"https://promo.brimvale.test/next", true},
      {"http://promo.brimvale.test/", true},
      {"HTTPS://promo.brimvale.test/", true},
      {"", false},
      {"https://", false},
      {"mailto:someone@brimvale.test", false},
      {"javascript:alert(1)", false},
      {"file:///etc/passwd", false},
      {"https://a b", false},
      {"https://a\nb", false},
      {"ftp://promo.brimvale.test/", false},
      {"promo.brimvale.test", false},
  };
  // Collects the accepted addresses in order. The comparison after the loop then proves that each
  // was opened once and unchanged, capitals in the scheme included, and that no refused one got
  // through.
  std::vector<std::string> expected;
  for (const Case& c : cases) {
    EXPECT_EQ(PromotionLinks::OpenWebAddress(c.url, "test"), c.opens) << c.url;
    if (c.opens) expected.push_back(c.url);
  }
  EXPECT_EQ(platform::UrlOpener::Get().Opened(), expected);
  // Covers path separators of both kinds, a control character and names that begin with a dot. In
  // "x\x01y" the escape ends before the y, as y is no hex digit.
  for (const std::string& bad : {std::string("../x"), std::string("a/b"), std::string("a\\b"), std::string("x\x01y"),
                                 std::string(".hidden"), std::string("..")})
    EXPECT_FALSE(PromotionLinks::IsLoadableIconName(bad, "test")) << bad;
  EXPECT_FALSE(PromotionLinks::IsLoadableIconName("", "test"));
  EXPECT_TRUE(PromotionLinks::IsLoadableIconName("promo_icon_1", "test"));
}

}  // namespace
