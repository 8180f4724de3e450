#include "platform/sdl/sdl_platform.h"

#include <SDL.h>

#ifdef __linux__
#include <dirent.h>
#endif
#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <link.h>
#endif

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "engine/image.h"
#include "engine/image_png.h"
#include "engine/world.h"
#include "platform/sdl/fit.h"
#include "platform/sdl/paths.h"
#include "platform/sdl/sdl_services.h"

namespace desktop {

namespace {

const char* const kTitle = "Pocket Acres";

// Says why no window can be opened; false, for `open` to return.
bool no_display(const char* why) {
  std::fprintf(stderr,
               "pocket-acres: cannot open a display (%s); run headless with farmsim, or under a "
               "virtual display with xvfb-run scripts/play\n",
               why && *why ? why : "unknown error");
  return false;
}

#if defined(__SANITIZE_ADDRESS__)
int pin_library(dl_phdr_info* info, size_t, void*) {
  if (info->dlpi_name && *info->dlpi_name)
    dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
  return 0;
}
#endif

// SDL's own start and end, for the whole run.
struct SdlVideo {
  bool ok;
  SdlVideo() : ok(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0) {}
  ~SdlVideo() {
#if defined(__SANITIZE_ADDRESS__)
    // The graphics drivers SDL loads keep allocations in their own globals until the process
    // ends. Unloaded at SDL_Quit, they would leave those behind as leaks the checker cannot
    // even name; kept loaded, the memory stays theirs and reachable.
    dl_iterate_phdr(&pin_library, nullptr);
#endif
    SDL_Quit();
  }
  SdlVideo(const SdlVideo&) = delete;
  SdlVideo& operator=(const SdlVideo&) = delete;
};

// The sound device, pulling the mixer's mono samples. The mixer decides what plays; the device
// only listens, so when none opens the game plays on silently and exactly the same.
class AudioOut {
 public:
  explicit AudioOut(eng::World& world) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    SDL_AudioSpec want{};
    want.freq = eng::kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 1024;
    want.callback = &AudioOut::callback;
    want.userdata = &world.audio();
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to whatever the device takes, so the callback always
    // sees 44100 mono floats.
    dev_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (dev_ == 0) {
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return;
    }
    world.audio_render = true;
    SDL_PauseAudioDevice(dev_, 0);
  }
  ~AudioOut() {
    if (dev_ == 0) return;
    SDL_CloseAudioDevice(dev_);  // waits for a running callback, so the mixer outlives it
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  AudioOut(const AudioOut&) = delete;
  AudioOut& operator=(const AudioOut&) = delete;

 private:
  static void callback(void* mixer, Uint8* stream, int len) {
    // Mixer::pull fills what it lacks with silence.
    static_cast<eng::Mixer*>(mixer)->pull(reinterpret_cast<float*>(stream),
                                         len / int(sizeof(float)));
  }
  SDL_AudioDeviceID dev_ = 0;
};

// R, G, B, A bytes (the frame, opaque) to 32-bit words 0xAARRGGBB, as ARGB8888 and RGB888
// windows hold them; word operations the compiler turns into vector code.
void to_xrgb(const eng::Rgba* in, Uint32* out, int n) {
  for (int i = 0; i < n; ++i) {
    Uint32 v;
    std::memcpy(&v, &in[i], 4);  // 0xAABBGGRR read on a little-endian machine
    if constexpr (SDL_BYTEORDER == SDL_BIG_ENDIAN) v = SDL_Swap32(v);
    out[i] = (v & 0xff00ff00u) | ((v & 0xffu) << 16) | ((v >> 16) & 0xffu);
  }
}

// Whether the machine has no GPU device at all (Linux: nothing in /dev/dri).
bool no_gpu_device() {
#ifdef __linux__
  DIR* d = opendir("/dev/dri");
  if (!d) return true;
  bool any = false;
  while (const dirent* e = readdir(d))
    if (std::strncmp(e->d_name, "card", 4) == 0 || std::strncmp(e->d_name, "renderD", 7) == 0)
      any = true;
  closedir(d);
  return !any;
#else
  return false;
#endif
}

// Whether the renderer draws with OpenGL on a rasterizer that runs on the processor (Mesa's
// llvmpipe, softpipe or swrast), asked of the context the renderer has made current.
bool gl_without_gpu(SDL_Renderer* ren) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(ren, &info) != 0 || !info.name ||
      std::strncmp(info.name, "opengl", 6) != 0)
    return false;
  using GetString = const unsigned char* (*)(unsigned);
  auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const auto* name = get ? reinterpret_cast<const char*>(get(0x1F01)) : nullptr;  // GL_RENDERER
  if (!name) return false;
  for (const char* soft : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
    if (std::strstr(name, soft)) return true;
  return false;
}

// The window and what shows the frame in it.
class Screen {
 public:
  Screen() = default;
  ~Screen() {
    if (tex_) SDL_DestroyTexture(tex_);
    if (ren_) SDL_DestroyRenderer(ren_);
    if (win_) SDL_DestroyWindow(win_);
  }
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;

  // Opens the window hidden at `view` size; false (with SDL's reason) when no display can
  // take one.
  bool open(Size view, const eng::Image& icon) {
    win_ = SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, view.w, view.h,
                            SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!win_) return false;
    set_icon(icon);
    // Vsync is left off: the game keeps its own clock, so presenting never has to wait.
    // Without any GPU device there is no OpenGL worth asking for, and asking would bring in
    // Mesa's software GL (tens of MB): the software renderer straight away.
    if (!std::getenv("SDL_RENDER_DRIVER") && no_gpu_device()) {
      SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
      ren_ = SDL_CreateRenderer(win_, -1, SDL_RENDERER_SOFTWARE);
      if (ren_) return true;
    }
    ren_ = SDL_CreateRenderer(win_, -1, 0);
    // OpenGL drawn by the processor (a display with no GPU, as a virtual one) spends several
    // times the game's own frame on showing it; SDL's own software renderer only copies.
    // SDL_RENDER_DRIVER, when set, is left to choose.
    if (ren_ && !std::getenv("SDL_RENDER_DRIVER") && gl_without_gpu(ren_)) {
      SDL_DestroyRenderer(ren_);
      ren_ = nullptr;
      // The window's pixels go to the display as they are (shared memory on X11), not through
      // an OpenGL texture again.
      SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    if (!ren_) ren_ = SDL_CreateRenderer(win_, -1, SDL_RENDERER_SOFTWARE);
    return ren_ != nullptr;
  }
  SDL_Window* window() const { return win_; }

  // SDL copies the pixels, so the surface only wraps the image for the call.
  void set_icon(const eng::Image& icon) {
    if (icon.w <= 0 || icon.h <= 0) return;
    void* px = const_cast<eng::Rgba*>(icon.px.data());
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(px, icon.w, icon.h, 32, icon.w * 4,
                                                        SDL_PIXELFORMAT_RGBA32);
    if (!s) return;  // the window keeps the system's icon
    SDL_SetWindowIcon(win_, s);
    SDL_FreeSurface(s);
  }

  // Sizes the window to the view's shown size on its screen's usable area (fit.h), centred
  // there. A fullscreen or maximised window is left as the player made it; the frame is fitted
  // to whatever shape it has.
  void fit(Size view) {
    view_ = view;
    if (SDL_GetWindowFlags(win_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED)) return;
    int idx = SDL_GetWindowDisplayIndex(win_);
    if (idx < 0) idx = 0;
    SDL_Rect area{};
    if (SDL_GetDisplayUsableBounds(idx, &area) != 0 && SDL_GetDisplayBounds(idx, &area) != 0)
      area = {0, 0, view.w, view.h};
    // The frame around the window takes room too; unknown (0) until a window manager says.
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(win_, &top, &left, &bottom, &right) != 0)
      top = left = bottom = right = 0;
    Size s = fit_size(view, {area.w - left - right, area.h - top - bottom});
    SDL_SetWindowSize(win_, s.w, s.h);
    SDL_SetWindowPosition(win_, SDL_WINDOWPOS_CENTERED_DISPLAY(idx),
                          SDL_WINDOWPOS_CENTERED_DISPLAY(idx));
  }
  // The scale to render the view at in the window as it is now (fit.h).
  int render_scale() const {
    if (view_.w <= 0 || view_.h <= 0) return kMinRenderScale;
    return render_scale_for(view_, fit_size(view_, output_size()));
  }
  void show() { SDL_ShowWindow(win_); }
  void toggle_fullscreen() {
    bool full = SDL_GetWindowFlags(win_) & SDL_WINDOW_FULLSCREEN;
    SDL_SetWindowFullscreen(win_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  }
  // The renderer lost its textures (a device reset): make them again at the next present.
  void lose_texture() {
    if (tex_) SDL_DestroyTexture(tex_);
    tex_ = nullptr;
  }

  // Shows the frame fitted to the window (fit.h); with `capture`, also reads back the whole
  // window as shown.
  void present(const eng::Image& fb, eng::Image* capture) {
    Size out = output_size();
    const bool shown = fb.w > 0 && fb.h > 0;
    const Placement p = place_frame(view_, shown ? Size{fb.w, fb.h} : frame_, out);
    // The bars around the frame are cleared; a frame that fills the window leaves none.
    if (!shown || p.rect.x > 0 || p.rect.y > 0 || p.rect.x + p.rect.w < out.w ||
        p.rect.y + p.rect.h < out.h) {
      SDL_SetRenderDrawColor(ren_, 0, 0, 0, 255);
      SDL_RenderClear(ren_);
    }
    if (shown && upload(fb)) {
      frame_ = {fb.w, fb.h};
      SDL_SetTextureScaleMode(tex_, p.smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
      SDL_Rect dst{p.rect.x, p.rect.y, p.rect.w, p.rect.h};
      SDL_RenderCopy(ren_, tex_, nullptr, &dst);
    }
    if (capture) {
      *capture = eng::Image(out.w, out.h);
      if (SDL_RenderReadPixels(ren_, nullptr, SDL_PIXELFORMAT_RGBA32, capture->px.data(),
                               out.w * 4) != 0)
        *capture = eng::Image();
    }
    SDL_RenderPresent(ren_);
  }

  // A point in window coordinates in view units, through the placement of the last frame
  // shown (or, before any, of a frame of the view's own size).
  ViewPoint window_to_view(double wx, double wy, double view_w, double view_h) const {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(win_, &ww, &wh);
    Size out = output_size();
    if (ww <= 0 || wh <= 0) return {};
    // High-density screens have more output pixels than window coordinates.
    double px = wx * out.w / ww, py = wy * out.h / wh;
    Size view{int(std::lround(view_w)), int(std::lround(view_h))};
    Size frame = frame_.w > 0 ? frame_ : view;
    return output_to_view(px, py, place_frame(view, frame, out).rect, view_w, view_h);
  }
  // Touch positions come as fractions of the window.
  ViewPoint finger_to_view(float fx, float fy, double view_w, double view_h) const {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(win_, &ww, &wh);
    return window_to_view(double(fx) * ww, double(fy) * wh, view_w, view_h);
  }

 private:
  Size output_size() const {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(ren_, &w, &h) != 0) SDL_GetWindowSize(win_, &w, &h);
    return {w, h};
  }
  bool upload(const eng::Image& fb) {
    if (!tex_ || tex_size_ != Size{fb.w, fb.h}) {
      lose_texture();
      // RGBA32 names the byte order R, G, B, A in memory whatever the machine's endianness
      // (ABGR8888 on little-endian ones), which is exactly the framebuffer's layout, and what
      // OpenGL takes as it is. SDL's software renderer instead gets the window's own 32-bit
      // layout, which its copy to the window takes row by row, and the bytes are put in that
      // order once, here, rather than pixel by pixel in SDL's copy.
      fmt_ = SDL_PIXELFORMAT_RGBA32;
      SDL_RendererInfo info;
      if (SDL_GetRendererInfo(ren_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE)) {
        const Uint32 native = SDL_GetWindowPixelFormat(win_);
        if (native == SDL_PIXELFORMAT_ARGB8888 || native == SDL_PIXELFORMAT_RGB888) fmt_ = native;
      }
      tex_ = SDL_CreateTexture(ren_, fmt_, SDL_TEXTUREACCESS_STREAMING, fb.w, fb.h);
      if (!tex_) return false;
      SDL_SetTextureBlendMode(tex_, SDL_BLENDMODE_NONE);
      tex_size_ = {fb.w, fb.h};
    }
    if (fmt_ == SDL_PIXELFORMAT_RGBA32)
      return SDL_UpdateTexture(tex_, nullptr, fb.px.data(), fb.w * 4) == 0;
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(tex_, nullptr, &pixels, &pitch) != 0) return false;
    for (int y = 0; y < fb.h; ++y)
      to_xrgb(fb.px.data() + size_t(y) * size_t(fb.w),
              reinterpret_cast<Uint32*>(static_cast<Uint8*>(pixels) + size_t(y) * size_t(pitch)),
              fb.w);
    SDL_UnlockTexture(tex_);
    return true;
  }

  SDL_Window* win_ = nullptr;
  SDL_Renderer* ren_ = nullptr;
  SDL_Texture* tex_ = nullptr;
  Uint32 fmt_ = SDL_PIXELFORMAT_RGBA32;  // the texture's pixel layout
  Size tex_size_;
  Size frame_;
  Size view_{304, 406};  // the desktop display set-up's view, until the first frame says
};

// Seconds on SDL's steady clock.
double seconds() {
  return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency());
}

// Without a window system SDL would settle for a driver that shows nothing, and the game would
// play where nobody sees it. So unless a driver is asked for by name, only the window systems
// the environment points at are tried (which also spares the player their libraries'
// complaints about the ones that are not there). False when there are none.
bool choose_video_driver() {
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  if (asked && *asked) return true;
  std::string drivers;
  auto set = [](const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
  };
  if (set("DISPLAY")) drivers = "x11";
  if (set("WAYLAND_DISPLAY")) drivers += drivers.empty() ? "wayland" : ",wayland";
  if (drivers.empty()) return false;
  SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
  return true;
}

std::optional<eng::Key> game_key(SDL_Keycode k) {
  switch (k) {
    case SDLK_r: return eng::Key::R;
    case SDLK_SPACE: return eng::Key::Space;
    case SDLK_LCTRL:
    case SDLK_RCTRL: return eng::Key::Ctrl;
    case SDLK_s: return eng::Key::S;
    case SDLK_ESCAPE: return eng::Key::Escape;
    default: return std::nullopt;
  }
}

}  // namespace

struct Desktop::Impl {
  explicit Impl(const Options& o)
      : opt(o),
        services(o.save_dir.empty() ? save_folder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"))
                                    : o.save_dir) {}

  // Events in, frames from the host, pictures out.
  int run(eng::Host& host) {
    AudioOut audio(host.world());  // stops pulling before run returns, while the mixer lives
    // The display set-up runs in the first frame and decides the view; the window is sized for
    // it before it first shows (see present). The time the window takes to come up is not
    // made up for.
    eng::World& world = host.world();
    world.set_render_scale(opt.scale > 0 ? opt.scale : screen.render_scale());
    host.advance(seconds());
    host.forgive_time();
    for (;;) {
      SDL_Event ev;
      while (SDL_PollEvent(&ev)) {
        if (ev.type == SDL_QUIT) {
          host.close();
          return 0;
        }
        handle(ev, host);
      }
      int limit = INT_MAX;
      if (opt.screenshot_after >= 0) {
        const uint64_t want = uint64_t(opt.screenshot_after);
        if (world.frame_count() >= want) return screenshot(host);
        limit = int(std::min<uint64_t>(want - world.frame_count(), INT_MAX));
      }
      // The next frames are drawn for the window as it is now (resized, full screen).
      world.set_render_scale(opt.scale > 0 ? opt.scale : screen.render_scale());
      host.advance(seconds(), limit);
      if (host.over()) return 0;
      if (dirty) host.present();
      SDL_Delay(Uint32(std::max(1.0, std::floor(host.until_next() * 1000.0))));
    }
  }

  void present(const eng::ShownFrame& f) {
    refit(f.view);
    if (!shown) {
      screen.show();
      shown = true;
    }
    screen.present(f.pixels, capture);
    dirty = false;
  }

  // The view may change size when the display set-up runs again (a restart).
  void refit(const eng::ViewRect& v) {
    Size s{int(std::lround(v.w)), int(std::lround(v.h))};
    if (s.w <= 0 || s.h <= 0 || s == view) return;
    view = s;
    screen.fit(s);
    dirty = true;
  }

  int screenshot(eng::Host& host) {
    eng::Image shot;
    capture = &shot;
    host.present();
    capture = nullptr;
    bool ok = eng::write_png(opt.screenshot_file, shot);
    if (!ok)
      std::fprintf(stderr, "pocket-acres: cannot write the screenshot %s\n",
                   opt.screenshot_file.c_str());
    host.close();
    return ok ? 0 : 1;
  }

  ViewPoint map_window(const eng::Host& host, double x, double y) const {
    const eng::ViewRect& v = host.view();
    return screen.window_to_view(x, y, v.w, v.h);
  }
  ViewPoint map_finger(const eng::Host& host, float x, float y) const {
    const eng::ViewRect& v = host.view();
    return screen.finger_to_view(x, y, v.w, v.h);
  }

  void handle(const SDL_Event& ev, eng::Host& host) {
    const eng::PointerId mouse = eng::PointerId::the_mouse();
    switch (ev.type) {
      case SDL_MOUSEMOTION:
        if (ev.motion.which == SDL_TOUCH_MOUSEID) break;  // the finger events say it already
        host.move(mouse, map_window(host, ev.motion.x, ev.motion.y));
        break;
      case SDL_MOUSEBUTTONDOWN: {
        if (ev.button.which == SDL_TOUCH_MOUSEID) break;
        ViewPoint p = map_window(host, ev.button.x, ev.button.y);
        if (ev.button.button == SDL_BUTTON_LEFT) host.press(mouse, p);
        else if (ev.button.button == SDL_BUTTON_RIGHT) host.right_press(p);
        else if (ev.button.button == SDL_BUTTON_MIDDLE) host.middle_press(p);
        break;
      }
      case SDL_MOUSEBUTTONUP:
        if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT) break;
        host.release(mouse);
        break;
      case SDL_FINGERDOWN:
        host.press(eng::PointerId::finger(ev.tfinger.fingerId),
                   map_finger(host, ev.tfinger.x, ev.tfinger.y));
        break;
      case SDL_FINGERMOTION:
        host.move(eng::PointerId::finger(ev.tfinger.fingerId),
                  map_finger(host, ev.tfinger.x, ev.tfinger.y));
        break;
      case SDL_FINGERUP:
        host.release(eng::PointerId::finger(ev.tfinger.fingerId),
                     map_finger(host, ev.tfinger.x, ev.tfinger.y));
        break;
      case SDL_KEYDOWN:
        if (ev.key.repeat) break;
        if (ev.key.keysym.sym == SDLK_F11) {
          screen.toggle_fullscreen();
          dirty = true;
        } else if (auto k = game_key(ev.key.keysym.sym)) {
          host.key(*k);
        }
        break;
      case SDL_WINDOWEVENT:
        window_event(ev.window.event, host);
        break;
      case SDL_RENDER_DEVICE_RESET:
      case SDL_RENDER_TARGETS_RESET:
        screen.lose_texture();
        dirty = true;
        break;
      default:
        break;
    }
  }

  void window_event(Uint8 e, eng::Host& host) {
    switch (e) {
      case SDL_WINDOWEVENT_FOCUS_LOST: host.set_focused(false); break;
      case SDL_WINDOWEVENT_FOCUS_GAINED: host.set_focused(true); break;
      case SDL_WINDOWEVENT_MINIMIZED:
      case SDL_WINDOWEVENT_HIDDEN: host.set_hidden(true); break;
      case SDL_WINDOWEVENT_RESTORED:
      case SDL_WINDOWEVENT_MAXIMIZED:
      case SDL_WINDOWEVENT_SHOWN:
        host.set_hidden(false);
        dirty = true;
        break;
      case SDL_WINDOWEVENT_EXPOSED:
      case SDL_WINDOWEVENT_SIZE_CHANGED: dirty = true; break;
      default: break;
    }
  }

  const Options opt;
  // Declared first, so SDL ends after the window and the services are gone.
  std::optional<SdlVideo> video;
  Screen screen;
  Services services;
  Size view;
  bool shown = false, dirty = true;
  eng::Image* capture = nullptr;  // where the next present reads the window back to
};

Desktop::Desktop(const Options& options) : impl_(std::make_unique<Impl>(options)) {}
Desktop::~Desktop() = default;

bool Desktop::open() {
  if (!choose_video_driver()) return no_display("neither DISPLAY nor WAYLAND_DISPLAY is set");
  impl_->video.emplace();
  if (!impl_->video->ok) return no_display(SDL_GetError());
  // 304 x 406 is what the desktop display set-up makes; the real view is read after it runs.
  if (!impl_->screen.open({304, 406}, impl_->opt.icon)) return no_display(SDL_GetError());
  return true;
}

eng::Platform& Desktop::platform() { return impl_->services.platform(); }
int Desktop::run(eng::Host& host) { return impl_->run(host); }
void Desktop::present(const eng::ShownFrame& frame) { impl_->present(frame); }
eng::AdStandin* Desktop::ad_standin() { return &impl_->services.ads(); }
eng::Modal* Desktop::modal() { return &impl_->services.dialogs(); }

}  // namespace desktop
