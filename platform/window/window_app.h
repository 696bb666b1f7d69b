// The application window: shows the stage and feeds it the player's input.
//
// The 1920 x 1100 stage is stretched over the whole window, whatever its
// shape (exact fit: the aspect ratio is not kept). Frames are drawn by the
// shared renderer into an image of the window's pixel size (at most the
// stage's pixel count; a larger window gets the stage's size, stretched over
// the window as it is copied) and shown through the window's surface. A
// frame draws only the rectangles of the stage's damage, and copies and
// presents only the window rectangles they reach; a frame in which nothing
// changed draws, copies and presents nothing. A new window surface (after a
// resize), an exposed window and a change of quality present it whole.
//
// Input. A left mouse button or the first finger on the screen becomes
// pointerDown, pointerUp and pointerMove on the stage, in stage coordinates;
// further fingers are ignored until the first is lifted, and the mouse
// events that SDL makes from touches are dropped so that a touch counts once.
// The pointer leaving the window is pointerLeave. Escape and the platform's
// back key are the stage's back key; when no listener prevents its default,
// the back action runs (by default: quit). Losing the focus, minimising and
// going to the background deactivate the stage; gaining the focus,
// restoring and returning to the foreground activate it (each change once).
// Closing the window asks the loop to quit.
//
// Quality. Low, medium and high set the renderer's anti-aliasing and SDL's
// scale quality hint (nearest, linear, best); a stretched frame is read by
// its nearest pixel at low and bilinearly above.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/renderer.h"
#include "runtime/display/stage.h"
#include "runtime/loop/event_loop.h"

union SDL_Event;
struct SDL_Window;
struct SDL_Surface;

namespace plat {

struct WindowOptions {
  std::string title = "Duskhollow";
  // Landscape, the stage's shape at two thirds of its size.
  int width = 1280, height = 733;
  bool fullScreen = false;  // the desktop's full screen
  bool hidden = false;      // made without showing (tests)
  bool resizable = true;
  Quality quality = Quality::Medium;
};

class WindowApp {
 public:
  // Installs the fonts' text measurer for the whole runtime. The loop and the
  // stage must outlive the window.
  WindowApp(rt::EventLoop& loop, rt::Stage& stage, WindowOptions options = {},
            std::shared_ptr<FontLibrary> fonts = FontLibrary::shared());
  ~WindowApp();
  WindowApp(const WindowApp&) = delete;
  WindowApp& operator=(const WindowApp&) = delete;

  // Starts SDL's video and makes the window; lays the stage's text out again
  // with the real fonts. False (with the reason) when SDL cannot make it;
  // the window then does nothing.
  bool open(std::string* error = nullptr);
  bool isOpen() const { return window_ != nullptr; }

  void setQuality(Quality q);
  Quality quality() const { return renderer_.quality(); }
  // Immersive full screen is a phone's display mode; on a desktop the flag is
  // only remembered.
  void setImmersive(bool on) { immersive_ = on; }
  bool immersive() const { return immersive_; }
  // What the back key does when its default is not prevented.
  void setBackAction(std::function<void()> action) { backAction_ = std::move(action); }

  // Turns one SDL event into stage input.
  void handleEvent(const SDL_Event& event);
  // Handles every event waiting.
  void pollEvents();
  // Draws what changed on the stage and shows it; nothing when nothing did.
  void renderFrame();
  // One turn: waits up to maxWaitMs for input or for the loop's next due
  // item, handles the input, runs what the loop has due and draws when a
  // frame ticked (or the window needs it). On a virtual clock nothing waits:
  // the loop's time moves on by up to maxWaitMs instead.
  void step(double maxWaitMs = 10);
  // Turns until the loop's quit is requested.
  void run();

  // Window coordinates to stage coordinates.
  rt::Point toStage(double windowX, double windowY) const;
  bool active() const { return active_; }
  // Frames drawn and shown (frames in which nothing changed are not).
  std::uint64_t framesShown() const { return framesShown_; }
  // The last frame drawn.
  const Image& frame() const { return frame_; }
  Renderer& renderer() { return renderer_; }
  // The window rectangles (window pixels) that the last frame shown
  // presented; empty after a frame that showed nothing.
  const std::vector<PixelClip>& presented() const { return presented_; }
  // What the window shows, read back from its surface (window pixel size).
  bool readBack(Image& out) const;
  SDL_Window* sdlWindow() const { return window_; }

 private:
  void setActive(bool on);
  void backKey();
  void close();

  rt::EventLoop& loop_;
  rt::Stage& stage_;
  WindowOptions options_;
  Renderer renderer_;
  Image frame_;
  SDL_Window* window_ = nullptr;
  // The window surface the last frame was presented on.
  SDL_Surface* surface_ = nullptr;
  int surfaceW_ = 0, surfaceH_ = 0;
  bool videoStarted_ = false;
  bool immersive_ = false;
  bool active_ = true;
  // The next frame is drawn whole, and presented whole.
  bool redraw_ = true;
  // The next frame is presented whole (what it draws is unchanged).
  bool presentWhole_ = true;
  std::vector<PixelClip> presented_;
  std::optional<std::int64_t> finger_;
  std::uint64_t framesShown_ = 0;
  std::function<void()> backAction_;
};

}  // namespace plat
