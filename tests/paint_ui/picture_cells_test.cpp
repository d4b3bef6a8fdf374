// Picture cells: set up once however often they are initialised, a recommended cell untappable until its picture
// came, the 2 x 2 recommended block's cells, fill and flip, and the long-picture pair rule of the two panels.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app_shell/app_flow_fixture.h"
#include "content/catalogue/PictureData.h"
#include "engine/io/templates.h"
#include "paint_ui/finish/CommendPicturePanel.h"
#include "paint_ui/finish/LongPicturePair.h"
#include "paint_ui/finish/MoreLikeThis.h"
#include "support/ui_test_driver.h"

namespace {

using app_flow_test::AppFlowTest;

// Each test gets the started app with the screen cleared and one CommendPicturePanel placed under
// the window root. The cells do not exist yet: every test calls InitItem() first, and only then
// indexes itemList.
class PictureCellsTest : public AppFlowTest {
 protected:
  void SetUp() override {
    AppFlowTest::SetUp();
    // A skip or a fatal failure in the base SetUp() returns from that function only, so this one
    // has to stop by itself before it dereferences run_.
    if (IsSkipped() || HasFatalFailure()) return;
    driver_ = std::make_unique<testing_support::UiTestDriver>(*run_);
    Clear();
    engine::SceneObject* o =
        engine::Templates::Instantiate("UI/Common/CommendPicturePanel", windows_->Root()->transform());
    ASSERT_NE(o, nullptr);
    panel_ = o->GetComponent<CommendPicturePanel>();
    // A template without the component gives null here. The assertion ends SetUp() as a fatal
    // failure, and gtest then does not run the test body, so the tests use panel_ without checking
    // it.
    ASSERT_NE(panel_, nullptr);
  }
  std::unique_ptr<testing_support::UiTestDriver> driver_;
  CommendPicturePanel* panel_ = nullptr;
};

// If each set-up added one more listener to the button, InitItem() and the two calls of Init()
// would make three, and one tap would count 3 instead of 1.
TEST_F(PictureCellsTest, ACellInitialisedTwiceTakesOneTapOnce) {
  panel_->InitItem();
  ASSERT_EQ(panel_->itemList.size(), 4u);
  CommendPictureItem* item = panel_->itemList[0].Get();
  item->Init();  // already set up when it was made
  item->Init();
  int taps = 0;
  // The handler is set after the last Init(), so the count does not depend on whether Init()
  // leaves an earlier handler in place.
  item->clickHandler = [&taps](PictureItem*) { ++taps; };
  item->btn()->on_click.Raise();
  EXPECT_EQ(taps, 1);
}

TEST_F(PictureCellsTest, ACommendCellCannotBeTappedBeforeItsPictureArrives) {
  panel_->InitItem();
  CommendPictureItem* item = panel_->itemList[1].Get();
  // Every answer is kept, not just the last one, so the comparisons with a one-element vector also
  // fail if a load answers twice within the wait.
  std::vector<bool> loads;
  item->finishPicLoadHandle = [&loads](bool ok) { loads.push_back(ok); };
  item->Show();
  // A picture that never comes: the loading image and the lock stay.
  item->LoadPicture("no_such_picture", LV_LoadSort::Normal);
  // The limit is counted in frames: 600 are 10 s at 60 a second. The wait ends as soon as the load
  // answers, whatever the answer is.
  ASSERT_TRUE(run_->PumpUntil([&loads] { return !loads.empty(); }, 600));
  EXPECT_EQ(loads, std::vector<bool>{false});
  EXPECT_FALSE(item->btn()->interactable());
  EXPECT_TRUE(item->loadingImg->sceneObject()->ActiveSelf());
  // Without this the next wait would end at once on the answer of the failed load, before the
  // second picture has come.
  loads.clear();
  // The same cell is loaded again after its failure, which shows that a failed load does not leave
  // it locked for good.
  item->LoadPicture("animal_lion_2", LV_LoadSort::Normal);
  ASSERT_TRUE(run_->PumpUntil([&loads] { return !loads.empty(); }, 600));
  EXPECT_EQ(loads, std::vector<bool>{true});
  EXPECT_TRUE(item->btn()->interactable());
  EXPECT_FALSE(item->loadingImg->sceneObject()->ActiveSelf());
}

TEST_F(PictureCellsTest, TheBlockPlacesFourCellsHidesTheSpareOnesAndEndsItsFlipAfterTheLastCell) {
  panel_->InitItem();
  ASSERT_EQ(panel_->itemList.size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(panel_->itemList[i]->itemIndex, static_cast<int>(i));
    // Positions are compared exactly, without a tolerance, because the cell should hold the very
    // value of itemPosList and not one computed from it.
    EXPECT_EQ(panel_->itemList[i]->rectTransform()->anchored_position().x, panel_->itemPosList[i].x);
    EXPECT_EQ(panel_->itemList[i]->rectTransform()->anchored_position().y, panel_->itemPosList[i].y);
  }
  bool popped = false;
  // Three names for four cells: cells 0 to 2 are filled and cell 3 is the spare one, which is
  // hidden at once, before a frame has passed.
  panel_->RefreshItem(std::vector<std::string>{"animal_lion_2", "animal_tiger_2", "animal_pig_3"}, 0.2f,
                      [&popped] { popped = true; });
  EXPECT_FALSE(panel_->itemList[3]->isShown());
  // 20 frames are 0.33 s, which leaves room for the 0.2 s passed as the duration.
  ASSERT_TRUE(driver_->WaitFrames(20));
  EXPECT_TRUE(popped);
  // Cell 2 is the last one in use here, so its full scale shows that the callback did not come
  // while a cell was still growing.
  EXPECT_NEAR(panel_->itemList[2]->transform()->localScale().x, 1.f, 1e-3f);
  // The flip: the last cell ends its return at 3 x 0.04 + 2T (T = 0.25 s: 0.62 s, 37.2 frames).
  bool flipped = false;
  // With four names the cell hidden by the previous refresh has to come back, and it does so at
  // the start of the flip.
  panel_->RefreshItemWithAnimation({"animal_tiger_2", "animal_pig_3", "animal_lion_2", "animal_frog_2"}, 0.25f,
                                   [&flipped] { flipped = true; });
  EXPECT_TRUE(panel_->itemList[3]->isShown());
  // 36 frames are 0.6 s, just short of the end at 0.62 s. The 3 frames after them reach 0.65 s, so
  // the two checks hold the callback to a window of 0.05 s.
  ASSERT_TRUE(driver_->WaitFrames(36));
  EXPECT_FALSE(flipped);
  ASSERT_TRUE(driver_->WaitFrames(3));
  EXPECT_TRUE(flipped);
}

// The rule reaches the catalogue and the player's progress only through the three functions of
// Lookup, so this test runs on small maps and needs no started app.
TEST(LongPicturePairTest, TheFinishPanelPairsEitherHalfTheDetailPanelOnlyTheSecond) {
  // The first half sits one place after the second in the catalogue order.
  std::map<std::string, PictureData> records;
  // The tag stands for two flags: 0 is an ordinary picture, 1 a first half (both flags set), 2 a
  // second half (only isLongItemTag set).
  auto add = [&records](const char* id, int order, int tag) {
    PictureData p;
    p.nameID = id;
    p.c_all_order = order;
    p.isLongItemTag = tag > 0;
    p.isFirstLongItemTag = tag == 1;
    records[id] = p;
  };
  // The second half has order 10 and the first half 11, so the partner of "right" is found at 10 +
  // 1 and the partner of "left" at 11 - 1.
  add("right", 10, 2);
  add("left", 11, 1);
  add("plain", 12, 0);
  add("lonely_left", 20, 1);  // its second half is missing
  // All four pictures are finished at first, so in the table below only the pair rule can refuse
  // one.
  std::map<std::string, bool> finished{{"right", true}, {"left", true}, {"plain", true}, {"lonely_left", true}};
  LongPicturePair::Lookup lookup;
  // The pointers handed out point into records. They stay valid because nothing is added to or
  // removed from that map after this point.
  lookup.record = [&records](const std::string& id) -> const PictureData* {
    auto it = records.find(id);
    return it == records.end() ? nullptr : &it->second;
  };
  lookup.byOrder = [&records](int order) -> const PictureData* {
    for (const auto& [id, p] : records)
      if (p.c_all_order == order) return &p;
    return nullptr;
  };
  // An id that is not in the map reads as false, since operator[] inserts a default value, so
  // "unknown" counts as unfinished.
  lookup.isFinished = [&finished](const std::string& id) { return finished[id]; };
  struct Case {
    const char* name;
    const char* pic;
    bool finishPanelPairs, detailPanelPairs;
  };
  const Case cases[] = {
      {"the second half", "right", true, true},       {"the first half", "left", true, false},
      {"an ordinary picture", "plain", false, false}, {"a half without its partner", "lonely_left", false, false},
      {"no record", "unknown", false, false},
  };
  for (const Case& c : cases) {
    // Puts the name of the case into the message of a failure inside the loop, which otherwise
    // would not say which picture it was about.
    SCOPED_TRACE(c.name);
    const auto finish = LongPicturePair::FromEitherHalf(c.pic, lookup);
    const auto detail = LongPicturePair::FromSecondHalf(c.pic, lookup);
    ASSERT_EQ(finish.has_value(), c.finishPanelPairs);
    ASSERT_EQ(detail.has_value(), c.detailPanelPairs);
    // Both "left" and "right" come through here and must give the same order of halves, whichever
    // of them was asked for.
    if (finish) {
      EXPECT_EQ(finish->left, "left");
      EXPECT_EQ(finish->right, "right");
    }
  }
  // The lookup holds finished by reference, so this change is seen by the next call without
  // building a new lookup.
  finished["left"] = false;  // both halves must be finished
  EXPECT_FALSE(LongPicturePair::FromEitherHalf("right", lookup).has_value());
}

// The draw picks one of two orders: below 0.5 the gallery order is kept, from 0.5 on the pictures
// that still need a video come first. Painted pictures drop out in both, and the maximum cuts the
// list last.
TEST(MoreLikeThisTest, AdFirstOrAllInOrderUnpaintedOnlyAndNeverPastTheMaximum) {
  std::vector<SinglePictureInfo> gallery;
  auto add = [&gallery](const char* id, PicUnlockType unlock) {
    SinglePictureInfo info;
    info.picNameID = id;
    info.unlockType = unlock;
    gallery.push_back(info);
  };
  add("free1", PicUnlockType::None);
  add("painted", PicUnlockType::None);
  add("ad1", PicUnlockType::Video);
  add("watched", PicUnlockType::Video);
  add("free2", PicUnlockType::None);
  add("ad2", PicUnlockType::Video);
  add("free3", PicUnlockType::None);
  // The first fact drops a picture from the choice. The second keeps it but no longer counts it as
  // an ad picture, although its unlock type is still Video.
  MoreLikeThis::Facts facts{[](const std::string& id) { return id == "painted"; },
                            [](const std::string& id) { return id == "watched"; }};
  auto ids = [](const std::vector<SinglePictureInfo>& list) {
    std::vector<std::string> out;
    for (const auto& i : list) out.push_back(i.picNameID);
    return out;
  };
  struct Case {
    const char* name;
    int max;
    float draw;
    std::vector<std::string> expected;
  };
  // Traced for a draw of 0.7 and a maximum of 4: ad1 and ad2 go first, then the others in gallery
  // order, free1, watched, free2 and free3. The cut after four leaves ad1, ad2, free1, watched.
  const Case cases[] = {
      {"all in order", 4, 0.2f, {"free1", "ad1", "watched", "free2"}},
      {"ad first, then free", 4, 0.7f, {"ad1", "ad2", "free1", "watched"}},
      {"ad first at exactly one half", 2, 0.5f, {"ad1", "ad2"}},
      {"more room than pictures", 10, 0.2f, {"free1", "ad1", "watched", "free2", "ad2", "free3"}},
      {"no room", 0, 0.2f, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ids(MoreLikeThis(gallery, c.max, facts).Choose(c.draw)), c.expected);
  }
  // One draw could lie in the range by luck, so a hundred are checked. 0 is allowed and 1 is not.
  for (int i = 0; i < 100; ++i) {
    const float d = MoreLikeThisDraw();
    ASSERT_GE(d, 0.f);
    ASSERT_LT(d, 1.f);
  }
}

}  // namespace
