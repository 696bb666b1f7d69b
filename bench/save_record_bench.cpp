// MainStorage on a record holding every key of the key table (at its default)
// and ten bands with 95 level states: the whole record is encoded and written
// atomically on every call, as after each change of persistent state. The
// restore of the same record is measured beside it.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/storage/storage.h"
#include "shell/environment.h"
#include "shell/fields.h"
#include "shell/game_shell.h"
#include "shell/save_record.h"

namespace {

namespace fs = std::filesystem;

// A level's in-progress state of typical size: step counters, task states,
// the inventory and the help bookkeeping.
rt::ObjectRef levelState(int level) {
  rt::ObjectRef state = std::make_shared<rt::Object>();
  for (int i = 0; i < 30; ++i) state->set("step" + std::to_string(i), rt::Value(i % 4));
  rt::ListRef tasks = rt::makeList();
  for (int i = 0; i < 12; ++i) tasks->push(rt::Value(i % 2 == 0));
  state->set("tasks", rt::Value(tasks));
  rt::ListRef inventory = rt::makeList();
  for (int i = 0; i < 8; ++i) inventory->push(rt::Value("item_" + std::to_string(level) + "_" + std::to_string(i)));
  state->set("inventory", rt::Value(inventory));
  state->set("elapsed", rt::Value(level * 61.5));
  return state;
}

// The hub with its defaults, every key of the table written into the record,
// and the ten bands filled with the states of levels 1-95 as band copies.
std::shared_ptr<shell::GameShell> fullHub() {
  auto hub = std::make_shared<shell::GameShell>();
  shell::record::applyDefaults(*hub);
  hub->sharedobj = shell::record::freshHolder();
  hub->sharedobj3 = shell::record::freshHolder();
  rt::Object& rec = *hub->sharedobj3;
  for (const shell::SavedKey& row : shell::savedKeys())
    if (row.ref) rec.set(row.key, shell::fieldValue(row.ref(*hub)));
  for (const shell::SavedFamily& family : shell::savedFamilies())
    for (int n = family.first; n <= family.declaredLast; ++n)
      for (int k = family.twoLevel ? family.kFirst : 0; k <= (family.twoLevel ? family.kLast : 0); ++k)
        rec.set(family.keyOf(n, k), shell::fieldValue(family.fieldOf(*hub, n, k)));
  rt::ObjectRef* bands[] = {&hub->Object1to10,  &hub->Object11to20, &hub->Object21to30, &hub->Object31to40,
                            &hub->Object41to50, &hub->Object51to60, &hub->Object61to70, &hub->Object71to80,
                            &hub->Object81to90, &hub->Object91to95};
  const char* names[] = {"Object1to10",  "Object11to20", "Object21to30", "Object31to40", "Object41to50",
                         "Object51to60", "Object61to70", "Object71to80", "Object81to90", "Object91to95"};
  for (int level = 1; level <= 95; ++level) {
    const int band = (level - 1) / 10;
    (*bands[band])->set("Game" + std::to_string(level), rt::Value(levelState(level)));
  }
  for (int b = 0; b < 10; ++b) rec.set(names[b], rt::Value(*bands[b]));
  rec.set("completed", hub->sharedobj->get("data"));
  return hub;
}

struct TempDir {
  TempDir() {
    char templ[] = "/tmp/dh-bench-record-XXXXXX";
    if (!::mkdtemp(templ)) std::abort();
    path = templ;
  }
  ~TempDir() { fs::remove_all(path); }
  std::string path;
};

void BM_MainStorageFullRecord(benchmark::State& state) {
  TempDir dir;
  plat::Storage storage(dir.path);
  shell::Environment::current().storage = &storage;
  auto hub = fullHub();
  for (auto _ : state) {
    hub->MainStorage();
  }
  state.counters["bytes"] = static_cast<double>(storage.size(shell::record::kFileName).size);
  shell::Environment::current().storage = nullptr;
}
BENCHMARK(BM_MainStorageFullRecord)->Unit(benchmark::kMillisecond);

void BM_RestoreFullRecord(benchmark::State& state) {
  auto hub = fullHub();
  shell::record::RestoreContext context;
  context.frame = 2;
  context.openMembers = &hub->members();
  for (auto _ : state) {
    shell::record::RestoreReport report = shell::record::restore(*hub, *hub->sharedobj3, context);
    benchmark::DoNotOptimize(report);
  }
}
BENCHMARK(BM_RestoreFullRecord)->Unit(benchmark::kMicrosecond);

}  // namespace
