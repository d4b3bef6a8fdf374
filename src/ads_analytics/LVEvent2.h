#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/core/scoped_connection.h"
#include "engine/core/vector.h"
#include "ads_analytics/ExposureViews.h"
#include "framework/hubs/HubEnums.h"

namespace engine {
class RectTransform;
}

// The exposure centre: knows which list view the player looks at, attaches exposure watchers to the cells that
// announce themselves, and sends each funnel step of a picture at most once (the sent-steps record keeps them).
class LVEvent2 : public engine::Behaviour {
 public:
  using Corners = std::array<engine::Vector3, 4>;  // bottom-left, top-left, top-right, bottom-right

  float mCheckStep = 1.f;
  std::string mCurGalleryType;
  StatisticsImageShowEventType mCurImageShowEventType_GameMainWindow = StatisticsImageShowEventType::gallery;
  StatisticsImageShowEventType mCurImageShowLastEventType_GameMainWindow = StatisticsImageShowEventType::none;
  StatisticsImageShowEventType mCurImageShowEventType_DetailStory = StatisticsImageShowEventType::none;
  engine::Handle<engine::RectTransform> mGalleryRT_Top, mGalleryRT_Bottom, mDailyRT_Top, mDailyRT_Bottom,
      mMainStoryRT_Content, mDetailStoryRT_Content;

  // The detail-story type when it is not none, else the main window's.
  StatisticsImageShowEventType CurrentType() const;
  // The event id used when a caller gives none.
  std::string CurrentViewEventId();

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

  // A window of the role was shown or hidden (the window hub's reports, from the first run on).
  void OnWindowShown(ExposureViews::WindowRole role);
  void OnWindowHidden(ExposureViews::WindowRole role);

  void OnNormalSend(const std::string& picID, StatisticsImageFunnelOperationNormalType operation,
                    const std::string* eventId);
  void OnSpecialSend(const std::string& picID, StatisticsImageFunnelOperationSpecialType operation,
                     const std::string* eventId);
  void OnStoryBookSend(const std::string& storyName, StatisticsStoryBookOperationType operation);

  // Attaches an exposure watcher of the view type unless the object has one.
  void AttachWatcher(engine::SceneObject* object, StatisticsImageShowEventType type, const char* what);

  // The reference band a watcher of the type tests against; false when its rectangle was never announced.
  bool ReferenceCorners(StatisticsImageShowEventType type, Corners& out) const;

  static const char* TypeName(StatisticsImageShowEventType type);
  static const char* StepName(StatisticsImageFunnelOperationNormalType step);
  static const char* StepName(StatisticsImageFunnelOperationSpecialType step);

 private:
  class LV_StatisticsTSConfig* FunnelContext(const std::string& picID, const std::string* eventIdIn,
                                             std::string& eventId, std::string& picType);
  void KeepRect(engine::Handle<engine::RectTransform>& slot, engine::SceneObject* object, const char* what);
  std::vector<engine::ScopedConnection> connections_;
  // The window hub's two reports: taken at the first run, kept while the centre lives (enabled or not).
  std::vector<engine::ScopedConnection> windowConnections_;
  bool m_MainWindowHidden = false;
};
