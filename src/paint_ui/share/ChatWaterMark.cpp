#include "paint_ui/share/ChatWaterMark.h"

#include "content/catalogue/TextureHelper.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_scaler.h"
#include "engine/core/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "framework/resources/LVResMgr.h"
#include "paint_ui/share/StampBlend.h"

void ChatWaterMark::OnInit() {
  if (!canvas.Get()) {
    // Not set in a scene: the bubble comes from its template, under this object.
    LVResMgr* res = LVResMgr::Instance();
    engine::SceneObject* prototype = res ? res->Load<engine::SceneObject>(kBubbleTemplate) : nullptr;
    engine::SceneObject* copy = prototype ? engine::Instantiate(prototype, transform()) : nullptr;
    if (ChatWaterMarkBubble* rig = copy ? copy->GetComponent<ChatWaterMarkBubble>() : nullptr) {
      canvas = rig->canvas;
      chatCamera = rig->chatCamera;
      文字内容 = rig->文字内容;
      框框 = rig->框框;
      勾勾 = rig->勾勾;
    } else {
      engine::WriteLog(engine::LogType::Warning,
                       std::string("ChatWaterMark: the bubble template '") + kBubbleTemplate + "' is missing");
    }
  }
  m_targetRT = engine::RenderTarget::Create(kTargetSide, kTargetSide, 0, engine::TextureFormat::ARGB32);
  if (engine::Camera* camera = chatCamera.Get()) {
    camera->targetTexture = m_targetRT;
    camera->SetEnabled(false);
  }
  if (engine::SceneObject* c = canvas.Get()) c->SetActive(false);
}

bool ChatWaterMark::ProcessCurrentRT2WaterMark(const TalkTextPosData& pos, const engine::RectTransform* chatItem,
                                               const engine::RectTransform* picItem, const std::string& talkContent) {
  engine::SceneObject* bubbleCanvas = canvas.Get();
  engine::Camera* camera = chatCamera.Get();
  if (!bubbleCanvas || !camera || !文字内容.Get() || !框框.Get() || !勾勾.Get() || !chatItem || !picItem ||
      !m_targetRT) {
    LOG_WARNING("ChatWaterMark: no bubble to render (its widgets or the item's rectangles are missing)");
    return false;
  }
  const engine::Rect picRect = picItem->rect();
  if (picRect.width <= 0.f || picRect.height <= 0.f) {
    LOG_WARNING("ChatWaterMark: the picture item has no size; no bubble");
    return false;
  }
  // The frame's place in the comment item, as a point of the picture item measured from its centre.
  const engine::Vector3 world = chatItem->transform()->TransformPoint({pos.kuang_x, pos.kuang_y, 0.f});
  const engine::Vector3 local = picItem->transform()->InverseTransformPoint(world);
  const engine::Vector2 fromCentre{local.x - (picRect.x + picRect.width / 2.f),
                                   local.y - (picRect.y + picRect.height / 2.f)};
  bubbleCanvas->SetActive(true);
  // One canvas unit is one unit of the picture item, so the target shows the item's whole rectangle.
  if (auto* scaler = bubbleCanvas->GetComponent<engine::CanvasScaler>()) {
    scaler->mode = engine::CanvasScaler::ScaleMode::ConstantPixelSize;
    scaler->scale_factor = static_cast<float>(kTargetSide) / picRect.width;
  }
  文字内容->set_rich_text(false);  // the player's text is shown as typed
  文字内容->set_text(talkContent);
  框框->set_anchored_position(fromCentre);
  勾勾->set_anchored_position({pos.gou_x, pos.gou_y});
  勾勾->transform()->SetLocalScale({pos.gou_scale_x, pos.gou_scale_y, 0.f});
  m_targetRT->DiscardContents();
  camera->SetEnabled(true);
  camera->Render();
  camera->SetEnabled(false);
  m_WaterMarkTex = TextureHelper::CreateFromRT(m_targetRT, kTargetSide, kTargetSide);
  bubbleCanvas->SetActive(false);
  return static_cast<bool>(m_WaterMarkTex);
}

bool ChatWaterMark::PaintOnTexture2D(const engine::Texture2DPtr& tex) {
  if (!tex) return false;
  if (!m_WaterMarkTex) {
    LOG_INFO("ChatWaterMark: no prepared bubble; the picture stays as it is");
    return false;
  }
  engine::Texture2DPtr bubble = std::move(m_WaterMarkTex);
  m_WaterMarkTex.reset();
  // The bubble covers the whole picture whatever its size, so it is fitted to the picture first (an unfitted 1024
  // bubble would sit in a corner of a larger picture).
  if (bubble->width() != tex->width() || bubble->height() != tex->height())
    bubble = TextureHelper::CreateFrom(bubble, tex->width(), tex->height(), false);
  if (!bubble) return false;
  return BlendStampInto(*tex, *bubble, CalcMarkPosRect(tex->width(), tex->height()));
}
