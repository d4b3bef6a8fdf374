#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/delegate.h"
#include "engine/core/routine.h"
#include "engine/physics/ray.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/tween/tween.h"
#include "framework/SceneSingleton.h"
#include "paint/session/LV_DrawHandle.h"
#include "paint/processing/LV_DrawImgHandleTask.h"
#include "paint/replay/LV_DrawPlaybackOnComplete.h"
#include "paint/replay/LV_DrawRecorder.h"
#include "paint/model/LV_DrawRuntimeConfig.h"
#include "paint/model/LV_DrawSetting.h"
#include "paint/session/LV_DrawUIAgent.h"
#include "paint/model/PaintCheckResult.h"
#include "paint/session/PaintSaveResult.h"
#include "storage/PicTextureType.h"

class LV_DrawBlockAnim;
class LV_DrawDragMgr;
class LV_DrawSJMgr;

// The core of a painting session. Lives on the object that carries the picture (a textured quad child seen by the
// main camera; the gesture controller sits on a parent). The app shell hands it a loaded picture (SetConfig) and
// starts the session (StartPaint); the picture is processed on the worker, the paint textures are made, the saved
// progress is restored and painting can begin. Taps come from the gesture controller (OnPressUp). Main thread.
class LV_DrawMgr : public SceneSingleton<LV_DrawMgr> {
 public:
  enum class State { None = 0, ProcessingTexture = 1, Ready = 2, Finished = 3 };
  enum class Mode { UseImage = 0, UseConfig = 1 };
  enum class PaintMode { Normal = 0, PaintAllGroupOnce = 1, PaintAllGroupAlways = 2 };
  enum class PaintSizeType { _1_1 = 0, _1_2 = 1 };

  // Thumbnail protection in the cache after a save, seconds.
  static float ProtectSeconds(PicTextureType type);
  // Thumbnail size of a kind for a size type (256 x 256 for kinds without one).
  static void GetPicSaveSize(PicTextureType type, PaintSizeType sizeType, int& width, int& height);
  // The tolerance radius in screen pixels for a screen width.
  static int ToleranceRadius(int screenWidth);

  bool ShouldAutoMarkDontDestroyOnLoad() const override { return false; }

  // ---- session ----
  void SetConfig(LV_ImageDataPtr data, std::string picNameID);
  void SetTex(engine::Texture2DPtr colorTex, engine::Texture2DPtr lineTex);
  void SetRoomGroupCountLimit(int limitCount) { m_RoomGroupCountLimit = limitCount; }
  // Starts a session from None; anything else refuses and calls onProcessTexFinish(false).
  void StartPaint(std::function<void(bool ok)> onProcessTexFinish);
  void SetPaintSizeType(PaintSizeType type);
  void SetPaintMode(PaintMode mode) { m_PaintMode = mode; }
  // The first pattern of m_HighlightTextures named textureName; nothing when none matches.
  void SetHighlightTexture(const std::string& textureName);
  void SetHighlightTextureColor(engine::Color color);
  void ShowHighlightRoomGroup(int groupID, bool isNewGroup);
  void HideHighlightRoomGroup();
  void Show();
  void Hide();
  void ResetPaintEarly();
  void ResetPaint();
  // The number-label data of the processed picture, handed to the label manager.
  void RefreshRoomNumber();
  void FillRenderPicMaterialProperties(engine::Material* mat) const;
  void RemoveRenderPicMaterialProperties(engine::Material* mat) const;

  // The session's progress model while Ready or Finished, else null; shared, so a holder may keep it.
  std::shared_ptr<const IPaintRuntimeData> GetCurrentRuntimeData() const;
  LV_DrawTextureDataPtr GetCurrentPaintTextureData() const;
  bool GetIsFinishAllPaint() const;
  int GetCurrentSelectedGroupID() const { return m_PaintUIBrigde.selectedGroupID; }
  engine::MeshRenderer* GetRenderer() const { return m_PicRenderer.Get(); }
  // The listener's time since the paint started; 0 without a listener on this object.
  float GetDurationFromPaintStart() const;
  // Ready, and the view is not gliding (focus or reset): a hint may move it.
  bool CanFocusRoom() const;
  // Glides the view onto the room's centre, zoomed by the room's size.
  void FocusRoom(const Room& room);

  // ---- coordinates ----
  engine::Vector3 GridPosToWorldPos(int gx, int gy) const;
  engine::Vector2 GridPosToScreenPos(int gx, int gy) const;
  engine::Vector3 ScreenPosToWorldPos(engine::Vector2 screen) const;
  bool RaycastOnPaintPlane(const engine::Ray& ray, engine::Vector3& point) const;
  float GridLengthToWorldLength(int gridLength) const;

  // ---- taps ----
  void OnPressUp(engine::Vector2 screenPos);
  void DoClickToPaint(engine::Vector2 screenPos, bool tween);
  PaintCheckResult _PreClickToPaint(engine::Vector2 screenPos);
  PaintCheckResult CheckPaintPos(engine::Vector2 screenPos) const;
  PaintCheckResult CheckPaintRoom(int gx, int gy) const;
  void PaintRoom(const PaintCheckResult& checkResult, bool tween, bool checkRuntimeData, bool callEvent, bool record,
                 bool dirty);
  void __PaintRooms(const std::vector<RoomPtr>& rooms, const PaintCheckResult& clickCheckResult, bool tween,
                    bool checkRuntimeData, bool callEvent, bool record, bool dirty);
  void CheckFinishPaint();

  // ---- save and restore ----
  // Saves the progress and the painted thumbnails when there is unsaved painting. A thumbnail that cannot be
  // written fails the save (logged, and the painting stays due for the next save point), but the other thumbnails,
  // the cache, the save events and so the player save still follow.
  [[nodiscard]] PaintSaveResult SavePicDataIfNeed();
  // SavePicDataIfNeed while a painting is open (nothing due otherwise).
  [[nodiscard]] PaintSaveResult CheckSave();
  // The outcome of the last save that was due.
  const PaintSaveResult& lastSave() const { return m_LastSave; }
  void RestorePicSaveData();

  // ---- read accessors ----
  // The view's parts, looked up through handles: null once the part is destroyed.
  LV_DrawDragMgr* dragCtrl() const;
  LV_DrawBlockAnim* paintRoomAnimation() const;
  LV_DrawSJMgr* paintCollectionCtrl() const;
  const LV_ImageDataPtr& currentImageData() const { return _SrcImageData; }
  const std::string& currentPicNameID() const { return _PicNameID; }
  const LV_DrawRecorder& recorder() const { return m_PaintRecorder; }
  LV_DrawUIAgent& uiAgent() { return m_PaintUIBrigde; }
  // Replays the finished picture's steps on this picture.
  LV_DrawPlaybackOnComplete& playbackOnComplete() { return m_PlaybackOnComplete; }
  bool IsPaintDirty() const { return m_IsPaintDirty; }
  bool IsSaveDataDirty() const { return m_SaveDataDirty; }
  PaintMode currentPaintMode() const { return m_PaintMode; }
  State CurrentState() const { return m_CurrentState; }
  PaintSizeType CurrentPaintSizeType() const { return m_PaintSizeType; }
  engine::Vector2 rendererSize() const { return m_RendererSize; }
  engine::Material* picMaterial() const { return m_PicMat.get(); }
  engine::Material* renderMaterial() const { return m_PicRenderMat.get(); }
  const LV_DrawHandle& paintProcessor() const { return m_PaintProcessor; }
  // Milliseconds the last late pass spent uploading (the headless run's tap costs).
  double lastUploadMs() const { return m_LastUploadMs; }

  engine::Delegate<> onApplyPaint;
  engine::Delegate<> onAfterDragCtrlUpdate;

  // The highlight pattern textures, chosen by name; the view's set-up fills the list.
  std::vector<engine::Texture2DPtr> m_HighlightTextures;
  bool _UseBlink = true;
  float _BlinkTime = 0.28f;
  int m_PicLayerMask = ~0;

 protected:
  void OnInit() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void RenewRuntimeData();
  void ProcessTex(std::function<void(LV_DrawTextureDataPtr)> onFinish);
  void OnStartCompletion(LV_DrawTextureDataPtr data, const std::function<void(bool)>& onProcessTexFinish);
  void ApplyLineColorKeywords(engine::Material* mat) const;
  void Blink();
  PaintParamsInfo MakeParams(const PaintCheckResult& r) const;
  engine::Routine _FinishRoutine();
  void StopFinishRoutine();

  engine::Handle<LV_DrawDragMgr> m_DragCtrl;
  engine::Handle<LV_DrawBlockAnim> m_PaintRoomAnimation;
  engine::Handle<engine::SceneObject> root;
  engine::Handle<engine::MeshRenderer> m_PicRenderer;
  engine::MaterialPtr m_PicMat;
  engine::MaterialPtr m_PicRenderMat;
  engine::Vector2 m_HighlightTex_OriginalTiling{1, 1};
  engine::Texture2DPtr m_SrcColorTex, m_SrcLineTex;
  int m_RoomGroupCountLimit = -1;
  LV_ImageDataPtr _SrcImageData;
  std::string _PicNameID;
  LV_DrawHandle m_PaintProcessor;
  LV_DrawTextureDataPtr m_PaintTextureData;
  engine::Handle<LV_DrawSJMgr> m_PaintCollectionCtrl;        // on this object
  std::shared_ptr<LV_DrawRuntimeConfig> m_PaintRuntimeData;  // a new one each session (RenewRuntimeData)
  LV_DrawImgHandleTaskPtr m_TexProcessTask;
  LV_DrawUIAgent m_PaintUIBrigde;
  LV_DrawRecorder m_PaintRecorder;
  LV_DrawPlaybackOnComplete m_PlaybackOnComplete;
  std::optional<PictureSaveData> m_PicSaveData;
  bool m_IsPaintDirty = false;
  bool m_SaveDataDirty = false;
  engine::Vector2 m_RendererSize{10, 10};
  PaintMode m_PaintMode = PaintMode::Normal;
  State m_CurrentState = State::None;
  Mode m_Mode = Mode::UseConfig;
  PaintSizeType m_PaintSizeType = PaintSizeType::_1_1;
  engine::Tween __HighlightTween;
  engine::RoutineHandle m_FinishRoutine;
  bool m_FinishRunning = false;
  std::uint64_t m_Session = 0;  // bumps on every reset: late completions and next-frame events of old sessions stop
  double m_LastUploadMs = 0;
  PaintSaveResult m_LastSave;
};
