#pragma once

// The app shell's components that templates name (outside its windows): SetMatTexFromAtlas.
void RegisterAppShellComponents();
