// The window on a private virtual X server (Xvfb), in this process: a frame
// in which one small object moved puts only the rectangles around its old
// and new places to the server, and a frame in which nothing changed puts
// nothing. What the server holds is read with xwd.
//
// To see what reaches the server, the test paints the window's surface
// green behind the window's back before a frame: a rectangle the window
// presents shows the frame again, anything else of the surface that were
// put to the server would show green.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/window/window_app.h"
#include "runtime/display/display.h"
#include "tests/support/temp_folder.h"
#include "tests/support/x_server.h"

// Last: it brings Xlib's macros.
#include <SDL2/SDL_syswm.h>

#if defined(__SANITIZE_ADDRESS__)
#define DH_X_TEST_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define DH_X_TEST_SANITIZED 1
#endif
#endif
#ifdef DH_X_TEST_SANITIZED
// SDL's X11 video opens Xlib and the D-Bus library (for input methods) in
// this process; what they keep until exit is theirs, not the window's.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\nleak:libX11.so\n"; }
#endif

namespace {

constexpr double kWaitMs = 20000;
constexpr int kWinW = 960, kWinH = 550;  // half the stage

// Sets environment variables for the test's life, then puts them back.
class EnvironmentChange {
 public:
  void set(const char* name, const std::string& value) {
    const char* old = std::getenv(name);
    saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
    ::setenv(name, value.c_str(), 1);
  }
  ~EnvironmentChange() {
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
      if (it->second)
        ::setenv(it->first.c_str(), it->second->c_str(), 1);
      else
        ::unsetenv(it->first.c_str());
    }
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

class XSurfaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    if (!x_.start(work_.path(), &why)) GTEST_SKIP() << "no virtual X server: " << why;
    if (test_support::onPath("xwd").empty()) GTEST_SKIP() << "xwd is not installed";
    env_.set("DISPLAY", x_.display());
    env_.set("SDL_VIDEODRIVER", "x11");
    // No screen saver to hold off (SDL would ask D-Bus).
    env_.set("SDL_VIDEO_ALLOW_SCREENSAVER", "1");
    stage_ = std::make_shared<rt::Stage>(loop_);
    auto bg = std::make_shared<rt::Shape>();
    bg->addRect(0, 0, rt::Stage::kWidth, rt::Stage::kHeight, 0xFF0000);
    stage_->addChild(bg);
    square_ = std::make_shared<rt::Shape>();
    square_->addRect(0, 0, 20, 20, 0x0000FF);
    square_->setX(400);
    square_->setY(300);
    stage_->addChild(square_);
    plat::WindowOptions o;
    o.width = kWinW;
    o.height = kWinH;
    o.resizable = false;
    app_ = std::make_unique<plat::WindowApp>(loop_, *stage_, o);
    std::string error;
    ASSERT_TRUE(app_->open(&error)) << error;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    ASSERT_TRUE(SDL_GetWindowWMInfo(app_->sdlWindow(), &info)) << SDL_GetError();
    ASSERT_EQ(info.subsystem, SDL_SYSWM_X11);
    window_ = static_cast<unsigned long>(info.info.x11.window);
  }
  void TearDown() override {
    app_.reset();  // before its server
    rt::setTextMeasurer(nullptr);
  }

  // What the server holds of the window now.
  bool capture(plat::Image& image, std::string* error) {
    const auto file = work_.path() / "window.xwd";
    test_support::ToolRun r =
        test_support::runTool({"xwd", "-id", std::to_string(window_), "-silent", "-out", file.string()},
                              test_support::environmentWith({"DISPLAY=" + x_.display()}), work_.path(), 10000);
    if (r.code != 0) {
      *error = "xwd: " + r.err;
      return false;
    }
    return test_support::readXwd(file, image, error);
  }

  // Paints the whole window surface without presenting it.
  void paintSurfaceGreen() {
    SDL_Surface* s = SDL_GetWindowSurface(app_->sdlWindow());
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 0, 255, 0)), 0);
  }

  static bool isGreen(const plat::Rgba& p) { return p.g > 200 && p.r < 50 && p.b < 50; }
  static int greenPixels(const plat::Image& image) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) n += isGreen(image.pixel(x, y));
    return n;
  }

  test_support::TempFolder work_{"dh-xsurface"};
  test_support::VirtualXServer x_;
  EnvironmentChange env_;
  rt::EventLoop loop_;
  std::shared_ptr<rt::Stage> stage_;
  std::shared_ptr<rt::Shape> square_;
  std::unique_ptr<plat::WindowApp> app_;
  unsigned long window_ = 0;
};

TEST_F(XSurfaceTest, AFramePresentsOnlyTheRectanglesThatChanged) {
  // The whole window first, once the server shows it (it may expose the
  // window again after the first frame).
  plat::Image shown;
  std::string error;
  const bool whole = test_support::pollUntil(kWaitMs, [&] {
    app_->pollEvents();
    app_->renderFrame();
    return capture(shown, &error) && shown.width() == kWinW && shown.pixel(100, 100) == plat::Rgba{255, 0, 0, 255} &&
           shown.pixel(205, 155) == plat::Rgba{0, 0, 255, 255};
  });
  ASSERT_TRUE(whole) << "the window did not come to show the stage: " << error;
  app_->pollEvents();
  const std::uint64_t shownBefore = app_->framesShown();

  // The square moves: only around where it was and where it is.
  paintSurfaceGreen();
  square_->setX(1400);
  square_->setY(600);
  app_->renderFrame();
  EXPECT_EQ(app_->framesShown(), shownBefore + 1);
  const plat::PixelClip oldPlace{200, 150, 210, 160}, newPlace{700, 300, 710, 310};
  ASSERT_FALSE(app_->presented().empty());
  long area = 0;
  for (const plat::PixelClip& r : app_->presented()) {
    SCOPED_TRACE(std::to_string(r.x0) + "," + std::to_string(r.y0) + " - " + std::to_string(r.x1) + "," +
                 std::to_string(r.y1));
    auto near = [&](const plat::PixelClip& place) {
      return r.x0 >= place.x0 - 4 && r.y0 >= place.y0 - 4 && r.x1 <= place.x1 + 4 && r.y1 <= place.y1 + 4;
    };
    EXPECT_TRUE(near(oldPlace) || near(newPlace));
    area += static_cast<long>(r.width()) * r.height();
  }
  EXPECT_GE(area, 2 * 100);
  ASSERT_TRUE(capture(shown, &error)) << error;
  EXPECT_EQ(greenPixels(shown), 0) << "more than the changed rectangles reached the server";
  EXPECT_EQ(shown.pixel(205, 155), (plat::Rgba{255, 0, 0, 255})) << "the old place shows the stage again";
  EXPECT_EQ(shown.pixel(705, 305), (plat::Rgba{0, 0, 255, 255}));

  // Nothing changes: nothing is presented.
  paintSurfaceGreen();
  app_->renderFrame();
  EXPECT_EQ(app_->framesShown(), shownBefore + 1);
  EXPECT_TRUE(app_->presented().empty());
  ASSERT_TRUE(capture(shown, &error)) << error;
  EXPECT_EQ(greenPixels(shown), 0);

  // An exposed window is presented whole again, without drawing anything.
  SDL_Event expose{};
  expose.type = SDL_WINDOWEVENT;
  expose.window.windowID = SDL_GetWindowID(app_->sdlWindow());
  expose.window.event = SDL_WINDOWEVENT_EXPOSED;
  app_->handleEvent(expose);
  app_->renderFrame();
  EXPECT_TRUE(app_->renderer().drawn().empty());
  EXPECT_EQ(app_->presented(), (std::vector<plat::PixelClip>{plat::PixelClip{0, 0, kWinW, kWinH}}));
  ASSERT_TRUE(capture(shown, &error)) << error;
  EXPECT_EQ(greenPixels(shown), 0);
  EXPECT_EQ(shown.pixel(100, 100), (plat::Rgba{255, 0, 0, 255}));
}

}  // namespace
