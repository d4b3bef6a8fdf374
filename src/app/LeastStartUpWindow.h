#pragma once

// The start-up window's named least form: until the app shell's start-up window is registered, the app listener's
// request to show it at the start of the data load opens this blank full-screen window, which says so once in the
// log and hides itself when the data load is done. The composition root registers it on every start, and only when
// no family registered a window of that name, so the real window replaces it by being registered.
namespace least_form {

inline constexpr const char* kStartUpWindow = "least_form::BlankStartUpWindow";
inline constexpr const char* kStartUpWindowClass = "Panel_PreLoading_New";

void RegisterBlankStartUpWindowIfMissing();

}  // namespace least_form
