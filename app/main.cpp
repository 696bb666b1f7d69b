// The game executable: a window where a display exists, otherwise headless.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <vector>

#include "app/headless_driver.h"
#include "app/options.h"
#include "app/window_run.h"
#include "platform/storage/storage.h"
#include "runtime/core/log.h"

namespace {

bool displayAvailable() {
  const char* x = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  // A variable that is set but empty counts as no display.
  return (x && *x) || (w && *w);
}

int runHeadless(const app::Options& options) {
  app::HeadlessDriver driver(options);
  if (options.script) {
    std::ifstream in(*options.script);
    if (!in) {
      rt::log::error("cannot read the script " + *options.script);
      return 2;
    }
    return driver.run(in, std::cout);
  }
  return driver.run(std::cin, std::cout);
}

// Without a display and without --headless: start the game on the virtual
// clock, let it run a few seconds and leave a screenshot to look at.
int runHeadlessGlance(app::Options options) {
  // options is a copy, so this change does not reach the caller.
  options.headless = true;
  std::filesystem::path dir =
      std::filesystem::path(plat::Storage::resolveDirectory(options.storage)) / "screenshots";
  std::error_code ec;
  // An error here is not reported; if the folder is then missing, the screenshot command fails and
  // its answer is logged below.
  std::filesystem::create_directories(dir, ec);
  std::string shot = (dir / "start.png").string();
  std::istringstream script("advance 5000\nscreenshot " + shot + "\n");
  app::HeadlessDriver driver(options);
  // The answers are collected and then logged line by line, so standard output gets none of them.
  std::ostringstream answers;
  int status = driver.run(script, answers);
  std::istringstream lines(answers.str());
  for (std::string line; std::getline(lines, line);) rt::log::info(line);
  rt::log::info("no display found, so the game ran headless for 5 s; its screenshot is " + shot);
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  app::ParseResult parsed = app::parseOptions(args);
  if (!parsed.error.empty()) {
    std::string text = parsed.error + "\n" + app::usage();
    // Drops one trailing newline, so that the logged text does not end in an empty line.
    if (text.back() == '\n') text.pop_back();
    rt::log::error(text);
    return 2;
  }
  const app::Options& options = parsed.options;
  if (options.help) {
    std::cout << app::usage();
    return 0;
  }
  if (options.version) {
    std::cout << "duskhollow 0.1.0\n";
    return 0;
  }
  // The order decides: headless wins over a requested window, and a requested window is tried even
  // when no display was found. The short run with a screenshot remains for the case where neither
  // option is given and no display is found.
  if (options.headless) return runHeadless(options);
  if (options.window || displayAvailable()) return app::runWindow(options);
  return runHeadlessGlance(options);
}
