/*
 * Builds the discovery pages from their templates, feeds them sample catalogue pictures and checks
 * what the cells, labels and clicks show. The picture lists belong to DataHelper and are shared,
 * so a test fills the list and sets the date first and calls PanelInit afterwards, when the page
 * reads them. Scroll tests move the content themselves and run a frame after each move, so the
 * month label can follow. Screenshots are taken after the loading marks have gone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/catalogue/DataHelper.h"
#include "framework/hubs/LorviResponse.h"
#include "framework/hubs/UIBridge.h"
#include "home/discovery/ArtistPicPage.h"
#include "home/discovery/ArtistSecondPicPage.h"
#include "home/discovery/DailyPicPage.h"
#include "home/discovery/Top100PicPage.h"
#include "home_pages_support.h"

namespace {

using home_pages_test::HomePagesTest;

std::string TextOf(const engine::Handle<engine::Text>& t) { return t.Get() ? t->text() : "<none>"; }
// Expected labels come from the same localization table as the page's, so the tests do not depend
// on the language.
std::string Month(const char* key) { return DataHelper::GetLocalizationText(key); }

class DailyPicPageTest : public HomePagesTest {
 protected:
  DailyPicPage* Build(size_t pictures) {
    std::vector<PictureData*>* daily = DataHelper::GetDailyChoicePicDatas();
    // ASSERT needs a function that returns void, so the failure is recorded here and null is
    // handed to the caller, which asserts on it.
    EXPECT_NE(daily, nullptr);
    if (!daily) return nullptr;
    *daily = Pictures(pictures);
    DailyPicPage* page = Page<DailyPicPage>("UI/Discovery/DailyPicPage");
    if (page) page->PanelInit();
    return page;
  }
  // Moves the grid's content down (or back up) by `step` a frame to `to`, noting each new month label.
  std::vector<std::string> ScrollTo(DailyPicPage& page, float to, float step) {
    std::vector<std::string> seen;
    engine::RectTransform* content = page.dailyPicScrollRect->sr->content.Get();
    float y = content->anchored_position().y;
    // The sign of the step gives the direction. The last step is clamped so that it lands exactly
    // on `to`, and a step of 0 ends the loop at once.
    while ((step > 0 && y < to) || (step < 0 && y > to)) {
      y = step > 0 ? std::min(y + step, to) : std::max(y + step, to);
      content->set_anchored_position({content->anchored_position().x, y});
      Frames(1);
      const std::string label = TextOf(page.curMonthText);
      // Repeats of the current label are dropped, so the result reads as the sequence of changes,
      // starting with the label after the first move.
      if (seen.empty() || seen.back() != label) seen.push_back(label);
    }
    return seen;
  }
  static float Bottom(DailyPicPage& page) { return page.dailyPicScrollRect->Range(); }
};

TEST_F(DailyPicPageTest, SevenPicturesOnTheFourthAreDrawnInTwoMonthSections) {
  SetToday(2025, 6, 4);
  DailyPicPage* page = Build(7);
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(page->isInit);
  // Same pictures, newest first: index 0 is the large cell, and the small cells continue from
  // index 1.
  const std::vector<PictureData*> newest = ByOrderDescending(Pictures(7));
  DailyPicItem* big = page->paintedBigItem.Get();
  ASSERT_NE(big, nullptr);
  EXPECT_EQ(big->picNameID, newest[0]->nameID);
  EXPECT_NEAR(page->big_width, 1000, 0.01f);
  ASSERT_GE(page->paintedItems.size(), 8u);
  // Null marks a placeholder, a slot that exists in the grid but whose cell stays hidden.
  const char* days[] = {"3", "2", "1", nullptr, "31", "30", "29", nullptr};
  for (size_t k = 0; k < 8; ++k) {
    DailyPicItem* cell = page->paintedItems[k].Get();
    ASSERT_NE(cell, nullptr);
    if (!days[k]) {
      EXPECT_FALSE(Shown(cell)) << "placeholder slot " << k;
      continue;
    }
    EXPECT_TRUE(Shown(cell)) << k;
    EXPECT_EQ(TextOf(cell->dayText), days[k]) << k;
  }
  EXPECT_EQ(page->paintedItems[0]->picNameID, newest[1]->nameID) << "yesterday is the newest small cell";
  // Slot and picture index meet again here: the large cell shifts the pictures by one and the
  // placeholder in slot 3 shifts the slots by one.
  EXPECT_EQ(page->paintedItems[4]->picNameID, newest[4]->nameID) << "the month before starts on a new line";
  EXPECT_FALSE(Shown(page->paintedItems[8].Get())) << "a cell beyond the entries stays hidden";
  EXPECT_EQ(TextOf(page->curMonthText), Month("June"));
  // Waits for the thumbnails of the large and the first small cell, so the screenshot does not
  // show loading marks.
  ASSERT_TRUE(Settle([&] { return !Shown(big->loading.Get()) && !Shown(page->paintedItems[0]->loading.Get()); }));
  Frames(2);
  ASSERT_TRUE(driver->Screenshot("./screenshots/home/DailyPicPage.png"));
}

TEST_F(DailyPicPageTest, TheMonthLabelFollowsAScriptedScrollDownAndBackUp) {
  SetToday(2025, 3, 4);
  // The count adds up as 1 large cell, 3 days of March, 28 of February and 12 of January.
  DailyPicPage* page = Build(44);  // March 3..1, February 28..1, January 31..20
  ASSERT_NE(page, nullptr);
  const float bottom = Bottom(*page);
  // Makes sure the list is long enough for the scroll to cross both month borders.
  ASSERT_GT(bottom, 5000);
  EXPECT_EQ(ScrollTo(*page, bottom, 40),
            (std::vector<std::string>{Month("March"), Month("February"), Month("January")}));
  // The way back starts at January, where the first scroll ended, and has to turn the label at the
  // borders in reverse.
  EXPECT_EQ(ScrollTo(*page, 0, -40), (std::vector<std::string>{Month("January"), Month("February"), Month("March")}));
  ASSERT_TRUE(driver->Screenshot("./screenshots/home/DailyPicPage_Top.png"));
}

TEST_F(DailyPicPageTest, OnTheFirstOfTheMonthTheLabelTurnsOnceTheListPassesTheLargeCell) {
  SetToday(2025, 3, 1);
  // Here there is no March section: 1 large cell, 28 days of February and 15 of January make 44.
  DailyPicPage* page = Build(44);  // February 28..1, January 31..17
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->isDayOne);
  EXPECT_EQ(TextOf(page->curMonthText), Month("March")) << "the large cell is today's";
  // Goes a little beyond the large cell, so the label has left today's month but is still in the
  // first section.
  const float pastBig = page->big_height + 60;
  EXPECT_EQ(ScrollTo(*page, pastBig, 30), (std::vector<std::string>{Month("March"), Month("February")}));
  // Continues from the position reached above, so the first label seen is February again.
  EXPECT_EQ(ScrollTo(*page, Bottom(*page), 40), (std::vector<std::string>{Month("February"), Month("January")}));
  EXPECT_EQ(ScrollTo(*page, 0, -40), (std::vector<std::string>{Month("January"), Month("February"), Month("March")}));
}

TEST_F(DailyPicPageTest, OnTheFirstOfJanuaryTheMonthBeforeIsDecember) {
  SetToday(2026, 1, 1);
  DailyPicPage* page = Build(12);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(TextOf(page->curMonthText), Month("January"));
  // With today on January 1, the first small cell is yesterday, December 31.
  EXPECT_EQ(TextOf(page->paintedItems[0]->dayText), "31");
  EXPECT_EQ(ScrollTo(*page, page->big_height + 60, 30),
            (std::vector<std::string>{Month("January"), Month("December")}));
  EXPECT_EQ(ScrollTo(*page, 0, -30), (std::vector<std::string>{Month("December"), Month("January")}));
}

TEST_F(DailyPicPageTest, OnePictureShowsOnlyTheLargeCellAndNoneHidesEverySmallCell) {
  SetToday(2025, 6, 4);
  DailyPicPage* one = Build(1);
  ASSERT_NE(one, nullptr);
  EXPECT_TRUE(Shown(one->paintedBigItem.Get()));
  // The cells of the pool exist regardless of the number of pictures; those without an entry have
  // to be hidden, or they would show as empty frames.
  for (auto& cell : one->paintedItems) EXPECT_FALSE(Shown(cell.Get()));
  DailyPicPage* none = Build(0);
  ASSERT_NE(none, nullptr);
  for (auto& cell : none->paintedItems) EXPECT_FALSE(Shown(cell.Get()));
  EXPECT_TRUE(none->myDailyChoicePicDatas2.empty());
}

TEST_F(DailyPicPageTest, ATapHandsThePictureOnWithItsVideoLock) {
  SetToday(2025, 6, 4);
  std::vector<PictureData*> pictures = ByOrderDescending(Pictures(3));
  // Catalogue pictures are shared between tests, so the unlock type is remembered here and put
  // back after the tap.
  const PicUnlockType before = pictures[1]->unlockType;
  pictures[1]->unlockType = PicUnlockType::Video;  // yesterday's pick needs a video
  DailyPicPage* page = Build(3);
  ASSERT_NE(page, nullptr);
  DailyPicItem* cell = page->paintedItems[0].Get();
  // Guards the test's own assumption: the first small cell really is the picture whose lock was
  // changed.
  ASSERT_EQ(cell->picNameID, pictures[1]->nameID);
  EXPECT_TRUE(Shown(cell->adIconObj.Get()));
  std::vector<PictureItemClickArgs> taps;
  auto token =
      UIBridge::onPictureItemClick.Connect([&](const std::shared_ptr<PictureItemClickArgs>& a) { taps.push_back(*a); });
  // Called directly instead of through a simulated touch; the event is raised within the call, so
  // the arguments can be read right after it.
  cell->OnClickTotalBtn();
  // Restored before the assertions on the tap, which return early on failure. It is also the
  // change that the rebind at the end has to pick up.
  pictures[1]->unlockType = before;
  ASSERT_EQ(taps.size(), 1u);
  EXPECT_EQ(taps[0].picName, pictures[1]->nameID);
  EXPECT_EQ(taps[0].viewType, PicViewType::Gallery);
  // The flag reflects the lock at the time of the tap, as the picture itself is already unlocked
  // again here.
  EXPECT_TRUE(taps[0].isNeedWatchVideoToUnlockPic);
  EXPECT_EQ(taps[0].iPicItem, static_cast<IPictureItem*>(cell));
  // The next show rebinds: with the lock gone the mark goes.
  page->OnBeforeShow();
  EXPECT_FALSE(Shown(cell->adIconObj.Get()));
}

TEST_F(HomePagesTest, TopListsAreOrderedNewestFirstAndDrawnAsAStrip) {
  std::vector<PictureData*>* top = DataHelper::GetTop100PicDatas();
  std::vector<PictureData*>* week = DataHelper::GetTopWeekPicDatas();
  ASSERT_NE(top, nullptr);
  ASSERT_NE(week, nullptr);
  *top = Pictures(8);
  *week = {catalogue[20], catalogue[10], catalogue[30]};
  Top100PicPage* page = Page<Top100PicPage>("UI/Discovery/Top100PicPage");
  ASSERT_NE(page, nullptr);
  page->PanelInit();
  const std::vector<PictureData*> expected = ByOrderDescending(Pictures(8));
  // The page keeps its own sorted list, so the order in which DataHelper holds the pictures does
  // not matter.
  EXPECT_EQ(page->myTop100PicDatas, expected);
  ASSERT_GE(page->paintedItems.size(), 3u);
  // Bounded by both sizes, because the pool follows the screen width and can be smaller or larger
  // than the eight pictures.
  for (size_t k = 0; k < page->paintedItems.size() && k < expected.size(); ++k)
    EXPECT_EQ(page->paintedItems[k]->picNameID, expected[k]->nameID) << k;
  EXPECT_NEAR(page->height, page->canvasHeight, 0.01f) << "one row fills the strip's height";
  Top100PicPage* weekly = Page<Top100PicPage>("UI/Discovery/Top100PicPage");
  ASSERT_NE(weekly, nullptr);
  // Set before PanelInit, which picks the source list by this type; without it the page would show
  // the top 100.
  weekly->m_Type = Top100Type::TopWeek;
  weekly->PanelInit();
  EXPECT_EQ(weekly->myTop100PicDatas, ByOrderDescending(*week));
  // Hides the second page so that it does not cover the first one in the screenshot.
  weekly->sceneObject()->SetActive(false);
  ASSERT_TRUE(Settle([&] { return !Shown(page->paintedItems[0]->loading.Get()); }));
  Frames(2);
  ASSERT_TRUE(driver->Screenshot("./screenshots/home/Top100PicPage.png"));
}

TEST_F(HomePagesTest, AnArtistCardOpensTheArtistsPageWithItsKnownPictures) {
  ArtistPicPage* strip = Page<ArtistPicPage>("UI/Discovery/ArtistPicPage");
  ArtistSecondPicPage* artist = Page<ArtistSecondPicPage>("UI/Discovery/ArtistSecondPicPage");
  ASSERT_NE(strip, nullptr);
  ASSERT_NE(artist, nullptr);
  strip->PanelInit();
  artist->PanelInit();
  // The artist page is initialised and then closed, so that its being active further down can come
  // only from the tap on the card.
  artist->Close();
  ASSERT_EQ(strip->myArtistPicDatas.size(), 3u);
  ArtistItem* card = strip->paintedItems[2].Get();
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(TextOf(card->artistNameTex), "Ada Lind");
  Frames(2);
  ASSERT_TRUE(driver->Screenshot("./screenshots/home/ArtistPicPage.png"));
  card->OnClickTotalBtn();
  ASSERT_TRUE(artist->sceneObject()->ActiveSelf());
  EXPECT_EQ(TextOf(artist->artistNameText), "Ada Lind");
  // The template's ids: four built-in pictures and one the catalogue does not know.
  std::vector<PictureData*> expected;
  // Collects the expected pictures through the same lookup by id; an id the catalogue does not
  // know yields null and is skipped.
  for (const char* id : {"food_apple_2", "animal_swan_2", "flower_tulips_2", "animal_frog_2"})
    if (PictureData* p = DataHelper::GetPicData(id)) expected.push_back(p);
  ASSERT_EQ(expected.size(), 4u) << "the sample artist names built-in pictures";
  EXPECT_EQ(artist->myArtistPicDatas, ByOrderDescending(expected));
  EXPECT_EQ(artist->paintedItems[0]->picNameID, ByOrderDescending(expected)[0]->nameID);
  // The unknown fifth id leaves no gap: four pictures fill slots 0 to 3 and slot 4 stays hidden.
  EXPECT_FALSE(Shown(artist->paintedItems[4].Get()));
  ASSERT_TRUE(Settle([&] { return !Shown(artist->paintedItems[0]->loading.Get()); }));
  Frames(2);
  ASSERT_TRUE(driver->Screenshot("./screenshots/home/ArtistSecondPicPage.png"));
  // Raises the button's click event directly, which runs the same handler as a real click.
  artist->close_btn->on_click.Raise();
  EXPECT_FALSE(artist->sceneObject()->ActiveSelf());
}

TEST_F(HomePagesTest, PullingTheArtistsListDownStretchesTheHeader) {
  ArtistSecondPicPage* artist = Page<ArtistSecondPicPage>("UI/Discovery/ArtistSecondPicPage");
  ASSERT_NE(artist, nullptr);
  artist->PanelInit();
  engine::RectTransform* header = artist->homeImg->sceneObject()->GetComponent<engine::RectTransform>();
  // Read before any stretching, as the expected scale is relative to this height.
  const float h = header->size().y;
  engine::RectTransform* content = artist->dailyPicScrollRect->sr->content.Get();
  content->set_anchored_position({0, -50});
  // LateUpdate is called by hand, so the scale is computed from exactly the position just set,
  // with no frame in between that could move the content.
  artist->LateUpdate();
  // A pull of 50 adds 100 to the height, as the header grows at both ends; x and y share the
  // factor, so the picture keeps its proportions.
  EXPECT_NEAR(artist->homeImg->transform()->localScale().x, (h + 100) / h, 1e-4f);
  EXPECT_NEAR(artist->homeImg->transform()->localScale().y, (h + 100) / h, 1e-4f);
  EXPECT_FLOAT_EQ(artist->homeImg->transform()->localScale().z, 1.f);
  // With the content pushed up, the page does not touch the scale, so the value from the earlier
  // pull stays. HeaderStretchScale itself would answer 1 for this offset.
  content->set_anchored_position({0, 80});
  artist->LateUpdate();
  EXPECT_NEAR(artist->homeImg->transform()->localScale().x, (h + 100) / h, 1e-4f) << "pushed up: left as it was";
}

}  // namespace
