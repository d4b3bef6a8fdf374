#pragma once

#include <functional>
#include <string>
#include <vector>

#include "content/catalogue/PaintToolbarEnum.h"
#include "engine/canvas/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/selectable.h"
#include "engine/canvas/text.h"
#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/tween/tween.h"

class PaintToolbar;
struct MusicChangedArgs;

// One round button of the legacy tool bar: its pictogram, the hint badge, the music item's mute cross and, for the
// two offers, the count-down ring. Its tweens are kept so that each segment can end the ones it replaces.
class PaintToolbarItem : public engine::Behaviour {
 public:
  using PaintToolbarEnum = paint_toolbar::PaintToolbarEnum;

  // Pictogram names in the "ui_main" atlas, indexed by tool number.
  std::vector<std::string> m_sprites;
  engine::Handle<engine::Button> m_buttonTouch;
  engine::Handle<engine::RectTransform> m_backGround;
  engine::Handle<engine::Image> m_image;
  engine::Handle<engine::Image> m_mask;
  engine::Handle<engine::SceneObject> m_flagObj;
  engine::Handle<engine::Text> m_flag2Text;
  engine::Handle<engine::Text> m_text;
  engine::Handle<engine::Image> m_textImage;
  engine::Handle<engine::SceneObject> m_musicMuteObj;

  std::function<void(PaintToolbarEnum)> onToolbarItemClicked;

  PaintToolbarEnum CurrentEnum() const { return m_currentEnum; }
  static const char* ToolName(PaintToolbarEnum tool);

  void Init(PaintToolbar* parent, PaintToolbarEnum tool, float x, float y, int count);
  void ChangeItemCount(int count, bool haveAd);
  void OnMusicChange(const MusicChangedArgs& args);

  void AnimationSegement0(float delay, std::function<void()> onFinish);  // enter
  void AnimationSegement1();                                             // endless pulse
  void AnimationSegement2(std::function<void()> onFinish);               // leave
  void CountDownSegement(float delay, float seconds, std::function<void()> onFinish);
  void MoveSegement(float delay, float x, float y, float seconds);
  void OnButtonClick();
  // Ends every tween, the pulse included, and puts the layers back at their rest scale (the row is rebuilt).
  void ResetTweens();

  bool isEntering() const { return m_seq0.is_active(); }
  bool isPulsing() const { return m_seq1.is_active(); }
  bool isLeaving() const { return m_seq2.is_active(); }
  bool isCountingDown() const { return m_seqCD.is_active(); }
  bool isMoving() const { return m_seqMove.is_active(); }
  bool canClick() const { return m_canClick; }
  engine::RectTransform* rectTransform();

  void OnDisable() override;
  void OnDestroy() override;

 private:
  void HookButton();
  void SetScale(engine::Transform* t, float s);
  engine::Transform* BackgroundTransform();
  engine::Transform* PictogramTransform();
  engine::Transform* RingTransform();
  static void Kill(engine::Tween& t);

  engine::Handle<PaintToolbar> m_parent;
  PaintToolbarEnum m_currentEnum = PaintToolbarEnum::none;
  engine::Handle<engine::RectTransform> m_rectTrans;
  engine::Tween m_seq0, m_seq1, m_seq2, m_seqCD, m_seqMove;
  bool m_canClick = true;
  bool m_buttonHooked = false;
};
