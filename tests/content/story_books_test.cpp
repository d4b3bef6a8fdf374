/*
 * Checks how the story tables of a configuration document become the books, pages and pictures
 * that DataHelper answers with. The fixture loads one document before each test, with rows that
 * are late, repeated, empty or without dates, and the tests then query the result; only the unlock
 * test changes state, by adding collected items to the player's save data. Two further tests work
 * without the fixture, to tell a registry that does not exist from a document that has no books.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/catalogue/DataHelper.h"
#include "content/catalogue/DataManager.h"
#include "content/agents/LV_GuShiConfigAgent.h"
#include "content_startup.h"
#include "content/agents/LV_PlayerConfigAgent.h"
#include "support/test_world.h"

namespace {

using engine::LogType;

// Today is 2025-06-15 (the test world's clock). Book order is higher first: forest (9), sea (5). "later" opens in
// 2030; the first "twice" is out of its window, so the second takes the name; "bare" has no page; the second "sea"
// repeats an enabled name.
constexpr const char* kDocument = R"({"Global": [{"c_id": 0, "c_data": "1"}],
  "StoryBookInfo": [
    {"c_id": 1, "c_order": 5, "c_name": "sea", "c_valid_type": "date", "c_valid_date": "2025-01-01", "c_end_date": "2026-01-01"},
    {"c_id": 2, "c_order": 9, "c_name": "forest", "c_valid_type": "date", "c_valid_date": "2025-01-01", "c_end_date": "2026-01-01"},
    {"c_id": 3, "c_order": 20, "c_name": "later", "c_valid_type": "date", "c_valid_date": "2030-01-01", "c_end_date": "2031-01-01"},
    {"c_id": 4, "c_order": 1, "c_name": "twice", "c_valid_type": "date", "c_valid_date": "2030-01-01", "c_end_date": "2031-01-01"},
    {"c_id": 5, "c_order": 2, "c_name": "twice", "c_valid_type": "date", "c_valid_date": "2025-01-01", "c_end_date": "2026-01-01"},
    {"c_id": 6, "c_order": 30, "c_name": "bare", "c_valid_type": "date", "c_valid_date": "2025-01-01", "c_end_date": "2026-01-01"},
    {"c_id": 7, "c_order": 100, "c_name": "sea", "c_valid_type": "date", "c_valid_date": "2025-01-01", "c_end_date": "2026-01-01"},
    {"c_id": 8, "c_order": 50, "c_name": "nowindow"}],
  "StoryBook": [
    {"c_id": 10, "c_order": 2, "c_name": "sea", "c_storyId": "sea_2", "c_pic_name": "shared_pic", "c_key": "shell|pearl"},
    {"c_id": 11, "c_order": 1, "c_name": "sea", "c_storyId": "sea_1", "c_pic_name": "sea_pic"},
    {"c_id": 12, "c_order": 3, "c_name": "forest", "c_storyId": "forest_2", "c_pic_name": "forest_pic", "c_key": "acorn"},
    {"c_id": 13, "c_order": 1, "c_name": "forest", "c_storyId": "forest_1", "c_pic_name": "shared_pic", "c_collection": "acorn"},
    {"c_id": 14, "c_order": 1, "c_name": "later", "c_storyId": "later_1", "c_pic_name": "later_pic"},
    {"c_id": 15, "c_order": 1, "c_name": "twice", "c_storyId": "twice_1", "c_pic_name": "twice_pic"},
    {"c_id": 16, "c_order": 1, "c_name": "nowindow", "c_storyId": "nowindow_1", "c_pic_name": "nowindow_pic"}],
  "StoryBookPicture": [{"c_id": 1, "c_name": "sea_pic", "c_class": "first"}, {"c_id": 2, "c_name": "shared_pic"},
                       {"c_id": 3, "c_name": "sea_pic", "c_class": "repeated"}]})";

// Loads the shared document anew for each test, so items collected in one test do not open pages
// in another.
class StoryBooksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Both errors are logged during the load, so they must be announced before it. They come from
    // the second sea_pic row and the second sea book.
    world_.ExpectLog(LogType::Error, "the same picNameID in m_StoryPicDic!, picNameID = sea_pic");
    world_.ExpectLog(LogType::Error, "the same storyName in m_StoryDic!, storyName = sea");
    content_startup::LoadBuiltIn(world_, kDocument);
  }
  // Writes directly into the save data that the unlock check reads, without playing through a
  // page.
  void Collect(const std::string& story, const std::string& page, const std::vector<std::string>& items) {
    DataManager::Instance()->playerDataProxy()->GetSaveData()->storySaveData.AddCollections(story, page, "", items);
  }
  // Keeps the order of the list, so a comparison checks the sorting as well as the selection.
  // PageIds does the same for pages.
  static std::vector<std::string> Names(const std::vector<StoryDataObj>& books) {
    std::vector<std::string> out;
    for (const StoryDataObj& b : books) out.push_back(b.story.storyName);
    return out;
  }
  static std::vector<std::string> PageIds(const std::vector<StoryItemConfig>& pages) {
    std::vector<std::string> out;
    for (const StoryItemConfig& p : pages) out.push_back(p.storyID);
    return out;
  }

  testing_support::TestWorld world_;
};

TEST_F(StoryBooksTest, EnabledBooksWithPagesAreAssembledInBookAndPageOrder) {
  const std::vector<StoryDataObj>* books = DataHelper::GetAllStory();
  ASSERT_TRUE(books);
  // Books run from high order to low: forest 9, sea 5, twice 2. The rows with higher orders are
  // all left out: sea again (100), nowindow (50), bare (30) and later (20). Pages run the other
  // way, so forest_1 with order 1 comes before forest_2 with order 3.
  EXPECT_EQ(Names(*books), (std::vector<std::string>{"forest", "sea", "twice"}));
  EXPECT_EQ(PageIds((*books)[0].storyItems), (std::vector<std::string>{"forest_1", "forest_2"}));
  ASSERT_TRUE(DataHelper::GetStoryItems("sea"));
  EXPECT_EQ(PageIds(*DataHelper::GetStoryItems("sea")), (std::vector<std::string>{"sea_1", "sea_2"}));
  EXPECT_EQ(DataHelper::GetStory("sea")->story.c_order, 5) << "the repeated name is dropped, the first kept";
  // The date window is tested before the name is claimed. The row with c_id 4 opens in 2030 and is
  // skipped, so c_id 5 is no repeat and logs no error.
  EXPECT_EQ(DataHelper::GetStory("twice")->story.c_id, 5) << "a book out of its window does not take the name";
  EXPECT_EQ(world_.CountLogs(LogType::Error, "storyName = twice"), 0);
  EXPECT_EQ(world_.CountLogs(LogType::Error, "storyName = sea"), 1);
}

// A book that was left out must look the same as one that never existed, through every query. The
// first three names are in the document but fail on their window, their missing pages or their
// missing dates; a null picture means there is none to ask about.
TEST_F(StoryBooksTest, AbsentBooksAnswerNullEverywhere) {
  struct Case {
    const char* name;
    const char* picture;
  };
  for (const Case& c : {Case{"later", "later_pic"}, Case{"bare", nullptr}, Case{"nowindow", "nowindow_pic"},
                        Case{"nobody", nullptr}, Case{"", nullptr}}) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DataHelper::GetStory(c.name), nullptr);
    EXPECT_EQ(DataHelper::GetStoryItems(c.name), nullptr);
    if (c.picture) {
      EXPECT_EQ(DataHelper::GetStoryItem_FromPic(c.picture), nullptr);
    }
  }
}

TEST_F(StoryBooksTest, PicturesAndPagesByPictureId) {
  ASSERT_TRUE(DataHelper::GetStoryPic("sea_pic"));
  EXPECT_EQ(DataHelper::GetStoryPic("sea_pic")->picClassName, "first") << "a repeated picture id is dropped";
  EXPECT_EQ(DataHelper::GetStoryPic("sea_pic")->GetPicDataType(), PicDataType::Storybook);
  EXPECT_EQ(DataHelper::GetStoryPic(""), nullptr);
  // A page names forest_pic, but the picture table has no row for it, and only that table makes a
  // picture known here.
  EXPECT_EQ(DataHelper::GetStoryPic("forest_pic"), nullptr);

  // Two pages use this picture: sea_2 and forest_1. Forest has order 9 against 5 for sea, so its
  // page is found first, although the sea row stands earlier in the document.
  const StoryItemConfig* shared = DataHelper::GetStoryItem_FromPic("shared_pic");
  ASSERT_TRUE(shared);
  EXPECT_EQ(shared->storyID, "forest_1") << "the book first in book order answers";
  ASSERT_TRUE(DataHelper::GetStoryItem_FromPic("sea_pic"));
  EXPECT_EQ(DataHelper::GetStoryItem_FromPic("sea_pic")->storyID, "sea_1");
  EXPECT_EQ(DataHelper::GetStoryItem_FromPic(""), nullptr);
}

TEST_F(StoryBooksTest, PagesOpenWithTheirKeysCollectedInAnyBook) {
  struct Case {
    const char* book;
    const char* page;
    bool open;
  };
  // Pages without a key are open from the start. forest_2 needs acorn and sea_2 needs both shell
  // and pearl. forest_1 offers acorn in its c_collection, but offering is not collecting, so
  // forest_2 is still closed. A real page asked for under the wrong book is closed too.
  const Case before[] = {{"sea", "sea_1", true},      {"forest", "forest_1", true}, {"forest", "forest_2", false},
                         {"sea", "sea_2", false},     {"", "sea_1", false},         {"sea", "", false},
                         {"later", "later_1", false}, {"sea", "forest_1", false},   {"nobody", "x", false}};
  for (const Case& c : before) {
    EXPECT_EQ(DataHelper::CanUnlockStoryItem(c.book, c.page), c.open) << c.book << "/" << c.page;
  }

  // Acorn is the only key of forest_2, so that page opens. Shell is half of what sea_2 asks for.
  Collect("forest", "forest_1", {"acorn", "shell"});
  EXPECT_TRUE(DataHelper::CanUnlockStoryItem("forest", "forest_2"));
  EXPECT_FALSE(DataHelper::CanUnlockStoryItem("sea", "sea_2")) << "one of two keys is not enough";
  // Pearl comes from twice and shell came from forest, so sea_2 opens without anything having been
  // collected in sea itself.
  Collect("twice", "twice_1", {"pearl"});
  EXPECT_TRUE(DataHelper::CanUnlockStoryItem("sea", "sea_2")) << "keys collected in other books count";
}

TEST(StoryBooksFacadeTest, WithoutTheRegistryEveryQueryIsNeutral) {
  // The world is created but no document is loaded, so there is no registry to ask. Queries give
  // null or false instead of failing.
  testing_support::TestWorld world;
  EXPECT_EQ(DataHelper::GetAllStory(), nullptr);
  EXPECT_EQ(DataHelper::GetStory("sea"), nullptr);
  EXPECT_EQ(DataHelper::GetStoryItems("sea"), nullptr);
  EXPECT_EQ(DataHelper::GetStoryItem_FromPic("sea_pic"), nullptr);
  EXPECT_FALSE(DataHelper::CanUnlockStoryItem("sea", "sea_1"));
  EXPECT_EQ(DataHelper::GetStoryPic("sea_pic"), nullptr);
}

TEST(StoryBooksFacadeTest, ADocumentWithoutStoriesGivesNoBooks) {
  testing_support::TestWorld world;
  content_startup::LoadBuiltIn(world, R"({"Global": [{"c_id": 0, "c_data": "1"}],
      "StoryBookPicture": [{"c_id": 1, "c_name": "alone"}]})");
  // Null would mean that no registry exists. After a load without books the list is there and
  // empty, so callers have to handle both.
  ASSERT_TRUE(DataHelper::GetAllStory());
  EXPECT_TRUE(DataHelper::GetAllStory()->empty());
  EXPECT_TRUE(DataHelper::GetStoryPic("alone")) << "pictures are read even without books";
}

}  // namespace
