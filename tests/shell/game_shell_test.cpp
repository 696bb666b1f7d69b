// The hub object on its own: the field registry behind `field NAME`, key
// writes that share lists with their fields, and MainStorage's file.
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "platform/storage/storage.h"
#include "shell/environment.h"
#include "shell/fields.h"
#include "shell/game_shell.h"
#include "shell/save_record.h"

namespace {

namespace fs = std::filesystem;

// Gives each test a hub with default fields and empty records, saving into a temporary folder of
// its own.
class GameShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp overwrites the six X characters in place, so this has to be a writable array and not
    // a pointer to a literal.
    char templ[] = "/tmp/dh-hub-XXXXXX";
    ASSERT_NE(::mkdtemp(templ), nullptr);
    dir_ = templ;
    storage_ = std::make_unique<plat::Storage>(dir_.string());
    shell::Environment env;
    env.storage = storage_.get();
    environment_.emplace(env);
    hub = std::make_shared<shell::GameShell>();
    shell::record::applyDefaults(*hub);
    hub->sharedobj = shell::record::freshHolder();
    // sharedobj3 is the record that key writes change and MainStorage saves; sharedobj is a
    // separate holder whose "data" object the field "completed" reads.
    hub->sharedobj3 = shell::record::freshHolder();
  }
  // Takes things down in reverse order of their making: the hub while its environment still
  // stands, then the Scope that points to the storage, then the storage, and last the folder it
  // worked in.
  void TearDown() override {
    hub.reset();
    environment_.reset();
    storage_.reset();
    fs::remove_all(dir_);
  }

  // Reads the record back from the file, not from the hub's memory. A failed read is reported but
  // does not stop the test, so callers assert the result before using it.
  rt::ObjectRef fileRecord() const {
    shell::record::ReadResult r = shell::record::read(*storage_);
    EXPECT_EQ(r.outcome, shell::record::ReadOutcome::Decoded) << r.message;
    return r.record;
  }

  fs::path dir_;
  std::unique_ptr<plat::Storage> storage_;
  std::optional<shell::Environment::Scope> environment_;
  std::shared_ptr<shell::GameShell> hub;
};

// Values are put in by field, by array index, as open members and in the record's "data", then all
// are read through the one function readField. An empty optional means the name is unknown; an
// undefined value means the name is known but nothing was written.
TEST_F(GameShellTest, RegistryFindsEveryKindOfField) {
  hub->totalCoins = 41;
  hub->L[7] = 3;
  hub->Levelstar[2][3] = true;
  // L60 is set as an open member because it lies above the declared array, while L7 is set in the
  // array itself; both must read the same way.
  hub->members().set("L60", rt::Value(2));
  hub->members().set("Game12", rt::Value::newObject());
  hub->offcount = 1;
  hub->sharedobj->get("data").object()->set("Game4", rt::Value(true));
  struct Case {
    const char* name;
    rt::Value expected;
  };
  const Case cases[] = {
      {"totalCoins", rt::Value(41)},  // by field
      {"tcoin", rt::Value(41)},       // by key
      {"L7", rt::Value(3)},
      {"Level2star3", rt::Value(true)},
      {"L60", rt::Value(2)},          // open member above the declared range
      {"L61", rt::Value()},           // a family member never written
      {"Game12", rt::Value::newObject()},
      {"offcount", rt::Value(1)},     // a transient field of the core part
      {"Clpanx", rt::Value(std::numeric_limits<double>::quiet_NaN())},
  };
  for (const Case& c : cases) {
    std::optional<rt::Value> v = shell::readField(*hub, c.name);
    ASSERT_TRUE(v.has_value()) << c.name;
    // Compares by content: the expected Game12 is a different empty object from the one set above,
    // and the expected NaN has to match a NaN, which the == of doubles would refuse.
    EXPECT_TRUE(v->deepEquals(c.expected)) << c.name << " = " << v->debugString();
  }
  std::optional<rt::Value> completed = shell::readField(*hub, "completed");
  ASSERT_TRUE(completed);
  // Compares the object itself, so a copy with equal contents would fail: "completed" has to be
  // the live "data" object.
  EXPECT_EQ(completed->object(), hub->sharedobj->get("data").object());
  EXPECT_FALSE(shell::readField(*hub, "noSuchField").has_value());
  EXPECT_FALSE(shell::readField(*hub, "L96").has_value());  // outside the family's range
}

TEST_F(GameShellTest, EveryPartsFieldsAnswerByName) {
  // Members of the level road, the economy and the road's version fetch,
  // declared in their own parts' tables.
  hub->strUrl = "DE_1.movie";
  // Names from several parts' tables are listed by hand, so a table that is not registered fails
  // here; the loop over transientFieldNames() below could not notice a missing name.
  const char* names[] = {"strUrl", "MainRefMc", "DayTimerdaily", "path", "isVersionNumber", "sndlc"};
  for (const char* name : names) EXPECT_TRUE(shell::readField(*hub, name).has_value()) << name;
  EXPECT_EQ(shell::readField(*hub, "strUrl")->toString(), "DE_1.movie");
  // Every registered name reads.
  for (const std::string& name : shell::transientFieldNames())
    EXPECT_TRUE(shell::readField(*hub, name).has_value()) << name;
}

TEST(FieldRegistryTest, ANameRegisteredTwiceIsRefusedNamingBothOwners) {
  // Builds a table row whose getter returns undefined, since only the name matters for a
  // duplicate.
  auto row = [](const char* name) {
    return shell::TransientField{name, [](const shell::GameShell&) { return rt::Value(); }};
  };
  struct Case {
    const char* name;
    const char* firstOwner;  // the owner that has the name already
  };
  const Case cases[] = {
      {"offcount", "part A"},                                   // an earlier table
      {"totalCoins", shell::FieldRegistry::kSavedTable},        // a saved field
      {"tcoin", shell::FieldRegistry::kSavedTable},             // a saved key
      {"L7", shell::FieldRegistry::kSavedTable},                // a family member
      {"sharedobj3", shell::FieldRegistry::kSavedTable},        // the record itself
  };
  for (const Case& c : cases) {
    // A new registry for each case, so that names added in one case cannot cause the refusal in
    // the next.
    shell::FieldRegistry registry;
    registry.add("part A", {row("offcount")});
    try {
      registry.add("part B", {row(c.name)});
      // Reached only when the second add does not throw; the failure is recorded and the remaining
      // cases still run.
      ADD_FAILURE() << c.name << " was registered twice";
    } catch (const shell::DuplicateFieldError& e) {
      // The message has to carry the name, the owner that had it first and the one refused, so
      // that a clash can be traced to both tables.
      std::string message = e.what();
      EXPECT_NE(message.find(c.name), std::string::npos) << message;
      EXPECT_NE(message.find(c.firstOwner), std::string::npos) << message;
      EXPECT_NE(message.find("part B"), std::string::npos) << message;
    }
  }
}

// keep copies one field into sharedobj3 under its key and, for families, returns whether there was
// something to store. A list is stored by reference, so later changes to it reach the file without
// another keep.
TEST_F(GameShellTest, KeyWritesShareListsAndTheNextSaveHoldsInPlaceChanges) {
  using shell::saved::Family;
  hub->keep<shell::saved::Key::PlayingLevel>();
  // Set as an open member, like any index above the declared range; keep has to find it there as
  // well.
  hub->members().set("AchievementSuccess60", rt::Value(true));
  ASSERT_TRUE(hub->keep(Family::AchievementSuccess, 60));
  EXPECT_FALSE(hub->keep(Family::AchievementSuccess, 61));  // never set: nothing to store
  EXPECT_FALSE(hub->keep(Family::AchievementSuccess, 96));  // outside the family
  EXPECT_FALSE(hub->keep(Family::Levelstar, 3, 4));         // outside the inner range
  hub->Levelstar[3][2] = true;
  // The two indices become one key: level 3 and star 2 are stored as "Level3star2".
  ASSERT_TRUE(hub->keep(Family::Levelstar, 3, 2));
  EXPECT_TRUE(hub->sharedobj3->get("Level3star2").strictEquals(rt::Value(true)));
  hub->totalGems = 7;  // a field saved under another key
  hub->keep<shell::saved::Key::totalGems>();
  EXPECT_TRUE(hub->sharedobj3->get("tgem").strictEquals(rt::Value(7)));
  // The key differs from the field's name, and nothing may be left under the field's name as well.
  EXPECT_TRUE(hub->sharedobj3->get("totalGems").isUndefined());
  // Checks that field and record hold the same list object; the push below relies on it.
  EXPECT_EQ(hub->sharedobj3->get("PlayingLevel").list(), hub->PlayingLevel);

  hub->PlayingLevel->push(rt::Value(9));  // no key write
  hub->MainStorage();
  rt::ObjectRef saved = fileRecord();
  ASSERT_TRUE(saved);
  // The 9 was pushed after the only keep of PlayingLevel, so it is in the file only because the
  // record shares the hub's list.
  EXPECT_TRUE(saved->get("PlayingLevel").deepEquals(rt::Value(rt::makeList({rt::Value(9)}))));
  EXPECT_TRUE(saved->get("AchievementSuccess60").strictEquals(rt::Value(true)));
  // totalCoins is untouched in this test, so 40 is the coin count the fixture's hub starts with.
  EXPECT_TRUE(saved->get("tcoin").strictEquals(rt::Value(40)));
}

// A key this program does not know must survive a save, or a record shared with another version
// would lose data.
TEST_F(GameShellTest, MainStorageSetsTcoinFromTotalCoinsAndKeepsOtherKeys) {
  hub->sharedobj3->set("keyOfAnotherVersion", rt::Value("kept"));
  hub->totalCoins = 55;
  hub->MainStorage();
  rt::ObjectRef saved = fileRecord();
  ASSERT_TRUE(saved);
  EXPECT_TRUE(saved->get("tcoin").strictEquals(rt::Value(55)));
  EXPECT_TRUE(saved->get("keyOfAnotherVersion").strictEquals(rt::Value("kept")));
  // MainStorage updates the record in memory too, not just the file: tcoin is 55 there without any
  // keep.
  EXPECT_TRUE(hub->sharedobj3->get("tcoin").strictEquals(rt::Value(55)));
}

TEST_F(GameShellTest, EveryFrameOfTheTimelineHasAScript) {
  // Frames count from 1, so the loop includes kFrames itself.
  for (int frame = 1; frame <= shell::GameShell::kFrames; ++frame)
    EXPECT_TRUE(hub->hasFrameAction(frame)) << "frame " << frame;
}

}  // namespace
