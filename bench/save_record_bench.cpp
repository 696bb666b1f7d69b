// MainStorage on the full record (every key of the key table at its default,
// completed to 1,102 keys with ten bands of 95 level states): the whole record is encoded and written
// atomically on every call, as after each change of persistent state (here
// one level's state changes before each call). The restore of the same
// record is measured beside it.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "full_record.h"
#include "platform/storage/storage.h"
#include "shell/environment.h"
#include "shell/fields.h"
#include "shell/game_shell.h"
#include "shell/save_record.h"

namespace {

namespace fs = std::filesystem;

// The hub with its defaults, every key of the table written into the record,
// then the record completed to its full shape (the ten bands with the states
// of levels 1-95, held by the hub's band fields too).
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
  rec.set("completed", hub->sharedobj->get("data"));
  bench::completeFullRecord(rec);
  rt::ObjectRef* bands[] = {&hub->Object1to10,  &hub->Object11to20, &hub->Object21to30, &hub->Object31to40,
                            &hub->Object41to50, &hub->Object51to60, &hub->Object61to70, &hub->Object71to80,
                            &hub->Object81to90, &hub->Object91to95};
  const char* names[] = {"Object1to10",  "Object11to20", "Object21to30", "Object31to40", "Object41to50",
                         "Object51to60", "Object61to70", "Object71to80", "Object81to90", "Object91to95"};
  for (int b = 0; b < 10; ++b) *bands[b] = rec.getObject(names[b]);
  return hub;
}

// A fresh folder beside the application-storage folder (the one the game
// would use here, see plat::Storage::resolveDirectory), so that writes land on
// the same file system as the game's own; removed at the end.
struct TempDir {
  TempDir() {
    fs::path parent = fs::path(plat::Storage::resolveDirectory(std::nullopt)).parent_path();
    std::error_code ec;
    fs::create_directories(parent, ec);
    std::string templ = (parent / "dh-bench-record-XXXXXX").string();
    if (!::mkdtemp(templ.data())) std::abort();
    path = templ;
  }
  ~TempDir() { fs::remove_all(path); }
  std::string path;
};

// What any durable replacement of the file costs at least: write the bytes to
// a new file, flush it, rename it over the old one and flush the folder.
void bareWrite(const std::string& folder, const rt::Bytes& bytes) {
  const std::string temp = folder + "/bare.tmp";
  const std::string target = folder + "/bare";
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) std::abort();
  const std::uint8_t* p = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n <= 0) std::abort();
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  if (::fsync(fd) != 0 || ::close(fd) != 0) std::abort();
  if (::rename(temp.c_str(), target.c_str()) != 0) std::abort();
  int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0 || ::fsync(dir) != 0 || ::close(dir) != 0) std::abort();
}

void BM_MainStorageFullRecord(benchmark::State& state) {
  TempDir dir;
  plat::Storage storage(dir.path);
  shell::Environment::current().storage = &storage;
  auto hub = fullHub();
  int n = 0;
  for (auto _ : state) {
    bench::changeLevelState(*hub->sharedobj3, ++n);
    hub->MainStorage();
  }
  state.counters["bytes"] = static_cast<double>(storage.size(shell::record::kFileName).size);
  state.counters["keys"] = static_cast<double>(hub->sharedobj3->size());
  shell::Environment::current().storage = nullptr;
}
BENCHMARK(BM_MainStorageFullRecord)->Unit(benchmark::kMillisecond);

// MainStorage against the bare durable write of the same bytes in the same
// folder, one of each per iteration so that both see the same disk and load.
// The iteration time is MainStorage's; "ratio" is its total over the bare
// writes' total.
void BM_MainStorageVsBareWrite(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  TempDir dir;
  plat::Storage storage(dir.path);
  shell::Environment::current().storage = &storage;
  auto hub = fullHub();
  hub->MainStorage();
  const rt::Bytes bytes = storage.read(shell::record::kFileName).bytes;
  if (bytes.empty()) state.SkipWithError("the record was not written");
  double mainSeconds = 0;
  double bareSeconds = 0;
  int n = 0;
  for (auto _ : state) {
    bench::changeLevelState(*hub->sharedobj3, ++n);
    const auto t0 = Clock::now();
    hub->MainStorage();
    const auto t1 = Clock::now();
    bareWrite(dir.path, bytes);
    const auto t2 = Clock::now();
    const double main = std::chrono::duration<double>(t1 - t0).count();
    mainSeconds += main;
    bareSeconds += std::chrono::duration<double>(t2 - t1).count();
    state.SetIterationTime(main);
  }
  state.counters["ratio"] = bareSeconds > 0 ? mainSeconds / bareSeconds : 0;
  state.counters["bare_ms"] = state.iterations() ? bareSeconds * 1e3 / static_cast<double>(state.iterations()) : 0;
  state.counters["bytes"] = static_cast<double>(bytes.size());
  shell::Environment::current().storage = nullptr;
}
BENCHMARK(BM_MainStorageVsBareWrite)->Unit(benchmark::kMillisecond)->UseManualTime();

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
