#pragma once

#include <functional>
#include <memory>

#include "engine/core/delegate.h"
#include "framework/hubs/GameResponseArgs.h"
#include "framework/SceneSingleton.h"

// Writes all app state in a fixed order when the app goes to the background or quits, and the player save alone
// after each saved painting and when the player leaves a painted picture. Its checkpoint event tells other parts
// to store their own state at the same moment. Kept across scene changes; main thread only.
//
// The pause save runs after every behaviour's pause hook (an engine late pause handler), so whatever the other
// parts record when the app leaves is in the files; the quit save likewise runs after the quit hooks.
class DataSaver : public SceneSingleton<DataSaver> {
 public:
  // The full save; nothing while CanSaveData() is false (true then). Every step runs even when an earlier one
  // failed; false when a write of the file writer, the player save or the preference store failed (each logged).
  [[nodiscard]] bool SaveData();
  // The data manager exists and finished its start-up load, and no full save is running.
  bool CanSaveData() const;
  bool isSaving() const { return m_IsSaving; }

  // The paint manager's "save the painting in progress if it needs it"; set by the paint screen while it exists.
  static inline std::function<void()> checkPaintSave;

 protected:
  void OnInit() override;
  void OnDestroy() override;

 private:
  void OnAfterSavePaintedData(std::shared_ptr<AfterSavePaintedDataArgs>);
  void OnExitPaint(std::shared_ptr<ExitPaintArgs> args);
  // The player save alone; true when it was written (or there is none to write yet).
  [[nodiscard]] static bool WritePlayerSave();
  static void RegisterEngineHandlers();

  bool m_IsSaving = false;
  std::vector<std::function<void()>> m_Unsubscribe;
};
