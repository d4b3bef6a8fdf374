/*
 * Drives the render phase of a frame and saves pictures of it. Run renders the usable cameras in
 * depth order, then the overlay passes on top, and flushes the rasteriser so the frame's pixels
 * are complete. Screenshots read pixels through WritePng, either from the screen or from a
 * temporary target that a camera renders into. RegisterRenderModule hooks this into the engine's
 * phases and the world reset.
 */
#include "engine/render/render_stage.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/io/files.h"
#include "engine/render/builtin_programs.h"
#include "engine/render/camera.h"
#include "engine/render/gl.h"
#include "engine/render/image_codec.h"
#include "engine/render/rasterizer.h"
#include "engine/render/render_settings.h"
#include "engine/render/render_target.h"
#include "engine/render/shader.h"

namespace engine {
namespace {

bool g_enabled = false;  // tests render only when they ask; the host turns it on
int g_next_pass = 1;
std::vector<std::pair<int, std::function<void()>>> g_overlays;

bool WritePng(RenderTarget& rt, const std::string& path) {
  // Draws still waiting in the batch would be absent from the picture.
  Rasterizer::Flush();
  const TextureImage img = rt.deviceImage();
  if (img.empty()) {
    LOG_ERROR("screenshot failed: no image for " + path);
    return false;
  }
  EncodeResult png = EncodePng(TextureFormat::ARGB32, img.data, img.width, img.height, RenderSettings::Get().pngLevel);
  if (!png.ok()) {
    LOG_ERROR("screenshot failed: " + png.error + ": " + path);
    return false;
  }
  return files::WriteAllBytes(path, png.bytes);
}

}  // namespace

void RenderStage::Run() {
  if (!g_enabled) return;
  std::vector<Camera*> cameras;
  for (Camera* c : Camera::allCameras())
    if (c->Usable()) cameras.push_back(c);
  // Lower depth is drawn first, so higher ones cover it; the stable sort keeps cameras of equal
  // depth in their listed order.
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  for (Camera* c : cameras) c->Render();
  for (auto& [id, pass] : g_overlays) pass();
  Rasterizer::Flush();
}

void RenderStage::SetEnabled(bool enabled) { g_enabled = enabled; }
bool RenderStage::enabled() { return g_enabled; }

int RenderStage::AddOverlayPass(std::function<void()> pass) {
  g_overlays.emplace_back(g_next_pass, std::move(pass));
  // Ids only go up and are not reused, so an old id cannot remove a newer pass.
  return g_next_pass++;
}

void RenderStage::RemoveOverlayPass(int id) {
  std::erase_if(g_overlays, [id](const auto& p) { return p.first == id; });
}

bool Screenshot::Capture(const std::string& path) { return WritePng(ScreenTarget::Get(), path); }

bool Screenshot::CaptureCamera(Camera& camera, int width, int height, const std::string& path) {
  RenderTargetPtr rt = RenderTarget::GetTemporary(width, height, 24);
  if (!rt) return false;
  RenderTargetPtr previous = camera.targetTexture;
  camera.targetTexture = rt;
  camera.Render();
  // Restored before the write, so a failed write still leaves the camera with its own target.
  camera.targetTexture = previous;
  const bool ok = WritePng(*rt, path);
  // Released only now because WritePng reads its pixels.
  RenderTarget::ReleaseTemporary(rt);
  return ok;
}

void RegisterRenderModule() {
  static bool registered = false;
  // A second call would add the handlers twice and render each frame twice.
  if (registered) return;
  registered = true;
  RegisterBuiltinShaderPrograms();
  Engine::AddPhaseHandler(FramePhase::Render, [] { RenderStage::Run(); });
  Engine::AddPhaseHandler(FramePhase::AfterDestroy, [] { RenderTarget::EndFrameTemporaries(); });
  World::AddStaticReset([] {
    // Recorded work runs first, while the targets it draws into still exist; the temporary pool is
    // emptied after it.
    Rasterizer::Flush();
    RenderTarget::setActive(nullptr);
    RenderTarget::ClearTemporaryPool();
    Shader::ResetGlobals();
    GL::Reset();
    RenderSettings::Reset();
  });
}

}  // namespace engine
