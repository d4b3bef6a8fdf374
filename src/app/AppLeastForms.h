#pragma once

#include <functional>
#include <string>
#include <utility>

#include "engine/core/vector.h"

// The least forms of the seams whose real owner comes with a later piece of the app (a window, the gallery, the
// paint screen, the push scheduler). Each does the least that keeps the app honest and logs one line when used
// (the polled ones on their first use only), so a run shows what is still missing. The composition root sets them;
// the seam list names each one, and the piece that brings the owner replaces it.
namespace least_form {

inline constexpr const char* kNoPictureRoom = "least_form::NeverInPictureRoom";
inline constexpr const char* kNoRoomJoystick = "least_form::NoPictureRoomJoystick";

// The rating prompt asks whether the player is in the 3D picture room; until the room exists, never.
bool NeverInPictureRoom();
// A popup over the picture room hides the room's joystick; until the room exists there is none (one line, first use).
void NoPictureRoomJoystick(bool show);
// Sets every least form above on its seam.
void SetAll();

}  // namespace least_form
