#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "content/agents/LV_PlayerConfigAgent.h"
#include "content/agents/LoadedPlayerSave.h"
#include "content/catalogue/DataHelper.h"
#include "content/catalogue/DynamicDataHelper.h"
#include "content/catalogue/DynamicDataManager.h"
#include "content/catalogue/LikeData.h"
#include "content/catalogue/PictureData.h"
#include "engine/core/instantiate.h"
#include "engine/core/scene_object.h"
#include "engine/render/texture2d.h"
#include "framework/hubs/GameResponse.h"
#include "framework/hubs/HubEvent.h"
#include "framework/hubs/UIAction_2.h"
#include "framework/hubs/UIBridge.h"
#include "home/gallery/LV_GalleryPanel.h"
#include "storage/LV_PicExtension.h"
#include "support/app_run.h"
#include "support/ui_test_driver.h"
#include "ui/UIManager.h"
#include "ui/shared/IGameMainPanel.h"

namespace {

using testing_support::AppRun;
using testing_support::UiTestDriver;

// A gallery cell of the real window, bound to packaged pictures under player states the test sets.
class GalleryCellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::is_directory("./assets/resources")) GTEST_SKIP() << "the app package is not built here";
    run = std::make_unique<AppRun>(std::string("Cell_") +
                                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
    ASSERT_TRUE(run->Start());
    ASSERT_TRUE(run->PumpUntilDataLoaded());
    driver = std::make_unique<UiTestDriver>(*run);
    ASSERT_NE(UIManager::Instance()->ShowWindow("GameMainWindow"), nullptr);
    ASSERT_TRUE(driver->WaitShown("GameMainWindow"));
    ASSERT_TRUE(driver->WaitFrames(5)) << "the first show's settling re-binds the cells";
    gallery = LV_GalleryPanel::instance();
    ASSERT_NE(gallery, nullptr);
    cell = gallery->LV_GalleryImgItems[static_cast<size_t>(gallery->ShownPageView())][0].Get();
    ASSERT_NE(cell, nullptr);
    ASSERT_NE(LoadedPlayerSave(), nullptr);
  }
  // The player's record of a picture: painted, or finished.
  static void Play(const std::string& id, bool finished) {
    auto r = std::make_shared<MyPictureInfo>();
    r->picNameID = id;
    r->isFinished = finished;
    r->paintProgress = finished ? 1.f : 0.3f;
    LoadedPlayerSave()->GetSaveData()->AddPic(r);
  }
  static SinglePictureInfo Record(const std::string& id) {
    const PictureData* p = DataHelper::GetPicData(id);
    EXPECT_NE(p, nullptr) << id;
    return SinglePictureInfo(id, p ? p->className : "", 0, 0, p ? p->unlockType : PicUnlockType::None,
                             p && p->IsSpecialPic(), false, false, false, false);
  }
  static bool Shown(const engine::Handle<engine::SceneObject>& o) { return o.Get() && o->ActiveSelf(); }
  std::unique_ptr<AppRun> run;
  std::unique_ptr<UiTestDriver> driver;
  LV_GalleryPanel* gallery = nullptr;
  LV_GalleryImgItem* cell = nullptr;
};

// The marks of each look the content ships: video lock (hidden once painted), special (not once finished), the
// finished mark and its background, the social-page mark, and the find-more cell.
TEST_F(GalleryCellTest, EachPictureLookShowsItsMarks) {
  Play("animal_pig_3", false);  // video-locked, painted
  Play("place_igloo", true);    // special, finished
  struct Case {
    const char* id;
    bool faceBook;
    bool lockFlag, lockMark, special, finished, social;
  } cases[] = {
      {"animal_dog_2", false, true, true, false, false, false},
      {"animal_pig_3", false, true, false, false, false, false},
      {"animal_swan_2", false, false, false, true, false, false},
      {"place_igloo", false, false, false, false, true, false},
      {"animal_tiger_2", true, false, false, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    SinglePictureInfo pi = Record(c.id);
    pi.isFaceBookPic = c.faceBook;
    cell->SetItem(&pi, false);
    EXPECT_TRUE(cell->sceneObject()->ActiveSelf());
    EXPECT_EQ(cell->nameID, c.id);
    EXPECT_EQ(cell->isLockByAD, c.lockFlag);
    EXPECT_EQ(Shown(cell->adIconObj), c.lockMark);
    EXPECT_EQ(Shown(cell->specialObj), c.special);
    EXPECT_EQ(Shown(cell->finishedIma), c.finished);
    EXPECT_EQ(Shown(cell->finishedBg), c.finished);
    EXPECT_FALSE(Shown(cell->newRootObj)) << "no new flag in a fresh save";
    EXPECT_EQ(Shown(cell->faceBookIconObj), c.social);
    EXPECT_FALSE(Shown(cell->faceBookAddObj));
  }
  cell->SetItem(nullptr, true);
  EXPECT_TRUE(cell->sceneObject()->ActiveSelf());
  EXPECT_TRUE(Shown(cell->faceBookAddObj));
  for (const auto* o : {&cell->loadingObj, &cell->adIconObj, &cell->finishedIma, &cell->specialObj, &cell->newRootObj,
                        &cell->animateFlag})
    EXPECT_FALSE(Shown(*o));
  EXPECT_FALSE(cell->showingPic->sceneObject()->ActiveSelf());
  cell->SetItem(nullptr, false);
  EXPECT_FALSE(cell->sceneObject()->ActiveSelf());
  EXPECT_FALSE(Shown(cell->faceBookAddObj));
}

// The tap waits for the thumbnail and the end of a tab slide; a painted video-locked picture still asks for its
// video.
TEST_F(GalleryCellTest, TheTapWaitsForTheThumbnailAndReportsTheLock) {
  Play("ride_bus_2", false);
  const SinglePictureInfo pi = Record("ride_bus_2");
  std::vector<std::shared_ptr<PictureItemClickArgs>> clicks;
  auto token = UIBridge::onPictureItemClick.Connect(
      [&](const std::shared_ptr<PictureItemClickArgs>& a) { clicks.push_back(a); });
  cell->SetItem(&pi, false);
  ASSERT_TRUE(run->PumpUntil([&] { return cell->showingPic->texture() != nullptr; }, 600));
  EXPECT_FALSE(Shown(cell->loadingObj)) << "the spinner goes when the thumbnail comes";
  // The same cell before its thumbnail (a cached one may come at once): the tap is dropped.
  const auto texture = std::dynamic_pointer_cast<engine::Texture2D>(cell->showingPic->texture());
  ASSERT_NE(texture, nullptr);
  LV_PicExtension::SetTexture(cell->showingPic.Get(), nullptr, true);
  cell->OnClickTotalBtn();
  EXPECT_TRUE(clicks.empty()) << "no thumbnail yet";
  LV_PicExtension::SetTexture(cell->showingPic.Get(), texture, true);
  GameMainTabSlide::isTweeningPanel = true;
  cell->OnClickTotalBtn();
  GameMainTabSlide::isTweeningPanel = false;
  EXPECT_TRUE(clicks.empty()) << "not during a tab slide";
  EXPECT_FALSE(Shown(cell->adIconObj));
  cell->OnClickTotalBtn();
  ASSERT_EQ(clicks.size(), 1u);
  EXPECT_EQ(clicks[0]->picName, "ride_bus_2");
  EXPECT_TRUE(clicks[0]->isNeedWatchVideoToUnlockPic);
  EXPECT_EQ(clicks[0]->iPicItem, static_cast<IPictureItem*>(cell));
}

// Likes: the count in short text, the heart red at once after a like through the count-changed event, the my-like
// mark following the toggle.
TEST_F(GalleryCellTest, ALikeTurnsTheHeartRedAndFlipsTheMark) {
  const SinglePictureInfo pi = Record("animal_frog_2");
  cell->SetItem(&pi, false);
  cell->SetLikeCount(1500);
  EXPECT_EQ(cell->heartCount->text(), "1.5K");
  cell->SetLikeCount(999);
  EXPECT_EQ(cell->heartCount->text(), "999");
  EXPECT_EQ(cell->heartIcon->color(), engine::Color::White());
  EXPECT_FALSE(Shown(cell->btn_read));
  cell->__OnBtnLikeClick();
  EXPECT_TRUE(DataHelper::IsPicMyLike("animal_frog_2"));
  EXPECT_TRUE(Shown(cell->btn_read));
  // The like counts announce every change; another picture's count leaves this cell alone.
  auto announce = [](const std::string& id, int count) {
    RaiseEvent(GameResponse::Data::onPicLikeCountChanged, [&](PicLikeCountChangedArgs& a) {
      a.picNameID = id;
      a.likeCount = count;
    });
  };
  announce("animal_lion_2", 5);
  EXPECT_EQ(cell->heartCount->text(), "999");
  announce("animal_frog_2", 1);
  EXPECT_EQ(cell->heartIcon->color(), cell->redHeartColor) << "through the count-changed event";
  cell->__OnBtnLikeClick();
  EXPECT_FALSE(DataHelper::IsPicMyLike("animal_frog_2"));
  EXPECT_FALSE(Shown(cell->btn_read));
  announce("animal_frog_2", 0);
  EXPECT_EQ(cell->heartIcon->color(), engine::Color::White());
}

// Colour replacement over the thumbnail's kind, the painted state and the picture's type, with the gallery's four
// ramps: only the line art of a painted picture of type 1 or more is recoloured.
TEST_F(GalleryCellTest, ColourReplacementOnlyForThePaintedLineArtOfARecolouredPicture) {
  ASSERT_EQ(gallery->colorfulTextures.size(), 4u);
  ASSERT_NE(cell->cornerRadiusTool.Get(), nullptr);
  Play("animal_dinosaur_2", false);
  Play("animal_ducks_2", false);
  Play("flower_daffodil_3", false);
  Play("animal_tiger_2", false);
  struct Case {
    const char* id;
    PicTextureType kind;
    int ramp;  // -1: off
  } cases[] = {
      {"animal_dinosaur_2", PicTextureType::NoPaint_Low, 0}, {"animal_ducks_2", PicTextureType::NoPaint_Low, 2},
      {"flower_daffodil_3", PicTextureType::NoPaint_Low, 0}, {"animal_ducks_2", PicTextureType::Paint_Low, -1},
      {"animal_tiger_2", PicTextureType::NoPaint_Low, -1},   {"ride_car", PicTextureType::NoPaint_Low, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.id) + " kind " + std::to_string(static_cast<int>(c.kind)));
    const SinglePictureInfo pi = Record(c.id);
    cell->SetItem(&pi, false);
    cell->ApplyColorReplacement(c.kind);
    LV_CornerRadius* tool = cell->cornerRadiusTool.Get();
    EXPECT_EQ(tool->replacementEnable(), c.ramp >= 0);
    if (c.ramp >= 0) {
      EXPECT_EQ(tool->colorReplacementTex(), gallery->colorfulTextures[static_cast<size_t>(c.ramp)]);
    }
  }
}

// A cell that first becomes active tells the exposure analytics about its picture.
TEST_F(GalleryCellTest, ANewCellAnnouncesItsPictureOnce) {
  std::vector<engine::Handle<engine::SceneObject>> spawned;
  auto token = UIAction_2::onGalleryItemSpawn.Connect(
      [&](const std::shared_ptr<GalleryItemSpawnArgs>& a) { spawned.push_back(a->m_obj); });
  LV_GalleryImgItem* copy = engine::Instantiate(cell, cell->transform()->parent(), engine::Keep::Local);
  copy->sceneObject()->SetActive(true);
  ASSERT_TRUE(driver->WaitFrames(2));
  ASSERT_EQ(spawned.size(), 1u);
  EXPECT_EQ(spawned[0].Get(), copy->showingPic->sceneObject());
  copy->sceneObject()->SetActive(false);
  copy->sceneObject()->SetActive(true);
  ASSERT_TRUE(driver->WaitFrames(2));
  EXPECT_EQ(spawned.size(), 1u) << "once, when it first becomes active";
}

}  // namespace
