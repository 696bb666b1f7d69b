// Frame stepping and timer churn of the event loop on the virtual clock.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "runtime/loop/event_loop.h"

namespace {

// A week at 24 fps with a trivial frame handler: about 14.5 million frames.
void BM_WeekOfFramesAt24(benchmark::State& state) {
  for (auto _ : state) {
    rt::EventLoop loop;
    std::uint64_t ticks = 0;
    loop.setFrameHandler([&] { ++ticks; });
    loop.advance(7 * 86'400'000.0);
    benchmark::DoNotOptimize(ticks);
    state.counters["frames"] = static_cast<double>(ticks);
  }
}
BENCHMARK(BM_WeekOfFramesAt24)->Unit(benchmark::kMillisecond)->Iterations(1);

// The same week with the game's timers: five one-second timers and a hook.
void BM_WeekWithOneSecondTimers(benchmark::State& state) {
  for (auto _ : state) {
    rt::EventLoop loop;
    std::uint64_t work = 0;
    loop.setFrameHandler([&] { ++work; });
    loop.addDispatchEndHook([&] { ++work; });
    for (int i = 0; i < 5; ++i) loop.setInterval(loop.rootOwner(), 1000, [&] { ++work; });
    loop.advance(7 * 86'400'000.0);
    benchmark::DoNotOptimize(work);
  }
}
BENCHMARK(BM_WeekWithOneSecondTimers)->Unit(benchmark::kMillisecond)->Iterations(1);

// Setting and clearing a timeout, as handlers that re-arm a delay do.
void BM_SetAndClearTimeout(benchmark::State& state) {
  rt::EventLoop loop;
  for (auto _ : state) {
    const rt::TimerHandle h = loop.setTimeout(loop.rootOwner(), 700, [] {});
    loop.clearTimeout(h);
  }
}
BENCHMARK(BM_SetAndClearTimeout);

}  // namespace
