/*
 * Runs the room fill animations by lending each fill a colour channel and a pooled renderer.
 * PlayPaintRooms takes a channel, has the processor paint and mark the rooms, and adds a prepared
 * renderer to the running list. Each frame Tick advances the fills and redraws the tween mask, and
 * the next PreTick unmarks the rooms of finished fills and returns their channels and renderers.
 * Init must come before the first fill, as it supplies the free channels and the ramp;
 * InitRenderBuffer supplies the target, without which nothing is drawn.
 */
#include "paint/view/LV_DrawBlockAnim.h"

#include <algorithm>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/io/resources.h"
#include "engine/render/gl.h"
#include "paint/session/LV_DrawHandle.h"
#include "paint/model/LV_DrawSetting.h"
#include "paint/view/PaintAnimPrograms.h"

namespace {
const engine::Color kClear{0, 0, 0, 0};
}

bool LV_DrawBlockAnim::Enabled() const { return LV_DrawSetting::AllowPaintTween && allowAnim; }

// Can be called again: the ramp and the blur object are made once, while the free channels and the
// noise list are rebuilt from empty.
void LV_DrawBlockAnim::Init() {
  if (!Enabled()) return;
  RegisterPaintAnimPrograms();
  if (!m_RampTex) {
    m_RampTex = engine::Texture2D::Create(kRampWidth, 1, engine::TextureFormat::ARGB32, false, "PaintTweenRamp");
    m_RampTex->SetFilterMode(engine::FilterMode::Bilinear);
    m_RampTex->SetWrapMode(engine::WrapMode::Clamp);
    for (int i = 0; i < kRampWidth; ++i)
      m_RampTex->SetPixel(i, 0, gradient.Evaluate(static_cast<float>(i) / static_cast<float>(kRampWidth)));
    m_RampTex->Apply(false, true);
  }
  m_RemainChannelStack.clear();
  // The last one pushed is taken first, so fills use G, then B, then A. R is not handed out.
  PushChannel(ColorChannel::A);
  PushChannel(ColorChannel::B);
  PushChannel(ColorChannel::G);
  m_NoiseTexs.clear();
  if (auto noise = engine::Resources::Load<engine::Texture2D>(kNoiseTexturePath)) m_NoiseTexs.push_back(noise);
  if (!blurPass) blurPass = std::make_unique<LV_DrawBlockAnimBlur>();
  blurPass->Init();
}

void LV_DrawBlockAnim::InitRenderBuffer(int paintWidth, int paintHeight) {
  const int divide = std::max(bufferSizeDivide, 1);
  // At least one pixel, so a picture smaller than the divisor still gets a mask.
  const int w = std::max(paintWidth / divide, 1), h = std::max(paintHeight / divide, 1);
  // A buffer of the right size is kept. With a divisor of 4, a 1000 x 600 picture needs 250 x 150.
  if (m_TweenRenderBuffer && m_TweenRenderBuffer->bufferWidth() == w && m_TweenRenderBuffer->bufferHeight() == h)
    return;
  ReleaseRenderBuffer();
  m_TweenRenderBuffer = std::make_unique<LV_DrawBufferConfig>();
  m_TweenRenderBuffer->Create(w, h, engine::TextureFormat::ARGB32, false);
}

// Frees all three channels without touching the running list, so it expects no fill to be running;
// StopAll empties that list.
void LV_DrawBlockAnim::ResetData() {
  if (!Enabled()) return;
  ClearTweenRT();
  m_RemainChannelStack.clear();
  PushChannel(ColorChannel::A);
  PushChannel(ColorChannel::B);
  PushChannel(ColorChannel::G);
}

bool LV_DrawBlockAnim::CanPlay() const { return allowAnim && !m_RemainChannelStack.empty(); }

// A channel is held at most once, so returning it twice cannot let two fills share it.
void LV_DrawBlockAnim::PushChannel(ColorChannel channel) {
  if (std::find(m_RemainChannelStack.begin(), m_RemainChannelStack.end(), channel) == m_RemainChannelStack.end())
    m_RemainChannelStack.push_back(channel);
}

void LV_DrawBlockAnim::PlayPaintRoom(LV_DrawHandle& processor, const RoomPtr& targetRoom, int gx, int gy) {
  if (!targetRoom) return;
  PlayPaintRooms(processor, std::vector<RoomPtr>{targetRoom}, gx, gy);
}

// All the rooms share one channel and one circle, so painting a whole group costs a single
// channel.
void LV_DrawBlockAnim::PlayPaintRooms(LV_DrawHandle& processor, const std::vector<RoomPtr>& targetRooms, int gx,
                                      int gy) {
  if (targetRooms.empty()) return;
  // The rooms must still get their colour, so they are painted without marks and show at once.
  if (m_RemainChannelStack.empty()) {
    LOG_INFO(kChannelsFullLog);
    for (const RoomPtr& room : targetRooms) processor.PaintRoom(room);
    return;
  }
  const ColorChannel channel = m_RemainChannelStack.back();
  m_RemainChannelStack.pop_back();
  for (const RoomPtr& room : targetRooms)
    processor.PaintRoomAndPaintMaskWithChannel(room, 255, static_cast<int>(channel));
  LV_DrawBlockAnimRenderer::Settings s;
  s.useNoise = useNoise;
  if (!m_NoiseTexs.empty())
    s.noiseTex = m_NoiseTexs[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(m_NoiseTexs.size())))];
  s.rampTex = m_RampTex;
  // The same mask texture serves every fill; the channel tells the renderer which marks are its
  // own.
  s.maskTex = processor.GetSpecialMaskTexture();
  s.maxDuration = maxDuration;
  s.minDuration = minDuration;
  s.channel = channel;
  if (const auto& data = processor.GetPaintTextureData()) {
    s.pictureWidth = data->width;
    s.pictureHeight = data->height;
  }
  std::shared_ptr<LV_DrawBlockAnimRenderer> renderer = m_RoomAnimRendererPool.Pop();
  renderer->Prepare(targetRooms, gx, gy, s);
  m_CurrentRoomAnimRendererList.push_back(std::move(renderer));
}

void LV_DrawBlockAnim::PreTick(LV_DrawHandle& processor) {
  if (!Enabled() || m_CurrentRoomAnimRendererList.empty()) return;
  // Goes backwards because erasing moves the later entries, which have already been visited.
  for (std::size_t i = m_CurrentRoomAnimRendererList.size(); i-- > 0;) {
    // A copy of the pointer, not a reference, keeps the renderer alive after its entry is erased
    // and lets it go to the pool.
    std::shared_ptr<LV_DrawBlockAnimRenderer> r = m_CurrentRoomAnimRendererList[i];
    if (!r->isFinish()) continue;
    // Must happen before the channel and the renderer are given back: the next fill on this
    // channel would inherit the old marks, and OnPush empties targetRooms.
    for (const RoomPtr& room : r->targetRooms)
      processor.ClearRoomMaskWithChannel(room, static_cast<int>(r->maskChannel));
    PushChannel(r->maskChannel);
    m_CurrentRoomAnimRendererList.erase(m_CurrentRoomAnimRendererList.begin() + static_cast<std::ptrdiff_t>(i));
    m_RoomAnimRendererPool.Push(std::move(r));
  }
  // Cleared once when the last fill ends, not every idle frame.
  if (m_CurrentRoomAnimRendererList.empty()) ClearTweenRT();
}

void LV_DrawBlockAnim::Tick(float deltaTime) {
  if (!Enabled()) return;
  // A fill that ends in this step stays in the list until the next PreTick, so its full circle is
  // still drawn below.
  for (const auto& r : m_CurrentRoomAnimRendererList) r->Tick(deltaTime);
  DrawTweenMask();
}

void LV_DrawBlockAnim::DrawTweenMask() {
  if (m_CurrentRoomAnimRendererList.empty() || !m_TweenRenderBuffer || !m_TweenRenderBuffer->frontBuffer()) return;
  const engine::RenderTargetPtr& front = m_TweenRenderBuffer->frontBuffer();
  using engine::GL;
  front->DiscardContents();
  // The caller's target is remembered and put back, since this runs in the middle of the manager's
  // frame.
  const engine::RenderTargetPtr previous = engine::RenderTarget::active();
  engine::RenderTarget::setActive(front);
  GL::Clear(true, true, kClear);
  GL::PushMatrix();
  // The ortho view spans 0..1, the same units as the renderers' box corners, so the buffer's size
  // does not matter here.
  GL::LoadOrtho();
  for (const auto& r : m_CurrentRoomAnimRendererList) r->Draw();
  GL::PopMatrix();
  engine::RenderTarget::setActive(previous);
  if (blurPass && blurPass->enable) blurPass->DoBlur(front);
}

engine::RenderTargetPtr LV_DrawBlockAnim::GetTweenMaskTexture() const {
  return m_TweenRenderBuffer ? m_TweenRenderBuffer->frontBuffer() : nullptr;
}

void LV_DrawBlockAnim::StopAll() {
  for (auto& r : m_CurrentRoomAnimRendererList) {
    PushChannel(r->maskChannel);
    // The move leaves null entries behind, so the list has to be cleared right after the loop. The
    // channel is read first, while the entry is still valid.
    m_RoomAnimRendererPool.Push(std::move(r));
  }
  m_CurrentRoomAnimRendererList.clear();
}

void LV_DrawBlockAnim::ReleaseRenderBuffer() {
  if (m_TweenRenderBuffer) m_TweenRenderBuffer->Destroy();
  m_TweenRenderBuffer.reset();
}

void LV_DrawBlockAnim::ClearTweenRT() {
  if (m_TweenRenderBuffer) m_TweenRenderBuffer->ClearBuffer(kClear);
}

void LV_DrawBlockAnim::OnDestroy() {
  // Comes first so that the pooled materials let go of their mask and noise textures.
  StopAll();
  ReleaseRenderBuffer();
  if (m_RampTex) m_RampTex->Destroy();
  m_RampTex.reset();
  if (blurPass) blurPass->Destroy();
}
