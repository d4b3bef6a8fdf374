#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/catalogue/PictureData.h"
#include "content/configuration/ConfigSections.h"
#include "home/gallery/LV_GalleryPanel.h"
#include "support/test_world.h"

namespace {

// A picture of a class: 'N' normal, 'A' a long picture's first half, 'B' its second half.
PictureData Pic(const std::string& id, char kind) {
  PictureData p;
  p.nameID = id;
  p.className = "Plain";
  p.isLongItemTag = kind != 'N';
  p.isFirstLongItemTag = kind == 'A';
  return p;
}

PictureClass Class(const std::string& name) {
  PictureClass c;
  c.name = name;
  return c;
}

// The cells of one class as letters: the picture's kind, 'p' for a placeholder.
std::string Cells(const LV_GalleryPanel::PictureInfos& infos) {
  std::string out;
  for (const SinglePictureInfo& pi : infos.picInfos)
    out += pi.isForLongItemPlace ? 'p' : pi.isFirstLongItemTag ? 'A' : pi.isLongItemTag ? 'B' : 'N';
  return out;
}

// A long picture's halves always start a grid line of two: a placeholder fills the line before a first half that
// would start at an odd count.
TEST(GalleryListsTest, APlaceholderFillsTheLineBeforeALongPicture) {
  testing_support::TestWorld world;
  struct Case {
    std::string kinds;
    std::string cells;
  };
  const Case cases[] = {
      {"NNAB", "NNAB"}, {"NAB", "NpAB"}, {"ABAB", "ABAB"}, {"NABNAB", "NpABNpAB"}, {"", ""}, {"NNN", "NNN"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kinds);
    std::vector<PictureData> pics;
    for (size_t i = 0; i < c.kinds.size(); ++i) pics.push_back(Pic("p" + std::to_string(i), c.kinds[i]));
    std::vector<PictureData*> list;
    for (PictureData& p : pics) list.push_back(&p);
    int bonus = 0, facebook = 0;
    const auto infos = LV_GalleryPanel::BuildPicInfos({Class("Plain")}, {&list}, {}, bonus, facebook);
    ASSERT_EQ(infos.size(), 1u);
    EXPECT_EQ(Cells(infos[0]), c.cells);
    // Every record carries its class and its picture's index in the class list (a placeholder its half's).
    for (const SinglePictureInfo& pi : infos[0].picInfos) {
      EXPECT_EQ(pi.pictureClassIndex, 0);
      EXPECT_EQ(pi.picNameID, "p" + std::to_string(pi.pictureIndex));
    }
    EXPECT_EQ(bonus, -1);
    EXPECT_EQ(facebook, -1);
  }
}

// The bonus category is the collected bonus pictures, marked as social-page pictures; a class without its picture
// list is logged and stays empty.
TEST(GalleryListsTest, TheBonusCategoryHoldsTheCollectedIdsAndAMissingListIsLogged) {
  testing_support::TestWorld world;
  world.ExpectLog(engine::LogType::Error, "pictureClassData Missing null");
  PictureData a = Pic("a", 'N');
  std::vector<PictureData*> all{&a};
  int bonus = 0, facebook = 0;
  const auto infos = LV_GalleryPanel::BuildPicInfos({Class("All"), Class("Facebook"), Class("Bonus"), Class("Missing")},
                                                    {&all, &all, nullptr, nullptr}, {"b2", "b1"}, bonus, facebook);
  ASSERT_EQ(infos.size(), 4u);
  EXPECT_EQ(bonus, 2);
  EXPECT_EQ(facebook, 1);
  ASSERT_EQ(infos[2].picInfos.size(), 2u);
  for (int j = 0; j < 2; ++j) {
    const SinglePictureInfo& pi = infos[2].picInfos[static_cast<size_t>(j)];
    EXPECT_EQ(pi.picNameID, j == 0 ? "b2" : "b1") << "newest first, as the save gives them";
    EXPECT_EQ(pi.pictureClassIndex, 2);
    EXPECT_EQ(pi.pictureIndex, j);
    EXPECT_TRUE(pi.isFaceBookPic);
    EXPECT_EQ(pi.unlockType, PicUnlockType::None);
  }
  EXPECT_TRUE(infos[3].picInfos.empty());
  EXPECT_EQ(world.CountLogs(engine::LogType::Error, "pictureClassData Missing null"), 1);
}

}  // namespace
