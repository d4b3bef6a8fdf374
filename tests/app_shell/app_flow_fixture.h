#pragma once

// The app started headless through its real start-up road, with its data loaded and the app shell's flow
// controller and listeners set up as the game manager sets them up. The windows the flow opens that no screen
// family registers yet are stood in for by probe windows under their class names (a registered window is used as
// it is), so a test sees which windows were shown and hidden, and which requests reached the hubs.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app_shell/MainListener.h"
#include "app_shell/MainListener_DZ.h"
#include "app_shell/UILogicController.h"
#include "content/agents/LV_PlayerConfigAgent.h"
#include "content/catalogue/DataManager.h"
#include "engine/core/scoped_connection.h"
#include "framework/hubs/UIAction.h"
#include "paint_ui/windows/OfferTipWindow.h"
#include "framework/hubs/UIBridge.h"
#include "storage/LV_PlayerSaveConfig.h"
#include "support/app_run.h"
#include "ui/UIManager.h"
#include "ui/UIWindowClassRegistry.h"
#include "ui/window_test_support.h"

namespace app_flow_test {

inline const std::vector<std::string>& FlowWindows() {
  static const std::vector<std::string> names = {
      UILogicController::kMainWindow,          UILogicController::kStoryDetailWindow,
      UILogicController::kLoadingWindow,       UILogicController::kDetailWindow,
      UILogicController::kFinishWindow,        UILogicController::kPaintWindow,
      UILogicController::kUnlockPicTipWindow,  UILogicController::kRemoveMarkTipWindow,
      UILogicController::kNoAdCountDownWindow, UILogicController::kNoAdTipWindow,
      UILogicController::kRecordLoadingWindow, MainListener_DZ::kCommentWindow,
      MainListener_DZ::kActivityRewardWindow,  MainListener::kStartUpWindow};
  return names;
}

// The bag each probe window was last shown with, by class name.
inline std::map<std::string, LV_WindowParamPtr>& Bags() {
  static std::map<std::string, LV_WindowParamPtr> bags;
  return bags;
}

// The watch handler an offer window was opened with: from its probe's bag, or from the offer window itself once a
// family has built it.
inline LV_WindowParam::Action OfferWatchHandler(const UIManager& windows, const std::string& className) {
  if (const LV_WindowParamPtr bag = Bags()[className]) return bag->GetAction(UILogicController::kWatchBtnHandlerKey);
  const auto* offer = dynamic_cast<const OfferTipWindow*>(windows.FindWindow(className));
  return offer ? offer->watchBtnHandler : nullptr;
}

template <int N>
class BagProbe : public ui_test::ProbeWindow {
 protected:
  void OnBeforeShow(const LV_WindowParamPtr& bag) override {
    Bags()[className()] = bag;
    ui_test::ProbeWindow::OnBeforeShow(bag);
  }
};

// One probe class per name (a window class is one C++ type).
template <int N>
void RegisterProbeIfMissing(const std::vector<std::string>& names) {
  if constexpr (N < 16) {
    if (N < static_cast<int>(names.size())) {
      // A template builder goes with its world: a probe of an earlier world registers its template again.
      const UIWindowClass* registered = UIWindowClassRegistry::Find(names[N]);
      if (!registered || registered->type == typeid(BagProbe<N>)) ui_test::RegisterWindow<BagProbe<N>>(names[N]);
    }
    RegisterProbeIfMissing<N + 1>(names);
  }
}

class AppFlowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::is_directory("./assets/resources")) GTEST_SKIP() << "the app package is not built here";
    run_ = std::make_unique<testing_support::AppRun>(RunName());
    ASSERT_TRUE(run_->Start());
    ASSERT_TRUE(run_->PumpUntilDataLoaded());
    RegisterProbeIfMissing<0>(FlowWindows());
    Bags().clear();
    // As the game manager's start-up makes them.
    MainListener::Instance();
    MainListener_DZ::Instance();
    UILogicController::Instance();
    windows_ = UIManager::InstanceNotAutoCreate();
    ASSERT_NE(windows_, nullptr);
    Listen();
  }
  // Stops the app and starts it again on the same data folder, as the game manager would at a new launch.
  void Restart() {
    connections_.clear();
    run_->Stop();
    ASSERT_TRUE(run_->Start());
    ASSERT_TRUE(run_->PumpUntilDataLoaded());
    RegisterProbeIfMissing<0>(FlowWindows());
    MainListener::Instance();
    MainListener_DZ::Instance();
    UILogicController::Instance();
    windows_ = UIManager::InstanceNotAutoCreate();
    ASSERT_NE(windows_, nullptr);
    Listen();
  }
  void TearDown() override {
    connections_.clear();
    if (run_) run_->Stop();
    run_.reset();
  }

  static std::string RunName() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return std::string("flow-") + info->name();
  }

  void Listen() {
    const auto note = [this](std::string line) { requests.push_back(std::move(line)); };
    connections_.push_back(UIAction::onClickEnterGame.Connect([note](auto a) {
      note("enter " + a->nameId + (a->isVideoUnlockPic ? " video" : "") +
           (a->detailView_ClickBtn_Type == DetailView_ClickBtn_Type::No ? "" : " ad"));
    }));
    connections_.push_back(UIAction::onClickRePaint.Connect([note](auto a) { note("repaint " + a->nameId); }));
    connections_.push_back(UIAction::onClickDeleteMyPaint.Connect([note](auto a) { note("delete " + a->picName); }));
    connections_.push_back(UIBridge::onAfterDeletePicture.Connect([note](auto a) { note("deleted " + a->picName); }));
    connections_.push_back(UIAction::onDetailViewShow.Connect(
        [note](auto a) { note("detail " + a->picName + (a->isTopBanner ? " banner" : "")); }));
    connections_.push_back(UIAction::onRemoveMarkEvent.Connect([note](auto a) { note("remove mark " + a->picName); }));
    // The notice windows (toast, ad-token tip) float over the screens the flow opens: kept apart. So is the top
    // mask that a sliding screen (the story book) holds while it moves: it blocks input, it is no screen.
    connections_.push_back(windows_->onWindowShowImmediate.Connect([this](LV_AWindow& w) {
      const std::string name = w.className();
      if (name == "Panel_TopMaskWindow") return;
      (name == "Panel_Notice" || name == "Panel_AdTokenTip" ? notices : shown).push_back(name);
    }));
  }

  // Hides every window and forgets what was seen, keeping the stored click.
  void Clear() {
    windows_->HideAllWindow(true);
    run_->PumpUntil([] { return true; }, 2);
    requests.clear();
    shown.clear();
    notices.clear();
    Bags().clear();
  }

  bool IsShown(const std::string& name) const { return windows_->IsShown(name); }

  static LV_PlayerConfigAgent* Player() { return DataManager::Instance()->playerDataProxy(); }
  // A player record of the picture: started (painted, not finished) or finished.
  static void RecordPicture(const std::string& id, bool finished) {
    Player()->GetSaveData()->AddPic(std::make_shared<MyPictureInfo>(
        MyPictureInfo{id, "Animals", finished ? 1.f : 0.5f, finished, 0, false, "1700000000", 0}));
  }

  static void Click(const std::string& pic, PicViewType view, bool needVideo = false, bool watched = false,
                    int* finished = nullptr) {
    RaiseEvent(UIBridge::onPictureItemClick, [&](PictureItemClickArgs& a) {
      a.picName = pic;
      a.viewType = view;
      a.isNeedWatchVideoToUnlockPic = needVideo;
      a.isWatchedVideo = watched;
      if (finished) a.onFinish = [finished] { ++*finished; };
    });
  }

  std::unique_ptr<testing_support::AppRun> run_;
  UIManager* windows_ = nullptr;
  std::vector<std::string> requests;
  std::vector<std::string> shown;
  std::vector<std::string> notices;
  std::vector<engine::ScopedConnection> connections_;
};

}  // namespace app_flow_test
