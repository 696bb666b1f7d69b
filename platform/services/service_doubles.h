// The test doubles of the platform services, as one bundle.
//
// stub(SERVICE, EVENT, OUTCOME) sets what the named event does from now on,
// for every later request, until it is stubbed again (it is not a one-shot).
// Words are matched without regard to case. Every call made on a double is
// recorded (calls(), see call_log.h). Outcomes arrive on the next turn of the
// loop, except where a time is given below (virtual time of the loop).
//
// The events, their outcomes and the defaults (first in each list):
//
//   ads supported             yes | no
//   ads mediation             yes | no
//   ads interstitial          fill | nofill | showfail | noreward | unsupported
//   ads rewarded              (the same; both rewarded slots)
//   ads rewardedinterstitial  (the same)
//       fill: the load succeeds; a show reports shown, then (rewarded kinds)
//       the reward 500 ms later, then dismissed 1000 ms after the show.
//       nofill: the load reports "no fill". showfail: loads, the show fails.
//       noreward: shown and dismissed as fill, but no reward.
//       unsupported: no advert object of that kind is made.
//   consent update            ok | fail
//   consent status            notrequired | required | obtained | unknown
//       (the status after an update; showing the form while "required"
//       makes it "obtained")
//   consent form              available | unavailable | loadfail
//       (a shown form is dismissed on the next turn)
//   games supported | savedgames | leaderboards   yes | no
//   games available           ok | resolvable | unavailable
//   games signedin            no | yes       (a player is signed in on the device now)
//   games init | signin | signout | player | submit | leaderboard | list | open | create | delete
//                             ok | fail
//   games save                ok | fail | conflict   (conflict: with the stored version)
//       The player of a sign-in is kTestPlayerId / kTestPlayerName; the
//       account starts with no saved games (putSavedGame adds some).
//   analytics supported       yes | no
//   analytics init            ok | fail
//   push supported            yes | no
//   push permission           notdetermined | granted | denied   (the device's setting now)
//   push authorisation        grant | deny   (what the player answers when asked)
//   push register             ok | fail      (the token is "test-device-token")
//   store update              none | available | fail | unsupported
//   store review              yes | no       (the review prompt exists)
//   share available           yes | no
//   share result              ok | cancel
//   links open                ok | fail      (links still pass the URL filter of links.h)
//   mail available            yes | no
//   mail compose              ok | fail
//   servertime query          ok | fail | garbage
//       ok: the loop's epoch time in whole seconds; fail: a transport error;
//       garbage: an answer that is not a number.
//   net status                up | down
//       (running monitors report a change on the next turn)
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/local_adverts.h"
#include "platform/services/local_game_services.h"
#include "platform/services/local_services.h"
#include "platform/services/services.h"

namespace plat {

struct StubResult {
  bool ok = false;
  std::string error;  // when not ok: what was wrong and what is known
  explicit operator bool() const { return ok; }
};

inline constexpr const char* kTestPlayerId = "test-player-1";
inline constexpr const char* kTestPlayerName = "Test Player";
inline constexpr double kDoubleAdvertPlayMs = 1000;
inline constexpr double kDoubleRewardAfterMs = 500;
inline constexpr const char* kDoubleServerTimeAddress = "https://servertime.test/GetDate1.php";

class ServiceDoubles : public Services {
 public:
  explicit ServiceDoubles(rt::EventLoop& loop);
  ~ServiceDoubles() override;

  ServiceDoubles* doubles() override { return this; }
  void setAdPresenter(AdPresenter*) override {}

  StubResult stub(const std::string& service, const std::string& event, const std::string& outcome);
  // The outcome now in force, or nothing for an unknown service or event.
  std::optional<std::string> stubbed(const std::string& service, const std::string& event) const;
  // One line per event: "ads interstitial fill|nofill|... (now fill)".
  std::string stubHelp() const;

  // The journal of the calls made on the doubles since they were made, in
  // order, one line per call: the service, a dot, the call, then its
  // arguments after a blank ("links.open https://...", "mail.compose TO
  // SUBJECT", "share.share TEXT URL", "store.requestReview", "analytics.log
  // NAME {PARAMS}", "games.submitScore BOARD SCORE"; call_log.h).
  const std::vector<std::string>& calls() const { return log_->entries(); }
  // The journal's lines of one service ("links", "games"; case ignored),
  // in order; empty for a service that made no call or does not exist.
  std::vector<std::string> calls(const std::string& service) const;
  // The services that stub() knows; every line of the journal starts with one.
  std::vector<std::string> serviceNames() const;
  void clearCalls() { log_->clear(); }

  // The argument vectors the links and mail doubles would have started.
  const std::vector<std::vector<std::string>>& launched() const { return launched_; }
  // The analytics events logged while supported and initialised.
  const std::vector<AnalyticsEvent>& analyticsEvents() const;

  // The account of the games double: saves a saved game as another device
  // would (a newer version than any copy opened before).
  void putSavedGame(const std::string& name, const std::string& data, const std::string& description = "");
  std::optional<StoredGame> savedGame(const std::string& name) const;
  std::optional<std::int64_t> bestScore(const std::string& leaderboardId) const;

  // Delivers a push notification as if it arrived (selected: the player opened it).
  void deliverNotification(const PushNotification& notification, bool selected = false);

 private:
  struct Entry {
    std::vector<std::string> outcomes;
    std::function<void(std::size_t)> apply;
    std::function<std::size_t()> current;
  };
  void addStub(const std::string& service, const std::string& event, std::vector<std::string> outcomes,
               std::function<void(std::size_t)> apply, std::function<std::size_t()> current);
  void registerStubs();

  rt::EventLoop& loop_;
  std::map<std::string, std::map<std::string, Entry>> stubs_;
  std::vector<std::vector<std::string>> launched_;

  std::shared_ptr<AdBehaviour> adB_;
  std::shared_ptr<ConsentBehaviour> consentB_;
  std::shared_ptr<GamesBehaviour> gamesB_;
  std::shared_ptr<MemoryAccountStore> account_;
  std::shared_ptr<AnalyticsBehaviour> analyticsB_;
  std::shared_ptr<PushBehaviour> pushB_;
  std::shared_ptr<StoreBehaviour> storeB_;
  std::shared_ptr<ShareBehaviour> shareB_;
  bool linksOpen_ = true;
  bool mailAvailable_ = true;
  bool mailComposes_ = true;
  int serverTimeMode_ = 0;  // 0 ok, 1 fail, 2 garbage
  bool netUp_ = true;

  LocalGameServices* gamesDouble_ = nullptr;
  LocalAnalytics* analyticsDouble_ = nullptr;
  LocalPush* pushDouble_ = nullptr;
  ProbeReachability* netDouble_ = nullptr;
};

}  // namespace plat
