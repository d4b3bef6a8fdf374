#pragma once

#include <functional>
#include <memory>
#include <string>

#include "ads_analytics/LV_ADStateImp.h"
#include "engine/core/delegate.h"
#include "engine/render/rect.h"
#include "framework/SceneSingleton.h"

// What the ad front needs of the player save: the ad tokens (coins) and the watch counters, and the tip shown when
// a token pays for a video. Wired to the player save by default; tests replace it.
struct AdPlayerWallet {
  std::function<int()> getAdToken;
  std::function<void(int)> setAdToken;  // stores and raises the token-changed event
  std::function<void()> addFinishedVideo;
  std::function<void()> addFinishedInterstitial;
  std::function<void()> addWatchVideoCount;
  std::function<void()> showUseAdTokenTip;
  static AdPlayerWallet& Get();
  static AdPlayerWallet PlayerSave();
};

enum class ReturnType { None = 0, Video = 1, InterstitialAD = 2 };

// The one door through which every screen offers or shows an ad. Pacing is decided by the predicates the ad
// checker installs; ads are shown by the mediation facade; the end of an interstitial is learnt from the app's
// resume. Main thread only.
class LV_AdMgr : public SceneSingleton<LV_AdMgr> {
 public:
  using Callback = std::function<void(bool)>;
  using Predicate = std::function<bool()>;

  static inline bool isWatchingAdPause = false;
  static inline float CheckInterval = 3.0f;
  static inline bool m_IsIn_AdvertisementVideo = false;
  static inline bool m_IsIn_InterstitialAD = false;
  static inline float m_LastBackTime_FromInterstitialAD = 0;
  static inline float m_LastBackTime_FromVideoAD = 0;
  static inline Callback m_OnInterstitialADFinish;
  static inline ReturnType LastReturnType = ReturnType::None;
  static inline bool m_StartCheck = false;
  static inline float m_Timer = 0;
  static inline bool m_IsPause = false;
  static inline float CooldownTime_Video = -1;
  static inline bool m_IsVideoInCooldown = false;
  static inline float m_VideoCooldownTimer = 0;
  static inline bool m_VideoSwitch = true;  // stored from the extra configuration; no rule reads it
  static inline Predicate allowShowVideoADFunc, allowShowInterstitialADFunc, allowShowBannerADFunc;

  static bool CanWatchVideoAD();
  static bool CanWatchVideoAD(const std::string& param);
  static void WatchVideoAD(Callback onFinish) { WatchVideoAD("null", std::move(onFinish)); }
  static void WatchVideoAD(const std::string& param, Callback onFinish);
  static bool CanShowInterstitialAD() { return CanShowInterstitialAD("null"); }
  static bool CanShowInterstitialAD(const std::string& param);
  static void ShowInterstitialAD(Callback onFinish);
  static void ShowInterstitialAD(const std::string& param, int cd, int timeCD, Callback onFinish);
  static void ShowInterstitialAD_OpenAD(Callback) {}
  static bool CanShowBannerAD();
  static void ShowOrHideBannerAD(bool active);
  static void ShowOrHideMrec(bool show);
  static engine::Rect GetMrecRect();
  static bool IsMrecReady();
  static bool IsBackFromInterstitialAD();
  static bool IsBackFromVideoAD();
  static bool CheckVideoStateNow();
  static bool CheckInterstitialADStateNow();
  static bool CheckBannerADStateNow();
  // The availability without the "can watch" analytics: listener checks poll, only a player's question counts.
  static bool CanWatchVideoADQuiet(const std::string& param);
  // CanWatchVideoAD() (a held ad token counts) without the analytics: for polls such as the wait-for-video notice.
  static bool CanWatchVideoADQuiet();
  static bool CanShowInterstitialADQuiet(const std::string& param);

  // Listeners are known by an owner pointer the caller keeps (one handler per add; the same owner twice is two).
  static void AddVideoStateChangedListener(const void* owner, LV_ADStateImp::Handler h) {
    AddVideoStateChangedListener("null", owner, std::move(h));
  }
  static void AddVideoStateChangedListener(const std::string& key, const void* owner, LV_ADStateImp::Handler h);
  static void RemoveVideoStateChangedListener(const void* owner) { RemoveVideoStateChangedListener("null", owner); }
  static void RemoveVideoStateChangedListener(const std::string& key, const void* owner);
  static void AddInterstitialADChangedListener(const void* owner, LV_ADStateImp::Handler h) {
    AddInterstitialADChangedListener("null", owner, std::move(h));
  }
  static void AddInterstitialADChangedListener(const std::string& key, const void* owner, LV_ADStateImp::Handler h);
  static void RemoveInterstitialADChangedListener(const void* owner) {
    RemoveInterstitialADChangedListener("null", owner);
  }
  static void RemoveInterstitialADChangedListener(const std::string& key, const void* owner);
  static void AddBannerADChangedListener(const void* owner, LV_ADStateImp::Handler h) {
    AddBannerADChangedListener("null", owner, std::move(h));
  }
  static void AddBannerADChangedListener(const std::string& key, const void* owner, LV_ADStateImp::Handler h);
  static void RemoveBannerADChangedListener(const void* owner) { RemoveBannerADChangedListener("null", owner); }
  static void RemoveBannerADChangedListener(const std::string& key, const void* owner);

  LV_ADStateImp& stateChecker() { return *m_ADStateChecker; }
  // Class-wide values back to their start values (first use and world reset).
  static void ResetStatics();

  void Update() override;
  void OnDestroy() override;

 protected:
  void OnInit() override;

 private:
  void OnPause(bool paused);
  std::unique_ptr<LV_ADStateImp> m_ADStateChecker = std::make_unique<LV_ADStateImp>();
  engine::Delegate<bool>::Token m_pauseToken = 0;
  bool m_pauseSubscribed = false;
};
