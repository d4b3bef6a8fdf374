#pragma once

#include <functional>

#include "engine/canvas/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/selectable.h"
#include "engine/canvas/text.h"
#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/core/vector.h"
#include "engine/tween/tween.h"
#include "paint/model/RuntimeRoom.h"

class FrameAnimationPlayer;
class LV_FillAmount_RoundCorner;

// One swatch of the colour strip: the colour disc with its number, the ring that fills as the colour's rooms are
// painted, and the finished look. It reads the live group record, so its ring follows the painting.
class BlockItem : public engine::Behaviour {
 public:
  // Above this a colour counts as finished; from kRingHold up to it the ring stays at kRingHold, so a colour only
  // looks complete when it is.
  static constexpr float kFinished = 0.998f;
  static constexpr float kRingHold = 0.97f;

  engine::Handle<engine::RectTransform> adjustNode, scaleNode;
  engine::Handle<engine::Image> img_selectedBg, img_item, img_finish, img_progress, img_border;
  engine::Handle<engine::Text> lb_index;
  engine::Handle<engine::Button> button;
  std::function<void(BlockItem&)> btnHandler;

  void Init();
  void InitData(const RuntimeRoomGroupPtr& group);
  void RefreshFillAmount();
  void SetSelect();
  void SetUnSelect();
  void PlaySelectAnimation(bool isSelected, std::function<void()> onUpdate);
  void PlayFinishAnimation(std::function<void()> onFinish);
  void PlayCloseAnimation(std::function<void()> onFinish);
  void Release();
  void Show();
  void Hide();

  bool isFinish() const { return m_progress > kFinished; }
  bool isShow() const;
  bool isSelected() const { return m_isSelected; }
  bool isCanClickBtn() const { return !m_isPlayingAnimation; }
  engine::Vector2 size() const;
  engine::Vector2 pivot() const;
  // Its own rect, found once (the strip places every swatch on every step of a select tween).
  engine::RectTransform* rect() const { return m_rect.Get(); }
  float progress() const { return m_progress; }
  void set_progress(float p);
  int groupId() const { return m_groupId; }
  void set_groupId(int id);
  int index() const { return m_index; }
  void set_index(int i) { m_index = i; }
  // The ring's shown amount (the progress with the hold rule).
  float ringAmount() const;
  static float RingAmountOf(float progress);
  // Black on light colours, white on dark ones.
  static engine::Color NumberColourOf(const engine::Color& c);

 private:
  void __OnBtnClick();
  void __SetFinishStatus();
  void KillSeq();

  int m_index = 0;
  int m_groupId = 0;
  RuntimeRoomGroupPtr m_roomGroup;
  engine::Handle<LV_FillAmount_RoundCorner> m_uiFillAmount;
  engine::Handle<FrameAnimationPlayer> m_animationPlayer;
  float m_progress = 0.f;
  engine::Tween m_seq;
  engine::Vector2 m_originSize{};
  engine::Handle<engine::RectTransform> m_rect;
  bool m_isPlayingAnimation = false;
  bool m_isSelected = false;
};
