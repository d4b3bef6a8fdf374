/*
 * Offers static helpers for hashing, dates, layout, coordinate conversion, device checks and text.
 * The state they share is four replaceable sources for the UI camera, root canvas, canvas size and
 * design resolution, which are called anew on each query. Screen-to-UI conversion builds on the
 * camera and canvas sources, and the tablet and proportion helpers on the canvas size. With no
 * source set, camera and canvas are null and both sizes fall back to 1080 x 1920, so the sources
 * have to be set before the UI relies on them.
 */
#include "framework/GameUtil.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "framework/HostServices.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/rect_transform_utility.h"
#include "engine/canvas/scroll_rect.h"
#include "engine/canvas/text.h"
#include "engine/render/bounds.h"
#include "engine/core/matrix4x4.h"
#include "engine/core/transform.h"
#include "engine/physics/layers.h"
#include "engine/core/scene_manager.h"
#include "engine/render/camera.h"

#include "engine/core/log.h"
#include "engine/io/codec/md5.h"
#include "engine/io/files.h"
#include "engine/io/roots.h"
#include "engine/net/reachability.h"

namespace {

// Pads but does not cut: 7 gives "07" and 120 stays "120".
std::string TwoDigits(int n) { return n < 10 ? "0" + std::to_string(n) : std::to_string(n); }

}  // namespace

std::optional<std::string> GameUtil::ComputeMD5FromBytes(const std::vector<uint8_t>* bytes, bool toBase64) {
  // Null and empty input both count as no data, so the MD5 of zero bytes is not reported.
  if (!bytes || bytes->empty()) return std::nullopt;
  try {
    return toBase64 ? engine::Md5Base64(*bytes) : engine::Md5Hex(*bytes);
  } catch (const std::exception& e) {
    LOG_ERROR(std::string("ComputeMD5FromBytes() failed, error: ") + e.what());
    return std::nullopt;
  }
}

std::optional<std::string> GameUtil::ComputeMD5FromFile(const std::string& filePath, bool toBase64) {
  auto bytes = engine::files::ReadAllBytes(filePath);
  if (!bytes) {
    LOG_ERROR("ComputeMD5FromFile() failed, error: cannot read " + filePath);
    return std::nullopt;
  }
  // An unreadable file is logged above, while an empty one gives no value silently, as in
  // ComputeMD5FromBytes.
  if (bytes->empty()) return std::nullopt;
  return toBase64 ? engine::Md5Base64(*bytes) : engine::Md5Hex(*bytes);
}

int64_t GameUtil::GetTimestampFromDateTime(engine::DateTime local) { return LocalTime::UtcSecondsFromLocal(local); }

int64_t GameUtil::GetCurrentTimestamp() {
  int64_t ms = LocalTime::NowUtcMs();
  // Rounds down on both sides of the epoch, where plain division would round towards zero: 1999 ms
  // gives 1, and -1 ms gives -(1000 / 1000) = -1 rather than 0.
  return ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
}

engine::DateTime GameUtil::GetDateTimeFromTimestamp(int64_t timestamp) {
  return LocalTime::LocalFromUtcSeconds(timestamp);
}

std::optional<engine::DateTime> GameUtil::TryParseDateTime(const std::string& text) {
  return engine::DateTime::Parse(text);
}

engine::DateTime GameUtil::ParseToDateTime(const std::string& text, engine::DateTime defaultDate) {
  return TryParseDateTime(text).value_or(defaultDate);
}

int GameUtil::CalculateDayInterval(engine::DateTime date1, engine::DateTime date2) {
  int64_t days = LocalTime::DayNumber(date1) - LocalTime::DayNumber(date2);
  return static_cast<int>(days < 0 ? -days : days);
}

std::string GameUtil::DateText(engine::DateTime date) {
  // Month and day are not padded, so 5 March 2024 becomes "2024-3-5"; such texts do not sort by
  // date.
  return std::to_string(date.Year()) + "-" + std::to_string(date.Month()) + "-" + std::to_string(date.Day());
}

float GameUtil::BytesCountToKB(int64_t byteCount, int digits) {
  // Exact in integers: round(byteCount * 10^digits / 1000) with halves to even, then scale back.
  if (digits < 0) digits = 0;
  // With at most 15 digits the scaled value stays below about 9.3e33, far within 128 bits.
  if (digits > 15) digits = 15;
  __int128 scale = 1;
  for (int i = 0; i < digits; ++i) scale *= 10;
  __int128 num = static_cast<__int128>(byteCount) * scale;
  __int128 q = num / 1000, r = num % 1000;
  // Division truncates towards zero, so a negative remainder is moved up to turn q into the floor;
  // the rounding below then works for both signs.
  if (r < 0) {
    r += 1000;
    q -= 1;
  }
  // With digits 1, 1250 bytes give q = 12, r = 500 and stay at 1.2, while 1350 bytes give q = 13,
  // r = 500 and go up to 1.4.
  if (r > 500 || (r == 500 && (q % 2 != 0))) q += 1;
  return static_cast<float>(static_cast<double>(q) / static_cast<double>(scale));
}

float GameUtil::ScreenSizeToWorldSize(float sizeInScreen, const engine::Camera* camera, engine::Vector3 worldPos) {
  if (!camera) return 0.f;
  // The size depends on the depth along the camera's view axis, not on the straight distance to
  // the point.
  float viewZ = camera->worldToCameraMatrix().MultiplyPoint3x4(worldPos).z;
  return ScreenSizeToWorldSize(sizeInScreen, camera, viewZ);
}

float GameUtil::ScreenSizeToWorldSize(float sizeInScreen, const engine::Camera* camera, float cameraViewZ) {
  if (!camera) return 0.f;
  const float halfScreen = static_cast<float>(camera->pixelHeight()) * 0.5f;
  if (halfScreen <= 0.f) return 0.f;
  // orthographicSize is half the view height in world units: with 1920 pixels and a size of 5, 192
  // pixels give 192 * 5 / 960 = 1.
  if (camera->orthographic) return sizeInScreen * camera->orthographicSize / halfScreen;
  const float h = camera->fieldOfView * 0.5f;
  if (h <= 0.f) return 0.f;
  // halfScreen / tan(half angle) is the focal length in pixels, and fabs accepts a view depth of
  // either sign. At 90 degrees, 1920 pixels and depth 10, 96 pixels give 96 * 10 / 960 = 1.
  return sizeInScreen * std::fabs(cameraViewZ) / (halfScreen / std::tan(h * 3.14159265358979f / 180.f));
}

void GameUtil::ClearMemory(bool unloadUnusedAssets) {
  if (unloadUnusedAssets) engine::SceneManager::UnloadUnusedAssetsAsync();
}

void GameUtil::ShowSystemMessageBox(const std::string& title, const std::string& content) {
  HostServices::Get().showSystemMessage(title, content);
}

void GameUtil::SetLayerDeep(engine::Transform* root, const std::string& layerName) {
  if (!root || layerName.empty()) return;
  int layer = engine::Layers::NameToLayer(layerName);
  // Nothing changes when the lookup gives a negative layer.
  if (layer >= 0) SetLayerDeep(root, layer);
}

void GameUtil::SetLayerDeep(engine::Transform* root, int layer) {
  if (!root) return;
  root->sceneObject()->SetLayer(layer);
  for (engine::Transform* child : root->children()) SetLayerDeep(child, layer);
}

// Works in two passes, because the starting point depends on the total extent. Widths 100 and 200
// with spacing 10 total 310, so the row starts at -155 and, with pivots at 0.5, the items land at
// -105 and 55. Inactive children and those without a RectTransform are not moved.
void GameUtil::LayoutAllChildPos(engine::Transform* parent, bool isHorizontal, bool isUseTextSize, float x, float y) {
  if (!parent || !parent->sceneObject()->GetComponent<engine::RectTransform>()) return;
  struct Item {
    engine::RectTransform* rect;
    float extent;
  };
  std::vector<Item> items;
  for (engine::Transform* child : parent->children()) {
    auto* rect = child->sceneObject()->GetComponent<engine::RectTransform>();
    if (!rect || !child->sceneObject()->ActiveSelf()) continue;
    const engine::Text* text = isUseTextSize ? child->sceneObject()->GetComponent<engine::Text>() : nullptr;
    float extent = isHorizontal ? (text ? text->preferred_width() : rect->size().x)
                                : (text ? text->preferred_height() : rect->size().y);
    items.push_back({rect, extent});
  }
  const float spacing = isHorizontal ? x : y;
  float total = 0.f;
  for (const auto& item : items) total += item.extent;
  if (isHorizontal) {
    if (items.size() >= 2) total += static_cast<float>(items.size() - 1) * spacing;
  } else if (parent->childCount() >= 2) {
    total += static_cast<float>(parent->childCount() - 1) * spacing;  // the column counts every child, as designed
  }
  float current = isHorizontal ? -total / 2.f : total / 2.f;
  for (const auto& item : items) {
    engine::Vector2 pos = item.rect->anchored_position();
    if (isHorizontal) {
      // The anchored position is that of the pivot, so the item's left edge is offset by the
      // pivot's share of the width.
      pos.x = current + item.extent * item.rect->pivot().x;
      current += item.extent + spacing;
    } else {
      pos.y = current - item.extent * (1.f - item.rect->pivot().y);
      current -= item.extent + spacing;
    }
    item.rect->set_anchored_position(pos);
  }
}

bool GameUtil::IsNetworkAvailable() {
  return engine::net::Reachability() != engine::net::NetworkReachability::NotReachable;
}

bool GameUtil::IsWifi() { return engine::net::Reachability() == engine::net::NetworkReachability::ViaLocalArea; }

namespace {
// An empty function selects the fallback. Whatever a source captures must stay valid until the
// source is replaced, since it is called on each query.
std::function<std::pair<float, float>()> g_canvasSize;
std::function<std::pair<float, float>()> g_designResolution;
std::function<engine::Camera*()> g_uiCamera;
std::function<engine::Canvas*()> g_uiRootCanvas;
}  // namespace

engine::Camera* GameUtil::GetUICamera() { return g_uiCamera ? g_uiCamera() : nullptr; }
void GameUtil::SetUICameraSource(std::function<engine::Camera*()> source) { g_uiCamera = std::move(source); }
bool GameUtil::HasUICameraSource() { return static_cast<bool>(g_uiCamera); }
engine::Canvas* GameUtil::GetUIRootCanvas() { return g_uiRootCanvas ? g_uiRootCanvas() : nullptr; }
void GameUtil::SetUIRootCanvasSource(std::function<engine::Canvas*()> source) { g_uiRootCanvas = std::move(source); }
bool GameUtil::HasUIRootCanvasSource() { return static_cast<bool>(g_uiRootCanvas); }

engine::Vector3 GameUtil::TransformScreenPos_To_UIWorldPos(engine::Vector2 screenPos) {
  const engine::Camera* camera = GetUICamera();
  engine::Canvas* canvas = GetUIRootCanvas();
  if (!camera || !canvas) return {};
  const auto* rect = canvas->sceneObject()->GetComponent<engine::RectTransform>();
  if (!rect) return {};
  // A ray that misses the canvas plane gives the zero vector, as do a missing camera, canvas or
  // rectangle above.
  return engine::RectTransformUtility::ScreenPointToWorldPointInRectangle(*rect, screenPos, camera)
      .value_or(engine::Vector3{});
}

engine::Vector3 GameUtil::TransformWorldPos_To_UIWorldPos(engine::Vector3 worldPos, const engine::Camera* worldCamera) {
  const engine::Camera* camera = worldCamera ? worldCamera : engine::Camera::main();
  if (!camera) return {};
  const engine::Vector3 screen = camera->WorldToScreenPoint(worldPos);
  // Goes by way of the screen because two cameras may be involved: the world camera projects the
  // point and the UI camera casts it back onto the canvas. The depth in screen.z is dropped.
  return TransformScreenPos_To_UIWorldPos(engine::Vector2{screen.x, screen.y});
}

engine::Vector3 GameUtil::UIWorldPos_To_UICanvasLocalPos(engine::Vector3 worldPos) {
  const engine::Canvas* canvas = GetUIRootCanvas();
  return canvas ? canvas->transform()->InverseTransformPoint(worldPos) : worldPos;
}

engine::Vector3 GameUtil::UICanvasLocalPos_To_UIWorldPos(engine::Vector3 localPos) {
  const engine::Canvas* canvas = GetUIRootCanvas();
  return canvas ? canvas->transform()->TransformPoint(localPos) : localPos;
}

engine::Bounds GameUtil::WorldBounds_To_ScreenBounds(const engine::Bounds& bounds, const engine::Camera* camera) {
  if (!camera) return {};
  engine::Vector3 centre = camera->WorldToScreenPoint(bounds.center);
  engine::Vector3 lo = camera->WorldToScreenPoint(bounds.center - bounds.extents);
  engine::Vector3 hi = camera->WorldToScreenPoint(bounds.center + bounds.extents);
  centre.z = 0.f;
  engine::Vector3 size = hi - lo;
  size.z = 0.f;
  return engine::Bounds(centre, size);
}

// Finds the shift that brings the target's hidden edge to the viewport's edge and expresses it as
// a scroll position. With the view at -200..200, content at -200..800 and the target at 300..400,
// shift is -200, offset 200 and scrollable 600, giving about 0.33. False means that no scrolling
// is needed or possible; normalizedPos then holds the current position, or 0 for a null scroll or
// target.
bool GameUtil::CalcHorizontalNormalizedPositionToShowTarget(engine::ScrollRect* scroll, engine::RectTransform* target,
                                                            float& normalizedPos) {
  normalizedPos = 0.f;
  if (!scroll || !target) return false;
  normalizedPos = scroll->horizontal_normalized_position();
  engine::RectTransform* content = scroll->content.Get();
  engine::RectTransform* view = scroll->viewport.Get();
  if (!view) view = scroll->sceneObject()->GetComponent<engine::RectTransform>();
  if (!content || !view) return false;
  const engine::Transform* viewT = view->transform();
  // Everything in the viewport's local space.
  auto span = [viewT](const engine::RectTransform* r) {
    float lo = 0.f, hi = 0.f;
    bool first = true;
    // Each corner is measured because rotation or mirroring can put the extremes at any of them.
    for (const engine::Vector3& corner : r->world_corners()) {
      const float x = viewT->InverseTransformPoint(corner).x;
      lo = first ? x : std::min(lo, x);
      hi = first ? x : std::max(hi, x);
      first = false;
    }
    return std::pair<float, float>{lo, hi};
  };
  // Absorbs float noise, so a target lying right on the edge counts as visible.
  constexpr float kTolerance = 0.1f;
  const engine::Rect viewRect = view->rect();
  const auto [targetLo, targetHi] = span(target);
  float shift = 0.f;
  // The left edge is tested first, so a target that sticks out on both sides is aligned by its
  // left edge.
  if (targetLo < viewRect.xMin() - kTolerance) {
    shift = viewRect.xMin() - targetLo;
  } else if (targetHi > viewRect.xMax() + kTolerance) {
    shift = viewRect.xMax() - targetHi;
  } else {
    return false;
  }
  const auto [contentLo, contentHi] = span(content);
  const float scrollable = (contentHi - contentLo) - viewRect.width;
  // Content no wider than the view cannot scroll; leaving here also keeps the divisor below above
  // zero.
  if (scrollable <= 0.f) return false;
  const float offset = viewRect.xMin() - (contentLo + shift);
  normalizedPos = std::clamp(offset / scrollable, 0.f, 1.f);
  return true;
}

std::pair<float, float> GameUtil::GetUICanvasDesignResolution() {
  if (g_designResolution) return g_designResolution();
  return {1080.f, 1920.f};
}

void GameUtil::SetDesignResolutionSource(std::function<std::pair<float, float>()> source) {
  g_designResolution = std::move(source);
}

std::pair<float, float> GameUtil::GetUICanvasSize() {
  if (g_canvasSize) return g_canvasSize();
  return {1080.f, 1920.f};
}

void GameUtil::SetCanvasSizeSource(std::function<std::pair<float, float>()> source) {
  g_canvasSize = std::move(source);
}

bool GameUtil::HasCanvasSizeSource() { return static_cast<bool>(g_canvasSize); }

bool GameUtil::HasDesignResolutionSource() { return static_cast<bool>(g_designResolution); }

float GameUtil::GetProportion_DesignSizeAndCanvasSize(float designWidth) {
  float width = GetUICanvasSize().first;
  // A width below 1 gives the neutral factor 1; otherwise a design width of 1080 on a canvas 1440
  // wide gives 0.75.
  return width >= 1.f ? designWidth / width : 1.f;
}

bool GameUtil::IsIPad() {
  auto [w, h] = GetUICanvasSize();
  return IsIPad(w, h);
}

bool GameUtil::IsIPad(float canvasWidth, float canvasHeight) {
  // Decides by shape alone: 1536 x 2048 is 0.75 and passes, 1080 x 1920 is 0.5625 and does not. A
  // height of 0 answers false before the division.
  return canvasHeight > 0.f && canvasWidth / canvasHeight >= 0.65f;
}

std::string GameUtil::ReplaceBreakingSpaceToNonBreakingSpace(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    // These two bytes are U+00A0 in UTF-8. No byte of a multi-byte character equals a space, so
    // going byte by byte cannot split one.
    if (c == ' ') out += "\xC2\xA0";
    else out += c;
  }
  return out;
}

std::string GameUtil::TimeSecondsToString(int totalSeconds, bool includeZeroHour) {
  if (totalSeconds < 0) totalSeconds = 0;
  int h = totalSeconds / 3600, m = totalSeconds % 3600 / 60, s = totalSeconds % 60;
  // 3599 gives "59:59" and 3600 gives "01:00:00"; with includeZeroHour, 59 gives "00:00:59".
  if (totalSeconds >= 3600 || includeZeroHour) return TwoDigits(h) + ":" + TwoDigits(m) + ":" + TwoDigits(s);
  return TwoDigits(m) + ":" + TwoDigits(s);
}

// Accepts ASCII digits alone, so signs, decimal points and spaces fail. The length is not limited,
// so a text that passes may still overflow an integer.
bool GameUtil::IsNumber(const std::string& text) {
  if (text.empty()) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

void GameUtil::GetLevelNumberInfo(int levelId, int& stage, int& subIndex) {
  // Levels count from 10001 in groups of eight: 10008 gives stage 1, subIndex 8, and 10009 gives
  // stage 2, subIndex 1.
  int n = levelId - 10001;
  stage = (n >= 0 ? n / 8 : -((-n + 7) / 8)) + 1;  // floor
  subIndex = n % 8 + 1;
}

// Channels are divided without clamping, so inputs are expected in 0..255, alpha included.
engine::Color GameUtil::Color255(float r, float g, float b, float a) {
  return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
}

// The trailing slash lets a caller append a relative path directly.
std::string GameUtil::GetPackageAssetUrl() { return "file://" + engine::Roots::PackageFiles() + "/"; }
