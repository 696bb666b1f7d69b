// The game-services client: availability, sign-in and sign-out, the player,
// a leaderboard, and saved games kept in the player's account.
//
// Queries of state (supported, availability, signed in) answer at once.
// Requests answer later on the event loop through the signals:
//
//   initialise()             -> onInitialised | onInitialiseError
//   signIn()                 -> onSignInSuccess | onSignInFailed
//   signOut()                -> onSignOutSuccess | onSignOutFailed
//   loadPlayer()             -> onPlayerLoaded | onPlayerError
//   submitScore()            -> onScoreSubmitted | onScoreError
//   showLeaderboard()        -> onLeaderboardClosed | onLeaderboardError
//   listSavedGames()         -> onSavedGamesListed | onSavedGamesListError
//   openSavedGame(name)      -> onSavedGameOpened | onSavedGameOpenError
//   createSavedGame(name)    -> onSavedGameCreated | onSavedGameCreateError
//   saveSavedGame(game)      -> onSavedGameSaved | onSavedGameSaveError | onSavedGameConflict
//   resolveConflict(c, game) -> the same three as saveSavedGame
//   deleteSavedGame(name)    -> onSavedGameDeleted | onSavedGameDeleteError
//
// A saved game is a named blob of bytes with a description. An opened copy
// remembers the stored version it was read from; saving it when the account
// holds a newer version (another device saved in between) is a conflict,
// reported with both versions, which resolveConflict settles.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/signal.h"

namespace plat {

enum class GamesAvailability {
  Available,    // the platform's games runtime is ready
  Resolvable,   // missing or outdated; the platform can offer to fix it
  Unavailable,  // missing and nothing can be done
};

struct GamesPlayer {
  std::string id;
  std::string displayName;
};

// The listing entry of one saved game (no data).
struct SavedGameInfo {
  std::string name;
  std::string description;
  double modifiedMs = 0;  // epoch milliseconds of the last save
  std::uint64_t size = 0;
};

// An opened copy of a saved game. Changing it changes nothing in the account
// until it is saved.
class SavedGame {
 public:
  SavedGame(std::string name, std::string description, std::string data, std::uint64_t version, double modifiedMs)
      : name_(std::move(name)),
        description_(std::move(description)),
        data_(std::move(data)),
        version_(version),
        modifiedMs_(modifiedMs) {}

  const std::string& name() const { return name_; }
  const std::string& description() const { return description_; }
  void setDescription(std::string description) { description_ = std::move(description); }
  // The data bytes (the game keeps UTF-8 JSON text in them).
  const std::string& data() const { return data_; }
  void setData(std::string data) { data_ = std::move(data); }
  // The stored version this copy was read from or last saved as (1 = the
  // version a new saved game starts with).
  std::uint64_t version() const { return version_; }
  double modifiedMs() const { return modifiedMs_; }
  // Called by the client when this copy has been stored as version.
  void markStored(std::uint64_t version, double modifiedMs) {
    version_ = version;
    modifiedMs_ = modifiedMs;
  }

 private:
  std::string name_;
  std::string description_;
  std::string data_;
  std::uint64_t version_;
  double modifiedMs_;
};
using SavedGameRef = std::shared_ptr<SavedGame>;

struct SavedGameConflict {
  SavedGameRef local;   // the copy this device tried to save
  SavedGameRef server;  // the version the account holds now
};

class GameServices {
 public:
  virtual ~GameServices() = default;

  // The client exists on this platform; without it every request does nothing.
  virtual bool isSupported() const = 0;
  virtual bool savedGamesSupported() const = 0;
  virtual bool leaderboardsSupported() const = 0;
  virtual GamesAvailability availability() const = 0;
  // Opens the platform's dialog that resolves a Resolvable availability.
  virtual void showAvailabilityResolution() = 0;

  // withSavedGames: the saved-games part of the client is wanted.
  virtual void initialise(bool withSavedGames) = 0;
  virtual bool isSignedIn() const = 0;
  virtual void signIn() = 0;
  virtual void signOut() = 0;
  virtual void loadPlayer() = 0;

  virtual void submitScore(const std::string& leaderboardId, std::int64_t score) = 0;
  virtual void showLeaderboard(const std::string& leaderboardId) = 0;

  // forceReload: ask the server rather than a local cache.
  virtual void listSavedGames(bool forceReload) = 0;
  virtual void openSavedGame(const std::string& name) = 0;
  virtual void createSavedGame(const std::string& name) = 0;
  virtual void saveSavedGame(const SavedGameRef& game) = 0;
  // Stores resolved (data and description) as the new version, replacing
  // conflict.server.
  virtual void resolveConflict(const SavedGameConflict& conflict, const SavedGameRef& resolved) = 0;
  virtual void deleteSavedGame(const std::string& name) = 0;

  Signal<> onInitialised;
  Signal<const std::string&> onInitialiseError;
  Signal<> onSignInSuccess;
  Signal<const std::string&> onSignInFailed;
  Signal<> onSignOutSuccess;
  Signal<const std::string&> onSignOutFailed;
  Signal<const GamesPlayer&> onPlayerLoaded;
  Signal<const std::string&> onPlayerError;
  Signal<const std::string&> onScoreSubmitted;  // leaderboard id
  Signal<const std::string&> onScoreError;
  Signal<> onLeaderboardClosed;
  Signal<const std::string&> onLeaderboardError;
  Signal<const std::vector<SavedGameInfo>&> onSavedGamesListed;  // newest first
  Signal<const std::string&> onSavedGamesListError;
  Signal<const SavedGameRef&> onSavedGameOpened;
  Signal<const std::string&> onSavedGameOpenError;
  Signal<const SavedGameRef&> onSavedGameCreated;
  Signal<const std::string&> onSavedGameCreateError;
  Signal<const SavedGameRef&> onSavedGameSaved;
  Signal<const std::string&> onSavedGameSaveError;
  Signal<const SavedGameConflict&> onSavedGameConflict;
  Signal<const std::string&> onSavedGameDeleted;  // name
  Signal<const std::string&> onSavedGameDeleteError;
};

// Whether name can be a saved game's name: 1 to 100 characters of letters,
// digits, '-', '_' and '.', not starting with '.'.
bool isValidSavedGameName(const std::string& name);

}  // namespace plat
