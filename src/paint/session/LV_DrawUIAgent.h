#pragma once

#include <memory>

#include "engine/core/handle.h"
#include "engine/core/scoped_connection.h"
#include "framework/hubs/UIActionArgs.h"
#include "framework/hubs/UIBridgeArgs.h"

class LV_DrawMgr;

// The paint manager's bridge to the paint screens: holds the selected colour, highlights it, glides the view back
// on request, takes the chosen highlight pattern and runs the exit sequence (save, exit event, reset, interstitial
// when due).
class LV_DrawUIAgent {
 public:
  int selectedGroupID = -1;

  void Init(LV_DrawMgr* pc);
  void Destroy();
  void Reset() { selectedGroupID = -1; }

  void OnClickColorBlock(std::shared_ptr<ClickColorBlockArgs> args);
  void OnClickResetEvent(std::shared_ptr<ClickResetEventArgs> args);
  void OnPaintViewExit(std::shared_ptr<PaintViewExitArgs> args);
  void OnPaintFinishViewExit(std::shared_ptr<PaintFinishViewExitArgs> args);
  // The screen finished presenting a collected item.
  void OnStoryBookItemCollectedClick(std::shared_ptr<StoryBookItemCollectedClickArgs> args);
  void OnPaintHighlightTextureSelect(std::shared_ptr<PaintHighlightTextureSelectArgs> args);
  void ExitPaint();
  void _CallExitEvent();

 private:
  engine::Handle<LV_DrawMgr> m_PaintController;
  std::vector<engine::ScopedConnection> m_Connections;
};
