#pragma once

#include "engine/canvas/event_handlers.h"
#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/core/vector.h"
#include "framework/hubs/HubEnums.h"

class MenuItemTween;

// A bottom-menu item that reports a double click: two releases of the same item less than 0.5 s apart (real time),
// counted only while that item was already the last released bottom-menu item. A third quick release counts from 1.
class DoubleClick : public engine::Behaviour,
                    public engine::IPointerDownHandler,
                    public engine::IPointerUpHandler,
                    public engine::IPointerExitHandler {
 public:
  static constexpr float kDoubleClickSeconds = 0.5f;
  enum class ItemStatus { normal, isScaling, pointerExit };

  BottomMainMenuType menuType = BottomMainMenuType::Gallery;

  void Start() override;
  void Update() override;
  void on_pointer_down(engine::PointerEventData& e) override;
  void on_pointer_up(engine::PointerEventData& e) override;
  void on_pointer_exit(engine::PointerEventData& e) override;

  int clickCount() const { return m_clickCount; }
  bool isPressed() const { return m_pointerUp; }

 private:
  void ResetFeedback();

  float m_lastClickTime = -1000.f;
  int m_clickCount = 0;
  BottomMainMenuType m_lastMenuType = BottomMainMenuType::Gallery;
  bool m_pointerUp = false;  // true while pressed
  engine::Vector3 m_orginalLocalScale = engine::Vector3::One();
  engine::Handle<MenuItemTween> m_itemTween;
  bool m_isAmplifyPlaying = false;
  float m_timer = 0.f;
  float m_TweenTime = 0.05f;
  float m_toScale = 0.95f;
  ItemStatus m_itemStatus = ItemStatus::normal;
};
