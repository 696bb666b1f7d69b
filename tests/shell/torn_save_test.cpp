// A save whose write is cut short leaves the file as the save before it:
// MainStorage and the band writers replace their file whole or not at all.
// The write of the second save runs in a child process whose file-size limit
// (RLIMIT_FSIZE, half the size of the first save) stops it part-way, the
// same every run.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/storage/storage.h"
#include "runtime/value/amf3.h"
#include "shell/environment.h"
#include "shell/game_shell.h"
#include "shell/save_record.h"
#include "tests/support/forked_writer.h"

namespace {

namespace fs = std::filesystem;

// A record whose content changes with seq: 95 level states of a few lists each.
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

TEST(TornSave, AWriteCutShortLeavesTheEarlierSave) {
  struct Case {
    const char* what;
    const char* file;
    std::function<void(shell::GameShell&, std::int32_t seq)> save;
  };
  const Case cases[] = {
      {"MainStorage", "duskhollow.conf",
       [](shell::GameShell& hub, std::int32_t seq) {
         hub.sharedobj3 = bigRecord(seq);
         hub.totalCoins = seq;  // MainStorage writes it as tcoin
         hub.MainStorage();
       }},
      {"a band writer", "File1to10.conf",
       [](shell::GameShell& hub, std::int32_t seq) {
         hub.ssst = 3;
         hub.Object1to10_storeData1(bigRecord(seq));
       }},
  };
  const shell::Environment saved = shell::Environment::current();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    char templ[] = "/tmp/dh-torn-XXXXXX";
    ASSERT_NE(::mkdtemp(templ), nullptr);
    const std::string dir = templ;
    plat::Storage storage(dir);
    shell::Environment::current().storage = &storage;
    auto hub = std::make_shared<shell::GameShell>();
    hub->readBandFiles();

    c.save(*hub, 1);
    const rt::Bytes first = storage.read(c.file).bytes;
    ASSERT_GT(first.size(), 1000u);

    test_support::ForkedWriter<std::int32_t> child;
    ASSERT_NO_FATAL_FAILURE(child.start([&](const auto& report) {
      // Past the limit a write fails with EFBIG instead of ending the process.
      ::signal(SIGXFSZ, SIG_IGN);
      const rlim_t limit = first.size() / 2;
      const rlimit cut{limit, limit};
      if (::setrlimit(RLIMIT_FSIZE, &cut) != 0) ::_exit(3);
      c.save(*hub, 2);
      report(2);
    }));
    std::int32_t seq = 0;
    EXPECT_TRUE(child.readReport(seq)) << "the saving child did not finish";
    child.killAndReap();
    child.closeReports();

    EXPECT_EQ(storage.read(c.file).bytes, first) << c.file << " is not the first save";
    if (c.file == std::string(shell::record::kFileName)) {
      EXPECT_EQ(shell::record::read(storage).outcome, shell::record::ReadOutcome::Decoded);
    }
    shell::Environment::current() = saved;
    fs::remove_all(dir);
  }
}

}  // namespace
