// MainStorage killed at any moment leaves a record that decodes: a child
// process saves a large record in a loop and reports each completed save over
// a pipe; the test kills it after a random number of reports and reads the
// file back, which must be the last reported save or the one in progress.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "platform/storage/storage.h"
#include "runtime/value/amf3.h"
#include "shell/environment.h"
#include "shell/game_shell.h"
#include "shell/save_record.h"
#include "tests/support/forked_writer.h"

namespace {

namespace fs = std::filesystem;

// A record whose size changes with seq: 95 level states of a few lists each.
rt::ObjectRef bigRecord(std::int32_t seq) {
  rt::ObjectRef rec = std::make_shared<rt::Object>();
  rec->set("data", rt::Value::newObject());
  for (int level = 1; level <= 95; ++level) {
    rt::ObjectRef state = std::make_shared<rt::Object>();
    rt::ListRef steps = rt::makeList();
    for (int i = 0; i < 40 + (seq * 7 + level) % 60; ++i) steps->push(rt::Value(i * level + seq));
    state->set("steps", rt::Value(steps));
    state->set("name", rt::Value("level " + std::to_string(level) + " of save " + std::to_string(seq)));
    rec->set("Game" + std::to_string(level), rt::Value(state));
  }
  return rec;
}

template <class Report>
[[noreturn]] void saveForever(const std::string& dir, std::int32_t firstSeq, const Report& report) {
  plat::Storage storage(dir);
  shell::Environment::current().storage = &storage;
  auto hub = std::make_shared<shell::GameShell>();
  for (std::int32_t seq = firstSeq;; ++seq) {
    hub->sharedobj3 = bigRecord(seq);
    hub->totalCoins = seq;  // MainStorage writes it as tcoin
    hub->MainStorage();
    report(seq);
  }
}

TEST(TornSave, KilledSaveLeavesADecodableRecord) {
  char templ[] = "/tmp/dh-torn-XXXXXX";
  ASSERT_NE(::mkdtemp(templ), nullptr);
  const std::string dir = templ;
  std::mt19937 rng(7301);
  std::uniform_int_distribution<int> reportsBeforeKill(0, 5);

  std::int32_t onDisk = 0;
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const int reports = reportsBeforeKill(rng);
    test_support::ForkedWriter<std::int32_t> child;
    ASSERT_NO_FATAL_FAILURE(child.start([&](const auto& report) { saveForever(dir, onDisk + 1, report); }));
    std::int32_t last = onDisk;
    for (int i = 0; i < reports; ++i) {
      std::int32_t seq = 0;
      ASSERT_TRUE(child.readReport(seq)) << "the saving child stopped";
      last = seq;
    }
    child.killAndReap();
    for (std::int32_t seq = 0; child.readReport(seq);) last = seq;
    child.closeReports();

    plat::Storage storage(dir);
    shell::record::ReadResult back = shell::record::read(storage);
    if (last == 0 && back.outcome == shell::record::ReadOutcome::Missing) continue;
    ASSERT_EQ(back.outcome, shell::record::ReadOutcome::Decoded) << back.message;
    const rt::Value tcoin = back.record->get("tcoin");
    ASSERT_TRUE(tcoin.isInt());
    const std::int32_t seq = tcoin.toInt();
    EXPECT_TRUE(seq == last || seq == last + 1) << "record of save " << seq << ", last reported " << last;
    EXPECT_TRUE(rt::Value(back.record).deepEquals([&] {
      rt::ObjectRef expected = bigRecord(seq);
      expected->set("tcoin", rt::Value(seq));
      return rt::Value(expected);
    }()));
    onDisk = seq;
  }
  fs::remove_all(dir);
}

}  // namespace
