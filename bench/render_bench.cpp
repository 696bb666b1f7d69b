// A frame of a busy screen drawn headless at 1920 x 1100: 5,000 display
// objects, shapes of every kind and text fields in several scripts.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

#include "platform/render/renderer.h"
#include "runtime/display/display.h"
#include "runtime/loop/event_loop.h"

namespace {

using Item = rt::content::ShapeItem;
using Kind = rt::content::ShapeItem::Kind;

// The fixed seed gives every run the same scene, so timings stay comparable.
struct Lcg {
  std::uint32_t s = 12345;
  double next(double lo, double hi) {
    // Unsigned arithmetic wraps modulo 2^32. The result uses the upper 24 bits, as the low bits of
    // such a generator repeat quickly; their quotient is below 1, so hi is not reached.
    s = s * 1664525u + 1013904223u;
    return lo + (hi - lo) * ((s >> 8) / double(1 << 24));
  }
};

// The index picks the traits and r the sizes, colour and place. The cycles 5, 3, 2 and 7 share no
// factor, so all combinations occur and the pattern repeats after 210 shapes. An extra draw from r
// would shift every later object.
std::shared_ptr<rt::Shape> randomShape(Lcg& r, int i) {
  Item it;
  it.kind = static_cast<Kind>(i % 5);
  it.x = 0;
  it.y = 0;
  it.w = r.next(10, 80);
  it.h = r.next(10, 60);
  it.radius = 8;
  double w = it.w, h = it.h;
  it.points = {0, 0, w, h * 0.3, w * 0.4, h, 0, h * 0.6};
  std::uint32_t colour = static_cast<std::uint32_t>(r.next(0, 0xFFFFFF));
  if (it.kind != Kind::Line) it.fill = rt::content::Paint{colour, i % 3 == 0 ? 0.6 : 1.0};
  // A line has no fill, so it is stroked even at an odd index; otherwise it would have nothing to
  // draw.
  if (i % 2 == 0 || it.kind == Kind::Line) it.stroke = rt::content::Paint{0x202020, 1.0};
  it.strokeWidth = 2;
  auto s = std::make_shared<rt::Shape>();
  s->addItem(std::move(it));
  s->setX(r.next(0, 1880));
  s->setY(r.next(0, 1060));
  if (i % 7 == 0) s->setRotation(r.next(-180, 180));
  return s;
}

// Texts cycle by 10 and sizes by 4, so there are 20 pairs: "Golden key" comes at 14 (i = 0) and 22
// (i = 10), never at 18 or 26.
std::shared_ptr<rt::TextField> randomText(Lcg& r, int i) {
  static const char* kTexts[] = {"Golden key", "Найдите ключ", "ابحث عن المفتاح", "找到金钥匙", "मिल गया", "ค้นหา",
                                 "מצא את המפתח", "Βρείτε", "황금 열쇠", "Level 42"};
  auto t = std::make_shared<rt::TextField>();
  rt::TextFormat f;
  f.size = 14 + (i % 4) * 4;
  f.colour = static_cast<std::uint32_t>(r.next(0, 0x808080));
  t->setFormat(f);
  t->setWidth(220);
  t->setHeight(40);
  t->setText(kTexts[i % 10]);
  // With x below 1700 and a width of 220 the box stays within 1920; likewise 1060 + 40 = 1100.
  t->setX(r.next(0, 1700));
  t->setY(r.next(0, 1060));
  return t;
}

struct Scene {
  // Declared before the stage, which is built on it, and so destroyed after it.
  rt::EventLoop loop;
  std::shared_ptr<rt::Stage> stage = std::make_shared<rt::Stage>(loop);
  plat::HeadlessRenderer headless;

  Scene(int shapes, int texts) {
    Lcg r;
    // Shapes go in first and hold child indices 0 to shapes - 1, which BM_GlowFrame relies on.
    for (int i = 0; i < shapes; ++i) stage->addChild(randomShape(r, i));
    for (int i = 0; i < texts; ++i) stage->addChild(randomText(r, i));
  }
};

void frame(benchmark::State& state, int shapes, int texts) {
  Scene scene(shapes, texts);
  // Drawn whole each time (as a rt::DisplayObject, not through the stage's
  // damage); the text drawings are made once and kept.
  const rt::DisplayObject& whole = *scene.stage;
  // Untimed, so that the loop measures repeated frames and not the first one.
  scene.headless.render(whole);
  for (auto _ : state) {
    const plat::Image& img = scene.headless.render(whole);
    benchmark::DoNotOptimize(img.data());
  }
  state.counters["objects"] = shapes + texts;
}

void BM_Frame5000ShapesAndTexts(benchmark::State& state) { frame(state, 2500, 2500); }
void BM_Frame5000Shapes(benchmark::State& state) { frame(state, 5000, 0); }
void BM_Frame5000Texts(benchmark::State& state) { frame(state, 0, 5000); }

// The first frame of a screen: every text run is shaped and drawn anew.
void BM_FirstFrameTexts(benchmark::State& state) {
  for (auto _ : state) {
    // Building the fonts, stage and renderer is kept out of the time; they are local to the
    // iteration, so each render is a first one.
    state.PauseTiming();
    auto fonts = plat::FontLibrary::open();
    rt::EventLoop loop;
    auto stage = std::make_shared<rt::Stage>(loop);
    plat::HeadlessRenderer headless(1920, 1100, fonts);
    Lcg r;
    for (int i = 0; i < 500; ++i) stage->addChild(randomText(r, i));
    state.ResumeTiming();
    benchmark::DoNotOptimize(headless.render(static_cast<const rt::DisplayObject&>(*stage)).data());
  }
}

// Glows go on the first 20 of 200 shapes, the last argument true for the ten odd indices. No frame
// is drawn beforehand, so the first is timed too.
void BM_GlowFrame(benchmark::State& state) {
  Scene scene(200, 0);
  for (int i = 0; i < 20; ++i)
    scene.stage->getChildAt(i)->setFilters({rt::makeGlow(0xFFCC00, 1, 12, 12, 2, 2, i % 2 == 1)});
  const rt::DisplayObject& whole = *scene.stage;
  for (auto _ : state) benchmark::DoNotOptimize(scene.headless.render(whole).data());
}

}  // namespace

BENCHMARK(BM_Frame5000ShapesAndTexts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame5000Shapes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame5000Texts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstFrameTexts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GlowFrame)->Unit(benchmark::kMillisecond);
