/*
 * Keeps a player's account and saved games in memory or in a folder, and answers game-services
 * requests from them on the event loop. A request from the client returns at once without effect
 * when the service is unsupported; otherwise it is logged and most requests queue a callback that
 * checks the client's state, works on the store and emits a success, error or conflict signal. The
 * store is the lasting truth, while the client caches little more than whether it is initialised
 * and signed in. Saves go through one version check, which turns a stale write into a conflict
 * that the caller resolves and sends through the same check again.
 */
#include "platform/services/local_game_services.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>
#include <system_error>

#include "platform/services/file_io.h"

namespace plat {
namespace fs = std::filesystem;
using nlohmann::json;

// The name becomes part of a file name, so separators such as '/' are refused, and the ban on a
// leading dot rules out "." and "..". "slot-1" passes; "a/b", ".." and a name of 101 bytes do not.
bool isValidSavedGameName(const std::string& name) {
  if (name.empty() || name.size() > 100 || name[0] == '.') return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    // std::isalnum is undefined for negative values, which a plain char can hold for bytes above
    // 127.
    const auto u = static_cast<unsigned char>(c);
    return std::isalnum(u) || c == '-' || c == '_' || c == '.';
  });
}

namespace {

void sortNewestFirst(std::vector<SavedGameInfo>& games) {
  std::sort(games.begin(), games.end(), [](const SavedGameInfo& a, const SavedGameInfo& b) {
    // Equal times fall back to the name, so the order does not depend on how the store enumerates
    // its games: b at 200, a at 200 and c at 300 come out as c, a, b.
    if (a.modifiedMs != b.modifiedMs) return a.modifiedMs > b.modifiedMs;
    return a.name < b.name;
  });
}

// Makes a new SavedGame on each call. The stored version travels with it, because commit() later
// compares that number to tell whether the store has moved on.
SavedGameRef openedCopy(const std::string& name, const StoredGame& stored) {
  return std::make_shared<SavedGame>(name, stored.description, stored.data, stored.version, stored.modifiedMs);
}

}  // namespace

// ---- memory ----

bool MemoryAccountStore::loadAccount(AccountState& out, std::string&) {
  // The memory store has no way to fail, so its operations return true and leave the error
  // parameter unnamed.
  out = account_;
  return true;
}

bool MemoryAccountStore::saveAccount(const AccountState& state, std::string&) {
  account_ = state;
  return true;
}

bool MemoryAccountStore::list(std::vector<SavedGameInfo>& out, std::string&) {
  out.clear();
  for (const auto& [name, game] : games_) {
    // The size counts the data bytes alone, as the folder store's list() does too, so both report
    // the same figure for the same game.
    out.push_back(SavedGameInfo{name, game.description, game.modifiedMs, game.data.size()});
  }
  sortNewestFirst(out);
  return true;
}

bool MemoryAccountStore::read(const std::string& name, StoredGame& out, bool& found, std::string&) {
  const auto it = games_.find(name);
  found = it != games_.end();
  // When nothing is found, out keeps whatever the caller had in it; found has to be tested before
  // out is used.
  if (found) out = it->second;
  return true;
}

bool MemoryAccountStore::write(const std::string& name, const StoredGame& game, std::string&) {
  // Inserts or overwrites without looking at versions. Guarding against lost updates is the job of
  // the client's commit() and createSavedGame().
  games_[name] = game;
  return true;
}

bool MemoryAccountStore::remove(const std::string& name, bool& found, std::string&) {
  found = games_.erase(name) > 0;
  return true;
}

// ---- folder ----

FolderAccountStore::FolderAccountStore(fs::path folder, GamesPlayer defaultPlayer)
    : folder_(std::move(folder)), defaultPlayer_(std::move(defaultPlayer)) {}

// Does no checking itself, so the name must have passed checkName() first, as it has in read(),
// write() and remove(). "slot1" becomes slot1.savedgame inside the folder.
fs::path FolderAccountStore::gamePath(const std::string& name) const { return folder_ / (name + kSavedGameExtension); }

namespace {

// Repeats the client's own name check at the store's border, so a direct user of the store cannot
// reach a path outside the naming rule either.
bool checkName(const std::string& name, std::string& error) {
  if (isValidSavedGameName(name)) return true;
  error = "not a valid saved game name: \"" + name + "\"";
  return false;
}

}  // namespace

bool FolderAccountStore::loadAccount(AccountState& out, std::string& error) {
  // Starting from a fresh state drops stale scores the caller may have passed in, and gives every
  // field missing from the file a defined value.
  out = AccountState{};
  out.player = defaultPlayer_;
  const fs::path path = folder_ / "account.json";
  std::error_code ec;
  if (!fs::exists(path, ec)) return true;  // a new account: nobody signed in yet
  const auto text = readWholeFile(path, &error);
  if (!text) return false;
  // The last argument turns parse exceptions off: malformed text gives a discarded value instead.
  // The check below catches that as well as valid JSON of the wrong shape, such as an array.
  const json doc = json::parse(*text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    error = "the account file " + path.string() + " is not a JSON object";
    return false;
  }
  out.signedIn = doc.value("signedIn", false);
  // Each player field falls back by itself: {"id":"p7"} gives the id p7 with the default display
  // name. A missing player, or one that is not an object, leaves the default player whole.
  if (const auto p = doc.find("player"); p != doc.end() && p->is_object()) {
    out.player.id = p->value("id", defaultPlayer_.id);
    out.player.displayName = p->value("name", defaultPlayer_.displayName);
  }
  if (const auto s = doc.find("bestScores"); s != doc.end() && s->is_object()) {
    for (const auto& [id, score] : s->items()) {
      // A score that is not an integer, such as 12.5 or "90", is skipped rather than failing the
      // whole account. Testing first also matters because get() throws on a string.
      if (score.is_number_integer()) out.bestScores[id] = score.get<std::int64_t>();
    }
  }
  return true;
}

// Replaces the whole file with what AccountState holds, so callers load the account, change one
// part and save it back; saving a partly filled state would erase the rest. An account without
// scores is written with an empty bestScores object.
bool FolderAccountStore::saveAccount(const AccountState& state, std::string& error) {
  json doc = {{"signedIn", state.signedIn},
              {"player", {{"id", state.player.id}, {"name", state.player.displayName}}},
              {"bestScores", json::object()}};
  for (const auto& [id, score] : state.bestScores) doc["bestScores"][id] = score;
  return writeFileAtomic(folder_ / "account.json", doc.dump(2) + "\n", &error);
}

namespace {

// Splits a saved-game file into its header and data; false with the reason
// when the file is not one.
bool parseSavedGameFile(const std::string& text, StoredGame& out, std::string& why) {
  // Only the first newline separates header from data, so the data may hold newlines of its own: a
  // header followed by "\na\nb" gives the data "a\nb".
  const auto nl = text.find('\n');
  if (nl == std::string::npos) {
    why = "no header line";
    return false;
  }
  const json header = json::parse(text.substr(0, nl), nullptr, false);
  if (header.is_discarded() || !header.is_object()) {
    why = "the header is not a JSON object";
    return false;
  }
  const auto version = header.find("version");
  const auto description = header.find("description");
  const auto modified = header.find("modifiedMs");
  // The types are tested before any get(), which would throw on a mismatch. A version of -1 or 1.5
  // is refused because versions are unsigned counters, while modifiedMs may be any number. Since
  // out is filled only after this test, a refused file leaves it untouched.
  if (version == header.end() || !version->is_number_unsigned() || description == header.end() ||
      !description->is_string() || modified == header.end() || !modified->is_number()) {
    why = "the header lacks version, description or modifiedMs";
    return false;
  }
  out.version = version->get<std::uint64_t>();
  out.description = description->get<std::string>();
  out.modifiedMs = modified->get<double>();
  // When the newline is the last byte, this takes an empty substring at the end of the text, which
  // is legal. A newly created game looks just like that.
  out.data = text.substr(nl + 1);
  return true;
}

}  // namespace

bool FolderAccountStore::list(std::vector<SavedGameInfo>& out, std::string& error) {
  out.clear();
  std::error_code ec;
  // A folder that does not exist yet means an account without saved games, not an error.
  if (!fs::exists(folder_, ec)) return true;
  fs::directory_iterator it(folder_, ec);
  if (ec) {
    error = "cannot list " + folder_.string() + ": " + ec.message();
    return false;
  }
  const std::string ext = kSavedGameExtension;
  for (const auto& entry : it) {
    const std::string file = entry.path().filename().string();
    // The size test comes before the subtraction in compare(), which would otherwise wrap around
    // for short names, and it also drops a file named only ".savedgame". For "slot1.savedgame", 15
    // characters less the 10 of the extension leave the name "slot1".
    if (!entry.is_regular_file(ec) || file.size() <= ext.size() ||
        file.compare(file.size() - ext.size(), ext.size(), ext) != 0) {
      continue;
    }
    const std::string name = file.substr(0, file.size() - ext.size());
    // Skips files whose names read() would refuse, so the list offers no game that could not be
    // asked for by name.
    if (!isValidSavedGameName(name)) continue;
    SavedGameInfo info;
    info.name = name;
    std::string readError, why;
    StoredGame stored;
    // The whole file is read because the size shown is that of the data after the header. If
    // reading or parsing fails, the reason is dropped here and the entry carries only its name.
    if (const auto text = readWholeFile(entry.path(), &readError); text && parseSavedGameFile(*text, stored, why)) {
      info.description = stored.description;
      info.modifiedMs = stored.modifiedMs;
      info.size = stored.data.size();
    }
    // A damaged file is still listed, so that opening it reports the damage.
    out.push_back(std::move(info));
  }
  sortNewestFirst(out);
  return true;
}

// Test the result before found: a damaged or unreadable file returns false with found already
// true, whereas an absent one returns true with found false. Callers that stop on false therefore
// never overwrite a damaged game by mistaking it for a missing one.
bool FolderAccountStore::read(const std::string& name, StoredGame& out, bool& found, std::string& error) {
  found = false;
  if (!checkName(name, error)) return false;
  const fs::path path = gamePath(name);
  std::error_code ec;
  found = fs::exists(path, ec);
  if (!found) return true;
  const auto text = readWholeFile(path, &error);
  if (!text) return false;
  std::string why;
  if (!parseSavedGameFile(*text, out, why)) {
    error = "the saved game " + name + " is damaged: " + why;
    return false;
  }
  return true;
}

bool FolderAccountStore::write(const std::string& name, const StoredGame& game, std::string& error) {
  if (!checkName(name, error)) return false;
  const json header = {{"description", game.description}, {"version", game.version}, {"modifiedMs", game.modifiedMs}};
  // dump() without an indent gives one line and escapes newlines inside strings, so a description
  // with line breaks cannot end the header early and parseSavedGameFile() still splits at the
  // right place.
  return writeFileAtomic(gamePath(name), header.dump() + "\n" + game.data, &error);
}

bool FolderAccountStore::remove(const std::string& name, bool& found, std::string& error) {
  found = false;
  if (!checkName(name, error)) return false;
  std::error_code ec;
  // Removing a file that does not exist returns false without setting ec, so absence shows up as
  // found being false with a true result, and only real failures reach the branch below.
  found = fs::remove(gamePath(name), ec);
  if (ec) {
    error = "cannot delete " + gamePath(name).string() + ": " + ec.message();
    return false;
  }
  return true;
}

// ---- the client ----

LocalGameServices::LocalGameServices(rt::EventLoop& loop, std::shared_ptr<AccountStore> store,
                                     std::shared_ptr<GamesBehaviour> behaviour, GamesPlayer signInPlayer, CallLog* log)
    : LoopBound(loop),
      store_(std::move(store)),
      behaviour_(std::move(behaviour)),
      signInPlayer_(std::move(signInPlayer)),
      log_(log) {}

bool LocalGameServices::isSupported() const { return behaviour_->supported; }
// The behaviour object is shared and read afresh on each call, so a change its owner makes shows
// here at once. It tells what the service offers, not whether initialise() asked for saved games.
bool LocalGameServices::savedGamesSupported() const { return behaviour_->supported && behaviour_->savedGames; }
bool LocalGameServices::leaderboardsSupported() const { return behaviour_->supported && behaviour_->leaderboards; }
GamesAvailability LocalGameServices::availability() const { return behaviour_->availability; }

void LocalGameServices::showAvailabilityResolution() { record(log_, "games.showAvailabilityResolution"); }

// The first failing condition gives the reason, so a client that is neither initialised nor signed
// in reports the former. Requests call this inside their delivered callback, so it judges the
// state at answering time rather than at asking time.
std::string LocalGameServices::refusal(bool needsSignIn, bool needsSavedGames) const {
  if (!initialised_) return "the game-services client is not initialised";
  if (behaviour_->availability != GamesAvailability::Available) return "the games runtime is not available";
  if (needsSignIn && !signedIn_) return "no player is signed in";
  // Two consents are needed: the behaviour must offer saved games and the last successful
  // initialise() must have asked for them.
  if (needsSavedGames && !(behaviour_->savedGames && withSavedGames_)) return "saved games are not enabled";
  return {};
}

void LocalGameServices::initialise(bool withSavedGames) {
  if (!isSupported()) return;
  record(log_, "games.initialise");
  // A call made while another is pending is logged but gets no answer of its own. The pending one
  // answers for both, and its withSavedGames value is the one that counts.
  if (initialising_) return;
  initialising_ = true;
  // A copy, so that changing the shared behaviour before the callback runs does not alter this
  // request's outcome. The other requests copy just the flag they need for the same reason.
  const GamesBehaviour b = *behaviour_;
  deliver([this, b, withSavedGames] {
    // Cleared before any signal goes out, so a handler of the error or success signal can call
    // initialise() again without being ignored.
    initialising_ = false;
    if (b.availability != GamesAvailability::Available) {
      onInitialiseError.emit("the games runtime is not available");
      return;
    }
    if (!b.initialiseSucceeds) {
      onInitialiseError.emit("initialisation failed");
      return;
    }
    AccountState account;
    std::string error;
    if (!store_->loadAccount(account, error)) {
      onInitialiseError.emit(error);
      return;
    }
    // The state is set before the signal, so handlers already see the right isSignedIn(). The
    // failure paths above leave these fields alone, so a failed second attempt does not undo an
    // earlier success.
    initialised_ = true;
    withSavedGames_ = withSavedGames;
    signedIn_ = account.signedIn;
    onInitialised.emit();
  });
}

// Emits nothing. Before initialisation there is nothing to refresh, and if the store cannot be
// read the previous signed-in state stays.
void LocalGameServices::accountChanged() {
  AccountState account;
  std::string error;
  if (initialised_ && store_->loadAccount(account, error)) signedIn_ = account.signedIn;
}

bool LocalGameServices::isSignedIn() const { return isSupported() && initialised_ && signedIn_; }

void LocalGameServices::signIn() {
  if (!isSupported()) return;
  record(log_, "games.signIn");
  const bool succeeds = behaviour_->signInSucceeds;
  deliver([this, succeeds] {
    if (std::string why = refusal(false, false); !why.empty()) {
      onSignInFailed.emit(why);
      return;
    }
    if (!succeeds) {
      onSignInFailed.emit("sign-in failed");
      return;
    }
    AccountState account;
    std::string error;
    if (!store_->loadAccount(account, error)) {
      onSignInFailed.emit(error);
      return;
    }
    // The store is updated before the cached flag, so a failed save leaves the client signed out
    // as before. The account is loaded afresh first so that its best scores survive the save.
    account.signedIn = true;
    // A player already in the account wins over signInPlayer_. The folder store supplies its
    // default player for a new account, so there the fallback matters only when that player's id
    // is empty.
    if (account.player.id.empty()) account.player = signInPlayer_;
    if (!store_->saveAccount(account, error)) {
      onSignInFailed.emit(error);
      return;
    }
    signedIn_ = true;
    onSignInSuccess.emit();
  });
}

void LocalGameServices::signOut() {
  if (!isSupported()) return;
  record(log_, "games.signOut");
  const bool succeeds = behaviour_->signOutSucceeds;
  deliver([this, succeeds] {
    if (std::string why = refusal(false, false); !why.empty()) {
      onSignOutFailed.emit(why);
      return;
    }
    if (!succeeds) {
      onSignOutFailed.emit("sign-out failed");
      return;
    }
    AccountState account;
    std::string error;
    if (!store_->loadAccount(account, error)) {
      onSignOutFailed.emit(error);
      return;
    }
    // Only the flag changes; the player and best scores stay for the next sign-in. Since refusal()
    // is not asked to require a sign-in, signing out with nobody signed in succeeds too.
    account.signedIn = false;
    if (!store_->saveAccount(account, error)) {
      onSignOutFailed.emit(error);
      return;
    }
    signedIn_ = false;
    onSignOutSuccess.emit();
  });
}

void LocalGameServices::loadPlayer() {
  if (!isSupported()) return;
  record(log_, "games.loadPlayer");
  const bool succeeds = behaviour_->playerSucceeds;
  deliver([this, succeeds] {
    if (std::string why = refusal(true, false); !why.empty()) {
      onPlayerError.emit(why);
      return;
    }
    AccountState account;
    std::string error;
    if (!succeeds) {
      onPlayerError.emit("the player could not be loaded");
    } else if (!store_->loadAccount(account, error)) {
      onPlayerError.emit(error);
    } else {
      // Reads the player from the store each time instead of a cached copy. An account marked as
      // signed in but without a player id answers with signInPlayer_.
      onPlayerLoaded.emit(account.player.id.empty() ? signInPlayer_ : account.player);
    }
  });
}

void LocalGameServices::submitScore(const std::string& leaderboardId, std::int64_t score) {
  if (!isSupported()) return;
  record(log_, "games.submitScore " + leaderboardId + " " + std::to_string(score));
  // Disabled leaderboards are reported through the same error as a failed submission, not through
  // refusal().
  const bool succeeds = behaviour_->submitSucceeds && behaviour_->leaderboards;
  deliver([this, succeeds, leaderboardId, score] {
    if (std::string why = refusal(true, false); !why.empty()) {
      onScoreError.emit(why);
      return;
    }
    AccountState account;
    std::string error;
    if (!succeeds) {
      onScoreError.emit("the score could not be submitted");
      return;
    }
    if (!store_->loadAccount(account, error)) {
      onScoreError.emit(error);
      return;
    }
    // emplace() leaves an existing entry alone, so the next line can keep the higher score. With
    // 120 stored, submitting 90 keeps 120 and submitting 150 stores 150; a first score is stored
    // whatever its value. A lower score still counts as submitted and gets the success signal.
    auto [it, added] = account.bestScores.emplace(leaderboardId, score);
    if (!added) it->second = std::max(it->second, score);
    if (!store_->saveAccount(account, error)) {
      onScoreError.emit(error);
      return;
    }
    onScoreSubmitted.emit(leaderboardId);
  });
}

// The id is used only for the log; no check is made that such a leaderboard has scores.
void LocalGameServices::showLeaderboard(const std::string& leaderboardId) {
  if (!isSupported()) return;
  record(log_, "games.showLeaderboard " + leaderboardId);
  const bool succeeds = behaviour_->leaderboardSucceeds && behaviour_->leaderboards;
  deliver([this, succeeds] {
    if (std::string why = refusal(true, false); !why.empty()) {
      onLeaderboardError.emit(why);
    } else if (!succeeds) {
      onLeaderboardError.emit("the leaderboard could not be shown");
    } else {
      onLeaderboardClosed.emit();  // this machine has no leaderboard screen: it closes at once
    }
  });
}

// forceReload changes only the log entry, because each listing reads the store anyway.
void LocalGameServices::listSavedGames(bool forceReload) {
  if (!isSupported()) return;
  record(log_, std::string("games.listSavedGames") + (forceReload ? " reload" : ""));
  const bool succeeds = behaviour_->listSucceeds;
  deliver([this, succeeds] {
    if (std::string why = refusal(true, true); !why.empty()) {
      onSavedGamesListError.emit(why);
      return;
    }
    std::vector<SavedGameInfo> games;
    std::string error;
    if (!succeeds) {
      onSavedGamesListError.emit("the saved games could not be listed");
    } else if (!store_->list(games, error)) {
      onSavedGamesListError.emit(error);
    } else {
      onSavedGamesListed.emit(games);
    }
  });
}

void LocalGameServices::openSavedGame(const std::string& name) {
  if (!isSupported()) return;
  record(log_, "games.openSavedGame " + name);
  const bool succeeds = behaviour_->openSucceeds;
  deliver([this, succeeds, name] {
    // The name is checked before the client's state, so a bad name is reported as such even when
    // nobody is signed in. createSavedGame() keeps this order, while deleteSavedGame() checks the
    // state first.
    if (!isValidSavedGameName(name)) {
      onSavedGameOpenError.emit("not a valid saved game name: \"" + name + "\"");
      return;
    }
    if (std::string why = refusal(true, true); !why.empty()) {
      onSavedGameOpenError.emit(why);
      return;
    }
    if (!succeeds) {
      onSavedGameOpenError.emit("the saved game could not be opened");
      return;
    }
    StoredGame stored;
    bool found = false;
    std::string error;
    if (!store_->read(name, stored, found, error)) {
      onSavedGameOpenError.emit(error);
    } else if (!found) {
      onSavedGameOpenError.emit("no saved game named " + name);
    } else {
      onSavedGameOpened.emit(openedCopy(name, stored));
    }
  });
}

void LocalGameServices::createSavedGame(const std::string& name) {
  if (!isSupported()) return;
  record(log_, "games.createSavedGame " + name);
  const bool succeeds = behaviour_->createSucceeds;
  deliver([this, succeeds, name] {
    if (!isValidSavedGameName(name)) {
      onSavedGameCreateError.emit("not a valid saved game name: \"" + name + "\"");
      return;
    }
    if (std::string why = refusal(true, true); !why.empty()) {
      onSavedGameCreateError.emit(why);
      return;
    }
    if (!succeeds) {
      onSavedGameCreateError.emit("the saved game could not be created");
      return;
    }
    StoredGame stored;
    bool found = false;
    std::string error;
    // The read serves to prove the name is free. A damaged file fails here, so creating a game
    // does not replace it.
    if (!store_->read(name, stored, found, error)) {
      onSavedGameCreateError.emit(error);
      return;
    }
    if (found) {
      // Creating over an existing copy would lose whatever another device saved.
      onSavedGameCreateError.emit("a saved game named " + name + " exists already");
      return;
    }
    // Versions start at 1 with empty description and data. The first save of the returned game is
    // thus based on 1 and stores 2.
    stored = StoredGame{"", "", 1, loop().epochMs()};
    if (!store_->write(name, stored, error)) {
      onSavedGameCreateError.emit(error);
      return;
    }
    onSavedGameCreated.emit(openedCopy(name, stored));
  });
}

void LocalGameServices::saveSavedGame(const SavedGameRef& game) {
  if (!isSupported()) return;
  record(log_, "games.saveSavedGame " + (game ? game->name() : std::string("(none)")));
  const SaveOutcome outcome = behaviour_->save;
  // Capturing the reference keeps the game alive until the callback runs. Its description and data
  // are read only in commit(), so edits made between the request and the answer are saved as well.
  deliver([this, outcome, game] {
    if (!game || !isValidSavedGameName(game->name())) {
      onSavedGameSaveError.emit(game ? "not a valid saved game name: \"" + game->name() + "\"" : "no saved game given");
      return;
    }
    if (std::string why = refusal(true, true); !why.empty()) {
      onSavedGameSaveError.emit(why);
      return;
    }
    if (outcome == SaveOutcome::Fail) {
      onSavedGameSaveError.emit("the saved game could not be saved");
      return;
    }
    if (outcome == SaveOutcome::Conflict) {
      StoredGame stored;
      bool found = false;
      std::string error;
      // A forced conflict needs a stored copy to show as the server's side. If there is none, or
      // it cannot be read, control falls through to commit(), which saves the game or reports the
      // read error itself.
      if (store_->read(game->name(), stored, found, error) && found) {
        onSavedGameConflict.emit(SavedGameConflict{game, openedCopy(game->name(), stored)});
        return;
      }
    }
    commit(game, std::nullopt);
  });
}

void LocalGameServices::resolveConflict(const SavedGameConflict& conflict, const SavedGameRef& resolved) {
  if (!isSupported()) return;
  record(log_, "games.resolveConflict " + (resolved ? resolved->name() : std::string("(none)")));
  deliver([this, conflict, resolved] {
    // The names must agree because the server copy's version is about to be compared with the
    // stored one; under another name that number would mean nothing. The resolved game may be
    // either side of the conflict or a merged one.
    if (!resolved || !conflict.server || resolved->name() != conflict.server->name() ||
        !isValidSavedGameName(resolved->name())) {
      onSavedGameSaveError.emit("the resolution does not belong to the conflict");
      return;
    }
    if (std::string why = refusal(true, true); !why.empty()) {
      onSavedGameSaveError.emit(why);
      return;
    }
    // Basing the save on the server copy's version states that the caller has seen it. If the
    // store has moved on since, say from 5 to 6, commit() raises a new conflict instead of
    // overwriting 6. The behaviour's save outcome is not consulted here, so a forced conflict can
    // be resolved.
    commit(resolved, conflict.server->version());
  });
}

// The one place where an existing game is overwritten. With version 4 stored, a game opened at 4
// is written as 5, while one opened at 3 raises a conflict; resolving that passes 4 as replacing
// and then writes 5.
void LocalGameServices::commit(const SavedGameRef& game, std::optional<std::uint64_t> replacing) {
  StoredGame stored;
  bool found = false;
  std::string error;
  if (!store_->read(game->name(), stored, found, error)) {
    onSavedGameSaveError.emit(error);
    return;
  }
  const std::uint64_t basedOn = replacing.value_or(game->version());
  // Versions are compared only when a stored copy exists. A game deleted in the meantime is
  // therefore written again, starting at version 1 whatever version it carried.
  if (found && stored.version != basedOn) {
    onSavedGameConflict.emit(SavedGameConflict{game, openedCopy(game->name(), stored)});
    return;
  }
  const StoredGame next{game->description(), game->data(), (found ? stored.version : 0) + 1, loop().epochMs()};
  if (!store_->write(game->name(), next, error)) {
    onSavedGameSaveError.emit(error);
    return;
  }
  // Done only after the write succeeded, so a failed save does not claim a version the store
  // lacks. A game still carrying its old version would run into a conflict on its next save.
  game->markStored(next.version, next.modifiedMs);
  onSavedGameSaved.emit(game);
}

void LocalGameServices::deleteSavedGame(const std::string& name) {
  if (!isSupported()) return;
  record(log_, "games.deleteSavedGame " + name);
  const bool succeeds = behaviour_->deleteSucceeds;
  // No version is compared, so whichever copy is stored gets deleted. A name that is not there is
  // answered with an error, not counted as done.
  deliver([this, succeeds, name] {
    if (std::string why = refusal(true, true); !why.empty()) {
      onSavedGameDeleteError.emit(why);
      return;
    }
    bool found = false;
    std::string error;
    if (!isValidSavedGameName(name)) {
      onSavedGameDeleteError.emit("not a valid saved game name: \"" + name + "\"");
    } else if (!succeeds) {
      onSavedGameDeleteError.emit("the saved game could not be deleted");
    } else if (!store_->remove(name, found, error)) {
      onSavedGameDeleteError.emit(error);
    } else if (!found) {
      onSavedGameDeleteError.emit("no saved game named " + name);
    } else {
      onSavedGameDeleted.emit(name);
    }
  });
}

}  // namespace plat
