#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "engine/core/handle.h"
#include "ui/UICamera.h"

// An effect's subscription to the UI camera's pre-render callback, kept with the camera it was added to so that it
// is removed from that same camera. Without a window manager or a UI camera nothing is subscribed (the effect keeps
// its pending change until it is enabled again with a camera). Main thread.
class UiPreRenderHook {
 public:
  // `createManager`: take the window manager, making it when missing (the effects whose Part says so); otherwise
  // only an existing one. Subscribing twice keeps the first subscription. True when subscribed.
  bool Subscribe(std::function<void(UICamera&)> handler, bool createManager = false);
  void Unsubscribe();
  bool subscribed() const { return m_Token.has_value(); }
  ~UiPreRenderHook() { Unsubscribe(); }

 private:
  std::optional<uint64_t> m_Token;
  engine::Handle<UICamera> m_Camera;
};
