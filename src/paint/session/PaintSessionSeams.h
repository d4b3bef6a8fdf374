#pragma once

// The paint session's answers to the layers below it, connected at the app's start-up (the composition root calls
// this): the full save first saves the painting in progress (the paint manager's CheckSave), the player save
// records a painting's real progress, and the remote switches learn how long the current picture has been painted.
// Each answers neutrally while no painting is open. Main thread.
void ConnectPaintSessionSeams();
