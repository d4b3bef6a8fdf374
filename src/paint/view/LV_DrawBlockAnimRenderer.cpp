/*
 * Computes and draws one growing circle. Prepare turns the rooms' joint box and the tapped cell
 * into quad corners, a start and end radius and a duration, and loads the material. Tick moves the
 * radius between the two and sets the finished flag, and Draw sends the current radius with the
 * quad. Renderers are pooled and keep their material, so Prepare has to set every value that
 * differs between fills.
 */
#include "paint/view/LV_DrawBlockAnimRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/gl.h"
#include "engine/render/shader.h"
#include "paint/view/PaintAnimPrograms.h"

namespace {

struct Ids {
  int noiseTex = engine::Shader::PropertyToID("_NoiseTex");
  int rampTex = engine::Shader::PropertyToID("_RampTex");
  int center = engine::Shader::PropertyToID("_Center");
  int maskTex = engine::Shader::PropertyToID("_MaskTex");
  int channel = engine::Shader::PropertyToID("_MaskChannelCol");
  int curRadius = engine::Shader::PropertyToID("_CurRadius");
  int aspect = engine::Shader::PropertyToID("_Aspect");
};
// The ids are looked up on the first call rather than during static start-up.
const Ids& PropertyIds() {
  static const Ids ids;
  return ids;
}

// Looked up once for every renderer.
const engine::Shader* FillShader() {
  static const engine::Shader* shader = nullptr;
  // A lookup that finds nothing leaves the pointer null, so the next call tries again.
  if (!shader) {
    RegisterPaintAnimPrograms();
    shader = engine::Shader::Find(paint_anim_programs::kRoomAnimRenderer);
  }
  return shader;
}

}  // namespace

// Adds the half size to the tap's offset from the middle on each axis, which reaches the farthest
// corner. For centre (0.25, 0.5) and aspect 2, x = 1 + 0.5 = 1.5 and y = 0.5, so the radius is
// about 1.58.
float LV_DrawBlockAnimRenderer::CalcMaxRadius(engine::Vector2 c, float aspect) {
  const float x = aspect * 0.5f + std::fabs((c.x - 0.5f) * aspect);
  const float y = std::fabs(c.y - 0.5f) + 0.5f;
  return std::sqrt(x * x + y * y);
}

// The limits are inclusive: 262144 cells still start at 0.2 and 1048576 at 0.1; anything larger
// grows from nothing.
float LV_DrawBlockAnimRenderer::StartRadiusFraction(float area) {
  if (area <= kMediumArea) return 0.2f;
  if (area <= kLargeArea) return 0.1f;
  return 0.0f;
}

// Grows linearly between the small and large limits. With 0.2 and 0.5 seconds, 557056 cells lie
// halfway and take 0.35.
float LV_DrawBlockAnimRenderer::Duration(float area, float minDuration, float maxDuration) {
  if (area <= kSmallArea) return minDuration;
  if (area > kLargeArea) return maxDuration;
  return minDuration +
         (maxDuration - minDuration) * std::clamp((area - kSmallArea) / (kLargeArea - kSmallArea), 0.0f, 1.0f);
}

engine::Color LV_DrawBlockAnimRenderer::ChannelColor(ColorChannel channel) {
  switch (channel) {
    case ColorChannel::R: return {1, 0, 0, 0};
    case ColorChannel::G: return {0, 1, 0, 0};
    case ColorChannel::B: return {0, 0, 1, 0};
    case ColorChannel::A: return {0, 0, 0, 1};
  }
  return {0, 0, 0, 0};
}

void LV_DrawBlockAnimRenderer::Prepare(const std::vector<RoomPtr>& rooms, int gx, int gy, const Settings& s) {
  // The first room must exist because its bounds start the box; later null rooms are skipped.
  if (rooms.empty() || !rooms.front()) return;
  RoomBounds box = rooms.front()->bounds;
  for (std::size_t i = 1; i < rooms.size(); ++i)
    if (rooms[i]) box.EncapsulateBounds(rooms[i]->bounds);
  // A room one cell wide or high has a box of width or height 0: it counts as one cell, so the centre and the
  // aspect never divide by zero.
  const float width = static_cast<float>(std::max(box.width(), 1));
  const float height = static_cast<float>(std::max(box.height(), 1));
  const float W = static_cast<float>(std::max(s.pictureWidth, 1)), H = static_cast<float>(std::max(s.pictureHeight, 1));
  const float left = static_cast<float>(box.left), down = static_cast<float>(box.down);
  const float right = left + width, up = down + height;
  m_BottomLeft = {left / W, down / H};
  m_TopLeft = {left / W, up / H};
  m_TopRight = {right / W, up / H};
  m_BottomRight = {right / W, down / H};
  // The tap in box units: for a box with left 100 and width 200, gx 150 gives 0.25. Draw's texture
  // coordinates use the same units.
  m_Center = {(static_cast<float>(gx) - left) / width, (static_cast<float>(gy) - down) / height};
  m_CurRadius = 0;
  const float aspect = width / height;
  m_EndRadius = CalcMaxRadius(m_Center, aspect);
  // Uses the raw sizes, not those raised to 1, so a box of width 0 has area 0 and takes the short
  // duration.
  const float area = static_cast<float>(box.width()) * static_cast<float>(box.height());
  m_StartRadius = StartRadiusFraction(area) * m_EndRadius;
  m_IsFinish = false;
  if (!m_Mat) m_Mat = engine::Material::Create(FillShader());
  if (m_Mat) {
    const Ids& id = PropertyIds();
    m_Mat->SetTexture(id.noiseTex, s.noiseTex);
    m_Mat->SetTexture(id.rampTex, s.rampTex);
    m_Mat->SetVector(id.center, engine::Vector4{m_Center.x, m_Center.y, 0, 0});
    m_Mat->SetFloat(id.aspect, aspect);
    m_Mat->SetTexture(id.maskTex, s.maskTex);
    m_Mat->SetColor(id.channel, ChannelColor(s.channel));
    // Set both ways because a reused material remembers the keyword from its last fill.
    s.useNoise ? m_Mat->EnableKeyword("USE_NOISE") : m_Mat->DisableKeyword("USE_NOISE");
  }
  m_Duration = Duration(area, s.minDuration, s.maxDuration);
  m_TimerFactor = 0;
  // Kept so that PreTick knows which rooms and which channel to unmark at the end.
  targetRooms = rooms;
  maskChannel = s.channel;
}

void LV_DrawBlockAnimRenderer::Tick(float deltaTime) {
  if (m_IsFinish) return;
  // A duration of zero (a scene value) ends the fill at once instead of dividing by it.
  if (m_Duration > 0) m_TimerFactor += (1.0f / m_Duration) * kSpeedUp * deltaTime;
  else m_TimerFactor = 1;
  // The clamp keeps a long frame from pushing the circle past its end radius. A nominal 0.5
  // seconds advances 2.4 per second, so the fill ends after about 0.42.
  m_CurRadius = m_StartRadius + (m_EndRadius - m_StartRadius) * std::clamp(m_TimerFactor, 0.0f, 1.0f);
  if (m_TimerFactor >= 1) m_IsFinish = true;
}

void LV_DrawBlockAnimRenderer::Draw() {
  // Without a material nothing is drawn, but Tick still ends the fill and its channel comes back.
  if (!m_Mat) return;
  using engine::GL;
  // Set before SetPass so that this draw uses the new radius.
  m_Mat->SetFloat(PropertyIds().curRadius, m_CurRadius);
  m_Mat->SetPass(0);
  GL::Begin(GL::Quads);
  GL::TexCoord2(0, 0);
  GL::Vertex3(m_BottomLeft.x, m_BottomLeft.y, 0);
  GL::TexCoord2(0, 1);
  GL::Vertex3(m_TopLeft.x, m_TopLeft.y, 0);
  GL::TexCoord2(1, 1);
  GL::Vertex3(m_TopRight.x, m_TopRight.y, 0);
  GL::TexCoord2(1, 0);
  GL::Vertex3(m_BottomRight.x, m_BottomRight.y, 0);
  GL::End();
}

void LV_DrawBlockAnimRenderer::OnPop() {
  m_IsFinish = false;
  m_TimerFactor = 0;
  m_CurRadius = 0;
}

// The material stays for the next fill. The rooms are gone after this, so callers must read them
// before pushing.
void LV_DrawBlockAnimRenderer::OnPush() {
  if (m_Mat) {
    m_Mat->SetTexture("_NoiseTex", nullptr);
    m_Mat->SetTexture("_MaskTex", nullptr);
  }
  targetRooms.clear();
}
