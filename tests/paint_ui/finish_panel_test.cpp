// The finish panel on the started app: its enter sequence, the message of every button, the one replay-finished
// report of a visit, the replay after a cancelled restart, and the more-like-this block.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app_shell/app_flow_fixture.h"
#include "content/catalogue/DataHelper.h"
#include "framework/hubs/GameResponse.h"
#include "framework/hubs/UIBridge.h"
#include "paint/session/LV_DrawMgr.h"
#include "paint_ui/finish/FinishPicturePanel.h"
#include "paint_ui/windows/Panel_PaintFinish.h"
#include "support/ui_test_driver.h"
#include "ui/shared/GalleryPictureList.h"

namespace {

using app_flow_test::AppFlowTest;

constexpr const char* kPic = "animal_lion_2";
// The button names are appended directly, so the closing slash is needed.
constexpr const char* kRow = "Panel_PaintFinish/Root/Scroll/Content/Page/bottomPanel/ButtonRow/";
// At 60 frames a second this is about 2.83 s, which leaves some 0.6 s for the delays of the
// further buttons.
constexpr int kEnterFrames = 170;  // the enter sequence: 2.2 s, and 0.04 s for each further button of the row

struct Message {
  DetailBtnType type;
  DetailViewType view;
  std::string picName;
};

// Opens the finish window directly with a picture name and records what leaves it: the button
// messages, the number of replay reports and the order of the exit events. Each test reads these
// logs after driving the panel through its real buttons.
class FinishPanelTest : public AppFlowTest {
 protected:
  void SetUp() override {
    AppFlowTest::SetUp();
    // Returning from the base SetUp() does not end this one, so it checks for a skip or a failure
    // before it touches the app.
    if (IsSkipped() || HasFatalFailure()) return;
    RecordPicture(kPic, true);
    RaiseEvent(GameResponse::Common::onLikeDataLoadFinish);  // the like button shows once the likes are loaded
    driver_ = std::make_unique<testing_support::UiTestDriver>(*run_);
    connections_.push_back(
        UIBridge::onDetailViewBtnClick.Connect([this](const std::shared_ptr<DetailViewBtnClickArgs>& a) {
          messages.push_back({a->btnType, a->viewType, a->picName});
        }));
    connections_.push_back(
        UIBridge::onReplayFinished.Connect([this](const std::shared_ptr<ReplayFinishArgs>&) { ++replayFinished; }));
    // Both exit events write to the same list, so a comparison with {"before", "after"} checks
    // their order and that each came once.
    connections_.push_back(UIBridge::onBeforePaintFinishViewExit.Connect(
        [this](const std::shared_ptr<PaintFinishViewExitArgs>&) { exits.push_back("before"); }));
    connections_.push_back(UIBridge::onAfterPaintFinishViewExit.Connect(
        [this](const std::shared_ptr<PaintFinishViewExitArgs>&) { exits.push_back("after"); }));
    Clear();
  }
  // Shows the panel for one picture and then empties the logs, so they cover the visit from here
  // on. The result is null if the window could not be had as this type.
  Panel_PaintFinish* Open(const std::string& pic = kPic) {
    auto bag = std::make_shared<LV_WindowParam>();
    bag->Set(LV_WindowParam::KeyPicName, pic);
    auto* panel = dynamic_cast<Panel_PaintFinish*>(windows_->ShowWindow("Panel_PaintFinish", true, bag));
    messages.clear();
    replayFinished = 0;
    exits.clear();
    return panel;
  }
  bool WaitEntered() { return bool(driver_->WaitFrames(kEnterFrames)); }

  std::unique_ptr<testing_support::UiTestDriver> driver_;
  std::vector<engine::ScopedConnection> connections_;
  std::vector<Message> messages;
  int replayFinished = 0;
  std::vector<std::string> exits;
};

// The row buttons leave the panel open, while continue and back close it. Every tap comes after
// the enter sequence, since the buttons do not react before its end.
TEST_F(FinishPanelTest, EveryButtonSendsItsMessageForThePicture) {
  struct Case {
    const char* path;
    DetailBtnType type;
    bool leaves;  // the panel is gone after the tap
  };
  const std::string row = kRow;
  const Case cases[] = {
      {"btn_replay", DetailBtnType::Replay, false},    {"btn_save", DetailBtnType::Save, false},
      {"btn_share", DetailBtnType::SharePhoto, false}, {"btn_shareVideo", DetailBtnType::ShareVideo, false},
      {"likeRoot", DetailBtnType::Like, false},        {"btn_restart", DetailBtnType::Restart, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    ASSERT_NE(Open(), nullptr);
    ASSERT_TRUE(WaitEntered());
    ASSERT_TRUE(driver_->Tap(row + c.path));
    ASSERT_FALSE(messages.empty());
    // The last message is the one compared, so the check still holds if a button sends another one
    // before it.
    EXPECT_EQ(messages.back().type, c.type);
    EXPECT_EQ(messages.back().view, DetailViewType::Finish);
    EXPECT_EQ(messages.back().picName, kPic);
    EXPECT_EQ(IsShown("Panel_PaintFinish"), !c.leaves);
    Clear();
  }
  // Continue and back send Close and leave: the replay report, then the two exit events.
  for (const char* path :
       {"Panel_PaintFinish/Root/Scroll/Content/Page/btn_continue", "Panel_PaintFinish/Root/btn_back"}) {
    SCOPED_TRACE(path);
    ASSERT_NE(Open(), nullptr);
    ASSERT_TRUE(WaitEntered());
    ASSERT_TRUE(driver_->Tap(path));
    // Leaving sends Close and nothing else, so here the count is checked too.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].type, DetailBtnType::Close);
    EXPECT_FALSE(IsShown("Panel_PaintFinish"));
    EXPECT_EQ(exits, (std::vector<std::string>{"before", "after"}));
    EXPECT_EQ(replayFinished, 1);
    Clear();
  }
}

TEST_F(FinishPanelTest, TheWatermarkBadgeAsksToRemoveTheWatermark) {
  Panel_PaintFinish* panel = Open();
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(WaitEntered());
  ASSERT_NE(panel->waterMarkPanel(), nullptr);
  ASSERT_TRUE(panel->waterMarkPanel()->isShown()) << panel->IsShown() << panel->isPlayingAnimation() << panel->IsLock();
  ASSERT_TRUE(
      driver_->Tap("Panel_PaintFinish/Root/Scroll/Content/Page/rect_picRoot/rect_waterMarkPanel/WaterMarkPanel/btn"));
  // The streamed values tell on failure what held the tap back: a running animation, a button that
  // is not interactable or not active, or a handler that is not set.
  ASSERT_FALSE(messages.empty()) << panel->waterMarkPanel()->isPlayingAnimation() << " "
                                 << panel->waterMarkPanel()->btn->interactable() << " "
                                 << panel->waterMarkPanel()->btn->sceneObject()->ActiveInHierarchy() << " "
                                 << static_cast<bool>(panel->waterMarkPanel()->btnHandler);
  EXPECT_EQ(messages.back().type, DetailBtnType::WaterMark);
}

// Looks at the panel at four moments of one enter sequence: during the lift, on each side of the
// flip's turning point and after the end.
TEST_F(FinishPanelTest, TheEnterSequenceLiftsFlipsAndEnablesTheButtonsAtItsEnd) {
  Panel_PaintFinish* panel = Open();
  ASSERT_NE(panel, nullptr);
  FinishPicturePanel* card = panel->finishPicPanel.Get();
  ASSERT_NE(card, nullptr);
  struct Sample {
    int frame;  // frames since the show
    bool playing, front, buttonsEnabled;
  };
  // 1.9 s: half-way into the first half of the flip (front face, narrowing); 2.1 s: the back face widening again.
  const Sample samples[] = {
      {30, true, true, false}, {114, true, true, false}, {126, true, false, false}, {kEnterFrames, false, false, true}};
  int frame = 0;
  for (const Sample& s : samples) {
    SCOPED_TRACE(s.frame);
    // The samples count from the show, so each wait covers the difference: 30, 84, 12 and 44
    // frames.
    ASSERT_TRUE(driver_->WaitFrames(s.frame - frame));
    frame = s.frame;
    EXPECT_EQ(panel->isPlayingAnimation(), s.playing);
    EXPECT_EQ(card->isFrontShown(), s.front);
    EXPECT_EQ(panel->btn_save->interactable(), s.buttonsEnabled);
  }
  // The flip narrows the card along x, so a scale of 1 shows that it has opened fully again, and x
  // = 0 that it stands in its resting place.
  EXPECT_NEAR(card->transform()->localScale().x, 1.f, 1e-3f);
  EXPECT_NEAR(card->rectTransform()->anchored_position().x, 0.f, 1e-3f);
}

// The report has to come exactly once, whether the visit ends early, long after the replay, or
// after a replay that was asked for again.
TEST_F(FinishPanelTest, ReplayFinishedIsReportedOncePerVisit) {
  struct Case {
    const char* name;
    int framesBeforeLeaving;
    int replays;  // replay taps before leaving
    bool byBackKey;
  };
  const Case cases[] = {{"left as soon as it can be", kEnterFrames, 0, true},
                        {"left long after the replay", kEnterFrames + 120, 0, false},
                        {"replay twice within 1.5 s", kEnterFrames + 60, 2, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(Open(), nullptr);
    ASSERT_TRUE(driver_->WaitFrames(c.framesBeforeLeaving));
    // The two taps follow each other without a wait, so the second falls inside the guard time.
    for (int i = 0; i < c.replays; ++i) ASSERT_TRUE(driver_->Tap(std::string(kRow) + "btn_replay"));
    int replays = 0;
    for (const Message& m : messages) replays += m.type == DetailBtnType::Replay;
    EXPECT_EQ(replays, c.replays > 0 ? 1 : 0);  // the 1.5 s guard takes the second tap
    if (c.byBackKey) ASSERT_TRUE(driver_->Back());
    else ASSERT_TRUE(driver_->Tap("Panel_PaintFinish/Root/btn_back"));
    ASSERT_TRUE(driver_->WaitHidden("Panel_PaintFinish"));
    ASSERT_TRUE(driver_->WaitFrames(60));  // a replay still under way ends after the exit
    // Checked after the extra frames, so a second report from a replay that ends late would be
    // counted as well.
    EXPECT_EQ(replayFinished, 1);
    EXPECT_EQ(exits, (std::vector<std::string>{"before", "after"}));
    Clear();
  }
}

TEST_F(FinishPanelTest, AReplayAfterACancelledRestartPreparesThePictureFromItsFile) {
  Panel_PaintFinish* panel = Open();
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(WaitEntered());
  // Restart asks for confirmation first. Answering no has to leave the panel open and able to
  // replay.
  ASSERT_TRUE(driver_->Tap(std::string(kRow) + "btn_restart"));
  ASSERT_TRUE(driver_->WaitShown("LVWindow_MessageBox"));
  ASSERT_TRUE(driver_->WaitFrames(40));  // its popup animation
  ASSERT_TRUE(driver_->Tap("LVWindow_MessageBox/bg/bgn2_root/btn2_no"));
  ASSERT_TRUE(driver_->WaitHidden("LVWindow_MessageBox"));
  EXPECT_TRUE(IsShown("Panel_PaintFinish"));  // cancelled: the panel stays
  // The guard of 1.5 s is 90 frames at 60 frames a second, so 100 frames are enough for the next
  // replay tap to count.
  ASSERT_TRUE(driver_->WaitFrames(100));      // past the replay guard
  // Drops the restart message, so the last message checked below can only come from the replay
  // tap.
  messages.clear();
  ASSERT_TRUE(driver_->Tap(std::string(kRow) + "btn_replay"));
  ASSERT_TRUE(driver_->WaitFrames(30));
  EXPECT_EQ(panel->lastReplayType(), LV_DrawPlaybackDef::Normal);
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(messages.back().type, DetailBtnType::Replay);
}

// Follows the suggestions from the chosen list to the cells and on to the height of the scroll
// content, which has to match the number of filled cells.
TEST_F(FinishPanelTest, MoreLikeThisFillsTheCellsWithUnpaintedGalleryPictures) {
  const std::vector<SinglePictureInfo>* gallery = GalleryPictureList::AllClassPictures();
  if (!gallery) GTEST_SKIP() << "no gallery list in this run";
  Panel_PaintFinish* panel = Open();
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(WaitEntered());
  const auto& chosen = panel->finalRecommendPictures();
  ASSERT_FALSE(chosen.empty());
  EXPECT_LE(static_cast<int>(chosen.size()), panel->moreLikeThisMax);
  for (const SinglePictureInfo& info : chosen)
    EXPECT_FALSE(DataHelper::IsPictureHasPainted(info.picNameID)) << info.picNameID;
  const auto& cells = panel->moreLikeGalleryItems();
  // Pictures and cells can differ in number. The shorter list decides how many cells are filled,
  // and the cells beyond it have to be hidden.
  const size_t bound = std::min(chosen.size(), cells.size());
  for (size_t i = 0; i < cells.size(); ++i) {
    SCOPED_TRACE(i);
    ASSERT_NE(cells[i].Get(), nullptr);
    EXPECT_EQ(cells[i]->sceneObject()->ActiveSelf(), i < bound);
    if (i < bound) {
      EXPECT_EQ(cells[i]->nameID, chosen[i].picNameID);
    }
  }
  const engine::GridLayoutGroup* grid = panel->m_GridLayoutGroup.Get();
  // Two cells share a row and the integer division rounds an odd count up: 5 pictures give (5 + 1)
  // / 2 = 3 rows.
  const float rows = static_cast<float>((bound + 1) / 2);
  // The content reaches from its top to the end of the last row, which has no spacing below it.
  // With cells 400 high and a spacing of 20, three rows take 3 * 420 - 20 = 1240, added to the
  // block's distance from the top.
  EXPECT_NEAR(panel->m_contentSizeRect->size_delta().y,
              std::fabs(panel->m_moreLikeThisRoot->anchored_position().y) +
                  rows * (grid->cell_size.y + grid->spacing.y) - grid->spacing.y,
              0.5f);
}

// A tap on a more-like-this cell frees the paint manager before the cell's own click enters that picture.
TEST_F(FinishPanelTest, AMoreLikeThisCellFreesThePaintManagerThenEntersItsPicture) {
  if (!GalleryPictureList::AllClassPictures()) GTEST_SKIP() << "no gallery list in this run";
  Panel_PaintFinish* panel = Open();
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(WaitEntered());
  // A free picture's cell: a video-locked one offers its video instead of entering.
  LV_GalleryImgItem* cell = nullptr;
  // Kept beside the cell because the tap path below is built from its number.
  int index = -1;
  for (size_t i = 0; i < panel->moreLikeGalleryItems().size() && !cell; ++i) {
    LV_GalleryImgItem* c = panel->moreLikeGalleryItems()[i].Get();
    if (c && c->sceneObject()->ActiveSelf() && !c->isLockByAD) {
      cell = c;
      index = static_cast<int>(i);
    }
  }
  ASSERT_NE(cell, nullptr);
  // Waits for the cell's picture to load before the tap.
  ASSERT_TRUE(run_->PumpUntil([cell] { return cell->showingPic->texture() != nullptr; }, 600));
  LV_DrawMgr* draw = LV_DrawMgr::Instance();
  ASSERT_NE(draw, nullptr);
  // The manager has to be active before the tap, or finding it hidden later would prove nothing.
  draw->Show();
  // -1 means the enter event never came, 0 that the manager was still active when it came, and 1
  // that it was already hidden.
  int hiddenBeforeEnter = -1;  // the listener hides the manager, then resets it
  connections_.push_back(UIAction::onClickEnterGame.Connect([&](const std::shared_ptr<ClickEnterGameArgs>&) {
    // The first enter event alone is recorded, so a later one cannot overwrite the result.
    if (hiddenBeforeEnter < 0) hiddenBeforeEnter = draw->sceneObject()->ActiveInHierarchy() ? 0 : 1;
  }));
  requests.clear();
  ASSERT_TRUE(driver_->Tap("Panel_PaintFinish/Root/Scroll/Content/m_moreLikeThisRoot/Grid/Cell" +
                           std::to_string(index) + "/Card"));
  EXPECT_EQ(hiddenBeforeEnter, 1);
  ASSERT_FALSE(requests.empty());
  // The first request has to be the entry into the tapped picture, so nothing else was asked for
  // before it.
  EXPECT_EQ(requests.front(), "enter " + cell->nameID);
  EXPECT_FALSE(IsShown("Panel_PaintFinish"));  // the flow hides the panel as it enters a picture
}

}  // namespace

namespace {

// A finished long picture: either half opens the pair; the messages and the watermark use the second half's id, the
// replay button stays hidden, and save and share act on both halves (no message for them).
TEST_F(FinishPanelTest, ALongPicturesHalvesFormOnePair) {
  // Both halves are recorded as finished, since a pair needs both.
  RecordPicture("long_garden_a", true);
  RecordPicture("long_garden_b", true);
  // Opening from either half has to give the same pair with the same left and right sides.
  for (const char* half : {"long_garden_a", "long_garden_b"}) {
    SCOPED_TRACE(half);
    Panel_PaintFinish* panel = Open(half);
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(WaitEntered());
    ASSERT_TRUE(panel->isLongItemTag());
    EXPECT_EQ(panel->leftPicName(), "long_garden_a");
    EXPECT_EQ(panel->rightPicName(), "long_garden_b");
    EXPECT_TRUE(panel->m_PaintDetailLongItemFinish->sceneObject()->ActiveSelf());
    EXPECT_FALSE(panel->btn_replay->sceneObject()->ActiveSelf());
    ASSERT_TRUE(driver_->Tap(std::string(kRow) + "btn_save"));
    ASSERT_TRUE(driver_->Tap(std::string(kRow) + "btn_share"));
    EXPECT_TRUE(messages.empty()) << "save and share of a pair go straight to the album and the share sheet";
    ASSERT_TRUE(driver_->Tap(std::string(kRow) + "likeRoot"));
    // One message after three taps: the like sent it, while save and share sent none.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].picName, "long_garden_b");
    Clear();
  }
  // A half whose partner is not finished is one picture.
  RecordPicture("long_petals_a", true);
  // Its other half was never recorded as finished here, so the panel has to fall back to the
  // single view and put the long one away, even though a pair was shown just before.
  Panel_PaintFinish* panel = Open("long_petals_a");
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->isLongItemTag());
  EXPECT_FALSE(panel->m_PaintDetailLongItemFinish->sceneObject()->ActiveSelf());
}

}  // namespace
