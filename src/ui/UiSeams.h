#pragma once

// Connects what the layers below ask of the window system: the UI canvas size and design resolution, the UI camera
// and root canvas (GameUtil), and the paint replay's conversion of picture corners to UI positions. Each answers
// from the window manager when there is one (never making it) and neutrally otherwise. Called by the composition
// root in every road; a world reset takes them back.
void ConnectUiSeams();
