// The recommendation bridge against the player save and the catalogue of a real start.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ads_analytics/AnalyticsEnvironment.h"
#include "ads_analytics/VelmoPluginAndroid.h"
#include "content/agents/LV_ImgConfigAgent.h"
#include "content/catalogue/DataManager.h"
#include "engine/core/build_info.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "framework/hubs/LorviResponse.h"
#include "home/gallery/LV_GalleryPanel.h"
#include "platform/system_info.h"
#include "storage/LV_PlayerSaveConfig.h"
#include "support/app_run.h"
#include "ui/shared/LV_GalleryImgItem.h"

namespace {

using VP = VelmoPluginAndroid;

// Each test starts the whole app and works on its real player record. The record pointer is
// borrowed from the running app, so writing through it changes what the bridge reads, and it must
// not be used once run is gone.
class VelmoPlayerDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip here leaves run and record null, and TearDown still runs afterwards, which is why
    // TearDown uses neither.
    if (!std::filesystem::is_directory("./assets/resources")) GTEST_SKIP() << "the app package is not built here";
    run = std::make_unique<testing_support::AppRun>(std::string("VelmoData_") +
                                                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    ASSERT_TRUE(run->Start() && run->PumpUntilDataLoaded());
    engine::SetLogKeepAll(true);  // the bridge's lines are plain log lines, which a start filters out
    record = VP::PlayerRecord();
    ASSERT_NE(record, nullptr);
    // The start has already gone through a data load. Resetting puts the bridge back to its state
    // before the load, so that each test can call the load hook at the moment it chooses.
    VP::Reset();
    VP::Settings s;
    s.appId = "0123456789abcdef";
    VP::Configure(s);
  }
  void TearDown() override {
    engine::SetLogKeepAll(false);
    VP::Configure({});
  }
  void Frames(int n) {
    // The condition is never true, so the pump runs for its full n frames.
    run->PumpUntil([] { return false; }, n);
  }
  std::unique_ptr<testing_support::AppRun> run;
  PlayerEventInfo* record = nullptr;
};

TEST_F(VelmoPlayerDataTest, TheDataLoadHookFillsANewRecordAndKeepsAFilledOne) {
  const platform::SystemInfo device = platform::ReadSystemInfo(engine::Engine::Options().data_dir);
  const auto& isAndroid = AnalyticsEnvironment::Get().isAndroid;
  // An unset isAndroid hook counts as not Android, so the expected name is then IOS.
  const std::string platformName = isAndroid && isAndroid() ? "ANDROID" : "IOS";
  *record = PlayerEventInfo();
  // An old version on an otherwise empty record shows that the hook overwrites it rather than only
  // filling gaps.
  record->version = std::string("0.0.1");
  VP::OnDataManagerLoadEnd();
  EXPECT_TRUE(VP::state().isDataLoaded);
  EXPECT_EQ(record->appId.value_or(""), "0123456789abcdef");
  EXPECT_EQ(record->version.value_or(""), std::string(engine::BuildVersion()));
  EXPECT_EQ(record->platform.value_or(""), platformName);
  EXPECT_EQ(record->mobile_brand_name.value_or(""), device.deviceModel);
  EXPECT_EQ(record->mobile_model_name.value_or(""), device.deviceName);
  // The fallback word tells a field set to an empty string from one that was never set; only the
  // first passes.
  EXPECT_EQ(record->mobile_marketing_name.value_or("unset"), "");
  EXPECT_EQ(record->mobile_os_hardware_model.value_or(""), device.deviceName);
  // The same hook also copies the record's values into the bridge's own state.
  EXPECT_EQ(VP::state().s_appId, "0123456789abcdef");
  EXPECT_EQ(VP::state().mobile_model_name, device.deviceName);

  // A record whose application id is set keeps its device fields; only the version is refreshed.
  *record = PlayerEventInfo();
  record->appId = std::string("feedfacefeedface");
  record->mobile_brand_name = std::string("Kept brand");
  record->platform = std::string("KEPT");
  record->version = std::string("0.0.1");
  VP::OnDataManagerLoadEnd();
  // The configured id 0123456789abcdef does not replace the one already in the record.
  EXPECT_EQ(record->appId.value_or(""), "feedfacefeedface");
  EXPECT_EQ(record->mobile_brand_name.value_or(""), "Kept brand");
  EXPECT_EQ(record->platform.value_or(""), "KEPT");
  EXPECT_EQ(record->version.value_or(""), std::string(engine::BuildVersion()));
  EXPECT_EQ(VP::state().mobile_brand_name, "Kept brand");
  EXPECT_EQ(run->CountLines("直接 Wait2CallInitializedMethods()"), 0) << "no account id and no country yet";
}

TEST_F(VelmoPlayerDataTest, TheAccountIdBeforeAndAfterTheDataLoad) {
  *record = PlayerEventInfo();
  // With the country known, the account id is the only thing the cached events still wait for.
  record->country = std::string("Iceland");
  VP::OnUserIDAttributeFetch("acc-1");
  Frames(3);
  EXPECT_FALSE(record->accountId.has_value()) << "held until the data has loaded";
  // This load finds no account id in the record, so the bridge takes the waiting path. The held id
  // is written a few frames later, and the next check of the wait then logs the delayed line. The
  // load at the end of the test finds both values and logs the direct line instead.
  VP::OnDataManagerLoadEnd();
  Frames(3);
  EXPECT_EQ(record->accountId.value_or(""), "acc-1");
  EXPECT_EQ(run->CountLines("设置成功_tempAccountID accountID=acc-1"), 1);
  Frames(90);  // the wait checks once a second
  EXPECT_EQ(run->CountLines("延迟执行 Wait2CallInitializedMethods()"), 1);

  VP::OnUserIDAttributeFetch("acc-2");
  EXPECT_EQ(record->accountId.value_or(""), "acc-2") << "written at once after the load";
  // An id written at once logs a different line from one that was held, so the two paths can be
  // told apart.
  EXPECT_EQ(run->CountLines("设置成功accountID=acc-2"), 1);
  // Both known at the load: the cached events go at once.
  VP::OnDataManagerLoadEnd();
  EXPECT_EQ(run->CountLines("直接 Wait2CallInitializedMethods()"), 1);
}

TEST_F(VelmoPlayerDataTest, TheDesignedHandlerTakesKnownPicturesIntoSpecial) {
  LV_GalleryPanel* gallery = LV_GalleryPanel::instance();
  ASSERT_NE(gallery, nullptr);
  const auto& cells = gallery->LV_GalleryImgItems[static_cast<size_t>(gallery->ShownPageView())];
  ASSERT_GE(cells.size(), 2u);
  // Ids taken from the shown page are sure to be in the catalogue.
  const std::string known = cells[0]->nameID, already = cells[1]->nameID;
  LV_ImgConfigAgent* catalogue = DataManager::InstanceNotAutoCreate()->picDataProxy();
  // Put into Special beforehand, so that the handler meets one picture that it must refuse as a
  // duplicate.
  ASSERT_TRUE(catalogue->AddRecomendPicToSpecial(already)) << "the catalogue has a Special class";
  std::vector<std::string> forGallery, forFinish;
  int galleryRaises = 0;
  auto c1 = LorviResponse::OnGetRecommendPics.Connect([&](std::vector<std::string> ids) {
    ++galleryRaises;
    forGallery = std::move(ids);
  });
  auto c2 = LorviResponse::OnGetRecommendPics_FinishPanle.Connect(
      [&](std::vector<std::string> ids) { forFinish = std::move(ids); });
  // One id for each outcome: known is accepted, no_such_picture is not in the catalogue and
  // already is in Special. The gallery therefore gets one id and the finish panel gets three.
  const std::vector<std::string> answer = {known, "no_such_picture", already};
  VP::OnRecommendPictures(true, answer);
  EXPECT_EQ(forGallery, (std::vector<std::string>{known})) << "only a known picture not already there";
  EXPECT_EQ(forFinish, answer) << "the finish panel gets the whole list";
  // The first answer moved known into Special as well, so now all three ids are refused and the
  // gallery count stays at 1.
  VP::OnRecommendPictures(true, {"no_such_picture", already, known});
  EXPECT_EQ(galleryRaises, 1) << "nothing accepted: the gallery hears nothing";
  forFinish.clear();
  VP::OnRecommendPictures(false, {});
  EXPECT_TRUE(forFinish.empty()) << "a failed answer raises nothing";
}

}  // namespace
