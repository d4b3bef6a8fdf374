#pragma once

// The kind of a replay: Normal processes the picture anew from its picture file; OnPaintFinish takes over the
// processed picture of the paint manager (right after a picture is finished).
enum class LV_DrawPlaybackDef { Normal = 0, OnPaintFinish = 1 };
