#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app_shell/windows/popup_run.h"
#include "content/catalogue/DataHelper.h"
#include "engine/canvas/image.h"
#include "engine/canvas/raw_image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text.h"
#include "engine/core/scene_object.h"
#include "framework/hubs/GameResponse.h"
#include "framework/hubs/UIAction.h"
#include "paint_ui/windows/Panel_BucketTip.h"
#include "paint_ui/windows/Panel_like.h"
#include "ui/UIManager.h"
#include "ui/effects/LV_UIDiffuseOverlay.h"
#include "ui/widgets/LV_BigValueTool.h"

namespace {

constexpr const char* kPicture = "animal_pig_3";
const std::string kLike = "Panel_like/bg/";
const std::string kTip = "Panel_BucketTip/panel/";

std::string SpriteName(const engine::Image* image) {
  std::string name = image && image->sprite() ? image->sprite()->name : std::string();
  if (const size_t clone = name.find("(Clone)"); clone != std::string::npos) name.erase(clone);
  return name;
}

bool Shown(const engine::Component* c) { return c && c->sceneObject()->ActiveSelf(); }

engine::Vector2 MarkPos(const Panel_like& w) {
  return w.likeImg.Get()->sceneObject()->GetComponent<engine::RectTransform>()->anchored_position();
}

// The hub's picture and flag are plain statics: each test puts back what it found.
struct LikeState {
  LikeState(std::string picture, bool loaded)
      : oldPicture(UIAction::_gamePic), oldLoaded(UIAction::isLoadLikeDataFinish) {
    UIAction::_gamePic = std::move(picture);
    UIAction::isLoadLikeDataFinish = loaded;
  }
  ~LikeState() {
    UIAction::_gamePic = oldPicture;
    UIAction::isLoadLikeDataFinish = oldLoaded;
  }
  std::string oldPicture;
  bool oldLoaded;
};

// A picture with no like record (the like data is never downloaded in this version) shows no count, the mark in the
// middle and the not-liked look; the like button waits for the like data.
TEST(LikePromptTest, WithoutLikeDataTheCountIsHiddenAndTheButtonWaits) {
  if (!std::filesystem::is_directory("./assets/resources")) GTEST_SKIP() << "the app package is not built here";
  PopupRun popup{"LikePromptNoRecord"};
  ASSERT_TRUE(popup.Start(popup.Options()));
  LikeState state(kPicture, false);
  auto* w = popup.Open<Panel_like>();
  ASSERT_NE(w, nullptr);
  EXPECT_FALSE(Shown(w->likeCount.Get()));
  EXPECT_EQ(w->likeCount.Get()->text(), "0");
  EXPECT_EQ(MarkPos(*w), (engine::Vector2{0.f, 0.f}));
  EXPECT_EQ(SpriteName(w->likeImg.Get()), Panel_like::kNotLikedSprite);
  EXPECT_FALSE(Shown(w->_text.Get()));
  ASSERT_TRUE(popup.driver->Tap(kLike + "likeBtn"));
  EXPECT_FALSE(DataHelper::IsPicMyLike(kPicture)) << "no like before the like data is there";
  EXPECT_EQ(SpriteName(w->likeImg.Get()), Panel_like::kNotLikedSprite);

  // Once the data is there the button toggles the player's like, and the mark follows it.
  UIAction::isLoadLikeDataFinish = true;
  ASSERT_TRUE(popup.driver->Tap(kLike + "likeBtn"));
  EXPECT_TRUE(DataHelper::IsPicMyLike(kPicture));
  EXPECT_EQ(SpriteName(w->likeImg.Get()), Panel_like::kLikedSprite);
  ASSERT_TRUE(popup.driver->Tap(kLike + "likeBtn"));
  EXPECT_FALSE(DataHelper::IsPicMyLike(kPicture));
  EXPECT_EQ(SpriteName(w->likeImg.Get()), Panel_like::kNotLikedSprite);
  EXPECT_EQ(w->likeImg.Get()->color(), engine::Color::White());
  EXPECT_TRUE(popup.run.Errors().empty()) << popup.run.Errors().front();
}

// A new count for the prompt's picture shows it shortened from 1000 up, puts the mark back beside it and floats the
// text up for 0.4 s; counts of other pictures change nothing, and a count below 1 hides the number again.
TEST(LikePromptTest, ALikeCountChangeShowsTheShortenedCount) {
  if (!std::filesystem::is_directory("./assets/resources")) GTEST_SKIP() << "the app package is not built here";
  PopupRun popup{"LikePromptCount"};
  ASSERT_TRUE(popup.Start(popup.Options()));
  LikeState state(kPicture, true);
  auto* w = popup.Open<Panel_like>();
  ASSERT_NE(w, nullptr);
  auto raise = [](const char* picture, int count) {
    RaiseEvent(GameResponse::Data::onPicLikeCountChanged, [&](PicLikeCountChangedArgs& a) {
      a.picNameID = picture;
      a.likeCount = count;
    });
  };
  raise("animal_lion_2", 5);
  EXPECT_FALSE(Shown(w->likeCount.Get())) << "another picture's count";
  EXPECT_FALSE(w->isTextFloating());

  raise(kPicture, 1234);
  ASSERT_TRUE(Shown(w->likeCount.Get()));
  EXPECT_EQ(w->likeCount.Get()->text(), LV_BigValueTool::ChangeBigValue_To_String(1234));
  EXPECT_NE(w->likeCount.Get()->text(), "1234") << "shortened";
  EXPECT_EQ(MarkPos(*w), w->orginalLikeImgAnchorPos());
  EXPECT_TRUE(Shown(w->_text.Get()));
  EXPECT_TRUE(w->isTextFloating());
  ASSERT_TRUE(popup.driver->WaitFrames(30));  // 0.5 s
  EXPECT_FALSE(w->isTextFloating());
  EXPECT_FALSE(Shown(w->_text.Get()));
  EXPECT_NEAR(w->_text.Get()->transform()->localPosition().y, w->orginalTextHeight() + Panel_like::kTextRise, 0.5f);

  raise(kPicture, 0);
  EXPECT_FALSE(Shown(w->likeCount.Get()));
  EXPECT_EQ(MarkPos(*w), (engine::Vector2{0.f, 0.f}));
  EXPECT_TRUE(popup.run.Errors().empty()) << popup.run.Errors().front();
}

// Every way out hides the prompt first and then tells the screen, once.
TEST(LikePromptTest, EveryWayOutReportsOnceAfterHiding) {
  if (!std::filesystem::is_directory("./assets/resources")) GTEST_SKIP() << "the app package is not built here";
  const char* ways[] = {"closeBtn", "quitBtn", "back"};
  for (const char* way : ways) {
    SCOPED_TRACE(way);
    PopupRun popup{std::string("LikePromptExit_") + way};
    ASSERT_TRUE(popup.Start(popup.Options()));
    LikeState state(kPicture, false);
    auto* w = popup.Open<Panel_like>();
    ASSERT_NE(w, nullptr);
    int reports = 0;
    bool shownAtReport = true;
    auto connection = UIAction::onLikeViewClickQuit.Connect([&](const std::shared_ptr<LikeViewClickQuitArgs>&) {
      ++reports;
      shownAtReport = w->IsShown();
    });
    if (std::string(way) == "back") {
      ASSERT_TRUE(popup.driver->Back());
    } else {
      ASSERT_TRUE(popup.driver->Tap(kLike + way));
    }
    ASSERT_TRUE(popup.driver->WaitHidden("Panel_like"));
    ASSERT_TRUE(popup.driver->WaitFrames(40));  // the exit animation
    EXPECT_EQ(reports, 1);
    EXPECT_FALSE(shownAtReport);
  }
}

// The bucket tip refuses its close button until the colour has swept over the picture once; OK works at once. Each
// loop lasts 3.1 s and ends with the opener's callback; hiding stops the loop.
TEST(BucketTipTest, CloseWaitsForTheFirstSweepAndOkAlwaysWorks) {
  if (!std::filesystem::is_directory("./assets/resources")) GTEST_SKIP() << "the app package is not built here";
  PopupRun popup{"BucketTipClose"};
  ASSERT_TRUE(popup.Start(popup.Options()));
  auto& driver = *popup.driver;
  auto* w = popup.Open<Panel_BucketTip>();
  ASSERT_NE(w, nullptr);
  int closes = 0, oks = 0, loops = 0;
  w->closeBtnHandler = [&] { ++closes; };
  w->okBtnHandler = [&] { ++oks; };
  w->PlayAnimation([&] { ++loops; });
  EXPECT_FALSE(w->isCanHide());
  ASSERT_TRUE(driver.WaitFrames(60));  // 1 s: finger tapped, the colour half way
  ASSERT_TRUE(driver.Tap(kTip + "btn_close"));
  EXPECT_EQ(closes, 0);
  EXPECT_TRUE(w->IsShown()) << "close refused during the first sweep";
  EXPECT_GT(w->overlay.Get()->amount(), 0.f);
  EXPECT_LT(w->overlay.Get()->amount(), 1.f);
  EXPECT_LT(w->img_finger.Get()->color().a, 0.01f) << "the finger has faded";
  ASSERT_TRUE(driver.WaitFrames(45));  // past 1.6 s
  EXPECT_TRUE(w->isCanHide());
  EXPECT_EQ(loops, 0);
  ASSERT_TRUE(driver.WaitFrames(96));  // past 3.1 s
  EXPECT_EQ(loops, 1);
  EXPECT_LT(w->overlay.Get()->amount(), 0.5f) << "the next loop starts over";
  ASSERT_TRUE(driver.Tap(kTip + "btn_close"));
  ASSERT_TRUE(driver.WaitHidden("Panel_BucketTip"));
  ASSERT_TRUE(driver.WaitFrames(40));  // the exit animation
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(w->isPlaying()) << "hiding stops the demonstration";

  // Shown again: close refused again until its own first sweep; OK at once.
  ASSERT_EQ(popup.Open<Panel_BucketTip>(), w);
  EXPECT_FALSE(w->isCanHide());
  w->PlayAnimation();
  ASSERT_TRUE(driver.Tap(kTip + "btn_ok"));
  ASSERT_TRUE(driver.WaitHidden("Panel_BucketTip"));
  EXPECT_EQ(oks, 1);
  EXPECT_EQ(closes, 1);
  EXPECT_TRUE(popup.run.Errors().empty()) << popup.run.Errors().front();
}

// The demonstration's pictures come from the atlas; the OK button's short label is laid out beside its icon.
TEST(BucketTipTest, ThePicturesAreLoadedAndTheOkRowIsLaidOut) {
  if (!std::filesystem::is_directory("./assets/resources")) GTEST_SKIP() << "the app package is not built here";
  PopupRun popup{"BucketTipParts"};
  ASSERT_TRUE(popup.Start(popup.Options()));
  auto* w = popup.Open<Panel_BucketTip>();
  ASSERT_NE(w, nullptr);
  ASSERT_NE(w->img_base.Get()->texture(), nullptr);
  ASSERT_NE(w->overlay.Get()->overlayTex(), nullptr);
  EXPECT_EQ(w->img_base.Get()->texture()->width(), w->overlay.Get()->overlayTex()->width());
  engine::Text* label = w->lb_btn.Get();
  ASSERT_LE(label->preferred_width(), Panel_BucketTip::kOkLabelMaxWidth);
  engine::Transform* row = w->btn_ok.Get()->transform()->GetChild(0);
  auto* icon = row->GetChild(0)->sceneObject()->GetComponent<engine::RectTransform>();
  auto* text = label->sceneObject()->GetComponent<engine::RectTransform>();
  const float total = icon->size_delta().x + Panel_BucketTip::kOkRowSpacing + label->preferred_width();
  EXPECT_NEAR(icon->anchored_position().x, -total / 2.f + icon->size_delta().x / 2.f, 1.f);
  EXPECT_NEAR(text->anchored_position().x, total / 2.f - label->preferred_width() / 2.f, 1.f);
}

}  // namespace
