#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app_shell/windows/LV_WindowComment.h"
#include "app_shell/windows/LV_WindowCommentTip.h"
#include "app_shell/windows/LV_WindowNoAdTip.h"
#include "engine/canvas/canvas_group.h"
#include "engine/core/scene_object.h"
#include "framework/GamePrefs.h"
#include "framework/GamePrefsKey.h"
#include "platform/url_opener.h"
#include "popup_run.h"

namespace {

const std::string kStars = "LV_WindowComment/bg/starGroup/Star";

struct StarCase {
  const char* name;
  std::vector<int> taps;  // 1-based stars, in order
  bool rate;              // the rate button is tapped at the end (else the close button)
  int stored;             // "CommentStarCount" afterwards (-1: never written)
  bool storeOpened, tipShown;
};

// What a rating leads to: every star lit goes to the store page, fewer to the mail offer, closing stores nothing.
TEST(RatingWindowsTest, StarOutcomes) {
  if (!std::filesystem::is_directory("./assets/resources")) GTEST_SKIP() << "the app package is not built here";
  const StarCase cases[] = {
      {"five stars", {5}, true, 5, true, false},
      {"three stars", {3}, true, 3, false, true},
      {"one star", {1}, true, 1, false, true},
      {"changed from two to four", {2, 4}, true, 4, false, true},
      {"changed from two to five", {2, 5}, true, 5, true, false},
      {"closed after a star", {4}, false, -1, false, false},
  };
  for (const StarCase& c : cases) {
    SCOPED_TRACE(c.name);
    PopupRun popup{std::string("RatingStars_") + std::to_string(&c - cases)};
    ASSERT_TRUE(popup.Start(popup.Options()));
    platform::UrlOpener::Get().Reset();
    auto* w = popup.Open<LV_WindowComment>();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->starItemCount(), 5);
    auto& driver = *popup.driver;
    EXPECT_FALSE(driver.Find("LV_WindowComment/bg/rateBtn")) << "no rate button before a star";
    for (int star : c.taps) ASSERT_TRUE(driver.Tap(kStars + std::to_string(star - 1)));
    EXPECT_EQ(w->starCount(), c.taps.back());
    ASSERT_TRUE(driver.WaitFrames(40));  // the rate button's fade
    ASSERT_TRUE(driver.Tap(c.rate ? "LV_WindowComment/bg/rateBtn" : "LV_WindowComment/bg/closeBtn"));
    ASSERT_TRUE(driver.WaitHidden("LV_WindowComment"));
    EXPECT_EQ(GamePrefs::GetInt(GamePrefsKey::CommentStarCountKey, -1), c.stored);
    EXPECT_EQ(!platform::UrlOpener::Get().Opened().empty(), c.storeOpened);
    if (c.tipShown) {
      EXPECT_TRUE(driver.WaitShown("LV_WindowCommentTip"));
    }
    UIManager* mgr = UIManager::Instance();
    EXPECT_EQ(mgr->IsWindowShown<LV_WindowCommentTip>(), c.tipShown);
    EXPECT_TRUE(popup.run.Errors().empty()) << popup.run.Errors().front();
  }
}

// The lit stars follow the last tap; the rate button fades in once, with the first star, and every opening starts
// again with no star and no button.
TEST(RatingWindowsTest, StarsLightUpToTheTappedOneAndTheButtonFadesInOnce) {
  if (!std::filesystem::is_directory("./assets/resources")) GTEST_SKIP() << "the app package is not built here";
  PopupRun popup{"RatingFade"};
  ASSERT_TRUE(popup.Start(popup.Options()));
  auto* w = popup.Open<LV_WindowComment>();
  ASSERT_NE(w, nullptr);
  auto& driver = *popup.driver;
  auto starSprite = [&](int index) {
    auto* image = w->starGroup.Get()->transform()->GetChild(index)->sceneObject()->GetComponent<engine::Image>();
    std::string name = image->sprite() ? image->sprite()->name : std::string();
    if (const size_t clone = name.find("(Clone)"); clone != std::string::npos) name.erase(clone);
    return name;
  };
  ASSERT_TRUE(driver.Tap(kStars + "2"));
  auto* group = w->rateBtn.Get()->sceneObject()->GetComponent<engine::CanvasGroup>();
  ASSERT_NE(group, nullptr);
  EXPECT_LT(group->alpha, 1.f) << "fading in";
  ASSERT_TRUE(driver.WaitFrames(40));
  EXPECT_FLOAT_EQ(group->alpha, 1.f);
  ASSERT_TRUE(driver.Tap(kStars + "1"));
  EXPECT_FLOAT_EQ(group->alpha, 1.f) << "a second star does not fade the button again";
  EXPECT_EQ(starSprite(0), w->sprite_star);
  EXPECT_EQ(starSprite(1), w->sprite_star);
  EXPECT_EQ(starSprite(2), w->sprite_emptyStar);
  ASSERT_TRUE(driver.Back());
  ASSERT_TRUE(driver.WaitHidden("LV_WindowComment"));
  ASSERT_TRUE(driver.WaitFrames(40));
  ASSERT_NE(popup.Open<LV_WindowComment>(), nullptr);
  EXPECT_EQ(w->starCount(), 0);
  EXPECT_EQ(starSprite(0), w->sprite_emptyStar);
  EXPECT_FALSE(driver.Find("LV_WindowComment/bg/rateBtn"));
}

// The mail offer: OK writes to the makers, later and close only close.
TEST(RatingWindowsTest, CommentTipMailsOnlyOnOk) {
  if (!std::filesystem::is_directory("./assets/resources")) GTEST_SKIP() << "the app package is not built here";
  for (const char* button : {"okBtn", "laterBtn", "closeBtn"}) {
    SCOPED_TRACE(button);
    PopupRun popup{std::string("CommentTip_") + button};
    ASSERT_TRUE(popup.Start(popup.Options()));
    platform::UrlOpener::Get().Reset();
    ASSERT_NE(popup.Open<LV_WindowCommentTip>(), nullptr);
    ASSERT_TRUE(popup.driver->Tap(std::string("LV_WindowCommentTip/bg/") + button));
    ASSERT_TRUE(popup.driver->WaitHidden("LV_WindowCommentTip"));
    const auto opened = platform::UrlOpener::Get().Opened();
    EXPECT_EQ(opened.size(), std::string(button) == "okBtn" ? 1u : 0u);
    if (!opened.empty()) {
      EXPECT_EQ(opened[0].rfind("mailto:", 0), 0u) << opened[0];
    }
  }
}

// The no-video notice stays through a tap on its mask; the close button and the back key close it.
TEST(RatingWindowsTest, NoAdTipIgnoresTheMask) {
  if (!std::filesystem::is_directory("./assets/resources")) GTEST_SKIP() << "the app package is not built here";
  PopupRun popup{"NoAdTip"};
  ASSERT_TRUE(popup.Start(popup.Options()));
  auto& driver = *popup.driver;
  ASSERT_NE(popup.Open<LV_WindowNoAdTip>(), nullptr);
  ASSERT_TRUE(driver.TapAt({540, 60}));  // the mask above the body
  ASSERT_TRUE(driver.WaitFrames(40));
  EXPECT_TRUE(UIManager::Instance()->IsWindowShown<LV_WindowNoAdTip>());
  ASSERT_TRUE(driver.Tap("LV_WindowNoAdTip/bg/m_closeBtn"));
  ASSERT_TRUE(driver.WaitHidden("LV_WindowNoAdTip"));
  ASSERT_TRUE(driver.WaitFrames(40));
  ASSERT_NE(popup.Open<LV_WindowNoAdTip>(), nullptr);
  ASSERT_TRUE(driver.Back());
  ASSERT_TRUE(driver.WaitHidden("LV_WindowNoAdTip"));
}

}  // namespace
