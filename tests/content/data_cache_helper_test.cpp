/*
 * Shows four pictures in list cells, runs one of the two DataCacheHelper clean-ups and checks what
 * is left in the views and in the texture cache. The fixture first writes the two story images to
 * disk, and ShowAll() must succeed before a clean-up means anything, since it fills the views that
 * Shown() reads. Views and cache are checked apart, because a texture can leave its view and still
 * stay cached while something holds it.
 */
#include "content/catalogue/DataCacheHelper.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "content/configuration/LV_ConfigCacheMgr.h"
#include "engine/canvas/raw_image.h"
#include "engine/core/scene_object.h"
#include "engine/io/files.h"
#include "engine/render/texture2d.h"
#include "picture_loading_fixture.h"
#include "storage/LV_ImgLoadAgent.h"
#include "storage/LV_PicExtension.h"
#include "storage/PathDefine.h"

namespace {

namespace files = engine::files;

// List cells showing pictures through the real data manager: the built-in picture's thumbnail and middle line
// art, a story picture and a story cover from their stored files.
class DataCacheHelperTest : public picture_loading::PictureLoadingFixture {
 protected:
  struct Cell {
    std::string id;
    PicTextureType type;
    PicSourceType source;
  };

  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(PictureLoadingFixture::SetUp());
    StoreImage("story_pic", PicSourceType::Story_Net);
    StoreImage("story_cover", PicSourceType::Story_Cover);
  }

  // An ASSERT that fails in here returns from this helper only, but the recorded failure still
  // keeps the test body from running after SetUp().
  static void StoreImage(const std::string& id, PicSourceType source) {
    const std::string path = PathDefine::GetPicTexturePath(id, PicTextureType::NetImageIcon, source, false);
    ASSERT_TRUE(files::CreateDirectories(files::Parent(path)));
    auto texture = engine::Texture2D::Create(8, 8, engine::TextureFormat::RGBA32, false, id);
    // The path comes from the source, and so does the encoding: JPG for the cover, PNG for the
    // story picture.
    const auto bytes = source == PicSourceType::Story_Cover ? texture->EncodeToJPG(90) : texture->EncodeToPNG();
    ASSERT_TRUE(files::WriteAllBytes(path, bytes));
    texture->Destroy();
  }

  // Shows every cell and waits until each shows its texture.
  void ShowAll() {
    for (const auto& [name, cell] : cells_) {
      // A reference into the map: a new name starts as null and is filled in here, while a second
      // ShowAll() finds the old view and reuses it.
      engine::RawImage*& view = views_[name];
      if (!view) view = engine::SceneObject::Create(name)->AddComponent<engine::RawImage>();
      // The callback copies the pointer, not the reference, so it can run after this loop step has
      // ended.
      LV_PicExtension::LoadPicture(view, cell.id, cell.type, cell.source,
                                   [view](engine::Texture2DPtr t) { LV_PicExtension::SetTexture(view, t); });
    }
    ASSERT_TRUE(world_.PumpRealtime(
        [&] {
          for (const auto& [name, view] : views_)
            if (!view->texture()) return false;
          return true;
        },
        3000));
  }

  // One word per cell lets a single EXPECT_EQ compare the whole screen and print which cell
  // differs.
  std::map<std::string, std::string> Shown() const {
    std::map<std::string, std::string> shown;
    for (const auto& [name, view] : views_) shown[name] = view->texture() ? "shown" : "empty";
    return shown;
  }

  // The lookup uses id and type without the source; at() throws for a name that is not in cells_.
  bool Cached(const std::string& name) const {
    const Cell& cell = cells_.at(name);
    return LV_ConfigCacheMgr::Instance()->GetTextureCache(cell.id, cell.type) != nullptr;
  }

  // The first two cells share the id local_pic, so only their type tells the clean-up and the
  // cache which is which.
  const std::map<std::string, Cell> cells_ = {
      {"thumbnail", {"local_pic", PicTextureType::NoPaint_Low, PicSourceType::Default}},
      {"middle", {"local_pic", PicTextureType::NoPaint_Middle, PicSourceType::Default}},
      {"story", {"story_pic", PicTextureType::NetImageIcon, PicSourceType::Story_Net}},
      {"cover", {"story_cover", PicTextureType::NetImageIcon, PicSourceType::Story_Cover}},
  };
  std::map<std::string, engine::RawImage*> views_;
};

TEST_F(DataCacheHelperTest, StartingAPaintingEmptiesEveryViewButTheMiddleLineArtAndFreesWhatNobodyHolds) {
  ASSERT_NO_FATAL_FAILURE(ShowAll());
  // The shared pointer keeps the object readable after its view has let go, so alive() can still
  // be asked below.
  const std::shared_ptr<engine::Texture> thumbnail = views_["thumbnail"]->texture();
  // A holder outside the views keeps its texture through the clean-up.
  auto held = LV_ConfigCacheMgr::Instance()->GetTextureCache("story_cover", PicTextureType::NetImageIcon);
  ASSERT_TRUE(held);
  // Paired with the Release() at the end of the test; this hold is why the cover is expected to
  // leave its view but stay cached.
  held->Retain();

  DataCacheHelper::ClearPicCache_OnStartPaint();
  EXPECT_EQ(Shown(), (std::map<std::string, std::string>{
                         {"cover", "empty"}, {"middle", "shown"}, {"story", "empty"}, {"thumbnail", "empty"}}));
  EXPECT_FALSE(thumbnail->alive()) << "freed at once, not after its release delay";
  EXPECT_FALSE(Cached("thumbnail"));
  EXPECT_FALSE(Cached("story"));
  EXPECT_TRUE(Cached("middle"));
  EXPECT_TRUE(Cached("cover")) << "still held";
  EXPECT_TRUE(held->GetTexture()->alive());
  held->Release();
}

TEST_F(DataCacheHelperTest, OpeningAStoryBookKeepsTheBooksOwnPictures) {
  ASSERT_NO_FATAL_FAILURE(ShowAll());
  DataCacheHelper::ClearPicCache_OnStorybook();
  EXPECT_EQ(Shown(), (std::map<std::string, std::string>{
                         {"cover", "shown"}, {"middle", "shown"}, {"story", "shown"}, {"thumbnail", "empty"}}));
  EXPECT_FALSE(Cached("thumbnail"));
  EXPECT_TRUE(Cached("story"));

  // Shown again, the thumbnail comes back through the data manager.
  ASSERT_NO_FATAL_FAILURE(ShowAll());
  EXPECT_TRUE(Cached("thumbnail"));
}

// Uses no fixture, so nothing has been shown or cached. The null instance at the end proves that
// neither clean-up creates the cache manager just to empty it.
TEST(DataCacheHelperAlone, WithoutCachesOrViewsNothingHappens) {
  testing_support::TestWorld world;
  DataCacheHelper::ClearPicCache_OnStartPaint();
  DataCacheHelper::ClearPicCache_OnStorybook();
  EXPECT_EQ(LV_ConfigCacheMgr::InstanceNotAutoCreate(), nullptr);
}

}  // namespace
