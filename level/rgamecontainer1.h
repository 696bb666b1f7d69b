// The level container: the object inside a level movie that does the level's
// play. A level movie's root holds it as `gamecontainer`; it holds the level
// timeline `gameMc`, whose frame labels are the level's screens and scenes.
//
// Construction stops `gameMc` and binds each of its labels L to the
// container's handler named L + "Handler" (a label without one is a plain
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
// The progress. Every progress field (the ProgressFields base) is also a key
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
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "level/level_container.h"
#include "level/level_progress.h"
#include "runtime/content/class_registry.h"
#include "runtime/display/movie_clip.h"
#include "runtime/loop/event_loop.h"
#include "platform/sound/sound_system.h"
#include "runtime/tween/scroll_bar.h"
#include "runtime/value/value.h"
#include "shell/sounds.h"

namespace rt {
class Event;
}
namespace level {

class Rgamecontainer1 : public rt::MovieClip, public LevelContainer, public ProgressFields {
 public:
  static constexpr const char* kBehaviour = "Rgamecontainer1";
  // The level cues sound1 ... sound<kSoundCues> are operations of the container.
  static constexpr int kSoundCues = 43;

  explicit Rgamecontainer1(const rt::ClassContext& context);
  ~Rgamecontainer1() override;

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
  // The theme of level 1's widgets.
  static constexpr const char* kThemePrefix = "Emberlattice";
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
    std::shared_ptr<rt::MovieClip> Rgamecontainer1::*member;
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
  double scoreValue = 0;
  std::string backFrame;     // where the puzzle frame's back button returns
  std::string lastFrame;     // the scene an item window was opened from
  std::string lastobj;       // that item's slot
  std::int32_t HID = 0;      // the hint number of the close-up scene last entered
  // Close-up scene names by hint number (index 0 empty).
  rt::ListRef main2Arr = rt::makeList({rt::Value(""), rt::Value("zoom1"), rt::Value("zoom2"), rt::Value("zoom3"),
                                       rt::Value("zoom6"), rt::Value("zoom4"), rt::Value("zoom5"), rt::Value("zoom7")});

  // ---- the core ----
  // Prepares gameMc (stopped) and binds its labels.
  void init();
  void addFrameScriptsToLabels();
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

  // ---- the progress ----
  void resets() override;
  void sharedfun();
  void clean() override;
  void saveCloud();
  // Writes the progress field `name` into sharedobj.data under its own name.
  void keepProgress(std::string_view name);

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

  std::optional<rt::Value> progressField(std::string_view name) const override { return get(name); }

  // ---- sounds and the settings menu (level/level_sounds.cpp) ----
  // The music of the current label, looped, while the shell's music is on.
  void gamesound() override;
  // An interface cue of the UI library, once, while effects are on.
  void playsound(const std::string& name);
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
  void inerwindowfun();
  void repausefun(rt::Event& event);
  void soundreset();
  void fadeFun() {}

  // ---- not built yet (the in-level set-up, rooms, puzzles, completion) ----
  // The task list's answer to the shell's task hand-shake.
  void funActionTaskCompleted() override;
  void resetHandler();
  void congHandler();
  void main1Handler();
  void main2Handler();
  void main3Handler();
  void main4Handler();
  void main5Handler();
  void main6Handler();
  void main7Handler();
  void main8Handler();
  void zoom1Handler();
  void zoom2Handler();
  void zoom3Handler();
  void zoom5Handler();
  void zoom6Handler();
  void zoom7Handler();
  void zoom51Handler();
  void zoom58Handler();
  // The level content's one-second tick.
  void moveBtn();
  // Hints and inventory.
  void GlowVisFalseFun();
  void BghintFun(rt::Event& event);
  void hiddenboxfun(rt::Event& event);
  void tasknewfun(rt::Event& event);
  void hideinventary();
  void visibletrue(std::int32_t item);
  void InventoryDisplay();
  void hideHint(rt::Event& event);
  void enablefalse();
  void enabletrue();
  void TYROncompleteFunction();
  void HintCountFun1();
  void GetLastBox();
  void Groupinerfun();
  void visiblefalse(std::int32_t item);
  void downFun(rt::Event& event) override;
  void upFun(rt::Event& event) override;
  void upFun1(rt::Event& event) override;
  // The rooms: the item highlights cleared.
  void NewClickFun();
  // Level 1's scene re-evaluated after a close-up closes.
  void updatecheckFun();

  static constexpr rt::Handler<Rgamecontainer1> handlers[] = {
      {"addHandler", &Rgamecontainer1::addHandler},
      {"emptyHandler", &Rgamecontainer1::emptyHandler},
      {"startHandler", &Rgamecontainer1::startHandler},
      {"instHandler", &Rgamecontainer1::instHandler},
      {"gameHandler", &Rgamecontainer1::gameHandler},
      {"main1Handler", &Rgamecontainer1::main1Handler},
      {"main2Handler", &Rgamecontainer1::main2Handler},
      {"main3Handler", &Rgamecontainer1::main3Handler},
      {"main4Handler", &Rgamecontainer1::main4Handler},
      {"main5Handler", &Rgamecontainer1::main5Handler},
      {"main6Handler", &Rgamecontainer1::main6Handler},
      {"main7Handler", &Rgamecontainer1::main7Handler},
      {"main8Handler", &Rgamecontainer1::main8Handler},
      {"zoom1Handler", &Rgamecontainer1::zoom1Handler},
      {"zoom2Handler", &Rgamecontainer1::zoom2Handler},
      {"zoom3Handler", &Rgamecontainer1::zoom3Handler},
      {"zoom5Handler", &Rgamecontainer1::zoom5Handler},
      {"zoom6Handler", &Rgamecontainer1::zoom6Handler},
      {"zoom7Handler", &Rgamecontainer1::zoom7Handler},
      {"zoom51Handler", &Rgamecontainer1::zoom51Handler},
      {"zoom58Handler", &Rgamecontainer1::zoom58Handler},
      {"resetHandler", &Rgamecontainer1::resetHandler},
      {"congHandler", &Rgamecontainer1::congHandler},
  };

 protected:
  void onContentReady() override;

 private:
  // The holder `name` of gameMc as a container, or null (logged).
  std::shared_ptr<rt::Container> holder(const char* name) const;
  // Places a new instance of the class into the holder; null when either is missing.
  std::shared_ptr<rt::MovieClip> placeWidget(const char* className, const char* holderName);
  // The shell's button sound for the start and instruction screens.
  void buttonSound();

  rt::EventLoop* loop_ = nullptr;
  rt::OwnerId movieOwner_ = 0;
};

// Adds the level container framework's classes (the container, the page arrows).
void registerClasses(rt::ClassRegistry& registry);

}  // namespace level
