/*
 * Carries one colouring session from source image to finished, saved picture. SetConfig or SetTex
 * stores the source, then StartPaint moves the state from None through ProcessingTexture to Ready,
 * replaying saved progress on the way. Taps arrive from the drag controller, are resolved to a
 * room, and go through PaintRoom or __PaintRooms, which update the paint texture, the runtime
 * model and the step recorder together. When the model reports all rooms painted, a coroutine
 * waits for animations, sets Finished, saves and hides the board. ResetPaint returns to None from
 * any state and must come before another start.
 */
#include "paint/session/LV_DrawMgr.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>
#include <vector>

#include "framework/GameUtil.h"
#include "content/configuration/LV_ConfigCacheMgr.h"
#include "content/catalogue/TextureHelper.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/render_target.h"
#include "framework/CoroutineCtr.h"
#include "framework/hubs/GameResponse.h"
#include "framework/hubs/HubEvent.h"
#include "paint/view/LV_DrawBlockAnim.h"
#include "paint/session/LV_DrawDragMgr.h"
#include "paint/session/LV_DrawListener.h"
#include "paint/session/LV_DrawSJMgr.h"
#include "paint/labels/LV_DrawNumberMgr.h"
#include "paint/model/SavedRecordFit.h"
#include "paint/view/PaintPicturePrograms.h"
#include "paint/processing/StartImgHandleTask.h"
#include "paint/processing/TaskExtension.h"
#include "storage/FileHelper.h"

using engine::Vector2;
using engine::Vector3;

namespace {
using namespace paint_material;
const engine::Color kBlack{0, 0, 0, 1};
}  // namespace

// Gives the time that SavePicDataIfNeed sets as protected time on a freshly cached thumbnail: 3
// seconds for Paint_Low, 2 for other types.
float LV_DrawMgr::ProtectSeconds(PicTextureType type) { return type == PicTextureType::Paint_Low ? 3.0f : 2.0f; }

// Both outputs start at 256, so a type without a branch of its own yields a 256 by 256 image
// rather than leaving the caller's variables unset.
void LV_DrawMgr::GetPicSaveSize(PicTextureType type, PaintSizeType sizeType, int& width, int& height) {
  const bool tall = sizeType == PaintSizeType::_1_2;
  width = height = 256;
  if (type == PicTextureType::Paint_Low) {
    width = tall ? 350 : 400;
    height = tall ? 700 : 400;
  } else if (type == PicTextureType::Paint_High) {
    width = tall ? 700 : 1024;
    height = tall ? 1400 : 1024;
  } else if (type == PicTextureType::Paint_Middle) {
    width = height = tall ? 256 : 512;
  }
}

// Search radius in screen pixels for near misses. It grows with the screen width up to a cap: a
// width of 1000 gives 94, while 1920 would give 181 and is cut to 102.
int LV_DrawMgr::ToleranceRadius(int screenWidth) {
  return std::min(102, static_cast<int>(std::floor(static_cast<float>(screenWidth) * 0.094444446f)));
}

// Finds the helper components and builds the two materials. The renderer, drag controller,
// collection and animation components are optional, so later code tests them for null before use.
void LV_DrawMgr::OnInit() {
  RegisterPaintPicturePrograms();
  m_PicRenderer = sceneObject()->GetComponentInChildren<engine::MeshRenderer>();
  m_DragCtrl = sceneObject()->GetComponentInParent<LV_DrawDragMgr>();
  root = m_DragCtrl ? m_DragCtrl->sceneObject() : sceneObject();
  if (m_PicRenderer) {
    // The board draws with its own copy of the material, so the textures and keywords set during a
    // session do not leak into other objects that share the asset.
    m_PicMat = m_PicRenderer->sharedMaterial() ? engine::Material::Copy(*m_PicRenderer->sharedMaterial())
                                               : engine::Material::Create(paint_programs::kPaintPicture);
    m_PicRenderer->SetSharedMaterial(m_PicMat);
    // The first two values are the tiling. They are remembered because SetPaintSizeType works out
    // its tiling from them and ResetPaint puts them back.
    float so[4];
    m_PicMat->GetTextureScaleOffset(engine::Shader::PropertyToID(kHighlightTexSample), so);
    m_HighlightTex_OriginalTiling = Vector2{so[0], so[1]};
  }
  // This material is on no renderer here; SavePicDataIfNeed uses it to draw the thumbnails.
  m_PicRenderMat = engine::Material::Create(paint_programs::kPaintTexSave);
  m_PaintProcessor.Init();
  m_PaintCollectionCtrl = sceneObject()->GetComponent<LV_DrawSJMgr>();
  if (m_PaintCollectionCtrl) m_PaintCollectionCtrl->Init();
  m_PaintRoomAnimation = sceneObject()->GetComponent<LV_DrawBlockAnim>();
  if (m_PaintRoomAnimation) m_PaintRoomAnimation->Init();
  m_PaintUIBrigde.Init(this);
  m_PlaybackOnComplete.Init(this);
  // From here on m_PaintRuntimeData is not null, and the rest of the class relies on that by using
  // it without a test.
  RenewRuntimeData();
  if (m_DragCtrl) {
    // The drag controller sits on a parent and may outlive this manager: its callbacks hold a handle.
    const engine::Handle<LV_DrawMgr> self(this);
    m_DragCtrl->onPressUp = [self](Vector2 p) {
      if (LV_DrawMgr* mgr = self.Get()) mgr->OnPressUp(p);
    };
    // Updates that changed nothing are dropped, as are those outside Ready, so listeners of
    // onAfterDragCtrlUpdate hear only of real view changes during play.
    m_DragCtrl->onAfterUpdate = [self](bool dirty) {
      LV_DrawMgr* mgr = self.Get();
      if (mgr && dirty && mgr->m_CurrentState == State::Ready) mgr->onAfterDragCtrlUpdate.Raise();
    };
  }
}

LV_DrawDragMgr* LV_DrawMgr::dragCtrl() const { return m_DragCtrl.Get(); }
LV_DrawBlockAnim* LV_DrawMgr::paintRoomAnimation() const { return m_PaintRoomAnimation.Get(); }
LV_DrawSJMgr* LV_DrawMgr::paintCollectionCtrl() const { return m_PaintCollectionCtrl.Get(); }

// Swaps in a new model object and detaches the old one. The two callbacks read the manager's
// fields when called, so they follow the current picture; once the manager is gone they answer
// with an empty name and false.
void LV_DrawMgr::RenewRuntimeData() {
  if (m_PaintRuntimeData) m_PaintRuntimeData->Detach();
  auto data = std::make_shared<LV_DrawRuntimeConfig>();
  // The model may outlive this manager in a handler's hands: it asks through a handle.
  const engine::Handle<LV_DrawMgr> self(this);
  data->currentPicNameID = [self] {
    const LV_DrawMgr* mgr = self.Get();
    return mgr ? mgr->_PicNameID : std::string();
  };
  // While the texture is still being processed this answers false, even for a wallpaper, because
  // the size and flags of the picture are not settled before Ready.
  data->currentIsWallpaper = [self] {
    const LV_DrawMgr* mgr = self.Get();
    return mgr && (mgr->m_CurrentState == State::Ready || mgr->m_CurrentState == State::Finished) &&
           mgr->m_PaintTextureData && mgr->m_PaintTextureData->isWallpaper;
  };
  m_PaintRuntimeData = std::move(data);
}

// ResetPaint uses the UI bridge, the paint processor and m_PicRenderMat, so it has to run before
// those three are torn down. The base class comes last.
void LV_DrawMgr::OnDestroy() {
  m_PlaybackOnComplete.Destroy();
  ResetPaint();
  m_PaintUIBrigde.Destroy();
  m_PaintProcessor.Destroy();
  m_PicRenderMat.reset();
  SceneSingleton<LV_DrawMgr>::OnDestroy();
}

// Only stores the source; nothing is loaded until StartPaint. ResetPaint clears the data again, so
// in this mode each new session needs a new SetConfig, or StartPaint refuses.
void LV_DrawMgr::SetConfig(LV_ImageDataPtr data, std::string picNameID) {
  _SrcImageData = std::move(data);
  _PicNameID = std::move(picNameID);
  m_Mode = Mode::UseConfig;
}

// Selects the mode that builds the picture from two textures. The manager drops its references to
// them in ResetPaint.
void LV_DrawMgr::SetTex(engine::Texture2DPtr colorTex, engine::Texture2DPtr lineTex) {
  m_SrcColorTex = std::move(colorTex);
  m_SrcLineTex = std::move(lineTex);
  m_Mode = Mode::UseImage;
}

// Accepted only in state None. The callback gets true once the picture is Ready and false on a
// refusal or a failed processing task.
void LV_DrawMgr::StartPaint(std::function<void(bool ok)> onProcessTexFinish) {
  if (m_CurrentState != State::None || (m_Mode == Mode::UseConfig && !_SrcImageData)) {
    // A refused start still answers its caller, so a loading screen never waits for ever.
    if (onProcessTexFinish) onProcessTexFinish(false);
    return;
  }
  m_CurrentState = State::ProcessingTexture;
  ProcessTex([this, onProcessTexFinish](LV_DrawTextureDataPtr data) {
    // Null means that processing gave no picture. Going back to None lets the caller try
    // StartPaint again without a reset.
    if (!data) {
      m_CurrentState = State::None;
      if (onProcessTexFinish) onProcessTexFinish(false);
      return;
    }
    OnStartCompletion(std::move(data), onProcessTexFinish);
  });
}

// Announces the phase, then builds the task for the chosen source. A handler that throws is logged
// and does not stop the loading.
void LV_DrawMgr::ProcessTex(std::function<void(LV_DrawTextureDataPtr)> onFinish) {
  try {
    RaiseEvent(GameResponse::Paint::onPaintInitProcess,
               [](PaintInitProcessArgs& a) { a.phase = PaintInitProcessArgs::ProcessPhase::ProcessTexture; });
  } catch (const std::exception& e) {
    // The frames of the catch site: the throw site's are gone once the handler unwound.
    LOG_ERROR(std::string("PaintController: ProcessTex(): onPaintInitProcess error!, msg = ") + e.what() +
              ", stack = " + engine::CurrentStackTrace());
  }
  LV_DrawImgHandleTaskPtr task =
      m_Mode == Mode::UseConfig
          ? std::make_shared<LV_DrawImgHandleTask>(_SrcImageData, _PicNameID, LV_DrawSetting::roomGroupSortType)
          : std::make_shared<LV_DrawImgHandleTask>(m_SrcColorTex, m_SrcLineTex, 2, 0);
  // The limit has to be set before the next line hands the task over. ResetPaint puts it back to
  // -1, so a limit given for one picture does not carry over to the next.
  task->SetRoomGroupCountLimit(m_RoomGroupCountLimit);
  StartImgHandleTask(std::move(task), m_TexProcessTask, m_Session, std::move(onFinish));
}

// The order matters: the texture data comes first because the keyword and size code read it, the
// processor must exist before its textures are bound, and the model must be initialised before
// saved steps are replayed into it. State turns Ready only when all of this is done.
void LV_DrawMgr::OnStartCompletion(LV_DrawTextureDataPtr data, const std::function<void(bool)>& onProcessTexFinish) {
  m_PaintTextureData = data;
  m_PaintProcessor.Create(data);
  SetPaintSizeType(data->isWallpaper ? PaintSizeType::_1_2 : PaintSizeType::_1_1);
  // Tweening needs the global setting, the component and its own permission. The choice is fixed
  // here for the session's shader keyword, while OnPressUp asks again for each tap.
  const bool tween = LV_DrawSetting::AllowPaintTween && m_PaintRoomAnimation && m_PaintRoomAnimation->allowAnim;
  if (tween) m_PaintRoomAnimation->InitRenderBuffer(data->width, data->height);
  if (m_PicMat) {
    tween ? m_PicMat->EnableKeyword(kPaintTween) : m_PicMat->DisableKeyword(kPaintTween);
    ApplyLineColorKeywords(m_PicMat.get());
    // The flag alone is not enough: without an original colour texture the keyword would make the
    // shader read an empty slot, so it stays off.
    if (data->useOriginalPicColors && data->originalColorTex) m_PicMat->EnableKeyword(kUseOriginalPicColor);
    else m_PicMat->DisableKeyword(kUseOriginalPicColor);
    m_PicMat->SetTexture(kSpecialMaskTex, m_PaintProcessor.GetSpecialMaskTexture());
    m_PicMat->SetTexture(kColorTex, m_PaintProcessor.GetPaintTexture());
    m_PicMat->SetTexture(kLineTex, data->lineTexture);
    m_PicMat->SetTexture(kOriginalColorTex, data->originalColorTex);
    m_PicMat->SetTexture(kTweenMask, m_PaintRoomAnimation ? m_PaintRoomAnimation->GetTweenMaskTexture() : nullptr);
    m_PicMat->SetFloat(kBlinkFactor, 1);
  }
  m_PaintRuntimeData->Initialize(*data);
  m_PaintRecorder.Reset();
  if (LV_DrawSetting::AllowPaintTween && m_PaintRoomAnimation) m_PaintRoomAnimation->ResetData();
  // Cleared before the restore, which paints with its dirty argument false. A picture that was
  // merely opened therefore has nothing to save.
  m_IsPaintDirty = m_SaveDataDirty = false;
  if (m_PaintCollectionCtrl) m_PaintCollectionCtrl->InitData();
  RestorePicSaveData();
  // Must follow the restore, since it marks rooms as filled from the model and from the loaded
  // record.
  RefreshRoomNumber();
  m_CurrentState = State::Ready;
  if (m_PaintCollectionCtrl) m_PaintCollectionCtrl->OnRestoreFinished(m_PaintRuntimeData->IsFinishAll());
  GameUtil::ClearMemory(false);
  if (onProcessTexFinish) onProcessTexFinish(true);
  // A picture restored complete still enters Ready, not Finished, because replay does not start
  // the finish routine. Listeners learn of it from this flag.
  const bool finished = m_PaintRuntimeData->IsFinishAll();
  RaiseEvent(GameResponse::Paint::onPrePaintInitFinish, [&](PrePaintInitFinishArgs& a) {
    a.picNameID = _PicNameID;
    a.isFinishPaint = finished;
    a.paintWidth = data->width;
    a.paintHeight = data->height;
  });
  // The session number is captured so that the event is dropped if ResetPaint runs before the next
  // frame. Without the test, listeners would be told of a picture that is already closed.
  const std::uint64_t session = m_Session;
  CoroutineCtr::DelayDoActionNextFrame([self = engine::Handle<LV_DrawMgr>(this), session, finished] {
    LV_DrawMgr* mgr = self.Get();
    if (!mgr || session != mgr->m_Session) return;
    RaiseEvent(GameResponse::Paint::onPaintInitFinish, [&](PaintInitFinishArgs& a) {
      a.picNameID = mgr->_PicNameID;
      a.isFinishPaint = finished;
      a.runtimeData = mgr->m_PaintRuntimeData;
    });
  });
}

// Keeps exactly one of the three line colour keywords on. A custom colour wins over the original
// line colours: with both flags set, only kModeCustom is enabled. With neither flag, or without
// data, it is kModeNone.
void LV_DrawMgr::ApplyLineColorKeywords(engine::Material* mat) const {
  const auto& data = m_PaintTextureData;
  const bool custom = data && data->useCustomLineColor;
  const bool original = data && !custom && data->useOriginalLineTexColors;
  custom ? mat->EnableKeyword(kModeCustom) : mat->DisableKeyword(kModeCustom);
  original ? mat->EnableKeyword(kModeOriginal) : mat->DisableKeyword(kModeOriginal);
  (!custom && !original) ? mat->EnableKeyword(kModeNone) : mat->DisableKeyword(kModeNone);
  if (custom) mat->SetColor(kLineColor, data->customLineColor);
}

// m_RendererSize set here is the base of the grid, world and tap conversions, so it must match the
// scale of the renderer. An unchanged type returns at once.
void LV_DrawMgr::SetPaintSizeType(PaintSizeType type) {
  if (type == m_PaintSizeType) return;
  m_PaintSizeType = type;
  const bool tall = type == PaintSizeType::_1_2;
  m_RendererSize = tall ? Vector2{7, 14} : Vector2{10, 10};
  if (m_PicRenderer) m_PicRenderer->transform()->SetLocalScale(Vector3{m_RendererSize.x, m_RendererSize.y, 1});
  // In the tall shape the vertical tiling is twice the horizontal one, which keeps the pattern
  // square. With a horizontal tiling of 5, the 7 by 14 board has 5 repeats across and 10 up, each
  // 1.4 units in size.
  if (m_PicMat)
    m_PicMat->SetTextureScale(kHighlightTexSample, m_HighlightTex_OriginalTiling.x,
                              tall ? 2 * m_HighlightTex_OriginalTiling.x : m_HighlightTex_OriginalTiling.y);
}

// Looks the texture up by name among the configured ones. An unknown name leaves the present
// texture in place.
void LV_DrawMgr::SetHighlightTexture(const std::string& textureName) {
  if (!m_PicMat) return;
  for (const engine::Texture2DPtr& tex : m_HighlightTextures) {
    if (tex && tex->name() == textureName) {
      m_PicMat->SetTexture(kHighlightTexSample, tex);
      return;
    }
  }
}

void LV_DrawMgr::SetHighlightTextureColor(engine::Color color) {
  if (m_PicMat) m_PicMat->SetColor(kHighlightTintColor, color);
}

// For a new group this repaints the highlight and tells the model; for a repeated choice it can
// only blink. The change event goes out in both cases, so listeners may receive the same group
// twice.
void LV_DrawMgr::ShowHighlightRoomGroup(int groupID, bool isNewGroup) {
  if (m_CurrentState != State::Ready) return;
  bool highlightedBefore = false;
  if (isNewGroup) {
    m_PaintProcessor.ShowHighlightRoomGroup(groupID, engine::Color{0.7f, 0.7f, 0.7f, 1});
    highlightedBefore = m_PaintRuntimeData->OnHighlightRoomGroup(groupID);
  }
  bool blink = false;
  // Once blinks the first time a group is highlighted, EveryTimeNotSame whenever the choice
  // changes, and EveryTime even on a repeated choice. Choosing group 3, then 5, then 3 blinks
  // twice under Once and three times under the other two.
  switch (LV_DrawSetting::roomGroupHighlightBlinkType) {
    case RoomGroupHighlightBlinkType::Once: blink = isNewGroup && !highlightedBefore; break;
    case RoomGroupHighlightBlinkType::EveryTimeNotSame: blink = isNewGroup; break;
    case RoomGroupHighlightBlinkType::EveryTime: blink = true; break;
  }
  if (blink) Blink();
  RaiseEvent(GameResponse::Paint::onHighlightRoomGroupChanged, [&](HighlightRoomGroupChangedArgs& a) {
    a.groupID = groupID;
    a.type = HighlightRoomGroupChangedArgs::ChangeType::Show;
  });
}

// Flashes the highlight by switching kBlinkFactor between 0 and 1. A blink still running is killed
// first, so two tweens do not write the same factor.
void LV_DrawMgr::Blink() {
  if (!_UseBlink || !m_PicMat) return;
  __HighlightTween.kill(false);
  engine::MaterialPtr mat = m_PicMat;
  auto value = std::make_shared<float>(0.0f);
  __HighlightTween = engine::TweenManager::to<float>([value] { return *value; },
                                                     [value, mat](const float& v) {
                                                       *value = v;
                                                       // Rounding turns the smooth tween into a hard
                                                       // switch: 0.4 becomes 0 and 0.6 becomes 1.
                                                       mat->SetFloat(kBlinkFactor, std::round(v));
                                                     },
                                                     1.0f, _BlinkTime);
  __HighlightTween.set_ease(engine::Ease::Linear);
  // Three yoyo passes run 0 to 1, 1 to 0 and 0 to 1. The odd number makes the blink end at 1, the
  // resting value; an even number would end with the factor at 0.
  __HighlightTween.set_loops(3, engine::LoopType::Yoyo);
  __HighlightTween.on_complete([this, mat] {
    mat->SetFloat(kBlinkFactor, 1);
    __HighlightTween = {};
  });
}

// Unlike showing, hiding is also allowed in Finished, so a highlight left over from the last room
// can be removed. The event carries -1, the same value that CheckPaintRoom takes as no selected
// group.
void LV_DrawMgr::HideHighlightRoomGroup() {
  if (m_CurrentState != State::Ready && m_CurrentState != State::Finished) return;
  m_PaintProcessor.HideHighlightRoomGroup();
  RaiseEvent(GameResponse::Paint::onHighlightRoomGroupChanged, [](HighlightRoomGroupChangedArgs& a) {
    a.groupID = -1;
    a.type = HighlightRoomGroupChangedArgs::ChangeType::Hide;
  });
}

void LV_DrawMgr::Show() {
  if (root) root->SetActive(true);
  if (LV_DrawNumberMgr* numbers = LV_DrawNumberMgr::Instance()) numbers->Show();
}
// Uses InstanceNotAutoCreate where Show uses Instance, so hiding does not bring a number manager
// into being, for example during shutdown.
void LV_DrawMgr::Hide() {
  if (root) root->SetActive(false);
  if (LV_DrawNumberMgr* numbers = LV_DrawNumberMgr::InstanceNotAutoCreate()) numbers->Hide();
}

// Rebuilds the full list of labels from the texture data and passes it on in one call; nothing is
// updated in place.
void LV_DrawMgr::RefreshRoomNumber() {
  if (!m_PaintTextureData) return;
  std::vector<AreaGroupData> groups;
  groups.reserve(m_PaintTextureData->roomGroups.size());
  const int width = std::max(m_PaintTextureData->width, 1);
  for (const auto& group : m_PaintTextureData->roomGroups) {
    AreaGroupData g;
    g.groupID = group->groupID;
    g.areas.reserve(group->rooms.size());
    for (const RoomPtr& room : group->rooms) {
      LV_DrawAreaData a;
      a.roomID = room->roomID;
      a.mainColor = engine::Color::From32(room->color);
      a.gridCount = static_cast<int>(room->grids.size());
      // centerGrid is a row by row cell index, so the remainder is the column and the quotient the
      // row. With width 100, index 250 is column 50, row 2. The width was raised to at least 1 to
      // avoid dividing by zero.
      a.numPos = GridPosToWorldPos(room->centerGrid % width, room->centerGrid / width);
      a.numSize = static_cast<float>(room->centerGridRadius);
      a.isAlreadyFill = m_PaintRuntimeData->IsPainted(*room);
      // A room named in the loaded record counts as filled even if the model does not list it as
      // painted, so no number is drawn over it.
      if (!a.isAlreadyFill && m_PicSaveData) {
        const auto& steps = m_PicSaveData->record.steps;
        a.isAlreadyFill =
            std::any_of(steps.begin(), steps.end(), [&](const StepInfo& s) { return s.roomID == room->roomID; });
      }
      g.areas.push_back(a);
    }
    groups.push_back(std::move(g));
  }
  if (LV_DrawNumberMgr* numbers = LV_DrawNumberMgr::InstanceNotAutoCreate()) numbers->RefreshData(groups);
}

// A partial reset: it unbinds the paint textures from both materials before the processor is
// reset, but leaves the state, session number and texture data alone. ResetPaint is still needed
// to end the session.
void LV_DrawMgr::ResetPaintEarly() {
  if (m_PicMat) {
    m_PicMat->SetTexture(kSpecialMaskTex, nullptr);
    m_PicMat->SetTexture(kColorTex, nullptr);
  }
  if (m_PicRenderMat) m_PicRenderMat->SetTexture(kColorTex, nullptr);
  m_PaintProcessor.Reset(false);
}

// The routine clears m_FinishRunning itself when it completes, so the flag tells whether
// m_FinishRoutine still refers to something that can be stopped.
void LV_DrawMgr::StopFinishRoutine() {
  if (m_FinishRunning) StopRoutine(m_FinishRoutine);
  m_FinishRunning = false;
}

void LV_DrawMgr::ResetPaint() {
  // Raised first, so work that was deferred with the old number finds itself out of date.
  ++m_Session;
  // Handlers that kept the ended session's model keep it as it is; the next session gets a new one.
  RenewRuntimeData();
  StopFinishRoutine();
  // The material lets go of the textures here, before the texture data that owns them is disposed
  // of further down.
  if (m_PicMat) {
    for (const char* name : {kSpecialMaskTex, kColorTex, kLineTex, kOriginalColorTex, kTweenMask})
      m_PicMat->SetTexture(name, nullptr);
    m_PicMat->SetFloat(kBlinkFactor, 1);
    m_PicMat->SetColor(kLineColor, kBlack);
    m_PicMat->SetTextureScale(kHighlightTexSample, m_HighlightTex_OriginalTiling.x, m_HighlightTex_OriginalTiling.y);
  }
  RemoveRenderPicMaterialProperties(m_PicRenderMat.get());
  m_SrcColorTex.reset();
  m_SrcLineTex.reset();
  _SrcImageData.reset();
  _PicNameID.clear();
  // A running processing task is stopped: its textures and its cache reference go with it.
  if (m_TexProcessTask) {
    // Moving the pointer out empties the member before the stop, so code reached from ForceStop no
    // longer finds a running task.
    LV_DrawImgHandleTaskPtr task = std::move(m_TexProcessTask);
    task->ForceStop();
    TaskExtension::DisposeOnComplete(task);
  }
  m_RoomGroupCountLimit = -1;
  m_PaintProcessor.Reset(true);
  if (m_PaintTextureData) m_PaintTextureData->Dispose();
  m_PaintTextureData.reset();
  if (m_PaintRoomAnimation) {
    m_PaintRoomAnimation->StopAll();
    m_PaintRoomAnimation->ReleaseRenderBuffer();
  }
  m_PaintUIBrigde.Reset();
  if (m_PaintCollectionCtrl) m_PaintCollectionCtrl->ResetData();
  m_PicSaveData.reset();
  m_PaintRecorder.Reset();
  m_IsPaintDirty = m_SaveDataDirty = false;
  __HighlightTween.kill(false);
  __HighlightTween = {};
  if (LV_DrawNumberMgr* numbers = LV_DrawNumberMgr::InstanceNotAutoCreate()) numbers->HideAllNumbers();
  if (m_DragCtrl) m_DragCtrl->DoReset();
  SetPaintSizeType(PaintSizeType::_1_1);
  if (LV_ConfigCacheMgr* cache = LV_ConfigCacheMgr::InstanceNotAutoCreate()) cache->ReleaseAllImageDatas();
  m_PaintMode = PaintMode::Normal;
  // Set near the end so that, while an open session is being taken down, a StartPaint made from
  // one of the calls above is still refused.
  m_CurrentState = State::None;
  GameUtil::ClearMemory(false);
}

// Gives the thumbnail material the same paint, line and colour inputs as the board. Highlight
// mask, tween mask and blink are not set here, as they belong to the live view and not to the
// saved picture.
void LV_DrawMgr::FillRenderPicMaterialProperties(engine::Material* mat) const {
  if (!mat || !m_PaintTextureData) return;
  mat->SetTexture(kColorTex, m_PaintProcessor.GetPaintTexture());
  mat->SetTexture(kLineTex, m_PaintTextureData->lineTexture);
  mat->SetTexture(kOriginalColorTex, m_PaintTextureData->originalColorTex);
  ApplyLineColorKeywords(mat);
  if (m_PaintTextureData->useOriginalPicColors && m_PaintTextureData->originalColorTex)
    mat->EnableKeyword(kUseOriginalPicColor);
  else mat->DisableKeyword(kUseOriginalPicColor);
}

// Keywords are left as they are, which does no harm because the fill method sets each of its
// keywords on or off again.
void LV_DrawMgr::RemoveRenderPicMaterialProperties(engine::Material* mat) const {
  if (!mat) return;
  mat->SetTexture(kColorTex, nullptr);
  mat->SetTexture(kLineTex, nullptr);
  mat->SetTexture(kOriginalColorTex, nullptr);
  mat->SetColor(kLineColor, kBlack);
}

// Returns null outside Ready and Finished, so callers do not get a model that is still being
// filled.
std::shared_ptr<const IPaintRuntimeData> LV_DrawMgr::GetCurrentRuntimeData() const {
  if (m_CurrentState != State::Ready && m_CurrentState != State::Finished) return nullptr;
  return m_PaintRuntimeData;
}

LV_DrawTextureDataPtr LV_DrawMgr::GetCurrentPaintTextureData() const {
  return m_CurrentState == State::Ready || m_CurrentState == State::Finished ? m_PaintTextureData : nullptr;
}

// Can be true while the state is still Ready: between the last room and the end of its animation,
// or for a picture that was restored complete.
bool LV_DrawMgr::GetIsFinishAllPaint() const {
  return (m_CurrentState == State::Ready || m_CurrentState == State::Finished) && m_PaintRuntimeData->IsFinishAll();
}

float LV_DrawMgr::GetDurationFromPaintStart() const {
  const LV_DrawListener* listener = sceneObject()->GetComponent<LV_DrawListener>();
  return listener ? listener->GetDurationFromPaintStart() : 0.0f;
}

// Refuses while the view is already moving by itself. Without a drag controller the answer is
// true, and FocusRoom then returns on its own test.
bool LV_DrawMgr::CanFocusRoom() const {
  if (m_CurrentState != State::Ready) return false;
  return !m_DragCtrl || (!m_DragCtrl->IsFocusTweening() && !m_DragCtrl->IsResetTweening());
}

void LV_DrawMgr::FocusRoom(const Room& room) {
  if (!CanFocusRoom() || !m_DragCtrl || !m_PaintTextureData) return;
  const int w = std::max(m_PaintTextureData->width, 1);
  const Vector3 world = GridPosToWorldPos(room.centerGrid % w, room.centerGrid / w);
  // The drag controller is given the room centre in this object's local space, so the world
  // position is converted back first.
  m_DragCtrl->TweenFocusWithFactor(transform()->InverseTransformPoint(world), static_cast<float>(room.centerGridRadius),
                                   nullptr);
}

// ---- coordinates ----

Vector3 LV_DrawMgr::GridPosToWorldPos(int gx, int gy) const {
  const int w = m_PaintTextureData ? m_PaintTextureData->width : 1;
  const int h = m_PaintTextureData ? m_PaintTextureData->height : 1;
  // Turns a cell into a fraction of the picture and then into a local position around the centre.
  // On a board 10 wide with 100 columns, column 25 gives 0.25 and a local x of -2.5. Clamping
  // keeps cells outside the picture on its edge.
  const float u = std::clamp(static_cast<float>(gx) / static_cast<float>(std::max(w, 1)), 0.0f, 1.0f);
  const float v = std::clamp(static_cast<float>(gy) / static_cast<float>(std::max(h, 1)), 0.0f, 1.0f);
  return transform()->TransformPoint(
      Vector3{m_RendererSize.x * u - m_RendererSize.x / 2, m_RendererSize.y * v - m_RendererSize.y / 2, 0});
}

// Without a main camera the result is the zero vector, which callers cannot tell from a real
// position in the corner.
Vector2 LV_DrawMgr::GridPosToScreenPos(int gx, int gy) const {
  const engine::Camera* cam = engine::Camera::main();
  if (!cam) return {};
  const Vector3 s = cam->WorldToScreenPoint(GridPosToWorldPos(gx, gy));
  return Vector2{s.x, s.y};
}

// Meets the ray with the plane through this object that faces -z in world space. From z -10
// looking along +z at a plane at z 0, the divisor is -1 and the numerator -10, so t is 10. A
// parallel ray, or a plane behind its start, returns false with a zero point.
bool LV_DrawMgr::RaycastOnPaintPlane(const engine::Ray& ray, Vector3& point) const {
  const Vector3 normal{0, 0, -1};
  const Vector3 origin = transform()->position();
  const float denom = Vector3::Dot(normal, ray.direction);
  if (std::fabs(denom) > 1e-8f) {
    const float t = Vector3::Dot(origin - ray.origin, normal) / denom;
    if (t >= 0) {
      point = ray.origin + ray.direction * t;
      return true;
    }
  }
  point = Vector3{};
  return false;
}

// The hit flag is not passed on: with no camera or no hit the caller receives the world origin.
Vector3 LV_DrawMgr::ScreenPosToWorldPos(Vector2 screen) const {
  const engine::Camera* cam = engine::Camera::main();
  if (!cam) return {};
  Vector3 p;
  RaycastOnPaintPlane(cam->ScreenPointToRay(Vector3{screen.x, screen.y, 0}), p);
  return p;
}

// Measures along x only. On a board 10 wide with scale 1 and 100 columns, 5 cells are 0.5 world
// units.
float LV_DrawMgr::GridLengthToWorldLength(int gridLength) const {
  const int w = m_PaintTextureData ? std::max(m_PaintTextureData->width, 1) : 1;
  return m_RendererSize.x * transform()->localScale().x / static_cast<float>(w) * static_cast<float>(gridLength);
}

// ---- taps ----

void LV_DrawMgr::OnPressUp(Vector2 screenPos) {
  if (m_CurrentState != State::Ready) return;
  // While the view is gliding to a room, the spot under the finger is changing, so the tap is
  // ignored.
  if (m_DragCtrl && m_DragCtrl->IsFocusTweening()) return;
  const bool tween = LV_DrawSetting::AllowPaintTween && m_PaintRoomAnimation && m_PaintRoomAnimation->CanPlay();
  DoClickToPaint(screenPos, tween);
}

// Only classifies a cell and changes nothing. The painted test comes before the colour test, so a
// finished room of another group reports AlreadyPaint, not WrongColor.
PaintCheckResult LV_DrawMgr::CheckPaintRoom(int gx, int gy) const {
  PaintCheckResult r;
  r.gx = gx;
  r.gy = gy;
  const int selected = m_PaintUIBrigde.selectedGroupID;
  if (selected == -1) {
    r.result = PaintCheckResult::Result::NoSelectedGroup;
    return r;
  }
  r.room = m_PaintProcessor.FindPaintTargetRoom(gx, gy);
  if (!r.room) {
    r.result = PaintCheckResult::Result::NotFindRoom;
    return r;
  }
  if (m_PaintRuntimeData->IsPainted(*r.room)) r.result = PaintCheckResult::Result::AlreadyPaint;
  else
    r.result = r.room->groupID == selected ? PaintCheckResult::Result::Success : PaintCheckResult::Result::WrongColor;
  return r;
}

// Points off the screen are turned away before the raycast, which matters because the tolerance
// search in _PreClickToPaint may probe beyond the edges.
PaintCheckResult LV_DrawMgr::CheckPaintPos(Vector2 screenPos) const {
  PaintCheckResult miss;
  const engine::Camera* cam = engine::Camera::main();
  if (!cam || !m_PaintTextureData || screenPos.x < 0 || screenPos.y < 0 ||
      screenPos.x > static_cast<float>(engine::ScreenTarget::width()) ||
      screenPos.y > static_cast<float>(engine::ScreenTarget::height()))
    return miss;
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(cam->ScreenPointToRay(Vector3{screenPos.x, screenPos.y, 0}), hit,
                                std::numeric_limits<float>::infinity(), m_PicLayerMask))
    return miss;
  // Reverses GridPosToWorldPos: local x -2.5 on a board 10 wide gives 0.25, which is column 25 of
  // 100. A zero size falls back to 0 instead of dividing by it.
  const Vector3 p = transform()->InverseTransformPoint(hit.point);
  const float w = m_RendererSize.x, h = m_RendererSize.y;
  const float u = w == 0 ? 0 : std::clamp((p.x + w / 2) / w, 0.0f, 1.0f);
  const float v = h == 0 ? 0 : std::clamp((p.y + h / 2) / h, 0.0f, 1.0f);
  return CheckPaintRoom(static_cast<int>(std::floor(u * static_cast<float>(m_PaintTextureData->width))),
                        static_cast<int>(std::floor(v * static_cast<float>(m_PaintTextureData->height))));
}

// Makes small rooms easier to hit. The exact spot is tried first, then nearby points, and the
// first one that can be painted wins. If none can, the result of the exact spot is returned, so
// feedback refers to what was touched.
PaintCheckResult LV_DrawMgr::_PreClickToPaint(Vector2 screenPos) {
  const PaintCheckResult r0 = CheckPaintPos(screenPos);
  if (r0.result == PaintCheckResult::Result::Success) return r0;
  const int R = ToleranceRadius(engine::ScreenTarget::width());
  // Probes eight directions at growing distances, so nearer rooms win. At a radius of 102 that is
  // 34 rings of 8, or 272 checks, each of which may cost a raycast.
  for (int d = 3; d <= R; d += 3)
    for (int i = -1; i <= 1; ++i)
      for (int j = -1; j <= 1; ++j) {
        if (i == 0 && j == 0) continue;
        PaintCheckResult r =
            CheckPaintPos(Vector2{screenPos.x + static_cast<float>(d * i), screenPos.y + static_cast<float>(d * j)});
        if (r.result == PaintCheckResult::Result::Success) return r;
      }
  // The rings leave gaps between their eight directions; these random probes in the surrounding
  // square cover some of them, so the same tap may not give the same result twice.
  for (int k = 0; k < 70; ++k) {
    const int dx = engine::Random::Range(-R, R + 1);
    const int dy = engine::Random::Range(-R, R + 1);
    PaintCheckResult r =
        CheckPaintPos(Vector2{screenPos.x + static_cast<float>(dx), screenPos.y + static_cast<float>(dy)});
    if (r.result == PaintCheckResult::Result::Success) return r;
  }
  return r0;
}

void LV_DrawMgr::DoClickToPaint(Vector2 screenPos, bool tween) {
  const PaintCheckResult r = _PreClickToPaint(screenPos);
  bool painted = false;
  // Outside Normal mode a correct tap fills the remaining rooms of its group. If the group has
  // none, or the tap was wrong, control falls through to PaintRoom.
  if (m_PaintMode != PaintMode::Normal && r.room) {
    RuntimeRoomGroupPtr group = m_PaintRuntimeData->GetRemainGroup(r.room->groupID);
    if (group && !group->remainRooms.empty() && r.result == PaintCheckResult::Result::Success) {
      std::vector<RoomPtr> rooms;
      // The rooms are copied out before painting, because the painting loop reports back to the
      // model that owns this list.
      for (const auto& rr : group->remainRooms)
        if (RoomPtr room = m_PaintTextureData->GetRoom(rr->roomID)) rooms.push_back(room);
      __PaintRooms(rooms, r, tween, true, true, true, true);
      painted = true;
    }
  }
  if (!painted) PaintRoom(r, tween, true, true, true, true);
  // The one-time mode is used up only by a success, so a wrong tap does not waste it. It is
  // cleared after painting because MakeParams reads the mode for isPaintAllGroup.
  if (r.result == PaintCheckResult::Result::Success && m_PaintMode == PaintMode::PaintAllGroupOnce)
    m_PaintMode = PaintMode::Normal;
}

// Both positions come from the cell, not from the finger, so after a tolerance hit they point to
// where paint was really applied.
PaintParamsInfo LV_DrawMgr::MakeParams(const PaintCheckResult& r) const {
  PaintParamsInfo info;
  info.triggeredWorldPos = GridPosToWorldPos(r.gx, r.gy);
  info.triggeredScreenPos = GridPosToScreenPos(r.gx, r.gy);
  info.isPaintAllGroup = m_PaintMode != PaintMode::Normal;
  return info;
}

// The single path for painting one room, shared by taps and by the restore. The flags choose which
// side effects happen: model update, events, recorded step, and marking for save with the finish
// check.
void LV_DrawMgr::PaintRoom(const PaintCheckResult& r, bool tween, bool checkRuntimeData, bool callEvent, bool record,
                           bool dirty) {
  using R = PaintCheckResult::Result;
  if (r.result == R::NotHit || r.result == R::NoSelectedGroup || r.result == R::NotFindRoom || !r.room) return;
  const PaintParamsInfo info = callEvent ? MakeParams(r) : PaintParamsInfo{};
  // A wrong or repeated tap is reported to the model and goes no further: no paint, no recorded
  // step and no save.
  if (r.result == R::WrongColor || r.result == R::AlreadyPaint) {
    m_PaintRuntimeData->OnPaintRoom(
        *r.room, r.result == R::WrongColor ? PaintResultType::WrongColor : PaintResultType::AlreadyPaint, info,
        callEvent);
    return;
  }
  if (tween && m_PaintRoomAnimation) m_PaintRoomAnimation->PlayPaintRoom(m_PaintProcessor, r.room, r.gx, r.gy);
  else m_PaintProcessor.PaintRoom(r.room);
  // The model has to learn of the room before CheckFinishPaint below, which asks it whether all
  // rooms are done.
  if (checkRuntimeData) m_PaintRuntimeData->OnPaintRoom(*r.room, PaintResultType::Success, info, callEvent);
  if (record) m_PaintRecorder.AddStep(*r.room, r.gx, r.gy);
  if (dirty) {
    m_IsPaintDirty = m_SaveDataDirty = true;
    CheckFinishPaint();
  }
}

// Paints many rooms as one action. With animation a single call starts from the tapped cell;
// without it the rooms are filled one by one. A result that is not a success is left to PaintRoom
// to report.
void LV_DrawMgr::__PaintRooms(const std::vector<RoomPtr>& rooms, const PaintCheckResult& r, bool tween,
                              bool checkRuntimeData, bool callEvent, bool record, bool dirty) {
  if (r.result != PaintCheckResult::Result::Success) {
    PaintRoom(r, tween, checkRuntimeData, callEvent, record, dirty);
    return;
  }
  const PaintParamsInfo info = MakeParams(r);
  const int width = m_PaintTextureData ? std::max(m_PaintTextureData->width, 1) : 1;
  const bool animate = tween && m_PaintRoomAnimation;
  if (animate) m_PaintRoomAnimation->PlayPaintRooms(m_PaintProcessor, rooms, r.gx, r.gy);
  for (const RoomPtr& room : rooms) {
    if (!animate) m_PaintProcessor.PaintRoom(room);
    if (checkRuntimeData) m_PaintRuntimeData->OnPaintRoom(*room, PaintResultType::Success, info, callEvent);
    // The tapped cell lies in only one of the rooms, so each step stores the centre of its own
    // room instead.
    if (record) m_PaintRecorder.AddStep(*room, room->centerGrid % width, room->centerGrid / width);
  }
  if (dirty) {
    m_IsPaintDirty = m_SaveDataDirty = true;
    // Checked once after the loop, when the model knows of all the rooms.
    CheckFinishPaint();
  }
}

void LV_DrawMgr::CheckFinishPaint() {
  if (m_CurrentState == State::Finished || m_FinishRunning || !m_PaintRuntimeData->IsFinishAll()) return;
  // Set before the routine starts, so another call cannot start a second one while the state is
  // still Ready.
  m_FinishRunning = true;
  m_FinishRoutine = StartRoutine(_FinishRoutine());
}

// Waits for the last animation before it changes state, so taps and queries still see Ready until
// the paint has settled.
engine::Routine LV_DrawMgr::_FinishRoutine() {
  RaiseEvent(GameResponse::Paint::onPreFinishAllPaint, [&](PreFinishAllPaintArgs& a) {
    a.picNameID = _PicNameID;
    a.runtimeData = m_PaintRuntimeData;
  });
  co_yield engine::NextFrame{};
  for (;;) {
    // The state is sampled before the yield and tested after it, so one more frame passes once the
    // animations are done and their last change can be drawn.
    const bool running = m_PaintRoomAnimation && !m_PaintRoomAnimation->IsAllFinish();
    co_yield engine::NextFrame{};
    if (!running) break;
  }
  m_PaintProcessor.Tick();
  // Must precede the save, which reports the picture as finished only in this state.
  m_CurrentState = State::Finished;
  co_yield engine::WaitSeconds{0.05};
  // A failed save is logged and kept in lastSave(); the finish goes on, its state already held in memory.
  static_cast<void>(SavePicDataIfNeed());
  co_yield engine::WaitSeconds{0.05};
  // A collectible completed by the last room is announced, and held for, before the picture counts as finished.
  while (m_PaintCollectionCtrl && !m_PaintCollectionCtrl->IsAllFinish()) co_yield engine::NextFrame{};
  co_yield engine::NextFrame{};
  // Cleared before the event, so a handler that calls ResetPaint does not stop the very routine
  // that is calling it.
  m_FinishRunning = false;
  RaiseEvent(GameResponse::Paint::onFinishAllPaint, [&](FinishAllPaintArgs& a) {
    a.picNameID = _PicNameID;
    a.runtimeData = m_PaintRuntimeData;
  });
  Hide();
}

// Animations prepare their changes first, then the processor applies them, then the animation
// advances by the frame time. Only the processor step is timed, and onApplyPaint is raised only if
// it applied something.
void LV_DrawMgr::LateUpdate() {
  if (m_PaintRoomAnimation) m_PaintRoomAnimation->PreTick(m_PaintProcessor);
  const auto start = std::chrono::steady_clock::now();
  const bool applied = m_PaintProcessor.Tick();
  m_LastUploadMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  if (m_PaintRoomAnimation) m_PaintRoomAnimation->Tick(static_cast<float>(engine::Time::Delta()));
  if (applied) onApplyPaint.Raise();
}

// ---- save and restore ----

PaintSaveResult LV_DrawMgr::CheckSave() {
  // Before Ready there is no complete session to store, so an empty result is returned and nothing
  // is written.
  if (m_CurrentState == State::Ready || m_CurrentState == State::Finished) return SavePicDataIfNeed();
  return {};
}

// Writes the progress record first and the three thumbnails after it, so a failure while drawing
// them cannot cost the player's steps. A result with due false means there was nothing to save.
PaintSaveResult LV_DrawMgr::SavePicDataIfNeed() {
  PaintSaveResult result;
  // m_IsPaintDirty stays set for the rest of the session after a first stroke, while
  // m_SaveDataDirty is cleared by a full save. Both are needed, so two calls in a row save only
  // once.
  if (!m_PaintRuntimeData->HasPaintedRoom() || !m_IsPaintDirty || !m_SaveDataDirty) return result;
  result.due = true;
  PictureSaveData save;
  save.picNameID = _PicNameID;
  save.timestamp = std::to_string(GameUtil::GetCurrentTimestamp());
  save.record = m_PaintRecorder.GetResult();
  if (FileHelper::SavePicData(save).empty()) {
    // The dirty flag stays set: the next save point tries again.
    LOG_WARNING("PaintController: SavePicDataIfNeed(): the progress of " + _PicNameID + " could not be written");
    return m_LastSave = result;
  }
  result.progressWritten = true;
  // Applies paint still waiting in the processor, since the thumbnails are drawn from its texture
  // and would otherwise lack the latest rooms.
  m_PaintProcessor.Tick();
  FillRenderPicMaterialProperties(m_PicRenderMat.get());
  for (PicTextureType type : {PicTextureType::Paint_Low, PicTextureType::Paint_High, PicTextureType::Paint_Middle}) {
    int w = 0, h = 0;
    GetPicSaveSize(type, m_PaintSizeType, w, h);
    engine::Texture2DPtr tex = TextureHelper::RenderToTexture2D(m_PicRenderMat.get(), w, h);
    // A thumbnail that cannot be made or stored fails the save; the rest of it still runs, so neither the other
    // thumbnails nor the finished state and the player's progress are lost to it.
    if (tex && FileHelper::SavePaintedTexture(_PicNameID, type, tex.get())) {
      ++result.thumbnailsWritten;
    } else {
      ++result.thumbnailsFailed;
      LOG_WARNING("PaintController: SavePicDataIfNeed(): the painted thumbnail " + ToString(type) + " of " +
                  _PicNameID + " could not be " + (tex ? "written" : "made") + "; the save is incomplete");
    }
    // Only a texture that could not be made is skipped. One that failed to reach the disk is still
    // cached, so the current run can show it.
    if (!tex) continue;
    if (LV_ConfigCacheMgr* cache = LV_ConfigCacheMgr::Instance()) {
      if (auto entry = cache->CacheTexture(_PicNameID, type, tex, true)) {
        // The extra reference holds the entry while its protected time is set, and is given back
        // at once, so the count ends where it began.
        entry->Retain();
        entry->SetProtectedTime(ProtectSeconds(type));
        entry->Release();
      }
    }
  }
  // An incomplete save stays due, so the next save point writes the missing thumbnails again.
  m_SaveDataDirty = result.thumbnailsFailed > 0;
  const bool finished = m_CurrentState == State::Finished;
  // Sent even if some thumbnails failed, because the progress itself has been written by now.
  RaiseEvent(GameResponse::Paint::onSavePaintedData, [&](SavePaintedDataArgs& a) {
    a.picNameID = _PicNameID;
    a.isFinishPaint = finished;
    a.runtimeData = m_PaintRuntimeData;
  });
  RaiseEvent(GameResponse::Paint::onAfterSavePaintedData, [](AfterSavePaintedDataArgs&) {});
  return m_LastSave = result;
}

// Needs the processor, model and recorder ready, and replays the stored steps through PaintRoom.
// The loaded record stays in m_PicSaveData afterwards for RefreshRoomNumber.
void LV_DrawMgr::RestorePicSaveData() {
  m_PicSaveData = FileHelper::LoadPicSaveData(_PicNameID);
  if (!m_PicSaveData || m_PicSaveData->record.steps.empty() || !m_PaintTextureData) return;
  if (const std::string mismatch = SavedRecordMismatch(*m_PicSaveData, _PicNameID, *m_PaintTextureData);
      !mismatch.empty()) {
    // The file stays as it is; the picture starts unpainted and its next save replaces the record.
    LOG_WARNING("PaintController: RestorePicSaveData(): the saved record of " + _PicNameID +
                " is ignored: " + mismatch);
    m_PicSaveData.reset();
    return;
  }
  // A room is painted once: a record that repeats steps (a damaged or doctored file can hold millions) is
  // replayed and kept in memory with each room's first step only. Nothing is written here; the next real save
  // stores the clean record.
  std::vector<StepInfo>& steps = m_PicSaveData->record.steps;
  const size_t stored = steps.size();
  std::unordered_set<int> seen;
  // insert reports false for a room already seen, and that step is removed. The order of the rest
  // is kept: rooms 4, 7, 4, 9 become 4, 7, 9.
  steps.erase(
      std::remove_if(steps.begin(), steps.end(), [&](const StepInfo& s) { return !seen.insert(s.roomID).second; }),
      steps.end());
  if (steps.size() != stored)
    LOG_WARNING("PaintController: RestorePicSaveData(): the record of " + _PicNameID + " repeats rooms; " +
                std::to_string(stored - steps.size()) + " of " + std::to_string(stored) + " steps dropped");
  for (const StepInfo& step : steps) {
    RoomPtr room = m_PaintTextureData->GetRoom(step.roomID);
    // A step whose room is not in this picture is passed over, so it does not reach the recorder
    // or the next saved record.
    if (!room) continue;
    PaintCheckResult r;
    r.room = room;
    r.gx = step.x;
    r.gy = step.y;
    r.result = PaintCheckResult::Result::Success;
    // Replays without animation, events or dirty marks, but with recording on. The recorder was
    // emptied at the start, so without this the next save would overwrite the file with only the
    // new steps.
    PaintRoom(r, false, true, false, true, false);
    if (m_PaintCollectionCtrl) m_PaintCollectionCtrl->_DoPaintRoomCheck(room->roomID, false);
  }
}
