#pragma once

#include <string>

class LV_DrawMgr;

namespace paint_run {

// The paint view zoomed in, with its number labels and, in the top-right corner, the minimap with the visible part
// framed (the paint screen's own minimap window is not part of this run), written as a PNG. The view is reset
// afterwards. True once the file is written.
[[nodiscard]] bool WriteViewPng(LV_DrawMgr* mgr, const std::string& path);

}  // namespace paint_run
