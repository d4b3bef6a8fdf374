#pragma once

// The window layer's own windows (message box, toast, timed top mask, counted mask) with their template fields,
// registered with the window manager. Called by the window layer's start-up registration.
void RegisterFrameworkWindows();
