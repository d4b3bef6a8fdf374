/*
 * Keeps listeners for video, interstitial and banner ads in three maps that share Add, Remove and
 * Notify. Each check asks LV_AdMgr for the availability, passes it to that key's handlers and
 * returns it, even when nobody listens.
 */
#include "ads_analytics/LV_ADStateImp.h"

#include "ads_analytics/LV_AdMgr.h"

void LV_ADStateImp::Add(Map& map, const std::string& key, const void* id, Handler h) {
  map[key].onStateChanged.emplace_back(id, std::move(h));
}

void LV_ADStateImp::Remove(Map& map, const std::string& key, const void* id) {
  auto it = map.find(key);
  if (it == map.end()) return;
  auto& list = it->second.onStateChanged;
  // Searching from the back removes the newest entry with this id, one per call;
  // std::next(r).base() is the forward iterator to the element r points at.
  for (auto r = list.rbegin(); r != list.rend(); ++r) {
    if (r->first == id) {
      list.erase(std::next(r).base());
      break;
    }
  }
  // The remembered state goes with the key, so a key added again starts from false.
  if (list.empty()) map.erase(it);
}

bool LV_ADStateImp::Notify(Map& map, bool state, bool checkLastState, const std::string& key) {
  auto it = map.find(key);
  if (it == map.end()) return state;
  if (checkLastState && it->second.lastCheckState == state) return state;
  it->second.lastCheckState = state;
  // A snapshot: a handler may add or remove listeners.
  auto handlers = it->second.onStateChanged;
  for (auto& [id, h] : handlers)
    if (h) h(state);
  return state;
}

bool LV_ADStateImp::CheckVideo(bool checkLastState, const std::string& key) {
  return Notify(m_VideoStateChangedCallbackDic, LV_AdMgr::CanWatchVideoADQuiet(key), checkLastState, key);
}

bool LV_ADStateImp::CheckInterstitialAD(bool checkLastState, const std::string& key) {
  return Notify(m_InterstitialADChangedCallbackDic, LV_AdMgr::CanShowInterstitialADQuiet(key), checkLastState, key);
}

bool LV_ADStateImp::CheckBannerAD(bool checkLastState, const std::string& key) {
  return Notify(m_BannerADChangedCallbackDic, LV_AdMgr::CanShowBannerAD(), checkLastState, key);
}
