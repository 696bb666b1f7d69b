// The game-services client that runs on this machine. The "account" lives in
// an AccountStore: a folder on disk for the desktop (so the cloud copy of the
// save really round-trips through files and a second run or a second process
// sees it), or memory for the test doubles. Requests are answered on the next
// turn of the loop; a GamesBehaviour can make any request fail, which the
// doubles use and the desktop leaves at its defaults.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/call_log.h"
#include "platform/services/game_services.h"
#include "platform/services/loop_bound.h"

namespace plat {

// One saved game as the account stores it.
struct StoredGame {
  std::string description;
  std::string data;
  std::uint64_t version = 0;
  double modifiedMs = 0;
};

// Who is signed in and the best leaderboard scores.
struct AccountState {
  bool signedIn = false;
  GamesPlayer player;
  std::map<std::string, std::int64_t> bestScores;
};

// Where the account's state and saved games are kept. Every operation reports
// failure with a reason instead of throwing.
class AccountStore {
 public:
  virtual ~AccountStore() = default;
  virtual bool loadAccount(AccountState& out, std::string& error) = 0;
  virtual bool saveAccount(const AccountState& state, std::string& error) = 0;
  // Newest first.
  virtual bool list(std::vector<SavedGameInfo>& out, std::string& error) = 0;
  // found is false (and the result true) when no saved game has that name.
  virtual bool read(const std::string& name, StoredGame& out, bool& found, std::string& error) = 0;
  virtual bool write(const std::string& name, const StoredGame& game, std::string& error) = 0;
  virtual bool remove(const std::string& name, bool& found, std::string& error) = 0;
};

class MemoryAccountStore : public AccountStore {
 public:
  explicit MemoryAccountStore(AccountState initial = {}) : account_(std::move(initial)) {}
  bool loadAccount(AccountState& out, std::string& error) override;
  bool saveAccount(const AccountState& state, std::string& error) override;
  bool list(std::vector<SavedGameInfo>& out, std::string& error) override;
  bool read(const std::string& name, StoredGame& out, bool& found, std::string& error) override;
  bool write(const std::string& name, const StoredGame& game, std::string& error) override;
  bool remove(const std::string& name, bool& found, std::string& error) override;

 private:
  AccountState account_;
  std::map<std::string, StoredGame> games_;
};

// The account as a folder:
//   account.json        {"signedIn":..,"player":{"id":..,"name":..},"bestScores":{id:score}}
//   <name>.savedgame    one header line of JSON {"description":..,"version":..,"modifiedMs":..},
//                       then the data bytes
// Every file is written whole through a temporary file and a rename.
class FolderAccountStore : public AccountStore {
 public:
  // defaultPlayer: the player a first sign-in creates.
  FolderAccountStore(std::filesystem::path folder, GamesPlayer defaultPlayer);
  const std::filesystem::path& folder() const { return folder_; }

  bool loadAccount(AccountState& out, std::string& error) override;
  bool saveAccount(const AccountState& state, std::string& error) override;
  bool list(std::vector<SavedGameInfo>& out, std::string& error) override;
  bool read(const std::string& name, StoredGame& out, bool& found, std::string& error) override;
  bool write(const std::string& name, const StoredGame& game, std::string& error) override;
  bool remove(const std::string& name, bool& found, std::string& error) override;

  static constexpr const char* kSavedGameExtension = ".savedgame";

 private:
  std::filesystem::path gamePath(const std::string& name) const;
  std::filesystem::path folder_;
  GamesPlayer defaultPlayer_;
};

enum class SaveOutcome { Ok, Fail, Conflict };

struct GamesBehaviour {
  bool supported = true;
  bool savedGames = true;
  bool leaderboards = true;
  GamesAvailability availability = GamesAvailability::Available;
  bool initialiseSucceeds = true;
  bool signInSucceeds = true;
  bool signOutSucceeds = true;
  bool playerSucceeds = true;
  bool submitSucceeds = true;
  bool leaderboardSucceeds = true;
  bool listSucceeds = true;
  bool openSucceeds = true;
  bool createSucceeds = true;
  SaveOutcome save = SaveOutcome::Ok;  // Conflict: every save conflicts with the stored version
  bool deleteSucceeds = true;
};

class LocalGameServices : public GameServices, private LoopBound {
 public:
  // signInPlayer: the player a successful sign-in signs in (when the account
  // has none yet). log may be null.
  LocalGameServices(rt::EventLoop& loop, std::shared_ptr<AccountStore> store, std::shared_ptr<GamesBehaviour> behaviour,
                    GamesPlayer signInPlayer, CallLog* log);

  bool isSupported() const override;
  bool savedGamesSupported() const override;
  bool leaderboardsSupported() const override;
  GamesAvailability availability() const override;
  void showAvailabilityResolution() override;

  void initialise(bool withSavedGames) override;
  bool isSignedIn() const override;
  void signIn() override;
  void signOut() override;
  void loadPlayer() override;

  void submitScore(const std::string& leaderboardId, std::int64_t score) override;
  void showLeaderboard(const std::string& leaderboardId) override;

  void listSavedGames(bool forceReload) override;
  void openSavedGame(const std::string& name) override;
  void createSavedGame(const std::string& name) override;
  void saveSavedGame(const SavedGameRef& game) override;
  void resolveConflict(const SavedGameConflict& conflict, const SavedGameRef& resolved) override;
  void deleteSavedGame(const std::string& name) override;

  AccountStore& store() { return *store_; }
  // The account changed behind the client's back (another process, a test):
  // the signed-in state is read again.
  void accountChanged();

 private:
  // Empty when the request may go on; otherwise why not.
  std::string refusal(bool needsSignIn, bool needsSavedGames) const;
  void commit(const SavedGameRef& game, std::optional<std::uint64_t> replacing);

  std::shared_ptr<AccountStore> store_;
  std::shared_ptr<GamesBehaviour> behaviour_;
  GamesPlayer signInPlayer_;
  CallLog* log_;
  bool initialised_ = false;
  bool initialising_ = false;
  bool withSavedGames_ = false;
  bool signedIn_ = false;
};

}  // namespace plat
