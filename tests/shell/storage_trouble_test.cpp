// The game's files in trouble, through the headless driver: saves on a full
// disk, a record the game may not read, and packaged data files that are no
// regular files.
#include <gtest/gtest.h>

#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/headless_driver.h"
#include "platform/storage/storage.h"
#include "runtime/value/amf3.h"
#include "shell/game_shell.h"
#include "shell/save_notice.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/in_child.h"
#include "tests/support/level_run.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

using test_support::FileSizeLimit;

using FullDisk = test_support::LevelRunTest;

// A run whose saves fail for a while, then succeed: the first failure tells
// the player once, and the first save point that can write puts every
// unsaved file on the disk, those of earlier save points included.
TEST_F(FullDisk, ARunWhoseSavesFailThenSucceedEndsWithAllItsProgressInTheFiles) {
  rt::ObjectRef state = rt::makeObject();
  state->set("timeCount", rt::Value(std::int32_t{321}));
  {
    FileSizeLimit full(1);
    g_->SessionNumber = 77;
    g_->keep<shell::saved::Key::SessionNumber>();
    g_->MainStorage();
    g_->ssst = 3;
    g_->storeData1(state);  // band of levels 1-10, then a record write
    g_->TotalHintCount = 91;
    g_->keep<shell::saved::Key::TotalHintCount>();
    g_->MainStorage();
    EXPECT_TRUE(g_->recordUnsaved());
    EXPECT_TRUE(g_->bandUnsaved(0));
  }
  // Told once, in the current language.
  json found = ask(*driver_, std::string("find ") + shell::kSaveNoticeName);
  EXPECT_EQ(found["paths"].size(), 1u) << found.dump();
  EXPECT_EQ(found["visible"], 1);
  const std::string said =
      ask(*driver_, "get " + found["paths"][0].get<std::string>() + "." + shell::kSaveNoticeTextName)["text"];
  EXPECT_EQ(said, "Progress cannot be saved: the device's storage is full");
  ask(*driver_, "advance " + std::to_string(static_cast<int>(shell::kSaveNoticeMs) + 100));
  EXPECT_EQ(ask(*driver_, std::string("find ") + shell::kSaveNoticeName)["paths"].size(), 0u);

  // Space is back: the next save point, a record write, writes everything.
  g_->MainStorage();
  EXPECT_FALSE(g_->recordUnsaved());
  EXPECT_FALSE(g_->bandUnsaved(0));
  stopRun();

  rt::ObjectRef record = readRecord();
  ASSERT_TRUE(record);
  EXPECT_EQ(record->get("SessionNumber").toNumber(), 77);
  EXPECT_EQ(record->get("TotalHintCount").toNumber(), 91);
  rt::amf3::DecodeResult band = rt::amf3::decode(fileBytes("File1to10.conf"));
  ASSERT_TRUE(band.ok && band.value.isObject()) << band.error;
  rt::ObjectRef game3 = band.value.object()->getObject("Game3");
  ASSERT_TRUE(game3);
  EXPECT_EQ(game3->get("timeCount").toNumber(), 321);
}

// The same when the save point that finds space again is a band's.
TEST_F(FullDisk, ABandWriteAfterTheDiskFreesUpWritesTheRecordAsWell) {
  {
    FileSizeLimit full(1);
    g_->SessionNumber = 12;
    g_->keep<shell::saved::Key::SessionNumber>();
    g_->MainStorage();
    g_->ssst = 14;
    g_->storeData1(rt::makeObject());
  }
  g_->ssst = 4;
  g_->storeData1(rt::makeObject());
  EXPECT_FALSE(g_->recordUnsaved());
  EXPECT_FALSE(g_->bandUnsaved(1));
  stopRun();
  EXPECT_EQ(readRecord()->get("SessionNumber").toNumber(), 12);
  rt::amf3::DecodeResult band = rt::amf3::decode(fileBytes("File11to20.conf"));
  ASSERT_TRUE(band.ok && band.value.isObject()) << band.error;
  EXPECT_TRUE(band.value.object()->has("Game14"));
}

using StorageTrouble = HeadlessRunTest;

// Takes the capabilities that let root read and search past permission bits
// out of this process's effective set.
bool dropReadingPastPermissions() {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
  if (::syscall(SYS_capget, &header, data) != 0) return false;
  data[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
  return ::syscall(SYS_capset, &header, data) == 0;
}

// A record that is there but cannot be read is no damaged record: it stays
// as it is, nothing is written beside it, and the start-up stops on its
// error screen naming the file and the reason.
TEST_F(StorageTrouble, ARecordThatCannotBeReadStopsTheStartUpAndIsLeftAlone) {
  {
    rt::ObjectRef rec = rt::makeObject();
    rec->set("tcoin", rt::Value(std::int32_t{900}));
    writeRecord(rt::Value(rec));
  }
  const rt::Bytes before = fileBytes("duskhollow.conf");
  ASSERT_EQ(::chmod((storage_ / "duskhollow.conf").c_str(), 0), 0);
  const app::Options o = options();
  // Run bound by the file's permission: root gives up reading past it (and
  // keeps being the owner of the folders, wherever the tree lies).
  const auto outcome = test_support::runInChild([&] {
    if (::geteuid() == 0 && !dropReadingPastPermissions()) return false;
    app::HeadlessDriver d(o);
    d.execute("advance 9000");
    const json found = json::parse(d.execute("find startupError"));
    if (found["paths"].size() != 1) {
      std::fprintf(stderr, "no error screen: %s\n", found.dump().c_str());
      return false;
    }
    const json text = json::parse(d.execute("get " + found["paths"][0].get<std::string>() + ".txt"));
    const std::string said = text.value("text", "");
    if (said.find("duskhollow.conf: ") == std::string::npos || said.find("Permission denied") == std::string::npos) {
      std::fprintf(stderr, "the screen says: %s\n", said.c_str());
      return false;
    }
    return json::parse(d.execute("get ."))["currentLabel"] == "declaration";
  }, 60);
  EXPECT_EQ(outcome, test_support::ChildOutcome::Passed) << test_support::childOutcomeName(outcome);
  ASSERT_EQ(::chmod((storage_ / "duskhollow.conf").c_str(), 0600), 0);
  EXPECT_EQ(fileBytes("duskhollow.conf"), before);
  std::vector<std::string> files;
  for (const auto& entry : fs::directory_iterator(storage_)) files.push_back(entry.path().filename().string());
  EXPECT_EQ(files, std::vector<std::string>{"duskhollow.conf"});
}

// A FIFO in the place of a data file the start-up reads is no file: the
// start-up reads past it instead of waiting for a writer that never comes.
TEST_F(StorageTrouble, DataFilesThatAreFifosDoNotHoldTheStartUp) {
  for (const char* name : {"application.xml", "video_solutions.json"}) {
    SCOPED_TRACE(name);
    const fs::path overlay = storage_ / (std::string("overlay-") + name);
    fs::create_directories(overlay);
    ASSERT_EQ(::mkfifo((overlay / name).c_str(), 0600), 0);
    app::Options o = options();
    o.data = overlay.string();
    o.storage = (storage_ / (std::string("run-") + name)).string();
    const auto outcome = test_support::runInChild([&] {
      app::HeadlessDriver d(o);
      d.execute("advance 12000");
      const std::string label = json::parse(d.execute("get ."))["currentLabel"];
      if (label != "LangBg" && label != "Title") {
        std::fprintf(stderr, "the start-up stands on %s\n", label.c_str());
        return false;
      }
      return true;
    }, 60);
    EXPECT_EQ(outcome, test_support::ChildOutcome::Passed) << test_support::childOutcomeName(outcome);
  }
}

}  // namespace
