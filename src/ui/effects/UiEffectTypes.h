#pragma once

// The UI effects' programs and component types (templates name them), registered from the UI module.
void RegisterUiEffectTypes();
