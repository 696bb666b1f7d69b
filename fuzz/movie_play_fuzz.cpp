// Loads a content package from the input as a downloaded level would be, and
// when it loads, puts its root on a stage and plays it: a few hundred frames
// on the virtual clock with presses and releases at fixed points between
// them, then unloads it. Nothing a package holds may crash the runtime, hang
// it or take memory without bound.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>

#include "runtime/content/class_domain.h"
#include "runtime/content/class_registry.h"
#include "runtime/content/movie.h"
#include "runtime/content/movie_loader.h"
#include "runtime/core/log.h"
#include "runtime/display/movie_clip.h"
#include "runtime/display/stage.h"
#include "runtime/loop/event_loop.h"

namespace {

// A behaviour whose operations move its own timeline, so that packages can
// reach the code paths of called operations too.
class FuzzClip : public rt::MovieClip {
 public:
  FuzzClip() { registerOperations(*this, handlers); }

  void hop() { gotoAndPlay(currentFrame() + 1); }
  void back() { gotoAndStop(1); }
  void halt() { stop(); }

  static constexpr rt::Handler<FuzzClip> handlers[] = {
      {"hop", &FuzzClip::hop}, {"back", &FuzzClip::back}, {"halt", &FuzzClip::halt}};
};

class FuzzBridge : public rt::Referent {};

constexpr int kFrames = 300;
constexpr int kFramesPerStep = 30;
constexpr double kFrameRate = 60;

// Where presses go, one after each step of frames.
constexpr double kPresses[][2] = {{960, 550}, {10, 10}, {1900, 1090}, {480, 275}, {1440, 825}};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The runtime says a great deal about a bad package; none of it matters here.
  static const bool quiet = [] {
    rt::log::setSink([](rt::log::Level, std::string_view) {});
    return true;
  }();
  (void)quiet;

  rt::ClassRegistry registry;
  registry.add<FuzzClip>("FuzzClip");
  registry.add<FuzzBridge>("FuzzBridge");
  rt::UnloadHooks hooks;

  rt::EventLoop loop{rt::ClockMode::Virtual};
  loop.setFrameRate(kFrameRate);
  auto stage = std::make_shared<rt::Stage>(loop);
  auto main = std::make_shared<rt::MovieClip>();
  stage->setMainTimeline(main);

  rt::MovieLoader::Options options;
  options.registry = &registry;
  options.hooks = &hooks;
  {
    rt::MovieLoader loader(loop, "/nonexistent", options);
    auto domain = rt::ClassDomain::create("fuzz", rt::ClassDomain::createGlobal("app", registry));
    loader.loadBytes(std::string(reinterpret_cast<const char*>(data), size), domain, "fuzz");
    loop.runDue();
    if (auto root = loader.content()) {
      main->addChild(root);
      const double stepMs = 1000.0 * kFramesPerStep / kFrameRate;
      for (int frame = 0, press = 0; frame < kFrames; frame += kFramesPerStep, ++press) {
        loop.advance(stepMs);
        const auto& at = kPresses[press % std::size(kPresses)];
        stage->pointerDown(at[0], at[1]);
        stage->pointerMove(at[0] + 5, at[1] + 5);
        stage->pointerUp(at[0] + 5, at[1] + 5);
      }
      if (auto clip = std::dynamic_pointer_cast<rt::MovieClip>(root)) {
        clip->gotoAndPlay(1);
        loop.advance(stepMs);
      }
    }
    loader.unload();
  }
  main->removeChildren();
  loop.runDue();
  return 0;
}
