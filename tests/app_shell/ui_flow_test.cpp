// The flow controller on the started app: which window each picture click opens, where each exit returns, the
// retry after a failed load, and the requests raised for the game manager.
#include <gtest/gtest.h>

#include <any>
#include <utility>
#include <string>
#include <vector>

#include "ads_analytics/LV_AdMgr.h"
#include "app_flow_fixture.h"
#include "app_shell/windows/Panel_Loading.h"
#include "paint_ui/windows/Panel_PaintDetail.h"
#include "content/catalogue/DataHelper.h"
#include "framework/GamePrefs.h"
#include "framework/GamePrefsKey.h"
#include "storage/LV_PlayerSaveConfig.h"

namespace {

using app_flow_test::AppFlowTest;
using app_flow_test::Bags;
using Strings = std::vector<std::string>;

// The picture the loading window was opened with: the real window's, or the bag its probe got.
std::string LoadingWindowPic() {
  // Looks the manager up without creating one. With no manager, or with a window of another class,
  // the cast gives null and the bag is read instead.
  UIManager* windows = UIManager::InstanceNotAutoCreate();
  if (auto* real =
          dynamic_cast<Panel_Loading*>(windows ? windows->FindWindow(UILogicController::kLoadingWindow) : nullptr))
    return real->picName();
  // The local keeps hold of the bag while picName points into it. A missing bag or name becomes
  // "(none)", so a failed comparison prints readable text instead of dereferencing null.
  const LV_WindowParamPtr bag = Bags()[UILogicController::kLoadingWindow];
  const std::string* picName = bag ? bag->Get<std::string>(LV_WindowParam::KeyPicName) : nullptr;
  return picName ? *picName : std::string("(none)");
}

// SetUp records the other two pictures as started and finished. This one gets no record, which is
// what makes it fresh.
constexpr const char* kFresh = "animal_pig_3";
constexpr const char* kStarted = "flow_started_pic";
constexpr const char* kFinished = "flow_finished_pic";

// No rewarded video and no ad token: the fault of an ad network with nothing to show.
class NoVideo {
 public:
  // The predicate is static and shared by the whole program, so the old one is saved here and put
  // back by the destructor, also when a failed ASSERT leaves the scope early.
  NoVideo() : saved_(LV_AdMgr::allowShowVideoADFunc) {
    LV_AdMgr::allowShowVideoADFunc = [] { return false; };
  }
  ~NoVideo() { LV_AdMgr::allowShowVideoADFunc = saved_; }

 private:
  LV_AdMgr::Predicate saved_;
};

class UiFlowTest : public AppFlowTest {
 protected:
  void SetUp() override {
    AppFlowTest::SetUp();
    // A skip or a fatal failure in the base set-up returns from that function only, so it has to
    // be asked for here before the app is used.
    if (IsSkipped() || HasFatalFailure()) return;
    RecordPicture(kStarted, false);
    RecordPicture(kFinished, true);
    // Without a token a video cannot be paid for at once, so a test that needs one sets it itself.
    AdPlayerWallet::Get().setAdToken(0);
    Clear();
  }
  static UILogicController& Flow() { return *UILogicController::Instance(); }
};

// Sends one click per row through the running app and compares the window shown, the requests
// raised and the click stored. The rows share that app, so each turn sets the token count and the
// tip preference again before it clicks.
TEST_F(UiFlowTest, TheClickRuleOpensTheDetailPanelOrTheLoadingWindowOrTheVideoOffer) {
  struct Case {
    const char* name;
    const char* pic;
    PicViewType view;
    bool needVideo, watched;
    int adTokens;        // a token pays for a video at once
    bool hideUnlockTip;  // "IsHideUnlockAdPicTip"
    bool noVideo;
    const char* window;  // the one window the click shows
    Strings requests;
  };
  // The rows show which rule wins. A finished picture opens its detail even though it needs a
  // video, and MyPaint opens the detail even for a fresh picture. A locked picture enters if it
  // was watched. Otherwise it offers the video, plays it at once when the tip is hidden, or shows
  // the no-ad window when there is no video. The last row clicks kFresh after the row before it
  // recorded its video as watched, and still expects a locked picture, because its own watched
  // flag is false.
  const std::vector<Case> cases = {
      {"a fresh picture enters",
       kFresh,
       PicViewType::Gallery,
       false,
       false,
       0,
       false,
       false,
       UILogicController::kLoadingWindow,
       {"enter animal_pig_3"}},
      {"a started picture opens its detail",
       kStarted,
       PicViewType::Gallery,
       false,
       false,
       0,
       false,
       false,
       UILogicController::kDetailWindow,
       {"detail flow_started_pic"}},
      {"a finished picture opens its detail",
       kFinished,
       PicViewType::Daily,
       true,
       false,
       0,
       false,
       false,
       UILogicController::kDetailWindow,
       {"detail flow_finished_pic"}},
      {"my paintings always open the detail",
       kFresh,
       PicViewType::MyPaint,
       false,
       false,
       0,
       false,
       false,
       UILogicController::kDetailWindow,
       {"detail animal_pig_3"}},
      {"a started top-banner picture",
       kStarted,
       PicViewType::TopBanner,
       false,
       false,
       0,
       false,
       false,
       UILogicController::kDetailWindow,
       {"detail flow_started_pic banner"}},
      {"a locked picture already watched enters",
       kFresh,
       PicViewType::Gallery,
       true,
       true,
       0,
       false,
       false,
       UILogicController::kLoadingWindow,
       {"enter animal_pig_3 video"}},
      {"a locked picture offers its video",
       kFresh,
       PicViewType::Gallery,
       true,
       false,
       1,
       false,
       false,
       UILogicController::kUnlockPicTipWindow,
       {}},
      {"a locked picture with the tip hidden plays at once",
       kFresh,
       PicViewType::Gallery,
       true,
       false,
       1,
       true,
       false,
       UILogicController::kLoadingWindow,
       {"enter animal_pig_3 video"}},
      {"a locked picture without a video",
       kFresh,
       PicViewType::Gallery,
       true,
       false,
       0,
       false,
       true,
       UILogicController::kNoAdTipWindow,
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Drops what the row before left in shown and requests, which are compared as whole lists
    // below.
    Clear();
    AdPlayerWallet::Get().setAdToken(c.adTokens);
    GamePrefs::SetBool(GamePrefsKey::IsHideUnlockAdPicTip, c.hideUnlockTip);
    // Lives for one turn of the loop, so the missing video of one row cannot reach another.
    std::optional<NoVideo> noVideo;
    if (c.noVideo) noVideo.emplace();
    int finished = 0;
    Click(c.pic, c.view, c.needVideo, c.watched, &finished);
    EXPECT_EQ(shown, Strings{c.window});
    EXPECT_EQ(requests, c.requests);
    EXPECT_EQ(finished, 1) << "the click's callback runs once, last";
    // The click is stored whichever window it leads to, also when it ends in an offer or a
    // refusal. The pointer is checked first because the next lines dereference it.
    ASSERT_NE(Flow().storedClick(), nullptr);
    EXPECT_EQ(Flow().storedClick()->picName, c.pic);
    EXPECT_EQ(Flow().storedClick()->viewType, c.view);
    if (std::string(c.window) == UILogicController::kLoadingWindow) {
      EXPECT_EQ(LoadingWindowPic(), c.pic);
      EXPECT_FALSE(IsShown(UILogicController::kMainWindow));
    }
    // A detail panel may still be found from an earlier row, so the expected window is asked for
    // as well. If the real panel is not there, the branch below reads the view type from the bag
    // instead.
    if (auto* detail = dynamic_cast<Panel_PaintDetail*>(windows_->FindWindow(UILogicController::kDetailWindow));
        detail && std::string(c.window) == UILogicController::kDetailWindow) {
      EXPECT_EQ(detail->picName(), c.pic);
      EXPECT_EQ(detail->picViewType(), c.view);  // the real panel read the bag's view type
    } else if (std::string(c.window) == UILogicController::kDetailWindow) {
      const LV_WindowParamPtr bag = Bags()[c.window];
      ASSERT_TRUE(bag);
      ASSERT_NE(bag->Get<PicViewType>(LV_WindowParam::KeyViewType), nullptr);
      EXPECT_EQ(*bag->Get<PicViewType>(LV_WindowParam::KeyViewType), c.view);
    }
    // One row hides the tip: its click spends the token, from 1 to 0, and marks the picture as
    // watched without showing an offer.
    if (c.hideUnlockTip) {
      EXPECT_TRUE(DataHelper::IsPicHasWatchedUnlockVideo(c.pic));
      EXPECT_EQ(DataHelper::GetAdToken(), 0) << "the token paid for the video";
    }
  }
}

// The watch handler has to remember the picture its offer was made for. If it read the stored
// click instead, the video would unlock kStarted, which was clicked after the offer opened.
TEST_F(UiFlowTest, TheUnlockVideoUnlocksThePictureItWasOfferedForEvenWhenAnotherWasClickedMeanwhile) {
  AdPlayerWallet::Get().setAdToken(1);
  GamePrefs::SetBool(GamePrefsKey::IsHideUnlockAdPicTip, false);
  Click(kFresh, PicViewType::Gallery, true);
  ASSERT_TRUE(IsShown(UILogicController::kUnlockPicTipWindow));
  // Taken while the offer is open, so that it can be called after the second click as if the
  // player had pressed watch late.
  const LV_WindowParam::Action watch =
      app_flow_test::OfferWatchHandler(*windows_, UILogicController::kUnlockPicTipWindow);
  ASSERT_TRUE(watch);
  // The player looks at another picture before pressing watch: the stored click changes.
  Click(kStarted, PicViewType::Gallery);
  // Removes the detail window and request of the second click, leaving what watch() itself causes.
  Clear();
  watch();
  EXPECT_TRUE(DataHelper::IsPicHasWatchedUnlockVideo(kFresh));
  EXPECT_FALSE(DataHelper::IsPicHasWatchedUnlockVideo(kStarted));
  EXPECT_EQ(requests, Strings{"enter animal_pig_3 video"});
  EXPECT_EQ(shown, Strings{UILogicController::kLoadingWindow});
  EXPECT_EQ(notices, Strings{"Panel_AdTokenTip"}) << "the held token paid for the video, and the tip says so";
}

// Separates two effects of an exit: the screen it opens and whether the stored click survives.
// Leaving the paint screen by back, or closing the finish panel, uses up the click. The loading
// exits keep it, and so do a finished painting and a recommended picture, which open no screen
// here.
TEST_F(UiFlowTest, EachExitReturnsToTheScreenOfTheStoredClick) {
  enum class Exit { PaintBack, PaintFinish, FinishExit, FinishCommend, LoadingBack, LoadingFailed, LoadingFinish };
  struct Case {
    const char* name;
    std::optional<PicViewType> stored;  // none: no click stored
    Exit exit;
    Strings shown;
    bool storedAfter;
  };
  const char* main = UILogicController::kMainWindow;
  const char* story = UILogicController::kStoryDetailWindow;
  // StoryBookDetail is the one view that returns to the story window. Gallery, Daily, StoryBook
  // and a missing click all return to the main window. In the row for a failed load with nothing
  // stored, the final false means there was no click to keep.
  const std::vector<Case> cases = {
      {"paint back from the gallery", PicViewType::Gallery, Exit::PaintBack, {main}, false},
      {"paint back from a story book", PicViewType::StoryBookDetail, Exit::PaintBack, {story}, false},
      {"paint back with nothing stored", std::nullopt, Exit::PaintBack, {main}, false},
      {"paint finished: the finish panel follows", PicViewType::Gallery, Exit::PaintFinish, {}, true},
      {"finish panel closed, story book", PicViewType::StoryBookDetail, Exit::FinishExit, {story}, false},
      {"finish panel closed, main story list", PicViewType::StoryBook, Exit::FinishExit, {main}, false},
      {"finish panel left for a recommended picture", PicViewType::Gallery, Exit::FinishCommend, {}, true},
      {"loading left by back", PicViewType::Daily, Exit::LoadingBack, {main}, true},
      {"loading failed, story book", PicViewType::StoryBookDetail, Exit::LoadingFailed, {story}, true},
      {"loading failed, nothing stored", std::nullopt, Exit::LoadingFailed, {main}, false},
      {"loading finished", PicViewType::Gallery, Exit::LoadingFinish, {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Some exits leave the click stored, so it is removed here. Without this the rows with no
    // click would run with that of an earlier row.
    Flow().ClearPaintPicInfo();
    if (c.stored) Click(kStarted, *c.stored);
    // The click itself opens a window and raises a request, and neither belongs to the exit under
    // test.
    Clear();
    using PaintExit = PaintViewExitArgs::ExitReason;
    using FinishExit = PaintFinishViewExitArgs::ExitReason;
    using LoadExit = LoadingViewExitArgs::ExitReason;
    switch (c.exit) {
      case Exit::PaintBack:
        RaiseEvent(UIBridge::onAfterPaintViewExit, [](auto& a) { a.exitReason = PaintExit::ClickBack; });
        break;
      case Exit::PaintFinish:
        RaiseEvent(UIBridge::onAfterPaintViewExit, [](auto& a) { a.exitReason = PaintExit::PaintFinish; });
        break;
      case Exit::FinishExit:
        RaiseEvent(UIBridge::onAfterPaintFinishViewExit, [](auto& a) { a.exitReason = FinishExit::ClickExit; });
        break;
      case Exit::FinishCommend:
        RaiseEvent(UIBridge::onAfterPaintFinishViewExit,
                   [](auto& a) { a.exitReason = FinishExit::ClickCommendPicture; });
        break;
      case Exit::LoadingBack:
        RaiseEvent(UIBridge::onLoadingViewExit, [](auto& a) { a.exitReason = LoadExit::ClickBack; });
        break;
      case Exit::LoadingFailed:
        RaiseEvent(UIBridge::onLoadingViewExit, [](auto& a) { a.exitReason = LoadExit::LoadingFailed; });
        break;
      case Exit::LoadingFinish:
        RaiseEvent(UIBridge::onLoadingViewExit, [](auto& a) { a.exitReason = LoadExit::LoadingFinish; });
        break;
    }
    // An empty list is a check too: these exits must not open the main or story window by
    // themselves.
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(Flow().storedClick() != nullptr, c.storedAfter);
    EXPECT_TRUE(requests.empty());
  }
}

// Raises the picture-ready event directly, with no load before it, so the paint window and its bag
// are the result of the event alone.
TEST_F(UiFlowTest, APictureReadyOpensThePaintScreenWithItsPictureOverTheOtherScreens) {
  // The main window is opened first, so that finding it hidden afterwards shows it was closed by
  // the paint screen's opening.
  windows_->ShowWindow(UILogicController::kMainWindow);
  ASSERT_TRUE(IsShown(UILogicController::kMainWindow));
  shown.clear();
  RaiseEvent(UIBridge::onLoadPaintPictureFinished, [](auto& a) { a.picName = kFresh; });
  EXPECT_EQ(shown, Strings{UILogicController::kPaintWindow});
  EXPECT_TRUE(IsShown(UILogicController::kPaintWindow));
  EXPECT_FALSE(IsShown(UILogicController::kMainWindow));
  // A probe stands in while no family registers the paint screen: it shows the bag the screen got.
  if (const LV_WindowParamPtr bag = Bags()[UILogicController::kPaintWindow]) {
    ASSERT_NE(bag->Get<std::string>(LV_WindowParam::KeyPicName), nullptr);
    EXPECT_EQ(*bag->Get<std::string>(LV_WindowParam::KeyPicName), kFresh);
    // Just the presence of the runtime data is checked, not its value.
    EXPECT_TRUE(bag->ContainsKey(LV_WindowParam::KeyRuntimeData));
  }
}

// A retry depends on the failed exit keeping the stored click. The path is click, failed exit,
// then try again, which has to raise the same request and open the loading window as the first
// click did.
TEST_F(UiFlowTest, TryAgainAfterAFailedLoadEntersTheStoredPictureThroughANewLoadingWindow) {
  UIAction::_gamePic = "some_other_picture";  // what the paint screen last set; a retry never reads it
  Click(kFresh, PicViewType::StoryBookDetail);
  ASSERT_EQ(requests, Strings{"enter animal_pig_3"});
  RaiseEvent(UIBridge::onLoadingViewExit,
             [](auto& a) { a.exitReason = LoadingViewExitArgs::ExitReason::LoadingFailed; });
  // Forgets the request and windows so far, so the equal request found below can only come from
  // the retry.
  Clear();
  RaiseEvent(UIAction::onClickRetryBtn, [](auto& a) { a.clickRetryBtnName = ClickRetryBtnName::tryAgain; });
  EXPECT_EQ(requests, Strings{"enter animal_pig_3"});
  EXPECT_EQ(shown, Strings{UILogicController::kLoadingWindow});
  EXPECT_EQ(LoadingWindowPic(), kFresh);

  // Cancel retries nothing; neither does try again with nothing stored.
  Clear();
  // Cancel is raised while the click is still stored, so there is a picture it could wrongly
  // retry. The click is removed after that, for the try again with nothing stored.
  RaiseEvent(UIAction::onClickRetryBtn, [](auto& a) { a.clickRetryBtnName = ClickRetryBtnName::cancel; });
  Flow().ClearPaintPicInfo();
  RaiseEvent(UIAction::onClickRetryBtn, [](auto& a) { a.clickRetryBtnName = ClickRetryBtnName::tryAgain; });
  EXPECT_TRUE(requests.empty());
  EXPECT_TRUE(shown.empty());
}

// A repaint raises the repaint request in place of the enter or detail request that a click gives,
// even though the picture is recorded as finished.
TEST_F(UiFlowTest, AStoryRepaintStartsThePictureOnceThroughTheRepaintRequest) {
  RaiseEvent(UIBridge::onStoryPictuceRepaintClick, [](PictureItemClickArgs& a) {
    a.picName = kFinished;
    a.viewType = PicViewType::StoryBookDetail;
  });
  EXPECT_EQ(requests, Strings{"repaint flow_finished_pic"});
  // Not in the catalogue: the game manager's load fails at once, and the failure returns to the book.
  EXPECT_EQ(shown, (Strings{UILogicController::kLoadingWindow, "Panel_loadFaild", "LVWindow_StoryDetail"}));
  // The load has failed by now, and a failed load keeps the click, so the view type of the repaint
  // can still be read.
  ASSERT_NE(Flow().storedClick(), nullptr);
  EXPECT_EQ(Flow().storedClick()->viewType, PicViewType::StoryBookDetail);
}

// Follows a story picture from its click to the way back. The view it was clicked in becomes the
// view type of the stored click, and that decides the window the paint exit opens.
TEST_F(UiFlowTest, AStoryPictureClickRunsAsAPictureClickAndItsPaintExitReturnsToItsBook) {
  const std::vector<StoryItemConfig>* items = DataHelper::GetStoryItems("garden_friends");
  // front() needs a list with at least one item, so a missing or empty book ends the test here.
  ASSERT_TRUE(items && !items->empty()) << "the catalogue's story book";
  const StoryItemConfig& item = items->front();
  using View = StoryPicClickArgs::StoryPicViewType;
  // The same item is clicked twice: from the book's detail the exit leads back to the story
  // window, from the main list to the main window.
  for (const auto& [clicked, expected] :
       {std::pair{View::detail, PicViewType::StoryBookDetail}, std::pair{View::main, PicViewType::StoryBook}}) {
    Clear();
    RaiseEvent(UIBridge::onStoryPicClick, [&](StoryPicClickArgs& a) {
      a.itemConfig = &item;
      a.clickViewType = clicked;
    });
    EXPECT_EQ(requests, Strings{"enter " + item.picNameID});
    ASSERT_NE(Flow().storedClick(), nullptr);
    EXPECT_EQ(Flow().storedClick()->viewType, expected);
    // Clears the lists between click and exit, so that shown holds just the window the exit
    // opened.
    Clear();
    RaiseEvent(UIBridge::onAfterPaintViewExit,
               [](auto& a) { a.exitReason = PaintViewExitArgs::ExitReason::ClickBack; });
    EXPECT_EQ(shown, Strings{expected == PicViewType::StoryBookDetail ? UILogicController::kStoryDetailWindow
                                                                      : UILogicController::kMainWindow});
  }
}

// Sends four incomplete clicks in a row: a story click without an item, one naming an unknown
// book, a picture click with an empty name, and one with no arguments at all. None may raise a
// request, show a window or store a click.
TEST_F(UiFlowTest, AStoryClickWithoutItsDataIsIgnoredAndAClickWithoutAPictureIsRefused) {
  RaiseEvent(UIBridge::onStoryPicClick, [](StoryPicClickArgs& a) { a.itemConfig = nullptr; });
  // The picture is a valid one, so the unknown book name is what has to stop this click.
  StoryItemConfig unknownBook;
  unknownBook.picNameID = kFresh;
  unknownBook.storyName = "no_such_story_book";
  RaiseEvent(UIBridge::onStoryPicClick, [&](StoryPicClickArgs& a) { a.itemConfig = &unknownBook; });
  // The refused click still owes its callback, so finished ends at 1.
  int finished = 0;
  Click("", PicViewType::Gallery, false, false, &finished);
  // Raised on the event itself, because here the arguments pointer as a whole has to be null.
  UIBridge::onPictureItemClick.Raise(nullptr);
  EXPECT_TRUE(requests.empty());
  EXPECT_TRUE(shown.empty());
  EXPECT_EQ(Flow().storedClick(), nullptr);
  EXPECT_EQ(finished, 1);
}

}  // namespace
