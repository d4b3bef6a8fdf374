// The detail panel on the started app: opened by the flow for a painted picture, its layout, the two-step load,
// the flight out of the cell and back, the buttons' messages, continuing after a video, and the like label.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads_analytics/LV_AdMgr.h"
#include "app_shell/app_flow_fixture.h"
#include "content/catalogue/DataHelper.h"
#include "framework/hubs/GameResponse.h"
#include "framework/hubs/UIBridge.h"
#include "paint_ui/detail/DetailLayout.h"
#include "paint_ui/windows/Panel_PaintDetail.h"
#include "platform/ad_network.h"
#include "support/ui_test_driver.h"
#include "engine/core/destroy.h"

namespace {

using app_flow_test::AppFlowTest;

constexpr const char* kFinished = "animal_lion_2";
constexpr const char* kStarted = "animal_tiger_2";
// Callers append the rest of a button's path directly, so this prefix has to keep its closing
// slash.
constexpr const char* kBar = "Panel_PaintDetail/Root/rect_bottomPanel/";
// The panel's position, scale and buttons are checked after this wait. At 60 frames a second the
// sequence takes about 48 frames, which leaves about 12 to spare.
constexpr int kEnterFrames = 60;  // the enter sequence lasts 0.79 s

// Checks the layout arithmetic without starting the app. The picture has to fit the height left
// between the top margin (200, or 288 with a notch) and the bar plus 200. The expected y is
// measured upwards from the panel's centre and puts the picture in the middle of that space.
TEST(DetailLayoutTest, SquareWallpaperAndNotch) {
  struct Case {
    const char* name;
    bool notched, wallpaper;
    float barHeight;
    engine::Vector2 size, position;
  };
  // A 1080 x 1920 panel: available height 1920 - top - (bar + 200).
  const Case cases[] = {
      {"square", false, false, 560, {900, 900}, {0, 960 - 200 - 480}},
      {"square, notched", false, false, 560, {900, 900}, {0, 280}},
      {"wallpaper (bar 100 lower)", false, true, 460, {530, 1060}, {0, 960 - 200 - 530}},
      {"wallpaper, notched", true, true, 460, {486, 972}, {0, 960 - 288 - 486}},
      {"notched square", true, false, 560, {872, 872}, {0, 960 - 288 - 436}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // For the first square the height left is 1920 - 200 - 760 = 960, so the width limit 1080 - 2
    // * 90 = 900 decides. With a notch it is 1920 - 288 - 760 = 872, and now the height decides. A
    // wallpaper is twice as high as wide: 1920 - 200 - 660 = 1060 gives a width of 530.
    const DetailLayout layout = DetailLayout::Compute(1080, 1920, c.barHeight, c.notched, c.wallpaper);
    EXPECT_FLOAT_EQ(layout.size.x, c.size.x);
    EXPECT_FLOAT_EQ(layout.size.y, c.size.y);
    EXPECT_FLOAT_EQ(layout.position.y, c.position.y);
  }
  // A narrow panel: the square keeps 90 each side.
  EXPECT_FLOAT_EQ(DetailLayout::Compute(720, 1920, 560, false, false).size.x, 540);
}

// A copy of what one button message carried, so a test can compare it after the event has passed.
struct Message {
  DetailBtnType type;
  DetailViewType view;
  std::string picName;
};

// Opens the panel the way the app does and records the button messages it sends. One finished and
// one merely started picture are on record, because the panel offers different buttons for the
// two.
class DetailPanelTest : public AppFlowTest {
 protected:
  void SetUp() override {
    AppFlowTest::SetUp();
    // A skip or fatal failure in the base SetUp() returns from that function alone, so this one
    // has to stop by itself before it uses the app.
    if (IsSkipped() || HasFatalFailure()) return;
    RecordPicture(kFinished, true);
    RecordPicture(kStarted, false);
    RaiseEvent(GameResponse::Common::onLikeDataLoadFinish);
    driver_ = std::make_unique<testing_support::UiTestDriver>(*run_);
    // The handler appends in the order of arrival, which lets a test compare whole sequences of
    // messages.
    connections_.push_back(
        UIBridge::onDetailViewBtnClick.Connect([this](const std::shared_ptr<DetailViewBtnClickArgs>& a) {
          messages.push_back({a->btnType, a->viewType, a->picName});
        }));
    Clear();
  }
  // As a gallery tap opens it: through the flow controller's click rule.
  Panel_PaintDetail* OpenByClick(const std::string& pic) {
    Click(pic, PicViewType::Gallery);
    // Whatever the opening itself sent is dropped, so a test sees the messages of its own taps.
    messages.clear();
    auto* panel = dynamic_cast<Panel_PaintDetail*>(windows_->FindWindow(UILogicController::kDetailWindow));
    // Null stands for a window that was not found, is of another type or is not shown, so callers
    // assert on the result before using it.
    return panel && panel->IsShown() ? panel : nullptr;
  }

  std::unique_ptr<testing_support::UiTestDriver> driver_;
  std::vector<engine::ScopedConnection> connections_;
  std::vector<Message> messages;
};

TEST_F(DetailPanelTest, APaintedPictureClickOpensTheDetailPanelWithItsLoadAndButtons) {
  struct Case {
    const char* pic;
    bool finished;
  };
  // The finished picture runs first and the started one second, through the same panel window, so
  // the second pass also shows that the first one's buttons are switched back.
  for (const Case& c : {Case{kFinished, true}, Case{kStarted, false}}) {
    SCOPED_TRACE(c.pic);
    Panel_PaintDetail* panel = OpenByClick(c.pic);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->picName(), c.pic);
    EXPECT_EQ(panel->isFinish(), c.finished);
    ASSERT_TRUE(driver_->WaitFrames(kEnterFrames));
    DetailPicturePanel* view = panel->picturePanel.Get();
    ASSERT_NE(view, nullptr);
    // Two steps: the low thumbnail, then the high picture over it (the low one put away).
    ASSERT_TRUE(run_->PumpUntil([view] { return view->loadStep() == 2; }, 600));
    EXPECT_FALSE(view->img_lowPic->sceneObject()->ActiveSelf());
    // Either the high picture or the replay picture may be the one in view once loading is done,
    // so one of the two is enough.
    EXPECT_TRUE(view->img_highPic->sceneObject()->ActiveSelf() || view->img_replayPic->sceneObject()->ActiveSelf());
    // Save, play-next, like and the watermark badge belong to a finished picture. The enter button
    // is their opposite, so exactly one of the two sets is in view.
    EXPECT_EQ(panel->btn_save->sceneObject()->ActiveSelf(), c.finished);
    EXPECT_EQ(panel->btn_playnext->sceneObject()->ActiveSelf(), c.finished);
    EXPECT_EQ(panel->btn_enter2->sceneObject()->ActiveSelf(), !c.finished);
    EXPECT_EQ(panel->likeRoot->sceneObject()->ActiveSelf(), c.finished);
    EXPECT_EQ(panel->waterMarkPanel()->isShown(), c.finished);
    Clear();
  }
}

TEST_F(DetailPanelTest, EveryButtonSendsItsMessage) {
  struct Case {
    const char* path;
    // A list, because one tap can send several messages: share sends Share and then SharePhoto.
    std::vector<DetailBtnType> types;
    bool leaves;
  };
  const std::string row = std::string(kBar) + "ButtonRow/";
  const Case cases[] = {
      {"ButtonRow/btn_replay", {DetailBtnType::Replay}, false},
      {"ButtonRow/btn_save", {DetailBtnType::Save}, false},
      {"ButtonRow/btn_share", {DetailBtnType::Share, DetailBtnType::SharePhoto}, false},
      {"ButtonRow/likeRoot", {DetailBtnType::Like}, false},
      {"ButtonRow/btn_restart", {DetailBtnType::Restart}, false},
      {"EnterAndShare/btn_playnext", {DetailBtnType::Close}, true},
  };
  // The panel is opened anew for each row, since the last button closes it and leftover messages
  // would spoil the comparison.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    ASSERT_NE(OpenByClick(kFinished), nullptr);
    ASSERT_TRUE(driver_->WaitFrames(kEnterFrames));
    ASSERT_TRUE(driver_->Tap(std::string(kBar) + c.path));
    ASSERT_TRUE(driver_->WaitFrames(60));
    std::vector<DetailBtnType> got;
    for (const Message& m : messages) {
      got.push_back(m.type);
      EXPECT_EQ(m.view, DetailViewType::Detail);
      EXPECT_EQ(m.picName, kFinished);
    }
    // Comparing the whole list also catches a message that is sent twice, is missing or comes in
    // another order.
    EXPECT_EQ(got, c.types);
    EXPECT_EQ(IsShown(UILogicController::kDetailWindow), !c.leaves);
    Clear();
  }
  // An unfinished picture continues at once: the message, then the panel is gone and the loading window opens.
  ASSERT_NE(OpenByClick(kStarted), nullptr);
  ASSERT_TRUE(driver_->WaitFrames(kEnterFrames));
  ASSERT_TRUE(driver_->Tap(std::string(kBar) + "EnterAndShare/btn_enter2"));
  // No frames are pumped after the tap, so the message has to be sent and the panel hidden by the
  // time the tap returns.
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].type, DetailBtnType::Continue);
  EXPECT_FALSE(IsShown(UILogicController::kDetailWindow));
}

// Goes through the three ends of a video request. Just the completed video adds two hints, sends
// ContinuWithAd and leaves the panel; the other two change nothing and keep it open.
TEST_F(DetailPanelTest, ContinueAfterAVideoGivesTwoHintsOnlyForACompletedVideo) {
  struct Case {
    const char* name;
    bool available;
    int adTokens;         // a held token pays for the video at once: a completed video
    const char* network;  // the ad network's rewarded settings, or none
    int hintsAdded;
    bool sent;
  };
  const Case cases[] = {
      {"completed", true, 1, nullptr, 2, true},
      {"closed early", true, 0,
       R"({"rewarded": {"fill": 1, "latency": 0.05, "duration": 0.2, "outcome": "close_early"}})", 0, false},
      {"no video", false, 0, nullptr, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The availability function is a static shared with the rest of the process, so it is kept
    // here and put back at the end of the pass.
    const auto savedAllow = LV_AdMgr::allowShowVideoADFunc;
    LV_AdMgr::allowShowVideoADFunc = [&c] { return c.available; };
    AdPlayerWallet::Get().setAdToken(c.adTokens);
    if (c.network) platform::AdNetwork::Get().Configure(platform::ParseAdNetworkSettings(c.network));
    ASSERT_NE(OpenByClick(kStarted), nullptr);
    ASSERT_TRUE(driver_->WaitFrames(kEnterFrames));
    // The player's hints carry over from one case to the next, so the test compares the difference
    // and not the total.
    const int hints = Player()->HintCount();
    ASSERT_TRUE(driver_->Tap(std::string(kBar) + "EnterAndShare/btn_enter"));
    // A token completes at once and needs few frames. The simulated video has 0.05 s of latency
    // and plays for up to 0.2 s, so the wait is longer there.
    ASSERT_TRUE(driver_->WaitFrames(c.network ? 300 : 30));
    EXPECT_EQ(Player()->HintCount() - hints, c.hintsAdded);
    bool sent = false;
    for (const Message& m : messages) sent = sent || m.type == DetailBtnType::ContinuWithAd;
    EXPECT_EQ(sent, c.sent);
    EXPECT_EQ(IsShown(UILogicController::kDetailWindow), !c.sent);
    LV_AdMgr::allowShowVideoADFunc = savedAllow;
    Clear();
  }
}

// A probe cell: where the picture flies from and back to.
class ProbeCell : public IPictureItem {
 public:
  // The cell borrows the rectangle, which has to stay alive until the picture has flown back to
  // it.
  explicit ProbeCell(engine::RectTransform* rect) : rect_(rect) {}
  engine::RectTransform* GetPictureRectTransform() override { return rect_; }
  void ShowPicture() override { shown.push_back(true); }
  void HidePicture() override { shown.push_back(false); }
  // The calls in order, true for show and false for hide. {false, true} therefore means hidden
  // once and then shown once.
  std::vector<bool> shown;

 private:
  engine::RectTransform* rect_;
};

TEST_F(DetailPanelTest, ThePictureFliesOutOfItsCellAndBackIntoIt) {
  engine::SceneObject* cellObject = engine::SceneObject::Create("ProbeCell", windows_->Root()->transform());
  auto* cellRect = cellObject->AddComponent<engine::RectTransform>();
  cellRect->set_size_delta({300, 300});
  cellRect->set_anchored_position({-300, 500});
  ProbeCell cell(cellRect);
  struct Case {
    const char* name;
    IPictureItem* item;
  };
  for (const Case& c : {Case{"from a cell", &cell}, Case{"without a cell", nullptr}}) {
    SCOPED_TRACE(c.name);
    cell.shown.clear();
    // The click event is raised directly so that the test can supply its own cell, or none.
    RaiseEvent(UIBridge::onPictureItemClick, [&](PictureItemClickArgs& a) {
      a.picName = kFinished;
      a.iPicItem = c.item;
    });
    auto* panel = dynamic_cast<Panel_PaintDetail*>(windows_->FindWindow(UILogicController::kDetailWindow));
    ASSERT_NE(panel, nullptr);
    engine::RectTransform* view = panel->rect_picRoot.Get();
    // Read before another frame runs, so this is the scale at which the flight starts.
    const engine::Vector3 start = view->transform()->localScale();
    if (c.item) {
      // The picture starts as wide as the cell: a view 900 wide would start at 300 / 900, about
      // 0.33.
      EXPECT_NEAR(start.x, 300.f / view->size().x, 1e-3f);  // the cell picture's size
      EXPECT_EQ(cell.shown, std::vector<bool>{false});
    } else {
      // With no cell to fly from, the picture starts at three quarters of its size and fully
      // transparent.
      EXPECT_NEAR(start.x, 0.75f, 1e-3f);
      EXPECT_NEAR(panel->rect_picRoot->sceneObject()->GetComponent<engine::CanvasGroup>()->alpha, 0.f, 1e-3f);
    }
    ASSERT_TRUE(driver_->WaitFrames(kEnterFrames));
    EXPECT_NEAR(view->transform()->localScale().x, 1.f, 1e-3f);
    EXPECT_NEAR(view->anchored_position().y, panel->originPosPicturePanel().y, 0.5f);
    ASSERT_TRUE(driver_->Tap("Panel_PaintDetail/Root/btn_close"));
    ASSERT_TRUE(driver_->WaitFrames(10));  // flying back: the cell's picture is still hidden
    EXPECT_TRUE(panel->IsShown() || panel->IsLock());
    if (c.item) {
      EXPECT_EQ(cell.shown, std::vector<bool>{false});
    }
    // Closing is over when the panel is both hidden and unlocked. The cell's picture is expected
    // back at that point and not earlier.
    ASSERT_TRUE(run_->PumpUntil([panel] { return !panel->IsShown() && !panel->IsLock(); }, 200));
    if (c.item) {
      EXPECT_EQ(cell.shown, (std::vector<bool>{false, true}));
      EXPECT_NEAR(view->transform()->localScale().x, start.x, 1e-3f);  // back at the cell's size
    }
    Clear();
  }
  // The cell goes after both passes, because the panel needs its rectangle for the flight back.
  engine::Destroy(cellObject);
}

TEST_F(DetailPanelTest, TheLikeLabelGivesWayToTheCountAtTheFirstLike) {
  Panel_PaintDetail* panel = OpenByClick(kFinished);
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(driver_->WaitFrames(kEnterFrames));
  LikeRoot_Detail* like = panel->likeRoot.Get();
  // The picture starts without a like, so the label is in view and the count is not. The rest of
  // the test depends on this.
  ASSERT_TRUE(like->lb_like->sceneObject()->ActiveSelf());
  ASSERT_FALSE(like->lb_count->sceneObject()->ActiveSelf());
  const std::string path = std::string(kBar) + "ButtonRow/likeRoot";
  ASSERT_TRUE(driver_->Tap(path));
  ASSERT_TRUE(driver_->WaitFrames(40));
  EXPECT_FALSE(like->lb_like->sceneObject()->ActiveSelf());
  EXPECT_TRUE(like->lb_count->sceneObject()->ActiveSelf());
  EXPECT_TRUE(like->isPraise());
  ASSERT_TRUE(driver_->Tap(path));  // unliked: the count stays in view
  ASSERT_TRUE(driver_->WaitFrames(40));
  EXPECT_FALSE(like->isPraise());
  EXPECT_TRUE(like->lb_count->sceneObject()->ActiveSelf());
  EXPECT_FALSE(like->lb_like->sceneObject()->ActiveSelf());
}

TEST_F(DetailPanelTest, ABadgeTapDuringItsGrowDoesNothing) {
  Panel_PaintDetail* panel = OpenByClick(kFinished);
  ASSERT_NE(panel, nullptr);
  // Stops as soon as the badge is shown, while its grow animation is still running. A fixed wait
  // could run past it.
  ASSERT_TRUE(run_->PumpUntil([panel] { return panel->waterMarkPanel()->isShown(); }, 200));
  WaterMarkPanel* badge = panel->waterMarkPanel();
  ASSERT_TRUE(badge->isPlayingAnimation());
  // Raising the click directly skips the driver's tap, so the badge's own handling has to ignore
  // it.
  badge->btn->on_click.Raise();  // a tap in the grow's first frame
  EXPECT_TRUE(messages.empty());
  ASSERT_TRUE(driver_->WaitFrames(20));
  EXPECT_FALSE(badge->isPlayingAnimation());
  ASSERT_TRUE(driver_->Tap("Panel_PaintDetail/Root/rect_picRoot/rect_waterMarkPanel/WaterMarkPanel/btn"));
  // Exactly one message also shows that the early tap was dropped and not kept for later.
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].type, DetailBtnType::WaterMark);
}

}  // namespace
