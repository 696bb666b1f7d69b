// One frame of a display tree of about 5,000 objects: 50 playing scene clips,
// each with 10 playing prop clips of 9 shapes, some of which come and go with
// the playhead, and every clip listening for enterFrame. Measured: a tick (frame
// broadcast, timeline advance and span children), the search for the object
// under the pointer, and a whole press and release through the stage.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>

#include "runtime/display/display.h"
#include "runtime/loop/event_loop.h"

namespace {

namespace content = rt::content;

class Library : public content::SymbolResolver, public std::enable_shared_from_this<Library> {
 public:
  Library() {
    content::ShapeDef shape;
    content::ShapeItem item;
    item.kind = content::ShapeItem::Kind::Ellipse;
    item.w = 12;
    item.h = 12;
    item.fill = content::Paint{0x884422, 1};
    shape.items.push_back(item);
    add("dot", shape);

    content::ClipDef prop;
    prop.totalFrames = 12;
    for (int i = 0; i < 10; ++i) {
      content::Placement p;
      p.symbol = "dot";
      p.name = "d" + std::to_string(i);
      // Eight shapes live on every frame; the last two take turns, each
      // replaced by a new instance every six frames.
      p.firstFrame = i < 8 ? 1 : (i == 8 ? 1 : 7);
      p.lastFrame = i < 8 ? 12 : (i == 8 ? 6 : 12);
      p.x = (i % 3) * 14;
      p.y = (i / 3) * 14;
      prop.placements.push_back(p);
    }
    add("prop", prop);

    content::ClipDef scene;
    scene.totalFrames = 24;
    for (int i = 0; i < 10; ++i) {
      content::Placement p;
      p.symbol = "prop";
      p.name = "prop" + std::to_string(i);
      p.firstFrame = 1;
      p.lastFrame = 24;
      p.x = (i % 5) * 40;
      p.y = (i / 5) * 45;
      scene.placements.push_back(p);
    }
    add("scene", scene);
  }

  std::shared_ptr<rt::DisplayObject> instantiate(const std::string& symbol) override {
    auto it = symbols_.find(symbol);
    return it == symbols_.end() ? nullptr : rt::makeDisplayObject(it->second, shared_from_this());
  }

 private:
  template <class Body>
  void add(const std::string& id, Body body) {
    auto sym = std::make_shared<content::SymbolDef>();
    sym->name = id;
    sym->body = std::move(body);
    symbols_[id] = sym;
  }
  std::map<std::string, std::shared_ptr<const content::SymbolDef>> symbols_;
};

int countObjects(const rt::DisplayObject& o) {
  int n = 1;
  if (const auto* kids = o.childList())
    for (const auto& c : *kids) n += countObjects(*c);
  return n;
}

struct World {
  rt::EventLoop loop{rt::ClockMode::Virtual};
  std::shared_ptr<rt::Stage> stage = std::make_shared<rt::Stage>(loop);
  std::shared_ptr<Library> lib = std::make_shared<Library>();
  std::shared_ptr<rt::MovieClip> main = std::make_shared<rt::MovieClip>();
  int frames = 0;

  World() {
    stage->setMainTimeline(main);
    auto onFrame = rt::DisplayObject::Listener::anonymous([this](rt::Event&) { ++frames; });
    for (int s = 0; s < 50; ++s) {
      auto scene = lib->instantiate("scene");
      scene->setX((s % 10) * 190);
      scene->setY((s / 10) * 220);
      scene->addEventListener(rt::events::enterFrame, onFrame);
      for (const auto& prop : *scene->childList()) prop->addEventListener(rt::events::enterFrame, onFrame);
      main->addChild(scene);
    }
  }
};

void BM_DisplayTick(benchmark::State& state) {
  World w;
  for (auto _ : state) w.stage->tick();
  state.counters["objects"] = countObjects(*w.stage);
}
BENCHMARK(BM_DisplayTick);

void BM_DisplayTargetUnderPointer(benchmark::State& state) {
  World w;
  double x = 0;
  for (auto _ : state) {
    x = x > 1900 ? 3 : x + 37;
    benchmark::DoNotOptimize(w.stage->targetAt(x, 500));
  }
}
BENCHMARK(BM_DisplayTargetUnderPointer);

void BM_DisplayPressAndRelease(benchmark::State& state) {
  World w;
  int presses = 0;
  w.main->addEventListener(rt::events::press,
                           rt::DisplayObject::Listener::anonymous([&](rt::Event&) { ++presses; }));
  for (auto _ : state) {
    w.stage->pointerDown(200, 240);
    w.stage->pointerUp(200, 240);
  }
  benchmark::DoNotOptimize(presses);
}
BENCHMARK(BM_DisplayPressAndRelease);

}  // namespace
