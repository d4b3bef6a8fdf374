/*
 * Runs the engine's main loop, either in an SDL window or headless. Setup fixes the screen size,
 * hooks up diagnostics and loads an optional input script. Each pass then handles window events,
 * checks for a quit request, asks the caller's before_frame, queues scripted input, steps the
 * engine once and presents the result. Events have to come before the step so that the frame sees
 * them. The screenshot is taken after the loop and before the window closes, and a failed one
 * turns the exit code to 1.
 */
#include "engine/window/desktop_host.h"

#include <SDL.h>

#include <atomic>
#include <cstring>
#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/core/diagnostics.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/desktop_input.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "engine/render/rasterizer.h"
#include "engine/render/render_stage.h"
#include "engine/render/render_target.h"
#include "engine/window/window_fit.h"

namespace engine {
namespace {

// Atomic so that a request may come from another thread or from inside a frame; the loop reads and
// clears it in one step.
std::atomic<bool> g_quit_requested{false};

// Holds raw SDL pointers and has no destructor, so whoever opens it must call close(), also after
// an open() that failed halfway.
struct Window {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  int tex_w = 0, tex_h = 0;
  std::vector<std::uint8_t> flipped;

  bool open(int w, int h) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
      LOG_ERROR(std::string("window: SDL video failed: ") + SDL_GetError());
      return false;
    }
    SDL_Rect usable{0, 0, 0, 0};
    // An empty rectangle marks the usable area as unknown; SDL then centres the window instead of
    // using the fitted position.
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = SDL_Rect{0, 0, 0, 0};
    const WindowRect place = FitWindowToDisplay(w, h, {usable.x, usable.y, usable.w, usable.h});
    const bool known = usable.w > 0 && usable.h > 0;
    if (known && (place.width != w || place.height != h))
      LOG_INFO("window: " + std::to_string(w) + "x" + std::to_string(h) + " scaled to " + std::to_string(place.width) +
               "x" + std::to_string(place.height) + " to fit the screen");
    // With high DPI allowed, the drawable can have more pixels than the window has units, which is
    // why Run() asks for the two sizes separately.
    window = SDL_CreateWindow("Brimvale", known ? place.x : static_cast<int>(SDL_WINDOWPOS_CENTERED),
                              known ? place.y : static_cast<int>(SDL_WINDOWPOS_CENTERED), place.width, place.height,
                              SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
      LOG_ERROR(std::string("window: cannot open: ") + SDL_GetError());
      return false;
    }
    // No vsync: the engine paces the loop.
    renderer = SDL_CreateRenderer(window, -1, 0);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
      LOG_ERROR(std::string("window: no renderer: ") + SDL_GetError());
      return false;
    }
    SDL_StartTextInput();
    return true;
  }

  // The texture goes before the renderer, because SDL frees a renderer's textures along with it
  // and the pointer would then dangle. The null checks let this run after a partial open().
  void close() {
    if (texture) SDL_DestroyTexture(texture);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    texture = nullptr;
    renderer = nullptr;
    window = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  }

  // The screen target (rows bottom-up, bytes A, R, G, B) into a streaming texture, top row first.
  void present(RenderTarget& screen) {
    Rasterizer::Flush();
    const TextureImage img = screen.deviceImage();
    if (img.empty()) return;
    // The streaming texture is kept between frames and rebuilt only when the image size changes.
    if (!texture || tex_w != img.width || tex_h != img.height) {
      if (texture) SDL_DestroyTexture(texture);
      texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB32, SDL_TEXTUREACCESS_STREAMING, img.width, img.height);
      tex_w = img.width;
      tex_h = img.height;
    }
    if (!texture) return;
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) == 0) {
      const size_t row = static_cast<size_t>(img.width) * 4;
      // Rows are copied singly because the texture's pitch may be wider than the image row, and
      // because the order is reversed: at height 720, texture row 0 takes image row 719.
      for (int y = 0; y < img.height; ++y) {
        std::memcpy(static_cast<std::uint8_t*>(pixels) + static_cast<size_t>(y) * pitch,
                    img.data + static_cast<size_t>(img.height - 1 - y) * row, row);
      }
      SDL_UnlockTexture(texture);
    }
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_RenderPresent(renderer);
  }
};

}  // namespace

int DesktopHost::Run(const HostRunOptions& o) {
  // A negative frame count means no limit. Without a window there is no close event either, so
  // such a run is refused unless before_frame can end it.
  if (o.headless && o.frames < 0 && !o.before_frame) {
    LOG_ERROR("host: a headless run needs a frame count or a driver that ends it");
    return 1;
  }
  Window win;
  DesktopInput desktop(Input::instance());
  if (!o.headless) {
    if (!win.open(o.width, o.height)) {
      win.close();
      return 1;
    }
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(win.renderer, &w, &h);
    ScreenTarget::SetSize(w > 0 ? w : o.width, h > 0 ? h : o.height);
    int ww = 0, wh = 0;
    SDL_GetWindowSize(win.window, &ww, &wh);
    // SDL reports mouse positions in window units while the screen target is in pixels, so input
    // needs both sizes. A 1280x720 window with a 2560x1440 drawable differs by a factor of 2.
    desktop.set_sizes(ww, wh, ScreenTarget::width(), ScreenTarget::height());
    if (!o.mute) AudioSystem::instance().open_device();
    SDL_DisplayMode mode{};
    // SDL gives a refresh rate of 0 when it is unspecified, so only a positive one is passed on.
    if (SDL_GetCurrentDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0)
      Diagnostics::SetRefreshRate(mode.refresh_rate);
    float dpi = 0;
    if (SDL_GetDisplayDPI(0, &dpi, nullptr, nullptr) == 0 && dpi > 0) Diagnostics::SetDpi(dpi);
    SDL_Window* sdl_window = win.window;
    Diagnostics::SetFullScreenHandler([sdl_window](bool on) {
      if (SDL_SetWindowFullscreen(sdl_window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        LOG_WARNING(std::string("window: full screen switch failed: ") + SDL_GetError());
    });
  } else {
    ScreenTarget::SetSize(o.width, o.height);
  }
  // A headless run renders only when a screenshot will need the pixels.
  RenderStage::SetEnabled(!o.headless || !o.screenshot.empty());

  ScriptedInput script;
  if (!o.input_script.empty() && !script.load_file(o.input_script)) {
    win.close();
    return 1;
  }
  // A scripted pause takes the same Leave and Return calls as minimising the window.
  script.on_pause = [](bool paused) {
    if (paused) Engine::Leave();
    else Engine::Return();
  };

  bool running = true;
  // Clears a request left over from an earlier run, which would otherwise end this one before its
  // first frame.
  g_quit_requested.store(false);
  long frame = 0;
  bool minimised = false;
  while (running && (o.frames < 0 || frame < o.frames)) {
    const double now = Time::Real();
    if (win.window) {
      SDL_Event e;
      while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) {
          running = false;
        } else if (e.type == SDL_WINDOWEVENT) {
          switch (e.window.event) {
            case SDL_WINDOWEVENT_SIZE_CHANGED: {
              int w = 0, h = 0;
              SDL_GetRendererOutputSize(win.renderer, &w, &h);
              // A zero-sized drawable is ignored, so the screen target keeps its last usable size.
              if (w > 0 && h > 0) ScreenTarget::SetSize(w, h);
              desktop.set_sizes(e.window.data1, e.window.data2, ScreenTarget::width(), ScreenTarget::height());
              break;
            }
            case SDL_WINDOWEVENT_MINIMIZED:
              // The flag keeps Leave and Return paired: repeated minimise events, or a shown event
              // following a restored one, do not call them twice.
              if (!minimised) Engine::Leave();
              minimised = true;
              break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_SHOWN:
              if (minimised) Engine::Return();
              minimised = false;
              break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
              if (!minimised) Engine::SendFocus(false);
              // Touches are cancelled even when minimised, since their release may go to another
              // window and they would stay held.
              Input::instance().cancel_all_touches();
              break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
              if (!minimised) Engine::SendFocus(true);
              break;
            default: break;
          }
        } else {
          desktop.handle(e, now);
        }
      }
      desktop.update(now);
    }
    if (g_quit_requested.exchange(false)) running = false;
    if (!running) break;
    // A false return ends the run before this frame is stepped or counted.
    if (o.before_frame && !o.before_frame()) break;
    // A script's events for a frame are queued before that frame's snapshot.
    script.apply(static_cast<int>(Time::Frame() + 1), Input::instance());
    if (RenderStage::enabled()) Rasterizer::Clear(ScreenTarget::Get(), true, true, Color(0, 0, 0, 1));
    Engine::StepFrame();
    // Counted after the step, so a limit of 3 gives exactly three steps and a limit of 0 gives
    // none.
    ++frame;
    // A minimised window is not drawn to, but the engine keeps stepping.
    if (win.window && !minimised) win.present(ScreenTarget::Get());
  }
  int code = 0;
  if (!o.screenshot.empty()) {
    if (Screenshot::Capture(o.screenshot)) {
      LOG_INFO("screenshot written: " + o.screenshot);
    } else {
      code = 1;
    }
  }
  // The handler captured the raw window pointer, so it is dropped before close() destroys that
  // window.
  Diagnostics::SetFullScreenHandler({});
  AudioSystem::instance().close_device();
  win.close();
  return code;
}

// Only sets the flag. A frame in progress is finished and presented, and the loop stops on its
// next pass before stepping again.
void DesktopHost::RequestQuit() { g_quit_requested.store(true); }

}  // namespace engine
