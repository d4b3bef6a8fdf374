/*
 * Holds the bridge's shared state and settings and passes calls to the host plug-in object.
 * ObtainPluginObject must succeed before setListener or logEvent has any effect, and
 * CreateListener must come before setListener for a listener to be attached. The recommender calls
 * do not touch the plug-in: one replies with failure and one only records the event. PlayerRecord
 * is the way from here into the player save.
 */
#include "ads_analytics/VelmoPluginAndroid.h"

#include "content/agents/LV_PlayerConfigAgent.h"
#include "content/catalogue/DataManager.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "platform/event_recorder.h"
#include "platform/host_plugin.h"

namespace {

// Kept apart from State, so a world reset leaves the configured settings in place.
VelmoPluginAndroid::Settings& TheSettings() {
  static VelmoPluginAndroid::Settings settings;
  return settings;
}

}  // namespace

VelmoPluginAndroid::State& VelmoPluginAndroid::state() {
  static State s;
  // The static's initializer runs once, so the reset is registered on first use of the state and
  // not again on later calls.
  static const bool resetRegistered = [] {
    engine::World::AddStaticReset(&VelmoPluginAndroid::Reset);
    return true;
  }();
  (void)resetRegistered;
  return s;
}

std::mutex& VelmoPluginAndroid::eventCacheLock() {
  static std::mutex lock;
  return lock;
}

void VelmoPluginAndroid::Reset() {
  // The event cache is part of the state being replaced, so its lock is taken. The mutex is not
  // recursive: a caller that already holds it must not call this.
  std::lock_guard lock(eventCacheLock());
  State& s = state();
  // Assigned in place, so references obtained from state() stay valid but see cleared values. The
  // listener is released; the plug-in pointer is only forgotten, not deleted.
  s = State();
}

void VelmoPluginAndroid::Configure(Settings settings) { TheSettings() = std::move(settings); }
const VelmoPluginAndroid::Settings& VelmoPluginAndroid::CurrentSettings() { return TheSettings(); }

void VelmoPluginAndroid::GetRecommendPicture(int size, const RecommendReply& onComplete) {
  (void)size;
  // The reply runs inside this call, so a caller must be ready for it before the function returns.
  if (onComplete) onComplete(false, {});
}

void VelmoPluginAndroid::InitRecommenderSDK(const std::shared_ptr<ZuruzodBannerCallBack>&) {}

void VelmoPluginAndroid::SendEventToRecommender(const std::string& eventName, const std::string& filename,
                                                const std::string& parameter, const std::string& parameter2) {
  platform::EventRecorder::Get().Record(
      platform::EventRecorder::kNotSent, "recommender:" + eventName,
      nlohmann::ordered_json{{"filename", filename}, {"parameter", parameter}, {"parameter2", parameter2}});
}

bool VelmoPluginAndroid::ObtainPluginObject() {
  // Overwrites the earlier pointer even on failure, leaving null, which setListener and logEvent
  // check for.
  state().m_androidJavaObject = platform::HostPlugin::Obtain(CLASS_NAME);
  return state().m_androidJavaObject != nullptr;
}

void VelmoPluginAndroid::CreateListener(std::shared_ptr<ZuruzodBannerCallBack> callback) {
  // Replaces the old listener. A proxy already handed to the plug-in refers weakly to that one, so
  // setListener has to be called again to attach the new one.
  state().m_VelmoListener = std::make_shared<VelmoListener>(std::move(callback));
}

void VelmoPluginAndroid::setListener() {
  platform::HostPlugin* plugin = state().m_androidJavaObject;
  if (!plugin) {
    LOG_WARNING("VelmoPluginAndroid: setListener without the plug-in object");
    return;
  }
  const std::shared_ptr<VelmoListener>& listener = state().m_VelmoListener;
  // With no listener created, null is passed on to the plug-in.
  plugin->setListener(listener ? listener->Proxy() : nullptr);
}

void VelmoPluginAndroid::logEvent(const std::string& eventId, const std::map<std::string, std::string>& dict) {
  platform::HostPlugin* plugin = state().m_androidJavaObject;
  if (!plugin) {
    LOG_WARNING("VelmoPluginAndroid: logEvent without the plug-in object");
    return;
  }
  std::vector<std::pair<std::string, std::string>> map;  // the host hash map, one "put" a pair
  map.reserve(dict.size());
  for (const auto& [key, value] : dict) map.emplace_back(key, value);
  plugin->CustumEvent(eventId, std::move(map));
}

void VelmoPluginAndroid::CallInitializedMethods() {
  std::lock_guard lock(eventCacheLock());
  // Nothing forwards the cached events in this version: they are dropped.
  state().eventCache.clear();
}

// Each link may be missing, and then the result is null. Otherwise it points into the save itself,
// so writes change the save directly, and callers fetch it again after a wait.
PlayerEventInfo* VelmoPluginAndroid::PlayerRecord() {
  DataManager* data = DataManager::InstanceNotAutoCreate();
  LV_PlayerConfigAgent* agent = data ? data->playerDataProxy() : nullptr;
  LV_PlayerSaveConfig* save = agent ? agent->GetSaveData() : nullptr;
  return save ? &save->eventInfo : nullptr;
}
