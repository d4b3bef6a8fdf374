/*
 * Counts finished pictures, decides after a replay whether to ask for a rating, and opens the
 * reward window for an event message. A finished painting raises and stores the count; the later
 * end of the replay reads that count, reloads the remote rating settings and applies the rule.
 * Messages from the SDK and direct calls to ShowActivityRewardWindow meet in OnRecieveMsgFromFb,
 * which opens the window only for a known event that has a reward picture.
 */
#include "app_shell/MainListener_DZ.h"

#include <charconv>
#include <memory>

#include "ads_analytics/ExtraConfigManager.h"
#include "ads_analytics/LV_SDKMgrr.h"
#include "app_shell/HubListen.h"
#include "content/catalogue/DynamicDataHelper.h"
#include "content/configuration/EventConfig.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "framework/GamePrefs.h"
#include "framework/GamePrefsKey.h"
#include "framework/hubs/GameResponse.h"
#include "framework/hubs/UIBridge.h"
#include "framework/hubs/UIEventAction.h"
#include "ui/LV_WindowParam.h"
#include "ui/UIManager.h"

namespace {

constexpr const char* kRateKey = "Rate";

void Show(const char* className, LV_WindowParamPtr bag = nullptr) {
  if (UIManager* windows = UIManager::InstanceNotAutoCreate()) windows->ShowWindow(className, true, std::move(bag));
  else LOG_WARNING(std::string("MainListener_DZ: no window manager; '") + className + "' is not shown");
}

}  // namespace

MainListener_DZ::Sources& MainListener_DZ::Sources::Get() {
  static Sources sources;
  return sources;
}

void MainListener_DZ::OnInit() {
  // Each new listener runs OnInit, while the reset hook has to be added only once per process.
  static bool resetRegistered = false;
  if (!resetRegistered) {
    resetRegistered = true;
    engine::World::AddStaticReset([] { ResetInstanceForTests(); });
  }
  m_connections.push_back(ListenHub(GameResponse::Common::onDataInitFinish, "onDataInitFinish", [](const auto&) {
    // Loading waits for the start-up data to finish; its callback then raises the event that marks
    // the activity configuration as loaded.
    DynamicDataHelper::LoadChristmasData(
        [] { RaiseEvent(UIEventAction::onFinishLoadChristmasActivityConfig, [](auto& a) { a.isFinish = true; }); });
  }));
  m_connections.push_back(ListenHub(GameResponse::Paint::onFinishAllPaint, "onFinishAllPaint",
                                    [this](const auto&) { OnFinishAllPaint(); }));
  m_connections.push_back(
      ListenHub(UIBridge::onReplayFinished, "onReplayFinished", [this](const auto&) { OnReplayFinished(); }));
  // The SDK manager is a scene object of this world: its slot goes with it, and a new world's manager is set
  // again by the new listener.
  if (SDK::LV_SDKMgrr* sdk = SDK::LV_SDKMgrr::Instance()) {
    sdk->onRecieveMsgFromFb = [](const SDK::SDKFbReturnMsg& msg) {
      // The instance is looked up when the message arrives instead of being captured, so a message
      // that comes after the listener was deleted is dropped rather than reaching freed memory.
      if (MainListener_DZ* self = InstanceNotAutoCreate()) self->OnRecieveMsgFromFb(&msg);
    };
  }
  // Continues from the stored count, or from 0 when nothing has been stored yet.
  m_finishCount = GamePrefs::GetInt(GamePrefsKey::FinishPicCountKey, 0);
}

void MainListener_DZ::OnFinishAllPaint() {
  ++m_finishCount;
  LOG_INFO("_finishCount = " + std::to_string(m_finishCount));
  // Stored at each finish, so the rating rule counts across runs of the app and not just within
  // one.
  GamePrefs::SetInt(GamePrefsKey::FinishPicCountKey, m_finishCount);
}

// Trims blanks, then requires the rest to be one whole number: " +12 " gives 12, while "12x" gives
// none because parsing stops before the end. A number too large for int also gives none, through
// the error code.
std::optional<int> MainListener_DZ::ParseRemoteInt(const std::string& text) {
  const size_t begin = text.find_first_not_of(" \t\r\n");
  if (begin == std::string::npos) return std::nullopt;
  const size_t end = text.find_last_not_of(" \t\r\n") + 1;
  const char* first = text.data() + begin;
  const char* last = text.data() + end;
  // std::from_chars accepts a minus sign but no plus sign, so the plus is stepped over first.
  if (*first == '+') ++first;
  int value = 0;
  const auto [ptr, ec] = std::from_chars(first, last, value);
  if (ec != std::errc() || ptr != last) return std::nullopt;
  return value;
}

// Replaces each setting only when its remote text reads as a number. A missing, empty or malformed
// text leaves the value from the last good read, or the built-in default, so one bad entry does
// not disturb the other two.
void MainListener_DZ::ReloadRateConfig() {
  const ExtraConfigManager& config = ExtraConfigManager::Instance();
  const auto read = [&](const char* subKey) -> std::optional<int> {
    const std::optional<std::string> text = config.GetConfigStr(kRateKey, subKey);
    if (!text || text->empty()) return std::nullopt;
    const std::optional<int> value = ParseRemoteInt(*text);
    if (!value)
      LOG_WARNING(std::string("MainListener_DZ: the remote ") + subKey + " '" + *text + "' is no number; kept");
    return value;
  };
  if (const auto on = read("RateSwitch")) m_commentSwitch = *on != 0;
  if (const auto first = read("FirstRate")) m_firstCommentCount = *first;
  if (const auto loop = read("LoopRate")) m_loopCommentCount = *loop;
}

// Multiples are counted from zero, not from the first count: with a first count of 3 and a loop of
// 5 the prompt is due at 3, 5, 10 and 15, but not at 8.
bool MainListener_DZ::IsRatingDue(int finishCount, int firstCount, int loopCount) {
  if (finishCount == firstCount) return true;
  if (finishCount < firstCount) return false;
  // This test must stay ahead of the remainder below, which would otherwise divide by zero.
  if (loopCount == 0) return false;  // once: only the first count
  if (loopCount == -1) return true;  // always: every count from the first on
  return finishCount % loopCount == 0;
}

void MainListener_DZ::OnReplayFinished() {
  // Reloaded before the tests, so the decision uses the newest remote values known at this moment.
  ReloadRateConfig();
  if (!m_commentSwitch) return;
  if (!IsRatingDue(m_finishCount, m_firstCommentCount, m_loopCommentCount)) return;
  // A stored star count of 0 does not count as a rating, so the prompt can still return after
  // SaveComment(0).
  if (GamePrefs::GetInt(GamePrefsKey::CommentStarCountKey, 0) > 0) return;  // the player has rated
  const auto& inRoom = Sources::Get().isInGalleryRoom;
  // An entry that was set to an empty function is treated as being outside the room.
  if (inRoom && inRoom()) return;
  Show(kCommentWindow);
}

void MainListener_DZ::SaveComment(int starCount) { GamePrefs::SetInt(GamePrefsKey::CommentStarCountKey, starCount); }

void MainListener_DZ::ShowActivityRewardWindow(const std::string& activityId, const std::string& activityType) {
  SDK::SDKFbReturnMsg msg{activityId, activityType};
  // The message lives on the stack; that is enough because the handler finishes with it before
  // returning and does not keep the pointer.
  OnRecieveMsgFromFb(&msg);
}

// Each check logs and returns before anything is shown, so a rejected message neither opens the
// window nor raises onShowRewardPanel.
void MainListener_DZ::OnRecieveMsgFromFb(const SDK::SDKFbReturnMsg* msg) {
  if (!msg) {
    LOG_ERROR("活动奖励获取失败, msg is null");
    return;
  }
  const EventConfig* event = DynamicDataHelper::GetEventConfig(msg->EventID, false);
  if (!event) {
    LOG_ERROR("活动奖励获取失败, msg EventID = " + msg->EventID + ", msg EventType = " + msg->EventType);
    return;
  }
  if (event->c_event_pic.empty()) {
    LOG_ERROR("该活动没有奖励图片，EventID = " + msg->EventID);
    return;
  }
  auto bag = std::make_shared<LV_WindowParam>();
  // The bag carries the pointer to the event configuration, not a copy made here.
  bag->Set(LV_WindowParam::KeyEventConfig, event);
  Show(kActivityRewardWindow, std::move(bag));
  RaiseEvent(UIEventAction::onShowRewardPanel);
}

// Skips the switch, the count rule, the earlier rating and the room check that OnReplayFinished
// applies.
void MainListener_DZ::ForceShowCommentWindow() { Show(kCommentWindow); }
void MainListener_DZ::ForceShowBucketTipWindow() { Show("Panel_BucketTip"); }
void MainListener_DZ::ForceShowWatchAdTipWindow() { Show("Panel_WatchAdToGetHint"); }
void MainListener_DZ::ForceUnlockPicTipWindow() { Show("Panel_WatchAdToUnlockPic"); }
void MainListener_DZ::ForceShowRemoveMarkTipWindow() { Show("Panel_RemoveWaterMarkTip"); }
void MainListener_DZ::ShowActivityRewardTestWindow() { Show("LVWindow_ActivityCheck"); }
