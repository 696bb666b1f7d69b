// The new-game promotion: the announcement file, the day check, the show
// rules, the shown movie and its answers, the download of the stored movie,
// and the icon movie of the new-game bars (its loader sndloader1,
// graphicsLoaded1 and getClassA).
#include <algorithm>
#include <cmath>
#include <string>

#include "level/level_container.h"
#include "menus/menus_part.h"
#include "menus/promotions.h"
#include "menus/versions.h"
#include "platform/http/loader.h"
#include "platform/services/settings.h"
#include "platform/storage/storage.h"
#include "runtime/content/class_domain.h"
#include "runtime/content/movie_loader.h"
#include "runtime/core/log.h"
#include "runtime/display/container.h"
#include "runtime/display/event.h"
#include "runtime/display/lookup.h"
#include "runtime/display/movie_clip.h"
#include "runtime/display/stage.h"
#include "runtime/loop/event_loop.h"
#include "shell/environment.h"
#include "shell/game_shell.h"

namespace menus {

namespace {

using Key = shell::saved::Key;
using ObjectPtr = std::shared_ptr<rt::DisplayObject>;

// Measured against elapsed milliseconds, so promotionDay counts spans of 24 hours from the stamp
// in `entry`, not calendar days.
constexpr double kDayMs = 86'400'000;
// Compared with remind_me, which counts remind-later answers and unanswered showings. At 5 rules 3
// and 4 of announcementRead stop; rule 2 does not look at it.
constexpr std::int32_t kMaxShowings = 5;
// Ends in a question mark because fetchAnnouncement appends the loop's timer value, which makes
// the address differ between fetches so that a cached copy is not reused.
constexpr const char* kAnnouncementFile = "externaloffers/multipleoffers/newGamePromotion.xml?";

void languageAt(const ObjectPtr& from, const char* path, const std::string& language) {
  rt::stopAt(rt::pathOf(from, path), language);
}

void wire(const ObjectPtr& control, const rt::DisplayObject::Listener& listener) {
  if (control) control->addEventListener(rt::events::click, listener);
}

}  // namespace

// downloadComplete_handler stores under this name and newGameSwfLoad reads it back, so both must
// keep using this one method.
std::string MenusPart::newGameMovieName() { return "newGamepromotionsize3new" + std::string(rt::kMovieExtension); }

// Each bound belongs to the later day: 86,399,999 ms gives "1ST", 86,400,000 gives "2ND" and
// 172,800,000 gives "2+". A negative span, after the clock was set back, also gives "1ST".
std::string MenusPart::promotionDay(double elapsedMs) {
  if (elapsedMs < kDayMs) return "1ST";
  if (elapsedMs < 2 * kDayMs) return "2ND";
  return "2+";
}

// ---- the checks ----

void MenusPart::newGamePromotion1() { fetchAnnouncement(NewGameCheck::Preloader); }

void MenusPart::newgamepromotionHandler() {
  shell::GameShell& g = shell();
  const double now = shell::Environment::current().loop->epochMs();
  // 1. The day clock, stamped once.
  if (!g.stvalue) {
    // Kept together with `entry`, so later runs measure from the same moment. announcementRead
    // clears both when a new announcement restarts the clock, and the next run then stamps them
    // again.
    g.stvalue = true;
    g.entry = now;
    g.keep<Key::stvalue>();
    g.keep<Key::entry>();
  }
  // 2.
  day = promotionDay(std::floor(now - g.entry));
  // The three branches differ only in the check they pass on. announcementRead gives Day1 the
  // extra once-per-version rule and treats Day2 and Later alike.
  if (day == "1ST") newgamepromotionday1();
  else if (day == "2ND") newgamepromotionday2();
  else newGamePromotionNew();
}

void MenusPart::newgamepromotionday1() {
  pendingAnswer();
  fetchAnnouncement(NewGameCheck::Day1);
}

void MenusPart::newgamepromotionday2() {
  pendingAnswer();
  fetchAnnouncement(NewGameCheck::Day2);
}

void MenusPart::newGamePromotionNew() {
  pendingAnswer();
  fetchAnnouncement(NewGameCheck::Later);
}

// Does not work out `day` again, so the log lines use the value from the last
// newgamepromotionHandler run. The LevelQuit check also skips the movie refresh.
void MenusPart::newGamePromotion() {
  pendingAnswer();
  fetchAnnouncement(NewGameCheck::LevelQuit);
}

// promoshowed is 1 from the moment the movie is shown until a button sets it to 2. Finding 1 here
// means the last showing got no answer. The callers run this before their fetch, so the rules
// already see the changed counters.
void MenusPart::pendingAnswer() {
  shell::GameShell& g = shell();
  if (g.promoshowed != 1) return;
  // An unanswered showing counts as a remind-later.
  g.SessionNumber = 1;
  // Both counters start at 1 here and at 0 in remindFun, yet the wait is equally long: with a
  // MaxsessionId of 3, SessionNumber must go from 1 to 5 here and from 0 to 4 there.
  g.SessionCheckFull = 1;
  g.promoshowed = 2;
  g.remindLater = true;
  g.remind_me += 1;
  g.keep<Key::SessionNumber>();
  g.keep<Key::SessionCheckFull>();
  g.keep<Key::promoshowed>();
  g.keep<Key::remindLater>();
  g.keep<Key::remind_me>();
}

void MenusPart::fetchAnnouncement(NewGameCheck check) {
  // The text arrives later through the callback, which holds its own copy of `check`, so
  // overlapping fetches cannot mix up their rules.
  shell::Environment& env = shell::Environment::current();
  // A failed fetch changes nothing and shows nothing.
  promo::fetchRemoteText(env.settings->promotionBucket() + kAnnouncementFile + std::to_string(env.loop->getTimer()),
                         shell().owner(*env.loop), [this, check](const std::string& text) { announcementRead(check, text); });
}

void MenusPart::announcementRead(NewGameCheck check, const std::string& text) {
  shell::GameShell& g = shell();
  const std::optional<rt::Value> root = promo::remoteRoot(text);
  if (!root) {
    rt::log::warn("new-game promotion: the announcement is no XML file of at most 64 KiB; nothing changes");
    return;
  }
  // The file's values (the start-up's first check skips ChangeId and
  // NewGameName).
  newGamelaunch = promo::remoteText(promo::attributeOf(*root, "NewGameLaunch", "id"));
  newGamelaunchLink = promo::remoteText(promo::attributeOf(*root, "NewGamelink", "id"));
  MaxsessionIdNewgame = promo::remoteCount(promo::attributeOf(*root, "MaxsessionId", "id"));
  // Turned into a number and back into text, so the refresh test and downloadComplete_handler read
  // a plain number from the field.
  FullPromotionVersion = std::to_string(promo::remoteCount(promo::attributeOf(*root, "duskhollow", "id")));
  PromoAirIDFullProm = promo::remoteText(promo::attributeOf(*root, "PromoID", "id"));
  if (check != NewGameCheck::Preloader) {
    ChangeIdNewgame = promo::remoteText(promo::attributeOf(*root, "ChangeId", "id"));
    g.NewgameNameId = promo::remoteText(promo::attributeOf(*root, "NewGameName", "id"));
  }
  const bool announced = newGamelaunch == "YES";
  // An announcement whose PromoID equals MyAirID brings neither icon nor showing. The movie
  // refresh below does not test this and still runs.
  const bool otherGame = PromoAirIDFullProm != g.MyAirID;
  if (check == NewGameCheck::Preloader) {
    if (otherGame && announced) loadIcon();
    return;
  }
  // The movie refresh (the start-up checks only, before the rules).
  if (check != NewGameCheck::LevelQuit && g.FullPromotion < promo::remoteCount(FullPromotionVersion)) {
    // Cleared so that each new refresh begins at NewgamePath1; only a 404 there moves it on to
    // NewgamePath.
    promo_load_error = false;
    // This puts PromotionDownloaded at 0 at once, so `ready` below is false and this check shows
    // no movie. A later check can show it once the download is stored.
    downloadFullPromotionString();
  }
  // Below three sessions the check ends here, before the counter reset and before the icon; until
  // then only the Preloader check loads the icon.
  if (!otherGame || g.SessionNumber < 3) return;
  // 1. A new announcement restarts the counters.
  if (announced && g.ChangeIdNewCheck < ChangeIdNewgame) {
    // The day clock restarts only if a remind-later was counted for the earlier announcement;
    // otherwise the running day goes on. ChangeIdNewCheck catches up only in NewgameComplete, so
    // this block repeats at each check until a movie has loaded.
    if (g.remind_me >= 1) {
      g.stvalue = false;
      g.entry = 0;
      g.keep<Key::stvalue>();
      g.keep<Key::entry>();
    }
    // With these cleared and remind_me at 0, rule 3 applies in this same check as soon as the
    // movie is ready.
    g.dont_showN = false;
    g.remindLater = false;
    g.get_now = false;
    g.remind_me = 0;
    g.keep<Key::dont_showN>();
    g.keep<Key::remindLater>();
    g.keep<Key::get_now>();
    g.keep<Key::remind_me>();
  }
  // PromotionDownloaded is 1 only after a movie was checked and stored. adsFreed holds back the
  // movie under every rule, but not the icon.
  const bool ready = g.PromotionDownloaded == 1 && !g.adsFreed;
  bool show = false;
  // 2. Once per application version on the first day.
  const double version = versionNumber(g.CurrentVer);
  // This rule ignores `announced`, dont_showN and remind_me. Because `ready` is part of the
  // condition, a version is not used up while the movie is still missing.
  if (check == NewGameCheck::Day1 && g.lastVer < version && ready) {
    g.lastVer = version;
    g.keep<Key::lastVer>();
    show = true;
  }
  // Shared by rules 3 and 4. After a remind-later with SessionCheckFull 0 and a MaxsessionId of 3,
  // rule 4 waits until SessionNumber reaches 0 + 3 + 1 = 4. The sum is made in double, so a large
  // count from the file cannot overflow an integer.
  if (announced && !g.dont_showN && g.remind_me < kMaxShowings && ready) {
    if (!g.remindLater) {
      // 3.
      show = true;
    } else if (static_cast<double>(g.SessionNumber) >=
               static_cast<double>(g.SessionCheckFull) + MaxsessionIdNewgame + 1) {
      // 4.
      g.remindLater = false;
      // Kept before the movie loads: if the load then shows nothing, the next check goes through
      // rule 3 without a new wait.
      g.keep<Key::remindLater>();
      show = true;
    }
  }
  // 5. One showing at most.
  if (show) newGameSwfLoad();
  // 6. The icon.
  if (announced) loadIcon();
}

// ---- the shown movie ----

void MenusPart::newGameSwfLoad() {
  if (!NewGameLoader) NewGameLoader = promo::newPromotionLoader();
  // Registered before the load starts, so the completion cannot be missed.
  NewGameLoader->addCompleteListener(rt::MovieLoader::CompleteListener::method(this, &MenusPart::NewgameComplete));
  // A missing stored file, or one that fails its check, shows nothing.
  (void)promo::loadStoredPromotion(*NewGameLoader, newGameMovieName());
}

void MenusPart::NewgameComplete(rt::MovieLoader& loader) {
  shell::GameShell& g = shell();
  // 2. Recorded whether shown or not.
  g.ChangeIdNewCheck = ChangeIdNewgame;
  g.keep<Key::ChangeIdNewCheck>();
  // 3. Not over a level in play.
  if (g.currentLabel() == "game page") {
    // On the game page the movie may appear only while the running level stands at "cong"; without
    // a running level it is not shown either.
    level::LevelContainer* level = level::runningLevel(g);
    if (!level || level->currentLabel() != "cong") return;
  }
  const ObjectPtr movie = loader.content();
  auto holder = rt::pathAs<rt::Container>(&g, "NG");
  if (!movie || !holder) return;
  NewGameMC = movie;
  // 4.
  g.promoshowed = 1;
  // Saved at once, so a showing cut off by closing the application is still found by pendingAnswer
  // at the next check.
  g.keep<Key::promoshowed>();
  g.logMoreGameTitlePage(g.NewgameNameId + " " + day + "DAY promotionshow");
  holder->addChild(movie);
  for (const char* text : {"txt", "remind_mc", "dont_mc", "newReleaseButton_mc.newReleaseButton"})
    languageAt(movie, text, g.Language);
  wire(rt::pathOf(movie, "newReleaseButton_mc.newReleaseButton"), g.handler(&MenusPart::newgamenavigate));
  wire(rt::partOf(movie, "remind_mc"), g.handler(&MenusPart::remindFun));
  wire(rt::partOf(movie, "close_mc"), g.handler(&MenusPart::remindFun));
  wire(rt::partOf(movie, "dont_mc"), g.handler(&MenusPart::dontmcFun));
  // Both stay hidden until the intro's last frame, where newReleaseButton_mcFun shows one of them.
  // Both lead to remindFun, so closing counts as a remind-later.
  rt::hide(rt::partOf(movie, "close_mc"));
  rt::hide(rt::partOf(movie, "remind_mc"));
  if (auto intro = rt::pathAs<rt::MovieClip>(movie, "newReleaseButton_mc")) {
    // Attached before the intro starts playing. Without a newReleaseButton_mc clip the script
    // never runs and neither button appears.
    intro->addFrameScript(intro->totalFrames(), [this] { newReleaseButton_mcFun(); });
    intro->gotoAndPlay(2);
  }
  // 5. The title's badge.
  if (g.currentLabel() == "Title") newssss();
}

void MenusPart::newReleaseButton_mcFun() {
  shell::GameShell& g = shell();
  if (!NewGameMC) return;
  // Stopped on its last frame, since a movie clip otherwise goes round to frame 1 and plays again.
  if (auto intro = rt::pathAs<rt::MovieClip>(NewGameMC, "newReleaseButton_mc")) intro->stop();
  // At remind_me 4 the fifth showing offers close_mc instead of remind_mc; pressing it brings the
  // count to 5, which is kMaxShowings.
  const ObjectPtr button = rt::partOf(NewGameMC, g.remind_me >= 4 ? "close_mc" : "remind_mc");
  rt::show(button, true);
  rt::stopAt(button, g.Language);
}

void MenusPart::removeNewGameMovie() {
  auto holder = rt::pathAs<rt::Container>(&shell(), "NG");
  // The parent test makes a second call, or a call before the movie was added, do nothing.
  if (holder && NewGameMC && NewGameMC->parent() == holder.get()) holder->removeChild(NewGameMC.get());
}

void MenusPart::newgamenavigate(rt::Event&) {
  shell::GameShell& g = shell();
  // Recorded before the link is tested, so even a refused link counts as an answer and
  // pendingAnswer will not turn it into a remind-later.
  g.promoshowed = 2;
  g.keep<Key::promoshowed>();
  g.ClickSound();
  g.logMoreGameTitlePage(g.NewgameNameId + " " + day + "DAY  installed remindme" + std::to_string(g.remind_me) + " time");
  const std::string link = newGamelaunchLink + "&Dusk_Hollow";
  // The install link leaves only through the confirmation, and only to a
  // web page; its yes records the install and takes the movie away.
  if (!promo::isWebLink(newGamelaunchLink)) {
    rt::log::warn("new-game promotion: refused the install link \"" + newGamelaunchLink + "\": only http and https");
    return;
  }
  // Set only after the link passed the test, so a refused one leaves the fields of the
  // confirmation untouched.
  g.UrlSGet1 = link;
  g.videoB = false;
  g.videoB1 = false;
  g.idvalue = 1;
  g.askFun1();
}

void MenusPart::remindFun(rt::Event&) {
  shell::GameShell& g = shell();
  g.promoshowed = 2;
  // Both counters go back to 0, so rule 4 measures its wait from this press.
  g.SessionNumber = 0;
  g.SessionCheckFull = 0;
  g.remindLater = true;
  removeNewGameMovie();
  glitterFun();
  // Raised before the log line below, so the first press is logged as "remind_later 1".
  g.remind_me += 1;
  g.keep<Key::promoshowed>();
  g.keep<Key::SessionNumber>();
  g.keep<Key::SessionCheckFull>();
  g.keep<Key::remindLater>();
  g.keep<Key::remind_me>();
  g.logMoreGameTitlePage(g.NewgameNameId + " " + day + "DAY remind_later " + std::to_string(g.remind_me));
}

void MenusPart::dontmcFun(rt::Event&) {
  shell::GameShell& g = shell();
  g.promoshowed = 2;
  // Blocks rules 3 and 4 until a new announcement clears it; rule 2 can still show the movie on
  // the first day.
  g.dont_showN = true;
  g.keep<Key::promoshowed>();
  g.keep<Key::dont_showN>();
  removeNewGameMovie();
  glitterFun();
  g.logMoreGameTitlePage(g.NewgameNameId + " " + day + "DAY dont_show");
}

void MenusPart::glitterFun() {
  shell::GameShell& g = shell();
  auto layer = rt::pathAs<rt::Container>(&g, "GL");
  auto glitter = std::dynamic_pointer_cast<rt::MovieClip>(g.getClass("glitter"));
  if (!layer || !glitter) return;
  // The layer rests hidden; it shows while a glitter plays in it.
  layer->addChild(glitter);
  layer->setVisible(true);
  auto mc = rt::pathAs<rt::MovieClip>(glitter, "mc");
  if (!mc) return;
  // The scripts live in a clip inside the glitter, so strong pointers here would form a ring and
  // the clips would never be freed.
  std::weak_ptr<rt::MovieClip> weak = glitter;
  std::weak_ptr<rt::Container> weakLayer = layer;
  // glitterFun1 and glitterFun2, the frame actions of "a1" and "a2".
  mc->addFrameScript(std::string("a1"), [weak, mc = std::weak_ptr<rt::MovieClip>(mc)] {
    if (auto g1 = weak.lock()) g1->setVisible(true);
    if (auto m = mc.lock()) m->gotoAndPlay(2);
  });
  mc->addFrameScript(std::string("a2"), [weak, weakLayer, mc = std::weak_ptr<rt::MovieClip>(mc)] {
    if (auto m = mc.lock()) m->stop();
    auto g1 = weak.lock();
    if (!g1) return;
    g1->setVisible(false);
    if (auto l = weakLayer.lock(); l && g1->parent() == l.get()) {
      l->removeChild(g1.get());
      // Hidden only when the last glitter has left, so one that ends does not cut off another
      // still playing.
      if (l->numChildren() == 0) l->setVisible(false);
    }
  });
  mc->gotoAndPlay(1);
}

// ---- the download of the stored movie ----

void MenusPart::downloadFullPromotionString() {
  shell::GameShell& g = shell();
  shell::Environment& env = shell::Environment::current();
  // Set and kept before the request, so an interrupted or failed download leaves the promotion not
  // ready, even after a restart.
  g.PromotionDownloaded = 0;
  g.keep<Key::PromotionDownloaded>();
  if (promotionDownload != 0) env.loader->cancel(promotionDownload);
  plat::LoadCallbacks callbacks;
  // The callbacks hold a plain `this`; they test this pointer first so that they do not touch a
  // part that is gone.
  std::weak_ptr<const bool> alive = alive_;
  // The request's number is known only when load returns, so the callbacks share this box, which
  // is filled afterwards. One whose number no longer equals promotionDownload belongs to a
  // replaced request and does nothing.
  auto handle = std::make_shared<std::uint64_t>(0);
  callbacks.onStatus = [this, alive, handle](int status) {
    if (alive.expired() || *handle != promotionDownload) return;
    // A 404 from the maker's server: once more from the bucket.
    if (status == 404 && !promo_load_error) {
      // Set before the second call: it selects NewgamePath there and keeps a second 404 from
      // starting a third request.
      promo_load_error = true;
      downloadFullPromotionString();
    }
  };
  callbacks.onComplete = [this, alive, handle](const plat::LoadedData& data) {
    if (alive.expired() || *handle != promotionDownload) return;
    promotionDownload = 0;
    downloadComplete_handler(data);
  };
  callbacks.onError = [this, alive, handle](const std::string&) {
    if (!alive.expired() && *handle == promotionDownload) promotionDownload = 0;
  };
  plat::LoadRequest request{promo_load_error ? NewgamePath : NewgamePath1, plat::LoadKind::Bytes};
  request.maxBytes = promo::kMaxPackageBytes;
  *handle = env.loader->load(request, std::move(callbacks), g.owner(*env.loop));
  promotionDownload = *handle;
}

void MenusPart::downloadComplete_handler(const plat::LoadedData& data) {
  shell::GameShell& g = shell();
  const bool fromBucket = promo_load_error;
  if (fromBucket) {
    promo_load_error = false;
    g.logGameCLOUDserver("ingamepromotion");
  } else {
    g.logGameORUserver("ingamepromotion");
  }
  // Checked whole before it is written: a bad one leaves the stored movie
  // and its version as they were, and PromotionDownloaded at 0.
  if (!data.bytes || !promo::storePromotion(*data.bytes, newGameMovieName())) return;
  // Raised only once the movie is stored. After a failure FullPromotion stays below the announced
  // version, so the next start-up check downloads again.
  g.FullPromotion = promo::remoteCount(FullPromotionVersion);
  g.PromotionDownloaded = 1;
  g.keep<Key::FullPromotion>();
  g.keep<Key::PromotionDownloaded>();
}

// ---- the icon movie ----

void MenusPart::loadIcon() {
  shell::GameShell& g = shell();
  shell::Environment& env = shell::Environment::current();
  // The Preloader check and rule 6 can both ask for the icon; the newest request wins.
  if (iconRequest != 0) env.loader->cancel(iconRequest);
  plat::LoadCallbacks callbacks;
  std::weak_ptr<const bool> alive = alive_;
  auto handle = std::make_shared<std::uint64_t>(0);
  callbacks.onComplete = [this, alive, handle](const plat::LoadedData& data) {
    // A fetch that a newer one replaced is dropped.
    if (alive.expired() || *handle != iconRequest) return;
    iconRequest = 0;
    if (!data.bytes || !sndloader1) return;
    // The bytes are examined first, so a package with a problem never reaches sndloader1.
    if (std::optional<std::string> problem = promo::packageProblem(*data.bytes, "newgame icon")) {
      rt::log::warn("new-game promotion: the icon movie is not loaded: " + *problem);
      return;
    }
    sndloader1->addCompleteListener(rt::MovieLoader::CompleteListener::method(this, &MenusPart::graphicsLoaded1));
    sndloader1->loadBytes(*data.bytes, promo::newPromotionDomain("newgame icon"), "newgame icon");
  };
  callbacks.onError = [this, alive, handle](const std::string&) {
    if (!alive.expired() && *handle == iconRequest) iconRequest = 0;
  };
  plat::LoadRequest request{NewgamePath, plat::LoadKind::Bytes};
  request.maxBytes = promo::kMaxPackageBytes;
  *handle = env.loader->load(request, std::move(callbacks), g.owner(*env.loop));
  iconRequest = *handle;
}

void MenusPart::graphicsLoaded1(rt::MovieLoader& loader) {
  // Must come before getClassA, which looks in this domain first.
  sndAD1 = loader.domain();
  // Set even when the movie has no newgame1 class. showNewGameBar can then show the bar, and
  // fillIconHolder leaves it without an icon if iconmc is still empty.
  newgameswf = true;
  // Without this test getClassA could fall back to a shell class of the same name.
  if (sndAD1 && sndAD1->hasOwnDefinition("newgame1"))
    if (auto icon = std::dynamic_pointer_cast<rt::DisplayObject>(getClassA("newgame1"))) iconmc = icon;
}

void MenusPart::fillIconHolder(const std::shared_ptr<rt::DisplayObject>& bar) {
  auto holder = rt::pathAs<rt::Container>(bar, "ic");
  // NewsFun may fill the panel twice in a row; the parent test keeps an icon already in place from
  // being added again.
  if (!holder || !iconmc || iconmc->parent() == holder.get()) return;
  holder->addChild(iconmc);
}

std::shared_ptr<rt::Referent> MenusPart::getClassA(const std::string& name) {
  shell::GameShell& g = shell();
  // The icon movie's own classes come before the shell's. If the instance cannot be made, the
  // search goes on to the shell as well.
  if (sndAD1 && sndAD1->hasOwnDefinition(name)) {
    if (std::shared_ptr<rt::Referent> instance = sndAD1->instantiate(name)) {
      // A Scrollbar from this domain is given the stage as `stageIns` before the caller receives
      // it; one that comes from g.getClass below does not get it here.
      if (name == "Scrollbar")
        if (auto object = std::dynamic_pointer_cast<rt::DisplayObject>(instance))
          object->members().set("stageIns", rt::Value(shell::Environment::current().stage->self()));
      return instance;
    }
  }
  return g.getClass(name);
}

}  // namespace menus
