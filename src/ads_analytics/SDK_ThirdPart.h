#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "ads_analytics/AnalyticsDict.h"

// An analytics event waiting for the analytics service: its name and its own copy of the parameters.
struct FireBaseEvent {
  std::string m_eventName;
  AnalyticsDict m_eventDict;
  bool m_hasDict = false;
  bool m_sentToSocial = false;  // each event reaches each service once
};

// Starts the social SDK and the analytics service, and is the send path of every analytics event of EventMgr:
// each event goes to the analytics service (cached until it is ready) and, once the social SDK is ready, to it as
// an app event.
class SDK_ThirdPart {
 public:
  static void Init();

  // Any thread. A null dict sends the event by name alone.
  static void SendEvent(std::string_view eventName, const AnalyticsDict* dict);
  // Social SDK only, and only once it is ready; nothing is cached.
  static void SendStandardEvent(std::string_view eventName, const AnalyticsDict* tutParams);

  static void CallInitializedMethods();
  static void InitCallback();
  static void OnHideUnity(bool isGameShown);
  static void OnDynamicLink(const std::string& url);
  // Polled once per frame while a dynamic link waits for the data load and the gallery.
  static void OnProcessDynamicLinkTick();

  static bool isFBInited();
  static bool isFirebaseInited();
  static size_t CachedEventCount();
  static void Reset();

 private:
  static void SendEventLocked(std::string_view eventName, const AnalyticsDict* dict, bool sentToSocial);
  static void SendSocial(std::string_view eventName, const AnalyticsDict* dict);
};
