#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

// The availability listeners of the three ad kinds, by listener key. Handlers are called only by a check, with the
// availability; a check that asks for it skips them when the availability has not changed since their last call.
class LV_ADStateImp {
 public:
  using Handler = std::function<void(bool)>;
  // Handlers are compared by an identity the caller keeps (the handler's address in the front's registry).
  struct CheckCallbackInfo {
    std::vector<std::pair<const void*, Handler>> onStateChanged;
    bool lastCheckState = false;
  };

  void AddVideoListener(const std::string& key, const void* id, Handler h) {
    Add(m_VideoStateChangedCallbackDic, key, id, std::move(h));
  }
  void RemoveVideoListener(const std::string& key, const void* id) { Remove(m_VideoStateChangedCallbackDic, key, id); }
  void AddInterstitialADListener(const std::string& key, const void* id, Handler h) {
    Add(m_InterstitialADChangedCallbackDic, key, id, std::move(h));
  }
  void RemoveInterstitialADListener(const std::string& key, const void* id) {
    Remove(m_InterstitialADChangedCallbackDic, key, id);
  }
  void AddBannerADListener(const std::string& key, const void* id, Handler h) {
    Add(m_BannerADChangedCallbackDic, key, id, std::move(h));
  }
  void RemoveBannerADListener(const std::string& key, const void* id) { Remove(m_BannerADChangedCallbackDic, key, id); }

  bool CheckVideo(bool checkLastState, const std::string& key);
  bool CheckInterstitialAD(bool checkLastState, const std::string& key);
  bool CheckBannerAD(bool checkLastState, const std::string& key);

  size_t VideoListenerKeys() const { return m_VideoStateChangedCallbackDic.size(); }

 private:
  using Map = std::map<std::string, CheckCallbackInfo>;
  static void Add(Map& map, const std::string& key, const void* id, Handler h);
  static void Remove(Map& map, const std::string& key, const void* id);
  static bool Notify(Map& map, bool state, bool checkLastState, const std::string& key);

  Map m_VideoStateChangedCallbackDic;
  Map m_InterstitialADChangedCallbackDic;
  Map m_BannerADChangedCallbackDic;
};
