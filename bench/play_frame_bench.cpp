// Level 1's play screen and the title at 1920 x 1100, headless. The game is
// walked as a player would to the level's first scene (or to the title)
// before the timing starts.
//
// BM_PlayScreenFrame: one frame as the game runs it, the frame's update
// (timelines, tweens, timers) and its drawing through the stage's damage.
//
// BM_PlayScreenContenders: the contenders alternating in each iteration,
// so that a busy machine slows them alike; the counters are their times and
// ratios:
//  - full_ms:   the renderer drawing the whole frame (no damage), as it
//               does again and again (its shapes' masks kept);
//  - first_ms:  a renderer that has not drawn the scene before drawing it
//               whole (no mask kept yet);
//  - cairo_ms:  plain cairo drawing the same scene, item by item with
//               cairo's own shapes and strokes, and the same text masks;
//  - memset_ms: one memset of a frame's bytes, the floor;
//  - idle_ms:   bringing the frame up to date when nothing changed;
//  - second_ms: bringing it up to date after a second of play (the timer's
//               text changed), its areas and pixels the rectangles drawn.
//
// BM_TitleFrame: a frame of the title with nothing moving, update and
// drawing; core_share is the share of one core that 24 such frames a second
// take.
//
// BM_PlayScreenDay: a day of virtual time on the play screen through the
// driver's `advance`, whose longest (30 days) must answer within a minute.
#include <benchmark/benchmark.h>

#include <cairo.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/headless_driver.h"
#include "platform/render/renderer.h"
#include "platform/storage/storage.h"
#include "runtime/core/log.h"
#include "runtime/value/amf3.h"
#include "shell/save_record.h"

namespace {

struct Game {
  std::filesystem::path storage;
  std::unique_ptr<app::HeadlessDriver> driver;

  // toPlay: a saved game standing in level 1's first room, resumed from
  // the level selection; otherwise the title of a player past the first
  // questions.
  explicit Game(bool toPlay) {
    char templ[] = "/tmp/dh-bench-XXXXXX";
    if (!::mkdtemp(templ)) std::abort();
    storage = templ;
    rt::ObjectRef record = shell::record::freshHolder();
    record->set("tcoin", rt::Value(std::int32_t{40}));
    // Past the first questions: language, player type, today's reward.
    record->set("LangPanelSaw", rt::Value(true));
    record->set("playertype", rt::Value(true));
    record->set("ExpertPlayer", rt::Value(true));
    record->set("isDailyRewardShow", rt::Value(true));
    record->set("gift_opened_server_Time", rt::Value(4e9));
    plat::Storage files(storage.string());
    shell::record::write(files, record);
    if (toPlay) {
      rt::ObjectRef game1 = rt::makeObject();
      game1->set("saved", rt::Value("saved"));
      game1->set("labelname", rt::Value("main1"));
      game1->set("_Hardmode", rt::Value(true));
      game1->set("puzzle91", rt::Value(std::int32_t{9}));
      game1->set("task1", rt::Value(std::int32_t{1}));
      rt::ObjectRef band = rt::makeObject();
      band->set("Game1", rt::Value(game1));
      files.write("File1to10.conf", rt::amf3::encode(rt::Value(band)));
    }
    app::Options o;
    o.headless = true;
    o.storage = storage.string();
    o.nowEpochMs = 1767225600000.0;
    o.timeZone = "UTC";
    driver = std::make_unique<app::HeadlessDriver>(o);
    const std::vector<const char*> toPlayLines = {"advance 9000", "click game_select1.game_select.game1.levelse1",
                                                  "click mMc2.levePanel.TotalLevel.L1", "advance 3000"};
    const std::vector<const char*> toTitleLines = {"advance 9000"};
    for (const char* line : toPlay ? toPlayLines : toTitleLines)
      if (std::string answer = driver->execute(line); answer.find("\"ok\":true") == std::string::npos)
        rt::log::warn(std::string(line) + ": " + answer);
  }
  ~Game() {
    driver.reset();
    std::error_code ec;
    std::filesystem::remove_all(storage, ec);
  }
  app::Application& app() { return *driver->application(); }
  // In level 1's first room.
  bool inPlay() {
    return driver->execute("get MC1.#0.gamecontainer.gameMc").find("\"currentLabel\":\"main1\"") != std::string::npos;
  }
};

// ---- plain cairo drawing the scene ----

using Item = rt::content::ShapeItem;

// cairo's ARGB32 bytes are B, G, R, A; the image's R, G, B, A.
void source(cairo_t* cr, std::uint32_t rgb, double alpha) {
  cairo_set_source_rgba(cr, (rgb & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, ((rgb >> 16) & 0xFF) / 255.0, alpha);
}

void itemPath(cairo_t* cr, const Item& item) {
  rt::Rect r = rt::Rect::normalised(item.x, item.y, item.w, item.h);
  switch (item.kind) {
    case Item::Kind::Rect:
      cairo_rectangle(cr, r.x, r.y, r.width, r.height);
      break;
    case Item::Kind::RoundRect: {
      double rad = std::clamp(item.radius, 0.0, std::min(r.width, r.height) / 2);
      cairo_new_sub_path(cr);
      cairo_arc(cr, r.right() - rad, r.y + rad, rad, -M_PI / 2, 0);
      cairo_arc(cr, r.right() - rad, r.bottom() - rad, rad, 0, M_PI / 2);
      cairo_arc(cr, r.x + rad, r.bottom() - rad, rad, M_PI / 2, M_PI);
      cairo_arc(cr, r.x + rad, r.y + rad, rad, M_PI, 3 * M_PI / 2);
      cairo_close_path(cr);
      break;
    }
    case Item::Kind::Ellipse:
      if (r.width > 0 && r.height > 0) {
        cairo_save(cr);
        cairo_translate(cr, r.x + r.width / 2, r.y + r.height / 2);
        cairo_scale(cr, r.width / 2, r.height / 2);
        cairo_new_sub_path(cr);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
      }
      break;
    case Item::Kind::Polygon:
    case Item::Kind::Line:
      for (std::size_t i = 0; i + 1 < item.points.size(); i += 2)
        (i == 0 ? cairo_move_to : cairo_line_to)(cr, item.points[i], item.points[i + 1]);
      if (item.kind == Item::Kind::Polygon) cairo_close_path(cr);
      break;
  }
}

class CairoScene {
 public:
  CairoScene(plat::Image& target, std::shared_ptr<plat::FontLibrary> fonts) : fonts_(std::move(fonts)) {
    surface_ = cairo_image_surface_create_for_data(target.data(), CAIRO_FORMAT_ARGB32, target.width(),
                                                   target.height(), target.stride());
    cr_ = cairo_create(surface_);
    fit_ = plat::Renderer::stageFit(target.width(), target.height());
  }
  ~CairoScene() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
  }

  void draw(const rt::DisplayObject& stage) {
    cairo_set_operator(cr_, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgb(cr_, 1, 1, 1);
    cairo_paint(cr_);
    cairo_set_operator(cr_, CAIRO_OPERATOR_OVER);
    object(stage, fit_, 1.0);
    cairo_surface_flush(surface_);
  }

 private:
  void object(const rt::DisplayObject& o, const rt::Matrix& parent, double parentAlpha) {
    if (!o.visible()) return;
    double alpha = parentAlpha * o.alpha();
    if (!(alpha > 0)) return;
    rt::Matrix m = parent * o.matrix();
    if (const auto* shape = dynamic_cast<const rt::Shape*>(&o)) {
      cairo_matrix_t cm{m.a, m.b, m.c, m.d, m.tx, m.ty};
      cairo_set_matrix(cr_, &cm);
      for (const Item& item : shape->items()) {
        if (item.fill && item.kind != Item::Kind::Line) {
          cairo_new_path(cr_);
          itemPath(cr_, item);
          cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_EVEN_ODD);
          source(cr_, item.fill->rgb, item.fill->alpha * alpha);
          cairo_fill(cr_);
        }
        if (item.stroke) {
          cairo_new_path(cr_);
          itemPath(cr_, item);
          cairo_set_line_width(cr_, std::max(item.strokeWidth, 1.0));
          cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
          cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
          source(cr_, item.stroke->rgb, item.stroke->alpha * alpha);
          cairo_stroke(cr_);
        }
      }
      cairo_identity_matrix(cr_);
    } else if (const auto* field = dynamic_cast<const rt::TextField*>(&o)) {
      text(*field, m, alpha);
    }
    if (const auto* kids = o.childList())
      for (const auto& child : *kids)
        if (child) object(*child, m, alpha);
  }

  // The field's lines as the renderer lays them out, each run's mask drawn
  // at the device position of its top left corner.
  void text(const rt::TextField& field, const rt::Matrix& m, double alpha) {
    const rt::TextFormat& fmt = field.format();
    const double scale = std::sqrt(std::fabs(m.determinant()));
    if (!(fmt.size > 0) || !(scale > 1e-3)) return;
    const double lineH = fonts_->lineHeight(fmt), ascent = fonts_->ascent(fmt);
    const double drawnSize = std::round(std::clamp(fmt.size * scale, 1.0, 1024.0) * 4) / 4;
    const double unit = fmt.size / drawnSize;
    cairo_save(cr_);
    cairo_matrix_t cm{m.a, m.b, m.c, m.d, m.tx, m.ty};
    cairo_set_matrix(cr_, &cm);
    cairo_rectangle(cr_, 0, 0, field.boxWidth(), field.boxHeight());
    cairo_clip(cr_);
    const auto& lines = field.lines();
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (lines[i].text.empty()) continue;
      const double top = rt::TextField::kGutter + static_cast<double>(i) * lineH;
      plat::LineLayout layout = fonts_->layoutLine(lines[i].text, fmt);
      double start = rt::TextField::kGutter;
      if (fmt.align == "center") start = (field.boxWidth() - layout.width) / 2;
      else if (fmt.align == "right") start = field.boxWidth() - rt::TextField::kGutter - layout.width;
      for (const plat::TextRun& run : layout.runs) {
        auto mask = fonts_->renderRun(run, fmt, drawnSize);
        if (!mask || mask->alpha.empty()) continue;
        cairo_surface_t* ms = cairo_image_surface_create_for_data(
            const_cast<unsigned char*>(mask->alpha.data()), CAIRO_FORMAT_A8, mask->width, mask->height, mask->stride);
        rt::Matrix toDevice = m * rt::Matrix{unit, 0, 0, unit, start + run.x, top + ascent - mask->baseline * unit};
        cairo_save(cr_);
        cairo_identity_matrix(cr_);
        source(cr_, fmt.colour, alpha);
        cairo_mask_surface(cr_, ms, std::round(toDevice.tx), std::round(toDevice.ty));
        cairo_restore(cr_);
        cairo_surface_destroy(ms);
      }
    }
    cairo_restore(cr_);
  }

  std::shared_ptr<plat::FontLibrary> fonts_;
  cairo_surface_t* surface_ = nullptr;
  cairo_t* cr_ = nullptr;
  rt::Matrix fit_;
};

double msSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void BM_PlayScreenFrame(benchmark::State& state) {
  Game game(true);
  if (!game.inPlay()) {
    state.SkipWithError("level 1 did not reach play");
    return;
  }
  app::Application& a = game.app();
  plat::HeadlessRenderer* renderer = a.headlessRenderer();
  for (auto _ : state) {
    a.loop().advance(1000.0 / 24);
    benchmark::DoNotOptimize(renderer->render(a.stage()).width());
  }
}
BENCHMARK(BM_PlayScreenFrame)->Unit(benchmark::kMillisecond);

// The renderer alone drawing the whole frame, for profiles.
void BM_PlayScreenFullRedraw(benchmark::State& state) {
  Game game(true);
  app::Application& a = game.app();
  plat::Renderer& renderer = a.headlessRenderer()->renderer();
  plat::Image full(1920, 1100);
  for (auto _ : state) {
    renderer.renderStage(a.stage(), full);
    benchmark::DoNotOptimize(full.data());
  }
}
BENCHMARK(BM_PlayScreenFullRedraw)->Unit(benchmark::kMillisecond);

// The same at the window's first size, 1280 x 733, where text is drawn
// scaled; window/stage is its share of the stage-size redraw.
void BM_PlayScreenWindowRedraw(benchmark::State& state) {
  Game game(true);
  app::Application& a = game.app();
  plat::Renderer& renderer = a.headlessRenderer()->renderer();
  plat::Image window(1280, 733), full(1920, 1100);
  double windowMs = 0, fullMs = 0;
  for (auto _ : state) {
    auto t = std::chrono::steady_clock::now();
    renderer.renderStage(a.stage(), window);
    windowMs += msSince(t);
    t = std::chrono::steady_clock::now();
    renderer.renderStage(a.stage(), full);
    fullMs += msSince(t);
  }
  state.counters["window_ms"] = windowMs / static_cast<double>(state.iterations());
  state.counters["window/stage"] = windowMs / fullMs;
}
BENCHMARK(BM_PlayScreenWindowRedraw)->Unit(benchmark::kMillisecond);

void BM_PlayScreenContenders(benchmark::State& state) {
  Game game(true);
  if (!game.inPlay()) {
    state.SkipWithError("level 1 did not reach play");
    return;
  }
  app::Application& a = game.app();
  plat::HeadlessRenderer* headless = a.headlessRenderer();
  plat::Renderer& renderer = headless->renderer();
  plat::Image full(1920, 1100), first(1920, 1100), byCairo(1920, 1100), floor(1920, 1100);
  CairoScene cairo(byCairo, renderer.fonts());
  headless->render(a.stage());
  double firstMs = 0, fullMs = 0, cairoMs = 0, memsetMs = 0, idleMs = 0, secondMs = 0, secondPixels = 0, secondAreas = 0;
  plat::RenderStats fullStats;
  for (auto _ : state) {
    auto t = std::chrono::steady_clock::now();
    std::memset(floor.data(), 0xFF, static_cast<std::size_t>(floor.stride()) * floor.height());
    benchmark::ClobberMemory();
    memsetMs += msSince(t);

    t = std::chrono::steady_clock::now();
    renderer.renderStage(a.stage(), full);
    fullMs += msSince(t);
    fullStats = renderer.stats();

    t = std::chrono::steady_clock::now();
    {
      plat::Renderer fresh(renderer.fonts());
      fresh.renderStage(a.stage(), first);
    }
    firstMs += msSince(t);

    t = std::chrono::steady_clock::now();
    cairo.draw(a.stage());
    cairoMs += msSince(t);

    t = std::chrono::steady_clock::now();
    headless->render(a.stage());
    idleMs += msSince(t);

    state.PauseTiming();
    a.loop().advance(1000);
    state.ResumeTiming();
    t = std::chrono::steady_clock::now();
    headless->render(a.stage());
    secondMs += msSince(t);
    secondPixels += static_cast<double>(renderer.stats().pixels);
    secondAreas += renderer.stats().areas;
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["full_ms"] = fullMs / n;
  state.counters["first_ms"] = firstMs / n;
  state.counters["cairo_ms"] = cairoMs / n;
  state.counters["memset_ms"] = memsetMs / n;
  state.counters["idle_ms"] = idleMs / n;
  state.counters["second_ms"] = secondMs / n;
  state.counters["full/cairo"] = fullMs / cairoMs;
  state.counters["full/memset"] = fullMs / memsetMs;
  state.counters["first/cairo"] = firstMs / cairoMs;
  state.counters["first/memset"] = firstMs / memsetMs;
  state.counters["idle/full"] = idleMs / fullMs;
  state.counters["second/full"] = secondMs / fullMs;
  state.counters["second_areas"] = secondAreas / n;
  state.counters["second_px%"] = 100 * secondPixels / n / (1920.0 * 1100.0);
  state.counters["objects"] = fullStats.objects;
  state.counters["items"] = fullStats.shapeItems;
  state.counters["runs"] = fullStats.textRuns;
  state.counters["bitmaps"] = fullStats.bitmaps;
  state.counters["layers"] = fullStats.layers;
}
BENCHMARK(BM_PlayScreenContenders)->Unit(benchmark::kMillisecond)->MinTime(3);

void BM_TitleFrame(benchmark::State& state) {
  Game game(false);
  app::Application& a = game.app();
  plat::HeadlessRenderer* renderer = a.headlessRenderer();
  renderer->render(a.stage());
  double ms = 0;
  for (auto _ : state) {
    auto t = std::chrono::steady_clock::now();
    a.loop().advance(1000.0 / 24);
    benchmark::DoNotOptimize(renderer->render(a.stage()).width());
    ms += msSince(t);
  }
  state.counters["core_share"] = ms / static_cast<double>(state.iterations()) * 24 / 1000;
}
BENCHMARK(BM_TitleFrame)->Unit(benchmark::kMillisecond);

// A day on the play screen with nothing pressed: the play timer and the
// shell's one-second timers tick, frames change nothing. 30 days take 30
// times as long.
void BM_PlayScreenDay(benchmark::State& state) {
  Game game(true);
  if (!game.inPlay()) {
    state.SkipWithError("level 1 did not reach play");
    return;
  }
  for (auto _ : state) {
    const std::string answer = game.driver->execute("advance 86400000");
    if (answer.find("\"ok\":true") == std::string::npos) state.SkipWithError(answer.c_str());
  }
}
BENCHMARK(BM_PlayScreenDay)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
