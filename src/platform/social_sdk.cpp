/*
 * Imitates an SDK's start-up and event calls by recording them and calling back through
 * DeliverLater. Init stores the hide handler at once, but initialized_ changes only when the
 * delivery runs. The mutex covers the flags and the handler and is released before a callback
 * runs, so callbacks may call back into this class.
 */
#include "platform/social_sdk.h"

#include "platform/deliver.h"
#include "platform/event_recorder.h"

namespace platform {

SocialSdk& SocialSdk::Get() {
  static SocialSdk sdk;
  return sdk;
}

bool SocialSdk::IsInitialized() const {
  std::lock_guard lock(mutex_);
  return initialized_;
}

void SocialSdk::Init(std::function<void()> on_init_complete, std::function<void(bool)> on_hide_unity) {
  {
    std::lock_guard lock(mutex_);
    on_hide_ = std::move(on_hide_unity);
  }
  EventRecorder::Get().Record(EventRecorder::kSocial, "init");
  DeliverLater([this, done = std::move(on_init_complete)] {
    {
      std::lock_guard lock(mutex_);
      // The knob is read at delivery, not when Init was called. A failed start leaves the flag as
      // it was and still runs the callback, so callers must ask IsInitialized.
      if (init_succeeds_) initialized_ = true;
    }
    if (done) done();
  });
}

void SocialSdk::ActivateApp() { EventRecorder::Get().Record(EventRecorder::kSocial, "activate_app"); }

void SocialSdk::LogAppEvent(std::string_view name, const nlohmann::ordered_json& parameters) {
  EventRecorder::Get().Record(EventRecorder::kSocial, name,
                              parameters.is_object() ? parameters : nlohmann::ordered_json::object());
}

void SocialSdk::SetInitSucceeds(bool succeeds) {
  std::lock_guard lock(mutex_);
  init_succeeds_ = succeeds;
}

void SocialSdk::SetAlreadyInitialized(bool initialized) {
  std::lock_guard lock(mutex_);
  initialized_ = initialized;
}

void SocialSdk::SimulateHideApp(bool is_game_shown) {
  std::function<void(bool)> hide;
  {
    std::lock_guard lock(mutex_);
    // The delivery keeps its own copy, so a Reset before it runs does not cancel it.
    hide = on_hide_;
  }
  if (hide) DeliverLater([hide, is_game_shown] { hide(is_game_shown); });
}

void SocialSdk::Reset() {
  std::lock_guard lock(mutex_);
  initialized_ = false;
  init_succeeds_ = true;
  on_hide_ = nullptr;
}

}  // namespace platform
