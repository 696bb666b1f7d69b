// The framework of every level container: the object inside a level movie
// that does the level's play. A level movie's root holds it as
// `gamecontainer`; it holds the level timeline `gameMc`, whose frame labels
// are the level's screens and scenes. A level's own container class derives
// from GameContainer, adds its progress table and its scene table, and
// answers the few questions the framework asks of a level (the hooks below);
// levels/level1/ is the example.
//
// Construction stops `gameMc` and binds each of its labels L to the
// handler named L + "Handler" of the level's table: the framework's screens
// and rooms, then the level's own scenes (a label without one is a plain
// frame). Whenever `gameMc` arrives at a bound frame (a go-to, a step) the
// handler runs, before the go-to returns: handlers that go elsewhere nest. A
// go-to to the frame already shown runs nothing; to run a label's handler
// again, code goes through "reset" first.
//
// The hand-over. The shell places the loaded movie in its level layer, sets
// `objCommon`, prepares its `Game<n>` (the level's progress object) and calls
// getAccess: the container takes the shell and that object (`bbj`) and goes to
// "empty", whose handler goes to "start"; the start screen places its
// widgets, wraps `bbj` as `sharedobj` and restores the saved progress, or
// resets it when nothing was saved. getAccess returns with the level on
// "start". A second getAccess (after a language change) repeats every step.
//
// The progress. Every progress field (the ProgressFields base and the level's
// own table, reached together through `progress`) is also a key
// of the same name in `sharedobj.data`, which is the very object of the
// shell's `Game<n>` and of its band: writers write the key at once; the shell
// writes the band file at its save points, and a wipe (`sharedobj.clear()`)
// replaces the object by a new empty one and stores it.
//
// A movie whose timeline lacks a holder that the start or instruction screen
// fills is refused at the hand-over (handOverProblem), before anything is
// placed. A widget class the UI library does not have is skipped and logged.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "level/hints/hint_script.h"
#include "level/inventory/inventory_tables.h"
#include "level/level_container.h"
#include "level/level_progress.h"
#include "runtime/content/class_registry.h"
#include "runtime/display/movie_clip.h"
#include "runtime/loop/event_loop.h"
#include "platform/sound/sound_system.h"
#include "runtime/tween/scroll_bar.h"
#include "runtime/tween/tween_manager.h"
#include "runtime/value/value.h"
#include "shell/sounds.h"

namespace rt {
class Event;
}
namespace level {

// The kind of a level's scene (a frame label of its timeline).
enum class SceneKind { CutScene, HiddenObject, Quiz, Relay, PuzzleComplete, RewardScreen };

// One scene of a level's scene table: the label, its handler's name (the label
// and "Handler") and the function that sets the scene up.
template <class Level>
struct Scene {
  std::string_view label;
  std::string_view handler;
  SceneKind kind;
  void (*enter)(Level&);
};

class GameContainer;

// One puzzle skip of a level: it applies while the timeline stands on
// `label` (or, with `closeUp`, the open close-up panel stands on it) and
// `unsolved` holds (none: always); `apply` sets the puzzle solved and shows
// it so. A row that moves the timeline or the close-up makes later rows miss.
struct PuzzleSkip {
  const char* label;
  bool closeUp;
  bool (*unsolved)(const GameContainer&);
  void (*apply)(GameContainer&);
};

// A puzzle of a close-up with the solve bar: its close-up label, while it is
// unsolved, the text hint of its n1, the puzzle number its n2 skips and the
// restart of its n3.
struct SolveBarPuzzle {
  const char* closeUp;
  bool (*unsolved)(const GameContainer&);
  std::int32_t hintId;
  std::int32_t puzzle;
  void (*restart)(GameContainer&);
};

// The puzzle frame's info card on a scene: the card's frame, the text key and
// its alignment (true: centred, false: left).
struct InfoCard {
  const char* scene;
  int frame;
  const char* textKey;
  bool centred;
};

// A silver pick-up of a level: its number K (marker "sl<K>"), kind, amount
// and the clip holding its marker (a path of the level timeline, empty for
// the timeline itself). A RewardScreen row is the puzzle-reward screen's own
// coin (coins).
enum class SilverKind { Coins, Keys, RewardScreen };
struct SilverStack {
  std::int32_t number;
  SilverKind kind;
  std::int32_t amount;
  const char* holder;
};

// The close-up panel frames that belong to a room: a panel's set-up runs, and
// the panel zooms out animated, only while the timeline stands on a room
// whose range holds the panel's frame (first > last: none).
struct PanelRange {
  int first = 1;
  int last = 0;
  bool holds(int frame) const { return first <= frame && frame <= last; }
};

// The optional overlays of a room that its entry resets (step 9 of the room
// entry): each one only in rooms whose row names it.
enum RoomOverlay : unsigned {
  kBgfade = 1u << 0,     // hidden, stopped at frame 1
  kBag = 1u << 1,        // its press shows the bag message (bagfuntxt)
  kHandmc = 1u << 2,     // hidden
  kFailpanel = 1u << 3,  // hidden, stopped at frame 1
  kAtxt = 1u << 4,       // hidden
  kTut2 = 1u << 5,       // hidden
};

// One row of a level's room table: "main<number>", the overlays its entry
// resets, its close-up panels, the panel label whose `b1` hides when that
// panel zooms out here (or none), and the level's own entry steps run before
// and after the room's refresh.
struct Room {
  std::int32_t number;
  unsigned overlays;
  PanelRange panels;
  const char* zoomOutHidesB1;
  void (*before)(GameContainer&);
  void (*after)(GameContainer&);
};

// A full-screen puzzle scene and the room its close button leads back to.
struct SceneReturn {
  std::string_view scene;
  std::string_view room;
};

// A page of the story box: its sheet keys, and the cut-scene clip of the
// level timeline that plays on from a label when the page is closed (none:
// nothing plays), with the level's music started again after it or not.
struct StoryPage {
  int page;
  const char* textKey;
  const char* speakerKey;
  const char* cutScene;
  const char* playsOnFrom;
  bool musicAgain;
};

// A counter raised (in memory) by the medium mode's start of play.
struct Preset {
  IntKey counter;
  std::int32_t value;
};

// An item the medium mode's start of play puts into the inventory while its
// use is ahead (the counter below the value): the presets mark it taken
// without giving it.
struct Grant {
  std::int32_t item;
  IntKey counter;
  std::int32_t below;
};

// The music of a scene and its level while nothing covers the scene.
struct SceneMusic {
  std::string_view label;
  const char* track;
  double volume;
};

class GameContainer : public rt::MovieClip, public LevelContainer, public ProgressFields {
 public:
  // The level cues sound1 ... sound<kSoundCues> are operations of the container.
  static constexpr int kSoundCues = 43;

  explicit GameContainer(const rt::ClassContext& context);
  ~GameContainer() override;

  // The level's progress by key: the framework's table, then the level's own.
  ProgressKeys progress{ProgressFields::progressTable()};

  // ---- links of the hand-over ----
  shell::GameShell* parentContainer = nullptr;  // the shell, from getAccess on
  rt::ObjectRef obj;                            // the shell's settings object (not read)
  std::string Language;                         // given at the hand-over; code reads the shell's
  std::int32_t WalkThrough_url_no = 1;          // the level number given at the hand-over

  // ---- mode ----
  std::string Platform = "android";

  // ---- flags and timers the shell shares ----
  rt::TimerHandle myInterval = 0;  // the one-second level-content timer, from construction

  // ---- copies of the shell's switches, and reset-only fields ----
  bool voicesound = false;
  double volumse = 1;
  std::string idsname;
  std::int32_t startanivar = 0;
  rt::ListRef seeHintArr3 = rt::makeList();

  // ---- level texts ----
  std::int32_t col = 1;       // the language column
  rt::ObjectRef csvDatafinal; // the shell's parsed sheet (shared, not copied)
  std::string Langvalue;      // the item name read last

  // ---- start and instruction widgets ----
  std::shared_ptr<rt::MovieClip> btnPlay;
  std::shared_ptr<rt::MovieClip> btnContinue;
  std::shared_ptr<rt::MovieClip> MSharepopup;

  // ---- in-play input, inventory and hints ----
  bool reomvFin = false;                // an inventory hint waits to go on
  bool hintnewvar = false;              // the hint script refreshes its choice
  std::int32_t GetFinNo = 0;            // the item an inventory hint points at, or 0
  std::int32_t LastFNo = 46;            // the item box's empty picture
  std::shared_ptr<rt::ScrollBar> mcScrollbar;  // the inventory strip's scroll bar

  // ---- the in-level widgets (level/themed_widgets.def; settingMc and
  // mcGamePlayUI are the interface's) ----
#define DH_WIDGET_MEMBER_own(field) std::shared_ptr<rt::MovieClip> field;
#define DH_WIDGET_MEMBER_interface(field)
#define DH_WIDGET(field, role, reset, where) DH_WIDGET_MEMBER_##where(field)
#include "level/themed_widgets.def"
#undef DH_WIDGET
#undef DH_WIDGET_MEMBER_own
#undef DH_WIDGET_MEMBER_interface
  // One row of the widget table.
  struct ThemedWidget {
    const char* field;
    const char* role;
    int resetFrame;
    std::shared_ptr<rt::MovieClip> GameContainer::*member;
  };
  static const std::vector<ThemedWidget>& themedWidgets();

  // ---- sounds (level/level_sounds.cpp) ----
  plat::SoundChannelRef mySoundChanel;      // the scene's music
  shell::SoundTransform mySoundTransform;
  plat::SoundChannelRef mySoundChanelk;     // the level's own cues
  shell::SoundTransform mySoundTransformk;
  plat::SoundChannelRef mySoundChanelChar;  // story voice lines
  shell::SoundTransform mySoundTransformChar;

  // ---- play timer, navigation, progress (level/play_timer.cpp) ----
  std::string sec;
  std::string min;
  double OverAllTime = 600;  // the reference time of the completion score
  std::string backFrame;     // where the puzzle frame's back button returns
  std::string lastFrame;     // the scene an item window was opened from
  std::string lastobj;       // that item's slot
  std::int32_t HID = 0;      // the hint number of the close-up scene last entered

  // ---- the core ----
  // Prepares gameMc (stopped) and binds its labels.
  void init();
  // Binds each label of gameMc to the handler of that name in the level's table.
  virtual void addFrameScriptsToLabels() = 0;
  // Why this movie cannot be handed over (a holder of the start or
  // instruction screen missing from the timeline), or nothing.
  std::optional<std::string> handOverProblem() const override;
  // The hand-over; false (logged, nothing done) when the movie is refused.
  bool getAccess(shell::GameShell& shell, rt::ObjectRef settings, const std::string& language,
                 std::int32_t level) override;
  // Wraps the shell's progress object as sharedobj; restores or resets.
  void fcall();
  void emptyHandler();
  void addHandler();
  // A new instance of a UI library class through the shell; null (logged)
  // when there is none or before the hand-over.
  std::shared_ptr<rt::MovieClip> getClass(const std::string& name);
  void removel() override;

  // ---- what the level starts: all of it its own ----
  // The owner of everything the level schedules, made with the container
  // below its movie's owner (see LevelContainer::levelOwner). Level code
  // starts its timeouts, intervals and tweens only through these, so that
  // none of them outlives the level, whatever it targets (a cached widget
  // too).
  rt::OwnerId levelOwner() override { return levelOwner_; }
  rt::TimerHandle after(double delayMs, std::function<void()> task);
  rt::TimerHandle every(double periodMs, std::function<void()> task);
  // Stops a timeout or interval started through after or every (0: none).
  void stopTimer(rt::TimerHandle handle);
  rt::TweenId tween(const std::shared_ptr<rt::DisplayObject>& target, double seconds, rt::TweenVars vars);
  void endLevel() override;

  // ---- the progress ----
  void resets() override;
  // The restore; a resume label that is not one of the level's play and
  // scene labels restores as absent (see isResumeLabel).
  void sharedfun();
  // Whether play may resume at the label: one of the level timeline's labels
  // other than the framework's screens ("add", "empty", "start", "inst",
  // "game", "reset", "cong"), that is a room or a scene of the level.
  bool isResumeLabel(std::string_view label) const;
  void clean() override;
  void saveCloud();
  // Writes the progress field into sharedobj.data under its own name.
  template <class Key>
  void keepProgress(Key key) {
    if (sharedobj && sharedobj->data) progress.keep(key, *sharedobj->data);
  }

  // ---- start and instruction screens ----
  void startHandler();
  void stopbtnContinue();
  void btnPlayclickfun(rt::Event& event) override;
  void btnPlayclickfun1(rt::Event& event);
  void btnContinueclickfun(rt::Event& event) override;
  void instHandler();
  void nextbtnfun(rt::Event& event);
  void SupFun() override;
  // The walkthrough button (level 1 has none) and the puzzle frame's earn
  // button: the paid walkthrough of this level, the earn page.
  void WalkthroughFun(rt::Event& event);
  void Earn_btnfun(rt::Event& event);
  void robotFun();

  std::optional<rt::Value> progressField(std::string_view name) const override { return progress.get(name); }

  // ---- sounds and the settings menu (level/level_sounds.cpp) ----
  // The music of the current label, looped, while the shell's music is on.
  void gamesound() override;
  // An interface cue of the UI library, once, while effects are on.
  void playsound(const std::string& name) override;
  // A cue of the level movie (`name` + "_1") on the level-cue channel.
  void playsoundk(const std::string& name);
  void stopSound();
  // A voice line of the level movie on the voice channel; the music pauses
  // and starts again when the line has played to its end.
  void playsoundChar(const std::string& name);
  void soundComplete() override;
  void glowsound();
  void glowsound1();
  void locksound();
  // The music level of the scene shown, once a second from the play timer.
  void soundcontrolfun();
  // The settings panel: from the HUD with a slide-in, from the puzzle frame at once.
  void onclickMenu(rt::Event& event);
  void onclickMenuSET(rt::Event& event);
  void mcHintAdd();
  void hintfuncom();
  void hintCountFun();
  void countValue1();
  void adsfun(rt::Event& event);
  void levelskipfun(rt::Event& event);
  void level_skipfun(bool paid);

  // ---- the in-level set-up (level/play_setup.cpp) ----
  // Builds the play screen from the themed widgets (taken from the shell's
  // cache, else made and cached), checks the saved help mode, then startgame.
  void gameHandler();
  // The shell's walkthrough link of the current level: the settings'
  // "links.level<n>Walkthrough.<variant>" ("hard", "hardBranch", "medium").
  void writeWalkthroughLink(std::string_view variant);
  void startgame();
  void ScrollbarContentExampleView();
  // The scroll bar's report: the inventory strip to that fraction.
  void update(double position);
  void OncompleteFunctionend();
  void initStopMcs();
  // The item box's sparkle or a hint glow: mode 1 quiet, any other animating.
  void tweenanimation(const std::shared_ptr<rt::MovieClip>& clip, int mode = 1);

  // ---- play timer, navigation, progress (level/play_timer.cpp) ----
  void interaction();
  void timerfun() override;
  void zoomFun(rt::Event& event) override;
  void NProgresscheck();
  void NProgresscheck1();
  void repausefun(rt::Event& event);
  void soundreset();
  void fadeFun() {}

  // ---- what the framework asks of a level ----
  // The theme prefix of the level's in-level widgets (its ThemedUISet).
  virtual const char* themePrefix() const = 0;
  // The music of the level's scenes; the others are silent.
  virtual std::span<const SceneMusic> music() const = 0;
  // The scene play begins on, from the restored progress.
  virtual std::string firstScene() const = 0;
  // The level's own steps once play has begun on its first scene.
  virtual void playBegun() {}
  // The medium mode's presets: counters raised in memory, and counters
  // raised with each raise stored (a higher value is never lowered); and the
  // items it grants while their use is ahead.
  virtual std::span<const Preset> mediumPresets() const { return {}; }
  virtual std::span<const Preset> mediumRaises() const { return {}; }
  virtual std::span<const Grant> mediumGrants() const { return {}; }
  // The hint number of a close-up scene, 0 for none.
  virtual std::int32_t closeUpHint(const std::string& scene) const = 0;
  // Whether closing an item window opened from the scene shows its slot again.
  virtual bool slotReturnsAfter(const std::string& scene) const = 0;
  // The progress step past three quarters: 2 while the level's story allows
  // it, else 1 (see NProgresscheck).
  virtual bool progressSlowsEarly() const { return false; }
  // The level content's one-second tick, and the rooms re-evaluated after a
  // close-up closes.
  virtual void moveBtn() = 0;
  virtual void updatecheckFun() = 0;
  // The level's rooms, one row each (a room without a row is entered with no
  // overlays, no panels and no steps of its own).
  virtual std::span<const Room> rooms() const { return {}; }
  // The full-screen puzzle scenes and the rooms their close button returns to.
  virtual std::span<const SceneReturn> puzzleReturns() const { return {}; }
  // The story box's pages.
  virtual std::span<const StoryPage> storyPages() const { return {}; }
  // Room entry step 4: the spent items of the item windows leave the inventory.
  virtual void inerwindowfun() {}
  // Whether the task card stays where it is rather than fading after a grow.
  virtual bool taskCardStays() const { return false; }
  // The level's puzzle skips, tested in order (see funskip1Puzzle).
  virtual std::span<const PuzzleSkip> puzzleSkips() const { return {}; }
  // The solve bar's puzzles, by close-up label.
  virtual std::span<const SolveBarPuzzle> solveBarPuzzles() const { return {}; }
  // The puzzle frame's info cards, by scene label.
  virtual std::span<const InfoCard> infoCards() const { return {}; }
  // The puzzle frame's reset on a scene that resets in place (true), or not.
  virtual bool resetInPlace(const std::string& scene) { (void)scene; return false; }
  // The hidden-box trial: the fail panel's text of frames 1, 2 and 3 on (the
  // last for every later frame), and the pieces' step counters (piece 1 the
  // right one).
  virtual std::span<const char* const> failPanelTexts() const { return {}; }
  virtual std::span<const IntKey> trialPieces() const { return {}; }
  // The level's silver pick-ups.
  virtual std::span<const SilverStack> silverStacks() const { return {}; }
  // The reward animation of a pick-up, and of the puzzle-reward screen's coin.
  virtual void rewardAnimation(const SilverStack& stack) { (void)stack; }
  virtual void puzrewardfun() {}
  // The level's items (the container items with their windows), the
  // need-object rules of its spots, the window stages and spent container
  // items of a collect, and the fixed messages of its props and bag spot.
  virtual std::span<const InventoryItem> items() const { return {}; }
  virtual std::span<const NeedObjectRule> needObjectRules() const { return {}; }
  virtual std::span<const WindowStage> windowStages() const { return {}; }
  virtual std::span<const SpentItem> spentItems() const { return {}; }
  virtual std::span<const UseRule> useRules() const { return {}; }
  virtual FixedMessages fixedMessages() const { return {}; }

  // ---- the inventory (level/inventory/inventory.cpp) ----
  static constexpr std::int32_t kSlots = 34;
  static constexpr std::int32_t kStripWindow = 580;  // the strip's window, in strip units
  static constexpr double kSlotPitch = 95;
  bool placed[kSlots + 2] = {};                 // placed<n>: slot n holds an item
  std::vector<double> posXarray{0}, posYarray{0};  // the slots' homes (index 0 unused)
  std::shared_ptr<rt::MovieClip> globalMc;      // the current item's slot
  bool clicked = false;                         // a drag runs
  std::int32_t clickBoxFNo = 0;                 // the container item whose window opened last
  double InerSpeed = 0.5;
  // Slot n (1 to kSlots) of the strip and cell n behind it; null when missing.
  std::shared_ptr<rt::MovieClip> slot(std::int32_t n) const;
  std::shared_ptr<rt::MovieClip> cell(std::int32_t n) const;
  // The item table's row of an item, or null.
  const InventoryItem* item(std::int32_t id) const;
  // Whether the item opens an examine window.
  bool isContainerItem(std::int32_t id) const;
  // Makes room at slot 1; false (nothing moved, logged) when slot 34 is filled.
  bool Goreverse();
  std::int32_t checkEmpyplace() const;
  std::int32_t checkEmpyplace1() const;
  void SetFrame();
  void restore();
  void rearrange();
  void mouseOut(rt::Event& event);
  // The spent container items leave the inventory (the spent-item table).
  void removeSpentItems();

  // ---- item press, windows, drag and use (level/inventory/drag.cpp) ----
  rt::GlowFilterRef pressGlow = rt::makeGlow(0xFFFF00);  // shared with the hint display
  struct WindowGeometry {
    double x = 0, y = 0, width = 0, height = 0;
  };
  WindowGeometry windowRect;  // the window clip as placed, while it is shown
  std::shared_ptr<rt::MovieClip> windowSlot;  // the slot whose window is shown
  bool hitchecking = false;
  // A dragged slot is lifted out of the strip (whose window clips it) onto
  // the level timeline; its place in the strip, to go back to.
  std::shared_ptr<rt::Container> dragFrom;
  int dragIndex = 0;
  void inershowend();
  void closeiner(rt::Event& event);
  void inercloseend();
  void hitchecksfun();
  // The slot that holds the item: the highest-numbered one showing it (0: none).
  std::int32_t invdis(std::int32_t item) const;
  // The slot number of a slot clip ("i<n>"), 0 for another clip.
  static std::int32_t slotNumber(const rt::DisplayObject* slot);

  // ---- the message box (level/inventory/messages.cpp) ----
  std::int32_t bit = 0;
  std::int32_t textField1startheight = 0;
  std::int32_t textField1staryy = 0;
  rt::TimerHandle messageTimer = 0;  // the box's one delay
  void MFuntxt(std::int32_t n);
  void needobjtext(rt::Event& event);
  void needobjtext2(rt::Event& event);
  // Room entry step 9's bag press.
  void bagfuntxt(rt::Event& event);
  // The sheet key of message n of this level.
  std::string messageKey(std::int32_t n) const;

  // ---- pick-up and collect (level/inventory/collect.cpp) ----
  // The pending click: one at a time, a new registration replacing it.
  std::shared_ptr<rt::MovieClip> Clk_Mcl;     // the clip that plays
  std::shared_ptr<rt::DisplayObject> Clk_Mcn; // the clip that takes the press
  std::string Clk_vstr;                       // the step counter written
  std::int32_t Clk_value = 0;                 // its value at registration + 1
  std::string Clk_curLabel;                   // the label the clip plays from
  std::string Soundstr;                       // the level cue of the press, empty for none
  // Registers the pending click: a press on `hit` writes the counter (its
  // value now + 1) and plays `target` on from the label.
  void Click_Movefun(const std::shared_ptr<rt::MovieClip>& target, const std::shared_ptr<rt::DisplayObject>& hit,
                     const std::string& counter, const std::string& label, const std::string& sound,
                     std::int32_t value);
  void clickPress(rt::Event& event);
  // A pending pick-up: one of three copies.
  struct PendingPickUp {
    std::shared_ptr<rt::DisplayObject> clip;
    std::int32_t item = 0;
    std::string counter;
    std::int32_t value = 0;
    rt::DisplayObject::Listener listener;
  };
  PendingPickUp pickUps[3];
  std::int32_t CCnum = 0;
  std::int32_t obj1 = 0;
  // Registers a pick-up clip as item `item`, counted by the step counter of
  // that name from its value now; the three copies differ only in the copy
  // they hold (and copy 4's second rise sound).
  void object_takenfun(const std::shared_ptr<rt::DisplayObject>& pickUp, std::int32_t item, const std::string& counter);
  void object_takenfun2(const std::shared_ptr<rt::DisplayObject>& pickUp, std::int32_t item, const std::string& counter);
  void object_takenfun4(const std::shared_ptr<rt::DisplayObject>& pickUp, std::int32_t item, const std::string& counter);
  void clickFunction(std::int32_t item, const std::string& counter, std::int32_t value);
  void OncompleteFunction1();
  void LanguageFunobjectname(const std::string& key);
  // The level's own consequences of a collect, after its spent items left.
  virtual void collectEnded() {}

  // The child at `path` of gameMc; a path the timeline lacks gives null and
  // is logged once per path.
  std::shared_ptr<rt::DisplayObject> partOfLevel(std::string_view path);
  template <class T>
  std::shared_ptr<T> partOfLevelAs(std::string_view path) {
    return std::dynamic_pointer_cast<T>(partOfLevel(path));
  }
  // The shell's language (the hand-over's before the shell is known).
  std::string language() const;

  // ---- rooms (level/rooms.cpp) ----
  std::string str;                        // the close-up opened last, as text ("12")
  std::int32_t panx = 0, pany = 0, panw = 0, panh = 0;  // its own rectangle, in whole numbers
  std::string totalcount;                 // the coin text shown last
  double ZoomSpeed = 0.5;                 // the zoom's seconds, from the shell at each use
  // The room entries main1Handler ... main8Handler: one template over the
  // level's room table.
  template <int N>
  void roomHandler() {
    enterRoom(N);
  }
  void enterRoom(std::int32_t room);
  // The room table row of "main<n>", or null.
  const Room* roomRow(std::int32_t room) const;
  // The row of the room the timeline stands on, or null.
  const Room* currentRoom() const;
  // Re-runs the set-up of the panel panell stands on if it belongs to the room.
  void moviefun();
  // The steps every panel set-up begins with: n<K> and n<K>.mc<K> stopped, the
  // close-up frame widget moved into n<K>.zoomUI2 (which takes no input) and
  // n<K>.mc<K>.mc<K>a stopped at its start frame. A panel drawn without the
  // frame leaves it out (its holder takes no input all the same).
  void preparePanel(int k, int startFrame, bool withZoomFrame = true);
  // A silver pick-up's marker: hidden when the pick-up k of this level has
  // been taken (its paid-help key is in the shell's ZSarrReward), else shown
  // and its press starting the pick-up.
  void showSilverMarker(const std::shared_ptr<rt::DisplayObject>& marker, std::int32_t k);
  void phitfun(rt::Event& event);
  void paneltweenend();
  void panelcomplete();
  void updateCoinsPuzzle();

  // ---- close-ups (level/close_ups.cpp) ----
  std::int32_t CFrameL = 0;  // the selected inventory item, 0 none
  void closezoom(rt::Event& event);
  void closezoom();
  void closezoomfun51(rt::Event& event);

  // ---- the task list (level/task_list.cpp) ----
  void taskappearfun();
  void taskStop();
  void taskcompletecsucess();
  void taskfalse();
  void TaskAdShow();
  // The task list's answer to the shell's task hand-shake.
  void funActionTaskCompleted() override;
  // What the card's last two timeouts are (0: none started), for the level's end.
  rt::TimerHandle taskQuestionTimer = 0;
  rt::TimerHandle taskFadeTimer = 0;

  // ---- the story box (level/story_box.cpp) ----
  void stxtLanguagecontrol();
  void stxtfun(rt::Event& event);
  // Step 10 of a room entry (and of a cut-scene entry): the box idle and wired.
  void resetStoryBox();
  // Opens story page `page` as a cut-scene step does.
  void openStoryPage(int page);

  // ---- the puzzle frame and the puzzle skip (level/puzzle_frame.cpp) ----
  // The success operation handed to startpuzzz, kept for the level's use.
  std::function<void()> funSuccess;
  std::int32_t zoomID = 0;  // the hint price id the frame's hint label reads
  std::int32_t ComeId = 0;  // the kind of the hint to show (4: a text hint card)
  std::int32_t hintId = 0;  // its number (the card's frame)
  // Opens the full-screen puzzle frame for puzzle `puzzle`.
  void startpuzzz(std::int32_t puzzle, std::function<void()> success);
  void add_skipfun(rt::Event& event);
  // Asks the shell for a skip of puzzle videoID1. The answer acts only while
  // the level still shows the scene and close-up it was asked on and
  // videoID1 is unchanged; otherwise it only refreshes the coin displays (a
  // skip paid meanwhile stays listed, so the same skip is free later).
  void yes_skip();
  void funskip1Puzzle(bool granted);
  void solvefun(rt::Event& event);
  void resetbtfun(rt::Event& event);
  void resetHandler();
  void identyFun1(rt::Event& event);
  // The label of the open close-up panel ("a24"), empty when none shows.
  std::string openCloseUp();

  // ---- special objects (level/object_reveal.cpp) ----
  void FailLanguagecontrol();
  void specialobjectcoindeduct(rt::Event& event);
  void spclose(rt::Event& event);
  void specialobjectsucees() override;

  // ---- silver pick-ups (level/silver_pickups.cpp) ----
  std::int32_t rewdclick = 0;           // the pick-up number of the marker pressed last
  std::shared_ptr<rt::DisplayObject> mcc;  // that marker
  // The press on a silver pick-up's marker, its flight's end, the pick-up.
  void CoinKeyBgTweenStart(rt::Event& event);
  void CoinKeyBgTweenEnd();
  void slcoinadd();
  // The level's row of pick-up k, or null.
  const SilverStack* silverStack(std::int32_t k) const;

  // ---- the level's completion (level/completion.cpp) ----
  void congHandler();
  void startlevel_comps();
  void stoplevel_comps();
  void playagnfn(rt::Event& event);

  // ---- the hint request (level/hints/) ----
  // Set by the script's rung, read by the display (see ComeId, hintId and
  // zoomID above, HID with the navigation).
  std::string backGoLabel;     // the scene a scene glow shows in
  std::int32_t DummyNo = 0;    // the free pointer's frame
  std::int32_t invDisNo = 0;   // the item of an inventory hint (0: none)
  bool invDrag = false;        // a hand path (else the item's cell blinks)
  std::int32_t dragId = 0;     // the hand path's frame
  // The inventory hint's search and hand.
  bool GetFin = false;          // the item lies in a visible zone
  std::int32_t FHitHHno = 0;    // that zone, 1-4
  std::int32_t HitHHno = 0;     // the slot holding the item, kept from the last search that found it
  std::int32_t checkhitNo = 0;  // the highest slot over zone 1, kept when none is
  std::int32_t kMLL = 0;        // the arrow's side: 1 the item lies before the visible part
  bool reomvFin1 = false;       // a hand path started
  bool GolwDISINV = false;      // the hint has touched the inventory's cells
  double IMX = 0, IMY = 0;      // the hand's anchor at home
  // The level's hint script, one list per place (levels/<n>/hint_script.cpp).
  virtual std::span<const HintList> hintScript() const { return {}; }
  // The level's answer to a named test of its puzzles (dials, keypads).
  virtual bool puzzleReadyForHint(HintTest test) const { (void)test; return false; }
  bool hintTestHolds(HintTest test) const;
  void HintCountFun1();
  void giveHint(const HintAction& action);
  void BghintFun(rt::Event& event);
  void ShowHintCheckzoom();
  void funHintCallBackFunction(bool paid);
  void showHint();
  void BGHintGlow();
  void InventoryDisplay();
  void InvenHintVis();
  void GlowInventory();
  void TYROncompleteFunction();
  void DummyHandVis();
  void DownVisible();
  void GlowVisFalseFun();
  void hideHint(rt::Event& event);
  // Whether the open view is the level's tray hint: the hand starts over
  // the first zone and slot, and no cell blinks.
  virtual bool trayHintCase() { return false; }

  // ---- the hidden-box tray (level/inventory/hidden_box.cpp) ----
  // The tray `hiddenbox` of the level timeline slides in over the level's
  // trial window (trayWindow) from the HUD's bag button; its x is its state:
  // at or below 0 it is away, at or above 0 it is in. Its pieces `i1`..`i6`
  // (the trial's pieces, trialPieces) are dragged onto the window clip.
  static constexpr double kTrayIn = 810;
  static constexpr double kTrayOut = -750;
  std::shared_ptr<rt::MovieClip> numbMci;  // the piece held, or null
  std::int32_t stk4i = 0;                  // its number K
  std::int32_t stk3i = 0;                  // its frame when pressed
  double stk1i = 0, stk2i = 0;             // its position when pressed
  rt::GlowFilterRef hidglow = rt::makeGlow(0xFFFFFF, 1, 20, 20, 2, 1, true);
  void hiddenboxfun(rt::Event& event);
  void hiddenboxstop();
  void numberpuzi(rt::Event& event);
  void puz41_moveFuni(rt::Event& event);
  void numberenteri(rt::Event& event);
  void numberpuziup(rt::Event& event);
  // The tray slides away (2 s, the sound "bagopen"), then hiddenboxstop.
  void sendTrayAway();
  // The label of the close-up panel's frame whose window takes the tray's
  // pieces (null: the level has no tray), whether the pieces are all found,
  // and the level's trial of piece K, just dropped on that window (its
  // counter already 1 and saved, input off).
  virtual const char* trayWindow() const { return nullptr; }
  virtual bool trayPiecesFound() const { return false; }
  virtual void trayPieceDropped(std::int32_t k) { (void)k; }
  // Whether the close-up panel shows the tray's window.
  bool trayWindowShown();

  // ---- not built yet ----
  // Hints and inventory.
  void tasknewfun(rt::Event& event);
  void hideinventary();
  void visibletrue(std::int32_t item);
  void enablefalse();
  void enabletrue() override;
  void rearmHintButton() override;
  void GetLastBox();
  void Groupinerfun();
  void visiblefalse(std::int32_t item);
  void downFun(rt::Event& event) override;
  void upFun(rt::Event& event) override;
  void upFun1(rt::Event& event) override;
  // The rooms: the item highlights cleared, and the level's counter displays.
  void NewClickFun();
  // The gold-coin mirror (the hub's TotalHintCount) as text, written into the
  // HUD's coin store button and the puzzle frame.
  void updateCoins() override;

  // The framework's labels: the screens every level timeline has, its rooms,
  // the re-entry and the completion.
  static constexpr rt::Handler<GameContainer> frameworkHandlers[] = {
      {"addHandler", &GameContainer::addHandler},
      {"emptyHandler", &GameContainer::emptyHandler},
      {"startHandler", &GameContainer::startHandler},
      {"instHandler", &GameContainer::instHandler},
      {"gameHandler", &GameContainer::gameHandler},
      {"main1Handler", &GameContainer::roomHandler<1>},
      {"main2Handler", &GameContainer::roomHandler<2>},
      {"main3Handler", &GameContainer::roomHandler<3>},
      {"main4Handler", &GameContainer::roomHandler<4>},
      {"main5Handler", &GameContainer::roomHandler<5>},
      {"main6Handler", &GameContainer::roomHandler<6>},
      {"main7Handler", &GameContainer::roomHandler<7>},
      {"main8Handler", &GameContainer::roomHandler<8>},
      {"resetHandler", &GameContainer::resetHandler},
      {"congHandler", &GameContainer::congHandler},
  };

  // A level's handler table: the framework's labels, then the level's scenes,
  // then the level's own operations (its close-up panels' set-ups
  // "panelln<K>fun2", which moviefun runs by name, ...).
  // The class registry, the operations and the label binding all read it:
  //     const std::vector<rt::Handler<Level>> Level::handlers =
  //         GameContainer::levelHandlers<Level>(kScenes, kOperations);
  template <class Level>
  static std::vector<rt::Handler<Level>> levelHandlers(std::span<const Scene<Level>> scenes,
                                                       std::span<const rt::Handler<Level>> own = {}) {
    std::vector<rt::Handler<Level>> table;
    for (const rt::Handler<GameContainer>& h : frameworkHandlers) table.push_back({h.name, h.run, nullptr});
    for (const Scene<Level>& scene : scenes) table.push_back({scene.handler, nullptr, scene.enter});
    table.insert(table.end(), own.begin(), own.end());
    return table;
  }

 protected:
  void onContentReady() override;
  // A level adds its own key table (from its constructor).
  void addProgress(const ProgressTable& table) { progress.add(table); }

 private:
  // The drag stopped: the glow off, the HUD check ended, the hint button
  // wired again (the first steps of every end of a drag).
  void endDrag();
  // The release of a drag: the item used (`use`) or not, and sent home.
  void releaseDrag(bool use);
  // The use table on the dropped item; whether a rule took it.
  bool useDroppedItem();
  bool rulePlaceHolds(const UseRule& rule) const;
  void applyStepRule(const UseRule& rule, const std::shared_ptr<rt::MovieClip>& target);
  void applyDirectRule(const UseRule& rule, const std::shared_ptr<rt::MovieClip>& target);
  void registerPickUp(int copy, const std::shared_ptr<rt::DisplayObject>& pickUp, std::int32_t item,
                      const std::string& counter);
  void takePickUp(int copy, rt::Event& event);
  // The collect's landing in slot `target` (0: the strip was full).
  void landCollect(std::int32_t item, const std::string& counter, std::int32_t target);
  void growCard(bool achieved);
  void showTaskFace(int task);
  void taskPanelToDo();
  void closeStoryPage(int page);
  // The holder `name` of gameMc as a container, or null (logged).
  std::shared_ptr<rt::Container> holder(const char* name) const;
  // Places a new instance of the class into the holder; null when either is missing.
  std::shared_ptr<rt::MovieClip> placeWidget(const char* className, const char* holderName);
  // The shell's button sound for the start and instruction screens.
  void buttonSound();

  // Takes this container's handlers off the cached themed widgets and its
  // sound channels.
  void detachShared();
  // Every listener in the tree whose handler belongs to one of the objects
  // (a container's handlers belong to it as the container and as its level
  // interface).
  static void detachTree(const std::shared_ptr<rt::DisplayObject>& tree, const std::unordered_set<const void*>& selves);
  std::unordered_set<const void*> selves() const {
    return {static_cast<const GameContainer*>(this), static_cast<const LevelContainer*>(this)};
  }

  rt::EventLoop* loop_ = nullptr;
  rt::OwnerId movieOwner_ = 0;
  rt::TweenId cardGrow_ = 0;
  std::set<std::string, std::less<>> saidMissing_;
  rt::OwnerId levelOwner_ = 0;
};

// The container grade (5, 4, 3 or 0) and the score of a level completed
// after t seconds against its reference time T.
struct CompletionGrade {
  double stars;
  double score;
};
CompletionGrade completionGrade(double t, double reference);

// Adds the level container framework's classes (the page arrows); each
// level's folder adds its container.
void registerClasses(rt::ClassRegistry& registry);

}  // namespace level
