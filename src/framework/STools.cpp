#include "framework/STools.h"

std::atomic<std::thread::id> STools::m_MainThreadID{};

void STools::Init() { m_MainThreadID.store(std::this_thread::get_id(), std::memory_order_release); }

bool STools::IsMainThread() {
  std::thread::id main = m_MainThreadID.load(std::memory_order_acquire);
  return main != std::thread::id{} && main == std::this_thread::get_id();
}

void STools::Reset() { m_MainThreadID.store(std::thread::id{}, std::memory_order_release); }
