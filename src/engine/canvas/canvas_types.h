#pragma once

namespace engine {

// Registers the UI components and their template fields (names as in the engine's UI: "RectTransform" with
// anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta; "Image" with sprite, type, fillAmount...). Enumerations
// are numbers in their declaration order. A sprite field is {"asset": texture path} (the whole texture) or
// {"atlas": atlas path, "sprite": name}. Called at start-up and in test set-up; later calls do nothing.
void RegisterCanvasTypes();

}  // namespace engine
