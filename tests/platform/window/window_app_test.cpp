// The window under SDL's offscreen video driver: input mapped to the stage,
// the back key, activation, quitting, quality and the frames it shows.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/window/window_app.h"
#include "platform/window/window_surface.h"
#include "runtime/display/display.h"

namespace {

// One event as a listener received it. The positions are stage coordinates, not window pixels, and
// a listener that has no position or key to report leaves those fields at zero.
struct Recorded {
  std::string type;
  double x = 0, y = 0;
  int key = 0;
};

// Gives each test a loop, a stage and a log of the events the stage sends. Tests feed hand-made
// SDL events to a window from openWindow() and then read the log through ofType().
class WindowTest : public ::testing::Test {
 protected:
  // The driver variables come first because SDL reads them when video starts, which must not
  // happen before a test opens its window.
  void SetUp() override {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // The offscreen driver's own window surface, without a GL texture behind
    // it: the offscreen driver's GL is a software GL that leaks when unloaded.
    ::setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
    stage = std::make_shared<rt::Stage>(loop);
    // A clip covering the stage takes the presses.
    button = std::make_shared<rt::MovieClip>();
    auto bg = std::make_shared<rt::Shape>();
    // The fill gives a press at any stage position something to hit. It is also the red background
    // that the pixel tests compare against.
    bg->addRect(0, 0, rt::Stage::kWidth, rt::Stage::kHeight, 0xFF0000);
    button->addChild(bg);
    stage->addChild(button);
    for (const char* type : {rt::events::press, rt::events::release, rt::events::move}) {
      button->addEventListener(type, rt::DisplayObject::Listener::anonymous([this](rt::Event& e) {
        seen.push_back(Recorded{e.type(), e.stageX, e.stageY, 0});
      }));
    }
    for (const char* type : {rt::events::activate, rt::events::deactivate}) {
      stage->addEventListener(type, rt::DisplayObject::Listener::anonymous(
                                        [this](rt::Event& e) { seen.push_back(Recorded{e.type(), 0, 0, 0}); }));
    }
    stage->addEventListener(rt::events::stageLeave, rt::DisplayObject::Listener::anonymous(
                                                        [this](rt::Event& e) { seen.push_back(Recorded{e.type()}); }));
    stage->addEventListener(rt::events::keyDown, rt::DisplayObject::Listener::anonymous([this](rt::Event& e) {
      seen.push_back(Recorded{e.type(), 0, 0, e.key});
      if (preventBack && e.key == rt::keys::back) e.preventDefault();
    }));
  }
  // The text measurer is set through a free function and does not belong to the stage, so it is
  // cleared here to keep one test's measurer from reaching the next.
  void TearDown() override { rt::setTextMeasurer(nullptr); }

  // A failed open is reported with EXPECT because gtest's fatal ASSERT needs a function returning
  // void; the caller gets the app either way. The app was given references to the fixture's loop
  // and stage, so it must not outlive the test.
  std::unique_ptr<plat::WindowApp> openWindow(int w, int h) {
    plat::WindowOptions o;
    o.width = w;
    o.height = h;
    o.hidden = true;
    auto app = std::make_unique<plat::WindowApp>(loop, *stage, o);
    std::string error;
    EXPECT_TRUE(app->open(&error)) << error;
    return app;
  }

  // A blue 100 x 100 square at 200, 200 on the stage.
  std::shared_ptr<rt::Shape> addSquare() {
    auto square = std::make_shared<rt::Shape>();
    // Drawn at the shape's own origin and placed with setX and setY, so a test moves it by
    // changing its position and never redraws it.
    square->addRect(0, 0, 100, 100, 0x0000FF);
    square->setX(200);
    square->setY(200);
    stage->addChild(square);
    return square;
  }

  // Returns copies in the order the events arrived, so index 0 is the earliest. An empty result
  // means no such event was seen, and callers check the size before indexing.
  std::vector<Recorded> ofType(const std::string& type) const {
    std::vector<Recorded> out;
    for (const auto& r : seen)
      if (r.type == type) out.push_back(r);
    return out;
  }

  // x and y are window pixels. The default which of 0 stands for an ordinary mouse;
  // SDL_TOUCH_MOUSEID is how SDL marks mouse events it makes up from touches.
  static SDL_Event mouseButton(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
  }
  // Unlike the mouse, SDL gives finger positions as fractions of the window, so 0.5 is the middle
  // whatever the window's size.
  static SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
  }
  static SDL_Event key(SDL_Keycode k, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = k;
    e.key.repeat = repeat ? 1 : 0;
    return e;
  }
  // Needs an app whose window is open, since the event carries that window's SDL id.
  SDL_Event windowEvent(plat::WindowApp& app, Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(app.sdlWindow());
    e.window.event = what;
    return e;
  }

  // Declared before the stage, which is built on it: members are destroyed in reverse order, so
  // the loop goes after the fixture's hold on the stage.
  rt::EventLoop loop;
  std::shared_ptr<rt::Stage> stage;
  std::shared_ptr<rt::MovieClip> button;
  // Grows through the whole test, so a test that loops over cases has to clear it before counting
  // again.
  std::vector<Recorded> seen;
  bool preventBack = false;
};

// Each axis has its own factor. In the 800 x 800 window, x 400 becomes 400 * 1920 / 800 = 960 and
// y 200 becomes 200 * 1100 / 800 = 275.
TEST_F(WindowTest, MouseIsScaledToTheStretchedStage) {
  struct Case {
    int winW, winH, x, y;
    double stageX, stageY;
  };
  const Case cases[] = {
      {960, 550, 480, 275, 960, 550},   // half size
      {800, 800, 400, 200, 960, 275},   // square window: stretched, not letterboxed
      {1920, 1100, 10, 1090, 10, 1090}, // the stage's own size
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.winW) + "x" + std::to_string(c.winH));
    seen.clear();
    auto app = openWindow(c.winW, c.winH);
    app->handleEvent(mouseButton(SDL_MOUSEBUTTONDOWN, c.x, c.y));
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = c.x;
    move.motion.y = c.y;
    app->handleEvent(move);
    app->handleEvent(mouseButton(SDL_MOUSEBUTTONUP, c.x, c.y));
    // Fatal, because the lines below index the first press and an empty list has none.
    ASSERT_EQ(ofType(rt::events::press).size(), 1u);
    EXPECT_NEAR(ofType(rt::events::press)[0].x, c.stageX, 0.01);
    EXPECT_NEAR(ofType(rt::events::press)[0].y, c.stageY, 0.01);
    EXPECT_EQ(ofType(rt::events::move).size(), 1u);
    EXPECT_EQ(ofType(rt::events::release).size(), 1u);
  }
}

// SDL can report one touch both as a finger and as a made-up mouse press; taking both would press
// twice for a single touch.
TEST_F(WindowTest, OnlyTheLeftButtonAndRealMousePress) {
  auto app = openWindow(960, 550);
  app->handleEvent(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, 0, SDL_BUTTON_RIGHT));
  app->handleEvent(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_TOUCH_MOUSEID));
  EXPECT_TRUE(ofType(rt::events::press).empty());
}

// Finger 7 holds the pointer from its down to its up, and finger 8 can take over only with a new
// down after that. Fractions scale by the stage size: 0.25 gives 0.25 * 1920 = 480 and 0.5 gives
// 0.5 * 1100 = 550. The last down, at 1.5 and -1, is held to the edges at 1920 and 0.
TEST_F(WindowTest, TheFirstFingerIsThePointer) {
  auto app = openWindow(960, 550);
  app->handleEvent(finger(SDL_FINGERDOWN, 7, 0.25f, 0.5f));
  app->handleEvent(finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f));    // a second finger: ignored
  app->handleEvent(finger(SDL_FINGERMOTION, 8, 0.8f, 0.8f));  // ignored
  app->handleEvent(finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f));
  app->handleEvent(finger(SDL_FINGERUP, 8, 0.8f, 0.8f));  // ignored
  app->handleEvent(finger(SDL_FINGERUP, 7, 0.5f, 0.25f));
  app->handleEvent(finger(SDL_FINGERDOWN, 8, 1.5f, -1.f));  // now the pointer; kept on the stage
  auto presses = ofType(rt::events::press);
  ASSERT_EQ(presses.size(), 2u);
  EXPECT_NEAR(presses[0].x, 480, 0.01);
  EXPECT_NEAR(presses[0].y, 550, 0.01);
  EXPECT_NEAR(presses[1].x, 1920, 0.01);
  EXPECT_NEAR(presses[1].y, 0, 0.01);
  ASSERT_EQ(ofType(rt::events::move).size(), 1u);
  EXPECT_NEAR(ofType(rt::events::move)[0].x, 960, 0.01);
  ASSERT_EQ(ofType(rt::events::release).size(), 1u);
  EXPECT_NEAR(ofType(rt::events::release)[0].y, 275, 0.01);
}

// Escape and the platform's back key both reach the stage as rt::keys::back. Quitting is the
// default action that follows, so a listener calling preventDefault() stops it. A repeat is not
// passed on as back, so holding the key does not quit.
TEST_F(WindowTest, BackKeyQuitsUnlessPrevented) {
  struct Case {
    const char* name;
    SDL_Keycode sym;
    bool repeat, prevent;
    bool backSeen, quits;
  };
  const Case cases[] = {
      {"escape", SDLK_ESCAPE, false, false, true, true},
      {"platform back", SDLK_AC_BACK, false, false, true, true},
      {"prevented", SDLK_AC_BACK, false, true, true, false},
      {"held key repeats nothing", SDLK_ESCAPE, true, false, false, false},
      {"another key", SDLK_a, false, false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    seen.clear();
    preventBack = c.prevent;
    // A loop and stage per case, so that a quit requested in one case cannot be read as the result
    // of the next.
    rt::EventLoop own;
    auto st = std::make_shared<rt::Stage>(own);
    bool back = false;
    st->addEventListener(rt::events::keyDown, rt::DisplayObject::Listener::anonymous([&](rt::Event& e) {
      if (e.key == rt::keys::back) back = true;
      if (c.prevent) e.preventDefault();
    }));
    plat::WindowOptions o;
    o.hidden = true;
    plat::WindowApp app(own, *st, o);
    ASSERT_TRUE(app.open());
    app.handleEvent(key(c.sym, c.repeat));
    EXPECT_EQ(back, c.backSeen);
    EXPECT_EQ(own.quitRequested(), c.quits);
  }
}

// A replaced action takes the place of the quit, while the stage still receives its key event.
TEST_F(WindowTest, BackActionCanBeReplaced) {
  auto app = openWindow(960, 550);
  int backs = 0;
  app->setBackAction([&] { ++backs; });
  app->handleEvent(key(SDLK_ESCAPE));
  EXPECT_EQ(backs, 1);
  EXPECT_FALSE(loop.quitRequested());
  auto keys = ofType(rt::events::keyDown);
  ASSERT_EQ(keys.size(), 1u);
  EXPECT_EQ(keys[0].key, rt::keys::back);
}

// Focus, minimizing and the app's background state all feed one active flag, and the stage hears
// of it only when the flag changes. Six events therefore give four notices: focus lost, restored,
// background and foreground.
TEST_F(WindowTest, FocusAndBackgroundDeactivateOnce) {
  auto app = openWindow(960, 550);
  SDL_Event bg{};
  bg.type = SDL_APP_WILLENTERBACKGROUND;
  SDL_Event fg{};
  fg.type = SDL_APP_DIDENTERFOREGROUND;
  app->handleEvent(windowEvent(*app, SDL_WINDOWEVENT_FOCUS_LOST));
  app->handleEvent(windowEvent(*app, SDL_WINDOWEVENT_MINIMIZED));  // already inactive
  EXPECT_FALSE(app->active());
  app->handleEvent(windowEvent(*app, SDL_WINDOWEVENT_RESTORED));
  app->handleEvent(windowEvent(*app, SDL_WINDOWEVENT_FOCUS_GAINED));  // already active
  app->handleEvent(bg);
  app->handleEvent(fg);
  // Both types go into one list because the order between them is what is tested; two ofType()
  // calls would lose it.
  std::vector<std::string> types;
  for (const auto& r : seen)
    if (r.type == rt::events::activate || r.type == rt::events::deactivate) types.push_back(r.type);
  EXPECT_EQ(types, (std::vector<std::string>{"deactivate", "activate", "deactivate", "activate"}));
}

TEST_F(WindowTest, ClosingQuitsAndLeavingReportsTheStage) {
  auto app = openWindow(960, 550);
  app->handleEvent(windowEvent(*app, SDL_WINDOWEVENT_LEAVE));
  EXPECT_EQ(ofType(rt::events::stageLeave).size(), 1u);
  EXPECT_FALSE(loop.quitRequested());
  app->handleEvent(windowEvent(*app, SDL_WINDOWEVENT_CLOSE));
  EXPECT_TRUE(loop.quitRequested());
}

// The hint is SDL's process-wide setting for how textures are scaled, where "0" is nearest pixel
// and "1" is linear. The order Low, High, Medium makes each call change the value left by the one
// before.
TEST_F(WindowTest, QualitySetsTheScaleHint) {
  auto app = openWindow(960, 550);
  struct Case {
    plat::Quality q;
    const char* hint;
  };
  for (Case c : {Case{plat::Quality::Low, "0"}, Case{plat::Quality::High, "2"}, Case{plat::Quality::Medium, "1"}}) {
    app->setQuality(c.q);
    EXPECT_STREQ(SDL_GetHint(SDL_HINT_RENDER_SCALE_QUALITY), c.hint);
    EXPECT_EQ(app->renderer().quality(), c.q);
  }
  app->setImmersive(true);
  EXPECT_TRUE(app->immersive());
}

TEST_F(WindowTest, ShowsTheStage) {
  auto app = openWindow(960, 550);
  // The right half of the stage turns blue.
  auto half = std::make_shared<rt::Shape>();
  // Stage x 960 falls at window x 480 in this half-size window, so the samples at 200 and 700 lie
  // well inside the two colours, away from the edge.
  half->addRect(960, 0, 960, 1100, 0x0000FF);
  stage->addChild(half);
  app->renderFrame();
  EXPECT_EQ(app->framesShown(), 1u);
  const plat::Image& f = app->frame();
  ASSERT_EQ(f.width(), 960);
  ASSERT_EQ(f.height(), 550);
  EXPECT_EQ(f.pixel(200, 275), (plat::Rgba{255, 0, 0, 255}));
  EXPECT_EQ(f.pixel(700, 275), (plat::Rgba{0, 0, 255, 255}));
  // The frame is the drawn image, while readBack() fetches what the window shows, so these checks
  // cover presenting as well as drawing.
  plat::Image shown;
  ASSERT_TRUE(app->readBack(shown));
  ASSERT_EQ(shown.width(), 960);
  EXPECT_EQ(shown.pixel(200, 275).r, 255);
  EXPECT_EQ(shown.pixel(700, 275).b, 255);
  EXPECT_EQ(shown.pixel(700, 275).r, 0);
}

TEST_F(WindowTest, StepsDrawAfterEachFrameTick) {
  auto app = openWindow(480, 275);
  int frames = 0;
  // Each frame moves a square, so that each has something to draw.
  auto square = std::make_shared<rt::Shape>();
  square->addRect(0, 0, 40, 40, 0x00FF00);
  stage->addChild(square);
  stage->addEventListener(rt::events::enterFrame, rt::DisplayObject::Listener::anonymous([&](rt::Event&) {
                            ++frames;
                            square->setX(square->x() + 50);
                          }));
  // A queued SDL event is handled by the next step.
  SDL_Event press = mouseButton(SDL_MOUSEBUTTONDOWN, 240, 100);
  // The press lands at stage 960, 400, below the moving square's 0 to 40 rows, so it reaches the
  // button whose listener records it.
  SDL_PushEvent(&press);
  // Bounded to 30 steps, so a stage that never ticks fails the checks below instead of hanging the
  // test.
  for (int i = 0; i < 30 && frames < 3; ++i) app->step(50);
  EXPECT_GE(frames, 3);
  EXPECT_GE(app->framesShown(), 3u);
  EXPECT_EQ(ofType(rt::events::press).size(), 1u);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  // Queued before run() is entered, because run() does not come back until a quit is seen.
  SDL_PushEvent(&quit);
  app->run();  // returns once the quit is seen
  EXPECT_TRUE(loop.quitRequested());
}

// A frame draws and presents only what changed, and a frame in which nothing
// changed shows nothing; the window still shows the whole stage as it is.
TEST_F(WindowTest, FramesDrawOnlyWhatChanged) {
  auto app = openWindow(960, 550);
  auto square = addSquare();
  app->renderFrame();
  ASSERT_EQ(app->framesShown(), 1u);
  // The first frame has nothing earlier to build on, so the whole window counts as changed.
  EXPECT_EQ(app->renderer().drawn(), (std::vector<plat::PixelClip>{plat::PixelClip{0, 0, 960, 550}}));
  EXPECT_EQ(app->presented(), app->renderer().drawn());

  app->renderFrame();
  EXPECT_EQ(app->framesShown(), 1u) << "nothing changed, yet a frame was shown";
  EXPECT_TRUE(app->renderer().drawn().empty());
  EXPECT_TRUE(app->presented().empty());

  // At half size the square leaves pixels 100 to 150 and arrives at 500 to 550, with rows 100 to
  // 150 both times. Two pixels more on each side give 98 to 152 and 498 to 552. The old place must
  // be drawn too, or the square would stay visible there.
  square->setX(1000);
  app->renderFrame();
  EXPECT_EQ(app->framesShown(), 2u);
  // Where the square was and where it is (half size in the window), with the
  // pixels that edges reach.
  EXPECT_EQ(app->renderer().drawn(),
            (std::vector<plat::PixelClip>{plat::PixelClip{98, 98, 152, 152}, plat::PixelClip{498, 98, 552, 152}}));
  EXPECT_EQ(app->presented(), app->renderer().drawn()) << "the window is the frame's size: presented as drawn";
  plat::Image shown;
  ASSERT_TRUE(app->readBack(shown));
  EXPECT_EQ(shown.pixel(125, 125).r, 255) << "the old place shows the stage again";
  EXPECT_EQ(shown.pixel(125, 125).b, 0);
  EXPECT_EQ(shown.pixel(525, 125).b, 255);
  EXPECT_EQ(shown.pixel(525, 125).r, 0);
  // This point lies outside both rectangles, so it shows that a partial present leaves the rest of
  // the window intact.
  EXPECT_EQ(shown.pixel(700, 400).r, 255) << "what did not change is still shown";
}

// A window with more pixels than the stage shows the stage's pixel count
// stretched over it: a changed rectangle is presented where its stretch
// reaches, and the window then shows what a whole stretch of the frame shows.
TEST_F(WindowTest, ALargerWindowStretchesTheFrameRectangleByRectangle) {
  auto app = openWindow(2400, 1400);
  auto square = addSquare();
  // The second pass expects a full present although the square has not moved since the last frame:
  // a change of quality alters how every pixel is stretched, so everything is shown again.
  for (plat::Quality q : {plat::Quality::Medium, plat::Quality::Low}) {
    SCOPED_TRACE(q == plat::Quality::Low ? "low" : "medium");
    app->setQuality(q);
    app->renderFrame();
    ASSERT_EQ(app->frame().width(), 1920);
    ASSERT_EQ(app->frame().height(), 1100);
    EXPECT_EQ(app->presented(), (std::vector<plat::PixelClip>{plat::PixelClip{0, 0, 2400, 1400}}));

    // Flips between two places so that both passes have a move to draw: to 1000 in the first, back
    // to 200 in the second.
    square->setX(square->x() == 200 ? 1000 : 200);
    app->renderFrame();
    ASSERT_EQ(app->renderer().drawn().size(), 2u);
    ASSERT_EQ(app->presented().size(), 2u);
    for (std::size_t i = 0; i < 2; ++i)
      EXPECT_EQ(app->presented()[i], plat::surfaceRectOf(app->renderer().drawn()[i], 1920, 1100, 2400, 1400));
    // The square's 100 stage pixels stretch to 100 * 2400 / 1920 = 125 window pixels, which leaves
    // room for the margin but not for a present of the full width.
    EXPECT_LT(app->presented()[0].width(), 200) << "only around the square";

    plat::Image shown, whole;
    ASSERT_TRUE(app->readBack(shown));
    ASSERT_EQ(shown.width(), 2400);
    SDL_Surface* reference = SDL_CreateRGBSurfaceWithFormat(0, 2400, 1400, 32, SDL_PIXELFORMAT_XRGB8888);
    ASSERT_NE(reference, nullptr);
    // The reference stretches the same frame in one piece, with smoothing off for Low as in the
    // window. Any seam or shift at the edge of a separately stretched rectangle would show up as a
    // differing pixel.
    ASSERT_TRUE(plat::copyToSurface(app->frame(), *reference, {plat::PixelClip{0, 0, 2400, 1400}},
                                    q != plat::Quality::Low));
    ASSERT_TRUE(plat::readSurface(*reference, whole));
    SDL_FreeSurface(reference);
    // Counted and checked once, since an expectation per pixel could print over three million
    // failures.
    int differing = 0;
    for (int y = 0; y < 1400; ++y)
      for (int x = 0; x < 2400; ++x) differing += !(shown.pixel(x, y) == whole.pixel(x, y));
    EXPECT_EQ(differing, 0);
    // With the square at 1000 it spans window columns 1250 to 1375 and rows from about 255 to 382,
    // so 1312, 312 is inside it. After the move back to 200 the same point shows the red
    // background, whose blue is 0.
    EXPECT_EQ(shown.pixel(1250 + 62, 250 + 62).b, square->x() == 1000 ? 255 : 0);
  }
}

// Stands outside the fixture, whose SetUp picks a driver that works. It therefore puts the driver
// variable back and clears the text measurer itself, for the tests that run after it in the same
// process.
TEST(WindowWithoutVideo, OpenFailsCleanly) {
  ::setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
  rt::EventLoop loop;
  auto stage = std::make_shared<rt::Stage>(loop);
  plat::WindowApp app(loop, *stage);
  std::string error;
  // The failure has to come back as false with a message, and the app must remain usable enough
  // for the calls below to return.
  EXPECT_FALSE(app.open(&error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(app.isOpen());
  app.renderFrame();  // nothing to draw on: does nothing
  app.step(0);
  ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
  rt::setTextMeasurer(nullptr);
}

}  // namespace
