/*
 * Ties a level's timeline, gameMc, to the shell and takes the player from hand-over to play. Once
 * the content is ready, init() stops the timeline and adds its frame scripts; getAccess() then
 * checks the timeline, stores the shell and the level's state object, and goes to "empty", which
 * leads to "start". The start screen places its buttons, and fcall() wraps the state in sharedobj
 * and either resets or restores the progress, depending on whether it has "saved". The buttons
 * there lead on to "game". Timers and tweens started through after(), every() and tween() belong
 * to levelOwner_, which endLevel() or the destructor releases.
 */
#include "level/game_container.h"

#include "level/level_texts.h"
#include "level/page_arrows.h"
#include "runtime/core/log.h"
#include "runtime/display/event.h"
#include "runtime/display/lookup.h"
#include "runtime/display/stage.h"
#include "shell/environment.h"
#include "shell/game_shell.h"

namespace level {

namespace {

using Listener = rt::DisplayObject::Listener;

// The holders each screen fills, by the label of the screen's frame.
struct ScreenHolders {
  const char* label;
  bool required;  // the screen every level has; the others only where the label is
  std::initializer_list<const char*> names;
};
// handOverProblem() checks this table from top to bottom. A level without an "inst" frame passes,
// but one that has the frame and lacks imc on it is refused.
const ScreenHolders kScreenHolders[] = {
    {"start", true, {"sharebtn", "playbt", "btnCon"}},
    {"inst", false, {"imc", "intstbox1", "intstbox2", "Ttxt1"}},
    {"game", true, {"repan", "taskcompl", "hiddenbox", "ss", "rewardpan", "Mtxt", "p_mc", "pobjMc", "pobjMc1", "S_mc",
                    "_mcScrollbar", "mcContent", "DownHintpath_mc", "InvenHintpath_mc", "BGHintpath_mc",
                    "FreeZoomHintpath_mc", "_tween12", "level_comp", "puzzlebtn", "gamebtn", "pausebtn",
                    "mcHintContainer", "Invbox", "LanguageMC"}},
};

// Reads the clip's definition, not its live children, so frames the timeline has not reached can
// be checked too. Both ends count: a placement from frame 3 to 5 is on 3, 4 and 5, not on 6.
bool placedOn(const rt::content::ClipDef& def, std::string_view name, int frame) {
  for (const rt::content::Placement& p : def.placements)
    if (p.name == name && p.firstFrame <= frame && frame <= p.lastFrame) return true;
  return false;
}

}  // namespace

// Without a loop there is no owner, and every() returns 0. With one, levelOwner_ must exist before
// the first every() call, which schedules under it. Each cue operation captures its own n by
// value, so "sound7" keeps playing cue 7 after the loop has moved on.
GameContainer::GameContainer(const rt::ClassContext& context) : loop_(context.loop), movieOwner_(context.owner) {
  // The cue family sound1 ... sound43, for the level's own clips to call.
  for (int n = 1; n <= kSoundCues; ++n)
    registerOperation("sound" + std::to_string(n), [this, n] { playsoundk("sound" + std::to_string(n)); });
  // Everything the level schedules is owned below the container, which is
  // owned below its movie: released at the level's teardown, with the
  // container and with the movie.
  if (loop_) levelOwner_ = loop_->createOwner(owner(*loop_, movieOwner_));
  // The level content's tick runs from construction until the level ends.
  myInterval = every(1000, [this] { moveBtn(); });
}

GameContainer::~GameContainer() {
  // The shell may be going away at the same time: only what the container
  // holds itself is touched here.
  if (loop_ && levelOwner_) loop_->releaseOwner(levelOwner_);
  // Themed widgets can outlive this container, so listeners that point to it must come off before
  // it is gone.
  detachShared();
}

// Returns 0 when there is no loop, and the task then never runs. The task may capture this,
// because releasing levelOwner_ drops what is still pending.
rt::TimerHandle GameContainer::after(double delayMs, std::function<void()> task) {
  return loop_ ? loop_->setTimeout(levelOwner_, delayMs, std::move(task)) : 0;
}

rt::TimerHandle GameContainer::every(double periodMs, std::function<void()> task) {
  return loop_ ? loop_->setInterval(levelOwner_, periodMs, std::move(task)) : 0;
}

// Accepts the 0 that after() and every() return without a loop. The caller's copy of the handle is
// not changed, so a caller that tests it later must zero it.
void GameContainer::stopTimer(rt::TimerHandle handle) {
  if (loop_ && handle) loop_->clearInterval(handle);
}

// Returns 0 without starting anything if there is no loop or target, or if the level has ended;
// vars.onComplete is then not called. The tween engine comes from the environment, not from this
// container, so the owner check is what keeps a late call from starting a tween for a finished
// level. An owner set by the caller is overwritten.
rt::TweenId GameContainer::tween(const std::shared_ptr<rt::DisplayObject>& target, double seconds,
                                 rt::TweenVars vars) {
  if (!loop_ || !target || !loop_->ownerAlive(levelOwner_)) return 0;
  vars.owner = levelOwner_;
  return shell::Environment::current().tweens->to(target, seconds, std::move(vars));
}

// Ends the level while the container itself may live on. It releases the same owner as the
// destructor but may also touch the shell, which the destructor must not.
void GameContainer::endLevel() {
  if (loop_ && levelOwner_) loop_->releaseOwner(levelOwner_);
  // Both timers went with the owner. Zeroing the handles keeps later tests such as the one in
  // removel() from clearing a timer that no longer exists.
  id = 0;
  myInterval = 0;
  detachShared();
  // The next container to take the cached widgets has no handlers of this
  // one left to take off.
  if (parentContainer) {
    // Erased only if the entry still names this container: another one may have wired the same
    // theme's widgets since, and its entry must stay.
    auto wired = parentContainer->themedWidgetsWiredBy.find(themePrefix());
    if (wired != parentContainer->themedWidgetsWiredBy.end() && wired->second == this)
      parentContainer->themedWidgetsWiredBy.erase(wired);
  }
}

// Takes the listeners off the node itself, then goes down through its children. A null tree is
// accepted, since a themed widget may not have been made yet.
void GameContainer::detachTree(const std::shared_ptr<rt::DisplayObject>& tree,
                               const std::unordered_set<const void*>& selves) {
  if (!tree) return;
  tree->removeListenersOf(selves);
  if (auto box = std::dynamic_pointer_cast<rt::Container>(tree))
    for (int i = 0; i < box->numChildren(); ++i) detachTree(box->getChildAt(i), selves);
}

void GameContainer::detachShared() {
  const std::unordered_set<const void*> mine = selves();
  for (const ThemedWidget& w : themedWidgets()) detachTree(this->*w.member, mine);
  // The listener is identified by this and "voice"; the empty function only fills the argument.
  if (mySoundChanelChar)
    mySoundChanelChar->removeCompleteListener(plat::SoundChannel::Listener::keyed(this, "voice", {}));
}

void GameContainer::onContentReady() { init(); }

// Finds a part by its path below gameMc, or returns null, so callers must check. A missing path is
// logged once per container: emplace() reports true only on the first insertion. Before init() has
// set gameMc, every path counts as missing.
std::shared_ptr<rt::DisplayObject> GameContainer::partOfLevel(std::string_view path) {
  std::shared_ptr<rt::DisplayObject> found = gameMc ? rt::pathOf(gameMc, path) : nullptr;
  if (!found && saidMissing_.emplace(path).second)
    rt::log::warn("the level timeline has no " + std::string(path) + "; the steps on it are skipped");
  return found;
}

// The shell's present language wins over the copy taken at hand-over, which serves only while
// there is no shell.
std::string GameContainer::language() const { return parentContainer ? parentContainer->Language : Language; }

void GameContainer::init() {
  gameMc = child<rt::MovieClip>("gameMc");
  if (!gameMc) {
    rt::log::warn("the level container has no level timeline gameMc");
    return;
  }
  // Holds the timeline still until getAccess() sends it to "empty".
  gameMc->stop();
  addFrameScriptsToLabels();
}

// Returns the first problem found, or nullopt if the level can be handed over. It needs init() to
// have run, because a null gameMc is itself reported as a problem.
std::optional<std::string> GameContainer::handOverProblem() const {
  if (!gameMc) return std::string("the level container has no level timeline gameMc");
  const rt::content::ClipDef* def = gameMc->definition();
  for (const ScreenHolders& screen : kScreenHolders) {
    std::optional<int> frame = gameMc->frameOfLabel(screen.label);
    if (!frame) {
      if (screen.required) return "the level timeline has no frame labelled \"" + std::string(screen.label) + "\"";
      continue;
    }
    for (const char* name : screen.names) {
      // A timeline without a definition fails here on the first name, since its placements cannot
      // be checked.
      if (!def || !placedOn(*def, name, *frame))
        return "the level timeline has no " + std::string(name) + " on its \"" + screen.label + "\" frame";
    }
  }
  return std::nullopt;
}

// Both checks come before the first member is set, so a refused hand-over leaves the container as
// it was and returns false.
bool GameContainer::getAccess(shell::GameShell& shell, rt::ObjectRef settings, const std::string& language,
                                std::int32_t level) {
  if (std::optional<std::string> problem = handOverProblem()) {
    rt::log::error("level " + std::to_string(level) + " cannot be handed over: " + *problem);
    return false;
  }
  // Level 7, for example, takes its state from the shell member "Game7".
  rt::ObjectRef state = shell.members().get("Game" + std::to_string(level)).object();
  if (!state) {
    rt::log::error("level " + std::to_string(level) + " cannot be handed over: the shell has no Game" +
                   std::to_string(level) + " object");
    return false;
  }
  // 1. to 3.
  Language = language;
  // Must be set before the timeline moves: the start screen gets its widgets through the shell,
  // and getClass() returns null without it.
  parentContainer = &shell;
  obj = std::move(settings);
  WalkThrough_url_no = level;
  bbj = std::move(state);
  isMobilePlatform = false;
  // 4. "empty" leads on to "start", whose handler builds the start screen.
  gameMc->gotoAndStop(std::string("empty"));
  return true;
}

// Wraps bbj without copying it, so bbj must be the current state object whenever "start" is
// entered. A null object counts as having no saved game.
void GameContainer::fcall() {
  sharedobj = std::make_shared<SharedObject>();
  sharedobj->data = bbj;
  sharedobj->owner = this;
  if (!sharedobj->data || !sharedobj->data->has("saved")) {
    resets();
    // Half transparent and, as stopbtnContinue() is not called on this branch, without a press
    // listener.
    if (btnContinue) btnContinue->setAlpha(0.5);
  } else {
    sharedfun();
    if (btnContinue) btnContinue->setAlpha(1);
    stopbtnContinue();
  }
}

void GameContainer::emptyHandler() { gameMc->gotoAndStop(std::string("start")); }

void GameContainer::addHandler() { gameMc->stop(); }

// Returns null if there is no shell yet, or if what the shell made is not a MovieClip. Callers go
// on without the widget, so each use of the result needs a null check.
std::shared_ptr<rt::MovieClip> GameContainer::getClass(const std::string& name) {
  if (!parentContainer) {
    rt::log::warn("the level asked for class " + name + " before it was handed over");
    return nullptr;
  }
  std::shared_ptr<rt::Referent> made = parentContainer->getClass(name);
  auto clip = std::dynamic_pointer_cast<rt::MovieClip>(made);
  if (!clip) rt::log::warn("the UI library has no clip class " + name + "; the level goes on without it");
  return clip;
}

// Looks only among gameMc's direct children on the current frame and warns at every miss, whereas
// partOfLevel() follows a path and warns once.
std::shared_ptr<rt::Container> GameContainer::holder(const char* name) const {
  auto at = std::dynamic_pointer_cast<rt::Container>(gameMc ? gameMc->child<rt::DisplayObject>(name) : nullptr);
  if (!at) rt::log::warn("the level timeline shows no holder " + std::string(name) + " here");
  return at;
}

// Finds the holder first, so no widget is made when there is nowhere to put it.
std::shared_ptr<rt::MovieClip> GameContainer::placeWidget(const char* className, const char* holderName) {
  std::shared_ptr<rt::Container> into = holder(holderName);
  if (!into) return nullptr;
  std::shared_ptr<rt::MovieClip> widget = getClass(className);
  if (widget) into->addChild(widget);
  return widget;
}

void GameContainer::removel() {
  // 1. and 2.
  if (parentContainer) parentContainer->soundOff();
  if (id != 0 && loop_) loop_->clearInterval(id);
  id = 0;
  // Sound and the id timer are stopped above this test, so they end even without a timeline.
  if (!gameMc) return;
  // 3.
  const Listener down = listener(&LevelContainer::downFun);
  // Slots are numbered from 1: with a count of 3, the paths end in i1, i2 and i3. A slot that is
  // not there is skipped.
  for (std::int32_t k = 1; k <= inventaryitemcount; ++k)
    if (auto slot = rt::pathOf(gameMc, "mcContent.mcContainer.i" + std::to_string(k)))
      slot->removeEventListener(rt::events::press, down);
  // 4. Whatever kind of event each was added for.
  const Listener mine[] = {listener(&LevelContainer::upFun1), listener(&LevelContainer::upFun),
                           listener(&LevelContainer::zoomFun)};
  // Removes only listeners equal to one of the three and leaves gameMc's others in place. The
  // first entry, upFun1, is used again below for the stage, so the order of the array matters.
  gameMc->removeListenersWhere([&mine](const Listener& l) {
    for (const Listener& m : mine)
      if (l.sameAs(m)) return true;
    return false;
  });
  // A drag's end on the pointer leaving the window listens on the stage.
  if (rt::Stage* stage = gameMc->stage()) stage->removeEventListener(rt::events::stageLeave, mine[0]);
}

// ---- the progress ----

void GameContainer::resets() {
  // 1.
  volumse = 1;
  // Without a shell these four keep their present values. The saved object is not touched by a
  // reset; callers that start over clear it separately.
  if (parentContainer) {
    effctsound = parentContainer->effctsound;
    voicesound = parentContainer->voicesound;
    bgsoundon = parentContainer->bgsoundon;
    idsname = parentContainer->idsname;
  }
  // 2. to 4.
  removegame = false;
  // A new list rather than an emptied one, so whoever still holds the old list keeps its contents.
  seeHintArr3 = rt::makeList();
  startanivar = 0;
  progress.reset();
}

// The label test goes along with the data because a saved label may name a frame this timeline
// lacks, or one that is no place to resume.
void GameContainer::sharedfun() {
  if (sharedobj && sharedobj->data)
    progress.restore(*sharedobj->data, [this](std::string_view label) { return isResumeLabel(label); });
}

// "game" is on every timeline that passes the hand-over check, yet it gives false here, as do
// "reset" and the labels isOutOfPlayLabel() names.
bool GameContainer::isResumeLabel(std::string_view label) const {
  if (!gameMc || !gameMc->frameOfLabel(label)) return false;
  // The framework's screens: not places of play.
  return !isOutOfPlayLabel(label) && label != "game" && label != "reset";
}

// Replaces the state object instead of emptying it and gives the new one to the shell, so that
// both hold the same object. bbj still refers to the old one; a path back to "start" must update
// it first, as playagnfn() does.
void GameContainer::clean() {
  if (!sharedobj) sharedobj = std::make_shared<SharedObject>(SharedObject{nullptr, this});
  sharedobj->data = rt::makeObject();
  if (parentContainer) parentContainer->storeData1(sharedobj->data);
}

void GameContainer::saveCloud() {
  if (parentContainer) parentContainer->cloudFun(parentContainer->WalkThrough_url_no);
}

// ---- start and instruction screens ----

void GameContainer::buttonSound() { playsound("Marrowsnd"); }

// btnContinue has to be placed before fcall(), which sets its alpha and adds its listener. The
// pop-up stays hidden until Play is pressed with a saved game.
void GameContainer::startHandler() {
  // 1. to 4.
  MSharepopup = placeWidget("MSharepop", "sharebtn");
  btnPlay = placeWidget("Mplaybtn", "playbt");
  if (btnPlay) btnPlay->addEventListener(rt::events::press, Listener::method(this, &GameContainer::btnPlayclickfun));
  if (MSharepopup) MSharepopup->setVisible(false);
  btnContinue = placeWidget("MbtnContinue", "btnCon");
  // 5.
  fcall();
  // 6.
  if (parentContainer) {
    parentContainer->outerfalse();
    parentContainer->levelplaycontxy();
  }
}

// Despite its name, this makes the continue button respond to presses. fcall() calls it only when
// there is a saved game.
void GameContainer::stopbtnContinue() {
  if (btnContinue)
    btnContinue->addEventListener(rt::events::press, Listener::method(this, &GameContainer::btnContinueclickfun));
}

// With nothing saved, Play starts a fresh game at once. With a saved game it opens the pop-up and
// leaves the timeline on "start" until one of the two buttons there is pressed.
void GameContainer::btnPlayclickfun(rt::Event&) {
  buttonSound();
  if (MSharepopup) MSharepopup->setVisible(false);
  if (!sharedobj || !sharedobj->data || !sharedobj->data->has("saved")) {
    resets();
    if (sharedobj) sharedobj->clear();
    gameMc->gotoAndStop(std::string("game"));
    return;
  }
  if (!MSharepopup) {
    rt::log::warn("the level has no restart-or-continue pop-up; Play continues the saved game");
    gameMc->gotoAndStop(std::string("game"));
    return;
  }
  MSharepopup->setVisible(true);
  if (auto restart = MSharepopup->child<rt::DisplayObject>("btnPlay"))
    restart->addEventListener(rt::events::press, Listener::method(this, &GameContainer::btnPlayclickfun1));
  if (auto resume = MSharepopup->child<rt::DisplayObject>("btnContinue"))
    resume->addEventListener(rt::events::press, Listener::method(this, &GameContainer::btnContinueclickfun));
}

// The pop-up's restart: the progress is reset and the saved state cleared before the timeline
// enters "game", so play does not begin from the old progress.
void GameContainer::btnPlayclickfun1(rt::Event&) {
  if (MSharepopup) {
    if (auto restart = MSharepopup->child<rt::DisplayObject>("btnPlay"))
      restart->removeEventListener(rt::events::press, Listener::method(this, &GameContainer::btnPlayclickfun1));
    MSharepopup->setVisible(false);
  }
  buttonSound();
  resets();
  if (sharedobj) sharedobj->clear();
  gameMc->gotoAndStop(std::string("game"));
}

// Serves the start screen's continue button and the one in the pop-up. It loads nothing, because
// fcall() already restored the progress when the start screen was built.
void GameContainer::btnContinueclickfun(rt::Event&) {
  buttonSound();
  if (btnContinue)
    btnContinue->removeEventListener(rt::events::press, Listener::method(this, &GameContainer::btnContinueclickfun));
  gameMc->gotoAndStop(std::string("game"));
}

void GameContainer::instHandler() {
  // 1.
  instmc = placeWidget("instUI", "imc");
  // 2.
  const std::string language = parentContainer ? parentContainer->Language : Language;
  // The sheet and its language column come from the shell; without one, both members keep what
  // they held.
  if (parentContainer) {
    col = parentContainer->strlanguageno;
    csvDatafinal = parentContainer->csvData;
  }
  // 3. and 4.
  const std::string prefix = "L" + std::to_string(WalkThrough_url_no) + "_instructiontext_";
  // The prefix above gives level 7 the sheet keys "L7_instructiontext_1" and
  // "L7_instructiontext_2", one for each box.
  const LanguageBoxLayout layout{LanguageBoxLayout::Fit::Center, true, true};
  for (int k = 1; k <= 2; ++k) {
    auto box = gameMc->child<rt::MovieClip>("intstbox" + std::to_string(k));
    if (!box) {
      rt::log::warn("the instruction screen has no text box intstbox" + std::to_string(k));
      continue;
    }
    // A language that drawnLanguage() accepts gets an empty text, and the sheet is not read for
    // it.
    const std::string text = drawnLanguage(language) ? std::string() : sheetText(csvDatafinal, prefix + std::to_string(k), col);
    showInLanguageBox(*box, language, text, layout);
  }
  // 5.
  if (auto title = gameMc->child<rt::MovieClip>("Ttxt1")) {
    // The title's frames are labelled by language. Its mouse input is turned off so that it does
    // not take presses itself.
    title->gotoAndStop(language);
    title->setMouseEnabled(false);
    title->setMouseChildren(false);
  }
  // 6.
  if (auto next = instmc ? instmc->child<rt::DisplayObject>("nxtbtn") : nullptr)
    next->addEventListener(rt::events::press, Listener::method(this, &GameContainer::nextbtnfun));
  else if (instmc)
    rt::log::warn("the instruction screen has no next button nxtbtn");
}

void GameContainer::nextbtnfun(rt::Event&) {
  buttonSound();
  gameMc->gotoAndStop(std::string("game"));
}

// Acts only while the timeline is on "zoom12"; on other labels the call does nothing.
void GameContainer::SupFun() {
  if (!gameMc) return;
  const std::string label = gameMc->currentLabel();
  if (label == "cong") return;
  if (label == "zoom12") hintfuncom();
}

// Does nothing if the play UI or its hint button is not there.
void GameContainer::rearmHintButton() {
  if (auto hint = rt::partOf(mcGamePlayUI, "hint_btn"))
    hint->addEventListener(rt::events::press, Listener::method(this, &GameContainer::BghintFun));
}

// The hint state is cleared before the shell is called. The level number passed is the shell's
// own, not the copy stored at hand-over.
void GameContainer::WalkthroughFun(rt::Event&) {
  reomvFin = false;
  buttonSound();
  GlowVisFalseFun();
  if (parentContainer) parentContainer->walkthroughFun(parentContainer->WalkThrough_url_no);
}

void GameContainer::Earn_btnfun(rt::Event&) {
  reomvFin = false;
  GlowVisFalseFun();
  buttonSound();
  if (parentContainer) parentContainer->EarnPanelFun();
}

void GameContainer::robotFun() {}

void registerClasses(rt::ClassRegistry& registry) { registry.add<PageArrows>(PageArrows::kBehaviour); }

}  // namespace level
