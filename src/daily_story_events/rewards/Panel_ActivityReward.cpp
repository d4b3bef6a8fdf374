/*
 * Builds an event's pictures into a stack of cards, moves it by swipes and hands the event to
 * whoever listens for the collect button. __ShowData picks the page on each show and, for an
 * uncollected event, has __InitPictures rebuild the stack and set the step between cards. A touch
 * is then judged by DecideSwipe and becomes one tweened step of the stack. _curItemIndex names the
 * front card, and _isMoving refuses a new step until the fade of the running one completes.
 */
#include "daily_story_events/rewards/Panel_ActivityReward.h"

#include <cmath>

#include "content/catalogue/DataHelper.h"
#include "engine/core/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/destroy.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/render/color.h"
#include "engine/render/texture2d.h"
#include "engine/tween/tween_shortcuts.h"
#include "framework/hubs/HubEvent.h"
#include "framework/hubs/UIEventAction.h"
#include "ui/LV_TweenTool.h"

void Panel_ActivityReward::OnInitProperty(UIWindowProperty& property) {
  property.windowType = UIWindowType::Popup2;
  property.bgMaskMode = UIWindowBgMaskMode::Black;
}

void Panel_ActivityReward::OnInit() {
  _picItems.clear();
  engine::Handle<Panel_ActivityReward> self(this);
  // Both click handlers capture a handle instead of the raw pointer, so a click that outlives the
  // window finds null and does nothing.
  if (engine::Button* b = _getBtn.Get())
    b->on_click.Add([self] {
      if (Panel_ActivityReward* w = self.Get()) w->__OnGetBtnClick();
    });
  _curItemIndex = 0;
  if (engine::Button* b = _okBtn.Get())
    b->on_click.Add([self] {
      if (Panel_ActivityReward* w = self.Get()) w->Hide(true);
    });
  ShowPage(true);
  _isMoving = false;
  MakeLookupTextures();
}

void Panel_ActivityReward::MakeLookupTextures() {
  // Four two-tone ramps of our own, one per colour-replacement kind in turn.
  static const engine::Color kEnds[][2] = {
      {{0.98f, 0.80f, 0.45f, 1}, {0.85f, 0.35f, 0.30f, 1}},
      {{0.60f, 0.85f, 0.98f, 1}, {0.25f, 0.35f, 0.75f, 1}},
      {{0.95f, 0.70f, 0.85f, 1}, {0.55f, 0.25f, 0.60f, 1}},
      {{0.75f, 0.92f, 0.50f, 1}, {0.20f, 0.55f, 0.35f, 1}},
  };
  constexpr int kWidth = 64;
  m_lookupTextures.clear();
  for (const auto& ends : kEnds) {
    auto ramp = engine::Texture2D::Create(kWidth, 1);
    // Dividing by kWidth - 1 makes both ends exact: x = 0 gives the first colour and x = 63 gives
    // 63/63 = 1, the second.
    for (int x = 0; x < kWidth; ++x)
      ramp->SetPixel(x, 0, engine::Lerp(ends[0], ends[1], static_cast<float>(x) / (kWidth - 1)));
    ramp->Apply();
    m_lookupTextures.push_back(ramp);
  }
}

void Panel_ActivityReward::ShowPage(bool reward) {
  if (engine::RectTransform* r = repeatWindow.Get()) r->sceneObject()->SetActive(!reward);
  if (engine::RectTransform* r = rewardWindow.Get()) r->sceneObject()->SetActive(reward);
}

void Panel_ActivityReward::__ShowData(const LV_WindowParamPtr& param) {
  // The bag stores a pointer, so Get returns a pointer to that pointer. The key may be absent or
  // the stored pointer may be null, and both cases lead to the repeat page with no reward kept.
  const EventConfig* const* event = param ? param->Get<const EventConfig*>(LV_WindowParam::KeyEventConfig) : nullptr;
  if (!event || !*event) {
    _reward.reset();
    ShowPage(false);
    return;
  }
  // A copy: the event list may be replaced by a later load while the window is up.
  _reward = **event;
  if (DataHelper::IsEventIdHasCollected(_reward->c_Eventid)) {
    ShowPage(false);
    return;
  }
  ShowPage(true);
  __InitPictures(&_reward->c_event_pic);
}

// _isMoving has to be cleared here by hand, because the completion that normally clears it belongs
// to a fade that may just have been killed.
void Panel_ActivityReward::KillMoves() {
  for (engine::Tween& t : m_moves)
    if (t.is_active()) t.kill();
  m_moves.clear();
  _isMoving = false;
}

void Panel_ActivityReward::__InitPictures(const std::vector<std::string>* pics) {
  engine::SceneObject* tmpl = picItemTemplate.Get();
  if (!tmpl) return;
  if (!pics) {
    LOG_ERROR("Panel_ActivityReward => __InitPictures, pics is null");
    Hide(false);
    return;
  }
  // A move of a card about to go would never complete and would leave the stack refusing swipes.
  KillMoves();
  for (const auto& h : _picItems)
    if (ActivityRewardItem* item = h.Get()) item->Dispose();
  _picItems.clear();
  _curItemIndex = 0;
  const int n = static_cast<int>(pics->size());
  // An empty list leaves an empty stack, on which both scroll methods return at once. Leaving here
  // also keeps n - 1 from being negative below.
  if (n == 0) return;
  // A single card has no neighbour to be spaced from, and n - 1 would divide by zero.
  if (n == 1) {
    _space = _gapScale = 0.f;
  } else {
    // With the default positions and scales, three pictures give a step of (-25 - 25) / 2 = -25
    // and a scale step of (0.95 - 1) / 2 = -0.025. The cards then sit at y 25, 0 and -25 with
    // scales 1, 0.975 and 0.95.
    _space = (_lastItemPosY - _firstItemPosY) / static_cast<float>(n - 1);
    _gapScale = (_lastItemScale - _firstItemScale) / static_cast<float>(n - 1);
  }
  engine::Transform* parent = picGroup.Get() ? picGroup->transform() : tmpl->transform()->parent();
  // Later siblings are drawn over earlier ones, so the cards are created from the last to the
  // first and picture 0 ends up in front. _picItems is therefore in reverse picture order, and
  // code that needs a card's place must use itemIndex, not its position in the vector.
  for (int i = n - 1; i >= 0; --i) {
    const std::string& id = (*pics)[static_cast<size_t>(i)];
    engine::SceneObject* copy = engine::Instantiate(tmpl, parent);
    if (!copy) continue;
    copy->SetName(id);
    copy->SetActive(true);
    auto* item = copy->GetComponent<ActivityRewardItem>();
    // Every copy comes from the same template, so the remaining ones would lack the component too
    // and the loop ends here.
    if (!item) {
      LOG_ERROR("Panel_ActivityReward: the card template has no ActivityRewardItem");
      engine::Destroy(copy);
      return;
    }
    item->Init();
    item->itemIndex = i;
    // The ramps only fill an empty list; textures the card already has are kept.
    if (item->m_templateTexs.empty()) item->m_templateTexs = m_lookupTextures;
    if (engine::RectTransform* rt = item->rectTransform()) {
      // Anchors and pivot at the centre make the anchored position an offset from the middle of
      // the parent, which is what the y values assume.
      rt->set_anchor_min({0.5f, 0.5f});
      rt->set_anchor_max({0.5f, 0.5f});
      rt->set_pivot({0.5f, 0.5f});
      rt->set_anchored_position({0.f, _firstItemPosY + _space * static_cast<float>(i)});
    }
    const float s = _firstItemScale + _gapScale * static_cast<float>(i);
    copy->transform()->SetLocalScale({s, s, 1.f});
    if (engine::CanvasGroup* group = item->canvasGroup()) group->alpha = 1.f;
    item->LoadPicture(id, i == 0 ? LV_LoadSort::Top : LV_LoadSort::Normal);
    _picItems.emplace_back(item);
  }
}

Panel_ActivityReward::SwipeMove Panel_ActivityReward::DecideSwipe(float dy, float seconds, float space,
                                                                  float minDistance, float maxSeconds) {
  // With the defaults, a move of exactly 60 in exactly 1 second still counts. For a step of -25,
  // dy = 80 in 0.4 seconds gives Next, dy = -80 gives Previous and dy = 59 gives None.
  if (std::fabs(dy) < minDistance || seconds > maxSeconds) return SwipeMove::None;
  if ((dy >= 0 && space < 0) || (dy < 0 && space >= 0)) return SwipeMove::Next;
  return SwipeMove::Previous;
}

void Panel_ActivityReward::OnTouchBegin(const engine::PointerEventData& eventData) {
  _touchBeginPoint = eventData.position;
  _touchBeginTime = static_cast<float>(engine::Time::Game());
}

void Panel_ActivityReward::OnTouchEnd(const engine::PointerEventData& eventData) {
  _touchEndPoint = eventData.position;
  _touchEndTime = static_cast<float>(engine::Time::Game());
  const float dy = _touchEndPoint.y - _touchBeginPoint.y;
  switch (DecideSwipe(dy, _touchEndTime - _touchBeginTime, _space, _slidingDistance, _slideTime)) {
    case SwipeMove::Next: __AllItemsScrollDown(); break;
    case SwipeMove::Previous: __AllItemsScrollUp(); break;
    case SwipeMove::None: break;
  }
}

void Panel_ActivityReward::__AllItemsScrollDown() {
  if (_isMoving || _picItems.empty() || _curItemIndex >= static_cast<int>(_picItems.size()) - 1) return;
  // The index goes up only after the call, so __AllItemScroll still sees the leaving card as the
  // current one and fades it from 1 to 0.
  __AllItemScroll(-_space, -_gapScale, 1.f, 0.f);
  ++_curItemIndex;
}

void Panel_ActivityReward::__AllItemsScrollUp() {
  if (_isMoving || _picItems.empty() || _curItemIndex <= 0) return;
  // The index goes down before the call, so the card faded out earlier is current again and fades
  // back from 0 to 1.
  --_curItemIndex;
  __AllItemScroll(_space, _gapScale, 0.f, 1.f);
}

void Panel_ActivityReward::__AllItemScroll(float space, float scale, float startAlpha, float endAlpha) {
  _isMoving = true;
  m_moves.clear();
  engine::Handle<Panel_ActivityReward> self(this);
  bool fading = false;
  for (const auto& h : _picItems) {
    ActivityRewardItem* item = h.Get();
    if (!item) continue;
    engine::Transform* t = item->transform();
    // The target is relative to where the card is now. A step begun in the middle of another would
    // start from a half-way position and leave the stack off its places, which is why callers
    // check _isMoving first. Cards already swiped away move as well, so they are in place when
    // they return.
    m_moves.push_back(engine::tweens::local_move_y(t, t->localPosition().y + space, _moveTime));
    if (item->itemIndex == _curItemIndex) {
      engine::CanvasGroup* group = item->canvasGroup();
      group->alpha = startAlpha;
      engine::Tween fade = engine::tweens::fade(group, endAlpha, _moveTime);
      fade.on_complete([self] {
        if (Panel_ActivityReward* w = self.Get()) w->_isMoving = false;
      });
      m_moves.push_back(fade);
      fading = true;
    } else if (item->itemIndex > _curItemIndex) {
      const float to = t->localScale().x + scale;
      m_moves.push_back(engine::tweens::scale(t, engine::Vector3{to, to, 1.f}, _moveTime));
    }
  }
  // Without the front card nothing would end the move.
  if (!fading) _isMoving = false;
}

void Panel_ActivityReward::__OnGetBtnClick() {
  if (UIEventAction::onActivityRewardGetBtnClick.HasHandlers() && _reward) {
    // The event argument points at this local copy, which stays unchanged even if a handler causes
    // _reward to be replaced. It dies with this block, so a handler that needs the event later
    // must copy it.
    const EventConfig reward = *_reward;
    RaiseEvent(UIEventAction::onActivityRewardGetBtnClick,
               [&](ActivityRewardGetBtnClickArgs& a) { a.activityReward = &reward; });
    Hide(true);
  } else {
    Hide(false);
  }
}

void Panel_ActivityReward::EnterAnimation(const LV_WindowParamPtr&, std::function<void()> onComplete) {
  engine::RectTransform* body = bg.Get();
  LV_TweenTool::PopupOpen2(body ? body->transform() : nullptr, BgMaskImage(), std::move(onComplete));
}

void Panel_ActivityReward::ExitAnimation(const LV_WindowParamPtr&, std::function<void()> onComplete) {
  engine::RectTransform* body = bg.Get();
  LV_TweenTool::PopupClose2(body ? body->transform() : nullptr, BgMaskImage(), std::move(onComplete));
}
