/*
 * Lays out the number labels and keeps them in step with the picture. OnInit prepares the
 * material, template and pool and subscribes to render and paint events. RefreshData then takes a
 * label from the pool for each unfilled area and records it in m_ItemList, the list that fading,
 * hiding and painting all work from. Movement of the picture bypasses that list: the pre-render
 * handler compares transforms and publishes a shader matrix instead.
 */
#include "paint/labels/LV_DrawNumberMgr.h"

#include <algorithm>

#include "engine/canvas/canvas.h"
#include "engine/canvas/rect_transform.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/shader.h"
#include "framework/hubs/GameResponse.h"
#include "paint/session/LV_DrawMgr.h"
#include "paint/labels/NumberLabelProgram.h"

namespace {
const engine::Color kLabelColor{0.28f, 0.28f, 0.28f, 1};
}

// The small constant keeps a label of size 0 from collapsing to scale 0. Size 60 gives 0.0175 +
// 1.9825 * 0.5 = 1.00875, and sizes from 120 up all give 2.
float LV_DrawNumberMgr::LabelScale(float numSize) {
  return 0.0175f + 1.9825f * std::clamp(numSize / LV_DrawNumberObj::kSizeDivisor, 0.0f, 1.0f);
}

// Each part is made only when its handle is empty, so parts already assigned are kept. The root
// comes first because the other two are parented to it.
void LV_DrawNumberMgr::BuildSceneParts() {
  if (!m_Root) {
    m_Root = engine::SceneObject::Create("NumberRoot", transform());
    auto* canvas = m_Root->AddComponent<engine::Canvas>();
    canvas->render_mode = engine::RenderMode::WorldSpace;
    canvas->sorting_order = 10;
    m_Root->transform()->SetLocalScale(engine::Vector3{kCanvasScale, kCanvasScale, kCanvasScale});
  }
  if (!m_PoolHolder) m_PoolHolder = engine::SceneObject::Create("NumberPool", m_Root->transform());
  if (!m_NumItemPF) {
    engine::SceneObject* item = engine::SceneObject::Create("NumItem", m_Root->transform());
    engine::RectTransform* rt = engine::EnsureRectTransform(item);
    rt->set_size_delta({160, 90});
    auto* text = item->AddComponent<engine::Text>();
    text->set_font_size(LV_DrawNumberObj::kFontSize);
    text->set_alignment(engine::TextAnchor::MiddleCenter);
    text->set_horizontal_overflow(engine::HorizontalWrapMode::Overflow);
    text->set_vertical_overflow(engine::VerticalWrapMode::Overflow);
    text->set_rich_text(false);
    text->set_color(kLabelColor);
    text->set_material(m_LabelMat);
    text->raycast_target = false;
    // The text and this effect go on before LV_DrawNumberObj, whose Awake looks both up on the
    // same object.
    item->AddComponent<LV_DrawNumberEffect>();
    m_NumItemPF = item->AddComponent<LV_DrawNumberObj>();
  }
}

void LV_DrawNumberMgr::OnInit() {
  RegisterNumberLabelProgram();
  // Must exist before BuildSceneParts, which assigns it to the template's text; labels without a
  // material also fetch it from here in Awake.
  m_LabelMat = engine::Material::Create(number_label_program::kAreaNumber);
  BuildSceneParts();
  m_NumItemPF->sceneObject()->SetActive(false);
  m_PoolSet = std::make_unique<LV_UIPoolHandle>(m_PoolHolder->transform());
  m_PoolSet->PreInitPool(m_NumItemPF->sceneObject());
  engine::Shader::EnableKeyword(number_label_program::kFadeKeyword);
  engine::Shader::EnableKeyword(number_label_program::kMoveMatrixKeyword);
  // The pre-render handler skips a matrix equal to this one, so a picture still at identity is
  // published only by RefreshData, which does not compare.
  m_LastMoveMatrix = engine::Matrix4x4::Identity();
  m_Connections.push_back(engine::Camera::onPreRender().Connect([this](engine::Camera* c) { OnCameraPreRender(c); }));
  m_Connections.push_back(GameResponse::Paint::onPaintRoom.Connect(
      [this](std::shared_ptr<PaintRoomArgs> a) { OnPaintRoom(std::move(a)); }));
  // Zoom changes need nothing here: the label program reads the zoom vector itself.
  m_Connections.push_back(GameResponse::Paint::onZoomChanged.Connect([](ZoomChangedArgs) {}));
  m_Connections.push_back(GameResponse::Paint::onHighlightRoomGroupChanged.Connect(
      [this](std::shared_ptr<HighlightRoomGroupChangedArgs> a) { OnHighlightRoomGroupChanged(std::move(a)); }));
}

void LV_DrawNumberMgr::OnDestroy() {
  SceneSingleton<LV_DrawNumberMgr>::OnDestroy();
  engine::Shader::DisableKeyword(number_label_program::kFadeKeyword);
  engine::Shader::DisableKeyword(number_label_program::kMoveMatrixKeyword);
  // The connected lambdas capture this, so the connections must not outlive the manager.
  m_Connections.clear();
  m_ItemList.clear();
  m_PoolSet.reset();
}

void LV_DrawNumberMgr::PublishMatrix(const engine::Matrix4x4& m) {
  engine::Shader::SetGlobalMatrix(number_label_program::kMoveMatrix, m);
  ++m_MatrixPublishes;
}

void LV_DrawNumberMgr::OnCameraPreRender(engine::Camera* camera) {
  if (!camera || camera != engine::Camera::main()) return;
  // While the labels are hidden m_LastMoveMatrix stays as it was, so a move made in that time is
  // still noticed at the first main-camera render after Show.
  if (!m_Root || !m_Root->ActiveInHierarchy()) return;
  const LV_DrawMgr* mgr = LV_DrawMgr::InstanceNotAutoCreate();
  if (!mgr) return;
  const engine::Matrix4x4& m = mgr->transform()->localToWorldMatrix();
  if (m == m_LastMoveMatrix) return;
  m_LastMoveMatrix = m;
  PublishMatrix(m);
}

// Adds to the labels already out and does not return earlier ones; HideAllNumbers does that.
// Filled areas get no label, and each label shows its group's ID, not its room's.
void LV_DrawNumberMgr::RefreshData(const std::vector<AreaGroupData>& areaGroupList) {
  if (const LV_DrawMgr* mgr = LV_DrawMgr::InstanceNotAutoCreate())
    PublishMatrix(mgr->transform()->localToWorldMatrix());
  if (!m_PoolSet || !m_NumItemPF) return;
  for (const AreaGroupData& group : areaGroupList) {
    const std::string number = std::to_string(group.groupID);
    for (const LV_DrawAreaData& area : group.areas) {
      if (area.isAlreadyFill) continue;
      auto* item = dynamic_cast<LV_DrawNumberObj*>(m_PoolSet->TakeOut(m_NumItemPF->sceneObject()));
      if (!item) continue;
      item->sceneObject()->SetActive(true);
      m_ItemList.push_back(item);
      engine::Transform* t = item->transform();
      t->SetPosition(area.numPos);
      const engine::Vector3 local = t->localPosition();
      // The area's position is set in world space, then the local z is cleared so that the label
      // lies in the canvas plane.
      t->SetLocalPosition(engine::Vector3{local.x, local.y, 0});
      item->roomID = area.roomID;
      item->groupID = group.groupID;
      item->roomGridCount = area.gridCount;
      item->SetText(number);
      // Unlike the scale below, this factor is not clamped: size 180 stores 1.5 while the scale
      // stops at 2.
      item->SetSizeFactor(area.numSize / LV_DrawNumberObj::kSizeDivisor);
      const float s = LabelScale(area.numSize);
      t->SetLocalScale(engine::Vector3{s, s, s});
    }
  }
  // Runs over every live label, and as an initial set it applies even when the factor is
  // unchanged, which also marks each text for rebuilding with its threshold.
  for (LV_DrawNumberObj* item : items()) item->SetFadeFactor(0, true, false);
}

// Returns raw pointers resolved at this moment, so use the result at once rather than storing it.
// Being a copy, it is unaffected by later changes to m_ItemList.
std::vector<LV_DrawNumberObj*> LV_DrawNumberMgr::items() const {
  std::vector<LV_DrawNumberObj*> live;
  live.reserve(m_ItemList.size());
  for (const auto& handle : m_ItemList)
    if (LV_DrawNumberObj* item = handle.Get()) live.push_back(item);
  return live;
}

void LV_DrawNumberMgr::Show() {
  if (m_Root) m_Root->SetActive(true);
}

// Switches the whole canvas off but keeps the labels out of the pool and in m_ItemList, so Show
// brings them back without a new layout.
void LV_DrawNumberMgr::Hide() {
  if (m_Root) m_Root->SetActive(false);
}

void LV_DrawNumberMgr::HideAllNumbers() {
  for (LV_DrawNumberObj* item : items())
    if (m_PoolSet) m_PoolSet->PutBack(item);
  m_ItemList.clear();
}

// Labels outside the group go back to their initial factor in the same pass, so moving from one
// group to another needs no reset in between.
void LV_DrawNumberMgr::AdjustGroupFadeFactor(int groupID) {
  for (LV_DrawNumberObj* item : items()) {
    if (item->groupID == groupID) item->SetFadeFactor(kHighlightFadeFactor, false, false);
    else item->ResetToInitFadeFactor();
  }
}

void LV_DrawNumberMgr::ResetAllFadeFactor() {
  for (LV_DrawNumberObj* item : items()) item->ResetToInitFadeFactor();
}

void LV_DrawNumberMgr::OnHighlightRoomGroupChanged(std::shared_ptr<HighlightRoomGroupChangedArgs> args) {
  if (!args) return;
  if (args->type == HighlightRoomGroupChangedArgs::ChangeType::Show) AdjustGroupFadeFactor(args->groupID);
  else ResetAllFadeFactor();
}

void LV_DrawNumberMgr::OnPaintRoom(std::shared_ptr<PaintRoomArgs> args) {
  if (!args || args->result != PaintResultType::Success) return;
  // Dead handles go first because the search below dereferences each handle without a check.
  std::erase_if(m_ItemList, [](const engine::Handle<LV_DrawNumberObj>& h) { return !h; });
  const auto it = std::find_if(m_ItemList.begin(), m_ItemList.end(), [&](const engine::Handle<LV_DrawNumberObj>& h) {
    return h.Get()->roomID == args->roomID;
  });
  // A room that had no label, such as one already filled at layout, ends here.
  if (it == m_ItemList.end()) return;
  LV_DrawNumberObj* item = it->Get();
  // Erasing invalidates the iterator, so the label pointer is read out beforehand.
  m_ItemList.erase(it);
  if (m_PoolSet) m_PoolSet->PutBack(item);
}
