#pragma once

#include <functional>
#include <string>

#include "ads_analytics/AdlorviListeners.h"
#include "ads_analytics/ISDKMediation.h"
#include "engine/core/scoped_connection.h"
#include "framework/SceneSingleton.h"

// The ad manager: starts the ad network with the SDK key, hands consent changes to it, creates the four units
// once the network is ready and routes every call to the right unit. Before the units exist every question
// answers false and every show is refused.
class AdTMgr : public SceneSingleton<AdTMgr>, public ISDKMediation, public AdlorviInitListener {
 public:
  void Initialize(std::function<void(bool)> onComplete) override;
  bool IsCanShowInterstitialAD(const std::string& placeID) override;
  bool ShowInterstitialAD(const std::string& placeID) override;
  bool ShowOrHideBanner(bool show) override;
  bool IsCanPlayVideo(const std::string& placeID) override;
  bool ShowVideo(const std::string& placeID) override;
  void ShowOrHideMrec(bool show) override;
  engine::Rect GetMrecRect() override;
  bool IsMrecReady() override;
  void RegisterCallBack(ISDKMediatonCallBack* callback) override;

  // The completion and failure steps (main thread).
  void OnInitSuccess();
  void OnInitError(const std::string& error);
  // The init listener of the maker's own SDK (not started in this version): the same two steps, moved to the main
  // thread (the SDK reports on its own thread).
  void onSuccess() override;
  void onError(const std::string& message) override;

  bool HasUnits() const { return m_VideoImp != nullptr; }

 protected:
  void OnInit() override {}
  void OnDestroy() override;

 private:
  IVideoImp* m_VideoImp = nullptr;
  IInterstitialImp* m_InterstitialImp = nullptr;
  IBannerImp* m_BannerImp = nullptr;
  IMrecImp* m_MrecImp = nullptr;
  std::function<void(bool)> onInitComplete;
  ISDKMediatonCallBack* m_pendingCallback = nullptr;
  engine::ScopedConnection m_consent;
  int m_initSubscription = 0;
};
