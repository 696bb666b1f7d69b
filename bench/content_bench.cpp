// Loading a content package of about 5,000 display objects: parsing alone,
// and the whole load (parse, validate, define its classes, build the root's
// display tree) through a MovieLoader on a virtual-clock loop.
#include <benchmark/benchmark.h>

#include <string>

#include "runtime/content/class_domain.h"
#include "runtime/content/class_registry.h"
#include "runtime/content/movie.h"
#include "runtime/content/movie_loader.h"
#include "runtime/content/package.h"
#include "runtime/display/display_object.h"
#include "runtime/loop/event_loop.h"

namespace {

// These counts shape both the generated text and the expected tree. A room makes 1 + 60 + 20 + 20
// * 3 = 141 objects, so kObjects is 1 + 40 * 141 = 5641.
constexpr int kRooms = 40;
constexpr int kShapesPerRoom = 60;
constexpr int kTextsPerRoom = 20;
constexpr int kButtonsPerRoom = 20;  // each a container of two shapes
// root + rooms + per room: shapes, texts, buttons and their two shapes each
constexpr int kObjects = 1 + kRooms * (1 + kShapesPerRoom + kTextsPerRoom + kButtonsPerRoom * 3);

// Writes the package as text: 45 symbols (the stage, four shared parts and 40 rooms) that
// placements multiply into the full tree. Adding or removing a place line here changes the object
// count, so kObjects must follow.
std::string largePackage() {
  std::string s = "duskhollow-movie 1\nmovie bench\nroot stage\n\nclip stage\n  frames 3\n  label 1 start\n";
  // The stage places rooms by name before their clips are defined further down, so the package
  // also exercises forward references.
  for (int r = 0; r < kRooms; ++r)
    s += "  place room" + std::to_string(r) + " name room" + std::to_string(r) + " x " + std::to_string(r * 10) + "\n";
  s += "  action 1 stop\nend\n\n";
  s += "shape tile\n  rect 0 0 40 40 fill #336699 stroke #000000 stroke-width 2\nend\n";
  s += "shape knob\n  ellipse 0 0 20 20 fill #FFCC00\nend\n";
  s += "text caption\n  text \"Caption\"\n  size 200 30\n  font-size 20\n  colour #FFFFFF\nend\n";
  s += "container button class bench_button\n  place tile name bg\n  place knob name knob x 10 y 10\nend\n\n";
  for (int r = 0; r < kRooms; ++r) {
    s += "clip room" + std::to_string(r) + " class room_" + std::to_string(r) + "\n  frames 5\n";
    for (int i = 0; i < kShapesPerRoom; ++i)
      s += "  place tile name t" + std::to_string(i) + " x " + std::to_string(i * 3) + " y 7\n";
    for (int i = 0; i < kTextsPerRoom; ++i)
      s += "  place caption name c" + std::to_string(i) + " y " + std::to_string(i * 30) + " text \"Room " +
           std::to_string(r) + "\"\n";
    for (int i = 0; i < kButtonsPerRoom; ++i)
      s += "  place button name b" + std::to_string(i) + " x " + std::to_string(i * 50) + " scale 0.5\n";
    s += "end\n\n";
  }
  s += "end-movie\n";
  return s;
}

// Counts the object itself plus all its descendants; an object without a child list counts as 1.
int countTree(const rt::DisplayObject& object) {
  int n = 1;
  if (const auto* children = object.childList())
    for (const auto& c : *children) n += countTree(*c);
  return n;
}

void BM_ParsePackage(benchmark::State& state) {
  // Built once outside the timed loop, so only parsing is measured; its size also gives the bytes
  // per second.
  const std::string text = largePackage();
  for (auto _ : state) {
    auto result = rt::content::parsePackage(text, "bench.movie");
    if (!result.ok()) state.SkipWithError(result.firstError().c_str());
    benchmark::DoNotOptimize(result.package);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ParsePackage)->Unit(benchmark::kMillisecond);

void BM_LoadPackage(benchmark::State& state) {
  const std::string text = largePackage();
  rt::EventLoop loop(rt::ClockMode::Virtual);
  rt::ClassRegistry registry;
  rt::UnloadHooks hooks;
  rt::MovieLoader::Options options;
  // The registry stays empty, because the package names classes but no behaviour.
  options.registry = &registry;
  options.hooks = &hooks;
  rt::MovieLoader loader(loop, ".", options);
  auto global = rt::ClassDomain::createGlobal("bench", registry);
  for (auto _ : state) {
    // Each iteration loads into a new domain under the shared global one, so the package's classes
    // are defined afresh instead of being found from the round before.
    loader.loadBytes(text, rt::ClassDomain::create("level", global), "bench.movie");
    // Runs the work the load has queued on the loop; the result is looked at only after this.
    loop.runDue();
    if (!loader.loaded()) {
      state.SkipWithError("the package did not load");
      // Leaves the loop, since the lines below dereference the content.
      break;
    }
    benchmark::DoNotOptimize(loader.content());
    // The count and the unload are kept out of the measured time. The count proves that the whole
    // tree of 5641 objects was built, and unloading leaves the one loader ready for the next
    // round.
    state.PauseTiming();
    if (countTree(*loader.content()) != kObjects) state.SkipWithError("the tree is not the whole package");
    loader.unload();
    state.ResumeTiming();
  }
  // One item is one display object, so the reported rate is objects built per second.
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kObjects);
  state.counters["objects"] = kObjects;
}
BENCHMARK(BM_LoadPackage)->Unit(benchmark::kMillisecond);

}  // namespace
