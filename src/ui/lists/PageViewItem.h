/*
 * Declares a page as a set of overridable hooks around a few fixed operations. Awake or an
 * explicit Init leads to OnInit once, and Show and Hide call their paired hooks. The position is
 * cached here and pushed to the RectTransform by set_anchorPosition.
 */
#pragma once

#include "engine/canvas/rect_transform.h"
#include "engine/core/behaviour.h"
#include "engine/core/handle.h"

// The base of a PageView page: hooks for showing, hiding, becoming current, settling and being recycled to either
// end of the chain.
class PageViewItem : public engine::Behaviour {
 public:
  engine::Handle<PageViewItem> preItem, nextItem;

  void Init();
  void Show();
  void Hide();
  void SwitchIn() { OnSwitchIn(); }
  void SwitchOut() { OnSwitchOut(); }
  bool isShow() const;
  bool isMain() const { return m_isMain; }
  engine::RectTransform* rectTransform();

  virtual void set_anchorPosition(engine::Vector2 p);
  // Returns the cached value, so moving the RectTransform directly does not show up here.
  virtual engine::Vector2 anchorPosition() const { return m_anchorPosition; }
  // Goes through set_anchorPosition with the cached y, so overriding that one setter also catches
  // single-axis moves.
  virtual void set_anchorPositionX(float x) { set_anchorPosition({x, m_anchorPosition.y}); }
  virtual float anchorPositionX() const { return m_anchorPosition.x; }
  virtual void set_anchorPositionY(float y) { set_anchorPosition({m_anchorPosition.x, y}); }
  virtual float anchorPositionY() const { return m_anchorPosition.y; }
  virtual int suffix() const { return m_suffix; }
  virtual void set_suffix(int v) { m_suffix = v; }
  virtual int index() const { return m_index; }
  virtual void set_index(int v) { m_index = v; }
  virtual void OnInit() {}
  virtual void ReloadData() {}
  virtual void Release();
  virtual void OnBeforeShow() {}
  virtual void OnAfterShow() {}
  virtual void OnBeforeHide() {}
  virtual void OnAfterHide() {}
  // An override must call this base version, or isMain() does not follow the switch.
  virtual void OnSwitchIn() { m_isMain = true; }
  virtual void OnSwitchOut() { m_isMain = false; }
  virtual void OnBeforeAdjust() {}
  virtual void OnAfterAdjust() {}
  virtual void OnSwitchToFirstItem() {}
  virtual void OnSwitchToLastItem() {}

 protected:
  void Awake() override { Init(); }

  engine::Vector2 m_anchorPosition;
  bool m_isMain = false;
  int m_suffix = -1;
  int m_index = -1;
  bool m_isInit = false;
};
