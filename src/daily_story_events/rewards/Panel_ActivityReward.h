#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/configuration/EventConfig.h"
#include "daily_story_events/rewards/ActivityRewardItem.h"
#include "engine/canvas/event_system.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/selectable.h"
#include "engine/core/handle.h"
#include "engine/core/vector.h"
#include "engine/tween/tween.h"
#include "ui/LV_AWindow.h"
#include "ui/LV_IWindowAnimate.h"

// The reward of an event: its pictures as a stack of cards the player swipes through (up for the next card, down
// for the previous one) and a button that collects them; an event already collected shows the repeat page with an
// OK button instead. Every show of an uncollected event rebuilds the stack with the first picture in front.
class Panel_ActivityReward : public LV_AWindow, public LV_IWindowAnimate {
 public:
  static constexpr const char* kClassName = "Panel_ActivityReward";
  enum class SwipeMove { None, Next, Previous };

  engine::Handle<engine::RectTransform> bg;
  engine::Handle<engine::SceneObject> picItemTemplate;
  engine::Handle<engine::RectTransform> rewardWindow;
  engine::Handle<engine::RectTransform> repeatWindow;
  engine::Handle<engine::RectTransform> picGroup;
  engine::Handle<engine::Button> _getBtn;
  engine::Handle<engine::Button> _okBtn;

  std::vector<engine::Handle<ActivityRewardItem>> _picItems;
  int _curItemIndex = 0;
  engine::Vector2 _touchBeginPoint, _touchEndPoint;
  float _touchBeginTime = 0.f, _touchEndTime = 0.f;
  float _slidingDistance = 60.f;
  float _slideTime = 1.f;
  float _firstItemPosY = 25.f, _lastItemPosY = -25.f;
  float _firstItemScale = 1.f, _lastItemScale = 0.95f;
  float _moveTime = 0.5f;
  float _space = 0.f, _gapScale = 0.f;
  bool _isMoving = false;
  std::optional<EventConfig> _reward;

  // Which way a finished touch moves the stack: none unless it went at least `minDistance` up or down within
  // `maxSeconds`; then the next card when it went along the stack's step (`space`), else the previous one.
  static SwipeMove DecideSwipe(float dy, float seconds, float space, float minDistance, float maxSeconds);

  // The card area's pointer handlers (the template's relay calls them).
  void OnTouchBegin(const engine::PointerEventData& eventData);
  void OnTouchDrag(const engine::PointerEventData&) {}
  void OnTouchEnd(const engine::PointerEventData& eventData);

  void __OnGetBtnClick();
  void __AllItemsScrollDown();
  void __AllItemsScrollUp();
  void __InitPictures(const std::vector<std::string>* pics);

  void EnterAnimation(const LV_WindowParamPtr& showData, std::function<void()> onComplete) override;
  void ExitAnimation(const LV_WindowParamPtr& hideData, std::function<void()> onComplete) override;

 protected:
  void OnInitProperty(UIWindowProperty& property) override;
  void OnInit() override;
  void OnBeforeShow(const LV_WindowParamPtr& showData) override { __ShowData(showData); }
  void OnResetWindow(const LV_WindowParamPtr& data) override { __ShowData(data); }
  void OnAndroidBackDown() override { Hide(true); }
  void OnDestroyWindow() override { KillMoves(); }

 private:
  void __ShowData(const LV_WindowParamPtr& param);
  void __AllItemScroll(float space, float scale, float startAlpha, float endAlpha);
  void ShowPage(bool reward);
  void KillMoves();
  void MakeLookupTextures();

  std::vector<engine::Tween> m_moves;
  ActivityRewardItem::TextureList m_lookupTextures;
};
