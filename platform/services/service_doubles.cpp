/*
 * Builds a full set of platform services whose outcomes are chosen by name, and records what is
 * called on them. The constructor wires each service to a behaviour struct or a member flag, and
 * registerStubs() ties those same fields to service, event and outcome words. stub() then writes a
 * field through that table, and stubbed() and stubHelp() read it back. The services look at the
 * fields as they work, so a new outcome needs no rebuilding. Loop, call log and account store are
 * shared between the services and the query methods.
 */
#include "platform/services/service_doubles.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/services/local_adverts.h"
#include "runtime/value/value.h"

namespace plat {

namespace {

std::string lower(std::string s) {
  // The lambda takes unsigned char because tolower() is undefined for negative char values.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}

std::string joined(const std::vector<std::string>& words, const char* separator) {
  std::string out;
  for (const std::string& w : words) {
    // Tests the text so far and not the position, so an empty first word gets no separator after
    // it.
    if (!out.empty()) out += separator;
    out += w;
  }
  return out;
}

// Stub helpers for the common shapes: a flag, and a choice between values.
std::function<void(std::size_t)> setFlag(bool& flag, bool whenFirst = true) {
  // Index 0 is the first outcome word. With whenFirst true, index 0 sets true and index 1 false;
  // with whenFirst false the two swap. The flag is held by reference and must outlive the returned
  // function.
  return [&flag, whenFirst](std::size_t i) { flag = (i == 0) == whenFirst; };
}
std::function<std::size_t()> readFlag(const bool& flag, bool whenFirst = true) {
  // The inverse of setFlag(); both need the same whenFirst, or a stub would read back as the other
  // word.
  return [&flag, whenFirst] { return flag == whenFirst ? std::size_t{0} : std::size_t{1}; };
}
template <class T>
std::function<void(std::size_t)> setChoice(T& field, std::vector<T> values) {
  // Values are matched to outcome words by position, so both lists need the same order and length.
  // at() throws if there are more words than values.
  return [&field, values](std::size_t i) { field = values.at(i); };
}
template <class T>
std::function<std::size_t()> readChoice(const T& field, std::vector<T> values) {
  return [&field, values] {
    const auto it = std::find(values.begin(), values.end(), field);
    // A field holding a value that is not in the list reads as index 0, the first word.
    return static_cast<std::size_t>(it == values.end() ? 0 : it - values.begin());
  };
}

// The positive word comes first because setFlag() maps index 0 to true by default.
const std::vector<std::string> kYesNo = {"yes", "no"};
const std::vector<std::string> kOkFail = {"ok", "fail"};

}  // namespace

ServiceDoubles::ServiceDoubles(rt::EventLoop& loop)
    : loop_(loop),
      adB_(std::make_shared<AdBehaviour>()),
      consentB_(std::make_shared<ConsentBehaviour>()),
      gamesB_(std::make_shared<GamesBehaviour>()),
      account_(
          std::make_shared<MemoryAccountStore>(AccountState{false, GamesPlayer{kTestPlayerId, kTestPlayerName}, {}})),
      analyticsB_(std::make_shared<AnalyticsBehaviour>()),
      pushB_(std::make_shared<PushBehaviour>()),
      storeB_(std::make_shared<StoreBehaviour>()),
      shareB_(std::make_shared<ShareBehaviour>()) {
  // Made before the services, since they are given the raw pointer and record through it.
  log_ = std::make_unique<CallLog>();
  CallLog* log = log_.get();

  // Makes a launch function that starts no program: it notes the argument list in launched_ and
  // answers with the given success. Failed launches are noted too.
  const auto launcher = [this](bool succeeds) {
    return [this, succeeds](const std::vector<std::string>& argv) {
      launched_.push_back(argv);
      return succeeds ? LaunchResult{true, ""} : LaunchResult{false, "the launch failed"};
    };
  };
  // The wrapping lambda reads linksOpen_ at each launch. Passing launcher(linksOpen_) itself would
  // freeze the value it has during construction.
  links_ = std::make_unique<LauncherLinkOpener>(
      loop, [this, launcher](const std::vector<std::string>& argv) { return launcher(linksOpen_)(argv); }, log);

  // Created first because the advert service below receives it as a raw pointer.
  ownedPresenter_ = std::make_unique<TimedAdPresenter>(loop, kDoubleAdvertPlayMs);
  auto ads = std::make_unique<LocalAdService>(loop, adB_, ownedPresenter_.get(), kDoubleRewardAfterMs, log);
  // The concrete pointer is taken before the move and stays valid after it, as moving a unique_ptr
  // does not move the object. It is kept next to the interface pointer for calls that need the
  // concrete type; games, analytics, push and reachability do the same.
  localAds_ = ads.get();
  ads_ = std::move(ads);
  consent_ = std::make_unique<LocalConsent>(loop, consentB_, log);

  auto games =
      std::make_unique<LocalGameServices>(loop, account_, gamesB_, GamesPlayer{kTestPlayerId, kTestPlayerName}, log);
  gamesDouble_ = games.get();
  games_ = std::move(games);

  // No file is given, so nothing is written to disk; since a call log is given, the events stay in
  // memory for analyticsEvents().
  auto analytics = std::make_unique<LocalAnalytics>(loop, analyticsB_, std::nullopt, log);
  analyticsDouble_ = analytics.get();
  analytics_ = std::move(analytics);

  auto push = std::make_unique<LocalPush>(loop, pushB_, log);
  pushDouble_ = push.get();
  push_ = std::move(push);

  // With no link opener and an empty page, the update flow and the review prompt open nothing;
  // they are recorded, and a supported review still reports that it finished.
  store_ = std::make_unique<LocalAppStore>(loop, storeB_, nullptr, "", log);
  share_ = std::make_unique<LocalShare>(loop, shareB_, log);
  // Two separate switches: mailAvailable_ answers whether mail can be used, and mailComposes_
  // decides whether a launch succeeds. Both are read when asked.
  mail_ = std::make_unique<LauncherMailComposer>(
      loop, [this, launcher](const std::vector<std::string>& argv) { return launcher(mailComposes_)(argv); },
      [this] { return mailAvailable_; }, log);

  serverTime_ = std::make_unique<FetchServerTime>(
      loop, kDoubleServerTimeAddress,
      [this](const std::string&, FetchDone done) {
        FetchResponse response;
        if (serverTimeMode_ == 1) {
          response.error = "connection refused";
        } else {
          response.status = 200;
          response.body =
              serverTimeMode_ == 2 ? "<html>not a time</html>" : rt::numberToString(std::floor(loop_.epochMs() / 1000));
        }
        done(response);
      },
      log);

  // Poll interval 0 means no timers: after a monitor's first probe, a change is noticed only
  // through recheck(), which the net status stub calls.
  auto net = std::make_unique<ProbeReachability>(
      loop, [this](const std::string&, std::function<void(bool)> done) { done(netUp_); }, 0, log);
  netDouble_ = net.get();
  reachability_ = std::move(net);

  registerStubs();
}

ServiceDoubles::~ServiceDoubles() = default;

void ServiceDoubles::addStub(const std::string& service, const std::string& event, std::vector<std::string> outcomes,
                             std::function<void(std::size_t)> apply, std::function<std::size_t()> current) {
  // A second entry for the same service and event replaces the first. Names and outcome words have
  // to be lower case, because stub() lowers its input before comparing.
  stubs_[service][event] = Entry{std::move(outcomes), std::move(apply), std::move(current)};
}

void ServiceDoubles::registerStubs() {
  // ---- ads and consent ----
  addStub("ads", "supported", kYesNo, setFlag(adB_->supported), readFlag(adB_->supported));
  addStub("ads", "mediation", kYesNo, setFlag(adB_->mediationSupported), readFlag(adB_->mediationSupported));
  const std::vector<AdOutcome> adOutcomes = {AdOutcome::Fill, AdOutcome::NoFill, AdOutcome::ShowFail,
                                             AdOutcome::NoReward, AdOutcome::Unsupported};
  const std::vector<std::string> adWords = {"fill", "nofill", "showfail", "noreward", "unsupported"};
  for (const AdKind kind : {AdKind::Interstitial, AdKind::Rewarded, AdKind::RewardedInterstitial}) {
    // A reference to the field for this kind, so the helpers work on the behaviour itself and not
    // on a copy. The words follow the order of adOutcomes: "nofill" is index 1 in both lists.
    AdOutcome& field = adB_->outcome(kind);
    addStub("ads", adKindName(kind), adWords, setChoice(field, adOutcomes), readChoice(field, adOutcomes));
  }
  addStub("consent", "update", kOkFail, setFlag(consentB_->updateSucceeds), readFlag(consentB_->updateSucceeds));
  const std::vector<ConsentStatus> statuses = {ConsentStatus::NotRequired, ConsentStatus::Required,
                                               ConsentStatus::Obtained, ConsentStatus::Unknown};
  addStub("consent", "status", {"notrequired", "required", "obtained", "unknown"},
          setChoice(consentB_->status, statuses), readChoice(consentB_->status, statuses));
  const std::vector<ConsentFormMode> forms = {ConsentFormMode::Available, ConsentFormMode::Unavailable,
                                              ConsentFormMode::LoadFails};
  addStub("consent", "form", {"available", "unavailable", "loadfail"}, setChoice(consentB_->form, forms),
          readChoice(consentB_->form, forms));

  // ---- game services ----
  GamesBehaviour& g = *gamesB_;
  addStub("games", "supported", kYesNo, setFlag(g.supported), readFlag(g.supported));
  addStub("games", "savedgames", kYesNo, setFlag(g.savedGames), readFlag(g.savedGames));
  addStub("games", "leaderboards", kYesNo, setFlag(g.leaderboards), readFlag(g.leaderboards));
  const std::vector<GamesAvailability> availabilities = {GamesAvailability::Available, GamesAvailability::Resolvable,
                                                         GamesAvailability::Unavailable};
  addStub("games", "available", {"ok", "resolvable", "unavailable"}, setChoice(g.availability, availabilities),
          readChoice(g.availability, availabilities));
  // Being signed in is part of the stored account and not a behaviour flag, so this entry has its
  // own functions. It loads the account, changes only signedIn and saves it, which keeps the
  // player and best scores, then tells the game service. The words run "no", "yes", so index 1
  // means signed in.
  addStub(
      "games", "signedin", {"no", "yes"},
      [this](std::size_t i) {
        AccountState account;
        std::string error;
        account_->loadAccount(account, error);
        account.signedIn = i == 1;
        account_->saveAccount(account, error);
        gamesDouble_->accountChanged();
      },
      [this] {
        AccountState account;
        std::string error;
        account_->loadAccount(account, error);
        return account.signedIn ? std::size_t{1} : std::size_t{0};
      });
  // Pairs event words with pointers to the flags. The helpers are given *flag and so bind to the
  // behaviour's fields, not to this array, which is gone when the function returns.
  const std::pair<const char*, bool*> requests[] = {
      {"init", &g.initialiseSucceeds}, {"signin", &g.signInSucceeds}, {"signout", &g.signOutSucceeds},
      {"player", &g.playerSucceeds},   {"submit", &g.submitSucceeds}, {"leaderboard", &g.leaderboardSucceeds},
      {"list", &g.listSucceeds},       {"open", &g.openSucceeds},     {"create", &g.createSucceeds},
      {"delete", &g.deleteSucceeds},
  };
  for (const auto& [event, flag] : requests) addStub("games", event, kOkFail, setFlag(*flag), readFlag(*flag));
  const std::vector<SaveOutcome> saves = {SaveOutcome::Ok, SaveOutcome::Fail, SaveOutcome::Conflict};
  addStub("games", "save", {"ok", "fail", "conflict"}, setChoice(g.save, saves), readChoice(g.save, saves));

  // ---- analytics, push, store, share ----
  addStub("analytics", "supported", kYesNo, setFlag(analyticsB_->supported), readFlag(analyticsB_->supported));
  addStub("analytics", "init", kOkFail, setFlag(analyticsB_->initialiseSucceeds),
          readFlag(analyticsB_->initialiseSucceeds));
  addStub("push", "supported", kYesNo, setFlag(pushB_->supported), readFlag(pushB_->supported));
  const std::vector<PushPermission> permissions = {PushPermission::NotDetermined, PushPermission::Granted,
                                                   PushPermission::Denied};
  addStub("push", "permission", {"notdetermined", "granted", "denied"}, setChoice(pushB_->permission, permissions),
          readChoice(pushB_->permission, permissions));
  // Decides only the answer to a request made while the permission is not determined. To see
  // "deny" take effect after an earlier answer, set the permission back to "notdetermined" first.
  addStub("push", "authorisation", {"grant", "deny"}, setFlag(pushB_->grantOnRequest),
          readFlag(pushB_->grantOnRequest));
  addStub("push", "register", kOkFail, setFlag(pushB_->registerSucceeds), readFlag(pushB_->registerSucceeds));
  // One event covers two fields. "available" is index 1 and sets support to true and the update to
  // Available. "unsupported" is index 3 and clears support only; the index test keeps it from
  // reading past the three update values.
  addStub(
      "store", "update", {"none", "available", "fail", "unsupported"},
      [this](std::size_t i) {
        storeB_->updateSupported = i != 3;
        if (i < 3)
          storeB_->update =
              std::vector<UpdateOutcome>{UpdateOutcome::None, UpdateOutcome::Available, UpdateOutcome::Fail}[i];
      },
      [this] {
        if (!storeB_->updateSupported) return std::size_t{3};
        // Relies on UpdateOutcome being declared as None, Available, Fail, which gives 0, 1, 2 in
        // the order of the words. Reordering the enum would make the wrong word read back.
        return static_cast<std::size_t>(storeB_->update);
      });
  addStub("store", "review", kYesNo, setFlag(storeB_->reviewSupported), readFlag(storeB_->reviewSupported));
  addStub("share", "available", kYesNo, setFlag(shareB_->available), readFlag(shareB_->available));
  addStub("share", "result", {"ok", "cancel"}, setFlag(shareB_->completes), readFlag(shareB_->completes));

  // ---- links, mail, server time, network ----
  addStub("links", "open", kOkFail, setFlag(linksOpen_), readFlag(linksOpen_));
  addStub("mail", "available", kYesNo, setFlag(mailAvailable_), readFlag(mailAvailable_));
  addStub("mail", "compose", kOkFail, setFlag(mailComposes_), readFlag(mailComposes_));
  // The outcome index is stored as the mode, so the order of these words must match the numbers
  // tested by the fetch function in the constructor: 1 fails, 2 gives garbage.
  addStub(
      "servertime", "query", {"ok", "fail", "garbage"},
      [this](std::size_t i) { serverTimeMode_ = static_cast<int>(i); },
      [this] { return static_cast<std::size_t>(serverTimeMode_); });
  addStub(
      "net", "status", {"up", "down"},
      [this](std::size_t i) {
        const bool up = i == 0;
        // Setting the present state again starts no probes.
        if (up == netUp_) return;
        // Must come before recheck(), because the probe reads netUp_ at once. Running monitors
        // then report the change on a later turn of the loop; stopped ones ignore the recheck.
        netUp_ = up;
        netDouble_->recheck();
      },
      readFlag(netUp_));
}

// Matches without regard to case and changes nothing unless service, event and outcome are all
// known. Otherwise the message quotes the unknown word as the caller spelled it and lists the
// known ones. "Push", "Register", "FAIL" finds index 1 of ok and fail, so registerSucceeds becomes
// false.
StubResult ServiceDoubles::stub(const std::string& service, const std::string& event, const std::string& outcome) {
  const std::string s = lower(service), e = lower(event), o = lower(outcome);
  const auto svc = stubs_.find(s);
  if (svc == stubs_.end()) {
    std::vector<std::string> known;
    for (const auto& [name, events] : stubs_) known.push_back(name);
    return {false, "unknown service \"" + service + "\" (known: " + joined(known, ", ") + ")"};
  }
  const auto ev = svc->second.find(e);
  if (ev == svc->second.end()) {
    std::vector<std::string> known;
    for (const auto& [name, entry] : svc->second) known.push_back(name);
    return {false, "unknown event \"" + event + "\" of " + s + " (known: " + joined(known, ", ") + ")"};
  }
  const Entry& entry = ev->second;
  const auto it = std::find(entry.outcomes.begin(), entry.outcomes.end(), o);
  if (it == entry.outcomes.end()) {
    return {false,
            "unknown outcome \"" + outcome + "\" of " + s + " " + e + " (known: " + joined(entry.outcomes, ", ") + ")"};
  }
  // The position of the word is what the entry works with; the word itself is not passed on.
  entry.apply(static_cast<std::size_t>(it - entry.outcomes.begin()));
  return {true, ""};
}

std::optional<std::string> ServiceDoubles::stubbed(const std::string& service, const std::string& event) const {
  const auto svc = stubs_.find(lower(service));
  if (svc == stubs_.end()) return std::nullopt;
  const auto ev = svc->second.find(lower(event));
  if (ev == svc->second.end()) return std::nullopt;
  // Reads the live field and not the last stubbed word. After "push permission notdetermined" and
  // a granted authorisation request, this gives "granted".
  return ev->second.outcomes.at(ev->second.current());
}

std::string ServiceDoubles::stubHelp() const {
  std::string out;
  for (const auto& [service, events] : stubs_) {
    for (const auto& [event, entry] : events) {
      // One line per event, for example "mail compose ok|fail (now ok)" while mailComposes_ is
      // true.
      out += service + " " + event + " " + joined(entry.outcomes, "|") + " (now " + entry.outcomes.at(entry.current()) +
             ")\n";
    }
  }
  return out;
}

std::vector<std::string> ServiceDoubles::calls(const std::string& service) const {
  // The dot ends the service name, so asking for "net" cannot match a longer name that begins with
  // it. Only the compared prefix is lowered; the lines are returned as recorded.
  const std::string prefix = lower(service) + ".";
  std::vector<std::string> out;
  for (const std::string& line : log_->entries())
    if (line.size() > prefix.size() && lower(line.substr(0, prefix.size())) == prefix) out.push_back(line);
  return out;
}

std::vector<std::string> ServiceDoubles::serviceNames() const {
  std::vector<std::string> names;
  for (const auto& [name, events] : stubs_) names.push_back(name);
  return names;
}

const std::vector<AnalyticsEvent>& ServiceDoubles::analyticsEvents() const { return analyticsDouble_->events(); }

void ServiceDoubles::putSavedGame(const std::string& name, const std::string& data, const std::string& description) {
  StoredGame stored;
  bool found = false;
  std::string error;
  account_->read(name, stored, found, error);
  // Writes directly to the account store, past the game service. A new name gets version 1, and an
  // existing save at version 3 becomes version 4, stamped with the loop's time.
  account_->write(name, StoredGame{description, data, found ? stored.version + 1 : 1, loop_.epochMs()}, error);
}

std::optional<StoredGame> ServiceDoubles::savedGame(const std::string& name) const {
  StoredGame stored;
  bool found = false;
  std::string error;
  account_->read(name, stored, found, error);
  // Tells a name that was never saved from a save whose data is empty.
  if (!found) return std::nullopt;
  return stored;
}

std::optional<std::int64_t> ServiceDoubles::bestScore(const std::string& leaderboardId) const {
  AccountState account;
  std::string error;
  account_->loadAccount(account, error);
  const auto it = account.bestScores.find(leaderboardId);
  // No entry gives nullopt, so a missing score differs from a best score of 0.
  if (it == account.bestScores.end()) return std::nullopt;
  return it->second;
}

void ServiceDoubles::deliverNotification(const PushNotification& notification, bool selected) {
  // Goes through the push service, so the listeners hear of it on a later turn and not during this
  // call.
  pushDouble_->deliverNotification(notification, selected);
}

}  // namespace plat
