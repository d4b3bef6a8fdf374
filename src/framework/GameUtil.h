#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <optional>
#include <string>
#include <vector>

#include "framework/time/LocalTime.h"
#include "engine/core/vector.h"
#include "engine/render/color.h"

namespace engine {
class Camera;
class Canvas;
class RectTransform;
class ScrollRect;
class Transform;
struct Bounds;
}  // namespace engine

// Shared stateless helpers of the app: MD5 texts, time stamps and day intervals, sizes, network tests and small
// text helpers. Main thread, except the pure ones.
class GameUtil {
 public:
  // MD5 of the bytes as Base64 or 32 lower-case hex digits; none for a missing or empty array.
  static std::optional<std::string> ComputeMD5FromBytes(const std::vector<uint8_t>* bytes, bool toBase64);
  static std::optional<std::string> ComputeMD5FromFile(const std::string& filePath, bool toBase64);

  // Unix seconds (UTC) of a local date-time; stored stamps are these plain numbers.
  static int64_t GetTimestampFromDateTime(engine::DateTime local);
  static int64_t GetCurrentTimestamp();
  static engine::DateTime GetDateTimeFromTimestamp(int64_t timestamp);
  // "Y-M-D", "Y/M/D", either with " H:M" or " H:M:S"; defaultDate when empty or not a valid date.
  static engine::DateTime ParseToDateTime(const std::string& text, engine::DateTime defaultDate);
  static std::optional<engine::DateTime> TryParseDateTime(const std::string& text);
  // Whole calendar days between the two dates, times of day ignored; never negative.
  static int CalculateDayInterval(engine::DateTime date1, engine::DateTime date2);
  // "{0}-{1}-{2}" with year, month and day, no leading zeros.
  static std::string DateText(engine::DateTime date);

  // byteCount / 1000 rounded to `digits` decimals, halves to even.
  static float BytesCountToKB(int64_t byteCount, int digits);

  // A size in screen pixels as a world size at a depth in the camera's view (0 without a camera).
  static float ScreenSizeToWorldSize(float sizeInScreen, const engine::Camera* camera, engine::Vector3 worldPos);
  static float ScreenSizeToWorldSize(float sizeInScreen, const engine::Camera* camera, float cameraViewZ);
  // Optionally unloads the assets nothing references any more (the collection step is the engine's own).
  static void ClearMemory(bool unloadUnusedAssets);
  // A native message box through the SDK manager; nothing when there is none.
  static void ShowSystemMessageBox(const std::string& title, const std::string& content);

  // Sets the layer of the object and all its descendants; an empty or unknown layer name does nothing.
  static void SetLayerDeep(engine::Transform* root, const std::string& layerName);
  static void SetLayerDeep(engine::Transform* root, int layer);
  // Lays the active UI-rectangle children of a UI rectangle out in a row (or a column) centred on the parent,
  // `x` (`y`) apart; extents are the children's text preferred sizes when asked and present, else their rects.
  static void LayoutAllChildPos(engine::Transform* parent, bool isHorizontal, bool isUseTextSize, float x, float y);

  static bool IsNetworkAvailable();
  static bool IsWifi();
  // The UI canvas's active size (width, height): the window manager's, else the screen size in pixels.
  static std::pair<float, float> GetUICanvasSize();
  static void SetCanvasSizeSource(std::function<std::pair<float, float>()> source);
  static bool HasCanvasSizeSource();
  // The canvas design resolution; the screen size while there is no window manager to ask.
  static std::pair<float, float> GetUICanvasDesignResolution();
  static void SetDesignResolutionSource(std::function<std::pair<float, float>()> source);
  static bool HasDesignResolutionSource();
  static float GetProportion_DesignSizeAndCanvasSize(float designWidth);

  // The UI camera and the UI root canvas, from the window manager (looked up, never made); null without one.
  static engine::Camera* GetUICamera();
  static void SetUICameraSource(std::function<engine::Camera*()> source);
  static bool HasUICameraSource();
  static engine::Canvas* GetUIRootCanvas();
  static void SetUIRootCanvasSource(std::function<engine::Canvas*()> source);
  static bool HasUIRootCanvasSource();
  // The world point on the root canvas's plane that the UI camera sees at a screen point; zero without the camera
  // or the canvas, or when the point cannot be projected.
  static engine::Vector3 TransformScreenPos_To_UIWorldPos(engine::Vector2 screenPos);
  // A world point seen by worldCamera (the main camera when null) as a UI world point; zero without a camera.
  static engine::Vector3 TransformWorldPos_To_UIWorldPos(engine::Vector3 worldPos, const engine::Camera* worldCamera);
  // Between world space and the root canvas's local space; the input unchanged without a canvas.
  static engine::Vector3 UIWorldPos_To_UICanvasLocalPos(engine::Vector3 worldPos);
  static engine::Vector3 UICanvasLocalPos_To_UIWorldPos(engine::Vector3 localPos);
  // Centre: the screen point of the centre; size: the screen point of the maximum minus that of the minimum (z 0).
  // An empty box without a camera.
  static engine::Bounds WorldBounds_To_ScreenBounds(const engine::Bounds& bounds, const engine::Camera* camera);
  // Whether the scroll rectangle must scroll horizontally to show the target whole (0.1 units of tolerance), and
  // the horizontal normalised position that shows it (its nearer edge at the viewport's edge). False, with the
  // current position, when it is shown already or the content cannot scroll.
  static bool CalcHorizontalNormalizedPositionToShowTarget(engine::ScrollRect* scroll, engine::RectTransform* target,
                                                           float& normalizedPos);
  // Tablet-shaped: canvas width / height >= 0.65.
  static bool IsIPad();
  static bool IsIPad(float canvasWidth, float canvasHeight);
  static bool IsiPhoneX_New() { return false; }
  static bool IsIPhoneX() { return false; }

  static std::string ReplaceBreakingSpaceToNonBreakingSpace(const std::string& text);
  static std::string TimeSecondsToString(int totalSeconds, bool includeZeroHour);
  static bool IsNumber(const std::string& text);
  static void GetLevelNumberInfo(int levelId, int& stage, int& subIndex);
  static engine::Color Color255(float r, float g, float b, float a);
  static std::string GetPackageAssetUrl();
};
