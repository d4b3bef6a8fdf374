/*
 * Keeps the window behind a Behaviour handle and downcasts it on each read.
 */
#include "ui/LV_WindowListener.h"

#include "ui/LV_AWindow.h"

LV_AWindow* LV_WindowListener::window() const { return dynamic_cast<LV_AWindow*>(m_Window.Get()); }

void LV_WindowListener::set_window(LV_AWindow* window) { m_Window = window; }
