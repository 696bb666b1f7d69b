// A writer killed at an arbitrary point never leaves a partial file: a child
// process rewrites one file in a loop and reports each completed write over a
// pipe; the test kills it with SIGKILL after a random number of reports and
// then checks that the file is whole and is either the last reported write
// or the one that was in progress.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/storage/storage.h"
#include "platform/storage/temp_folder.h"
#include "tests/support/forked_writer.h"

namespace {

using plat::Storage;
using storage_test::TempFolder;

constexpr char kName[] = "DE_7";
constexpr std::uint32_t kMagic = 0x4b434844;  // "DHCK"
constexpr std::size_t kHeader = 16;            // magic, sequence, length, checksum
constexpr std::size_t kMaxPayload = 400 * 1024;

std::uint64_t splitmix(std::uint64_t& state) {
  std::uint64_t z = (state += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}

std::uint32_t fnv1a(const std::uint8_t* p, std::size_t n) {
  std::uint32_t h = 2166136261u;
  for (std::size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 16777619u;
  return h;
}

void put32(rt::Bytes& b, std::size_t at, std::uint32_t v) { std::memcpy(b.data() + at, &v, 4); }
std::uint32_t get32(const rt::Bytes& b, std::size_t at) {
  std::uint32_t v;
  std::memcpy(&v, b.data() + at, 4);
  return v;
}

// The content of write number seq: a header with the payload's length and
// checksum, then a payload whose size and bytes follow from seq alone.
rt::Bytes content(std::uint32_t seq) {
  std::uint64_t state = seq * 0x100000001b3ull + 17;
  std::size_t length = splitmix(state) % kMaxPayload;
  rt::Bytes b(kHeader + length);
  for (std::size_t i = 0; i < length; ++i) b[kHeader + i] = static_cast<std::uint8_t>(splitmix(state) >> 56);
  put32(b, 0, kMagic);
  put32(b, 4, seq);
  put32(b, 8, static_cast<std::uint32_t>(length));
  put32(b, 12, fnv1a(b.data() + kHeader, length));
  return b;
}

// The sequence number of a whole file, or nothing when the file is torn or
// foreign.
std::optional<std::uint32_t> check(const rt::Bytes& b) {
  if (b.size() < kHeader || get32(b, 0) != kMagic) return std::nullopt;
  if (get32(b, 8) != b.size() - kHeader) return std::nullopt;
  if (get32(b, 12) != fnv1a(b.data() + kHeader, b.size() - kHeader)) return std::nullopt;
  return get32(b, 4);
}

// The writing child's loop. The next content is made before a write is
// reported, so that the kill, which follows a report, tends to land inside
// the next write.
template <class Report>
[[noreturn]] void writeForever(const std::string& dir, std::uint32_t firstSeq, const Report& report) {
  Storage s(dir);
  rt::Bytes next = content(firstSeq);
  for (std::uint32_t seq = firstSeq;; ++seq) {
    if (!s.write(kName, next)) ::_exit(3);
    next = content(seq + 1);
    report(seq);
  }
}

TEST(StorageAtomicWrite, KilledWriterLeavesOldOrNewFileWhole) {
  TempFolder tmp;
  const std::uint32_t seed = 20240611;
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> reportsBeforeKill(0, 6);
  SCOPED_TRACE("seed " + std::to_string(seed));

  std::uint32_t onDisk = 0;  // sequence number of the file before the round, 0: none yet
  for (int round = 0; round < 30; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const int reports = reportsBeforeKill(rng);
    test_support::ForkedWriter<std::uint32_t> child;
    ASSERT_NO_FATAL_FAILURE(
        child.start([&](const auto& report) { writeForever(tmp.path(), onDisk + 1, report); }));

    std::uint32_t last = onDisk;  // the last write the child reported
    bool childFailed = false;
    for (int i = 0; i < reports; ++i) {
      std::uint32_t seq = 0;
      if (!child.readReport(seq)) {
        childFailed = true;
        break;
      }
      last = seq;
    }
    child.killAndReap();
    ASSERT_FALSE(childFailed) << "writer stopped early, status " << child.status();
    ASSERT_TRUE(WIFSIGNALED(child.status()) && WTERMSIG(child.status()) == SIGKILL) << "status " << child.status();
    // Reports still in the pipe belong to writes that completed before the kill.
    for (std::uint32_t seq = 0; child.readReport(seq);) last = seq;
    child.closeReports();

    Storage s(tmp.path());
    plat::ReadResult r = s.read(kName);
    if (last == 0 && r.code == plat::StorageCode::Missing) continue;  // killed before the first rename
    ASSERT_TRUE(r.ok()) << r.message;
    std::optional<std::uint32_t> seq = check(r.bytes);
    ASSERT_TRUE(seq.has_value()) << "torn file of " << r.bytes.size() << " bytes";
    EXPECT_TRUE(*seq == last || *seq == last + 1) << "file holds write " << *seq << ", last reported " << last;
    EXPECT_EQ(r.bytes, content(*seq));
    onDisk = *seq;

    // What the killed writer left half done is neither listed nor kept.
    EXPECT_EQ(s.list().names, std::vector<std::string>{kName});
    EXPECT_EQ(TempFolder::entries(tmp.path()), std::set<std::string>{kName});
  }
}

}  // namespace
