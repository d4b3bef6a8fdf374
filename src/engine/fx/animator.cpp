#include "engine/fx/animator.h"

#include <atomic>

#include "engine/core/log.h"

namespace engine {
namespace {
std::atomic<bool> g_logged{false};
}  // namespace

bool Animator::Play(std::string_view state, int layer, float normalizedTime) {
  if (state.empty()) return false;
  (void)normalizedTime;
  current_ = std::string(state);
  ++plays_;
  if (!g_logged.exchange(true))
    WriteLog(LogType::Log, "engine::Animator: states play without tracks in this build (first: \"" + current_ +
                               "\" on layer " + std::to_string(layer) + ")");
  return true;
}

void Animator::ResetLogged() { g_logged = false; }

}  // namespace engine
