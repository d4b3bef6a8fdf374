/*
 * Copies both bar handles into the shine before each call, passing its own object as the mark.
 */
#include "daily_story_events/activity_list/XinImgVelmo.h"

void XinImgVelmo::ShowNewImg() {
  m_shine.thin = _thin;
  m_shine.thick = _thick;
  m_shine.Show(sceneObject());
}

void XinImgVelmo::HideNewImg() {
  m_shine.thin = _thin;
  m_shine.thick = _thick;
  m_shine.Hide(sceneObject());
}
