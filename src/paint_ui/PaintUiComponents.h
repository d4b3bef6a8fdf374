#pragma once

// The component types of the finish, detail and share panels' templates (cards, badges, like buttons, picture
// cells), and the shared picture cells they use. Called by RegisterPaintUiWindows.
void RegisterPaintUiComponents();
