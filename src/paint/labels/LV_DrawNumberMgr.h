#pragma once

#include <memory>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/delegate.h"
#include "engine/core/matrix4x4.h"
#include "engine/core/scoped_connection.h"
#include "framework/SceneSingleton.h"
#include "paint/model/LV_DrawAreaData.h"
#include "paint/labels/LV_DrawNumberObj.h"
#include "framework/pools/LV_UIPoolHandle.h"

namespace engine {
class Camera;
class Material;
}  // namespace engine
struct PaintRoomArgs;
struct HighlightRoomGroupChangedArgs;
struct ZoomChangedArgs;

// The number labels: one pooled text per unpainted room, at the room's centre, sized by the room, laid out once when
// a painting starts and removed as rooms are painted. Panning and zooming never touch a label: the labels live on a
// world-space canvas where the picture was at layout, and the label program moves their vertices by the picture's
// current transform, published as one global matrix before the main camera renders (only when it changed). Stays in
// its scene (not kept across scenes). Main thread.
//
// The scene part is made here when the scene gives none: m_Root (a world-space canvas, "NumberRoot"), the label
// template under it (inactive) and the pool holder under it, so taken-out labels draw on the canvas.
class LV_DrawNumberMgr : public SceneSingleton<LV_DrawNumberMgr> {
 public:
  // World units per text unit on the label canvas: a label of scale 1 is kFontSize x this high.
  static constexpr float kCanvasScale = 0.008f;
  static constexpr float kHighlightFadeFactor = 0.1f;

  // Uniform scale of a label for a room's centre radius: 0.0175 + 1.9825 x clamp01(size / 120).
  static float LabelScale(float numSize);

  engine::Handle<LV_DrawNumberObj> m_NumItemPF;
  engine::Handle<engine::SceneObject> m_PoolHolder;
  engine::Handle<engine::SceneObject> m_Root;

  bool ShouldAutoMarkDontDestroyOnLoad() const override { return false; }

  void RefreshData(const std::vector<AreaGroupData>& areaGroupList);
  void Show();
  void Hide();
  void HideAllNumbers();
  void RefreshItemsFade() {}
  void AdjustGroupFadeFactor(int groupID);
  void ResetAllFadeFactor();

  // The labels out of the pool, in layout order (looked up now: destroyed ones are left out).
  std::vector<LV_DrawNumberObj*> items() const;
  const engine::Matrix4x4& lastMoveMatrix() const { return m_LastMoveMatrix; }
  // Times the move matrix was published (layout and changed renders).
  int matrixPublishCount() const { return m_MatrixPublishes; }
  const std::shared_ptr<engine::Material>& labelMaterial() const { return m_LabelMat; }

 protected:
  void OnInit() override;
  void OnDestroy() override;

 private:
  void BuildSceneParts();
  void OnCameraPreRender(engine::Camera* camera);
  void OnPaintRoom(std::shared_ptr<PaintRoomArgs> args);
  void OnHighlightRoomGroupChanged(std::shared_ptr<HighlightRoomGroupChangedArgs> args);
  void PublishMatrix(const engine::Matrix4x4& m);

  std::vector<engine::Handle<LV_DrawNumberObj>> m_ItemList;
  std::unique_ptr<LV_UIPoolHandle> m_PoolSet;
  engine::Matrix4x4 m_LastMoveMatrix;
  std::shared_ptr<engine::Material> m_LabelMat;
  std::vector<engine::ScopedConnection> m_Connections;
  int m_MatrixPublishes = 0;
};
