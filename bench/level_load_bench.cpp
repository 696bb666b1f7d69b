// A level movie of the size of a full level (its container and level
// timeline with 80 scenes, 40 rooms and 60 close-ups of their own symbols,
// inventory items, texts and sounds: several thousand symbols and placements)
// from downloaded bytes: the check that decides whether a download is stored
// (parse and the behaviour classes), and the whole load into a class domain of
// its own, as the game page does it.
#include <benchmark/benchmark.h>

#include <string>

#include "runtime/content/class_domain.h"
#include "runtime/content/class_registry.h"
#include "runtime/content/movie.h"
#include "runtime/content/movie_loader.h"
#include "runtime/content/package.h"
#include "runtime/display/display_object.h"
#include "runtime/display/movie_clip.h"
#include "runtime/loop/event_loop.h"

namespace {

constexpr int kScenes = 80;
constexpr int kRooms = 40;
constexpr int kCloseUps = 60;
constexpr int kItems = 120;
constexpr int kPropsPerRoom = 70;      // each a shape symbol of its own
constexpr int kHotspotsPerRoom = 12;   // each a clip of two frames
constexpr int kPartsPerCloseUp = 25;
constexpr int kSounds = 60;

std::string n(int i) { return std::to_string(i); }

std::string levelPackage() {
  std::string s = "duskhollow-movie 1\nmovie DE_7\nroot levelRoot\n\n";
  s += "clip levelRoot\n  place container name gamecontainer\nend\n\n";
  s += "clip container class Rgamecontainer7 behaviour BenchContainer\n  place timeline name gameMc\nend\n\n";
  // The level timeline: one labelled frame per scene; rooms and close-ups
  // each on their frames.
  s += "clip timeline\n  frames " + n(kScenes) + "\n";
  for (int f = 1; f <= kScenes; ++f) s += "  label " + n(f) + " scene" + n(f) + "\n";
  s += "  action 1 stop\n";
  for (int r = 0; r < kRooms; ++r) s += "  place room" + n(r) + " name room" + n(r) + " frame " + n(r % kScenes + 1) + "\n";
  for (int c = 0; c < kCloseUps; ++c)
    s += "  place closeup" + n(c) + " name zoom" + n(c) + " frame " + n((c + kRooms) % kScenes + 1) + " hidden\n";
  s += "  place inventory name inventory\nend\n\n";
  s += "text label\n  size 300 40\n  font-size 24\n  colour #FFFFFF\nend\n\n";
  for (int r = 0; r < kRooms; ++r) {
    for (int p = 0; p < kPropsPerRoom; ++p)
      s += "shape prop" + n(r) + "_" + n(p) + "\n  rect 0 0 " + n(20 + p) + " " + n(30 + r) +
           " fill #336699 stroke #000000 stroke-width 2\n  ellipse 4 4 10 10 fill #FFCC00\nend\n";
    for (int h = 0; h < kHotspotsPerRoom; ++h)
      s += "clip hot" + n(r) + "_" + n(h) + "\n  frames 2\n  action 1 stop\n  place prop" + n(r) + "_" + n(h) +
           " frame 1\n  place prop" + n(r) + "_" + n(h + 1) + " frame 2\nend\n";
    s += "clip room" + n(r) + " class room_" + n(r) + "\n";
    for (int p = 0; p < kPropsPerRoom; ++p)
      s += "  place prop" + n(r) + "_" + n(p) + " name p" + n(p) + " x " + n(p * 40) + " y " + n(p * 7) + "\n";
    for (int h = 0; h < kHotspotsPerRoom; ++h) s += "  place hot" + n(r) + "_" + n(h) + " name h" + n(h) + "\n";
    s += "  place label name roomTitle text \"Room " + n(r) + "\"\nend\n\n";
  }
  for (int c = 0; c < kCloseUps; ++c) {
    s += "clip closeup" + n(c) + " class zoom_" + n(c) + "\n  frames 4\n  label 2 a1\n  label 3 a2\n  action 1 stop\n";
    for (int p = 0; p < kPartsPerCloseUp; ++p)
      s += "  place prop" + n(c % kRooms) + "_" + n(p) + " name part" + n(p) + " frames " + n(p % 4 + 1) + "-4\n";
    s += "end\n";
  }
  s += "\nclip inventory\n";
  for (int i = 0; i < kItems; ++i) s += "  place item" + n(i) + " name i" + n(i) + " hidden\n";
  s += "end\n";
  for (int i = 0; i < kItems; ++i)
    s += "clip item" + n(i) + " class inv_" + n(i) + "\n  place prop" + n(i % kRooms) + "_0\n  place label text \"item " + n(i) +
         "\"\nend\n";
  for (int k = 0; k < kSounds; ++k)
    s += "sound snd" + n(k) + " class voice" + n(k) + "_1\n  tone " + n(200 + k * 10) + " 150\nend\n";
  s += "end-movie\n";
  return s;
}

class BenchContainer : public rt::MovieClip {};

void registerBench(rt::ClassRegistry& registry) { registry.add<BenchContainer>("BenchContainer"); }

int countTree(const rt::DisplayObject& object) {
  int count = 1;
  if (const auto* children = object.childList())
    for (const auto& c : *children) count += countTree(*c);
  return count;
}

// What the game page checks before it stores a download.
void BM_CheckDownloadedLevel(benchmark::State& state) {
  const std::string text = levelPackage();
  rt::ClassRegistry registry;
  registerBench(registry);
  std::size_t symbols = 0;
  for (auto _ : state) {
    auto parsed = rt::content::parsePackage(text, "DE_7.movie");
    if (!parsed.ok()) {
      state.SkipWithError(parsed.firstError().c_str());
      break;
    }
    auto problems = rt::checkBehaviours(*parsed.package, registry);
    if (!problems.empty()) {
      state.SkipWithError(problems.front().text().c_str());
      break;
    }
    symbols = parsed.package->symbols.size();
    benchmark::DoNotOptimize(parsed.package);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
  state.counters["symbols"] = static_cast<double>(symbols);
  state.counters["KB"] = static_cast<double>(text.size()) / 1024;
}
BENCHMARK(BM_CheckDownloadedLevel)->Unit(benchmark::kMillisecond);

// The whole load from bytes into a domain of its own, root and display tree built.
void BM_LoadLevelFromBytes(benchmark::State& state) {
  const std::string text = levelPackage();
  rt::EventLoop loop(rt::ClockMode::Virtual);
  rt::ClassRegistry registry;
  registerBench(registry);
  rt::UnloadHooks hooks;
  rt::MovieLoader::Options options;
  options.registry = &registry;
  options.hooks = &hooks;
  rt::MovieLoader loader(loop, ".", options);
  auto global = rt::ClassDomain::createGlobal("bench", registry);
  int objects = 0;
  for (auto _ : state) {
    loader.loadBytes(text, rt::ClassDomain::create("DE_7", global), "DE_7.movie");
    loop.runDue();
    if (!loader.loaded()) {
      state.SkipWithError("the level did not load");
      break;
    }
    benchmark::DoNotOptimize(loader.content());
    state.PauseTiming();
    objects = countTree(*loader.content());
    loader.unload();
    state.ResumeTiming();
  }
  state.counters["objects"] = objects;
}
BENCHMARK(BM_LoadLevelFromBytes)->Unit(benchmark::kMillisecond);

}  // namespace
