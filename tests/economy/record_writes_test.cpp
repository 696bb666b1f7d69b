// Every save record written while a charge, an unlock or a counted grant
// runs, caught as it is written: a record that holds the lower balance also
// holds what was bought with it, and a grant's record holds its counting.
//
// The catch is a double of the file system's rename at the end of each
// atomic write (the record's temporary file becoming "duskhollow.conf"): it
// keeps the bytes of each record written while a catch is open, then does
// the rename.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/value/amf3.h"
#include "shell/game_shell.h"
#include "tests/economy/economy_run.h"

namespace {

std::vector<rt::Bytes>* caught = nullptr;

rt::Bytes readAt(int dir, const char* name) {
  rt::Bytes bytes;
  const int fd = ::openat(dir, name, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return bytes;
  std::uint8_t buffer[65536];
  for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) bytes.insert(bytes.end(), buffer, buffer + n);
  ::close(fd);
  return bytes;
}

}  // namespace

extern "C" int renameat(int olddirfd, const char* oldpath, int newdirfd, const char* newpath) {
  using Rename = int (*)(int, const char*, int, const char*);
  static const Rename real = reinterpret_cast<Rename>(::dlsym(RTLD_NEXT, "renameat"));
  if (caught && std::string_view(newpath) == "duskhollow.conf") caught->push_back(readAt(olddirfd, oldpath));
  return real(olddirfd, oldpath, newdirfd, newpath);
}

namespace {

class RecordWritesTest : public economy_test::EconomyRunTest {
 protected:
  Keys recordKeys() const override { return {{"NewTotalKeyCount", rt::Value(2.0)}, {"NewTotalSkipCount", rt::Value(10.0)}}; }

  // The records written while `run` runs, decoded.
  std::vector<rt::ObjectRef> recordsWrittenBy(const std::function<void()>& run) {
    std::vector<rt::Bytes> bytes;
    caught = &bytes;
    run();
    caught = nullptr;
    std::vector<rt::ObjectRef> records;
    for (const rt::Bytes& b : bytes) {
      rt::amf3::DecodeResult r = rt::amf3::decode(b);
      EXPECT_TRUE(r.ok) << r.error;
      if (r.ok) records.push_back(r.value.object());
    }
    return records;
  }
  static bool lists(const rt::ObjectRef& record, const char* list, const rt::Value& entry) {
    const rt::ListRef l = record->getList(list);
    return l && l->contains(entry);
  }
};

TEST_F(RecordWritesTest, AHintChargeIsWrittenWithTheHint) {
  placeLevelInPlay();
  g_->dontshow_hintvar2 = true;
  const auto records = recordsWrittenBy([&] { g_->deductHintPuzzleCoins(answer(), 1, 12, 2); });
  ASSERT_FALSE(records.empty());
  for (const rt::ObjectRef& r : records) {
    if (r->get("NewTotalHintCount").toNumber() < 50) {
      EXPECT_TRUE(lists(r, "ZSarrShownHint_Hard", rt::Value("1_12")));
      EXPECT_EQ(r->getList("SpentCount")->at(1).toInt(), 5);
    }
  }
  EXPECT_EQ(records.back()->get("NewTotalHintCount").toNumber(), 45);
}

// The walkthrough, the video solution and the special hint: every record
// with the lower balance lists what it bought.
TEST_F(RecordWritesTest, LinkAndSpecialHintChargesAreWrittenWithWhatTheyBought) {
  placeLevelInPlay();
  level_.container->videoID1 = 1;
  level_.container->gameMc->gotoAndStop(std::string("main3"));
  g_->dontshow_videovar = true;
  g_->dontshow_puzzlevideovar = true;
  g_->dontshow_hintvar1 = true;
  struct Case {
    const char* what;
    std::function<void()> charge;
    const char* list;
    rt::Value entry;
  } cases[] = {
      {"walkthrough", [&] { g_->walkthroughFun(1); }, "arrWalkthroughEnabled", rt::Value(std::int32_t{1})},
      {"video solution", [&] { g_->PuzzleVideoFun(); }, "arrpuzzvideoEnabled_Hard", rt::Value("1_1")},
      {"special hint", [&] { g_->deductnewHintPuzzleCoins(answer(), 1, 20); }, "ZnewSarrShownHint",
       rt::Value("1_3")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const double before = g_->NewTotalHintCount;
    const auto records = recordsWrittenBy(c.charge);
    ASSERT_FALSE(records.empty());
    for (const rt::ObjectRef& r : records) {
      if (r->get("NewTotalHintCount").toNumber() < before) {
        EXPECT_TRUE(lists(r, c.list, c.entry));
      }
    }
    EXPECT_LT(records.back()->get("NewTotalHintCount").toNumber(), before);
  }
}

TEST_F(RecordWritesTest, AnUnlockIsWrittenWithItsKeys) {
  ask(*driver_, "release game_select1.game_select.game2.levelse2");
  ask(*driver_, "click mMc2.levePanel.TotalLevel.L4");
  const auto records = recordsWrittenBy([&] { ask(*driver_, "press cantUse_Panel.cbtn"); });
  ASSERT_FALSE(records.empty());
  for (const rt::ObjectRef& r : records) {
    if (r->get("NewTotalKeyCount").toNumber() < 2) {
      EXPECT_TRUE(lists(r, "LevelOpenedArr", rt::Value(std::int32_t{14})));
      EXPECT_TRUE(lists(r, "RarrWaitingRemove", rt::Value(std::int32_t{14})));
    }
  }
  EXPECT_EQ(records.back()->get("NewTotalKeyCount").toNumber(), 0);
}

TEST_F(RecordWritesTest, ALevelSkipIsWrittenWithTheSkip) {
  placeLevelInPlay();
  const auto records = recordsWrittenBy([&] {
    g_->deductSkiplevelkeys(1, answer());
    ask(*driver_, "press Lskip.#0.mcSkiplevel.btnConfirm");
  });
  ASSERT_FALSE(records.empty());
  for (const rt::ObjectRef& r : records) {
    if (r->get("NewTotalSkipCount").toNumber() < 10) {
      EXPECT_TRUE(r->getBool("levelComplete").value_or(false));
      EXPECT_EQ(r->get("levelSkipCount").toInt(), 1);
    }
  }
  EXPECT_EQ(records.back()->get("NewTotalSkipCount").toNumber(), 0);
}

// A grant's counting is in the first record that holds the grant.
TEST_F(RecordWritesTest, AGrantIsWrittenWithItsCounting) {
  g_->coinpurchase = 4;
  const auto records = recordsWrittenBy([&] { g_->funBuyCoinHint1(10); });
  ASSERT_FALSE(records.empty());
  for (const rt::ObjectRef& r : records) {
    if (r->get("NewTotalHintCount").toNumber() > 50) {
      EXPECT_EQ(r->get("coinpurchase").toInt(), 5);
      EXPECT_TRUE(r->getBool("AchievementSuccess7").value_or(false));
      EXPECT_TRUE(r->getBool("Achievementexm").value_or(false));
    }
  }
  const auto keys = recordsWrittenBy([&] { g_->KeyGet1(1); });
  ASSERT_FALSE(keys.empty());
  for (const rt::ObjectRef& r : keys) {
    if (r->get("NewTotalKeyCount").toNumber() > 2) {
      EXPECT_TRUE(r->getBool("AchievementSuccess6").value_or(false));
    }
  }
}

}  // namespace
