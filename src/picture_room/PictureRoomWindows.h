#pragma once

// Registers this family's window classes and scene components by name (called once by the composition root).
void RegisterPictureRoomWindows();

// Names the room's physics layers, makes the room manager with its controls in the main scene and connects the
// seams the lower layers ask the room through (whether the player is inside, the joystick a popup hides). Called by
// the composition root after the window manager exists.
void StartPictureRoom();
