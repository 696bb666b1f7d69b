// The game's window on a real X server: `duskhollow --window` under a private
// Xvfb shows the same language screen as the headless screenshot, takes real
// pointer presses (through the X server, moved and clicked by xdotool) on a
// language and on Continue, shows the title, and ends with status 0 on a
// window manager's close request.
//
// The pictures are compared after scaling the headless 1920 x 1100
// screenshot down to the window's size (area averaging): the window draws
// the stage at its own pixel size, so edges of shapes and glyphs are
// anti-aliased a little differently, and nothing else should differ. Two
// measures, both in levels of 0..255 per channel:
//  - the mean over the whole picture must stay below kMeanTolerance;
//  - the mean over each 32 x 32 block must stay below kBlockTolerance, so
//    that one control drawn wrong or missing (a few percent of the picture,
//    lost in the overall mean) is still seen.
// Measured (the same in the sanitizer build: the drawing is deterministic):
// the same screen differs by about 1.4 levels overall and by up to 20 in its
// worst block (small CJK labels, whose glyphs are hinted differently at the
// two sizes); the language screen with another language marked differs by
// about 4 overall but by over 70 in a block, the title from the language
// screen by over 30 overall and 120 in a block. The tolerances (3 and 40)
// sit about half way, in both directions.
//
// Every wait is a bounded poll (kWaitMs, generous for a loaded machine and
// for the sanitizer build); nothing waits on a fixed sleep.
#include <gtest/gtest.h>

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/headless_driver.h"
#include "platform/render/image.h"
#include "platform/window/window_app.h"
#include "tests/app/x_close_request.h"
#include "tests/support/png_file.h"
#include "tests/support/temp_folder.h"
#include "tests/support/x_server.h"

namespace fs = std::filesystem;
using nlohmann::json;
using test_support::ChildProcess;
using test_support::ToolRun;

namespace {

constexpr double kWaitMs = 30000;
constexpr double kMeanTolerance = 3;
constexpr double kBlockTolerance = 40;
constexpr int kBlock = 32;
constexpr const char* kPanel = "Lmc.#0";
constexpr double kStageW = 1920, kStageH = 1100;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
constexpr bool kSanitized = __has_feature(address_sanitizer);
#else
constexpr bool kSanitized = false;
#endif

// A control's centre on the stage, from the driver's bounds.
struct Centre {
  double x = 0, y = 0;
};

// How far one picture is from another of the same size.
struct Difference {
  double mean = 1e9;       // over every channel of every pixel
  double worstBlock = 1e9;  // the largest mean of one block
  int worstX = 0, worstY = 0;  // that block's top left corner in the window
  bool within() const { return mean < kMeanTolerance && worstBlock < kBlockTolerance; }
  std::string text() const {
    return "mean " + std::to_string(mean) + ", worst block " + std::to_string(worstBlock) + " at " +
           std::to_string(worstX) + "," + std::to_string(worstY);
  }
};

using test_support::readPng;

// The picture scaled to w x h, each pixel the mean of the source pixels
// whose centres fall inside it.
plat::Image scaledTo(const plat::Image& from, int w, int h) {
  plat::Image to(w, h);
  const double sx = static_cast<double>(from.width()) / w, sy = static_cast<double>(from.height()) / h;
  for (int y = 0; y < h; ++y) {
    const int y0 = static_cast<int>(std::ceil(y * sy - 0.5));
    const int y1 = std::max(y0 + 1, static_cast<int>(std::ceil((y + 1) * sy - 0.5)));
    for (int x = 0; x < w; ++x) {
      const int x0 = static_cast<int>(std::ceil(x * sx - 0.5));
      const int x1 = std::max(x0 + 1, static_cast<int>(std::ceil((x + 1) * sx - 0.5)));
      double sum[3] = {0, 0, 0};
      int n = 0;
      for (int v = y0; v < std::min(y1, from.height()); ++v)
        for (int u = x0; u < std::min(x1, from.width()); ++u, ++n) {
          const std::uint8_t* p = from.row(v) + u * 4;
          for (int k = 0; k < 3; ++k) sum[k] += p[k];
        }
      std::uint8_t* q = to.row(y) + x * 4;
      for (int k = 0; k < 3; ++k) q[k] = static_cast<std::uint8_t>(n ? std::lround(sum[k] / n) : 0);
      q[3] = 255;
    }
  }
  return to;
}

// The window's picture against the headless screenshot of the same screen.
Difference compare(const plat::Image& window, const plat::Image& screenshot) {
  Difference d;
  if (window.empty() || screenshot.empty()) return d;
  const plat::Image ref = scaledTo(screenshot, window.width(), window.height());
  const int bw = (window.width() + kBlock - 1) / kBlock, bh = (window.height() + kBlock - 1) / kBlock;
  std::vector<double> blockSum(static_cast<std::size_t>(bw) * bh, 0);
  std::vector<int> blockCount(blockSum.size(), 0);
  double total = 0;
  for (int y = 0; y < window.height(); ++y) {
    const std::uint8_t* a = window.row(y);
    const std::uint8_t* b = ref.row(y);
    for (int x = 0; x < window.width(); ++x) {
      const double px = (std::abs(a[x * 4] - b[x * 4]) + std::abs(a[x * 4 + 1] - b[x * 4 + 1]) +
                         std::abs(a[x * 4 + 2] - b[x * 4 + 2])) / 3.0;
      total += px;
      const std::size_t block = static_cast<std::size_t>(y / kBlock) * bw + x / kBlock;
      blockSum[block] += px;
      ++blockCount[block];
    }
  }
  d.mean = total / (static_cast<double>(window.width()) * window.height());
  d.worstBlock = 0;
  for (std::size_t i = 0; i < blockSum.size(); ++i) {
    if (blockCount[i] && blockSum[i] / blockCount[i] > d.worstBlock) {
      d.worstBlock = blockSum[i] / blockCount[i];
      d.worstX = static_cast<int>(i % bw) * kBlock;
      d.worstY = static_cast<int>(i / bw) * kBlock;
    }
  }
  return d;
}

class XWindowTest : public ::testing::Test {
 protected:
  void SetUp() override { std::ofstream(work_.path() / "lsan.supp") << "leak:libdbus-1.so\n"; }
  void TearDown() override {
    game_.stop();  // before its server
    if (HasFailure()) {
      // Kept for a look: the captures, the headless screenshots and the logs.
      const fs::path kept = work_.path().string() + "-kept";
      std::error_code ec;
      fs::rename(work_.path(), kept, ec);
      fs::create_directories(work_.path(), ec);
      std::cerr << "the window test's files are kept in " << kept << "\n";
    }
  }

  static json ask(app::HeadlessDriver& d, const std::string& line) {
    json answer = json::parse(d.execute(line));
    EXPECT_TRUE(answer["ok"]) << line << ": " << answer.dump();
    return answer;
  }
  static Centre centreOf(app::HeadlessDriver& d, const std::string& path) {
    json b = ask(d, "get " + path);
    if (!b["ok"].get<bool>()) return {};
    return Centre{b["x"].get<double>() + b["width"].get<double>() / 2,
                  b["y"].get<double>() + b["height"].get<double>() / 2};
  }
  plat::Image screenshot(app::HeadlessDriver& d, const std::string& name) {
    const fs::path file = work_.path() / (name + ".png");
    ask(d, "screenshot " + file.string());
    plat::Image image;
    EXPECT_TRUE(readPng(file, image)) << file;
    return image;
  }

  // The game's (and the tools') environment: the private display, no
  // Wayland, and no sound device. The sanitizer build of the game (the same
  // preset's executable) is kept off GL, as the offscreen window tests are
  // (the window's surface under X11 never uses it anyway): the GL driver
  // leaks when it is unloaded, and so does the D-Bus library SDL's X video
  // opens, and the leak check would count both against the game.
  std::vector<std::string> xEnv() const {
    std::vector<std::string> changes = {"DISPLAY=" + x_.display(), "WAYLAND_DISPLAY", "SDL_VIDEODRIVER=x11",
                                        "SDL_AUDIODRIVER=dummy"};
    if (kSanitized) {
      const char* lsan = std::getenv("LSAN_OPTIONS");
      const std::string suppressions = "suppressions=" + (work_.path() / "lsan.supp").string();
      changes.push_back("LSAN_OPTIONS=" + (lsan && *lsan ? std::string(lsan) + ":" : "") + suppressions);
      changes.push_back("SDL_FRAMEBUFFER_ACCELERATION=0");
    }
    return test_support::environmentWith(changes);
  }
  ToolRun tool(const std::vector<std::string>& argv, double timeoutMs = 10000) const {
    return test_support::runTool(argv, xEnv(), work_.path(), timeoutMs);
  }

  // The window's picture now, through xwd.
  bool capture(plat::Image& image, std::string* error) {
    const fs::path file = work_.path() / "window.xwd";
    ToolRun r = tool({"xwd", "-id", std::to_string(window_), "-silent", "-out", file.string()});
    if (r.code != 0) {
      *error = "xwd: " + r.err;
      return false;
    }
    return test_support::readXwd(file, image, error);
  }

  // Polls the window until it shows the screen, or the time is up; the last
  // difference measured.
  Difference waitForScreen(const plat::Image& screen, const std::string& name) {
    Difference last;
    plat::Image shot;
    std::string error;
    test_support::pollUntil(
        kWaitMs,
        [&] {
          if (!game_.running()) return true;
          if (!capture(shot, &error)) return false;
          last = compare(shot, screen);
          return last.within();
        },
        200);
    if (!shot.empty()) plat::writePng(shot, (work_.path() / ("window-" + name + ".png")).string());
    EXPECT_TRUE(last.within()) << "the window did not come to show " << name << " within " << kWaitMs
                               << " ms: " << last.text() << (error.empty() ? "" : "; " + error)
                               << (game_.running() ? "" : "; the game has ended") << "\n"
                               << "the game's log: " << test_support::VirtualXServer::tail(work_.path() / "game.err");
    shown_ = shot;
    return last;
  }

  // A real press and release at a stage point: the pointer is moved into the
  // window at the point's place in it and the button clicked.
  void click(Centre c) {
    const int wx = static_cast<int>(std::lround(c.x * shown_.width() / kStageW));
    const int wy = static_cast<int>(std::lround(c.y * shown_.height() / kStageH));
    ToolRun r = tool({"xdotool", "mousemove", "--window", std::to_string(window_), std::to_string(wx),
                      std::to_string(wy), "click", "1"});
    EXPECT_EQ(r.code, 0) << "xdotool: " << r.err;
  }

  test_support::TempFolder work_{"dh-xwindow"};
  test_support::VirtualXServer x_;
  ChildProcess game_;
  unsigned long window_ = 0;
  plat::Image shown_;
};

TEST_F(XWindowTest, TheWindowShowsTheLanguageScreenTakesRealClicksAndClosesOnRequest) {
  std::string why;
  if (!x_.start(work_.path(), &why)) GTEST_SKIP() << "no virtual X server: " << why;

  std::string error;
  const std::vector<std::string> argv = {DH_DUSKHOLLOW_EXE, "--window", "--storage", (work_.path() / "game").string(),
                                         "--now", "1767225600000", "--tz", "UTC"};
  ASSERT_TRUE(game_.start(argv, xEnv(), work_.path() / "game.out", work_.path() / "game.err", &error)) << error;

  // While the game starts, the headless run of the same start: its screens,
  // and where the two controls lie on the stage.
  plat::Image language, marked, title;
  Centre l19, next;
  {
    app::Options o;
    o.headless = true;
    o.storage = (work_.path() / "headless").string();
    o.nowEpochMs = 1767225600000.0;
    o.timeZone = "UTC";
    app::HeadlessDriver d(o);
    ask(d, "advance 9000");
    ASSERT_EQ(ask(d, "get .")["currentLabel"], "LangBg");
    language = screenshot(d, "language");
    l19 = centreOf(d, std::string(kPanel) + ".l19");
    next = centreOf(d, std::string(kPanel) + ".Titlecontinue");
    ask(d, std::string("click ") + kPanel + ".l19");
    ask(d, "advance 3000");
    marked = screenshot(d, "language-marked");
    ask(d, std::string("click ") + kPanel + ".Titlecontinue");
    ask(d, "advance 9000");
    ASSERT_EQ(ask(d, "get .")["currentLabel"], "Title");
    title = screenshot(d, "title");
  }
  ASSERT_FALSE(language.empty() || marked.empty() || title.empty());
  // The measures tell these screens apart.
  const plat::WindowOptions window;
  for (const plat::Image* other : {&marked, &title}) {
    const Difference d = compare(scaledTo(*other, window.width, window.height), language);
    ASSERT_FALSE(d.within()) << d.text();
  }

  // The window, once mapped: xdotool waits for it, within a bounded time.
  {
    ChildProcess search;
    ASSERT_TRUE(search.start({test_support::onPath("xdotool"), "search", "--sync", "--onlyvisible", "--name",
                              "^Duskhollow$"},
                             xEnv(), work_.path() / "search.out", work_.path() / "search.err", &error))
        << error;
    test_support::pollUntil(kWaitMs, [&] { return !search.running() || !game_.running(); });
    ASSERT_TRUE(search.status()) << "no window within " << kWaitMs << " ms; the game's log: "
                                 << test_support::VirtualXServer::tail(work_.path() / "game.err");
    std::ifstream found(work_.path() / "search.out");
    found >> window_;
    ASSERT_NE(window_, 0u) << "xdotool found no window";
  }

  // The first launch ends on the language screen.
  ASSERT_TRUE(waitForScreen(language, "language").within());
  ASSERT_EQ(shown_.width(), window.width);
  ASSERT_EQ(shown_.height(), window.height);
  click(l19);
  ASSERT_TRUE(waitForScreen(marked, "language-marked").within());
  click(next);
  ASSERT_TRUE(waitForScreen(title, "title").within());

  // A window manager's close request ends the game normally.
  ASSERT_TRUE(test_support::sendCloseRequest(x_.display(), window_, &error)) << error;
  std::optional<int> status = game_.waitExit(kWaitMs);
  ASSERT_TRUE(status) << "the game did not end within " << kWaitMs << " ms of the close request";
  ASSERT_TRUE(WIFEXITED(*status)) << "ended by signal " << WTERMSIG(*status);
  EXPECT_EQ(WEXITSTATUS(*status), 0) << test_support::VirtualXServer::tail(work_.path() / "game.err");
}

}  // namespace
