/*
 * Checks a story row's strip of page thumbnails: its width, which pages hold a thumbnail at a
 * given scroll, and what a tap or a finished picture changes. The width test is plain arithmetic
 * and needs no scene. The others share a fixture that builds a covering canvas, a row from its
 * template and a nine-page book. They call SetData first, then act on the row or its thumbnails
 * and read the result back through Held and Thumb. The row keeps a pointer to the book, so
 * TearDown clears it before the book is destroyed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/agents/LV_PlayerConfigAgent.h"
#include "content/agents/LoadedPlayerSave.h"
#include "content/catalogue/DataHelper.h"
#include "daily_story_events/stories/SingleBookItem.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/event_system.h"
#include "engine/canvas/image.h"
#include "ui/UiPalette.h"
#include "engine/core/engine.h"
#include "engine/io/templates.h"
#include "engine/render/camera.h"
#include "framework/hubs/UIBridge.h"
#include "storage/LV_PlayerSaveConfig.h"
#include "story_fixture.h"
#include "ui/shared/StoryBookWindow.h"

namespace {

using story_test::StoryAppTest;

// A page takes 470, the two sides 80 together and a gap 26, with one gap fewer than pages. One
// page gives 470 + 80 = 550; nine give 4230 + 80 + 208 = 4518.
TEST(StoryBookRowWidthTest, TheStripHoldsEveryPageWithTheSideSpaceAndTheGaps) {
  const struct {
    int pages;
    float width;
  } cases[] = {{1, 550.f}, {2, 470.f * 2 + 80.f + 26.f}, {9, 470.f * 9 + 80.f + 26.f * 8}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(SingleBookItem::CalculateContent(c.pages), c.width) << c.pages;
}

// A row drawn from its template on a canvas over every window, showing a fixture book of nine pages.
class StoryRowsTest : public StoryAppTest {
 protected:
  void SetUp() override {
    StoryAppTest::SetUp();
    // A skip or fatal failure in the base SetUp returns from that function alone, so without this
    // check the lines below would run on an app that did not start.
    if (IsSkipped() || HasFatalFailure()) return;
    engine::SceneObject* backdrop = engine::SceneObject::Create("Backdrop");
    auto* camera = backdrop->AddComponent<engine::Camera>();
    camera->depth = -1;
    // A mask of 0 selects no layer, so this camera contributes just its white background.
    camera->cullingMask = 0;
    camera->backgroundColor = engine::Color::White();
    engine::SceneObject* host = engine::SceneObject::Create("RowHost", mgr->Root()->transform());
    host->SetLayer(5);
    auto* r = engine::EnsureRectTransform(host);
    // Anchors in opposite corners with a zero size delta make the host as large as its parent.
    r->set_anchors({0, 0}, {1, 1});
    r->set_size_delta({0, 0});
    auto* canvas = host->AddComponent<engine::Canvas>();
    canvas->override_sorting = true;
    canvas->sorting_order = 30000;
    host->AddComponent<engine::GraphicRaycaster>();
    // The cover fills the canvas and is made before the row, so the row is drawn on a plain
    // background and not over the app's windows.
    auto* cover = engine::EnsureRectTransform(engine::SceneObject::Create("Cover", host->transform()));
    cover->set_anchors({0, 0}, {1, 1});
    cover->set_size_delta({0, 0});
    cover->sceneObject()->AddComponent<engine::Image>()->set_color(UiPalette::ToColor(UiPalette::kBackground));
    engine::SceneObject* o = engine::Templates::Instantiate("UI/Story/StoryBookRow", host->transform());
    ASSERT_NE(o, nullptr);
    row = o->GetComponent<SingleBookItem>();
    ASSERT_NE(row, nullptr);
    const StoryDataObj* data = DataHelper::GetStory("fixture_nine");
    ASSERT_NE(data, nullptr);
    book = std::make_unique<SingleStoryBook>(*data, std::pair<float, float>{1080.f, 1920.f});
    // The first scroll test expects this -200 again as the row's local y.
    book->Init(-200.f);
  }
  void TearDown() override {
    // The book is a member of this derived fixture and is destroyed before the base fixture's
    // members, so the row must let go of it here. The row is still null when SetUp stopped early.
    if (row) row->m_data = nullptr;  // the book goes first
    StoryAppTest::TearDown();
  }
  // The pages holding a thumbnail, in page order.
  std::vector<int> Held() const {
    std::vector<int> out;
    for (size_t i = 0; i < book->m_pages.size(); ++i)
      if (book->m_pages[i]->m_StoryBookPicItem.Get()) out.push_back(static_cast<int>(i));
    return out;
  }
  void ScrollStrip(float x) {
    // Moves the content sideways, keeps its y, and calls the scroll handler directly. The
    // thumbnails are already reassigned when this returns, so callers check them without running a
    // frame.
    row->m_content->set_anchored_position({x, row->m_content->anchored_position().y});
    row->OnValueChanged({0, 0});
  }
  // Null for a page outside the strip's window, so a caller must know the page is held before
  // using the result.
  StoryBookPicItem* Thumb(int page) const { return book->m_pages[static_cast<size_t>(page)]->m_StoryBookPicItem.Get(); }

  SingleBookItem* row = nullptr;
  std::unique_ptr<SingleStoryBook> book;
};

TEST_F(StoryRowsTest, TheStripWindowFollowsScrollsBothWaysReusingThumbnailsLastInFirstOut) {
  row->SetData(book.get(), 0, 0, 0);
  EXPECT_NEAR(row->transform()->localPosition().y, -200.f, 0.01f);
  EXPECT_NEAR(row->m_content->size().x, SingleBookItem::CalculateContent(9), 0.5f);
  EXPECT_EQ(row->m_storyNameText->text(), DataHelper::GetLocalizationText("story_garden_title"));
  struct Step {
    float x;
    std::vector<int> held;
    // A running total over the row's life, not the number in use, so it can stay the same or grow
    // from step to step.
    int created;
  };
  // Page i sits at 40 + 496 i; the canvas is 1080 wide; a page is out once wholly left of 0 or starting past 1080.
  const Step steps[] = {
      {0.f, {0, 1, 2}, 3},        {-600.f, {1, 2, 3}, 3},  // page 0 left, page 3 takes its thumbnail
      {-1000.f, {1, 2, 3, 4}, 4},                          // page 1 still 6 units in: a fourth is made
      {-2400.f, {4, 5, 6}, 4},                             // a jump: every thumbnail reused
      {-2400.f, {4, 5, 6}, 4},                             // no move: nothing changes
      {0.f, {0, 1, 2}, 4},                                 // back to the start through the pages hidden on the right
      {-3464.f, {6, 7, 8}, 4},                             // the end of the strip
  };
  // The steps share one row, so each starts from the thumbnails the last one left. At -1000 page 1
  // ends at 536 + 470 - 1000 = 6 and page 4 starts at 2024 - 1000 = 1024, so pages 1 to 4 are all
  // in view. At -2400 page 4 ends at 94 and page 7 would start at 1112, which leaves 4, 5 and 6.
  for (const Step& s : steps) {
    ScrollStrip(s.x);
    EXPECT_EQ(Held(), s.held) << "at " << s.x;
    EXPECT_EQ(row->thumbnailsCreated(), s.created) << "at " << s.x;
    EXPECT_EQ(book->m_recordStartIndex, s.held.front()) << "at " << s.x;
    EXPECT_EQ(book->m_recordEndIndex, s.held.back()) << "at " << s.x;
    for (int p : s.held) {
      ASSERT_NE(Thumb(p), nullptr);
      EXPECT_TRUE(Shown(Thumb(p)));
      // A reused thumbnail must take over both the name and the place of its new page, or it would
      // show the old picture in the wrong spot.
      EXPECT_EQ(Thumb(p)->GetPicName(), book->m_pages[static_cast<size_t>(p)]->m_pageName);
      EXPECT_NEAR(Thumb(p)->m_rect->anchored_position().x, 40.f + 496.f * static_cast<float>(p), 0.01f);
    }
  }
  const size_t pooled = row->m_itemPoolList.size();
  EXPECT_EQ(pooled, 1u) << "four made, three in use";
}

TEST_F(StoryRowsTest, AScrollPassKeepsTheLoadOfAThumbnailWhosePageStayed) {
  row->SetData(book.get(), 0, 0, 0);
  StoryBookPicItem* second = Thumb(1);
  ASSERT_NE(second, nullptr);
  ASSERT_TRUE(Settle([&] { return second->m_rawImage->texture() != nullptr; }));
  const int loads = second->loadsStarted();
  // These offsets change no page's state: at -80 page 0 still ends at 430 and page 3 would start
  // at 1448, past 1080. Pages 0 to 2 stay held, so no thumbnail has a reason to load again.
  for (float x : {-10.f, -40.f, -80.f}) ScrollStrip(x);
  EXPECT_EQ(Thumb(1), second);
  EXPECT_EQ(second->loadsStarted(), loads) << "the same page keeps its load and its texture";
  EXPECT_NE(second->m_rawImage->texture(), nullptr);
  second->OnReload();
  EXPECT_EQ(second->loadsStarted(), loads + 1) << "a reload asks again";
}

TEST_F(StoryRowsTest, AThumbnailTapWaitsForItsPictureAndTakesTheCoolDownOnlyThen) {
  row->SetData(book.get(), 0, 0, 0);
  ASSERT_TRUE(Settle([&] { return Thumb(0)->m_rawImage->texture() && Thumb(1)->m_rawImage->texture(); }));
  // Drops the listeners already connected, so the taps reach the counter below and nothing else.
  UIBridge::onStoryPicClick.Clear();
  std::vector<std::string> clicks;
  auto counter = UIBridge::onStoryPicClick.Connect([&](const std::shared_ptr<StoryPicClickArgs>& a) {
    EXPECT_EQ(a->clickViewType, StoryPicClickArgs::StoryPicViewType::main);
    clicks.push_back(a->itemConfig ? a->itemConfig->storyID : "<none>");
  });
  Thumb(2)->m_loading->SetActive(true);  // still loading
  // The refused tap comes first on purpose of the check: had it started the cool-down, the tap on
  // page 0 would be swallowed too and the list would stay empty.
  Thumb(2)->OnButtonClicked();
  EXPECT_TRUE(clicks.empty());
  Thumb(0)->OnButtonClicked();
  Thumb(1)->OnButtonClicked();
  EXPECT_EQ(clicks, (std::vector<std::string>{"fixture_nine_1"})) << "the second within the cool-down";
}

TEST_F(StoryRowsTest, AFinishedPageShowsItsMarkAndAnUnfinishedOneNone) {
  auto record = std::make_shared<MyPictureInfo>();
  record->picNameID = book->m_pages[1]->m_pageName;
  record->isFinished = true;
  record->paintProgress = 1.f;
  // The record is in the save before SetData fills the row, so the thumbnails find it when they
  // are set up.
  LoadedPlayerSave()->GetSaveData()->AddPic(record);
  row->SetData(book.get(), 0, 0, 0);
  ASSERT_TRUE(Settle([&] { return Thumb(0)->m_rawImage->texture() && Thumb(2)->m_rawImage->texture(); }));
  EXPECT_FALSE(Shown(Thumb(0)->m_finishedFlagObj.Get()));
  EXPECT_TRUE(Shown(Thumb(1)->m_finishedFlagObj.Get()));
  EXPECT_FALSE(Shown(Thumb(2)->m_finishedFlagObj.Get()));
  Frames(2);
  ASSERT_TRUE(driver->Screenshot("./screenshots/daily_story_events/StoryBookRow.png"));
  // Pushing the row back releases every thumbnail from its page and switches off the row's own
  // object.
  row->OnPushBack();
  EXPECT_TRUE(Held().empty());
  EXPECT_FALSE(row->sceneObject()->ActiveSelf());
}

}  // namespace
