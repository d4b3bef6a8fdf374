#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "framework/hubs/StatisticsRequestArgs.h"
#include "ui/widgets/LV_BtnScale.h"

struct PicLikeCountChangedArgs;

// The like (heart) button of a picture: a click likes or unlikes it, the heart pops, and the count follows the
// picture's like-count events while shown. Clicks are spaced 0.5 s apart by the button's interval guard.
class LV_LikeBase : public engine::Behaviour {
 public:
  static constexpr float kClickInterval = 0.5f;
  static constexpr const char* kLikedSprite = "已点赞";
  static constexpr const char* kNotLikedSprite = "未点赞";
  static constexpr const char* kAtlas = "ui_main";

  engine::Handle<LV_BtnScale> btn;
  engine::Handle<engine::Image> img_icon;
  engine::Handle<engine::Text> lb_count;
  StatisticsKinds::LikeType likeType = StatisticsKinds::LikeType::list;
  std::function<void()> btnHandler;

  // A picture with no like record shows 0 likes.
  virtual void Init(const std::string& picName);
  void Show();
  void Hide();
  bool isPraise() const { return m_isPraise; }
  int praiseCount() const { return m_praiseCount; }
  bool isTweener() const { return m_isTweener; }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 protected:
  // For a subclass that plays its own tap tween.
  void SetTweening(bool tweening) { m_isTweener = tweening; }
  virtual void __OnAfterBtnClick() {}
  virtual void __PlayTweener(bool praise);
  virtual void __SetIcon(bool praise);

 private:
  void __OnBtnClick();
  void __OnPicLikeCountChanged(std::shared_ptr<PicLikeCountChangedArgs> args);
  void SetCount(int count);
  void BindButton();

  std::string m_picName;
  bool m_isPraise = false;
  int m_praiseCount = 0;
  bool m_isRegisterEvent = false;
  bool m_isTweener = false;
  bool m_isBtnBound = false;
};
