#pragma once

// The story book screens' components and windows, by type and class name (called from the family's registration).
void RegisterStoryWindows();
