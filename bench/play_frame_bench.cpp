// One frame of level 1's play screen at 1920 x 1100, headless: the frame's
// update (timelines, tweens, timers) and its drawing; and a day of virtual
// time on that screen through the driver's `advance`, whose longest (30 days)
// must answer within a minute. The game is walked as a player would to the
// level's first scene before the timing starts.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/headless_driver.h"
#include "platform/render/renderer.h"
#include "platform/storage/storage.h"
#include "runtime/core/log.h"
#include "runtime/value/amf3.h"
#include "shell/save_record.h"

namespace {

struct PlayScreen {
  std::filesystem::path storage;
  std::unique_ptr<app::HeadlessDriver> driver;

  PlayScreen() {
    char templ[] = "/tmp/dh-bench-XXXXXX";
    if (!::mkdtemp(templ)) std::abort();
    storage = templ;
    rt::ObjectRef record = shell::record::freshHolder();
    record->set("tcoin", rt::Value(std::int32_t{40}));
    record->set("LangPanelSaw", rt::Value(true));
    plat::Storage files(storage.string());
    shell::record::write(files, record);
    app::Options o;
    o.headless = true;
    o.storage = storage.string();
    o.nowEpochMs = 1767225600000.0;
    o.timeZone = "UTC";
    driver = std::make_unique<app::HeadlessDriver>(o);
    for (const char* line : {"advance 9000", "click game_select1.game_select.game1.levelse1",
                             "click mMc2.levePanel.TotalLevel.L1", "advance 3000"})
      if (std::string answer = driver->execute(line); answer.find("\"ok\":true") == std::string::npos)
        rt::log::warn(std::string(line) + ": " + answer);
  }
  ~PlayScreen() {
    driver.reset();
    std::error_code ec;
    std::filesystem::remove_all(storage, ec);
  }
};

void BM_PlayScreenFrame(benchmark::State& state) {
  PlayScreen screen;
  app::Application& a = *screen.driver->application();
  plat::HeadlessRenderer* renderer = a.headlessRenderer();
  const std::string level = screen.driver->execute("get MC1.#0.gamecontainer.gameMc");
  if (level.find("\"ok\":true") == std::string::npos) {
    state.SkipWithError("level 1 did not reach play");
    return;
  }
  for (auto _ : state) {
    a.loop().advance(1000.0 / 24);
    benchmark::DoNotOptimize(renderer->render(a.stage()).width());
  }
}
BENCHMARK(BM_PlayScreenFrame)->Unit(benchmark::kMillisecond);

// A day on the play screen with nothing pressed: the play timer and the
// shell's one-second timers tick, frames change nothing. 30 days take 30
// times as long.
void BM_PlayScreenDay(benchmark::State& state) {
  PlayScreen screen;
  if (screen.driver->execute("get MC1.#0.gamecontainer.gameMc").find("\"ok\":true") == std::string::npos) {
    state.SkipWithError("level 1 did not reach play");
    return;
  }
  for (auto _ : state) {
    const std::string answer = screen.driver->execute("advance 86400000");
    if (answer.find("\"ok\":true") == std::string::npos) state.SkipWithError(answer.c_str());
  }
}
BENCHMARK(BM_PlayScreenDay)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
