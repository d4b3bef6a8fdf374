/*
 * Tracks which list view is in front and turns hub events into picture and story-book funnel
 * reports. Start subscribes to window events and OnEnable to the rest; these update the current
 * tab, the gallery category and the reference rectangles, and give spawned cells an LVEvent3
 * watcher. A picture send goes through FunnelContext for its event id and sent-steps record, then
 * reports the steps that record lacks and adds them to it. The watchers come back here for
 * CurrentType, the step length and ReferenceCorners.
 */
#include "ads_analytics/LVEvent2.h"

#include <charconv>

#include "ads_analytics/AnalyticsEnvironment.h"
#include "ads_analytics/LVEvent3.h"
#include "content/configuration/LV_StatisticsTSConfig.h"
#include "ads_analytics/StatisticsHelper.h"
#include "engine/canvas/rect_transform.h"
#include "engine/core/log.h"
#include "framework/hubs/GameResponse.h"
#include "framework/hubs/StatisticsActionImageShow.h"
#include "framework/hubs/UIAction.h"
#include "framework/hubs/UIAction_2.h"
#include "framework/hubs/WindowEvents.h"

namespace {

// Matches three spellings only, so "eVent" is not found. FunnelContext drops the matches, and no
// funnel step is sent for them.
bool IsEventPicture(const std::string& id) {
  return id.find("event") != std::string::npos || id.find("Event") != std::string::npos ||
         id.find("EVENT") != std::string::npos;
}

}  // namespace

const char* LVEvent2::TypeName(StatisticsImageShowEventType type) {
  // Indexed by the enum's number, so the order here has to follow the enum; these names also go
  // out as event ids through CurrentViewEventId.
  static const char* const kNames[] = {"none",   "gallery",       "daily", "mypainting",
                                       "banner", "finishFeature", "story", "detailStory"};
  size_t i = static_cast<size_t>(type);
  return i < std::size(kNames) ? kNames[i] : "none";
}

const char* LVEvent2::StepName(StatisticsImageFunnelOperationNormalType step) {
  switch (step) {
    case StatisticsImageFunnelOperationNormalType::show: return "show";
    case StatisticsImageFunnelOperationNormalType::click: return "click";
    case StatisticsImageFunnelOperationNormalType::finish: return "finish";
    case StatisticsImageFunnelOperationNormalType::download: return "download";
    case StatisticsImageFunnelOperationNormalType::share: return "share";
  }
  return "";
}

const char* LVEvent2::StepName(StatisticsImageFunnelOperationSpecialType step) {
  switch (step) {
    case StatisticsImageFunnelOperationSpecialType::likeUnFinish: return "likeUnFinish";
    case StatisticsImageFunnelOperationSpecialType::likeFinish: return "likeFinish";
    case StatisticsImageFunnelOperationSpecialType::clikc_ad: return "clikc_ad";
  }
  return "";
}

// An open story detail wins over the main window's tab. Watchers compare their own type with this
// result to decide whether their time runs.
StatisticsImageShowEventType LVEvent2::CurrentType() const {
  return mCurImageShowEventType_DetailStory != StatisticsImageShowEventType::none
             ? mCurImageShowEventType_DetailStory
             : mCurImageShowEventType_GameMainWindow;
}

// Resolves the view in steps: the current type, then the last tab if the main window is hidden,
// then the gallery category or the type's name. Hiding the window on the daily tab leaves the
// current type none and the last one daily, so the id is "daily".
std::string LVEvent2::CurrentViewEventId() {
  StatisticsImageShowEventType type = CurrentType();
  // A tap that hides the main window before its event is raised still names the tab it came from (the gallery's
  // rule below, for every tab); a tab shown with no view of its own names none.
  if (type == StatisticsImageShowEventType::none && m_MainWindowHidden)
    type = mCurImageShowLastEventType_GameMainWindow;
  if (type == StatisticsImageShowEventType::gallery ||
      (type == StatisticsImageShowEventType::none &&
       mCurImageShowLastEventType_GameMainWindow == StatisticsImageShowEventType::gallery)) {
    // The default is stored, not just returned, so later sends name the same category until a menu
    // click or panel drag replaces it.
    if (mCurGalleryType.empty()) mCurGalleryType = "All";
    return mCurGalleryType;
  }
  return TypeName(type);
}

// The window connections are made here and not in OnEnable because OnDisable clears connections_:
// a window shown or hidden while the centre is disabled must still update the types.
void LVEvent2::Start() {
  mCurImageShowEventType_GameMainWindow = StatisticsImageShowEventType::gallery;
  const auto roleOf = [](const std::shared_ptr<WindowEventArgs>& a) {
    engine::Component* window = a ? a->window.Get() : nullptr;
    return window ? ExposureViews::RoleOf(*window) : ExposureViews::WindowRole::other;
  };
  windowConnections_.push_back(WindowEvents::onWindowShown.Connect(
      [this, roleOf](const std::shared_ptr<WindowEventArgs>& a) { OnWindowShown(roleOf(a)); }));
  windowConnections_.push_back(WindowEvents::onWindowHidden.Connect(
      [this, roleOf](const std::shared_ptr<WindowEventArgs>& a) { OnWindowHidden(roleOf(a)); }));
}

// Each failure is logged and leaves the slot as it was, so a bad announcement doesn't wipe a
// rectangle kept earlier.
void LVEvent2::KeepRect(engine::Handle<engine::RectTransform>& slot, engine::SceneObject* object, const char* what) {
  if (!object) {
    LOG_ERROR(std::string(what) + " Object is Null");
    return;
  }
  auto* rect = object->GetComponent<engine::RectTransform>();
  if (!rect) {
    LOG_ERROR(std::string(what) + " RectTransform is Null");
    return;
  }
  slot = rect;
}

void LVEvent2::AttachWatcher(engine::SceneObject* object, StatisticsImageShowEventType type, const char* what) {
  if (!object) {
    LOG_ERROR(std::string(what) + " Item Object is Null");
    return;
  }
  // An object announced again keeps its first watcher with its type and centre; a second watcher
  // would double its exposure events.
  if (object->GetComponent<LVEvent3>()) return;
  auto* watcher = object->AddComponent<LVEvent3>();
  // LVEvent3::Start reads both fields: the type selects the cell lookup and the centre supplies
  // the step.
  watcher->ObjImageShowEventType = type;
  watcher->mImageShowCenter = this;
}

// Every subscription made here goes into connections_, so OnDisable can drop them together. The
// lambdas capture this and must not outlive the object.
void LVEvent2::OnEnable() {
  using T = StatisticsImageShowEventType;
  connections_.push_back(UIAction::onClickEnterGame.Connect([this](const std::shared_ptr<ClickEnterGameArgs>& a) {
    if (a && !a->nameId.empty()) OnNormalSend(a->nameId, StatisticsImageFunnelOperationNormalType::click, nullptr);
  }));
  connections_.push_back(
      GameResponse::Paint::onFinishAllPaint.Connect([this](const std::shared_ptr<FinishAllPaintArgs>& a) {
        if (a && !a->picNameID.empty())
          OnNormalSend(a->picNameID, StatisticsImageFunnelOperationNormalType::finish, nullptr);
      }));
  connections_.push_back(UIAction::onClickBottomMenue.Connect([this](const std::shared_ptr<ClickBottomMenueArgs>& a) {
    if (!a) return;
    // Only these three tabs have a type here; another tab gives none, and then no main-window
    // watcher counts time.
    switch (a->bottomMainMenue) {
      case BottomMainMenuType::Gallery: mCurImageShowEventType_GameMainWindow = T::gallery; break;
      case BottomMainMenuType::Daily: mCurImageShowEventType_GameMainWindow = T::daily; break;
      case BottomMainMenuType::Story: mCurImageShowEventType_GameMainWindow = T::story; break;
      default: mCurImageShowEventType_GameMainWindow = T::none; break;
    }
  }));
  connections_.push_back(UIAction::onClickMenue.Connect([this](const std::shared_ptr<ClickMenueArgs>& a) {
    if (a) mCurGalleryType = a->menueName;
  }));
  connections_.push_back(
      UIAction::onDragEndChangePanel.Connect([this](const std::shared_ptr<DragEndChangePanelArgs>& a) {
        if (a) mCurGalleryType = a->menueName;
      }));
  connections_.push_back(
      GameResponse::Common::onDataInitFinish.Connect([this](const std::shared_ptr<DataInitFinishArgs>&) {
        auto text = AnalyticsEnvironment::Get().globalConfigStr(3001);
        if (!text) return;
        // The step is taken only when the whole text is a positive number: "1.5" gives 1.5, while
        // "1.5s", "0" and an empty text leave mCheckStep alone. Watchers copy the step in their
        // Start, so those already started keep the old one.
        float step = 0.f;
        auto [p, ec] = std::from_chars(text->data(), text->data() + text->size(), step);
        if (ec == std::errc() && p == text->data() + text->size() && step > 0.f) mCheckStep = step;
      }));
  connections_.push_back(UIAction_2::onGalleryItemSpawn.Connect([this](const std::shared_ptr<GalleryItemSpawnArgs>& a) {
    AttachWatcher(a ? a->m_obj.Get() : nullptr, T::gallery, "Gallery");
  }));
  connections_.push_back(UIAction_2::onDailyItemSpawn.Connect([this](const std::shared_ptr<DailyItemSpawnArgs>& a) {
    AttachWatcher(a ? a->m_obj.Get() : nullptr, T::daily, "Daily");
  }));
  connections_.push_back(
      UIAction_2::onRecommendItemInit.Connect([this](const std::shared_ptr<RecommendItemInitArgs>& a) {
        AttachWatcher(a ? a->m_obj.Get() : nullptr, T::finishFeature, "Recommend");
      }));
  connections_.push_back(
      UIAction_2::onMainStoryItemSpawn.Connect([this](const std::shared_ptr<MainStoryItemSpawnArgs>& a) {
        AttachWatcher(a ? a->m_obj.Get() : nullptr, T::story, "Main Story");
      }));
  connections_.push_back(
      UIAction_2::onDetailStoryItemSpawn.Connect([this](const std::shared_ptr<DetailStoryItemSpawnArgs>& a) {
        AttachWatcher(a ? a->m_obj.Get() : nullptr, T::detailStory, "Detail Story");
      }));
  // ReferenceCorners works from rectangles announced here; until they arrive it returns false for
  // their view.
  connections_.push_back(UIAction_2::onGalleryTopSpawn.Connect([this](const std::shared_ptr<GalleryTopSpawnArgs>& a) {
    KeepRect(mGalleryRT_Top, a ? a->m_obj.Get() : nullptr, "Gallery Top");
  }));
  connections_.push_back(
      UIAction_2::onGalleryBottomSpawn.Connect([this](const std::shared_ptr<GalleryBottomSpawnArgs>& a) {
        KeepRect(mGalleryRT_Bottom, a ? a->m_obj.Get() : nullptr, "Gallery Bottom");
      }));
  connections_.push_back(UIAction_2::onDailyTopSpawn.Connect([this](const std::shared_ptr<DailyTopSpawnArgs>& a) {
    KeepRect(mDailyRT_Top, a ? a->m_obj.Get() : nullptr, "Daily Top");
  }));
  connections_.push_back(UIAction_2::onDailyBottonSpawn.Connect([this](const std::shared_ptr<DailyBottomSpwanArgs>& a) {
    KeepRect(mDailyRT_Bottom, a ? a->m_obj.Get() : nullptr, "Daily Bottom");
  }));
  connections_.push_back(
      UIAction_2::onMainStoryContentSpawn.Connect([this](const std::shared_ptr<MainStoryContentSpawnArgs>& a) {
        KeepRect(mMainStoryRT_Content, a ? a->m_obj.Get() : nullptr, "Main Story Content");
      }));
  connections_.push_back(
      UIAction_2::onDetailStoryContentSpawn.Connect([this](const std::shared_ptr<DetailStoryContentspawnArgs>& a) {
        KeepRect(mDetailStoryRT_Content, a ? a->m_obj.Get() : nullptr, "Detail Story Content");
      }));
  // An empty event id means the sender named no view. It is turned into null so that FunnelContext
  // uses the current view's id instead of sending an empty one.
  connections_.push_back(StatisticsActionImageShow::onStatisticsImageShowNormalSend.Connect(
      [this](std::string id, StatisticsImageFunnelOperationNormalType op, std::string eventId) {
        OnNormalSend(id, op, eventId.empty() ? nullptr : &eventId);
      }));
  connections_.push_back(StatisticsActionImageShow::onStatisticsImageShowSpecialSend.Connect(
      [this](std::string id, StatisticsImageFunnelOperationSpecialType op, std::string eventId) {
        OnSpecialSend(id, op, eventId.empty() ? nullptr : &eventId);
      }));
  connections_.push_back(StatisticsActionImageShow::onStatisticsStoryBookSend.Connect(
      [this](std::string name, StatisticsStoryBookOperationType op) { OnStoryBookSend(name, op); }));
  connections_.push_back(StatisticsActionImageShow::onInsertImageShowChecker.Connect(
      [this](engine::Handle<engine::SceneObject> obj, StatisticsImageShowEventType type) {
        AttachWatcher(obj.Get(), type, "Insert");
      }));
}

void LVEvent2::OnDisable() { connections_.clear(); }

void LVEvent2::OnWindowShown(ExposureViews::WindowRole role) {
  using Role = ExposureViews::WindowRole;
  if (role == Role::mainWindow) {
    m_MainWindowHidden = false;
    // A last type of none is not restored: at the first show nothing has been hidden yet, and the
    // gallery type set by Start has to survive.
    if (mCurImageShowLastEventType_GameMainWindow != StatisticsImageShowEventType::none)
      mCurImageShowEventType_GameMainWindow = mCurImageShowLastEventType_GameMainWindow;
  } else if (role == Role::storyDetail) {
    mCurImageShowEventType_DetailStory = StatisticsImageShowEventType::detailStory;
  }
}

void LVEvent2::OnWindowHidden(ExposureViews::WindowRole role) {
  using Role = ExposureViews::WindowRole;
  if (role == Role::mainWindow) {
    m_MainWindowHidden = true;
    // Save before clearing: OnWindowShown brings this value back, and CurrentViewEventId uses it
    // while the window is hidden. In the other order the tab would be lost as none.
    mCurImageShowLastEventType_GameMainWindow = mCurImageShowEventType_GameMainWindow;
    mCurImageShowEventType_GameMainWindow = StatisticsImageShowEventType::none;
  } else if (role == Role::storyDetail) {
    mCurImageShowEventType_DetailStory = StatisticsImageShowEventType::none;
  }
}

// Steps 1 to 4 of both funnels: the sent-steps record, the event id and the picture type, or none to send nothing.
LV_StatisticsTSConfig* LVEvent2::FunnelContext(const std::string& picID, const std::string* eventIdIn,
                                               std::string& eventId, std::string& picType) {
  if (IsEventPicture(picID)) return nullptr;
  eventId = eventIdIn ? *eventIdIn : CurrentViewEventId();
  LV_StatisticsTSConfig* sent = AnalyticsEnvironment::Get().sentSteps();
  if (!sent || picID.empty()) return nullptr;
  // A picture without a record is still reported, with an empty type.
  auto record = AnalyticsEnvironment::Get().picRecord(picID);
  picType = record ? record->className : std::string();
  return sent;
}

void LVEvent2::OnNormalSend(const std::string& picID, StatisticsImageFunnelOperationNormalType operation,
                            const std::string* eventIdIn) {
  std::string eventId, picType;
  LV_StatisticsTSConfig* sent = FunnelContext(picID, eventIdIn, eventId, picType);
  if (!sent) return;
  const int n = static_cast<int>(operation);
  // A step implies the lower-numbered ones, so missing ones are sent first, in rising order and
  // under the same event id. With n = 3 and only step 1 recorded, the loop sends 2 and then 3,
  // unless 2 is the download step.
  for (int i = 1; i <= n; ++i) {
    // Download goes out only when it is the step asked for; passing its number on the way to a
    // higher one sends nothing and records nothing, so a real download can still be reported
    // later.
    if (i == static_cast<int>(StatisticsImageFunnelOperationNormalType::download) && i != n) continue;
    if (sent->HasPictureOperation(picID, i)) continue;
    const char* step = StepName(static_cast<StatisticsImageFunnelOperationNormalType>(i));
    StatisticsHelper::Send_ImageFunnel(picID, step, picType, eventId);
    sent->AddPictureOperation(picID, i);
    LOG_INFO("send show_funnel normal: " + picID + ", " + picType + ", " + eventId + ", " + step);
  }
}

void LVEvent2::OnSpecialSend(const std::string& picID, StatisticsImageFunnelOperationSpecialType operation,
                             const std::string* eventIdIn) {
  std::string eventId, picType;
  LV_StatisticsTSConfig* sent = FunnelContext(picID, eventIdIn, eventId, picType);
  if (!sent) return;
  const int n = static_cast<int>(operation);
  // Special steps stand alone: lower-numbered ones are not filled in, and the check uses the
  // special record methods, apart from the normal steps'.
  if (sent->HasPictureSpecialOperation(picID, n)) return;
  const char* step = StepName(operation);
  StatisticsHelper::Send_ImageFunnel(picID, step, picType, eventId);
  sent->AddPictureSpecialOperation(picID, n);
  LOG_INFO("send show_funnel special: " + picID + ", " + picType + ", " + eventId + ", " + step);
}

void LVEvent2::OnStoryBookSend(const std::string& storyName, StatisticsStoryBookOperationType operation) {
  static const char* const kSteps[] = {"", "show", "no_cover_click", "click", "enter"};
  LV_StatisticsTSConfig* sent = AnalyticsEnvironment::Get().sentSteps();
  const int n = static_cast<int>(operation);
  // A story step is also sent by itself: entering a book doesn't add the show or click before it.
  if (!sent || storyName.empty() || sent->HasStoryOperation(storyName, n)) return;
  const char* step = n >= 0 && n < 5 ? kSteps[n] : "";
  StatisticsHelper::Send_Book_Cover(storyName, step);
  sent->AddStoryOperation(storyName, n);
  LOG_INFO(std::string("send show_book_cover : ") + storyName + ", " + step);
}

// On false, out is left untouched, and the watcher depends on that: it goes on measuring with the
// corners it read last. Corners are read afresh on each call, so a moved rectangle counts at once.
bool LVEvent2::ReferenceCorners(StatisticsImageShowEventType type, Corners& out) const {
  using T = StatisticsImageShowEventType;
  switch (type) {
    case T::gallery: {
      auto* top = mGalleryRT_Top.Get();
      auto* bottom = mGalleryRT_Bottom.Get();
      if (!top || !bottom) return false;
      Corners t = top->world_corners(), b = bottom->world_corners();
      // The upper edge of the bottom bar becomes the floor and the lower edge of the top bar the
      // ceiling. With the bottom bar at y 0 to 100 and the top bar at 900 to 1000, the band runs
      // from 100 to 900.
      out = {b[1], t[0], t[3], b[2]};  // the band between the bars
      return true;
    }
    case T::daily:
      if (auto* r = mDailyRT_Top.Get()) {
        out = r->world_corners();
        return true;
      }
      return false;
    case T::story:
      if (auto* r = mMainStoryRT_Content.Get()) {
        out = r->world_corners();
        return true;
      }
      return false;
    case T::detailStory:
      if (auto* r = mDetailStoryRT_Content.Get()) {
        out = r->world_corners();
        return true;
      }
      return false;
    default: return false;
  }
}
