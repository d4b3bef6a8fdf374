/*
 * Gives a page its one-time initialisation, wraps activation changes in before and after hooks,
 * and keeps a copy of its position.
 */
#include "ui/lists/PageViewItem.h"

#include "engine/core/destroy.h"
#include "engine/core/transform.h"

void PageViewItem::Init() {
  if (m_isInit) return;
  // Set before OnInit, so an Init call made from inside that hook returns at once.
  m_isInit = true;
  OnInit();
}

engine::RectTransform* PageViewItem::rectTransform() { return engine::EnsureRectTransform(sceneObject()); }

void PageViewItem::set_anchorPosition(engine::Vector2 p) {
  m_anchorPosition = p;
  rectTransform()->set_anchored_position(p);
}

bool PageViewItem::isShow() const { return sceneObject()->ActiveSelf(); }

void PageViewItem::Show() {
  OnBeforeShow();
  sceneObject()->SetActive(true);
  OnAfterShow();
}

void PageViewItem::Hide() {
  OnBeforeHide();
  sceneObject()->SetActive(false);
  OnAfterHide();
}

void PageViewItem::Release() {
  transform()->SetParent(nullptr, engine::Keep::Local);
  engine::Destroy(sceneObject());
}
