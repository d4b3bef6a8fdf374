/*
 * Checks the event reward popup and the found item notice, first through static helpers fed from
 * tables, then as windows opened inside a running app. The window cases share a fixture that
 * starts the app, waits for its data and main window, and shows the popup through the UI manager
 * with the event in a parameter bag. Touches go straight to the popup's handlers or through the UI
 * driver, and frames are pumped by hand so that a case can look at a move while it runs or after
 * it ends. Expectations read the windows' own fields and the cards' transforms, so renaming or
 * reordering those affects the tests too.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "content/catalogue/DataHelper.h"
#include "content/configuration/EventConfig.h"
#include "daily_story_events/rewards/ActivityRewardItem.h"
#include "daily_story_events/rewards/FindNoticeDevView.h"
#include "daily_story_events/rewards/LV_WindowActivityReward.h"
#include "daily_story_events/rewards/Panel_ActivityReward.h"
#include "engine/core/scene_object.h"
#include "engine/render/texture2d.h"
#include "framework/hubs/UIEventAction.h"
#include "home/windows/GameMainWindow.h"
#include "support/app_run.h"
#include "support/ui_test_driver.h"
#include "ui/UIManager.h"

namespace {

using Swipe = Panel_ActivityReward::SwipeMove;

// Both limits, passed as 60 pixels and 1 second, are inclusive: 60 in 0.5 s is a move and 59.9 is
// not, 200 in exactly 1 s is a move and 1.01 s is too slow. Direction comes from two signs
// together: dy 60 gives Next with a step of -12.5 but Previous with 12.5, and a step of 0 counts
// with the positive ones.
TEST(RewardSwipeTest, OnlyALongEnoughQuickTouchMovesAndItsDirectionFollowsTheStackStep) {
  const struct {
    // dy is positive for an upward touch. space is the distance from one card to the next in the
    // stack, negative when later cards lie lower.
    float dy, seconds, space;
    Swipe expected;
  } cases[] = {
      {60, 0.5f, -12.5f, Swipe::Next},     {-60, 0.5f, -12.5f, Swipe::Previous}, {59.9f, 0.2f, -12.5f, Swipe::None},
      {-59.9f, 0.2f, -12.5f, Swipe::None}, {200, 1.0f, -12.5f, Swipe::Next},     {200, 1.01f, -12.5f, Swipe::None},
      {60, 0.5f, 12.5f, Swipe::Previous},  {-60, 0.5f, 12.5f, Swipe::Next},      {60, 0.5f, 0.f, Swipe::Previous},
      {-60, 0.5f, 0.f, Swipe::Next},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Panel_ActivityReward::DecideSwipe(c.dy, c.seconds, c.space, 60.f, 1.f), c.expected)
        << "dy " << c.dy << ", " << c.seconds << " s, step " << c.space;
}

// The index is (kind - 1) modulo the number of textures: with three of them, kind 4 wraps to 0 and
// kind 8 to 7 % 3 = 1. Kinds below 1 have to be turned away before that, as the remainder in C++
// keeps the sign and kind 0 would give index -1.
TEST(RewardLookupTest, AKindFromOneOnPicksItsTextureInTurnAndNothingBelowOrWithoutTextures) {
  ActivityRewardItem::TextureList textures;
  for (int i = 0; i < 3; ++i) textures.push_back(engine::Texture2D::Create(4, 1));
  const struct {
    int kind;
    int expected;  // index into the textures, -1 for none
  } cases[] = {{-1, -1}, {0, -1}, {1, 0}, {2, 1}, {3, 2}, {4, 0}, {8, 1}};
  for (const auto& c : cases) {
    const auto got = ActivityRewardItem::LookupTextureFor(c.kind, textures);
    if (c.expected < 0) EXPECT_EQ(got, nullptr) << c.kind;
    else EXPECT_EQ(got, textures[static_cast<size_t>(c.expected)]) << c.kind;
  }
  // Kind 2 is valid in itself, so this null comes from the empty list alone; taking a remainder by
  // its size of 0 would be undefined.
  EXPECT_EQ(ActivityRewardItem::LookupTextureFor(2, {}), nullptr);
}

// Makes an event with just an id, a title and its pictures. The id is what a collection is
// recorded under, so cases use ids of their own to start on the reward page. Callers keep the
// result in a local, because Show puts a raw pointer into the bag.
std::shared_ptr<EventConfig> Event(const std::string& id, std::vector<std::string> pics) {
  auto e = std::make_shared<EventConfig>();
  e->c_Eventid = id;
  e->c_title = "activity_sea_week_title";
  e->c_event_pic = std::move(pics);
  return e;
}

// Three is the smallest stack that has a card with neighbours on both sides, so one list covers
// both ends and the middle.
const std::vector<std::string> kThree = {"animal_lion_2", "flower_daisy_2", "food_apple_2"};

// The reward windows in the real app, shown as the app-level listener shows them.
class RewardWindowTest : public ::testing::Test {
 protected:
  // The order counts: the driver is built on the started run, and the windows are looked up once
  // the data is loaded and the main window is up. A skip or a failed assertion here keeps the test
  // body from running, so bodies may use run, driver and mgr without checking them.
  void SetUp() override {
    if (!std::filesystem::is_directory("./assets/resources")) GTEST_SKIP() << "the app package is not built here";
    run = std::make_unique<testing_support::AppRun>(std::string("Reward_") +
                                                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    ASSERT_TRUE(run->Start());
    ASSERT_TRUE(run->PumpUntilDataLoaded());
    driver = std::make_unique<testing_support::UiTestDriver>(*run);
    ASSERT_TRUE(driver->WaitShown("GameMainWindow"));
    mgr = UIManager::Instance();
  }
  // With a null event the key is left out of the bag instead of being set to null. The result is
  // null when the manager returns no window of this type; the wait below tolerates that and
  // reports it as a failed expectation, so callers still assert on the pointer before using it.
  Panel_ActivityReward* Show(const EventConfig* event) {
    auto bag = std::make_shared<LV_WindowParam>();
    if (event) bag->Set(LV_WindowParam::KeyEventConfig, event);
    auto* w = dynamic_cast<Panel_ActivityReward*>(mgr->ShowWindow(Panel_ActivityReward::kClassName, true, bag));
    EXPECT_TRUE(driver->WaitShown(Panel_ActivityReward::kClassName));
    // Settled: a window still opening refuses hides and drops its clicks.
    EXPECT_TRUE(run->PumpUntil([&] { return w && !w->IsLock(); }, 120));
    return w;
  }
  // Hidden and done hiding: a window still closing refuses a new show.
  bool Closed() {
    // The window is looked up again instead of being passed in, and finding none counts as closed.
    // The result is false if either wait runs out.
    if (!driver->WaitHidden(Panel_ActivityReward::kClassName)) return false;
    const LV_AWindow* w = mgr->FindWindow(Panel_ActivityReward::kClassName);
    return run->PumpUntil([&] { return !w || !w->IsLock(); }, 120);
  }
  // The condition never holds, so PumpUntil uses up its budget of n frames; its false result is
  // expected and ignored.
  void Frames(int n) {
    run->PumpUntil([] { return false; }, n);
  }
  // A touch on the card area: pressed, held for `frames` frames of 1/60 s, released `dy` higher.
  void Touch(Panel_ActivityReward* w, float dy, int frames) {
    // The handlers are called directly, so no hit test takes part. The frames between press and
    // release are what gives the touch its duration: 6 frames are 0.1 s, a quick swipe, while 66
    // are 1.1 s and exceed the one second limit.
    engine::PointerEventData e;
    e.position = {500, 900};
    w->OnTouchBegin(e);
    Frames(frames);
    e.position = {500, 900 + dy};
    w->OnTouchEnd(e);
  }
  static float Y(const ActivityRewardItem* item) { return item->transform()->localPosition().y; }
  static float Scale(const ActivityRewardItem* item) { return item->transform()->localScale().x; }
  static float Alpha(ActivityRewardItem* item) { return item->canvasGroup()->alpha; }
  // Finds a card by its own itemIndex, not by its place in _picItems, so the cases do not depend
  // on the order in which the panel stores its cards. Empty handles are passed over, and an
  // unknown index gives null.
  static ActivityRewardItem* Card(Panel_ActivityReward* w, int index) {
    for (const auto& h : w->_picItems)
      if (h.Get() && h->itemIndex == index) return h.Get();
    return nullptr;
  }
  // Null counts as not shown. The check covers the parents too, so a picture under a hidden page
  // is not shown even if its own object is active.
  static bool Shown(const engine::Component* c) { return c && c->sceneObject()->ActiveInHierarchy(); }

  // Members are destroyed in reverse order, so the run has to stay declared before the driver that
  // was built on it.
  std::unique_ptr<testing_support::AppRun> run;
  std::unique_ptr<testing_support::UiTestDriver> driver;
  UIManager* mgr = nullptr;
};

// Card i lies at 25 - 25 * i with scale 1 - 0.025 * i, so the third card of three is at -25 and
// 0.95. The table also covers an event without pictures, which still opens the reward page but
// with no cards.
TEST_F(RewardWindowTest, TheStackLaysTheFirstPictureOnTopAndStepsDownToTheLast) {
  const struct {
    std::vector<std::string> pics;
    std::vector<float> y, scale;
  } cases[] = {
      {{}, {}, {}},
      {{"flower_tulips_2"}, {25}, {1}},
      {kThree, {25, 0, -25}, {1, 0.975f, 0.95f}},
  };
  int round = 0;
  for (const auto& c : cases) {
    // Each row gets an id of its own, "stack_0", "stack_1" and so on, so that no row depends on
    // what an earlier one did with its event.
    const auto event = Event("stack_" + std::to_string(round++), c.pics);
    Panel_ActivityReward* w = Show(event.get());
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(Shown(w->rewardWindow.Get()));
    EXPECT_FALSE(Shown(w->repeatWindow.Get()));
    ASSERT_EQ(w->_picItems.size(), c.pics.size());
    EXPECT_EQ(w->_curItemIndex, 0);
    for (size_t i = 0; i < c.pics.size(); ++i) {
      ActivityRewardItem* card = Card(w, static_cast<int>(i));
      ASSERT_NE(card, nullptr) << i;
      EXPECT_EQ(card->sceneObject()->name(), c.pics[i]);
      EXPECT_EQ(card->picName, c.pics[i]);
      EXPECT_NEAR(Y(card), c.y[i], 1e-3f) << i;
      EXPECT_NEAR(Scale(card), c.scale[i], 1e-4f) << i;
    }
    if (!c.pics.empty()) {
      ActivityRewardItem* first = Card(w, 0);
      const auto* parent = first->transform()->parent();
      // Later siblings are drawn over earlier ones, so the card with the lowest index has to be
      // the last child.
      EXPECT_EQ(parent->GetChild(parent->childCount() - 1), first->transform()) << "the first picture lies on top";
      // Pictures arrive some frames after the window opens. Position and scale can be checked
      // before that, but the spinners only after this wait, since each one stays until its picture
      // is there.
      ASSERT_TRUE(run->PumpUntil(
          [&] {
            for (const auto& h : w->_picItems)
              if (!Shown(h->rawImage.Get())) return false;
            return true;
          },
          300))
          << "every card's picture arrives";
      for (const auto& h : w->_picItems) EXPECT_FALSE(Shown(h->loadingImg.Get()));
    }
    EXPECT_FALSE(w->picItemTemplate->ActiveSelf()) << "the template stays out of the stack";
    if (c.pics.size() == 3) {
      ASSERT_TRUE(driver->Screenshot("./screenshots/daily_story_events/ActivityRewardStack.png"));
    }
    // No card, or one: swipes do nothing.
    if (c.pics.size() < 2) {
      Touch(w, 120, 6);
      Touch(w, -120, 6);
      EXPECT_EQ(w->_curItemIndex, 0);
      EXPECT_FALSE(w->_isMoving);
    }
    w->Hide(false);
    // The next row shows a window of the same name; were this one still up, the waits in Show
    // could be met by the old window.
    ASSERT_TRUE(driver->WaitHidden(Panel_ActivityReward::kClassName));
  }
  // A picture that never arrives keeps its card's spinner.
  const auto missing = Event("stack_missing", {"no_such_picture"});
  Panel_ActivityReward* w = Show(missing.get());
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->_picItems.size(), 1u);
  // Something that never happens cannot be waited for, so the picture gets a fixed two seconds
  // before the spinner is checked.
  Frames(120);
  EXPECT_TRUE(Shown(w->_picItems[0]->loadingImg.Get()));
  EXPECT_FALSE(Shown(w->_picItems[0]->rawImage.Get()));
}

// The rows run in order on one window, each starting where the one before ended, so the index goes
// 0, 0, 0, 1, 1, 1, 2, 2, 1. Inserting or moving a row changes what the later ones must expect.
TEST_F(RewardWindowTest, SwipesWalkTheStackOneCardAMoveAndStopAtEitherEnd) {
  const auto event = Event("swipes", kThree);
  Panel_ActivityReward* w = Show(event.get());
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->_picItems.size(), 3u);
  const struct {
    float dy;
    // Zero means no touch at all: the row just lets time pass.
    int heldFrames;
    // Zero reads the state right at the release, which shows that the index changes at once while
    // the move is still running. Forty frames, about 0.67 s, are enough for a move to end.
    int settleFrames;  // after the release
    int index;
    bool moving;
    const char* what;
  } steps[] = {
      {59, 6, 40, 0, false, "59 pixels is short of a swipe"},     {120, 66, 40, 0, false, "held longer than a second"},
      {-120, 6, 40, 0, false, "no card before the first"},        {120, 6, 0, 1, true, "up: the next card"},
      {120, 6, 0, 1, true, "a swipe during the move is dropped"}, {0, 0, 40, 1, false, "the move ends with its fade"},
      {120, 6, 40, 2, false, "up again: the last card"},          {120, 6, 40, 2, false, "no card after the last"},
      {-120, 6, 40, 1, false, "down: the card before"},
  };
  for (const auto& s : steps) {
    if (s.heldFrames > 0) Touch(w, s.dy, s.heldFrames);
    Frames(s.settleFrames);
    EXPECT_EQ(w->_curItemIndex, s.index) << s.what;
    EXPECT_EQ(w->_isMoving, s.moving) << s.what;
  }
  // Back at the second card: the first is faded out above it, the second in front at the first place.
  EXPECT_NEAR(Alpha(Card(w, 0)), 0.f, 1e-3f);
  EXPECT_NEAR(Alpha(Card(w, 1)), 1.f, 1e-3f);
  EXPECT_NEAR(Y(Card(w, 1)), 25.f, 1e-2f);
  EXPECT_NEAR(Scale(Card(w, 1)), 1.f, 1e-3f);
  // Places count from the current card, not from the first: with card 1 in front, card 2 is one
  // step behind, so it has moved from -25 up to 25 - 25 * 1 = 0 and its scale from 0.95 to 0.975.
  EXPECT_NEAR(Y(Card(w, 2)), 0.f, 1e-2f);
  EXPECT_NEAR(Scale(Card(w, 2)), 0.975f, 1e-3f);
  ASSERT_TRUE(driver->Screenshot("./screenshots/daily_story_events/ActivityRewardSecondCard.png"));
  // The template's card area takes a real drag: up to the last card.
  ASSERT_TRUE(driver->DragBy(UiTarget::Path("Panel_ActivityReward/bg/RewardWindow/CardArea"), {0, 300}, 10));
  Frames(40);
  EXPECT_EQ(w->_curItemIndex, 2);
}

TEST_F(RewardWindowTest, CollectRecordsTheEventBringsTheGalleryForwardAndTheSameEventThenShowsTheRepeatPage) {
  GameMainWindow* main = GameMainWindow::instance();
  ASSERT_NE(main, nullptr);
  // Starting on another tab makes the later arrival at the gallery a real change and not just the
  // tab that was already selected.
  ASSERT_TRUE(main->ChangeSelectPanel(GameMainPanelType::Mine, nullptr, true, false));
  Frames(30);
  const auto event = Event("collect_me", kThree);
  // Guards the start of the case: an id already recorded would open the repeat page, which has no
  // collect button to tap.
  ASSERT_FALSE(DataHelper::IsEventIdHasCollected("collect_me"));
  ASSERT_NE(Show(event.get()), nullptr);
  ASSERT_TRUE(driver->Tap("Panel_ActivityReward/bg/RewardWindow/GetBtn"));
  ASSERT_TRUE(Closed());
  EXPECT_TRUE(DataHelper::IsEventIdHasCollected("collect_me"));
  // The tab change is waited for separately, as the window being closed does not say that the
  // gallery is selected yet.
  ASSERT_TRUE(run->PumpUntil([&] { return main->GetCurSelectingPanelType() == GameMainPanelType::Gallery; }, 120));

  // The same event again: the repeat page, closed by OK, then by the back key.
  Panel_ActivityReward* w = Show(event.get());
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(Shown(w->repeatWindow.Get()));
  EXPECT_FALSE(Shown(w->rewardWindow.Get()));
  ASSERT_TRUE(driver->Screenshot("./screenshots/daily_story_events/ActivityRewardRepeat.png"));
  ASSERT_TRUE(driver->Tap("Panel_ActivityReward/bg/RepeatWindow/OkBtn"));
  ASSERT_TRUE(Closed());
  // Opened a third time because the back key is a separate way out of the page and needs a window
  // of its own to close.
  ASSERT_NE(Show(event.get()), nullptr);
  ASSERT_TRUE(driver->Back());
  ASSERT_TRUE(Closed());
}

TEST_F(RewardWindowTest, WithoutAListenerOrAnEventCollectJustClosesTheWindow) {
  // No event: the repeat page, and collect closes at once.
  Panel_ActivityReward* w = Show(nullptr);
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(Shown(w->repeatWindow.Get()));
  EXPECT_FALSE(w->_reward.has_value());
  // Called directly because the collect button belongs to the reward page, while the repeat page
  // is the one on view. No frame is pumped before the next check, so the window has to be closed
  // when this call returns.
  w->__OnGetBtnClick();
  EXPECT_FALSE(mgr->IsShown(Panel_ActivityReward::kClassName)) << "closed without its animation";

  // The player save no longer listens: nothing is recorded.
  UIEventAction::onActivityRewardGetBtnClick.Clear();
  const auto event = Event("nobody_listens", kThree);
  w = Show(event.get());
  ASSERT_NE(w, nullptr);
  w->__OnGetBtnClick();
  EXPECT_FALSE(mgr->IsShown(Panel_ActivityReward::kClassName));
  // A few frames give a delayed recording the chance to show up before its absence is checked.
  Frames(5);
  EXPECT_FALSE(DataHelper::IsEventIdHasCollected("nobody_listens"));
}

TEST_F(RewardWindowTest, ClosingMidMoveAndReopeningStartsAFreshStackThatSwipesAgain) {
  const auto event = Event("mid_move", kThree);
  Panel_ActivityReward* w = Show(event.get());
  ASSERT_NE(w, nullptr);
  Touch(w, 120, 6);
  Frames(5);
  // Guards the premise: had the move ended within these five frames, the rest would say nothing
  // about an interrupted one.
  ASSERT_TRUE(w->_isMoving);
  w->Hide(false);
  ASSERT_TRUE(driver->WaitHidden(Panel_ActivityReward::kClassName));
  w = Show(event.get());
  ASSERT_NE(w, nullptr);
  EXPECT_FALSE(w->_isMoving);
  EXPECT_EQ(w->_curItemIndex, 0);
  ASSERT_EQ(w->_picItems.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(Alpha(Card(w, i)), 1.f, 1e-4f) << i;
    EXPECT_NEAR(Y(Card(w, i)), 25.f - 25.f * static_cast<float>(i), 1e-3f) << i;
  }
  // Forty frames outlast a complete move, so a tween left over from the first showing would have
  // shifted or faded the card by now.
  Frames(40);
  EXPECT_NEAR(Y(Card(w, 0)), 25.f, 1e-3f) << "the killed move does not go on writing";
  // Swipes are dropped while _isMoving is set, so an accepted one shows that the interrupted move
  // did not leave the flag behind.
  Touch(w, 120, 6);
  EXPECT_TRUE(w->_isMoving);
  EXPECT_EQ(w->_curItemIndex, 1);
}

// The first showing checks the texts and the body's height; the loop then leaves the window in
// three ways and counts the callbacks. The counter is captured by reference and shared by all
// showings, so a call from any of them would show in it.
TEST_F(RewardWindowTest, TheNoticeShowsTheItemGrowsForALongTextAndOnlyConfirmRunsTheCallback) {
  const auto item = FindNoticeDevView::FirstCollectionItem();
  ASSERT_TRUE(item.has_value()) << "the content has a story page with a collection item";
  EXPECT_EQ(item->collectedItemName, "garden_friends_item_1");
  int confirmed = 0;
  LV_WindowActivityReward* w = LV_WindowActivityReward::ShowView(*item, [&] { ++confirmed; });
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(driver->WaitShown(LV_WindowActivityReward::kClassName));
  ASSERT_TRUE(run->PumpUntil([&] { return !w->IsLock(); }, 120));
  EXPECT_EQ(w->titleText->text(), "Garden bee badge");
  EXPECT_EQ(w->contentText->text(), "A keepsake for your collection");
  const float bodyHeight = w->bg->rect().height;
  EXPECT_NEAR(bodyHeight, w->oldBgHeight, 0.5f) << "a text that fits leaves the body as it is";

  // Heights: a long text grows the body by what the text grew; a short one after it leaves the body tall.
  ASSERT_TRUE(driver->Screenshot("./screenshots/daily_story_events/FindNotice.png"));
  std::string longText;
  for (int i = 0; i < 4; ++i) longText += "The bee left this badge on the page you painted, for your collection. ";
  w->contentText->set_text(longText);
  // The text was replaced after the window had opened, so the height has to be worked out again by
  // hand.
  w->CalTextHeight();
  // Axis 1 is the vertical one, so this is the height the text needs. The body gets that height
  // plus what it had beyond the text before: if the text went from 50 to 150, a body of 400 would
  // become 500.
  const float grown = LV_WindowActivityReward::HandleSelfFittingAlongAxis(1, w->contentText->sceneObject());
  // Without real growth the formula below would not be put to the test, so the case stops here if
  // the text still fits.
  ASSERT_GT(grown, w->oldTextHeight);
  EXPECT_NEAR(w->bg->rect().height, grown + w->oldBgHeight - w->oldTextHeight, 0.5f);
  const float tall = w->bg->rect().height;
  ASSERT_TRUE(driver->Screenshot("./screenshots/daily_story_events/FindNoticeLongText.png"));
  w->contentText->set_text("Short");
  w->CalTextHeight();
  EXPECT_NEAR(w->bg->rect().height, tall, 0.5f) << "the body only grows";

  // Close and back run nothing; confirm runs the callback once; a hide forgets it.
  const struct {
    const char* road;
    // A running total, not a count for the row. Confirm comes last so that the zeros before it
    // prove that close and back left the callback alone.
    int confirmedAfter;
  } roads[] = {{"close", 0}, {"back", 0}, {"confirm", 1}};
  for (const auto& r : roads) {
    // The first round calls this while the window from the height checks is still open; the later
    // rounds start from a hidden one.
    w = LV_WindowActivityReward::ShowView(*item, [&] { ++confirmed; });
    ASSERT_TRUE(driver->WaitShown(LV_WindowActivityReward::kClassName)) << r.road;
    ASSERT_TRUE(run->PumpUntil([&] { return !w->IsLock(); }, 120)) << r.road;
    // A std::string makes the comparisons below compare characters and not pointers.
    const std::string road = r.road;
    if (road == "close") {
      ASSERT_TRUE(driver->Tap("LV_WindowActivityReward/bg/CloseBtn"));
    } else if (road == "back") {
      ASSERT_TRUE(driver->Back());
    } else {
      ASSERT_TRUE(driver->Tap("LV_WindowActivityReward/bg/SureBtn"));
    }
    ASSERT_TRUE(driver->WaitHidden(LV_WindowActivityReward::kClassName)) << r.road;
    EXPECT_EQ(confirmed, r.confirmedAfter) << r.road;
    // The callback refers to a local of this test, so it must not outlive the showing it was given
    // for, whichever way the window was left.
    EXPECT_FALSE(static_cast<bool>(w->sureBtnCallBack)) << r.road;
  }
}

}  // namespace
