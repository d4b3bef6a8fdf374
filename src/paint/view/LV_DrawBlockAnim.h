#pragma once

#include <memory>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/render/gradient.h"
#include "engine/render/texture2d.h"
#include "framework/pools/LVObjPool.h"
#include "paint/model/ColorChannel.h"
#include "paint/view/LV_DrawBlockAnimBlur.h"
#include "paint/view/LV_DrawBlockAnimRenderer.h"
#include "paint/model/LV_DrawBufferConfig.h"
#include "paint/model/Room.h"

class LV_DrawHandle;

// The fill animation: when a room is painted its colour is written at once, its pixels are marked in one channel
// (G, B or A) of the processor's special mask, and a circle growing from the tapped cell is drawn into that channel
// of the tween mask (a render target a quarter of the picture's size). The picture hides marked pixels until the
// tween mask covers them. At most three fills run at once; a fill that finds no free channel is painted at once.
// Sits on the paint manager's object; the manager drives it from its late pass. Main thread.
class LV_DrawBlockAnim : public engine::Behaviour {
 public:
  static constexpr int kRampWidth = 128;
  static constexpr const char* kNoiseTexturePath = "Textures/paint_tween_noise";
  static constexpr const char* kChannelsFullLog = "当前动画通道已满，暂不能使用PaintTween，自动换成普通Paint";

  bool allowAnim = true;
  float maxDuration = 0.5f;
  float minDuration = 0.2f;
  int bufferSizeDivide = 4;
  bool useNoise = false;
  engine::Gradient gradient;
  std::unique_ptr<LV_DrawBlockAnimBlur> blurPass;

  // Whether fills animate at all: this component's switch and the global one.
  bool Enabled() const;

  void Init();
  void InitRenderBuffer(int paintWidth, int paintHeight);
  void ResetData();
  bool CanPlay() const;
  void PlayPaintRoom(LV_DrawHandle& processor, const RoomPtr& targetRoom, int gx, int gy);
  void PlayPaintRooms(LV_DrawHandle& processor, const std::vector<RoomPtr>& targetRooms, int gx, int gy);
  // Hands back the channels of the fills that finished (the manager calls it before the upload).
  void PreTick(LV_DrawHandle& processor);
  // Advances the fills and draws the tween mask (after the upload).
  void Tick(float deltaTime);
  bool IsAllFinish() const { return m_CurrentRoomAnimRendererList.empty(); }
  engine::RenderTargetPtr GetTweenMaskTexture() const;
  void StopAll();
  void ReleaseRenderBuffer();
  void ClearTweenRT();

  const std::vector<std::shared_ptr<LV_DrawBlockAnimRenderer>>& runningFills() const {
    return m_CurrentRoomAnimRendererList;
  }
  const std::vector<ColorChannel>& freeChannels() const { return m_RemainChannelStack; }
  const std::shared_ptr<engine::Texture2D>& rampTexture() const { return m_RampTex; }
  const LV_DrawBufferConfig* tweenBuffer() const { return m_TweenRenderBuffer.get(); }

  void OnDestroy() override;

 private:
  void PushChannel(ColorChannel channel);
  void DrawTweenMask();

  LVObjPool<LV_DrawBlockAnimRenderer> m_RoomAnimRendererPool{[](LV_DrawBlockAnimRenderer& r) { r.OnPop(); },
                                                             [](LV_DrawBlockAnimRenderer& r) { r.OnPush(); }};
  std::vector<std::shared_ptr<LV_DrawBlockAnimRenderer>> m_CurrentRoomAnimRendererList;
  std::vector<ColorChannel> m_RemainChannelStack;  // the back is the top
  std::unique_ptr<LV_DrawBufferConfig> m_TweenRenderBuffer;
  std::vector<std::shared_ptr<engine::Texture>> m_NoiseTexs;
  std::shared_ptr<engine::Texture2D> m_RampTex;
};
