/*
 * Drives a game-services client through its signals, first on service doubles and then on a client
 * that keeps its account in a real folder. Answers arrive on a later turn of the event loop, so a
 * test makes its requests, runs the loop and then compares the texts that Answers recorded. Stubs
 * steer the doubles into failures, while the folder tests prepare or share files to reach damage
 * and conflicts. Version numbers in the recorded texts show how many writes have reached the
 * store. The last test covers the atomic file write on its own.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/services/file_io.h"
#include "platform/services/local_game_services.h"
#include "platform/services/service_doubles.h"
#include "runtime/loop/event_loop.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using plat::GameServices;
using plat::SavedGameRef;

const char* const kSaveName = "brambleoutingsSaveFile";

// Every answer of the client, in order, as short texts; the last opened,
// created or saved copy and the last conflict are kept for the test.
struct Answers {
  std::vector<std::string> log;
  // Unset until a copy has been opened, created or saved, so the folder tests assert it before
  // use. Each such answer replaces it, and a test that needs an earlier handle must copy it first.
  SavedGameRef game;
  plat::SavedGameConflict conflict;
  std::vector<plat::SavedGameInfo> listing;
  plat::GamesPlayer player;

  // Subscribes to the client's signals and turns each answer into one text. The callbacks capture
  // this, so an Answers must not be copied or moved once attached and must live as long as the
  // client can still emit to it.
  void attach(GameServices& g) {
    // Joins the signal's tag and its message, for example "signInFailed" and "sign-in failed" to
    // "signInFailed sign-in failed". The tag is held as a bare pointer, which is fine for string
    // literals but not for a temporary string.
    const auto text = [this](const char* what) {
      return rt::Callback<const std::string&>::anonymous(
          [this, what](const std::string& s) { log.push_back(std::string(what) + " " + s); });
    };
    const auto plain = [this](const char* what) {
      return rt::Callback<>::anonymous([this, what] { log.push_back(what); });
    };
    // Logs name and version, as in "saved brambleoutingsSaveFile v2", so that a test can follow
    // the count of writes without reading the store.
    const auto keep = [this](const char* what) {
      return rt::Callback<const SavedGameRef&>::anonymous([this, what](const SavedGameRef& g) {
        game = g;
        log.push_back(std::string(what) + " " + g->name() + " v" + std::to_string(g->version()));
      });
    };
    g.onInitialised.add(plain("initialised"));
    g.onInitialiseError.add(text("initialiseError"));
    g.onSignInSuccess.add(plain("signedIn"));
    g.onSignInFailed.add(text("signInFailed"));
    g.onSignOutSuccess.add(plain("signedOut"));
    g.onSignOutFailed.add(text("signOutFailed"));
    g.onPlayerLoaded.add(rt::Callback<const plat::GamesPlayer&>::anonymous([this](const plat::GamesPlayer& p) {
      player = p;
      log.push_back("player " + p.id);
    }));
    g.onPlayerError.add(text("playerError"));
    g.onScoreSubmitted.add(text("scoreSubmitted"));
    g.onScoreError.add(text("scoreError"));
    g.onLeaderboardClosed.add(plain("leaderboardClosed"));
    g.onLeaderboardError.add(text("leaderboardError"));
    g.onSavedGamesListed.add(rt::Callback<const std::vector<plat::SavedGameInfo>&>::anonymous(
        [this](const std::vector<plat::SavedGameInfo>& l) {
          listing = l;
          log.push_back("listed " + std::to_string(l.size()));
        }));
    g.onSavedGamesListError.add(text("listError"));
    g.onSavedGameOpened.add(keep("opened"));
    g.onSavedGameOpenError.add(text("openError"));
    g.onSavedGameCreated.add(keep("created"));
    g.onSavedGameCreateError.add(text("createError"));
    g.onSavedGameSaved.add(keep("saved"));
    g.onSavedGameSaveError.add(text("saveError"));
    g.onSavedGameConflict.add(
        rt::Callback<const plat::SavedGameConflict&>::anonymous([this](const plat::SavedGameConflict& c) {
          conflict = c;
          log.push_back("conflict local:" + c.local->data() + " server:" + c.server->data());
        }));
    g.onSavedGameDeleted.add(text("deleted"));
    g.onSavedGameDeleteError.add(text("deleteError"));
  }
  // Gives an empty text when nothing has been answered, since back() on an empty vector is
  // undefined; a missing answer then shows as a plain mismatch.
  std::string last() const { return log.empty() ? "" : log.back(); }
};

class GamesDoubles : public ::testing::Test {
 protected:
  // The member order matters: the doubles are built on the loop and games refers into the doubles,
  // so the loop must be constructed first and destroyed last.
  rt::EventLoop loop;
  std::unique_ptr<plat::ServiceDoubles> services = plat::Services::createDoubles(loop);
  GameServices& games = services->games();
  Answers answers;

  void SetUp() override { answers.attach(games); }
  // Brings the client to an initialised and, by default, signed-in state. The log is cleared at
  // the end, so a test's expectations list only the answers to its own requests.
  void ready(bool signIn = true) {
    games.initialise(true);
    loop.runDue();
    if (signIn) {
      games.signIn();
      loop.runDue();
    }
    answers.log.clear();
  }
};

TEST_F(GamesDoubles, DefaultsAvailableNotSignedInAndSignInGivesTheTestPlayer) {
  EXPECT_TRUE(games.isSupported());
  EXPECT_EQ(games.availability(), plat::GamesAvailability::Available);
  games.initialise(true);
  EXPECT_TRUE(answers.log.empty()) << "answers come on a later turn";
  loop.runDue();
  EXPECT_FALSE(games.isSignedIn());
  games.signIn();
  loop.runDue();
  EXPECT_TRUE(games.isSignedIn());
  games.loadPlayer();
  loop.runDue();
  // Comparing the whole log, not just its end, also proves that no further signal fired along the
  // way.
  EXPECT_EQ(answers.log, (std::vector<std::string>{"initialised", "signedIn", "player test-player-1"}));
  EXPECT_EQ(answers.player.displayName, plat::kTestPlayerName);
}

TEST_F(GamesDoubles, SavedGamesStartEmpty) {
  ready();
  games.listSavedGames(true);
  loop.runDue();
  EXPECT_EQ(answers.last(), "listed 0");
}

TEST_F(GamesDoubles, PlayerAlreadySignedInIsReportedAfterInitialisation) {
  // Stubbed before initialise, because the test is about the sign-in state which the
  // initialisation finds.
  ASSERT_TRUE(services->stub("games", "signedin", "yes"));
  games.initialise(true);
  EXPECT_FALSE(games.isSignedIn()) << "not before the client is initialised";
  loop.runDue();
  EXPECT_TRUE(games.isSignedIn());
}

TEST_F(GamesDoubles, EachStubbedFailureReachesItsErrorSignal) {
  struct Case {
    const char* event;
    const char* outcome;
    std::function<void(GameServices&)> request;
    std::string expected;
  };
  // The rows with "fail" make one request fail; the two rows with "no" switch a whole feature off.
  // Listing then has a text of its own, while submitting a score answers with the same text as a
  // failed submission.
  const std::vector<Case> cases = {
      {"signin", "fail", [](GameServices& g) { g.signIn(); }, "signInFailed sign-in failed"},
      {"signout", "fail", [](GameServices& g) { g.signOut(); }, "signOutFailed sign-out failed"},
      {"player", "fail", [](GameServices& g) { g.loadPlayer(); }, "playerError the player could not be loaded"},
      {"submit", "fail", [](GameServices& g) { g.submitScore("LB", 3); },
       "scoreError the score could not be submitted"},
      {"leaderboard", "fail", [](GameServices& g) { g.showLeaderboard("LB"); },
       "leaderboardError the leaderboard could not be shown"},
      {"list", "fail", [](GameServices& g) { g.listSavedGames(true); },
       "listError the saved games could not be listed"},
      {"open", "fail", [](GameServices& g) { g.openSavedGame(kSaveName); },
       "openError the saved game could not be opened"},
      {"create", "fail", [](GameServices& g) { g.createSavedGame(kSaveName); },
       "createError the saved game could not be created"},
      {"delete", "fail", [](GameServices& g) { g.deleteSavedGame(kSaveName); },
       "deleteError the saved game could not be deleted"},
      {"savedgames", "no", [](GameServices& g) { g.listSavedGames(true); }, "listError saved games are not enabled"},
      {"leaderboards", "no", [](GameServices& g) { g.submitScore("LB", 3); },
       "scoreError the score could not be submitted"},
  };
  for (const Case& c : cases) {
    // A fresh loop and fresh doubles for each case keep one row's stub from affecting the next
    // row.
    rt::EventLoop caseLoop;
    auto doubles = plat::Services::createDoubles(caseLoop);
    Answers seen;
    seen.attach(doubles->games());
    // Gives the open and delete rows something to work on, so that their errors come from the
    // stub. The create row would be refused for this name anyway, and its expected text shows that
    // the stubbed failure is reported instead of the existing copy.
    doubles->putSavedGame(kSaveName, "{}");
    doubles->games().initialise(true);
    caseLoop.runDue();
    doubles->games().signIn();
    caseLoop.runDue();
    // The stub is set only after a normal sign-in, so the setup succeeds in every row. The
    // "signin" row therefore signs in twice, and only its second request fails.
    ASSERT_TRUE(doubles->stub("games", c.event, c.outcome)) << c.event;
    c.request(doubles->games());
    caseLoop.runDue();
    EXPECT_EQ(seen.last(), c.expected) << c.event << " " << c.outcome;
  }
}

TEST_F(GamesDoubles, InitialisationFailuresAndAvailability) {
  struct Case {
    const char* event;
    const char* outcome;
    std::string expected;
  };
  const Case cases[] = {
      {"init", "fail", "initialiseError initialisation failed"},
      {"available", "resolvable", "initialiseError the games runtime is not available"},
      {"available", "unavailable", "initialiseError the games runtime is not available"},
  };
  for (const Case& c : cases) {
    rt::EventLoop caseLoop;
    auto doubles = plat::Services::createDoubles(caseLoop);
    Answers seen;
    seen.attach(doubles->games());
    // Here the stub has to come before initialise, since the initialisation itself is what should
    // fail.
    ASSERT_TRUE(doubles->stub("games", c.event, c.outcome));
    doubles->games().initialise(true);
    caseLoop.runDue();
    // A request after a failed initialisation is still answered, with an error; only an
    // unsupported client stays silent.
    doubles->games().signIn();
    caseLoop.runDue();
    ASSERT_EQ(seen.log.size(), 2u);
    EXPECT_EQ(seen.log[0], c.expected);
    EXPECT_EQ(seen.log[1], "signInFailed the game-services client is not initialised");
  }
}

TEST_F(GamesDoubles, UnsupportedClientIgnoresEveryRequest) {
  ASSERT_TRUE(services->stub("games", "supported", "no"));
  games.initialise(true);
  games.signIn();
  games.listSavedGames(true);
  // Moves the clock on by a second instead of just running what is due, so that a delayed answer
  // would be caught too.
  loop.advance(1000);
  EXPECT_TRUE(answers.log.empty());
  EXPECT_FALSE(games.isSignedIn());
  EXPECT_FALSE(games.savedGamesSupported());
}

TEST_F(GamesDoubles, RequestsNeedASignedInPlayer) {
  ready(false);
  games.listSavedGames(true);
  games.submitScore("LB", 1);
  loop.runDue();
  // Both requests are made in the same turn, and their errors come back in the order of the
  // requests, each on its own signal.
  EXPECT_EQ(answers.log,
            (std::vector<std::string>{"listError no player is signed in", "scoreError no player is signed in"}));
}

TEST_F(GamesDoubles, CreateWriteSaveAndReadBack) {
  ready();
  games.createSavedGame(kSaveName);
  loop.runDue();
  ASSERT_EQ(answers.last(), std::string("created ") + kSaveName + " v1");
  // Copied because the next "saved" answer overwrites answers.game.
  SavedGameRef handle = answers.game;
  handle->setData(R"({"tcoin":5})");
  handle->setDescription("Saved game of 1000");
  games.saveSavedGame(handle);
  loop.runDue();
  EXPECT_EQ(answers.last(), std::string("saved ") + kSaveName + " v2");
  // The handle was created at version 1 and the store now holds version 2 through the handle's own
  // save. It has to keep pace with its saves, or this second one would look like a change from
  // elsewhere.
  handle->setData(R"({"tcoin":6})");
  games.saveSavedGame(handle);  // the same handle saves again without conflict
  loop.runDue();
  EXPECT_EQ(answers.last(), std::string("saved ") + kSaveName + " v3");
  // Reopening puts the copy from the open answer into answers.game, so the checks below look at
  // what was stored and not at the test's own handle.
  games.openSavedGame(kSaveName);
  loop.runDue();
  EXPECT_EQ(answers.game->data(), R"({"tcoin":6})");
  // The description was set before the first save only and must survive the second.
  EXPECT_EQ(answers.game->description(), "Saved game of 1000");
  EXPECT_EQ(services->savedGame(kSaveName)->version, 3u);
}

TEST_F(GamesDoubles, CreatingOverAnExistingSavedGameIsRefused) {
  services->putSavedGame(kSaveName, "cloud");
  ready();
  games.createSavedGame(kSaveName);
  loop.runDue();
  EXPECT_EQ(answers.last(), std::string("createError a saved game named ") + kSaveName + " exists already");
  // The refusal must leave the stored copy alone, as it may hold progress made elsewhere.
  EXPECT_EQ(services->savedGame(kSaveName)->data, "cloud");
}

TEST_F(GamesDoubles, SaveAfterAnotherDeviceSavedIsAConflictWithBothVersions) {
  services->putSavedGame(kSaveName, "first");
  ready();
  games.openSavedGame(kSaveName);
  loop.runDue();
  SavedGameRef mine = answers.game;
  // Stands for another device: the store moves from version 1 to version 2 while the test's handle
  // still rests on version 1.
  services->putSavedGame(kSaveName, "other device");
  mine->setData("mine");
  games.saveSavedGame(mine);
  loop.runDue();
  EXPECT_EQ(answers.last(), "conflict local:mine server:other device");
  EXPECT_EQ(services->savedGame(kSaveName)->data, "other device") << "a conflict changes nothing";

  // Resolving writes the chosen copy as a new version on top of the stored one. The refused save
  // wrote nothing, so the count goes from 2 to 3.
  games.resolveConflict(answers.conflict, answers.conflict.local);
  loop.runDue();
  EXPECT_EQ(answers.last(), std::string("saved ") + kSaveName + " v3");
  EXPECT_EQ(services->savedGame(kSaveName)->data, "mine");
}

TEST_F(GamesDoubles, StubbedConflictOffersTheStoredVersion) {
  services->putSavedGame(kSaveName, "stored");
  ready();
  games.openSavedGame(kSaveName);
  loop.runDue();
  SavedGameRef mine = answers.game;
  mine->setData("mine");
  // Nobody else has saved, so this save would succeed without the stub; the conflict is forced,
  // and its server side is the stored copy.
  ASSERT_TRUE(services->stub("games", "save", "conflict"));
  games.saveSavedGame(mine);
  loop.runDue();
  EXPECT_EQ(answers.last(), "conflict local:mine server:stored");
  games.resolveConflict(answers.conflict, answers.conflict.server);
  loop.runDue();
  EXPECT_EQ(services->savedGame(kSaveName)->data, "stored");
  // Choosing the server's copy is a write as well: the data stays "stored", yet the version rises
  // from 1 to 2.
  EXPECT_EQ(services->savedGame(kSaveName)->version, 2u);
}

TEST_F(GamesDoubles, BadNamesAreRefused) {
  ready();
  // Covers an empty name, a path upwards, a leading dot, a separator and a blank. The 101 letters
  // are ordinary ones, so only their number can get that name refused.
  for (const std::string& name :
       std::vector<std::string>{"", "../escape", ".hidden", "a/b", "white space", std::string(101, 'x')}) {
    games.openSavedGame(name);
    games.createSavedGame(name);
    loop.runDue();
    EXPECT_EQ(answers.last(), "createError not a valid saved game name: \"" + name + "\"");
  }
  // Built directly, without open or create, so the name has passed no check before. Saving has to
  // check it again.
  auto forged = std::make_shared<plat::SavedGame>("../forged", "", "x", 1, 0);
  games.saveSavedGame(forged);
  loop.runDue();
  EXPECT_EQ(answers.last(), "saveError not a valid saved game name: \"../forged\"");
}

TEST_F(GamesDoubles, LeaderboardKeepsTheBestScore) {
  ready();
  games.submitScore("CgkIexampleLBoard1", 7);
  games.submitScore("CgkIexampleLBoard1", 3);
  games.showLeaderboard("CgkIexampleLBoard1");
  loop.runDue();
  // The lower score is acknowledged like the first one; it just does not replace the stored best
  // of 7.
  EXPECT_EQ(answers.log, (std::vector<std::string>{"scoreSubmitted CgkIexampleLBoard1",
                                                   "scoreSubmitted CgkIexampleLBoard1", "leaderboardClosed"}));
  EXPECT_EQ(services->bestScore("CgkIexampleLBoard1"), 7);
}

TEST_F(GamesDoubles, SignOutThenSignInAgain) {
  ready();
  games.signOut();
  loop.runDue();
  EXPECT_FALSE(games.isSignedIn());
  games.signIn();
  loop.runDue();
  EXPECT_EQ(answers.log, (std::vector<std::string>{"signedOut", "signedIn"}));
  EXPECT_TRUE(games.isSignedIn());
}

// ---- the desktop account folder ----

class GamesFolder : public ::testing::Test {
 protected:
  test_support::TempFolder account{"dh-cloud"};
  // A folder below the temporary one that does not exist yet. The store creates it when it writes,
  // and tests that plant files in it must create it themselves.
  fs::path folder = account / "account";
  rt::EventLoop loop;

  // A client on the folder, as one run of the game makes it.
  std::unique_ptr<plat::LocalGameServices> client() {
    // Each call makes a new store object on the same folder, so two clients share nothing but the
    // files and the loop.
    const plat::GamesPlayer player{"local-player", "Desk"};
    return std::make_unique<plat::LocalGameServices>(loop, std::make_shared<plat::FolderAccountStore>(folder, player),
                                                     std::make_shared<plat::GamesBehaviour>(), player, nullptr);
  }
  // With signIn false the client only initialises, which lets a test see a sign-in state that was
  // kept in the folder.
  void start(plat::LocalGameServices& g, Answers& a, bool signIn) {
    a.attach(g);
    g.initialise(true);
    loop.runDue();
    if (signIn) {
      g.signIn();
      loop.runDue();
    }
  }
};

TEST_F(GamesFolder, CloudCopyRoundTripsThroughFilesAcrossRuns) {
  const std::string record = R"({"tcoin":12,"completed":{"Game1":true},"Language":"english"})";
  {
    // The block ends the first run: its client and handles are gone before the second client
    // starts, which can then know only what the files hold.
    auto run1 = client();
    Answers a;
    start(*run1, a, true);
    run1->createSavedGame(kSaveName);
    loop.runDue();
    ASSERT_TRUE(a.game) << a.last();
    a.game->setData(record);
    a.game->setDescription("Saved game of 1000");
    run1->saveSavedGame(a.game);
    loop.runDue();
    ASSERT_EQ(a.last(), std::string("saved ") + kSaveName + " v2");
  }
  EXPECT_TRUE(fs::exists(folder / (std::string(kSaveName) + ".savedgame")));
  auto run2 = client();
  Answers b;
  start(*run2, b, false);
  EXPECT_TRUE(run2->isSignedIn()) << "the sign-in is kept in the account folder";
  run2->listSavedGames(true);
  loop.runDue();
  ASSERT_EQ(b.listing.size(), 1u);
  EXPECT_EQ(b.listing[0].name, kSaveName);
  EXPECT_EQ(b.listing[0].description, "Saved game of 1000");
  // The listed size counts the data alone, without the header line that precedes it in the file.
  EXPECT_EQ(b.listing[0].size, record.size());
  run2->openSavedGame(kSaveName);
  loop.runDue();
  ASSERT_TRUE(b.game) << b.last();
  EXPECT_EQ(b.game->data(), record);
  // Still 2: creating gave version 1, the save version 2, and listing and opening add nothing.
  EXPECT_EQ(b.game->version(), 2u);
}

// The stored version goes 1 when A creates, 2 when A saves, and 3 when B resolves. B opened
// version 1, so its save after A's is the one that meets the conflict.
TEST_F(GamesFolder, TwoClientsOnOneFolderConflictAndResolve) {
  auto deviceA = client();
  auto deviceB = client();
  Answers a, b;
  start(*deviceA, a, true);
  start(*deviceB, b, true);
  deviceA->createSavedGame(kSaveName);
  loop.runDue();
  deviceB->openSavedGame(kSaveName);
  loop.runDue();
  ASSERT_TRUE(a.game && b.game);
  a.game->setData("progress of A");
  deviceA->saveSavedGame(a.game);
  loop.runDue();
  b.game->setData("progress of B");
  deviceB->saveSavedGame(b.game);
  loop.runDue();
  ASSERT_EQ(b.last(), "conflict local:progress of B server:progress of A");
  deviceB->resolveConflict(b.conflict, b.conflict.local);
  loop.runDue();
  EXPECT_EQ(b.last(), std::string("saved ") + kSaveName + " v3");
  // A's handle does not follow B's write by itself; A has to open the saved game again to see it.
  deviceA->openSavedGame(kSaveName);
  loop.runDue();
  EXPECT_EQ(a.game->data(), "progress of B");
}

TEST_F(GamesFolder, DamagedFilesGiveClearErrors) {
  fs::create_directories(folder);
  // A saved game file is a JSON header line followed by the data. This one has no line break to
  // end a header; the next one has a header line, but its version is a text and the other fields
  // are absent.
  std::ofstream(folder / "broken.savedgame") << "no header line at all";
  std::ofstream(folder / "badheader.savedgame") << "{\"version\":\"x\"}\ndata";
  std::ofstream(folder / "stray.txt") << "ignored";
  auto g = client();
  Answers a;
  start(*g, a, true);
  g->listSavedGames(true);
  loop.runDue();
  ASSERT_EQ(a.listing.size(), 2u) << "damaged saved games are listed, other files are not";
  g->openSavedGame("broken");
  g->openSavedGame("badheader");
  // A damaged file still occupies its name: creating reports the damage and does not write over
  // it.
  g->createSavedGame("broken");
  loop.runDue();
  // The three requests answer in order, so the last three entries are theirs. Taking end() - 3
  // needs at least three entries, otherwise the iterator leaves the vector.
  const std::vector<std::string> tail(a.log.end() - 3, a.log.end());
  EXPECT_EQ(tail,
            (std::vector<std::string>{
                "openError the saved game broken is damaged: no header line",
                "openError the saved game badheader is damaged: the header lacks version, description or modifiedMs",
                "createError the saved game broken is damaged: no header line"}));
}

TEST_F(GamesFolder, DamagedAccountFileFailsInitialisation) {
  fs::create_directories(folder);
  // An unclosed array is not even valid JSON. The log must hold the error alone, without an
  // "initialised" beside it.
  std::ofstream(folder / "account.json") << "[1,2";
  auto g = client();
  Answers a;
  start(*g, a, false);
  EXPECT_EQ(a.log, (std::vector<std::string>{"initialiseError the account file " + (folder / "account.json").string() +
                                             " is not a JSON object"}));
}

TEST_F(GamesFolder, ScoresAndSignOutPersist) {
  {
    auto g = client();
    Answers a;
    start(*g, a, true);
    g->submitScore("LB", 40);
    // Requested in the same turn as the score but after it, so the score is still handled for a
    // signed-in player.
    g->signOut();
    loop.runDue();
  }
  plat::AccountState account;
  std::string error;
  // Read through a separate store that is given an empty player, so the id checked below can only
  // come from the account file.
  ASSERT_TRUE(plat::FolderAccountStore(folder, {}).loadAccount(account, error)) << error;
  EXPECT_FALSE(account.signedIn);
  EXPECT_EQ(account.bestScores["LB"], 40);
  EXPECT_EQ(account.player.id, "local-player");
}

TEST(FileIo, AtomicWriteReplacesWholeAndLeavesNoTemporaryFile) {
  test_support::TempFolder folder{"dh-atomic-write"};
  // Not created here, so the write must make the missing parent folder.
  const fs::path dir = folder / "nested";
  std::string error;
  ASSERT_TRUE(plat::writeFileAtomic(dir / "f.txt", "first version, longer", &error)) << error;
  // Shorter than the first text on purpose: writing in place without truncation would leave the
  // tail of the old one behind.
  ASSERT_TRUE(plat::writeFileAtomic(dir / "f.txt", "second", &error)) << error;
  EXPECT_EQ(plat::readWholeFile(dir / "f.txt"), "second");
  // Counts the entries of the folder; a leftover temporary file would make it 2.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
  // No folder can be made under /proc, so this write fails whatever the user's rights are, and it
  // must fill in the error.
  EXPECT_FALSE(plat::writeFileAtomic("/proc/no-such-dir/f", "x", &error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(plat::readWholeFile(dir / "missing", &error));
}

}  // namespace
