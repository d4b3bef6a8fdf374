#pragma once

#include <string>

#include "daily_story_events/activity_list/NewMarkShine.h"
#include "engine/canvas/image.h"
#include "engine/canvas/raw_image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/selectable.h"
#include "engine/canvas/text.h"
#include "engine/core/behaviour.h"
#include "engine/core/handle.h"

class EventConfig;

// One card of the activity list: the event's picture (a spinner until it arrives), title and text, a "new" mark
// with its shine, and a button that opens the event's social-page link.
class ActivityItem : public engine::Behaviour {
 public:
  // Taps closer together than this (game seconds) are refused; the first one counts from the start of game time.
  static constexpr float kTapGuardSeconds = 2.f;

  float clickBtnTime = 0.f;
  engine::Handle<engine::RawImage> _pic;
  engine::Handle<engine::Text> title;
  engine::Handle<engine::Text> content;
  engine::Handle<engine::Button> enterBtn;
  int _index = 0;
  engine::Handle<engine::Image> loadingImg;
  std::string link;
  std::string envetId;
  engine::Handle<engine::Image> newImg;
  engine::Handle<engine::RectTransform> _newAni;
  engine::Handle<engine::RectTransform> _thin;
  engine::Handle<engine::RectTransform> _thick;

  void Start() override;
  void OnClickEnterBtn();
  void ShowNewImg();
  void HideNewImg();

  // Shows the event's picture, texts and mark.
  void Fill(const EventConfig& config);
  // Drops the picture and any load still on its way.
  void ClearPicture();
  bool IsShining() const { return m_shine.sequence.is_playing(); }

 private:
  NewMarkShine& Shine();
  NewMarkShine m_shine;
  int m_loadSerial = 0;
};
