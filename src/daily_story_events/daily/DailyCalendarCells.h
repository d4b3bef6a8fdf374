#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/canvas/image.h"
#include "engine/canvas/raw_image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/selectable.h"
#include "engine/canvas/text.h"
#include "engine/core/behaviour.h"
#include "engine/core/date_time.h"
#include "engine/core/handle.h"
#include "engine/render/color.h"
#include "engine/render/texture.h"
#include "engine/tween/tween.h"
#include "ui/LV_CornerRadius.h"

// A picture cell of the older daily grid: the grid fills its fields; the cell turns a tap into a picture click.
class DayItem : public engine::Behaviour {
 public:
  engine::Handle<engine::Text> timeText;
  engine::Handle<engine::RawImage> _rawImage;
  engine::Handle<engine::Image> _loadingImg;
  engine::Handle<engine::Image> _pic;
  int itemIndex = 0;
  std::string _picName;
  engine::Handle<engine::Image> _newImg;
  int leftOrRight = 0;
  std::string itemDate;
  engine::Handle<engine::Button> picBtn;
  engine::Handle<engine::Button> likeBtn;
  engine::Handle<engine::Image> likeImg;
  engine::Handle<engine::Text> likeCount;
  engine::Handle<LV_CornerRadius> m_cornerRadius;
  std::vector<std::shared_ptr<engine::Texture>> m_templateTexs;
  engine::Handle<engine::RectTransform> imgRoot;
  engine::Tween textTween;
  engine::Tween likeImgTween;
  engine::Color likeColor{1, 1, 1, 1};

  // False when the tap was dropped: the spinner shows, or nobody listens.
  bool OnClickItem();

 protected:
  void Start() override;
};

// One day button of a month calendar; a tap opens that day's daily picture.
class DaysPrafabs : public engine::Behaviour {
 public:
  engine::Handle<engine::SceneObject> awardsImgObj;
  engine::Handle<engine::Image> nowImg;
  engine::Handle<engine::Text> _dayText;
  engine::Handle<engine::Button> dayBtn;
  engine::DateTime dateTime;

  // False for a blank day, a day without a daily record, or no listener.
  bool ClickDayBtn();

 protected:
  void Start() override;
};

// The label of a calendar month.
class Month : public engine::Behaviour {
 public:
  engine::Handle<engine::Text> month;
};
