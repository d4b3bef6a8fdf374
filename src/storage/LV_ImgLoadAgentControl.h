#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "engine/core/handle.h"
#include "framework/LVSingleton.h"

class LV_ImgLoadAgent;

// Knows every live picture load agent, so the data layer can empty all views at once (before painting starts or
// a story book opens) and let the caches free their textures. Main thread only.
class LV_ImgLoadAgentControl : public LVSingleton<LV_ImgLoadAgentControl> {
 public:
  void Add(LV_ImgLoadAgent* agent);
  void Remove(LV_ImgLoadAgent* agent);
  // Every agent (or those match accepts) drops its texture and request; its raw-image view shows nothing.
  void RemoveAllTextures(const std::function<bool(LV_ImgLoadAgent*)>& match = nullptr);
  // Live agents listed.
  size_t Count() const;

 private:
  // Handles: the control outlives worlds, and an agent gone without leaving is skipped, never called.
  std::vector<engine::Handle<LV_ImgLoadAgent>> m_Agents;
};
