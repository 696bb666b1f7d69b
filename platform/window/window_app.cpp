/*
 * SDL events become stage input here, and what changed on the stage becomes pixels in the window.
 * step drives both: it waits for input or the loop's next due item, feeds events to handleEvent,
 * runs the loop, then calls renderFrame if a frame ticked or a flag asks for it. Two flags carry
 * work to a later frame: redraw_ makes the renderer draw everything again, while presentWhole_
 * only copies the frame to the whole window. Until open has succeeded, run and renderFrame return
 * at once.
 */
#include "platform/window/window_app.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/window/window_surface.h"
#include "runtime/display/event.h"

namespace plat {

namespace {

const char* scaleHint(Quality q) {
  switch (q) {
    case Quality::Low:
      return "0";  // nearest
    case Quality::High:
      return "2";  // best
    default:
      return "1";  // linear
  }
}

// The stage's key code for an SDL key; 0 for keys the stage does not know.
int stageKey(SDL_Keycode k) {
  switch (k) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return rt::keys::enter;
    case SDLK_SPACE:
      return rt::keys::space;
    case SDLK_MENU:
    case SDLK_APPLICATION:
      return rt::keys::menu;
    default:
      // Character keys use their ASCII code as SDL key code, so SDLK_a passes as 97. Keys without
      // a character, such as the arrows, have a high bit set, fall outside the range and give 0.
      return k > 0 && k < 128 ? static_cast<int>(k) : 0;
  }
}

}  // namespace

WindowApp::WindowApp(rt::EventLoop& loop, rt::Stage& stage, WindowOptions options, std::shared_ptr<FontLibrary> fonts)
    : loop_(loop), stage_(stage), options_(std::move(options)), renderer_(fonts) {
  installTextMeasurer(std::move(fonts));
  renderer_.setQuality(options_.quality);
  backAction_ = [this] { loop_.requestQuit(); };
}

WindowApp::~WindowApp() { close(); }

// Works from a half-opened state too, since each part checks what was really started; a second
// call finds nothing to do. The window goes before the video subsystem it depends on.
void WindowApp::close() {
  if (window_) SDL_DestroyWindow(window_);  // and its surface
  window_ = nullptr;
  surface_ = nullptr;
  presented_.clear();
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  videoStarted_ = false;
}

bool WindowApp::open(std::string* error) {
  if (window_) return true;
  // The SDL error is read before close runs, because the SDL calls in there may replace it.
  auto fail = [&](const char* what) {
    if (error) *error = std::string(what) + ": " + SDL_GetError();
    close();
    return false;
  };
  // SIGINT and SIGTERM are the application's to handle (plat::CloseSignals).
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
  // Otherwise a mouse click could also arrive as finger events and reach the stage twice.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail("SDL video");
  videoStarted_ = true;
  // X11's own window surface puts exactly the rectangles given to the server
  // (shared-memory images); by default SDL would put a GL texture behind the
  // surface instead, which presents the whole window every time. (Drivers
  // without a surface of their own keep SDL's texture.)
  if (const char* driver = SDL_GetCurrentVideoDriver(); driver && SDL_strcmp(driver, "x11") == 0)
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
  if (options_.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (options_.hidden) flags |= SDL_WINDOW_HIDDEN;
  if (options_.fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  int w = std::clamp(options_.width, 64, Image::kMaxSide), h = std::clamp(options_.height, 64, Image::kMaxSide);
  window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
  if (!window_) return fail("window");
  if (!SDL_GetWindowSurface(window_)) return fail("window surface");
  setQuality(renderer_.quality());
  relayoutText(stage_);
  redraw_ = true;
  return true;
}

void WindowApp::setQuality(Quality q) {
  renderer_.setQuality(q);
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, scaleHint(q));
  redraw_ = true;
}

// Each axis scales on its own: in a window 1280 wide, x = 640 gives 640 * 1920 / 1280 = 960. With
// no window or a zero size the point comes back unscaled, which avoids dividing by zero.
rt::Point WindowApp::toStage(double wx, double wy) const {
  int w = 0, h = 0;
  if (window_) SDL_GetWindowSize(window_, &w, &h);
  if (w <= 0 || h <= 0) return rt::Point{wx, wy};
  return rt::Point{wx * rt::Stage::kWidth / w, wy * rt::Stage::kHeight / h};
}

// One change can arrive as several events, such as focus lost and then minimised. Comparing with
// active_ lets the first through and drops the rest, so the stage is told once.
void WindowApp::setActive(bool on) {
  if (active_ == on) return;
  active_ = on;
  if (on)
    stage_.activate();
  else
    stage_.deactivate();
}

// The stage hears the key first, and its result decides whether the back action may run. The
// action is tested too, because setBackAction accepts an empty function.
void WindowApp::backKey() {
  if (stage_.keyDown(rt::keys::back) && backAction_) backAction_();
}

void WindowApp::handleEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      loop_.requestQuit();
      break;
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
      setActive(false);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      setActive(true);
      break;
    case SDL_WINDOWEVENT:
      if (window_ && e.window.windowID != SDL_GetWindowID(window_)) break;
      switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          loop_.requestQuit();
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
          setActive(false);
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
          setActive(true);
          break;
        case SDL_WINDOWEVENT_LEAVE:
          stage_.pointerLeave();
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_EXPOSED:
          // The window's pixels may be gone but the stage has not changed, so the frame is copied
          // again without forcing a redraw.
          presentWhole_ = true;
          break;
        default:
          break;
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      {
        rt::Point p = toStage(e.button.x, e.button.y);
        if (e.type == SDL_MOUSEBUTTONDOWN)
          stage_.pointerDown(p.x, p.y);
        else
          stage_.pointerUp(p.x, p.y);
      }
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      {
        rt::Point p = toStage(e.motion.x, e.motion.y);
        stage_.pointerMove(p.x, p.y);
      }
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const std::int64_t id = e.tfinger.fingerId;
      // SDL gives finger positions as fractions of the window, so 0.5 is stage x 960 without going
      // through toStage. Clamping keeps a touch past the edge on the stage.
      double x = std::clamp(static_cast<double>(e.tfinger.x), 0.0, 1.0) * rt::Stage::kWidth;
      double y = std::clamp(static_cast<double>(e.tfinger.y), 0.0, 1.0) * rt::Stage::kHeight;
      if (e.type == SDL_FINGERDOWN) {
        if (finger_) break;
        finger_ = id;
        stage_.pointerDown(x, y);
      } else if (finger_ && *finger_ == id) {
        if (e.type == SDL_FINGERMOTION) {
          stage_.pointerMove(x, y);
        } else {
          finger_.reset();
          stage_.pointerUp(x, y);
        }
      }
      break;
    }
    case SDL_KEYDOWN:
      if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) {
        // Holding the key down sends repeats; only the first press counts, or one long press could
        // run the back action several times.
        if (!e.key.repeat) backKey();
      } else if (int k = stageKey(e.key.keysym.sym)) {
        stage_.keyDown(k);
      }
      break;
    default:
      break;
  }
}

void WindowApp::pollEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) handleEvent(e);
}

void WindowApp::renderFrame() {
  if (!window_) return;
  // After a resize SDL makes the surface again (the old one is freed).
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (!surface || surface->w <= 0 || surface->h <= 0) return;
  // The size is compared as well as the pointer, because a new surface may be allocated at the old
  // one's address. surface_ is only compared, never read through.
  if (surface != surface_ || surface->w != surfaceW_ || surface->h != surfaceH_) {
    surface_ = surface;
    surfaceW_ = surface->w;
    surfaceH_ = surface->h;
    presentWhole_ = true;
  }
  const int ow = surface->w, oh = surface->h;
  // Drawn at the window's pixel size, up to the stage's pixel count.
  int fw = ow, fh = oh;
  // A 2560 x 1440 window has 3,686,400 pixels, above the stage's 2,112,000, so it is drawn at 1920
  // x 1100 and stretched; 1920 x 1080 stays as it is. The product is taken in double so that it
  // cannot overflow int.
  if (static_cast<double>(ow) * oh > rt::Stage::kWidth * rt::Stage::kHeight) {
    fw = static_cast<int>(rt::Stage::kWidth);
    fh = static_cast<int>(rt::Stage::kHeight);
  }
  if (frame_.width() != fw || frame_.height() != fh) frame_.reset(fw, fh);
  if (frame_.empty()) return;
  if (redraw_) renderer_.invalidate();
  // Only what the stage's damage says changed is drawn, and presented.
  renderer_.update(stage_, frame_);
  presented_.clear();
  if (redraw_ || presentWhole_) {
    presented_.push_back(PixelClip{0, 0, ow, oh});
  } else {
    for (const PixelClip& r : renderer_.drawn()) {
      const PixelClip at = surfaceRectOf(r, fw, fh, ow, oh);
      if (!at.empty()) presented_.push_back(at);
    }
  }
  // Nothing changed and nothing asks for the window to be shown again.
  if (presented_.empty()) return;
  // Cleared before the copy is tried: frame_ is already up to date, so a failed copy needs only
  // presentWhole_ and not another full drawing.
  redraw_ = false;  // the frame is drawn
  std::vector<SDL_Rect> rects;
  rects.reserve(presented_.size());
  for (const PixelClip& r : presented_) rects.push_back(SDL_Rect{r.x0, r.y0, r.width(), r.height()});
  if (!copyToSurface(frame_, *surface, presented_, renderer_.quality() != Quality::Low) ||
      SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size())) != 0) {
    // Not shown (the surface went stale under a resize): shown whole next time.
    presented_.clear();
    presentWhole_ = true;
    return;
  }
  presentWhole_ = false;
  ++framesShown_;
}

bool WindowApp::readBack(Image& out) const {
  if (!window_) return false;
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  return surface && readSurface(*surface, out);
}

void WindowApp::step(double maxWaitMs) {
  double now = loop_.nowMs();
  double due = loop_.nextFrameDueMs();
  if (auto next = loop_.nextDueMs()) due = std::min(due, *next);
  // With now at 1000, a frame due at 1016, another item at 1004 and a limit of 10, the wait is 4.
  // Overdue work gives 0, and a negative limit counts as 0.
  double wait = std::clamp(due - now, 0.0, std::max(0.0, maxWaitMs));
  std::uint64_t before = loop_.frameCount();
  if (loop_.mode() == rt::ClockMode::Real) {
    // Input wakes the wait early; the loop then runs what is due by now.
    SDL_Event e;
    // SDL waits in whole milliseconds, so 0.4 is rounded up to 1; rounded down it would be 0 and
    // the loop would spin until the item was due.
    if (window_ && SDL_WaitEventTimeout(&e, static_cast<int>(std::ceil(wait)))) {
      handleEvent(e);
      pollEvents();
    }
    // With a window the waiting has been done above; without one the loop has to do it itself.
    loop_.runOnce(window_ ? 0 : wait);
  } else {
    // A virtual clock does not wait: time moves by the loop alone.
    if (window_) pollEvents();
    loop_.runOnce(wait);
  }
  if (loop_.frameCount() != before || redraw_ || presentWhole_) renderFrame();
}

void WindowApp::run() {
  if (!window_) return;
  while (!loop_.quitRequested()) step();
}

}  // namespace plat
