/*
 * Starts the social SDK and the analytics service independently and routes events to both.
 * SendEvent passes an event to SendEventLocked, which logs it or caches it until the analytics
 * service is ready, and then to the social SDK if that one is ready. When the dependency check
 * succeeds, the cache is flushed in order and the remote configuration load begins. Received links
 * take a separate queue, which a per-frame tick empties once the data is loaded and the gallery is
 * shown.
 */
#include "ads_analytics/SDK_ThirdPart.h"

#include <atomic>
#include <optional>

#include "ads_analytics/AnalyticsEnvironment.h"
#include "ads_analytics/EventMgr.h"
#include "ads_analytics/SDK_Remote.h"
#include "ads_analytics/VelmoPluginAndroid.h"
#include "engine/core/log.h"
#include "framework/hubs/LorviResponse.h"
#include "platform/analytics_service.h"
#include "platform/social_sdk.h"

namespace {

// The cache and the ready flag are tested and changed under this one lock, so an event sent from another thread
// while the service becomes ready is either cached and flushed, or sent directly; never stranded in the cache.
std::recursive_mutex g_cacheLock;
std::vector<FireBaseEvent> g_eventCache;
bool g_firebaseInited = false;
// Atomic because the send paths read it without taking g_cacheLock.
std::atomic<bool> g_fbInited{false};
std::vector<std::optional<std::string>> g_pendingLinks;  // event ids of received links, in order

// Copies the parameters for the social SDK, writing booleans as the texts "true" and "false";
// other values keep their type.
nlohmann::ordered_json SocialCopy(const AnalyticsDict& dict) {
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  for (const auto& entry : dict) {
    const std::string& key = entry.first;
    std::visit(
        [&](const auto& v) {
          using T = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<T, bool>) out[key] = v ? "true" : "false";
          else out[key] = v;
        },
        entry.second);
  }
  return out;
}

std::vector<platform::AnalyticsService::Parameter> AnalyticsParameters(const AnalyticsDict& dict) {
  std::vector<platform::AnalyticsService::Parameter> out;
  for (const auto& [key, value] : dict) {
    // The zero is a placeholder that the visit below replaces whatever type the value holds.
    platform::AnalyticsService::Parameter p{key, int64_t{0}};  // p is captured, not the binding
    std::visit(
        [&](const auto& v) {
          using T = std::decay_t<decltype(v)>;
          // Booleans become text, floating-point values widen to double and the remaining numbers
          // to int64_t, so an int 7 is sent as a 64-bit 7 and true as "true".
          if constexpr (std::is_same_v<T, bool>) p.value = std::string(v ? "true" : "false");
          else if constexpr (std::is_same_v<T, std::string>) p.value = v;
          else if constexpr (std::is_floating_point_v<T>) p.value = static_cast<double>(v);
          else p.value = static_cast<int64_t>(v);
        },
        value);
    out.push_back(std::move(p));
  }
  return out;
}

std::string_view TrimBlanks(std::string_view s) {
  size_t b = s.find_first_not_of(" \t");
  // Needed before the substr below, which throws when its start lies past the end.
  if (b == std::string_view::npos) return {};
  return s.substr(b, s.find_last_not_of(" \t") - b + 1);
}

// The value of one query key of a link address, or none when the key is absent. A key is matched after
// trimming its blanks, as the social deep link's keys are.
std::optional<std::string> QueryValue(const std::string& url, std::string_view key) {
  // The first matching key wins, and its value is returned as written, neither trimmed nor
  // decoded. For "app?x=1& eventid =42#top" and the key "eventid", the fragment is cut, the second
  // piece matches after trimming and the result is "42".
  size_t q = url.find('?');
  if (q == std::string::npos) return std::nullopt;
  std::string query = url.substr(q + 1);
  if (size_t hash = query.find('#'); hash != std::string::npos) query.resize(hash);
  size_t start = 0;
  while (start <= query.size()) {
    size_t end = query.find('&', start);
    if (end == std::string::npos) end = query.size();
    std::string_view piece(query.data() + start, end - start);
    size_t eq = piece.find('=');
    // Without an '=' eq is npos and substr takes the whole piece, so a bare key matches and gives
    // an empty text, which differs from the none of an absent key.
    if (TrimBlanks(piece.substr(0, eq)) == key)
      return std::string(eq == std::string_view::npos ? "" : piece.substr(eq + 1));
    start = end + 1;
  }
  return std::nullopt;
}

}  // namespace

void SDK_ThirdPart::Init() {
  auto& social = platform::SocialSdk::Get();
  if (social.IsInitialized()) {
    // Already initialised by the host: nothing will call InitCallback, so it is ready now.
    social.ActivateApp();
    g_fbInited = true;
  } else {
    social.Init(&SDK_ThirdPart::InitCallback, &SDK_ThirdPart::OnHideUnity);
  }
  VelmoPluginAndroid::InitRecommenderSDK(std::make_shared<VelmoPluginCallBack>());

  platform::AnalyticsService::Get().CheckAndFixDependenciesAsync(
      [](platform::AnalyticsService::DependencyStatus status) {
        // On failure the analytics flag stays false, so events keep collecting in the cache and
        // the remote configuration is not loaded.
        if (status != platform::AnalyticsService::DependencyStatus::Available) {
          LOG_ERROR("Could not resolve all Firebase dependencies: " +
                    std::string(platform::AnalyticsService::StatusName(status)));
          return;
        }
        platform::AnalyticsService::Get().SetDynamicLinkHandler(&SDK_ThirdPart::OnDynamicLink);
        {
          // Raising the flag and flushing under one hold of the lock keeps the order: an event
          // sent from another thread waits here and goes out after the cached ones.
          std::lock_guard lock(g_cacheLock);
          g_firebaseInited = true;
          // Takes g_cacheLock a second time on this thread, which is why the mutex is recursive.
          CallInitializedMethods();
        }
        platform::AnalyticsService::Get().GetAnalyticsInstanceIdAsync([](std::string id) {
          if (LorviResponse::OnUserIDAttributeFetch.HasHandlers()) LorviResponse::OnUserIDAttributeFetch.Raise(id);
          LOG_INFO("获取到玩家 user_pseudo_id = " + id);
        });
        SDK_Remote::InitializeFirebaseRemote(&SDK_Remote::ApplyRemoteValues);
        LOG_INFO("<color=#9400D3>初始化成功</color>");
      });
}

void SDK_ThirdPart::InitCallback() {
  auto& social = platform::SocialSdk::Get();
  if (!social.IsInitialized()) {
    LOG_INFO("Failed to Initialize the Facebook SDK");
    return;
  }
  social.ActivateApp();
  // Set before the activation event is posted, because SendStandardEvent drops whatever arrives
  // while the flag is false.
  g_fbInited = true;
  AnalyticsEnvironment::Get().postToMain([] { EventMgr::SendStandard_ActivedApp(); });
  LOG_INFO("FB初始化成功");
}

// Stops game time while the game is hidden, with scale 0, and restores it to 1 when shown.
void SDK_ThirdPart::OnHideUnity(bool isGameShown) { AnalyticsEnvironment::Get().setTimeScale(isGameShown ? 1.f : 0.f); }

void SDK_ThirdPart::SendEvent(std::string_view eventName, const AnalyticsDict* dict) {
  if (eventName.empty()) {
    LOG_ERROR("SendEvent error");
    return;
  }
  // Read once, so the mark stored with a cached event and the direct send below agree even if the
  // social SDK becomes ready in between. An event marked unsent here is left for the flush.
  bool social = g_fbInited;
  {
    std::lock_guard lock(g_cacheLock);
    SendEventLocked(eventName, dict, social);
  }
  // Runs after the lock is released, so other senders do not wait for the social SDK.
  if (social) SendSocial(eventName, dict);
}

void SDK_ThirdPart::SendSocial(std::string_view eventName, const AnalyticsDict* dict) {
  nlohmann::ordered_json social = dict ? SocialCopy(*dict) : nlohmann::ordered_json::object();
  platform::SocialSdk::Get().LogAppEvent(eventName, social);
}

// The caller must hold g_cacheLock, since both the ready flag and the cache are used here.
void SDK_ThirdPart::SendEventLocked(std::string_view eventName, const AnalyticsDict* dict, bool sentToSocial) {
  if (g_firebaseInited) {
    if (dict && !dict->empty()) platform::AnalyticsService::Get().LogEvent(eventName, AnalyticsParameters(*dict));
    else platform::AnalyticsService::Get().LogEvent(eventName);
    return;
  }
  FireBaseEvent cached;
  cached.m_eventName = std::string(eventName);
  if (dict) {
    cached.m_eventDict = *dict;  // the caller reuses its map for the next event
    // Remembers that a map was given, so the flush can pass null again for an event sent by name
    // alone.
    cached.m_hasDict = true;
  }
  cached.m_sentToSocial = sentToSocial;
  g_eventCache.push_back(std::move(cached));
}

void SDK_ThirdPart::SendStandardEvent(std::string_view eventName, const AnalyticsDict* tutParams) {
  if (!g_fbInited) return;
  nlohmann::ordered_json params = tutParams ? SocialCopy(*tutParams) : nlohmann::ordered_json::object();
  platform::SocialSdk::Get().LogAppEvent(eventName, params);
}

void SDK_ThirdPart::CallInitializedMethods() {
  std::lock_guard lock(g_cacheLock);
  std::vector<FireBaseEvent> cached;
  // The cache is emptied before sending, so an event added during the flush goes into the fresh
  // vector and not into the one being looped over.
  cached.swap(g_eventCache);
  bool social = g_fbInited;
  for (const auto& e : cached) {
    const AnalyticsDict* dict = e.m_hasDict ? &e.m_eventDict : nullptr;
    SendEventLocked(e.m_eventName, dict, true);
    // An event that already reached the social SDK when it was sent is not sent to it twice.
    if (social && !e.m_sentToSocial) SendSocial(e.m_eventName, dict);
  }
}

void SDK_ThirdPart::OnDynamicLink(const std::string& url) {
  try {
    LOG_INFO("Received dynamic link " + url);
    std::optional<std::string> eventid = QueryValue(url, "eventid");
    LOG_INFO("get facebook eventid is " + eventid.value_or(""));
    // A link without an event id is queued too, and the tick later passes it on as an empty text.
    g_pendingLinks.push_back(eventid);
  } catch (const std::exception& e) {
    LOG_ERROR(std::string("dynamic link dropped: ") + e.what());
  }
}

void SDK_ThirdPart::OnProcessDynamicLinkTick() {
  if (g_pendingLinks.empty()) return;
  auto& env = AnalyticsEnvironment::Get();
  if (!env.dataLoaded() || !env.galleryShown()) return;
  std::vector<std::optional<std::string>> due;
  // Taken out first, so a link that arrives while a handler runs waits for the next tick. Links
  // taken here are gone even if no handler is registered.
  due.swap(g_pendingLinks);
  for (const auto& id : due)
    if (LorviResponse::onActivityBonusGetBtnClick.HasHandlers())
      LorviResponse::onActivityBonusGetBtnClick.Raise(id.value_or(""));
}

bool SDK_ThirdPart::isFBInited() { return g_fbInited; }

bool SDK_ThirdPart::isFirebaseInited() {
  std::lock_guard lock(g_cacheLock);
  return g_firebaseInited;
}

size_t SDK_ThirdPart::CachedEventCount() {
  std::lock_guard lock(g_cacheLock);
  return g_eventCache.size();
}

void SDK_ThirdPart::Reset() {
  std::lock_guard lock(g_cacheLock);
  g_eventCache.clear();
  g_firebaseInited = false;
  g_fbInited = false;
  g_pendingLinks.clear();
}
